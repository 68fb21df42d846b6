#pragma once
// The monthly roster window: the run window shape (TFrmExecucao) over the
// current monthly roster, with the monthly editor, the monthly result window
// and the duty viewer. A roster that admits no exchange (fewer than two
// crews, two crews that share no worked run) is refused a run with a warning.
#include <memory>

#include "janelas/frmexecucao.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"

namespace qzt {

class TFrmEscMensal : public TFrmExecucao {
public:
    // `esc` is the current roster; a run may put another object in its place.
    TFrmEscMensal(QWidget* pai, std::unique_ptr<TEscMensal>& esc, const TEstruturaMes& estMes,
                  const TParQztEM& parQztEM, const TPesosEM& pesosEM, TSimAnn& simAnn, const TSistema& sistema,
                  PortaMensagens& porta, PortaJanelas& janelas);

protected:
    void AbrirEditor() override;
    void AbrirResultado() override;
    void AbrirTripulacao(int i) override;

private:
    std::unique_ptr<TEscMensal>& esc_;
    const TEstruturaMes& estMes_;
    const TParQztEM& parQztEM_;
    const TPesosEM& pesosEM_;
    TSimAnn& simAnn_;
};

}  // namespace qzt

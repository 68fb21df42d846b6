#pragma once
// The monthly roster window: the run window shape (TFrmExecucao) over the
// current monthly roster, with the monthly editor, the monthly result window
// and the duty viewer. A roster that admits no exchange (fewer than two
// crews, two crews that share no worked run) is refused a run with a warning.
// Beside the annealing, "&Otimizar" runs the monthly optimiser under the same
// run control and shows the lower bound and the gap of the roster shown; the
// gap follows every later change of the roster.
#include <memory>
#include <vector>

#include "janelas/frmexecucao.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"

class QLabel;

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
    void SolucaoMostrada() override;

private:
    ExecucaoUnica Otimizar(ObservadorSA& obs);
    // The days off the bound was computed for: bit k of entry i set when crew
    // i works on run k.
    std::vector<uint64_t> Folgas() const;

    std::unique_ptr<TEscMensal>& esc_;
    const TEstruturaMes& estMes_;
    const TParQztEM& parQztEM_;
    const TPesosEM& pesosEM_;
    TSimAnn& simAnn_;
    QLabel* lblLimite_ = nullptr;
    QLabel* lblGap_ = nullptr;
    bool temLimite_ = false;
    int64_t limite_ = 0;
    std::vector<uint64_t> folgasDoLimite_;
};

}  // namespace qzt

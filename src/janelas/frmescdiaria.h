#pragma once
// The daily schedule window: the run window shape (TFrmExecucao) over the
// current daily schedule, with the daily editor, the daily result window and
// the task viewer.
#include "janelas/frmexecucao.h"
#include "modelo/escdiaria.h"

namespace qzt {

class TFrmEscDiaria : public TFrmExecucao {
public:
    TFrmEscDiaria(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED, const TPesosED& pesosED,
                  TSimAnn& simAnn, const TSistema& sistema, PortaMensagens& porta, PortaJanelas& janelas);

protected:
    void AbrirEditor() override;
    void AbrirResultado() override;
    void AbrirTripulacao(int i) override;

private:
    // The timeline; with the editor, a double click opens it on that crew.
    void AbrirLinhaTempo(bool comEditor);

    TEscDiaria& esc_;
    const TParQztED& parQztED_;
    const TPesosED& pesosED_;
    TSimAnn& simAnn_;
};

}  // namespace qzt

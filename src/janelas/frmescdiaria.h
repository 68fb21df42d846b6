#pragma once
// The daily schedule window: the run window shape (TFrmExecucao) over the
// current daily schedule, with the daily editor, the daily result window and
// the task viewer. Beside the annealing, a second run command runs the exact
// method ("Otimizar (exato)") with the settings given, under the same run
// control, showing its bound and gap; both follow the schedule shown (an
// edit or another run recomputes the gap against the bound proven).
#include "app/exato.h"
#include "janelas/frmexecucao.h"
#include "modelo/escdiaria.h"
#include "otimizacao/colunas.h"

class QLabel;

namespace qzt {

class TVisaoConvergencia;

class TFrmEscDiaria : public TFrmExecucao {
public:
    TFrmEscDiaria(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED, const TPesosED& pesosED,
                  TSimAnn& simAnn, const TSistema& sistema, PortaMensagens& porta, PortaJanelas& janelas,
                  OpcoesExato opcoesExato = {});

protected:
    void AbrirEditor() override;
    void AbrirResultado() override;
    void AbrirTripulacao(int i) override;
    void SolucaoMostrada() override;

private:
    ExecucaoUnica ExecutarExato(ObservadorSA& obs);

    OpcoesExato opcoesExato_;
    LimiteMostrado limite_;  // the best bound proven in this window
    QLabel* lblTituloLimite_ = nullptr;
    QLabel* lblLimite_ = nullptr;
    QLabel* lblGap_ = nullptr;
    TVisaoConvergencia* grafico_ = nullptr;  // the run's chart: the bound is drawn in it
    // The timeline; with the editor, a double click opens it on that crew.
    void AbrirLinhaTempo(bool comEditor);

    TEscDiaria& esc_;
    const TParQztED& parQztED_;
    const TPesosED& pesosED_;
    TSimAnn& simAnn_;
};

}  // namespace qzt

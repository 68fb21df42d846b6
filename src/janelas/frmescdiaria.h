#pragma once
// The daily schedule window: the crews of the current daily schedule with
// their figures, the annealing run control (see TControleSA), the editor, the
// task viewer, and the saves and views of the schedule and of its result. It
// can only be closed with "&Fechar", which a run disables.
#include <QDialog>

#include "app/portas.h"
#include "base/mensagens.h"
#include "modelo/escdiaria.h"
#include "parametros/parametros.h"

class QAction;
class QLabel;
class QMenu;

namespace qzt {

class TControleSA;
class TGrade;

class TFrmEscDiaria : public QDialog {
public:
    TFrmEscDiaria(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED, const TPesosED& pesosED,
                  TSimAnn& simAnn, const TSistema& sistema, PortaMensagens& porta, PortaJanelas& janelas);

    TControleSA& Controle() { return *controle_; }
    // The crew number selected in the grid (0 until a row is selected).
    int TripSel() const { return iTripSel_; }

    // Escape does not close the window.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void PreencherGrade();
    void SelecionarCelula(int linha);
    void MostrarMenu(const QPoint& posicao);
    void MItExTarefasClick();
    void BBtnAltEDClick();
    void BBtnVerResClick();

    TEscDiaria& esc_;
    const TParQztED& parQztED_;
    const TPesosED& pesosED_;
    TSimAnn& simAnn_;
    const TSistema& sistema_;
    PortaMensagens& porta_;
    PortaJanelas& janelas_;

    TGrade* strGTripulacoes_;
    QLabel* lblFOSC_;
    QLabel* lblFOMS_;
    QMenu* ppMTripulacoes_;
    QAction* mItExTarefas_;
    TControleSA* controle_;
    int iTripSel_ = 0;
};

}  // namespace qzt

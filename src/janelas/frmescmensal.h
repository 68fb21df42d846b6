#pragma once
// The monthly roster window: the crews of the current monthly roster with
// their figures, the annealing run control (TControleSA, shared with the
// daily window), the duty viewer, the editor, and the saves and views of the
// roster and of its result. A roster that admits no exchange (fewer than two
// crews, two crews that share no worked run) is refused a run with a warning.
// It can only be closed with "&Fechar", which a run disables.
#include <QDialog>
#include <memory>

#include "app/portas.h"
#include "base/mensagens.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"
#include "parametros/parametros.h"

class QAction;
class QLabel;
class QMenu;

namespace qzt {

class TControleSA;
class TGrade;

class TFrmEscMensal : public QDialog {
public:
    // `esc` is the current roster; a run may put another object in its place.
    TFrmEscMensal(QWidget* pai, std::unique_ptr<TEscMensal>& esc, const TEstruturaMes& estMes,
                  const TParQztEM& parQztEM, const TPesosEM& pesosEM, TSimAnn& simAnn, const TSistema& sistema,
                  PortaMensagens& porta, PortaJanelas& janelas);

    TControleSA& Controle() { return *controle_; }
    // The crew number of the grid row selected last (0 until a row is selected).
    int TripSel() const { return tripSel_; }

    // Escape does not close the window.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void PreencherGrade();
    void SelecionarCelula(int linha);
    void MostrarMenu(const QPoint& posicao);
    void MItExJornadasClick();
    void BBtnAltEMClick();
    void BBtnVerResClick();

    std::unique_ptr<TEscMensal>& esc_;
    const TEstruturaMes& estMes_;
    const TParQztEM& parQztEM_;
    const TPesosEM& pesosEM_;
    TSimAnn& simAnn_;
    const TSistema& sistema_;
    PortaMensagens& porta_;
    PortaJanelas& janelas_;

    TGrade* strGTripulacoes_;
    QLabel* lblFOSC_;
    QLabel* lblFOMS_;
    QMenu* ppMTripulacoes_;
    QAction* mItExJornadas_;
    TControleSA* controle_;
    int tripSel_ = 0;
};

}  // namespace qzt

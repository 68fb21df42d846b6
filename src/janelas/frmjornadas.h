#pragma once
// The duty viewer: the runs of days of one crew of the current monthly roster
// with the duty worked in each or "Folga", read only, with the crew's
// objective value.
#include <QDialog>

#include "modelo/escmensal.h"
#include "modelo/estruturames.h"
#include "parametros/parametros.h"

class QLabel;

namespace qzt {

class TGrade;

class TFrmJornadas : public QDialog {
public:
    TFrmJornadas(QWidget* pai, const TEstruturaMes& estMes, const TSistema& sistema);

    // Shows the runs of crew number `i` (`trip`), the captions and its cost.
    void PreencherJornadas(const TTripEM& trip, int i);

    // Every way of closing ends here; the grid is cleared.
    void done(int resultado) override;

private:
    const TEstruturaMes& estMes_;
    TGrade* strGJornadas_;
    QLabel* lblTitulo_;
    QLabel* lblFO_;
};

}  // namespace qzt

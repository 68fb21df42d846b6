#pragma once
// The task viewer: the tasks of one crew of the current daily schedule, read
// only, with the crew's objective value.
#include <QDialog>

#include "modelo/tripulacoes.h"
#include "parametros/parametros.h"

class QLabel;

namespace qzt {

class TGrade;

class TFrmTarefas : public QDialog {
public:
    TFrmTarefas(QWidget* pai, const TSistema& sistema);

    // Shows the tasks of crew number `i` (`trip`), the captions and its cost.
    void PreencherTarefas(const TTripED& trip, int i);

private:
    TGrade* strGTarefas_;
    QLabel* lblTitulo_;
    QLabel* lblFO_;
};

}  // namespace qzt

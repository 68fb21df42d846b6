#pragma once
// The task viewer of the daily schedule window: one crew's tasks (TFrmVisor).
#include "janelas/frmvisor.h"
#include "modelo/tripulacoes.h"

namespace qzt {

class TFrmTarefas : public TFrmVisor {
public:
    TFrmTarefas(QWidget* pai, const TSistema& sistema);

    // Shows the tasks of crew number `i` (`trip`), the captions and its cost.
    void PreencherTarefas(const TTripED& trip, int i);
};

}  // namespace qzt

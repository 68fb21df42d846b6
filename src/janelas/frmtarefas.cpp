/*
 * Specialises TFrmVisor for one crew's tasks. PreencherTarefas turns the crew into rows with
 * LinhasTarefas and shows them with its cost.
 */
#include "janelas/frmtarefas.h"

#include "app/escdiaria_janela.h"

namespace qzt {

TFrmTarefas::TFrmTarefas(QWidget* pai, const TSistema& sistema)
    : TFrmVisor(pai, "FrmTarefas", "Tarefas da tripulação", "Tarefas da tripulação", "StrGTarefas",
                CabecalhosTarefas(), {70, 70, 70, 70, 70, 70, 70, 70, 66}, 630, sistema) {}

void TFrmTarefas::PreencherTarefas(const TTripED& trip, int i) { Mostrar(i, LinhasTarefas(trip), trip.custo); }

}  // namespace qzt

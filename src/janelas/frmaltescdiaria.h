#pragma once
// The daily schedule editor (TFrmAltEscala): a double click on a task of one
// grid moves it to the crew of the other grid, and both crews are evaluated
// again at once. Crews can be added (empty) and the highest-numbered crew
// without tasks removed. It changes the schedule in place, with no undo;
// closing it evaluates the whole schedule.
#include "janelas/frmaltescala.h"
#include "modelo/escdiaria.h"

namespace qzt {

inline constexpr const char* kMsgSelecionarTarefa = "Você deve selecionar uma tarefa!";
inline constexpr const char* kMsgSemTripulacoesVazias = "Não existem tripulações sem tarefas!";

class TFrmAltEscDiaria : public TFrmAltEscala {
public:
    TFrmAltEscDiaria(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED, const TPesosED& pesosED,
                     const TSistema& sistema, PortaMensagens& porta);
};

}  // namespace qzt

#pragma once
// The daily schedule editor (TFrmAltEscala): a double click on a task of one
// grid moves it to the crew of the other grid, and both crews are evaluated
// again at once. Crews can be added (empty) and the highest-numbered crew
// without tasks removed. It changes the schedule in place; every change is an
// edit of a session (app/edicao.h) that "Desfazer" and "Refazer" undo and
// redo. Closing it evaluates the whole schedule.
#include <memory>

#include "app/edicao.h"
#include "janelas/frmaltescala.h"
#include "modelo/escdiaria.h"

namespace qzt {

inline constexpr const char* kMsgSelecionarTarefa = "Você deve selecionar uma tarefa!";
inline constexpr const char* kMsgSemTripulacoesVazias = "Não existem tripulações sem tarefas!";

class TFrmAltEscDiaria : public TFrmAltEscala {
public:
    // `sessao`, when given, is the editing session the editor shares with the
    // window that opened it (a timeline); otherwise the editor has its own.
    TFrmAltEscDiaria(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED, const TPesosED& pesosED,
                     const TSistema& sistema, PortaMensagens& porta, SessaoEdicaoDiaria* sessao = nullptr);
};

}  // namespace qzt

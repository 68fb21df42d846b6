#pragma once
// The monthly roster editor (TFrmAltEscala): a double click on a run of days
// of one grid exchanges what the two crews work in that run, and both crews
// are evaluated again at once. Only a run that both crews work can be chosen,
// so every duty of every day stays covered by exactly one crew and the
// roster's mean worked time stays valid. It changes the roster in place;
// every exchange is an edit of a session (app/edicao.h) that "Desfazer" and
// "Refazer" undo and redo. Closing it evaluates the whole roster. Crews are
// neither added nor removed by hand ("+" and "−" say so).
#include "app/edicao.h"
#include "janelas/frmaltescala.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"

namespace qzt {

class TFrmAltEscMensal : public TFrmAltEscala {
public:
    TFrmAltEscMensal(QWidget* pai, TEscMensal& esc, const TParQztEM& parQztEM, const TPesosEM& pesosEM,
                     const TEstruturaMes& estMes, const TSistema& sistema, PortaMensagens& porta,
                     SessaoEdicaoMensal* sessao = nullptr);
};

}  // namespace qzt

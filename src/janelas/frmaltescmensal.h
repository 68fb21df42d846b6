#pragma once
// The monthly roster editor: two crews side by side; a double click on a run
// of days of one grid exchanges what the two crews work in that run, and both
// crews are evaluated again at once. Only a run that both crews work can be
// chosen, so every duty of every day stays covered by exactly one crew and
// the roster's mean worked time stays valid. It changes the roster in place,
// with no undo; closing it evaluates the whole roster.
//
// A double click acts on the selection recorded by the last cell selected in
// either grid: the source crew (the crew of that grid's list), the destination
// crew (the other list's) and the run position.
#include <QDialog>

#include "base/mensagens.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"
#include "parametros/parametros.h"

class QLabel;
class QListWidget;

namespace qzt {

class TGrade;

class TFrmAltEscMensal : public QDialog {
public:
    TFrmAltEscMensal(QWidget* pai, TEscMensal& esc, const TParQztEM& parQztEM, const TPesosEM& pesosEM,
                     const TEstruturaMes& estMes, const TSistema& sistema, PortaMensagens& porta);

    // Every way of closing ("&Fechar", the close box, Escape) ends here.
    void done(int resultado) override;

private:
    struct Lado {
        TGrade* grade = nullptr;
        QListWidget* lista = nullptr;
        QLabel* rotulo = nullptr;  // "Valor da função objetivo da tripulação i: "
        QLabel* valor = nullptr;   // the crew's cost
    };

    void PrepararGrade(Lado& l);
    void PreencherGrade(Lado& l, int i);
    void PreencherListas(int n);
    int Selecionada(const QListWidget* lista) const;
    void SelecionarCelula(int k, int linha);
    void TrocarSelecionada(int k);
    void Reescrever();

    TEscMensal& esc_;
    const TParQztEM& parQztEM_;
    const TPesosEM& pesosEM_;
    const TEstruturaMes& estMes_;
    const TSistema& sistema_;
    PortaMensagens& porta_;
    Lado lados_[2];

    int iTripOrigem_ = 0;
    int iTripDestino_ = 0;
    int iDiaSel_ = 0;
    bool jorSel_[2] = {false, false};  // jorSel1, jorSel2
};

}  // namespace qzt

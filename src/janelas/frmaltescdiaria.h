#pragma once
// The daily schedule editor: two crews side by side; a double click on a task
// of one grid moves it to the crew of the other grid, and both crews are
// evaluated again at once. Crews can be added (empty) and the highest-numbered
// crew without tasks removed. It changes the schedule in place, with no undo;
// closing it evaluates the whole schedule.
//
// A double click acts on the selection recorded by the last cell selected in
// either grid: the source crew (the crew of that grid's list), the destination
// crew (the other list's) and the task position.
#include <QDialog>

#include "base/mensagens.h"
#include "modelo/escdiaria.h"
#include "parametros/parametros.h"

class QLabel;
class QListWidget;

namespace qzt {

class TGrade;

inline constexpr const char* kMsgSelecionarTripulacoes = "Você deve selecionar as duas tripulações!";
inline constexpr const char* kMsgSelecionarTarefa = "Você deve selecionar uma tarefa!";
inline constexpr const char* kMsgSemTripulacoesVazias = "Não existem tripulações sem tarefas!";

class TFrmAltEscDiaria : public QDialog {
public:
    TFrmAltEscDiaria(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED, const TPesosED& pesosED,
                     const TSistema& sistema, PortaMensagens& porta);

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
    void MoverSelecionada(int k);
    void Reescrever();
    void BBtnInsTripClick();
    void BBtnRemTripClick();
    // "Linha do tempo": the timeline of the schedule; a double click on a
    // crew shows it in the first grid.
    void BBtnLinhaTempoClick();

    TEscDiaria& esc_;
    const TParQztED& parQztED_;
    const TPesosED& pesosED_;
    const TSistema& sistema_;
    PortaMensagens& porta_;
    Lado lados_[2];

    int iTripOrigem_ = 0;
    int iTripDestino_ = 0;
    int iTarSel_ = 0;
    bool tarSel_[2] = {false, false};
};

}  // namespace qzt

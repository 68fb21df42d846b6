#pragma once
// The shape of both editors (the daily schedule's and the monthly roster's):
// two crews side by side, each chosen in its list with its grid and cost, a
// hint and "&Fechar" between the grids, "+" and "−" between the lists. A
// double click on a row of one grid acts on the selection recorded by the
// last cell selected in either grid: the source crew (that grid's list), the
// destination crew (the other list's) and the row. Closing (every way) ends
// in done(), which evaluates the whole solution.
//
// What differs is a description: names, texts, sizes, and the operations
// (the rows of a crew, which rows can be chosen, what a double click does,
// "+" and "−"). When the operations are edits of a session (app/edicao.h),
// "Desfazer" and "Refazer" beside "&Fechar" (Ctrl+Z, Ctrl+Shift+Z) undo and
// redo them, back to the solution the editor opened with.
#include <QDialog>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/execucao_janela.h"
#include "base/mensagens.h"
#include "parametros/parametros.h"

class QLabel;
class QListWidget;

namespace qzt {

class TGrade;
class TBotoesDesfazer;
class HistoricoEdicao;

inline constexpr const char* kMsgSelecionarTripulacoes = "Você deve selecionar as duas tripulações!";

class TFrmAltEscala : public QDialog {
public:
    struct Descricao {
        const char* nome = "";           // object name ("FrmAltEscDiaria")
        const char* titulo = "";         // the title block
        QString legenda;                 // the caption
        const char* prefixoGrade = "";   // grids' object names, 1 and 2 follow ("StrGTarTrip")
        const char* dica = "";           // the hint beside "&Fechar"
        const char* msgSelecionar = "";  // a double click without a row to act on
        // The names and texts above, in their order.
        void Nomear(const char* nome_, const char* titulo_, QString legenda_, const char* prefixoGrade_,
                    const char* dica_, const char* msgSelecionar_) {
            nome = nome_;
            titulo = titulo_;
            legenda = std::move(legenda_);
            prefixoGrade = prefixoGrade_;
            dica = dica_;
            msgSelecionar = msgSelecionar_;
        }
        std::vector<int> larguras;       // the grids' column widths (empty: the default)
        int largura = 631, altura = 425; // designed size

        std::vector<std::string> cabecalhos;
        std::function<int()> nTripulacoes;
        std::function<LinhasGrade(int)> linhas;  // crew i's rows, in order
        std::function<int64_t(int)> custo;
        // Whether row r (0-based) of a grid that shows crew `trip` (-1: none)
        // can be chosen, as that grid (`grade`) and the other one show it now.
        std::function<bool(int trip, int r, const TGrade& grade, const TGrade& outra)> selecionavel;
        // Whether the recorded choice still names a row to act on, and the act.
        std::function<bool(int origem, int destino, int r)> valida;
        std::function<void(int origem, int destino, int r)> agir;
        // "+" and "−"; the lists are filled again afterwards.
        std::function<void()> inserir, remover;
        // The full evaluation when the editor closes.
        std::function<void()> avaliarTudo;
        // The history of the edits that `agir`, `inserir` and `remover` make
        // (none: no undo).
        HistoricoEdicao* historico = nullptr;
        // An optional button before "&Fechar" (none when `acaoExtra` is empty).
        const char* nomeExtra = "";
        QString textoExtra;
        std::function<void(TFrmAltEscala&)> acaoExtra;

        // The crews as `tripulacoes` holds them (owned crews, each with its
        // `custo`, the list outliving the editor): their count, crew i's rows
        // (`linhasDe` of the crew) and its cost.
        template <class Tripulacoes, class LinhasDe>
        void DefinirTripulacoes(Tripulacoes& tripulacoes, LinhasDe linhasDe) {
            nTripulacoes = [&tripulacoes] { return static_cast<int>(tripulacoes.size()); };
            linhas = [&tripulacoes, linhasDe](int i) { return linhasDe(*tripulacoes[static_cast<size_t>(i)]); };
            custo = [&tripulacoes](int i) { return tripulacoes[static_cast<size_t>(i)]->custo; };
        }
    };

    TFrmAltEscala(QWidget* pai, Descricao d, const TSistema& sistema, PortaMensagens& porta);

    // Every way of closing ("&Fechar", the close box, Escape) ends here.
    void done(int resultado) override;

    ~TFrmAltEscala() override;

    // Shows crew `trip` in the first grid (selects it in the first list).
    void MostrarTripulacao(int trip);
    // Shows the solution again after a change made elsewhere (an undo, a
    // view): the lists keep their selections where the crews still exist.
    void Atualizar();

private:
    struct Lado {
        TGrade* grade = nullptr;
        QListWidget* lista = nullptr;
        QLabel* rotulo = nullptr;  // "Valor da função objetivo da tripulação i: "
        QLabel* valor = nullptr;   // the crew's cost
    };

    int Selecionada(int k) const;
    void PreencherListas(int n);
    void PrepararGrade(Lado& l);
    void PreencherGrade(Lado& l, int i);
    void SelecionarCelula(int k, int linha);
    void DuploClique(int k);
    void Reescrever();

    Descricao d_;
    const TSistema& sistema_;
    PortaMensagens& porta_;
    Lado lados_[2];
    int iTripOrigem_ = 0;
    int iTripDestino_ = 0;
    int iSel_ = 0;
    bool sel_[2] = {false, false};
    std::unique_ptr<TBotoesDesfazer> desfazer_;
};

}  // namespace qzt

#pragma once
// The shape of both editors (the daily schedule's and the monthly roster's):
// two crews side by side, each chosen in its list with its grid and cost, a
// hint and "&Fechar" between the grids, "+" and "−" between the lists. A
// double click on a row of one grid acts on the selection recorded by the
// last cell selected in either grid: the source crew (that grid's list), the
// destination crew (the other list's) and the row. Closing (every way) ends
// in done(), which evaluates the whole solution.
//
// What differs is a description (names, texts, sizes) and the virtual
// operations: the grid of a crew, which rows can be chosen, what a double
// click does, and "+" / "−".
#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "app/execucao_janela.h"
#include "base/mensagens.h"
#include "parametros/parametros.h"

class QLabel;
class QListWidget;

namespace qzt {

class TGrade;

inline constexpr const char* kMsgSelecionarTripulacoes = "Você deve selecionar as duas tripulações!";

class TFrmAltEscala : public QDialog {
public:
    // Every way of closing ("&Fechar", the close box, Escape) ends here.
    void done(int resultado) override;

    struct Descricao {
        const char* nome = "";           // object name ("FrmAltEscDiaria")
        const char* titulo = "";         // the title block
        QString legenda;                 // the caption
        const char* prefixoGrade = "";   // grids' object names, 1 and 2 follow ("StrGTarTrip")
        const char* dica = "";           // the hint beside "&Fechar"
        const char* msgSelecionar = "";  // a double click without a row to act on
        std::vector<int> larguras;       // the grids' column widths (empty: the default)
        int largura = 631, altura = 425; // designed size
    };

protected:
    TFrmAltEscala(QWidget* pai, const Descricao& d, const TSistema& sistema, PortaMensagens& porta);
    // Fills the lists; the subclass calls it once its own members are set.
    void Iniciar();

    virtual const std::vector<std::string>& Cabecalhos() const = 0;
    virtual int NTripulacoes() const = 0;
    virtual LinhasGrade Linhas(int i) const = 0;
    virtual int64_t Custo(int i) const = 0;
    // Whether row `r` (0-based) of grid k (0 or 1) can be chosen, as the grids
    // show it now.
    virtual bool Selecionavel(int k, int r) const = 0;
    // Whether the recorded choice still names a row to act on, and the act.
    virtual bool Valida(int origem, int destino, int r) const = 0;
    virtual void Agir(int origem, int destino, int r) = 0;
    virtual void Inserir() = 0;
    virtual void Remover() = 0;
    virtual void AvaliarTudo() = 0;

    // The crew chosen in list k, or -1.
    int Selecionada(int k) const;
    TGrade* Grade(int k) const { return lados_[k].grade; }
    void PreencherListas(int n);
    void AdicionarNaLista(int i);

    PortaMensagens& porta_;

private:
    struct Lado {
        TGrade* grade = nullptr;
        QListWidget* lista = nullptr;
        QLabel* rotulo = nullptr;  // "Valor da função objetivo da tripulação i: "
        QLabel* valor = nullptr;   // the crew's cost
    };

    void PrepararGrade(Lado& l);
    void PreencherGrade(Lado& l, int i);
    void SelecionarCelula(int k, int linha);
    void DuploClique(int k);
    void Reescrever();

    Descricao d_;
    const TSistema& sistema_;
    Lado lados_[2];
    int iTripOrigem_ = 0;
    int iTripDestino_ = 0;
    int iSel_ = 0;
    bool sel_[2] = {false, false};
};

}  // namespace qzt

#pragma once
// The description of a run window (the daily schedule window, the monthly
// roster window): its names and texts, its grid, and its commands that need no
// window toolkit. The desktop builds one window shape from it (TFrmExecucao);
// the commands that open another window (the editor, the result window, a
// crew's viewer) are the desktop window's own.
//
// Adding a view or a command to both run windows: a command that needs no
// window goes here (a field both descriptions fill); a view opened from the
// window is added by the desktop window with TFrmExecucao::AdicionarVista, a
// second run method with TControleSA::AdicionarMetodo.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/execucao.h"

namespace qzt {

// Rows of texts of a grid; each row's first text is its column 0.
using LinhasGrade = std::vector<std::vector<std::string>>;

// One row per item, in order: `rotulo` followed by the item's index (from 0),
// then the texts `campos(item)` gives.
template <class Itens, class Campos>
LinhasGrade LinhasNumeradas(const Itens& itens, const std::string& rotulo, Campos campos) {
    LinhasGrade linhas;
    linhas.reserve(itens.size() + 1);
    size_t i = 0;
    for (const auto& item : itens) {
        std::vector<std::string> linha = campos(item);
        linha.insert(linha.begin(), rotulo + std::to_string(i++));
        linhas.push_back(std::move(linha));
    }
    return linhas;
}

struct DescricaoJanelaExecucao {
    // ---- Names and texts ----
    const char* nome = "";              // object name of the window ("FrmEscDiaria")
    const char* titulo = "";            // title and caption ("Escala diária das tripulações")
    const char* nomeAlterar = "";       // object name of "&Alterar" ("BBtnAltED")
    const char* nomeItemMenu = "";      // the grid's popup item ("MItExTarefas")
    const char* textoItemMenu = "";     // its text, the crew number follows ("Exibir tarefas da tripulação")
    const char* nomeProgresso = "";     // the progress bar ("PgBEscDiaria")
    const char* nomeRelogio = "";       // its clock ("TmrEscDiaria")
    // The question when the window is closed with a solution changed since it
    // was opened or last saved.
    const char* perguntaSalvar = "";

    // The names and texts above, in their order.
    void Nomear(const char* nome_, const char* titulo_, const char* nomeAlterar_, const char* nomeItemMenu_,
                const char* textoItemMenu_, const char* nomeProgresso_, const char* nomeRelogio_,
                const char* perguntaSalvar_) {
        nome = nome_;
        titulo = titulo_;
        nomeAlterar = nomeAlterar_;
        nomeItemMenu = nomeItemMenu_;
        textoItemMenu = textoItemMenu_;
        nomeProgresso = nomeProgresso_;
        nomeRelogio = nomeRelogio_;
        perguntaSalvar = perguntaSalvar_;
    }

    // ---- Layout ----
    bool botoesAoLado = false;          // buttons right of the grid, stacked (else below, side by side)
    bool temposAEsquerda = false;       // run times left of the objectives in the figures
    bool quebrarCabecalhos = false;     // grid headings over two lines
    std::vector<int> larguras;          // designed column widths, column 0 included
    int largura = 629, altura = 425;    // designed client size (the least size)

    // ---- The grid ----
    std::vector<std::string> cabecalhos;
    std::function<LinhasGrade()> linhas;  // one row per crew, in crew order
    std::function<int64_t()> fObj;        // the solution's objective
    std::function<int()> nTripulacoes;

    // ---- Commands ----
    // One run of the annealing on the solution.
    std::function<ExecucaoUnica(ObservadorSA&)> executar;
    // Why the solution admits no run (empty: it does); may be left empty.
    std::function<std::string()> impedimento;
    // The full evaluation after the editor.
    std::function<void()> reavaliar;
    // "&Salvar" (true when written), "&Visualizar" of the solution, "Sa&lvar"
    // and "Visuali&zar" of its result.
    std::function<bool()> salvarEsc;
    std::function<void()> visualizarEsc, salvarRes, visualizarRes;
    // "E&xportar": the solution as a spreadsheet (CSV or workbook); the button
    // is left out when empty.
    std::function<void()> exportar;
};

// What the run window asks when it is closed: save the changed solution
// first ("Sim": closes when it was written), close without saving ("Não"), or
// stay ("Cancelar"). True when the window may close.
bool PodeFechar(const DescricaoJanelaExecucao& d, bool alterada, PortaJanelas& janelas);

}  // namespace qzt

/*
 * Carries out the main window's commands on TAplicacao. The constructor builds the six parameter
 * objects, and most commands only open a dialog on one of them through `janelas`. The daily
 * commands chain several steps through shared state: the file read, the initial schedule, line
 * grouping, evaluation and the daily window. That state is progVei, progVeiLida, fonteTarefas,
 * linhasAgrupadas and escDiariaAtual. Executar wraps any command so that an escaping exception
 * becomes an error message.
 */
#include "app/aplicacao.h"

#include <exception>

#include "base/ao_sair.h"
#include "modelo/escdiaria_arquivo.h"
#include "modelo/progvei.h"

namespace qzt {

TAplicacao::TAplicacao(PortaMensagens& mensagens_, PortaJanelas& janelas_)
    : mensagens(mensagens_), janelas(janelas_) {
    parQztED = std::make_unique<TParQztED>(mensagens);
    parQztEM = std::make_unique<TParQztEM>(mensagens);
    pesosED = std::make_unique<TPesosED>(mensagens);
    pesosEM = std::make_unique<TPesosEM>(mensagens);
    simAnn = std::make_unique<TSimAnn>(mensagens);
    sistema = std::make_unique<TSistema>(mensagens);
}

TAplicacao::~TAplicacao() {
    parQztED.reset();
    parQztEM.reset();
    pesosED.reset();
    pesosEM.reset();
    sistema.reset();
    // The tasks are freed through LiberarProgVei, after sistema and before simAnn; the remaining
    // members are left to their own destructors.
    LiberarProgVei(progVei);
    simAnn.reset();
}

void TAplicacao::ParED() { janelas.AbrirParED(*parQztED); }
void TAplicacao::ParEM() { janelas.AbrirParEM(*parQztEM); }
void TAplicacao::PesED() { janelas.AbrirPesED(*pesosED); }
void TAplicacao::PesEM() { janelas.AbrirPesEM(*pesosEM); }
void TAplicacao::SimAnn() { janelas.AbrirSimAnn(*simAnn); }

void TAplicacao::Sistema() {
    janelas.AbrirSistema(*sistema);
    // The background colour is taken again after the dialog, so it is applied even when the dialog
    // was cancelled.
    janelas.DefinirCorFundo(sistema->cFTPrinc);
}

void TAplicacao::AlterarPadrao() { janelas.AbrirAltValPad(); }
void TAplicacao::Sobre() { janelas.AbrirSobre(); }
void TAplicacao::Ajuda() { mensagens.Informacao(kRecursoIndisponivel); }

void TAplicacao::LerProgVei() {
    // The port writes back the filter the user chose; this command ignores it.
    int filtro = 1;
    const auto arquivo = janelas.EscolherArquivoAbrir(kFiltroVei, filtro);
    if (!arquivo) return;
    // The old tasks are freed before the read, so a failed read leaves progVei empty rather than
    // holding the previous schedule.
    LiberarProgVei(progVei);
    progVei = std::make_unique<TProgVei>();
    if (!qzt::LerProgVei(*progVei, *parQztED, *arquivo, mensagens)) {
        progVeiLida = false;
        return;
    }
    OrdenarPorDuracao(progVei->tarefas);
    mensagens.Informacao(kMsgVeiLido);
    progVeiLida = true;
    // fonteTarefas changes only on success; it is the key under which AgruparLinhas remembers
    // groups.
    fonteTarefas = *arquivo;
}

bool TAplicacao::AgruparLinhas() {
    // gruposOferecidos holds the remembered groups only while the dialog is open; it is cleared
    // right after.
    gruposOferecidos = fonteTarefas.empty() ? GruposDeLinhas{} : GruposLembrados(arqGruposLembrados, fonteTarefas);
    const bool confirmado = janelas.AbrirAgruparLinhas(*escDiariaAtual);
    gruposOferecidos.clear();
    // Groups are stored only for a confirmed dialog and a known source file.
    if (confirmado && !fonteTarefas.empty()) LembrarGrupos(arqGruposLembrados, fonteTarefas, GruposDaEscala(*escDiariaAtual));
    return confirmado;
}

void TAplicacao::ExecED(TipoDia tipoDia) {
    // Whatever path leaves ExecED, this frees the schedule and clears both flags, so each daily
    // run needs a fresh read first.
    AoSair fim([this] {
        LiberarEscala(escDiariaAtual);
        progVeiLida = false;
        linhasAgrupadas = false;
    });
    escDiariaAtual = std::make_unique<TEscDiaria>();
    escDiariaAtual->tipoDia = tipoDia;
    ExecutarED();
}

void TAplicacao::ExecutarED() {
    if (!progVeiLida || !progVei) {
        mensagens.Aviso(kMsgVeiNaoLido);
        return;
    }
    // nTrip below 1 leaves no crew to receive the tasks: refused with its
    // message before any task moves.
    if (!MontarEscalaInicial(*escDiariaAtual, *progVei, *parQztED, mensagens)) return;
    // A cancelled grouping ends the run before evaluation and the window.
    linhasAgrupadas = AgruparLinhas();
    if (!linhasAgrupadas) return;
    AvaliarEscala(*escDiariaAtual, *parQztED, *pesosED);
    janelas.AbrirEscDiaria(*escDiariaAtual, *parQztED, *pesosED, *simAnn, *sistema);
}

void TAplicacao::CarregED() {
    mensagens.Aviso(kMsgAntesDeCarregar);
    int filtro = 1;
    const auto arquivo = janelas.EscolherArquivoAbrir(kFiltroCarregarEsd, filtro);
    if (!arquivo) return;
    AoSair fim([this] {
        progVeiLida = false;
        linhasAgrupadas = false;
        LiberarEscala(escDiariaAtual);
    });
    escDiariaAtual = std::make_unique<TEscDiaria>();
    if (!LerEscDiaria(*escDiariaAtual, *arquivo, mensagens)) return;
    // The .esd path stands as fonteTarefas only during grouping, so its groups are remembered
    // under that file; the .vei source is then restored.
    const std::filesystem::path fonteAnterior = fonteTarefas;  // the vehicle schedule read stays its own
    fonteTarefas = *arquivo;
    linhasAgrupadas = AgruparLinhas();
    fonteTarefas = fonteAnterior;
    if (!linhasAgrupadas) return;
    AvaliarEscala(*escDiariaAtual, *parQztED, *pesosED);
    janelas.AbrirEscDiaria(*escDiariaAtual, *parQztED, *pesosED, *simAnn, *sistema);
}

void TAplicacao::Executar(const std::function<void()>& comando) {
    try {
        comando();
    } catch (const std::exception& e) {
        mensagens.Erro(e.what());
    } catch (...) {
        mensagens.Erro("Erro inesperado!");
    }
}

}  // namespace qzt

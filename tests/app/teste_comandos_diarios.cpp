// The daily commands of the main window and the saves and views of the daily
// schedule window, driven through the recording ports without any window.
#include "app/aplicacao.h"
#include "app/escdiaria_janela.h"
#include "app/grupos_lembrados.h"
#include "app/execucao.h"
#include "base/datahora.h"
#include "base/tempo.h"
#include "comum/fabrica_escalas.h"
#include "comum/pasta_teste.h"
#include "janelas_falsas.h"
#include "modelo/escdiaria_arquivo.h"
#include "modelo/grupos.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qzt {
namespace {

namespace fs = std::filesystem;
using teste::JanelasFalsas;
using teste::PastaTeste;

// This is the vehicle schedule file of the test data, under the source folder, and LerVei reads it
// by default.
const fs::path kVei = fs::path(QZT_TESTES_FONTE) / "dados" / "pequena.vei";
// These are the texts the readers report when a file cannot be opened; the tests compare them with
// the recorded messages.
const char* kVeiNaoAbre = "O arquivo da programação de veículos (.vei) não pode ser aberto!";
const char* kEsdNaoAbre = "O arquivo que contém a escala diária não pode ser aberto!";

// The application over recording ports, with the shipped parameter files.
struct Ambiente {
    // Members are built in declaration order. The folder therefore exists before TAplicacao reads
    // its parameter files, and porta and janelas exist before app is constructed with them.
    PastaTeste pasta;
    PortaGravadora porta;
    JanelasFalsas janelas;
    TAplicacao app{porta, janelas};

    // Drops whatever construction reported, so each test sees only its own messages.
    Ambiente() { porta.registros.clear(); }
    void LerVei(const fs::path& arquivo = kVei) {
        // Queues the open dialog's answer with filter 1; LerProgVei then takes it through
        // EscolherArquivoAbrir and Responder.
        janelas.respostasAbrir.push_back({arquivo, 1});
        app.LerProgVei();
    }
};

TEST(LerProgVei, LeOrdenaPorDuracaoESubstituiALeituraAnterior) {
    Ambiente a;
    // No answer is queued, so Responder returns nullopt and the read is cancelled. The filter that
    // was asked for is still recorded.
    a.app.LerProgVei();  // cancelled
    EXPECT_TRUE(a.porta.registros.empty());
    EXPECT_FALSE(a.app.progVei);
    EXPECT_FALSE(a.app.progVeiLida);
    EXPECT_EQ(a.janelas.filtrosPedidos,
              std::vector<std::string>{"Arquivos de programação de veículos (*.vei)|*.vei|Todos os arquivos(*.*)|*.*"});

    a.LerVei();
    ASSERT_EQ(a.porta.registros.size(), 1u);
    EXPECT_EQ(a.porta.registros[0].tipo, TipoMensagem::Informacao);
    EXPECT_EQ(a.porta.registros[0].texto, "O arquivo da programação de veículos foi lido com sucesso!");
    EXPECT_TRUE(a.porta.registros[0].bipe);
    EXPECT_TRUE(a.app.progVeiLida);
    const ListaTarefas& tarefas = a.app.progVei->tarefas;
    ASSERT_FALSE(tarefas.empty());
    // The tasks must come out in increasing duration, measured as hFim - hIni.
    EXPECT_TRUE(std::is_sorted(tarefas.begin(), tarefas.end(), [](const auto& x, const auto& y) {
        return x->hFim - x->hIni < y->hFim - y->hIni;
    }));
    const size_t n = tarefas.size();

    // A second read frees the first list and replaces it.
    a.LerVei();
    EXPECT_EQ(a.app.progVei->tarefas.size(), n);

    // A file that cannot be opened: only the reader's message; the list is
    // left present and empty.
    a.porta.registros.clear();
    // progVei stays allocated with no tasks, so progVeiLida, not the pointer, tells whether the
    // last read succeeded.
    a.LerVei(a.pasta.Raiz() / "nao_existe.vei");
    EXPECT_EQ(a.porta.Textos(), std::vector<std::string>{kVeiNaoAbre});
    EXPECT_FALSE(a.app.progVeiLida);
    ASSERT_TRUE(a.app.progVei);
    EXPECT_TRUE(a.app.progVei->tarefas.empty());
}

// Runs of every day type before any read, after a failed read, and a second
// run after one read: only the warning, no dialog, both flags false.
TEST(ExecED, SemProgramacaoLidaSoAvisa) {
    Ambiente a;
    // Each refusal starts from cleared records. It must produce exactly one beeping warning, open
    // no dialog and leave no current schedule.
    const auto recusada = [&](char tipo) {
        a.porta.registros.clear();
        a.janelas.chamadas.clear();
        a.app.ExecED(TipoDiaDe(tipo).value());
        ASSERT_EQ(a.porta.registros.size(), 1u);
        EXPECT_EQ(a.porta.registros[0].tipo, TipoMensagem::Aviso);
        EXPECT_EQ(a.porta.registros[0].texto, "O arquivo da programação de veículos ainda não foi lido!");
        EXPECT_TRUE(a.porta.registros[0].bipe);
        EXPECT_TRUE(a.janelas.chamadas.empty());
        EXPECT_FALSE(a.app.progVeiLida || a.app.linhasAgrupadas);
        EXPECT_FALSE(a.app.escDiariaAtual);
    };
    // Before any read, all three day types, given by their letters, are refused.
    for (char tipo : {'U', 'D', 'S'}) {
        SCOPED_TRACE(tipo);
        recusada(tipo);
    }
    // A failed read leaves progVeiLida false, so the run is still refused.
    a.LerVei(a.pasta.Raiz() / "nao_existe.vei");
    recusada('U');

    // After a good read, one Sabado run opens the grouping and then the schedule window, and it
    // consumes the read: the next run is refused again.
    a.LerVei();
    a.app.ExecED(TipoDia::Sabado);
    EXPECT_EQ(a.janelas.chamadas, (std::vector<std::string>{"AgruparLinhas", "EscDiaria"}));
    recusada('S');
}

// The road of a daily run: nTrip crews with every task of the read, the line
// grouping, the evaluation, the window on the current schedule, then the
// schedule freed and the flags cleared.
TEST(ExecED, MontaAgrupaAvaliaAbreAJanelaELibera) {
    Ambiente a;
    a.LerVei();
    const size_t nTarefas = a.app.progVei->tarefas.size();
    // With seven crews, the built schedule must have exactly 7 crews holding every task, and the
    // tasks are moved out of progVei.
    a.app.parQztED->nTrip = 7;
    a.janelas.aoAgrupar = [&](TEscDiaria& esc) {
        EXPECT_EQ(&esc, a.app.escDiariaAtual.get());
        EXPECT_EQ(esc.tipoDia, TipoDia::DomingoFeriado);
        EXPECT_EQ(esc.tripulacoes.size(), 7u);
        EXPECT_EQ(ContarTarefas(esc), static_cast<int64_t>(nTarefas));
        EXPECT_TRUE(a.app.progVei->tarefas.empty());
        EXPECT_EQ(esc.fObj, 0);  // not evaluated yet
        SufixarGrupoZero(esc);
        AplicarGrupo(esc, {"101", "205"}, 1);
        return true;
    };
    bool abriu = false;
    // Inside the window the schedule must already be evaluated with those groups: re-evaluating a
    // copy gives the same positive fObj.
    a.janelas.naEscDiaria = [&](TEscDiaria& esc) {
        abriu = true;
        EXPECT_TRUE(a.app.linhasAgrupadas);
        TEscDiaria copia;
        CopiarEscalaEm(esc, copia);
        AvaliarEscala(copia, *a.app.parQztED, *a.app.pesosED);
        EXPECT_GT(esc.fObj, 0);
        EXPECT_EQ(esc.fObj, copia.fObj);
    };
    a.porta.registros.clear();
    a.app.ExecED(TipoDia::DomingoFeriado);
    EXPECT_TRUE(abriu);
    EXPECT_TRUE(a.porta.registros.empty());
    // The window receives the application's own parameter, weight, annealing and system objects,
    // compared by address.
    EXPECT_EQ(a.janelas.parEscDiaria, (std::vector<const void*>{a.app.parQztED.get(), a.app.pesosED.get(),
                                                                 a.app.simAnn.get(), a.app.sistema.get()}));
    // Once the window returns, the schedule is freed and both flags are false, so another run
    // needs a new read.
    EXPECT_FALSE(a.app.escDiariaAtual);
    EXPECT_FALSE(a.app.progVeiLida || a.app.linhasAgrupadas);
}

TEST(ExecED, AgrupamentoCanceladoNaoAbreAJanela) {
    Ambiente a;
    a.LerVei();
    // A cancelled grouping stops before the schedule window, yet it still frees the schedule and
    // clears the read flag.
    a.janelas.aoAgrupar = [](TEscDiaria&) { return false; };
    a.porta.registros.clear();
    a.app.ExecED(TipoDia::Util);
    EXPECT_EQ(a.janelas.chamadas, std::vector<std::string>{"AgruparLinhas"});
    EXPECT_TRUE(a.porta.registros.empty());
    EXPECT_FALSE(a.app.escDiariaAtual);
    EXPECT_FALSE(a.app.progVeiLida || a.app.linhasAgrupadas);
}

TEST(ExecED, SemTripulacoesRecusaComMensagemClara) {
    Ambiente a;
    a.LerVei();
    // Zero crews is refused with an error before any dialog opens, and the read is consumed as
    // well.
    a.app.parQztED->nTrip = 0;
    a.porta.registros.clear();
    a.app.ExecED(TipoDia::Util);
    ASSERT_EQ(a.porta.registros.size(), 1u);
    EXPECT_EQ(a.porta.registros[0].tipo, TipoMensagem::Erro);
    EXPECT_EQ(a.porta.registros[0].texto, kMsgSemTripulacoes);
    EXPECT_TRUE(a.janelas.chamadas.empty());
    EXPECT_FALSE(a.app.escDiariaAtual);
    EXPECT_FALSE(a.app.progVeiLida);
}

TEST(CarregED, AvisaAntesCancelarNaoMudaNada) {
    Ambiente a;
    a.LerVei();
    a.porta.registros.clear();
    // The warning comes before the file dialog. With no answer queued the load is cancelled, and
    // progVeiLida stays true.
    a.app.CarregED();
    ASSERT_EQ(a.porta.registros.size(), 1u);
    EXPECT_EQ(a.porta.registros[0].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(a.porta.registros[0].texto,
              "Caso você queira alterar os parâmetros ou os pesos para a escala diária, ou os parâmetros do SA, "
              "faça-o antes de carregar a escala!");
    EXPECT_EQ(a.janelas.filtrosPedidos.back(), "Arquivos de escala diária(*.esd)|*.esd|Todos os arquivos(*.*)|*.*");
    EXPECT_TRUE(a.app.progVeiLida);  // unchanged
    EXPECT_TRUE(a.janelas.chamadas.empty());
}

TEST(CarregED, ArquivoQueNaoAbreSoMostraOErroDoLeitor) {
    Ambiente a;
    a.LerVei();
    a.porta.registros.clear();
    // The .esd cannot be opened, so only the warning and the reader's message appear. The read
    // flag is still cleared even though nothing was loaded.
    a.janelas.respostasAbrir.push_back({a.pasta.Raiz() / "nao_existe.esd", 1});
    a.app.CarregED();
    EXPECT_EQ(a.porta.Textos(), (std::vector<std::string>{kMsgAntesDeCarregar, kEsdNaoAbre}));
    EXPECT_TRUE(a.janelas.chamadas.empty());
    EXPECT_FALSE(a.app.progVeiLida);
    EXPECT_FALSE(a.app.escDiariaAtual);
}

// A saved schedule comes back with its day type, is grouped and evaluated;
// the vehicle schedule read before it must then be read again.
TEST(CarregED, CarregaAgrupaAvaliaEExigeNovaLeitura) {
    Ambiente a;
    // A fixture Saturday schedule is evaluated and saved to be loaded later. The vehicle schedule
    // is read after the save so that the load's effect on progVeiLida can be seen.
    auto salva = teste::EscalaFixture('S');
    AvaliarEscala(*salva, *a.app.parQztED, *a.app.pesosED);
    const fs::path arquivo = a.pasta.Raiz() / "sabado.esd";
    ASSERT_TRUE(GravarEscDiaria(*salva, arquivo, a.porta));
    a.LerVei();
    a.porta.registros.clear();

    a.janelas.respostasAbrir.push_back({arquivo, 1});
    a.janelas.naEscDiaria = [&](TEscDiaria& esc) {
        EXPECT_EQ(esc.tipoDia, TipoDia::Sabado);
        EXPECT_EQ(esc.tripulacoes.size(), 3u);  // the empty crews are not saved
        EXPECT_EQ(esc.fObj, salva->fObj);  // the same groups as before the save
        EXPECT_TRUE(a.app.linhasAgrupadas);
    };
    a.janelas.aoAgrupar = [&](TEscDiaria& esc) {
        SufixarGrupoZero(esc);
        AplicarGrupo(esc, {"101", "102"}, 1);
        AplicarGrupo(esc, {"205"}, 2);
        return true;
    };
    a.app.CarregED();
    EXPECT_EQ(a.janelas.chamadas, (std::vector<std::string>{"AgruparLinhas", "EscDiaria"}));
    EXPECT_EQ(a.porta.Textos(), std::vector<std::string>{kMsgAntesDeCarregar});
    EXPECT_FALSE(a.app.progVeiLida || a.app.linhasAgrupadas);
    EXPECT_FALSE(a.app.escDiariaAtual);

    a.porta.registros.clear();
    // The load consumed the earlier read, so the next run gives only the not-read warning.
    a.app.ExecED(TipoDia::Util);
    EXPECT_EQ(a.porta.Textos(), std::vector<std::string>{kMsgVeiNaoLido});
}

// A confirmed grouping is remembered for the file the tasks came from and
// offered when that file is read again (by another path to it too); another
// file gets nothing; a cancelled grouping leaves what was remembered.
TEST(ExecED, GruposLembradosPorArquivoOferecidosNaReleitura) {
    Ambiente a;
    // Points the remembered groups at a file inside the test folder.
    a.app.arqGruposLembrados = a.pasta.Raiz() / "config" / "qzt" / "grupos.txt";
    const fs::path outra = a.pasta.Raiz() / "outra.vei";
    // A copy with the same content under another name counts as a different file of tasks.
    fs::copy_file(kVei, outra);
    std::vector<GruposDeLinhas> oferecidos;
    bool confirmar = true;
    // Records the offer seen at each grouping. Only the first grouping forms groups; the later
    // confirmed ones form none.
    a.janelas.aoAgrupar = [&](TEscDiaria& esc) {
        oferecidos.push_back(a.app.gruposOferecidos);
        SufixarGrupoZero(esc);
        if (oferecidos.size() == 1) {
            AplicarGrupo(esc, {"101"}, 1);
            AplicarGrupo(esc, {"205"}, 2);
        }
        return confirmar;
    };
    const GruposDeLinhas formados = {{"101"}, {"205"}};
    a.LerVei();
    a.app.ExecED(TipoDia::Util);
    a.LerVei(outra);
    a.app.ExecED(TipoDia::Util);
    confirmar = false;
    // The same file reached through a '..' path must still match the remembered entry. This
    // grouping is cancelled.
    a.LerVei(fs::path(QZT_TESTES_FONTE) / "dados" / ".." / "dados" / "pequena.vei");
    a.app.ExecED(TipoDia::Util);
    confirmar = true;
    // Confirming with no groups stores an empty grouping for kVei.
    a.LerVei();
    a.app.ExecED(TipoDia::Util);
    ASSERT_EQ(oferecidos.size(), 4u);
    EXPECT_EQ(oferecidos[0], GruposDeLinhas{});
    EXPECT_EQ(oferecidos[1], GruposDeLinhas{});  // another file
    EXPECT_EQ(oferecidos[2], formados);
    EXPECT_EQ(oferecidos[3], formados);          // the cancelled grouping changed nothing
    EXPECT_TRUE(a.app.gruposOferecidos.empty());
    // The last confirmed grouping (no groups) forgets the file.
    EXPECT_EQ(GruposLembrados(a.app.arqGruposLembrados, kVei), GruposDeLinhas{});
}

// The per-user file: several files of tasks, the latest grouping of each;
// damaged lines are skipped; a file that cannot be written is reported as
// not written.
TEST(GruposLembrados, ArquivoPorUsuarioToleranteEGravadoInteiro) {
    PastaTeste pasta(false);
    const fs::path arq = pasta.Raiz() / "g" / "grupos.txt";
    const fs::path a = pasta.Raiz() / "a.vei", b = pasta.Raiz() / "b.vei";
    // Reading before anything has been saved gives no groups.
    EXPECT_EQ(GruposLembrados(arq, a), GruposDeLinhas{});  // no file yet
    ASSERT_TRUE(LembrarGrupos(arq, a, {{"101", "102"}, {"205"}}));
    ASSERT_TRUE(LembrarGrupos(arq, b, {{"7"}}));
    // A second save for a replaces its first entry. The name with a comma is dropped while the
    // empty group is kept, as the next line expects.
    ASSERT_TRUE(LembrarGrupos(arq, a, {{"101"}, {}, {"300", "bad,line"}}));
    EXPECT_EQ(GruposLembrados(arq, a), (GruposDeLinhas{{"101"}, {}, {"300"}}));
    EXPECT_EQ(GruposLembrados(arq, b), (GruposDeLinhas{{"7"}}));
    // Damaged or foreign lines are skipped, the rest still read.
    const std::string bytes = teste::LerBytes(arq);
    // Prepends a line without tabs and a line of only tabs, and appends a line of eleven fields
    // naming another file.
    pasta.Escrever("g/grupos.txt", "lixo sem tabulação\n\t\t\n" + bytes + "x\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\n");
    EXPECT_EQ(GruposLembrados(arq, b), (GruposDeLinhas{{"7"}}));
    // A path beneath a regular file and an empty path both make the write fail.
    EXPECT_FALSE(LembrarGrupos(pasta.Raiz() / "g" / "grupos.txt" / "dentro", a, {{"1"}}));
    EXPECT_FALSE(LembrarGrupos({}, a, {{"1"}}));

    // The groups a schedule's labels carry.
    auto esc = teste::EscalaFixture();
    SufixarGrupoZero(*esc);
    // Applying number 2 still yields two entries, the first empty. The order of lines within a
    // group is not fixed, hence the sort.
    AplicarGrupo(*esc, {"205", "101"}, 2);
    const GruposDeLinhas g = GruposDaEscala(*esc);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_TRUE(g[0].empty());
    std::vector<std::string> dois = g[1];
    std::sort(dois.begin(), dois.end());
    EXPECT_EQ(dois, (std::vector<std::string>{"101", "205"}));
}

// ---- The daily schedule window's saves and views ----

TEST(NomeComExtensao, TrocaOuAcrescentaAExtensaoDoFiltro) {
    // Filter 1 gives the first extension and filter 2 the second. The dot in the folder y.v1 must
    // not be taken as the extension.
    const struct {
        const char* escolhido;
        int filtro;
        const char* esperado;
    } casos[] = {
        {"escala.esd", 2, "escala.txt"},  {"escala", 1, "escala.esd"},       {"escala.txt", 1, "escala.esd"},
        {"escala", 2, "escala.txt"},      {"a.b", 1, "a.b.esd"},             {"dados.json", 1, "dados.json.esd"},
        {"/x/y.v1/escala.abc", 1, "/x/y.v1/escala.esd"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolhido);
        EXPECT_EQ(NomeComExtensao(c.escolhido, c.filtro, ".esd", ".txt"), fs::path(c.esperado));
    }
    EXPECT_EQ(NomeComExtensao("res.red", 2, ".red", ".txt"), fs::path("res.txt"));
    EXPECT_EQ(NomeComExtensao("res", 1, ".red", ".txt"), fs::path("res.red"));
}

// Stands in for the daily schedule window without the application: example parameters and weights,
// and a fixture schedule of the given day type, evaluated once on construction.
struct JanelaDiaria {
    PastaTeste pasta;
    PortaGravadora porta;
    JanelasFalsas janelas;
    TParQztED par = teste::ParExemplo();
    TPesosED pesos = teste::PesosExemplo();
    TSimAnn sa;
    std::unique_ptr<TEscDiaria> esc;

    explicit JanelaDiaria(char tipo) : esc(teste::EscalaFixture(tipo)) { AvaliarEscala(*esc, par, pesos); }
};

TEST(SalvarEscDiaria, GravaComONomeDoFiltroEAvisaOSucesso) {
    JanelaDiaria j('U');
    // The first save picks escala.esd but leaves filter 2, so the copy goes to escala.txt and no
    // escala.esd appears. The second gives no extension with filter 1, so the copy goes to
    // outra.esd.
    j.janelas.respostasSalvar.push_back({j.pasta.Raiz() / "escala.esd", 2});
    j.janelas.respostasSalvar.push_back({j.pasta.Raiz() / "outra", 1});
    EXPECT_TRUE(SalvarEscDiaria(*j.esc, j.janelas, j.porta));
    EXPECT_TRUE(SalvarEscDiaria(*j.esc, j.janelas, j.porta));
    EXPECT_EQ(j.janelas.filtrosPedidos.front(), "Arquivos de escala diária(*.esd)|*.esd|Arquivo texto(*.txt)|*.txt");
    EXPECT_EQ(j.janelas.nomesSugeridos, (std::vector<std::string>{"EsDU.esd", "EsDU.esd"}));
    // The report is written first as Resultados/EsDU.txt, named after the day type, and each
    // chosen file gets the same bytes.
    const std::string relatorio = teste::LerBytes(j.pasta.Resultados() / "EsDU.txt");
    EXPECT_EQ(relatorio, TextoEscDiaria(*j.esc));
    EXPECT_EQ(teste::LerBytes(j.pasta.Raiz() / "escala.txt"), relatorio);
    EXPECT_EQ(teste::LerBytes(j.pasta.Raiz() / "outra.esd"), relatorio);
    EXPECT_FALSE(fs::exists(j.pasta.Raiz() / "escala.esd"));
    EXPECT_EQ(j.porta.Textos(), (std::vector<std::string>{kMsgEscSalva, kMsgEscSalva}));
    EXPECT_EQ(j.porta.registros[0].tipo, TipoMensagem::Informacao);

    // Cancelled: nothing; the report folder missing: only the writer's error.
    j.porta.registros.clear();
    EXPECT_FALSE(SalvarEscDiaria(*j.esc, j.janelas, j.porta));
    EXPECT_TRUE(j.porta.registros.empty());
    // Without the results folder the report write fails, so the chosen file is not written either.
    fs::remove_all(j.pasta.Resultados());
    j.janelas.respostasSalvar.push_back({j.pasta.Raiz() / "terceira.esd", 1});
    EXPECT_FALSE(SalvarEscDiaria(*j.esc, j.janelas, j.porta));
    EXPECT_EQ(j.porta.Textos(), std::vector<std::string>{"O arquivo EsDU.txt não pode ser aberto!"});
    EXPECT_FALSE(fs::exists(j.pasta.Raiz() / "terceira.esd"));
}

TEST(SalvarResultadoED, GravaOsRelatoriosPeloFiltroEAvisaOSucesso) {
    JanelaDiaria j('D');
    // Filter 2 on res.red yields res.txt, which holds the same bytes as Resultados/ResDF.txt.
    j.janelas.respostasSalvar.push_back({j.pasta.Raiz() / "res.red", 2});
    EXPECT_TRUE(SalvarResultadoED(*j.esc, j.par, j.pesos, j.sa, j.janelas, j.porta));
    EXPECT_EQ(j.janelas.filtrosPedidos.front(),
              "Arquivos de resultado para escalas diárias(*.red)|*.red|Arquivo texto(*.txt)|*.txt");
    const std::string relatorio = teste::LerBytes(j.pasta.Resultados() / "ResDF.txt");
    // The search uses the report's exact bytes, including the single escaped byte of the title.
    EXPECT_NE(relatorio.find("ESCALA DI\xC1RIA - Domingos e feriados"), std::string::npos);
    EXPECT_EQ(teste::LerBytes(j.pasta.Raiz() / "res.txt"), relatorio);
    EXPECT_EQ(j.porta.Textos(), std::vector<std::string>{kMsgResSalvo});

    j.porta.registros.clear();
    fs::remove_all(j.pasta.Resultados());
    j.janelas.respostasSalvar.push_back({j.pasta.Raiz() / "res2", 1});
    EXPECT_FALSE(SalvarResultadoED(*j.esc, j.par, j.pesos, j.sa, j.janelas, j.porta));
    EXPECT_EQ(j.porta.Textos(), std::vector<std::string>{"O arquivo ResDF.txt não pode ser aberto!"});
}

// "Visualizar" writes the day type's fixed report and opens it; nothing is
// opened when it cannot be written.
TEST(Visualizar, AbreORelatorioFixoDoTipoDeDia) {
    // For each day type the fixed names are EsDU/ResDU, EsDF/ResDF and EsSab/ResSab. No save
    // dialog is asked for, and each view opens its file with the associated application.
    for (char tipo : {'U', 'D', 'S'}) {
        SCOPED_TRACE(tipo);
        JanelaDiaria j(tipo);
        VisualizarEscDiaria(*j.esc, j.janelas, j.porta);
        VisualizarResultadoED(*j.esc, j.par, j.pesos, j.sa, j.janelas, j.porta);
        const char* esc = tipo == 'U' ? "EsDU.txt" : tipo == 'D' ? "EsDF.txt" : "EsSab.txt";
        const char* res = tipo == 'U' ? "ResDU.txt" : tipo == 'D' ? "ResDF.txt" : "ResSab.txt";
        EXPECT_EQ(j.janelas.abertos,
                  (std::vector<fs::path>{j.pasta.Resultados() / esc, j.pasta.Resultados() / res}));
        EXPECT_TRUE(fs::exists(j.pasta.Resultados() / esc));
        EXPECT_TRUE(fs::exists(j.pasta.Resultados() / res));
        EXPECT_TRUE(j.porta.registros.empty());
        EXPECT_TRUE(j.janelas.filtrosPedidos.empty());

        // Without the results folder neither view opens anything, and each reports its own file
        // name.
        fs::remove_all(j.pasta.Resultados());
        j.janelas.abertos.clear();
        VisualizarEscDiaria(*j.esc, j.janelas, j.porta);
        VisualizarResultadoED(*j.esc, j.par, j.pesos, j.sa, j.janelas, j.porta);
        EXPECT_TRUE(j.janelas.abertos.empty());
        EXPECT_EQ(j.porta.Textos(), (std::vector<std::string>{std::string("O arquivo ") + esc + " não pode ser aberto!",
                                                               std::string("O arquivo ") + res + " não pode ser aberto!"}));
    }
}

// ---- Texts of the grids and of the run ----

TEST(LinhasTripulacoes, UmaLinhaPorTripulacaoComAsVaziasEmZero) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    auto esc = teste::EscalaFixture();
    AvaliarEscala(*esc, par, pesos);
    // Gives one line per crew, empty crews included; crew 0 shows zeros, 00:00 times and Não.
    const LinhasGrade linhas = LinhasTripulacoes(*esc);
    ASSERT_EQ(linhas.size(), 5u);
    EXPECT_EQ(linhas[0], (std::vector<std::string>{"Tripulação: 0", "0", "00:00", "00:00", "00:00", "00:00", "00:00",
                                                   "Não", "0", "0", "0", "0", "0", "00:00", "0"}));
    const TTripED& t = *esc->tripulacoes[2];
    EXPECT_EQ(linhas[2][0], "Tripulação: 2");
    EXPECT_EQ(linhas[2][1], "2");
    EXPECT_EQ(linhas[2][2], MinutosParaTexto(t.fAcuTotal));
    // Column 7 shows Sim only when duplaPegada is 1. Column 14 is the crew's custo, under the
    // header Função obj.
    EXPECT_EQ(linhas[2][7], t.duplaPegada == 1 ? "Sim" : "Não");
    EXPECT_EQ(linhas[2][14], std::to_string(t.custo));
    EXPECT_EQ(CabecalhosTripulacoes().size(), 15u);
    EXPECT_EQ(CabecalhosTripulacoes()[14], "Função obj.");
}

TEST(LinhasTarefas, TarefasSemGrupoEATarefaVirtual) {
    TTripED trip;
    // Times are minutes, so 360 and 480 show as 06:00 and 08:00. Group suffixes are dropped from
    // the labels: 101.1 shows 101 and 205.0.0 shows 205.
    trip.tarefas.push_back(teste::Tarefa(360, 480, 3, 10, 20, 7, "101.1", "205.0.0"));
    // An end at 1500 minutes passes midnight and is shown as 25:00, not wrapped.
    trip.tarefas.push_back(teste::Tarefa(500, 1500, 4, 20, 0, 0, "205", "205"));
    // A nonzero hFimTV adds the virtual task row, running from the last task's end of 1500 to 1530
    // (25:00 to 25:30).
    trip.hFimTV = 1530;
    const LinhasGrade linhas = LinhasTarefas(trip);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0], (std::vector<std::string>{"Tarefa: 0", "3", "06:00", "08:00", "10", "20", "7", "101", "205"}));
    EXPECT_EQ(linhas[1][0], "Tarefa: 1");
    EXPECT_EQ(linhas[1][3], "25:00");
    EXPECT_EQ(linhas[2], (std::vector<std::string>{"Tarefa virtual!", "T. virtual!", "25:00", "25:30", "T. virtual!",
                                                   "T. virtual!", "T. virtual!", "T. virtual!", "T. virtual!"}));
    // An hFimTV of 0 means there is no virtual task row.
    trip.hFimTV = 0;
    EXPECT_EQ(LinhasTarefas(trip).size(), 2u);
    EXPECT_TRUE(LinhasTarefas(TTripED()).empty());
}

TEST(TextoTemperatura, CincoAlgarismosSignificativos) {
    const struct {
        long double t;
        const char* esperado;
    } casos[] = {
        {1000, "1000"},     {0.1L, "0.1"},       {3.039264L, "3.0393"}, {99999, "99999"},
        {99999.7L, "1E+05"}, {100000, "1E+05"},  {123456789, "1.2346E+08"}, {0.00001L, "0.00001"},
        {0.000001234L, "1.234E-06"}, {0, "0"},   {-2.5L, "-2.5"},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoTemperatura(c.t), c.esperado) << static_cast<double>(c.t);
}

TEST(TextoTempoRestante, LimiteMenosOTempoUsado) {
    TSimAnn sa;
    // tMP is in minutes and tExec in days. With 61.5 s used of 30 min, 1738.5 s are left, shown as
    // 00:28:59. Time past the limit shows zero, and hours may exceed 24.
    sa.tMP = 30;
    sa.tExec = 0;
    EXPECT_EQ(TextoTempoRestante(sa), "00:30:00");
    sa.tExec = 61.5 / kSegundosPorDia;
    EXPECT_EQ(TextoTempoRestante(sa), "00:28:59");
    sa.tExec = 30 * 60 / kSegundosPorDia;
    EXPECT_EQ(TextoTempoRestante(sa), "00:00:00");
    sa.tExec = 1.0;
    EXPECT_EQ(TextoTempoRestante(sa), "00:00:00");
    sa.tMP = 99 * 60 + 59;
    sa.tExec = 0;
    EXPECT_EQ(TextoTempoRestante(sa), "99:59:00");
    sa.tExec = 3600 / kSegundosPorDia;
    EXPECT_EQ(TextoTempoRestante(sa), "98:59:00");
}

}  // namespace
}  // namespace qzt

// The monthly commands and what the monthly roster window does without a
// toolkit: driven through a fake window port, on daily schedule files written
// into a throw-away base folder.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/aplicacao.h"
#include "app/escmensal_janela.h"
#include "base/tempo.h"
#include "comum/golden.h"
#include "comum/pasta_teste.h"
#include "janelas_falsas.h"
#include "mensal/escalas_teste.h"
#include "modelo/arqescmensal.h"
#include "modelo/escdiaria_arquivo.h"
#include "resultados/resultadoem.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;
using teste::PastaTeste;

using JanelasMensais = teste::JanelasFalsas;

// What the month dialog builds when confirmed with that month and holidays.
std::unique_ptr<TEstruturaMes> MontarMes(int32_t mes, int32_t ano, const std::vector<int32_t>& feriados,
                                         const TEscDiaria& du, const TEscDiaria& df, const TEscDiaria& sab,
                                         PortaMensagens& porta) {
    // SabadosEDomingos fills the two day lists that Montar takes alongside the holidays and the
    // month's length.
    std::vector<int32_t> sabados, domingos;
    SabadosEDomingos(ano, mes, sabados, domingos);
    auto estMes = std::make_unique<TEstruturaMes>(mes, ano);
    // A failed Montar gives nullptr, the same value the tests use for a cancelled month dialog.
    if (!estMes->Montar(du, df, sab, sabados, domingos, feriados, DiasDoMes(ano, mes), porta)) return nullptr;
    return estMes;
}

// A daily schedule file of n varied crews, as the daily window saves it.
void EscreverEsd(const PastaTeste& pasta, const char* nome, char tipo, int32_t n, int32_t semente) {
    auto esc = teste::EscalaVariada(tipo, n, semente);
    for (auto& t : esc->tripulacoes) {
        for (auto& a : t->tarefas) {
            // Each task's lIni and lFim get ".0" appended before the schedule is turned into file
            // text.
            a->lIni += ".0";
            a->lFim += ".0";
        }
    }
    pasta.Escrever(nome, TextoEscDiaria(*esc));
}

// The shipped parameter files, the application, and the three daily
// schedule files chosen in the loading dialog; the month dialog confirms
// November 2003 with holidays on the 2nd, 15th and 20th.
struct Ambiente {
    PastaTeste pasta;
    PortaGravadora porta;
    JanelasMensais janelas;
    TAplicacao app{porta, janelas};

    // The defaults 10/4/6 are the counts the monthly command accepts, and the counts test passes
    // others. Seeds 1, 2 and 3 give each file different content.
    explicit Ambiente(int32_t nDU = 10, int32_t nDF = 4, int32_t nSab = 6) {
        EscreverEsd(pasta, "du.esd", 'U', nDU, 1);
        EscreverEsd(pasta, "df.esd", 'D', nDF, 2);
        EscreverEsd(pasta, "sab.esd", 'S', nSab, 3);
        // The loading-dialog fake fills all three paths with the files written above and confirms
        // by returning true.
        janelas.naLeitura = [this](fs::path& du, fs::path& df, fs::path& sab) {
            du = pasta.Raiz() / "du.esd";
            df = pasta.Raiz() / "df.esd";
            sab = pasta.Raiz() / "sab.esd";
            return true;
        };
        // The month-dialog fake builds the month from whatever three schedules the command read,
        // and reports failures on the same recording port.
        janelas.noMes = [this](const TEscDiaria& du, const TEscDiaria& df, const TEscDiaria& sab) {
            return MontarMes(11, 2003, {2, 15, 20}, du, df, sab, porta);
        };
        // Cleared last, so each test sees only messages from the commands it runs.
        porta.registros.clear();
    }
    // Nothing of a monthly command is left over.
    void EsperarTudoLiberado() const {
        // All five working objects (three daily schedules, the month structure and the current
        // roster) must be null once a command ends, whatever the outcome.
        EXPECT_FALSE(app.escDU || app.escDF || app.escSab || app.estMes || app.escMensalAtual);
    }
};

TEST(ComandosMensais, ExecutarAntesDeLerAsEscalasDiariasSoAvisa) {
    Ambiente amb;
    amb.app.mesDefinido = true;  // untouched by the refusal
    // escDiariasLidas is still false here, so the command must stop at the warning.
    amb.app.ExecEM();
    ASSERT_EQ(amb.porta.registros.size(), 1u);
    EXPECT_EQ(amb.porta.registros[0].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(amb.porta.registros[0].texto,
              "Os arquivos das escalas diárias (dia útil, sábado e domingo e feriado) ainda não foram lidos!");
    // The warning must also beep. No fake window may have been called, and mesDefinido keeps the
    // value set above.
    EXPECT_TRUE(amb.porta.registros[0].bipe);
    EXPECT_TRUE(amb.janelas.chamadas.empty());
    EXPECT_TRUE(amb.app.mesDefinido);
}

TEST(ComandosMensais, LerEscalasDiariasGuardaOsCaminhosEMarcaALeituraSoQuandoConfirmada) {
    Ambiente amb;
    // The fake writes one path and then cancels, which shows the path is stored even though the
    // read is not marked as done.
    amb.janelas.naLeitura = [](fs::path& du, fs::path&, fs::path&) {
        du = "escolhida.esd";
        return false;  // cancelled after choosing one file
    };
    amb.app.LerEDiarias();
    EXPECT_EQ(amb.app.arqEscDU, fs::path("escolhida.esd"));
    EXPECT_FALSE(amb.app.escDiariasLidas);
    // This fake leaves the paths alone and confirms. The flag is now set, and the path chosen
    // earlier is kept.
    amb.janelas.naLeitura = [](fs::path&, fs::path&, fs::path&) { return true; };
    amb.app.LerEDiarias();
    EXPECT_TRUE(amb.app.escDiariasLidas);
    EXPECT_EQ(amb.app.arqEscDU, fs::path("escolhida.esd"));
    // Both calls open the loading dialog, and neither of them puts anything on the port.
    EXPECT_EQ(amb.janelas.chamadas, (std::vector<std::string>{"LerEscDiarias", "LerEscDiarias"}));
    EXPECT_TRUE(amb.porta.registros.empty());
}

TEST(ComandosMensais, ContagensDeTripulacoesDecidemSeOMesEhDefinido) {
    // Each case gives the crew counts for the weekday, Sunday/holiday and Saturday files, the fake
    // window calls expected in order, and the messages expected. Only 10/4/6 is accepted, while
    // one crew more on Sunday or one fewer on Saturday is refused.
    struct Caso {
        int32_t du, df, sab;
        std::vector<std::string> chamadas;
        std::vector<std::string> mensagens;
    } casos[] = {
        {10, 4, 6, {"LerEscDiarias", "MesEscMensal", "EscMensal"}, {}},
        {10, 5, 6, {"LerEscDiarias"}, {"O número de jornadas nas escalas diárias é incompatível!"}},
        {10, 4, 5, {"LerEscDiarias"}, {"O número de jornadas nas escalas diárias é incompatível!"}},
        // Three schedules without crews fit, but a roster needs crews: refused
        // before the month is asked for.
        {0, 0, 0, {"LerEscDiarias"},
         {"A escala de dias úteis não tem jornadas: a escala mensal ficaria sem tripulações!"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.du) + "/" + std::to_string(c.df) + "/" + std::to_string(c.sab));
        Ambiente amb(c.du, c.df, c.sab);
        size_t tripulacoes = 0;
        // The roster-window fake records the crew count and checks that both flags are still set
        // while the window runs.
        amb.janelas.naEscMensal = [&](std::unique_ptr<TEscMensal>& esc, TEstruturaMes&) {
            tripulacoes = esc->tripulacoes.size();
            EXPECT_TRUE(amb.app.mesDefinido && amb.app.escDiariasLidas);
        };
        amb.app.LerEDiarias();
        amb.app.ExecEM();
        EXPECT_EQ(amb.janelas.chamadas, c.chamadas);
        EXPECT_EQ(amb.porta.Textos(), c.mensagens);
        // Only the accepted case reaches the roster window, and its roster has 10 crews, the same
        // as the weekday file.
        if (c.chamadas.size() == 3) {
            EXPECT_EQ(tripulacoes, 10u);
        }
        // Whether it is accepted, refused or cancelled, ExecEM clears both flags and releases
        // every working object.
        EXPECT_FALSE(amb.app.escDiariasLidas);
        EXPECT_FALSE(amb.app.mesDefinido);
        amb.EsperarTudoLiberado();

        // The files must be chosen again before the next monthly run.
        amb.porta.registros.clear();
        // escDiariasLidas is now false, so a second run gives only the "not read" warning.
        amb.app.ExecEM();
        EXPECT_EQ(amb.porta.Textos(), std::vector<std::string>{kMsgEscDiariasNaoLidas});
    }
}

TEST(ComandosMensais, MesCanceladoNaoMontaEscalaELiberaAsEscalasDiarias) {
    Ambiente amb;
    bool viuEscalas = false;
    amb.janelas.noMes = [&](const TEscDiaria& du, const TEscDiaria& df, const TEscDiaria& sab) {
        // The schedules were read in full and evaluated.
        viuEscalas = du.tripulacoes.size() == 10 && df.tripulacoes.size() == 4 && sab.tripulacoes.size() == 6 &&
                     du.fObj > 0 && du.tipoDia == TipoDia::Util && df.tipoDia == TipoDia::DomingoFeriado && sab.tipoDia == TipoDia::Sabado;
        // nullptr plays the part of a cancelled month dialog.
        return nullptr;
    };
    amb.app.LerEDiarias();
    amb.app.ExecEM();
    EXPECT_TRUE(viuEscalas);
    EXPECT_EQ(amb.janelas.chamadas, (std::vector<std::string>{"LerEscDiarias", "MesEscMensal"}));
    // A cancelled month gives no message, yet both flags are still cleared.
    EXPECT_TRUE(amb.porta.registros.empty());
    EXPECT_FALSE(amb.app.escDiariasLidas || amb.app.mesDefinido);
    amb.EsperarTudoLiberado();
}

TEST(ComandosMensais, ArquivoIlegivelMostraSoOErroDoLeitorEParaOComando) {
    Ambiente amb;
    // The Sunday file is missing and the Saturday one too: had it been read,
    // a second message would follow.
    amb.janelas.naLeitura = [&](fs::path& du, fs::path& df, fs::path& sab) {
        du = amb.pasta.Raiz() / "du.esd";
        df = amb.pasta.Raiz() / "nao_existe_df.esd";
        sab = amb.pasta.Raiz() / "nao_existe_sab.esd";
        return true;
    };
    amb.app.LerEDiarias();
    amb.app.ExecEM();
    // The only message is kMsgEsdNaoAbre, and it is an error. The month dialog is never opened.
    EXPECT_EQ(amb.porta.Textos(), std::vector<std::string>{kMsgEsdNaoAbre});
    EXPECT_EQ(amb.porta.registros[0].tipo, TipoMensagem::Erro);
    EXPECT_EQ(amb.janelas.chamadas, std::vector<std::string>{"LerEscDiarias"});
    EXPECT_FALSE(amb.app.escDiariasLidas || amb.app.mesDefinido);
    amb.EsperarTudoLiberado();
    EXPECT_EQ(amb.app.arqEscDF, amb.pasta.Raiz() / "nao_existe_df.esd");  // the paths stay
}

TEST(ComandosMensais, JanelaMensalRecebeAEscalaInicialAvaliadaEOsObjetosDeTrabalho) {
    Ambiente amb;
    amb.janelas.naEscMensal = [&](std::unique_ptr<TEscMensal>& esc, TEstruturaMes& estMes) {
        // The window receives the very roster object the application holds in escMensalAtual, and
        // its estMes.
        EXPECT_EQ(esc.get(), amb.app.escMensalAtual.get());
        EXPECT_EQ(&estMes, amb.app.estMes.get());
        EXPECT_EQ(estMes.mes, 11);
        EXPECT_EQ(estMes.ano, 2003);
        // The month's day sequence must match this fixed text exactly.
        EXPECT_EQ(teste::TextoDias(estMes.dias), "S1 M1 U5 S1 D1 U5 B1 D1 U3 F1 U1 S1 D1 U5 S1 D1");
        // An empty text means the roster and the month agree.
        EXPECT_EQ(InconsistenciaEscala(*esc, estMes), "");
        // Evaluated: a fresh evaluation gives the same objective.
        const int64_t fObj = esc->fObj;
        EXPECT_GT(fObj, 0);
        // Evaluation uses the application's working monthly parameters and weights, so the
        // objective must not move.
        Avaliar(*esc, estMes, *amb.app.parQztEM, *amb.app.pesosEM);
        EXPECT_EQ(esc->fObj, fObj);
        // The run may put another roster object in its place.
        esc = CopiarEscala(*esc);
    };
    amb.app.LerEDiarias();
    amb.app.ExecEM();
    // The fake records the four objects the window received, and they are compared by address and
    // in this order.
    EXPECT_EQ(amb.janelas.parEscMensal,
              (std::vector<const void*>{amb.app.parQztEM.get(), amb.app.pesosEM.get(), amb.app.simAnn.get(),
                                        amb.app.sistema.get()}));
    EXPECT_TRUE(amb.porta.registros.empty());
    // The copy swapped in by the window must be released too.
    amb.EsperarTudoLiberado();
}

TEST(ComandosMensais, CarregarAvisaPedeOArquivoEAbreAJanelaSobreAEscalaLida) {
    Ambiente amb;
    amb.app.escDiariasLidas = true;  // no flag is used or changed
    const std::string aviso =
        "Caso você queira alterar os parâmetros ou os pesos para a escala mensal, ou os parâmetros do SA, faça-o "
        "antes de carregar a escala!";

    // Cancelled: only the warning.
    amb.app.CarregEM();
    // CarregEM always warns first. With no queued open answer the dialog counts as cancelled, so
    // nothing else happens.
    EXPECT_EQ(amb.porta.Textos(), std::vector<std::string>{aviso});
    EXPECT_EQ(amb.porta.registros[0].tipo, TipoMensagem::Aviso);
    // The .aux filter is the only one requested.
    EXPECT_EQ(amb.janelas.filtrosPedidos, std::vector<std::string>{"Arquivos auxiliares da escala mensal(*.aux)|*.aux"});
    EXPECT_TRUE(amb.janelas.chamadas.empty());

    // A file that cannot be opened: the reader's message, no window.
    amb.porta.registros.clear();
    amb.janelas.respostasAbrir.push_back({amb.pasta.Raiz() / "nao_existe.aux"});
    amb.app.CarregEM();
    // There are two messages, the warning and then the reader's error, and no window opens.
    ASSERT_EQ(amb.porta.registros.size(), 2u);
    EXPECT_EQ(amb.porta.registros[1].tipo, TipoMensagem::Erro);
    EXPECT_TRUE(amb.janelas.chamadas.empty());
    amb.EsperarTudoLiberado();

    // A daily schedule chosen by mistake is named as such.
    amb.porta.registros.clear();
    amb.janelas.respostasAbrir.push_back({amb.pasta.Raiz() / "du.esd"});
    amb.app.CarregEM();
    // Choosing a .esd file gives the warning followed by MsgNaoEhAuxiliar with that path.
    EXPECT_EQ(amb.porta.Textos(), (std::vector<std::string>{aviso, MsgNaoEhAuxiliar(amb.pasta.Raiz() / "du.esd")}));
    EXPECT_NE(amb.porta.Textos()[1].find("não é um arquivo auxiliar da escala mensal"), std::string::npos);
    EXPECT_TRUE(amb.janelas.chamadas.empty());
    amb.EsperarTudoLiberado();

    // The golden auxiliary file: evaluated with the working parameters.
    amb.porta.registros.clear();
    amb.janelas.respostasAbrir.push_back({teste::CaminhoGolden("mensal/EscM.aux")});
    // The values -1 and 0 are left in place if the window callback never runs.
    int64_t fObj = -1;
    size_t n = 0;
    amb.janelas.naEscMensal = [&](std::unique_ptr<TEscMensal>& esc, TEstruturaMes& estMes) {
        EXPECT_EQ(estMes.mes, 11);
        n = esc->tripulacoes.size();
        fObj = esc->fObj;
        TEscMensal copia;
        TEstruturaMes mes;
        PortaGravadora p;
        // The same golden file is read again on its own port, so the application's messages stay
        // untouched. Evaluated with the same working parameters, it must reach the same objective.
        ASSERT_TRUE(LerAux(copia, mes, teste::CaminhoGolden("mensal/EscM.aux"), p));
        Avaliar(copia, mes, *amb.app.parQztEM, *amb.app.pesosEM);
        EXPECT_EQ(esc->fObj, copia.fObj);
    };
    amb.app.CarregEM();
    EXPECT_EQ(amb.porta.Textos(), std::vector<std::string>{aviso});
    // Only the roster window opens, and the daily-read flag set above is left alone.
    EXPECT_EQ(amb.janelas.chamadas, std::vector<std::string>{"EscMensal"});
    // The golden auxiliary file holds 3 crews.
    EXPECT_EQ(n, 3u);
    EXPECT_GT(fObj, 0);
    EXPECT_TRUE(amb.app.escDiariasLidas);
    amb.EsperarTudoLiberado();
}

// ---- The monthly roster window's saves, views and grids ----

struct AmbienteJanela {
    PastaTeste pasta;
    PortaGravadora porta;
    JanelasMensais janelas;
    // The golden month together with its roster, shared by the save, view and grid tests below.
    teste::MesComEscala m = teste::MesDourado();
    // A default-built TSimAnn, passed to the result saves and views.
    TSimAnn sa;
};

TEST(JanelaMensal, SalvarEscalaGravaONomeEscolhidoEOAuxiliarAoLado) {
    // Each case gives the name typed, the filter index, and the report and auxiliary files
    // expected. Filter 1 gives .esm and filter 2 gives .txt. A typed .txt or .esm is replaced,
    // while "marco.es" keeps ".es" and gets the filter's extension appended.
    struct Caso {
        const char* escolhido;
        int filtro;
        const char* relatorio;
        const char* auxiliar;
    } casos[] = {
        {"escala.txt", 1, "escala.esm", "escala.aux"},
        {"escala", 2, "escala.txt", "escala.aux"},
        {"escala.esm", 2, "escala.txt", "escala.aux"},
        {"marco.es", 1, "marco.es.esm", "marco.es.aux"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escolhido);
        AmbienteJanela a;
        a.janelas.respostasSalvar.push_back({a.pasta.Raiz() / c.escolhido, c.filtro});
        EXPECT_TRUE(SalvarEscMensal(*a.m.esc, *a.m.est, a.janelas, a.porta));
        EXPECT_EQ(a.janelas.filtrosPedidos, std::vector<std::string>{
                                         "Arquivos de escala mensal(*.esm)|*.esm|Arquivo texto(*.txt)|*.txt"});
        // The report holds TextoEscM and the auxiliary file holds TextoAux, byte for byte. The
        // auxiliary file always takes the same base name as the report with .aux.
        EXPECT_EQ(teste::LerBytes(a.pasta.Raiz() / c.relatorio), TextoEscM(*a.m.esc, *a.m.est));
        EXPECT_EQ(teste::LerBytes(a.pasta.Raiz() / c.auxiliar), TextoAux(*a.m.esc, *a.m.est));
        // A successful save reports one information message, and it concerns the auxiliary file.
        ASSERT_EQ(a.porta.registros.size(), 1u);
        EXPECT_EQ(a.porta.registros[0].tipo, TipoMensagem::Informacao);
        EXPECT_EQ(a.porta.registros[0].texto,
                  "Foi criado um arquivo auxiliar (.aux) no mesmo diretório para carregar a escala futuramente!");
    }
}

TEST(JanelaMensal, SalvarCanceladoOuSemPastaDeResultadosNaoDizQueSalvou) {
    AmbienteJanela a;
    // With no queued answers both saves count as cancelled, so they return false and stay silent.
    EXPECT_FALSE(SalvarEscMensal(*a.m.esc, *a.m.est, a.janelas, a.porta));
    EXPECT_FALSE(SalvarResultadoEM(*a.m.esc, a.m.par, a.m.pesos, a.sa, a.janelas, a.porta));
    EXPECT_TRUE(a.porta.registros.empty());

    // Removing the results folder makes the saves and the views fail even though answers are
    // queued.
    fs::remove_all(a.pasta.Resultados());
    a.janelas.respostasSalvar.push_back({a.pasta.Raiz() / "e.esm"});
    a.janelas.respostasSalvar.push_back({a.pasta.Raiz() / "r.rem"});
    EXPECT_FALSE(SalvarEscMensal(*a.m.esc, *a.m.est, a.janelas, a.porta));
    EXPECT_FALSE(SalvarResultadoEM(*a.m.esc, a.m.par, a.m.pesos, a.sa, a.janelas, a.porta));
    VisualizarEscMensal(*a.m.esc, *a.m.est, a.janelas, a.porta);
    VisualizarResultadoEM(*a.m.esc, a.m.par, a.m.pesos, a.sa, a.janelas, a.porta);
    // Each of the four calls reports its own "cannot be opened" message, in call order.
    EXPECT_EQ(a.porta.Textos(), (std::vector<std::string>{"O arquivo da escala mensal não pode ser aberto!",
                                                          "O arquivo ResEM.txt não pode ser aberto!",
                                                          "O arquivo da escala mensal não pode ser aberto!",
                                                          "O arquivo ResEM.txt não pode ser aberto!"}));
    // No viewer is opened and none of the chosen target files is created.
    EXPECT_TRUE(a.janelas.abertos.empty());
    EXPECT_FALSE(fs::exists(a.pasta.Raiz() / "e.esm") || fs::exists(a.pasta.Raiz() / "e.aux") ||
                 fs::exists(a.pasta.Raiz() / "r.rem"));
}

TEST(JanelaMensal, ResultadoSalvoEVisualizacoesAbremOsArquivosFixos) {
    AmbienteJanela a;
    // The name "res" with filter 2 must be saved as res.txt.
    a.janelas.respostasSalvar.push_back({a.pasta.Raiz() / "res", 2});
    EXPECT_TRUE(SalvarResultadoEM(*a.m.esc, a.m.par, a.m.pesos, a.sa, a.janelas, a.porta));
    EXPECT_EQ(a.janelas.filtrosPedidos.back(),
              "Arquivos de resultado para escalas mensais(*.rem)|*.rem|Arquivo texto(*.txt)|*.txt");
    TResultadoEM r;
    r.Calcular(*a.m.esc, a.sa);
    EXPECT_FALSE(teste::LerBytes(a.pasta.Raiz() / "res.txt").empty());
    // The saved file must equal, byte for byte, the ResEM.txt left in the results folder.
    EXPECT_EQ(teste::LerBytes(a.pasta.Raiz() / "res.txt"), teste::LerBytes(a.pasta.Resultados() / "ResEM.txt"));
    EXPECT_EQ(a.porta.Textos(), std::vector<std::string>{"O resultado da escala mensal foi salvo com sucesso!"});

    VisualizarEscMensal(*a.m.esc, *a.m.est, a.janelas, a.porta);
    VisualizarResultadoEM(*a.m.esc, a.m.par, a.m.pesos, a.sa, a.janelas, a.porta);
    // The views open the fixed files EscM.txt and ResEM.txt in the results folder, in call order.
    EXPECT_EQ(a.janelas.abertos,
              (std::vector<fs::path>{a.pasta.Resultados() / "EscM.txt", a.pasta.Resultados() / "ResEM.txt"}));
    EXPECT_EQ(teste::LerBytes(a.pasta.Resultados() / "EscM.txt"), TextoEscM(*a.m.esc, *a.m.est));
}

TEST(JanelaMensal, GradesMostramTripulacoesEJornadasComoOMesAsDefine) {
    teste::MesComEscala m = teste::MesDourado();
    // The grid has one row per crew, and each row has as many cells as there are headers.
    const auto tripulacoes = LinhasTripulacoesEM(*m.esc);
    ASSERT_EQ(tripulacoes.size(), m.esc->tripulacoes.size());
    for (size_t i = 0; i < tripulacoes.size(); ++i) {
        const TTripEM& t = *m.esc->tripulacoes[i];
        ASSERT_EQ(tripulacoes[i].size(), CabecalhosTripulacoesEM().size());
        EXPECT_EQ(tripulacoes[i][0], "Tripulação: " + std::to_string(i));
        // Column 1 is the absolute gap between the roster's mean work time and the crew's, and
        // column 6 is the crew's cost.
        EXPECT_EQ(tripulacoes[i][1], MinutosParaTexto(std::abs(m.esc->tMedio - t.tTrab)));
        EXPECT_EQ(tripulacoes[i][6], std::to_string(t.custo));
    }

    // Every row of every crew: a day off shows "Folga" in the duty columns;
    // a holiday "Feriado" with a Sunday-and-holiday duty; lines in full.
    bool viuFolga = false, viuFeriado = false;
    for (const auto& t : m.esc->tripulacoes) {
        // Each crew gets one line per day of the month, and each line has 13 columns.
        const auto linhas = LinhasJornadas(*t, *m.est);
        ASSERT_EQ(linhas.size(), m.est->dias.size());
        for (size_t k = 0; k < linhas.size(); ++k) {
            const TDias& d = t->dias[k];
            const auto& l = linhas[k];
            ASSERT_EQ(l.size(), 13u);
            EXPECT_EQ(l[0], "Jornada: " + std::to_string(k));
            EXPECT_EQ(l[1], std::to_string(d.nDias));
            EXPECT_EQ(l[2], TextoTipoDia(d.tipo));
            // iJornada -1 marks a day off, and then columns 3 to 12 all read "Folga".
            if (d.iJornada == -1) {
                viuFolga = true;
                for (size_t c = 3; c < 13; ++c) EXPECT_EQ(l[c], "Folga");
                continue;
            }
            // The duty is looked up in the list for the group of the day's type, using the day's
            // index.
            const TJornada& j = *m.est->Jornadas(GrupoDoTipo(d.tipo))[static_cast<size_t>(d.iJornada)];
            // All three holiday types show "Feriado", and their duty must be the one at the same
            // index in jornadasDF.
            if (d.tipo == TipoDiaMes::Feriado || d.tipo == TipoDiaMes::FeriadoSabado ||
                d.tipo == TipoDiaMes::FeriadoDomingo) {
                viuFeriado = true;
                EXPECT_EQ(l[2], "Feriado");
                EXPECT_EQ(&j, m.est->jornadasDF[static_cast<size_t>(d.iJornada)].get());
            }
            // The remaining checked columns come straight from the duty. Columns 5, 7, 10 and 11
            // are not checked.
            EXPECT_EQ(l[3], j.pegada == TipoPegada::Simples ? "Simples" : "Dupla");
            EXPECT_EQ(l[4], MinutosParaTexto(j.hIni));
            EXPECT_EQ(l[6], MinutosParaTexto(j.tTrab));
            EXPECT_EQ(l[8], j.lIni);
            EXPECT_EQ(l[9], j.lFim);
            EXPECT_EQ(l[12], MinutosParaTexto(j.tOcioso));
        }
    }
    // The golden month must contain both a day off and a holiday, or those branches would go
    // untested.
    EXPECT_TRUE(viuFolga && viuFeriado);
    // The golden month holds a line label of 13 characters: shown whole.
    bool viuRotuloLongo = false;
    for (const auto& t : m.esc->tripulacoes) {
        // Columns 8 and 9 hold the line labels, and at least one of them must keep all 13
        // characters.
        for (const auto& l : LinhasJornadas(*t, *m.est)) viuRotuloLongo |= l[8].size() == 13 || l[9].size() == 13;
    }
    EXPECT_TRUE(viuRotuloLongo);
}

}  // namespace
}  // namespace qzt

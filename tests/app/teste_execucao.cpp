// The run rules of the run windows without any window: "&Executar" refused
// on bad settings (and the settings dialog offered) or on a solution that
// admits no run, the reheat loop, the typed reheat temperature, and the
// question on closing a changed solution.
#include "app/execucao.h"
#include "app/execucao_janela.h"
#include "janelas_falsas.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qzt {
namespace {

using teste::JanelasFalsas;

// Steps that record what the cycle did; each run "freezes" at the
// temperatures given, in order (then at tC, which ends the offers).
struct Registro {
    // Step names in call order; each test compares the whole sequence, so an extra or missing step
    // fails it.
    std::vector<std::string> passos;
    // Temperature at which each run stops, in order: run n uses entry n−1, and any run past the
    // end stops at tC.
    std::vector<long double> congelaEm;
    PassosExecucao Passos(TSimAnn& sa, bool comDialogo = true) {
        PassosExecucao p;
        p.iniciar = [this] { passos.push_back("iniciar"); };
        p.rodar = [this, &sa] {
            passos.push_back("rodar");
            // Counts "rodar" after recording it, so n is this run's 1-based number. With {0.5,
            // 0.25}, run 1 stops at 0.5, run 2 at 0.25 and run 3 at tC.
            const size_t n = static_cast<size_t>(std::count(passos.begin(), passos.end(), "rodar"));
            sa.tAtual = n <= congelaEm.size() ? congelaEm[n - 1] : static_cast<long double>(sa.tC);
            return ExecucaoUnica{FimSA::CriterioDeParada, 10};
        };
        p.terminar = [this] { passos.push_back("terminar"); };
        // With comDialogo false, reaquecer is left empty, which stands for a window without a
        // reheat dialog.
        if (comDialogo) {
            p.reaquecer = [this](TSimAnn& s) {
                passos.push_back("reaquecer");
                // The dialog records itself and gives the run a new temperature, so the next run
                // starts hotter than the last one stopped.
                s.DefinirTemperatura(5);
            };
        }
        return p;
    }
};

TSimAnn SoTempo() {
    TSimAnn sa;
    sa.Atribuir({{"nMI", 200}, {"tR", 0.5}, {"tI", 10}, {"tC", 1}, {"tMP", 1}, {"cpTC", false}, {"cpTMP", true}});  // only the time criterion
    sa.Reiniciar();
    return sa;
}

TEST(ExecutarComReaquecimento, ParametrosInvalidosRecusamEOferecemODialogo) {
    PortaGravadora porta;
    JanelasFalsas janelas;
    TSimAnn sa = SoTempo();
    // A zero nMI alone makes the settings invalid. The call must refuse before any step, report
    // kMsgSimAnnInvalido as an error, and open the SimAnn dialog on this very object.
    sa.nMI = 0;
    Registro r;
    EXPECT_EQ(ExecutarComReaquecimento(sa, porta, janelas, "", r.Passos(sa)), ResultadoExecucao::ParametrosInvalidos);
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{kMsgSimAnnInvalido});
    EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Erro);
    EXPECT_EQ(janelas.chamadas, std::vector<std::string>{"SimAnn"});
    EXPECT_EQ(janelas.objetos, std::vector<const void*>{&sa});
    EXPECT_TRUE(r.passos.empty());
}

TEST(ExecutarComReaquecimento, ImpedimentoRecusaComOAviso) {
    PortaGravadora porta;
    JanelasFalsas janelas;
    TSimAnn sa = SoTempo();
    Registro r;
    // A non-empty impediment text blocks the run. It is shown as a warning, no dialog opens and no
    // step runs; the other tests pass "" for no impediment.
    EXPECT_EQ(ExecutarComReaquecimento(sa, porta, janelas, "sem troca", r.Passos(sa)), ResultadoExecucao::Impedido);
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{"sem troca"});
    EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Aviso);
    EXPECT_TRUE(janelas.chamadas.empty());
    EXPECT_TRUE(r.passos.empty());
}

TEST(ExecutarComReaquecimento, OfereceEnquantoCongelaCedoERodaDeNovo) {
    const std::vector<std::string> umaRodada = {"iniciar", "rodar", "terminar"};
    // Builds the expected trace as n rounds of iniciar, rodar and terminar, with reaquecer before
    // each round after the first when asked. For example, rodadas(3, true) has two reaquecer
    // entries.
    const auto rodadas = [&](int n, bool reaquecer) {
        std::vector<std::string> v;
        for (int i = 0; i < n; ++i) {
            if (i > 0 && reaquecer) v.push_back("reaquecer");
            v.insert(v.end(), umaRodada.begin(), umaRodada.end());
        }
        return v;
    };
    const struct {
        const char* caso;
        std::vector<long double> congelaEm;
        bool cpTC;
        std::vector<std::string> esperado;
    } casos[] = {
        {"frozen twice with time left", {0.5L, 0.25L}, false, rodadas(3, true)},
        {"ends at tC: no offer", {}, false, rodadas(1, true)},
        {"freezing criterion on: no offer", {0.5L}, true, rodadas(1, true)},
    };
    // Two early stops with time left give two accepted offers and three runs. A stop at tC, or
    // freezing used as a stop criterion, gives no offer.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        PortaGravadora porta;
        JanelasFalsas janelas;
        TSimAnn sa = SoTempo();
        sa.cpTC = c.cpTC;
        Registro r;
        r.congelaEm = c.congelaEm;
        EXPECT_EQ(ExecutarComReaquecimento(sa, porta, janelas, "", r.Passos(sa)), ResultadoExecucao::Executado);
        EXPECT_EQ(r.passos, c.esperado);
        EXPECT_TRUE(porta.registros.empty());
    }
    // Without a dialog the offer is declined: one run more, regardless of
    // the temperature, and no further offer.
    PortaGravadora porta;
    JanelasFalsas janelas;
    TSimAnn sa = SoTempo();
    Registro r;
    r.congelaEm = {0.5L, 0.25L};
    ExecutarComReaquecimento(sa, porta, janelas, "", r.Passos(sa, false));
    // Declining means no reaquecer step: the first early stop still brings one more run, but the
    // second brings none.
    EXPECT_EQ(r.passos, rodadas(2, false));
    // A declined offer leaves no reheat pending on the object.
    EXPECT_FALSE(sa.reaquecer);
}

TEST(LerTemperaturaReaquecimento, OValorDigitadoOuARecusa) {
    const struct {
        const char* texto;
        bool aceito;
        double valor;
        const char* mensagem;
        TipoMensagem tipo;
    } casos[] = {
        {"100", true, 100, "", TipoMensagem::Informacao},
        {"2,5", true, 2.5, "", TipoMensagem::Informacao},
        {"1e-3", true, 0.001, "", TipoMensagem::Informacao},
        {"0", false, 0, kMsgTemperaturaPositiva, TipoMensagem::Aviso},
        {"-5", false, 0, kMsgTemperaturaPositiva, TipoMensagem::Aviso},
        {"abc", false, 0, kMsgTemperaturaReal, TipoMensagem::Erro},
        {"", false, 0, kMsgTemperaturaReal, TipoMensagem::Erro},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        PortaGravadora porta;
        // Starts at −1 so a refused text can be seen to leave the output untouched.
        double t = -1;
        // A decimal comma and exponent notation are accepted. Zero or a negative value is a
        // warning, and any non-number, even an empty one, is an error.
        EXPECT_EQ(LerTemperaturaReaquecimento(c.texto, porta, t), c.aceito);
        if (c.aceito) {
            EXPECT_DOUBLE_EQ(t, c.valor);
            EXPECT_TRUE(porta.registros.empty());
        } else {
            EXPECT_EQ(t, -1);
            ASSERT_EQ(porta.registros.size(), 1u);
            EXPECT_EQ(porta.registros[0].texto, c.mensagem);
            EXPECT_EQ(porta.registros[0].tipo, c.tipo);
        }
    }
}

TEST(PodeFechar, PerguntaSoComAlteracaoESalvaNoSim) {
    const struct {
        const char* caso;
        bool alterada;
        Resposta resposta;
        bool salvou;
        bool fecha;
        int salvamentos;
    } casos[] = {
        {"unchanged", false, Resposta::Sim, true, true, 0},
        {"Sim, written", true, Resposta::Sim, true, true, 1},
        {"Sim, save cancelled", true, Resposta::Sim, false, false, 1},
        {"Não", true, Resposta::Nao, true, true, 0},
        {"Cancelar", true, Resposta::Cancelar, true, false, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        JanelasFalsas janelas;
        // One answer queued per case. The unchanged case queues Sim too but must never ask, so the
        // answer goes unused.
        janelas.respostasPerguntas.push_back(c.resposta);
        DescricaoJanelaExecucao d;
        d.perguntaSalvar = "Salvar?";
        int salvamentos = 0;
        d.salvarEsc = [&] {
            ++salvamentos;
            return c.salvou;
        };
        // Sim saves once and closes only if the save returned true. Não closes without saving, and
        // Cancelar keeps the window open without saving.
        EXPECT_EQ(PodeFechar(d, c.alterada, janelas), c.fecha);
        EXPECT_EQ(salvamentos, c.salvamentos);
        EXPECT_EQ(janelas.perguntas.size(), c.alterada ? 1u : 0u);
    }
}

}  // namespace
}  // namespace qzt

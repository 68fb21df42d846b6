// The exact method's command as the window and the batch tool both run it:
// its messages, its time accounting, an interrupt at any point of the run,
// and the bound and gap the window shows for the schedule on screen.
#include "app/exato.h"

#include <gtest/gtest.h>

#include <set>

#include "base/datahora.h"
#include "comum/fabrica_escalas.h"

namespace qzt {
namespace {

// Interrupts the run at the n-th event call; keeps the last objective shown.
class ObservadorQueInterrompe : public ObservadorExato {
public:
    ObservadorQueInterrompe(TSimAnn& sa, int n) : sa_(sa), n_(n) {}
    void Progresso(int64_t incumbente, int64_t, double, double) override { mostrado = incumbente; }
    void ProcessarEventos() override {
        if (++chamadas == n_) sa_.interromper = 1;
    }
    int64_t mostrado = -1;
    int chamadas = 0;

private:
    TSimAnn& sa_;
    int n_;
};

std::multiset<const TTarefa*> Tarefas(const TEscDiaria& esc) {
    std::multiset<const TTarefa*> s;
    for (const auto& t : esc.tripulacoes) {
        for (const auto& x : t->tarefas) s.insert(x.get());
    }
    return s;
}

TEST(ComandoExato, InterromperEmQualquerPontoDeixaUmaEscalaCompletaNoValorMostrado) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    // From the first event call (column generation) to late ones (the dive,
    // the enumeration, the integer search) and never.
    for (const int n : {1, 3, 20, 200, 2000, -1}) {
        for (const bool validas : {false, true}) {
            SCOPED_TRACE(testing::Message() << "evento " << n << (validas ? ", só válidas" : ""));
            RestaurarEstadoAleatorio(8);
            auto esc = teste::EscalaAleatoria(60, 20);
            AvaliarEscala(*esc, par, pesos);
            const auto antes = Tarefas(*esc);
            const int64_t fObjAntes = esc->fObj;
            TSimAnn sa;
            const double tExecAntes = sa.tExec;
            PortaGravadora porta;
            ObservadorQueInterrompe obs(sa, n);
            OpcoesExato op;
            op.tempoLimite = 20;
            op.somenteValidas = validas;
            const ResultadoExato r = ExecutarComandoExato(par, pesos, *esc, sa, op, &obs, porta);
            ASSERT_TRUE(r.ok) << r.erro;
            EXPECT_EQ(sa.interromper, 0);
            EXPECT_EQ(r.interrompido, n > 0 && obs.chamadas >= n);
            EXPECT_EQ(Tarefas(*esc), antes);
            EXPECT_EQ(obs.mostrado, r.fObj);
            const int64_t informado = esc->fObj;
            AvaliarEscala(*esc, par, pesos);
            EXPECT_EQ(esc->fObj, informado);
            EXPECT_EQ(esc->fObj, r.fObj);
            if (!validas) {
                EXPECT_LE(r.fObj, fObjAntes);
            }
            // One time accounting: the run's seconds in the processing time.
            EXPECT_NEAR((sa.tExec - tExecAntes) * kSegundosPorDia, r.segundos, 1e-6);
        }
    }
}

TEST(ComandoExato, RecusaEAvisosPelaPorta) {
    const TParQztED par = teste::ParExemplo();
    TPesosED pesos = teste::PesosExemplo();
    TSimAnn sa;
    // Refused: the error, the schedule as it was.
    {
        RestaurarEstadoAleatorio(2);
        auto esc = teste::EscalaAleatoria(10, 4);
        AvaliarEscala(*esc, par, pesos);
        PortaGravadora porta;
        OpcoesExato op;
        op.tempoLimite = 0;
        const ResultadoExato r = ExecutarComandoExato(par, pesos, *esc, sa, op, nullptr, porta);
        EXPECT_FALSE(r.ok);
        ASSERT_EQ(porta.registros.size(), 1u);
        EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Erro);
        EXPECT_EQ(porta.registros[0].texto, "O tempo limite do método exato deve estar entre 1 segundo e 24 horas!");
    }
    // A task that cannot be valid alone: one warning naming it.
    {
        ListaTarefas l;
        l.push_back(teste::Tarefa(360, 480));
        l.push_back(teste::Tarefa(300, 1000, 7, 10, 10, 0, "205.0", "205.0"));
        TEscDiaria esc;
        esc.tipoDia = TipoDia::Util;
        CriarTripulacoes(esc, 2);
        DistribuirTarefas(esc, l);
        AvaliarEscala(esc, par, pesos);
        PortaGravadora porta;
        OpcoesExato op;
        op.tempoLimite = 10;
        op.somenteValidas = true;
        const ResultadoExato r = ExecutarComandoExato(par, pesos, esc, sa, op, nullptr, porta);
        ASSERT_TRUE(r.ok);
        ASSERT_EQ(porta.registros.size(), 1u);
        EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Aviso);
        EXPECT_EQ(porta.registros[0].texto, std::string(kMsgTarefasInvalidasSozinhas) +
                                                "\nveículo 7, 05:00-16:40, 205.0-205.0");
    }
}

TEST(ComandoExato, LimiteEGapSeguemAEscalaMostrada) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    RestaurarEstadoAleatorio(5);
    auto esc = teste::EscalaAleatoria(12, 5);
    AvaliarEscala(*esc, par, pesos);
    auto resultado = [](int64_t limite) {
        ResultadoExato r;
        r.ok = r.limiteProvado = true;
        r.limiteInferior = limite;
        return r;
    };
    // A valid schedule and one that is not: a crew of two overlapping tasks.
    TEscDiaria invalida;
    invalida.tipoDia = TipoDia::Util;
    CriarTripulacoes(invalida, 1);
    ListaTarefas l;
    l.push_back(teste::Tarefa(360, 480));
    l.push_back(teste::Tarefa(400, 500, 2));
    DistribuirTarefas(invalida, l);
    AvaliarEscala(invalida, par, pesos);

    LimiteMostrado m;
    EXPECT_EQ(m.Titulo(), "Limite inferior:");
    EXPECT_EQ(m.TextoLimite(), "");
    EXPECT_EQ(m.TextoGap(*esc, par), "");

    // The gap follows the schedule's objective; the better bound stays.
    m.Registrar(resultado(esc->fObj / 2), false);
    m.Registrar(resultado(esc->fObj / 4), false);
    EXPECT_EQ(m.TextoLimite(), std::to_string(esc->fObj / 2));
    EXPECT_EQ(m.TextoGap(*esc, par), TextoGap(double(esc->fObj - esc->fObj / 2) / double(esc->fObj)));
    LimiteMostrado todas;
    todas.Registrar(resultado(10), false);
    EXPECT_EQ(todas.TextoGap(invalida, par), TextoGap(double(invalida.fObj - 10) / double(invalida.fObj)));
    // An unproven run changes nothing.
    ResultadoExato semLimite;
    semLimite.ok = true;
    m.Registrar(semLimite, true);
    EXPECT_EQ(m.Titulo(), "Limite inferior:");

    // A bound over valid schedules says so and gives no gap for one that is not.
    m.Registrar(resultado(10), true);
    EXPECT_EQ(m.Titulo(), "Limite inferior (escalas válidas):");
    EXPECT_EQ(m.TextoLimite(), "10");
    EXPECT_EQ(m.TextoGap(invalida, par), "");
    // A bound at or above the objective: a gap of 0.
    m.Registrar(resultado(invalida.fObj * 2), false);
    EXPECT_EQ(m.TextoGap(invalida, par), "0.00 %");
}

}  // namespace
}  // namespace qzt

/*
 * Tests the roster-building operations. CriarEscalaInicial and DistribuirJornadas lay out the
 * initial plans, TrocarDias exchanges one period between two plans, CopiarEscala and
 * CopiarEscalaEm duplicate a roster, and TarefasDaJornada lists a run's tasks.
 * InconsistenciaEscala returns an empty string for a consistent roster or a message naming a
 * problem. Plans are written with TextoPlano and Plano.
 */
#include "modelo/escmensal.h"

#include <gtest/gtest.h>

#include "base/mensagens.h"
#include "comum/figuras.h"
#include "mensal/escalas_teste.h"

namespace qzt {
namespace {

using teste::MesManual;
using teste::Plano;
using teste::TextoPlano;

std::vector<teste::DescJornada> Jornadas(int n) {
    std::vector<teste::DescJornada> js;
    // Runs 30 minutes apart, starting at 360–840, each with the same last value, 450.
    for (int i = 0; i < n; ++i) js.push_back({360 + 30 * i, 840 + 30 * i, 'S', 450});
    return js;
}

TEST(DistribuirJornadas, FolgasEJornadasIniciais) {
    // A short month with every day letter: working days, a plain Saturday, a
    // Saturday holiday, a Sunday, a weekday holiday and a Sunday holiday.
    const std::string periodos = "U2 S1 D1 U1 B1 D1 F1 M1 U1";
    const struct {
        const char* nome;
        int nSab, nDF;
        std::vector<std::string> planos;
    } casos[] = {
        {"5 tripulações, 2 de sábado e 3 de domingo",
         2,
         3,
         {"0 0 - 0 - - - - 0", "1 1 - 1 - - - - 1", "2 - 0 2 0 0 0 0 2", "3 - 1 3 1 1 1 1 3",
          "4 - 2 4 2 2 2 2 4"}},
        {"sem jornadas de sábado", 0, 3, {"0 - 0 0 0 0 0 0 0", "1 - 1 1 1 1 1 1 1", "2 - 2 2 2 2 2 2 2"}},
        {"sem jornadas de domingo e feriado", 3, 0, {"0 0 - 0 - - - - 0", "1 1 - 1 - - - - 1", "2 2 - 2 - - - - 2"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The working-day group has nSab + nDF runs, one crew per run, and crew i works run i on
        // every working period. The first nSab crews take Saturday run i on the S period and rest
        // on the others; the rest rest on S and take Sunday/holiday run i − nSab on every
        // remaining period.
        auto est = MesManual(periodos, Jornadas(c.nSab + c.nDF), Jornadas(c.nDF), Jornadas(c.nSab));
        PortaGravadora porta;
        auto esc = CriarEscalaInicial(*est, porta);
        ASSERT_TRUE(esc);
        ASSERT_EQ(esc->tripulacoes.size(), c.planos.size());
        for (size_t i = 0; i < c.planos.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& dias = esc->tripulacoes[i]->dias;
            EXPECT_EQ(TextoPlano(dias), c.planos[i]);
            // Each plan keeps the month's period types and lengths, period by period.
            ASSERT_EQ(dias.size(), est->dias.size());
            for (size_t k = 0; k < dias.size(); ++k) {
                EXPECT_EQ(dias[k].tipo, est->dias[k].tipo);
                EXPECT_EQ(dias[k].nDias, est->dias[k].nDias);
            }
        }
        EXPECT_EQ(InconsistenciaEscala(*esc, *est), "");
    }
}

TEST(DistribuirJornadas, EscalaSemTripulacoesRecusada) {
    auto est = MesManual("U5 S1 D1", {}, {}, {});
    PortaGravadora porta;
    // With no working-day runs there would be no crews, so the call returns nothing and records
    // exactly one message.
    EXPECT_FALSE(CriarEscalaInicial(*est, porta));
    ASSERT_EQ(porta.registros.size(), 1u);
    EXPECT_EQ(porta.registros[0].texto,
              "A escala de dias úteis não tem jornadas: a escala mensal ficaria sem tripulações!");
}

TEST(TrocarDias, TrocaJornadaOuFolgaDeUmPeriodo) {
    auto est = MesManual("U5 S1 D1 U5", Jornadas(2), Jornadas(1), Jornadas(1));
    std::vector<TDias> a = Plano(*est, "0 0 - 0");
    std::vector<TDias> b = Plano(*est, "1 - 0 1");
    // Only period k moves: after swapping period 1, a holds the off entry and b holds run 0, while
    // the period's type and length stay as they were.
    TrocarDias(a, 1, b);
    EXPECT_EQ(TextoPlano(a), "0 - - 0");
    EXPECT_EQ(TextoPlano(b), "1 0 0 1");
    TrocarDias(a, 3, b);
    EXPECT_EQ(TextoPlano(a), "0 - - 1");
    EXPECT_EQ(TextoPlano(b), "1 0 0 0");
    EXPECT_EQ(a[3].tipo, TipoDiaMes::Util);
    EXPECT_EQ(a[3].nDias, 5);
}

TEST(CopiarEscala, CopiaProfundaComTodosOsNumeros) {
    auto est = MesManual("U5 S1 D1", Jornadas(2), Jornadas(1), Jornadas(1));
    TEscMensal esc;
    CriarTripulacoes(esc, 2);
    DistribuirJornadas(esc, *est);
    esc.viavel = true;
    esc.tMedio = 77;
    esc.fObj = 1234567890123;
    esc.somaCustos = 1234567890123;
    TTripEM& t = *esc.tripulacoes[1];
    t.tTrab = 1;
    t.tEntreJorn = 2;
    t.custo = 3;
    t.nJD = 4;
    t.nTTP = 5;
    t.nTPT = 6;

    auto copia = CopiarEscala(esc);
    EXPECT_TRUE(copia->viavel);
    EXPECT_EQ(copia->tMedio, 77);
    EXPECT_EQ(copia->fObj, 1234567890123);
    EXPECT_EQ(copia->somaCustos, 1234567890123);
    const TTripEM& c = *copia->tripulacoes[1];
    EXPECT_EQ(c.Figuras(), t.Figuras());
    EXPECT_EQ(c.dias, t.dias);

    // Changing the copy leaves the original's plan and cost alone, so no crew is shared between
    // the two rosters.
    TrocarDias(copia->tripulacoes[0]->dias, 0, copia->tripulacoes[1]->dias);
    copia->tripulacoes[1]->custo = 99;
    EXPECT_EQ(TextoPlano(esc.tripulacoes[0]->dias), "0 0 -");
    EXPECT_EQ(t.custo, 3);

    // In place, over a roster that already has crews.
    CopiarEscalaEm(*copia, esc);
    // The in-place copy overwrites the plans and figures of crews that already exist.
    EXPECT_EQ(TextoPlano(esc.tripulacoes[0]->dias), "1 0 -");
    EXPECT_EQ(esc.tripulacoes[1]->custo, 99);
}

TEST(TarefasDaJornada, TarefasDoGrupoComATarefaVirtualPorUltimo) {
    auto du = teste::EscalaDiaria('U', {{360, 840, 450, false, 0, 2}, {420, 900, 470, false, 930, 3}});
    auto df = teste::EscalaDiaria('D', {{300, 700, 400, false, 0, 1}});
    TEstruturaMes est(3, 2003);
    ASSERT_TRUE(est.ExtrairJornadas(*du, TipoDia::Util));
    ASSERT_TRUE(est.ExtrairJornadas(*df, TipoDia::DomingoFeriado));
    ASSERT_TRUE(est.ExtrairJornadas(*df, TipoDia::Sabado));
    // Run 1 of the working-day group yields four entries numbered 0 to 3, the last being the
    // virtual one with nVei -1 and hFim 930; an index past the Sunday/holiday group's single run
    // gives an empty list.
    const auto l = TarefasDaJornada(est, TipoDia::Util, 1);
    ASSERT_EQ(l.size(), 4u);
    for (size_t j = 0; j < 4; ++j) EXPECT_EQ(l[j]->iTar, static_cast<int32_t>(j));
    EXPECT_EQ(l.back()->nVei, -1);
    EXPECT_EQ(l.back()->hFim, 930);
    EXPECT_EQ(TarefasDaJornada(est, TipoDia::DomingoFeriado, 0).size(), 1u);
    EXPECT_EQ(TarefasDaJornada(est, TipoDia::Sabado, 0).size(), 1u);
    EXPECT_TRUE(TarefasDaJornada(est, TipoDia::DomingoFeriado, 1).empty());
}

TEST(InconsistenciaEscala, PlanosQueNaoCabemNoMes) {
    auto est = MesManual("U5 S1 D1", Jornadas(2), Jornadas(1), Jornadas(1));
    // The cases cover a short plan, a period whose type or length differs, an unknown run index,
    // an off working period and one run worked by two crews in the same period, each with its
    // expected message.
    const struct {
        const char* nome;
        std::vector<TDias> a, b;
        const char* esperado;
    } casos[] = {
        {"correta", Plano(*est, "0 0 -"), Plano(*est, "1 - 0"), ""},
        {"plano curto", Plano(*est, "0 0 -"), {{1, TipoDiaMes::Util, 5}}, "a tripulação 1 tem 1 períodos de dias, mas o mês tem 3"},
        {"tipo diferente", Plano(*est, "0 0 -"), {{1, TipoDiaMes::Util, 5}, {-1, TipoDiaMes::Domingo, 1}, {0, TipoDiaMes::Domingo, 1}},
         "a tripulação 1, período 1: o tipo de dia ou o número de dias difere do mês"},
        {"jornada inexistente", Plano(*est, "0 1 -"), Plano(*est, "1 - 0"),
         "a tripulação 0, período 1: a jornada 1 não existe (o grupo tem 1 jornadas)"},
        {"folga em dia útil", Plano(*est, "- 0 -"), Plano(*est, "1 - 0"),
         "a tripulação 0, período 0: folga num dia útil"},
        {"jornada repetida", Plano(*est, "1 0 -"), Plano(*est, "1 - 0"),
         "as tripulações 0 e 1 trabalham a jornada 1 no período 0"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TEscMensal esc;
        CriarTripulacoes(esc, 2);
        esc.tripulacoes[0]->dias = c.a;
        esc.tripulacoes[1]->dias = c.b;
        EXPECT_EQ(InconsistenciaEscala(esc, *est), c.esperado);
    }
}

}  // namespace
}  // namespace qzt

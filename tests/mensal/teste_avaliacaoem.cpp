/*
 * Tests how a crew's monthly plan is priced and that every way of pricing it agrees. The free
 * Avaliar fills a TTripEM's tEntreJorn, nJD, nTTP, nTPT and custo from its dias and tTrab, and
 * TempoTrabalhado must set tTrab first; the roster form adds tMedio, somaCustos and fObj.
 * ReavaliarDuas and the AvaliadorEM (Avaliar, ReavaliarDuas, Trocar, and PrepararConjunto with
 * LinhaConjunto) update figures after exchanges, and each must match a full evaluation at every
 * point checked. Parametros and Pesos fix the parameters and weights the cases rely on.
 */
#include <gtest/gtest.h>

#include "base/aleatorio.h"
#include "comum/figuras.h"
#include "modelo/avaliadorem.h"
#include "modelo/escmensal.h"
#include "mensal/escalas_teste.h"

namespace qzt {
namespace {

using teste::DescJornada;
using teste::MesManual;
using teste::Plano;

TParQztEM Parametros() {
    TParQztEM par;
    par.Atribuir({{"tMEJ", 660}, {"dMTMT", 60}, {"hLTPT", 720}});  // tMEJ 11:00, dMTMT 1:00, hLTPT 12:00
    return par;
}

// The defaults are the weights behind the formula checked in TermosDoCusto: 10 per minute of
// tEntreJorn, 50 per nJD, 100 per nTTP and per nTPT, and 2 on the difference term, which that test
// holds at zero.
TPesosEM Pesos(int32_t pFTEJ = 10, int32_t pEDTMT = 2, int32_t pNJD = 50, int32_t pNTTP = 100,
               int32_t pNTPT = 100) {
    TPesosEM p;
    p.Atribuir({{"pFTEJ", pFTEJ}, {"pEDTMT", pEDTMT}, {"pNJD", pNJD}, {"pNTTP", pNTTP}, {"pNTPT", pNTPT}});
    return p;
}

TEST(AvaliarTripulacao, TermosDoCusto) {
    // Each case gives the periods and the three run lists, passed to MesManual in that order. In
    // the first case a run ends at 1320 and the next starts at 360 + 1440 = 1800, a gap of 480
    // against tMEJ 660, so 180 is missing. In the third, the end at 1470 passes the next start at
    // 20 + 1440 = 1460, and the shortfall counts as the whole 660. Starts at 719 and 720 count one
    // nTPT, while 720 and 1080 count none.
    const struct {
        const char* nome;
        const char* periodos;
        std::vector<DescJornada> du, df, sab;
        const char* plano;
        int32_t tEntreJorn, nJD, nTTP, nTPT;
    } casos[] = {
        {"fim 22:00 e início 06:00: faltam 3 horas", "U5 S1", {{840, 1320, 'S', 450}}, {}, {{360, 800, 'S', 400}},
         "0 0", 180, 3, 0, 1},
        {"fim 22:00 e início 09:00: descanso suficiente", "U5 S1", {{840, 1320, 'S', 450}}, {},
         {{540, 900, 'S', 300}}, "0 0", 0, 3, 0, 1},
        {"fim 24:30 e início 00:20: falta o mínimo inteiro", "U5 S1", {{900, 1470, 'S', 450}}, {},
         {{20, 400, 'S', 300}}, "0 0", 660, 3, 0, 1},
        {"folga entre duas jornadas: sem descanso a faltar, troca de período conta", "U5 S1 D1",
         {{840, 1320, 'S', 450}}, {{360, 800, 'S', 400}}, {{0, 1, 'S', 1}}, "0 - 0", 0, 3, 0, 1},
        {"última jornada seguida só de folgas", "U5 S1 D1", {{360, 800, 'S', 400}}, {{0, 1, 'S', 1}},
         {{900, 1300, 'S', 380}}, "0 0 -", 0, 3, 0, 1},
        {"uma só jornada no mês inteiro", "U5 S1 D1 U5", {{360, 800, 'S', 400}}, {{0, 1, 'S', 1}},
         {{0, 1, 'S', 1}}, "0 - - 0", 0, 2, 0, 0},
        {"a mesma jornada de domingo e de feriado conta uma vez", "U5 D1 F1 U5", {{360, 800, 'S', 400}},
         {{420, 860, 'S', 400}}, {}, "0 0 0 0", 0, 3, 0, 0},
        {"11:59 e 12:00 em períodos diferentes", "U5 S1", {{719, 1000, 'S', 281}}, {}, {{720, 1100, 'S', 380}},
         "0 0", 0, 3, 0, 1},
        {"12:00 e 18:00 no mesmo período", "U5 S1", {{720, 1000, 'S', 281}}, {}, {{1080, 1300, 'S', 220}},
         "0 0", 0, 3, 0, 0},
        {"simples, dupla, simples nos dias úteis, através do fim de semana", "U5 S1 D1 U5 S1 D1 U5",
         {{360, 800, 'S', 400}, {360, 1000, 'D', 420}}, {{360, 800, 'S', 400}}, {{360, 800, 'D', 400}},
         "0 - - 1 - - 0", 0, 3, 2, 0},
        {"pegada de sábado e domingo não conta", "U5 S1 D1 U5", {{360, 800, 'S', 400}},
         {{360, 800, 'D', 400}}, {{360, 800, 'D', 400}}, "0 0 0 0", 0, 4, 0, 0},
        {"mês sem dias úteis", "S1 D1 S1 D1", {}, {{360, 800, 'D', 400}}, {{360, 800, 'S', 400}}, "0 0 0 0", 0,
         3, 0, 0},
    };
    const TParQztEM par = Parametros();
    const TPesosEM pesos = Pesos();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto est = MesManual(c.periodos, c.du, c.df, c.sab);
        TTripEM t;
        // Plano builds one entry per period from the text: a number names the run and '-' marks an
        // off period.
        t.dias = Plano(*est, c.plano);
        // tTrab must be set before Avaliar; making tMedio equal to it zeroes the difference term,
        // so the cost comes from the other four terms only.
        t.tTrab = TempoTrabalhado(t, *est);
        const int32_t tMedio = t.tTrab;  // no difference from the mean
        Avaliar(t, tMedio, *est, par, pesos);
        EXPECT_EQ(t.tEntreJorn, c.tEntreJorn);
        EXPECT_EQ(t.nJD, c.nJD);
        EXPECT_EQ(t.nTTP, c.nTTP);
        EXPECT_EQ(t.nTPT, c.nTPT);
        EXPECT_EQ(t.custo, 10 * t.tEntreJorn + 50 * t.nJD + 100 * t.nTTP + 100 * t.nTPT);

        // The annealing's evaluator gives the same figures, tTrab included.
        AvaliadorEM aval(*est, par, pesos);
        // r carries only the plan, so equal Figuras show that the evaluator derives tTrab and
        // every count by itself.
        TTripEM r;
        r.dias = t.dias;
        aval.Avaliar(r, tMedio);
        EXPECT_EQ(r.Figuras(), t.Figuras());
    }
}

TEST(AvaliarEscala, TempoMedioEDiferencaTolerada) {
    // Three crews working 7:30, 8:45 and 7:45 a day on five days: mean 8:00 a day.
    auto est = MesManual("U5", {{360, 800, 'S', 450}, {360, 900, 'S', 525}, {600, 1100, 'S', 465}});
    TEscMensal esc;
    CriarTripulacoes(esc, 3);
    DistribuirJornadas(esc, *est);
    const TParQztEM par = Parametros();  // dMTMT 60 minutes in the month
    Avaliar(esc, *est, par, Pesos(0, 2, 0, 0, 0));
    // (450 + 525 + 465) × 5 = 7200 minutes, shared by three crews.
    EXPECT_EQ(esc.tMedio, 2400);
    // 450 minutes on each of the 5 days.
    EXPECT_EQ(esc.tripulacoes[0]->tTrab, 2250);
    // |2400 - 2250| = 150, 90 beyond the tolerance; 225 -> 165; 75 -> 15.
    EXPECT_EQ(esc.tripulacoes[0]->custo, 2 * 90);
    EXPECT_EQ(esc.tripulacoes[1]->custo, 2 * 165);
    EXPECT_EQ(esc.tripulacoes[2]->custo, 2 * 15);
    EXPECT_EQ(esc.somaCustos, 2 * (90 + 165 + 15));
    EXPECT_EQ(esc.fObj, esc.somaCustos);

    // Mean truncated toward zero; a difference equal to the tolerance costs nothing.
    auto est2 = MesManual("U1", {{0, 1, 'S', 60}, {0, 1, 'S', 181}, {0, 1, 'S', 120}});
    TEscMensal esc2;
    CriarTripulacoes(esc2, 3);
    DistribuirJornadas(esc2, *est2);
    Avaliar(esc2, *est2, par, Pesos(0, 1, 0, 0, 0));
    EXPECT_EQ(esc2.tMedio, 120);  // 361 / 3
    // 60 differs from the mean 120 by exactly dMTMT and costs nothing; 181 differs by 61, one
    // over, costing 1 at weight 1; 120 costs nothing.
    EXPECT_EQ(esc2.tripulacoes[0]->custo, 0);
    EXPECT_EQ(esc2.tripulacoes[1]->custo, 1);
    EXPECT_EQ(esc2.tripulacoes[2]->custo, 0);

    // Weights of six digits take a crew's cost beyond 32 bits.
    auto est3 = MesManual("U5 S1", {{840, 1470, 'S', 450}}, {}, {{20, 400, 'S', 300}});
    TEscMensal esc3;
    CriarTripulacoes(esc3, 1);
    DistribuirJornadas(esc3, *est3);
    // Puts the Saturday run on the Saturday period, so the 24:30 end is followed by a 00:20 start
    // and tEntreJorn reaches the full 660.
    esc3.tripulacoes[0]->dias[1].iJornada = 0;
    Avaliar(esc3, *est3, par, Pesos(999999, 999999, 999999, 999999, 999999));
    EXPECT_EQ(esc3.tripulacoes[0]->tEntreJorn, 660);
    // 660 from tEntreJorn, 3 from nJD and 1 from nTPT, since 840 and 20 lie on opposite sides of
    // 720; with a single crew there is no difference from the mean.
    EXPECT_EQ(esc3.fObj, int64_t{999999} * (660 + 3 + 1));

    // A roster without crews has mean 0 and objective 0 (it is refused before a run).
    TEscMensal vazia;
    Avaliar(vazia, *est, par, Pesos());
    EXPECT_EQ(vazia.tMedio, 0);
    EXPECT_EQ(vazia.fObj, 0);
}

// Random exchanges on a varied month: after each, the re-evaluation of the
// two crews (ReavaliarDuas in both forms, and the evaluator's Trocar, which
// works from the exchanged run's neighbours only) gives the figures of a full
// evaluation, for every crew and for the roster.
TEST(ReavaliarDuas, IgualAAvaliacaoCompletaAposMuitasTrocas) {
    const struct {
        const char* nome;
        int32_t mes, ano;
        std::vector<int32_t> feriados;
        int32_t nSab, nDF;
        TPesosEM pesos;
    } casos[] = {
        {"março de 2003 com feriados", 3, 2003, {12, 20, 21}, 17, 23, Pesos()},
        {"fevereiro, pesos grandes", 2, 2024, {3, 14}, 9, 6, Pesos(999999, 77777, 123456, 999999, 5)},
        {"só sábados", 5, 2010, {}, 12, 0, Pesos(3, 1, 7, 11, 13)},
    };
    const TParQztEM par = Parametros();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        auto est = teste::MesVariado(c.mes, c.ano, c.feriados, c.nSab, c.nDF);
        ASSERT_TRUE(est);
        PortaGravadora porta;
        auto ref = CriarEscalaInicial(*est, porta);
        ASSERT_TRUE(ref);
        Avaliar(*ref, *est, par, c.pesos);
        auto rapida = CopiarEscala(*ref);
        auto local = CopiarEscala(*ref);
        AvaliadorEM aval(*est, par, c.pesos);
        const auto n = static_cast<int32_t>(ref->tripulacoes.size());
        const auto nPer = static_cast<int32_t>(est->dias.size());
        // A fixed state makes the 3000 draws repeat across runs, so a failing step number can be
        // reproduced.
        RestaurarEstadoAleatorio(4242);
        for (int passo = 0; passo < 3000; ++passo) {
            const int32_t a = Aleatorio(n);
            int32_t b = Aleatorio(n);
            // Only swaps between two different crews that both work period k are tried; any other
            // draw skips the step.
            if (b == a) continue;
            const int32_t k = Aleatorio(nPer);
            auto& da = ref->tripulacoes[static_cast<size_t>(a)]->dias;
            auto& db = ref->tripulacoes[static_cast<size_t>(b)]->dias;
            if (da[static_cast<size_t>(k)].iJornada == -1 || db[static_cast<size_t>(k)].iJornada == -1) continue;
            TrocarDias(da, k, db);
            // ref takes the swap and the free ReavaliarDuas, and rapida the same swap and the
            // evaluator's ReavaliarDuas. local is never swapped by hand: Trocar swaps and updates,
            // and the later check on dias shows it moved the same period.
            ReavaliarDuas(*ref, *est, par, c.pesos, a, b);
            TrocarDias(rapida->tripulacoes[static_cast<size_t>(a)]->dias, k,
                       rapida->tripulacoes[static_cast<size_t>(b)]->dias);
            aval.ReavaliarDuas(*rapida, a, b);
            aval.Trocar(*local, a, b, k);
            ASSERT_EQ(rapida->fObj, ref->fObj) << "passo " << passo;
            ASSERT_EQ(local->fObj, ref->fObj) << "passo " << passo;
            // A full evaluation runs on every hundredth step, step 0 included, and compares
            // totals, plans and each crew's figures in all three copies.
            if (passo % 100 != 0) continue;
            auto completa = CopiarEscala(*ref);
            Avaliar(*completa, *est, par, c.pesos);
            ASSERT_EQ(completa->fObj, ref->fObj) << "passo " << passo;
            ASSERT_EQ(completa->somaCustos, ref->somaCustos);
            ASSERT_EQ(completa->tMedio, ref->tMedio);
            for (int32_t i = 0; i < n; ++i) {
                const TTripEM& x = *completa->tripulacoes[static_cast<size_t>(i)];
                for (const TTripEM* y : {ref->tripulacoes[static_cast<size_t>(i)].get(),
                                         rapida->tripulacoes[static_cast<size_t>(i)].get(),
                                         local->tripulacoes[static_cast<size_t>(i)].get()}) {
                    ASSERT_EQ(x.dias, y->dias) << i;
                    ASSERT_EQ(x.Figuras(), y->Figuras()) << i;
                }
            }
        }
        // The evaluator's full evaluation agrees as well.
        auto completa = CopiarEscala(*rapida);
        aval.Avaliar(*completa);
        EXPECT_EQ(completa->fObj, ref->fObj);
        EXPECT_EQ(completa->tMedio, ref->tMedio);
        // After all the swaps the roster must still pass InconsistenciaEscala.
        EXPECT_EQ(InconsistenciaEscala(*ref, *est), "");
    }
}

// Hand-rounds over sets of runs: on random months, weights and rosters, every
// entry of the table (a crew with another's entries on S) equals the full
// evaluation of that plan, for every kind of set the search draws (one run,
// scattered runs that days off outside S may separate or not, stretches,
// whole groups, the whole month) and for crews that differ outside S; the
// roster then takes a random hand-round and the next set is priced from it.
TEST(LinhaConjunto, IgualAAvaliacaoCompletaEmSequenciasAleatorias) {
    // Five holiday sets, chosen by the seed modulo 5.
    const std::vector<int32_t> feriados[] = {{}, {1, 12, 21}, {20, 21}, {15, 28}, {2, 3, 4}};
    const TParQztEM par = Parametros();
    for (int32_t semente = 1; semente <= 30; ++semente) {
        SCOPED_TRACE(semente);
        DefinirSemente(static_cast<uint64_t>(semente));
        // Every third seed uses large weights; the others draw them, with the first weight at
        // least 1.
        const TPesosEM pesos = semente % 3 == 0 ? Pesos(999999, 77777, 123456, 999999, 5)
                                                : Pesos(1 + Aleatorio(20), Aleatorio(5), Aleatorio(100),
                                                        Aleatorio(200), Aleatorio(200));
        // The month runs 1 to 12 and the year 2003 to 2007 as the seed grows.
        auto est = teste::MesVariado(1 + semente % 12, 2003 + semente % 5, feriados[semente % 5], 1 + Aleatorio(9),
                                     1 + Aleatorio(9), semente);
        ASSERT_TRUE(est);
        PortaGravadora porta;
        auto esc = CriarEscalaInicial(*est, porta);
        ASSERT_TRUE(esc);
        Avaliar(*esc, *est, par, pesos);
        AvaliadorEM aval(*est, par, pesos);
        const auto n = static_cast<int32_t>(esc->tripulacoes.size());
        const auto nPer = static_cast<int32_t>(est->dias.size());
        std::vector<int32_t> trips;
        std::vector<int64_t> linha;
        for (int passo = 0; passo < 80; ++passo) {
            const int32_t c0 = Aleatorio(n);
            uint64_t S = 0;
            // S is a bit mask with bit k for period k, so nPer must stay below 64. The kinds cycle
            // with the step: one period; up to four random bits, which may repeat; a stretch a..b
            // inclusive; every period in the group of one drawn period; or all periods (a
            // 16-period month sets the low 16 bits).
            switch (passo % 5) {
                case 0: S = uint64_t{1} << Aleatorio(nPer); break;
                case 1:
                    for (int i = 1 + Aleatorio(4); i > 0; --i) S |= uint64_t{1} << Aleatorio(nPer);
                    break;
                case 2: {
                    int32_t a = Aleatorio(nPer), b = Aleatorio(nPer);
                    if (a > b) std::swap(a, b);
                    for (int32_t k = a; k <= b; ++k) S |= uint64_t{1} << k;
                    break;
                }
                case 3: {
                    const TipoDia g = GrupoDoTipo(est->dias[static_cast<size_t>(Aleatorio(nPer))].tipo);
                    for (int32_t k = 0; k < nPer; ++k) {
                        if (GrupoDoTipo(est->dias[static_cast<size_t>(k)].tipo) == g) S |= uint64_t{1} << k;
                    }
                    break;
                }
                default: S = (uint64_t{1} << nPer) - 1;
            }
            // Keeps the periods of S on which crew i works, so crews with equal masks work and
            // rest on the same periods of S.
            auto mascara = [&](int32_t i) {
                uint64_t x = 0;
                for (int32_t k = 0; k < nPer; ++k) {
                    if (esc->tripulacoes[static_cast<size_t>(i)]->dias[static_cast<size_t>(k)].iJornada >= 0) {
                        x |= uint64_t{1} << k;
                    }
                }
                return x & S;
            };
            trips.clear();
            for (int32_t i = 0; i < n; ++i) {
                // Only crews whose pattern on S equals c0's take part, c0 included, so any
                // exchange of entries on S leaves each crew working on exactly the periods it
                // worked before.
                if (mascara(i) == mascara(c0)) trips.push_back(i);
            }
            const size_t m = trips.size();
            EXPECT_GT(aval.PrepararConjunto(*esc, trips, S), 0);
            linha.resize(m);
            for (size_t r = 0; r < m; ++r) {
                // In row r, entry s is the cost of crew trips[r] with trips[s]'s entries on S and
                // its own elsewhere; the loop rebuilds that plan, recomputes tTrab and prices it
                // against the roster's current tMedio.
                aval.LinhaConjunto(r, linha.data());
                for (size_t s = 0; s < m; ++s) {
                    TTripEM plano = *esc->tripulacoes[static_cast<size_t>(trips[r])];
                    for (int32_t k = 0; k < nPer; ++k) {
                        if ((S >> k) & 1) {
                            plano.dias[static_cast<size_t>(k)] =
                                esc->tripulacoes[static_cast<size_t>(trips[s])]->dias[static_cast<size_t>(k)];
                        }
                    }
                    plano.tTrab = TempoTrabalhado(plano, *est);
                    Avaliar(plano, esc->tMedio, *est, par, pesos);
                    ASSERT_EQ(linha[s], plano.custo) << "passo " << passo << ", S " << S << ", " << r << " com " << s;
                }
            }
            // A random hand-round among them (a shuffle of their plans,
            // taken on S only).
            std::vector<std::vector<TDias>> antigos;
            for (int32_t t : trips) antigos.push_back(esc->tripulacoes[static_cast<size_t>(t)]->dias);
            for (size_t r = 0; r < m; ++r) {
                // A Fisher–Yates draw: s comes from r..m-1, and after the swap antigos[r] is
                // final, so each crew gets one distinct old plan.
                const size_t s = r + static_cast<size_t>(Aleatorio(static_cast<int32_t>(m - r)));
                std::swap(antigos[r], antigos[s]);
                TTripEM& tr = *esc->tripulacoes[static_cast<size_t>(trips[r])];
                for (int32_t k = 0; k < nPer; ++k) {
                    if ((S >> k) & 1) tr.dias[static_cast<size_t>(k)] = antigos[r][static_cast<size_t>(k)];
                }
            }
            // Each run keeps its entries, so tMedio stays.
            for (size_t r = 0; r < m; ++r) aval.Avaliar(*esc->tripulacoes[static_cast<size_t>(trips[r])], esc->tMedio);
            ASSERT_EQ(InconsistenciaEscala(*esc, *est), "");
        }
    }
}

}  // namespace
}  // namespace qzt

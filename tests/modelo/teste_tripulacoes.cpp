/*
 * Tests AvaliarTripulacao, which derives a crew's figures and cost from its tasks, parameters and
 * weights. Whole figure sets are compared against hand-worked duties, rule boundaries are checked
 * one figure at a time, and the cost is checked for 64-bit range. Random crews are then compared
 * against Referencia, a plain step-by-step restatement of the same rules. Tripulacao and Tarefas
 * move unique_ptr tasks into a TTripED, because unique_ptr cannot be copied out of an initializer
 * list.
 */
#include "modelo/tripulacoes.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/tempo.h"
#include "comum/fabrica_escalas.h"
#include "comum/figuras.h"

namespace qzt {
namespace {

using teste::Tarefa;

using Figuras = FigurasED;

// Takes the vector by value and moves each task in, so the crew owns them.
TTripED Tripulacao(std::vector<std::unique_ptr<TTarefa>> tarefas) {
    TTripED t;
    for (auto& x : tarefas) t.tarefas.push_back(std::move(x));
    return t;
}

// The fold expression pushes the arguments in call order, which keeps the tasks in the order they
// are written.
template <class... T>
std::vector<std::unique_ptr<TTarefa>> Tarefas(T... t) {
    std::vector<std::unique_ptr<TTarefa>> v;
    (v.push_back(std::move(t)), ...);
    return v;
}

// Every figure of whole duties: the worked examples and the cases where the
// meal-and-rest step extends the duty.
TEST(AvaliarTripulacao, DuracoesCompletas) {
    struct Caso {
        const char* nome;
        std::function<TTripED()> trip;
        Figuras esperado;
    };
    // The comments on the single-task cases use iTRA 60 and sICRA 30 from ParExemplo. For the long
    // task with no layover, idle becomes 30 and the virtual task ends at 900+30+30 = 960, bringing
    // the work time to 600.
    const std::vector<Caso> casos = {
        {"exemplo de pegada única",
         [] {
             return Tripulacao(Tarefas(Tarefa(360, 480, 1, 10, 10, 10, "101.1", "101.1"),
                                       Tarefa(490, 600, 2, 10, 20, 5, "101.1", "102.1"),
                                       Tarefa(620, 870, 2, 30, 10, 0, "205.2", "205.2")));
         },
         {540, 930, 290, 15, 60, 15, 0, 3, 0, 1, 0, 1, 0, 1, 0, 900}},
        {"exemplo de dupla pegada",
         [] { return Tripulacao(Tarefas(Tarefa(300, 540, 1, 10, 10), Tarefa(780, 1020, 1, 20, 20))); },
         {480, 720, 121, 0, 60, 0, 0, 2, 1, 0, 1, 0, 0, 0, 240, 0}},
        {"tripulação vazia", [] { return TTripED{}; }, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // 540 minutes alone: no pair, no room, so a virtual task of sICRA and
        // of what iTRA still lacks (idle 0 + 30 < 60).
        {"tarefa única longa sem ociosidade",
         [] { return Tripulacao(Tarefas(Tarefa(360, 900))); },
         {600, 900, 240, 0, 120, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 960}},
        // The same with 70 minutes of layover: idle covers iTRA, the virtual
        // task is sICRA only.
        {"tarefa única longa com ociosidade",
         [] { return Tripulacao(Tarefas(Tarefa(360, 900, 1, 10, 10, 70))); },
         {570, 900, 190, 70, 90, 10, 0, 1, 0, 0, 0, 0, 0, 0, 0, 930}},
        // Duty of 8:20 with a 40-minute gap (room) and idle 40 < 60: the
        // virtual task makes up the 20 missing minutes.
        {"espaço para repouso e pouca ociosidade",
         [] { return Tripulacao(Tarefas(Tarefa(300, 500), Tarefa(540, 800))); },
         {520, 940, 80, 0, 40, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 820}},
        // Short duty: the break is taken inside the paid time.
        {"jornada curta",
         [] { return Tripulacao(Tarefas(Tarefa(300, 400), Tarefa(410, 500))); },
         {260, 1240, 230, 0, 0, 230, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TTripED t = c.trip();
        // Both fields are overwritten, so the expected figures must come from the tasks alone and
        // not from what the crew held before.
        t.hFimTV = 12345;  // a stale value (as read from a file) is recomputed
        t.custo = 999;
        AvaliarTripulacao(t, par, pesos);
        EXPECT_EQ(t.Figuras(), c.esperado);
    }
}

// One figure at a time: the boundaries of each rule.
TEST(AvaliarTripulacao, BordasDasRegras) {
    struct Caso {
        const char* nome;
        std::function<TTripED()> trip;
        std::function<int64_t(const TTripED&)> figura;
        int64_t esperado;
    };
    // Each lambda widens one figure to int64_t, so every case fits one Caso type.
    auto dupla = [](const TTripED& t) { return int64_t{t.duplaPegada}; };
    auto sobrep = [](const TTripED& t) { return int64_t{t.tSobrep}; };
    auto entre = [](const TTripED& t) { return int64_t{t.tEntreJorn}; };
    // Traced with ParExemplo. A gap of 520-400 = 120 equals tIDP and does not split; 121 does. A
    // vehicle change after a 3-minute gap adds 5-3 = 2 of overlap. An overlap of 10 adds 10, plus
    // tTTrip 5 when the vehicle changes. The rest between duties is 1440-1380+300 = 360, clamped
    // at 0 once the duty reaches 24 hours. Two counts are packed as tens and units, so 10 means
    // one allowed change and 1 means one forbidden change.
    const std::vector<Caso> casos = {
        {"intervalo igual a tIDP não faz dupla pegada",
         [] { return Tripulacao(Tarefas(Tarefa(300, 400), Tarefa(520, 600))); }, dupla, 0},
        {"intervalo de tIDP + 1 faz dupla pegada",
         [] { return Tripulacao(Tarefas(Tarefa(300, 400), Tarefa(521, 600))); }, dupla, 1},
        {"troca de veículo com 3 minutos e tTTrip 5",
         [] { return Tripulacao(Tarefas(Tarefa(300, 400, 1), Tarefa(403, 500, 2))); }, sobrep, 2},
        {"sobreposição de 10 com troca de veículo",
         [] { return Tripulacao(Tarefas(Tarefa(300, 400, 1), Tarefa(390, 500, 2))); }, sobrep, 15},
        {"sobreposição de 10 no mesmo veículo",
         [] { return Tripulacao(Tarefas(Tarefa(300, 400, 1), Tarefa(390, 500, 1))); }, sobrep, 10},
        {"jornada de 05:00 a 23:00",
         [] { return Tripulacao(Tarefas(Tarefa(300, 700), Tarefa(900, 1380))); }, entre, 360},
        {"jornada de 24 horas ou mais",
         [] { return Tripulacao(Tarefas(Tarefa(300, 900), Tarefa(1000, 1800))); }, entre, 0},
        {"linhas 101.1 e 101.11 são troca permitida",
         [] { return Tripulacao(Tarefas(Tarefa(300, 400, 1, 10, 10, 0, "101.1", "101.1"),
                                        Tarefa(410, 500, 1, 10, 10, 0, "101.11", "101.11"))); },
         [](const TTripED& t) { return int64_t{t.nTLPer} * 10 + t.nTLPro; }, 10},
        {"linhas 101.0 e 101.1 são troca proibida",
         [] { return Tripulacao(Tarefas(Tarefa(300, 400, 1, 10, 10, 0, "101.0", "101.0"),
                                        Tarefa(410, 500, 1, 10, 10, 0, "101.1", "101.1"))); },
         [](const TTripED& t) { return int64_t{t.nTLPer} * 10 + t.nTLPro; }, 1},
        // Two gaps of the same length above tIDP, both changing point: the
        // first is allowed, the second forbidden.
        {"dois intervalos iguais de dupla pegada com troca de ponto",
         [] { return Tripulacao(Tarefas(Tarefa(300, 400, 1, 10, 10), Tarefa(600, 700, 1, 20, 20),
                                        Tarefa(900, 1000, 1, 30, 30))); },
         [](const TTripED& t) { return int64_t{t.nTPPer} * 10 + t.nTPPro; }, 11},
        {"troca de ponto fora do intervalo de dupla pegada",
         [] { return Tripulacao(Tarefas(Tarefa(300, 400, 1, 10, 10), Tarefa(600, 700, 1, 10, 20),
                                        Tarefa(710, 800, 1, 30, 30))); },
         [](const TTripED& t) { return int64_t{t.nTPPer} * 10 + t.nTPPro; }, 1},
        {"duas tarefas, troca de ponto sem dupla pegada",
         [] { return Tripulacao(Tarefas(Tarefa(300, 400, 1, 10, 10), Tarefa(410, 500, 1, 20, 20))); },
         [](const TTripED& t) { return int64_t{t.nTPPer} * 10 + t.nTPPro; }, 1},
    };
    // All boundary cases share the example parameters; the thresholds in the case names (tIDP,
    // tTTrip 5) are theirs.
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TTripED t = c.trip();
        AvaliarTripulacao(t, par, pesos);
        EXPECT_EQ(c.figura(t), c.esperado);
    }
}

// Six-digit weights on long times pass 2^31: the cost is a 64-bit sum.
TEST(AvaliarTripulacao, CustoEm64Bits) {
    // Only pTO and pHE are raised. The expected sum shows the example weights give 10 per minute
    // above tMT 600 and below tMEJ 660, and a single task has no changes or overlaps, so the other
    // terms are zero.
    TParQztED par = teste::ParExemplo();
    TPesosED pesos = teste::PesosExemplo();
    pesos.pTO = 999999;
    pesos.pHE = 999999;
    TTripED t = Tripulacao(Tarefas(Tarefa(0, 3000, 1, 10, 10, 2000)));
    AvaliarTripulacao(t, par, pesos);
    // The cost exceeds 2^31 because idle and overtime are multiplied by 999999; a 32-bit sum would
    // wrap.
    EXPECT_GT(t.custo, int64_t{1} << 31);
    EXPECT_EQ(t.custo, int64_t{999999} * t.tOcioso + int64_t{999999} * t.hExtra + 10 * (t.tTrab - 600) +
                           10 * (660 - t.tEntreJorn));
}

}  // namespace
}  // namespace qzt

namespace qzt {
namespace {

// The crew rules written step by step, as plainly as they are stated, to
// check the evaluation (which is written for speed) on random crews.
Figuras Referencia(const TTripED& trip, const TParQztED& par, const TPesosED& pesos) {
    // Every figure starts at zero; an empty crew returns them as they are.
    Figuras f{};
    const auto& t = trip.tarefas;
    const int32_t n = static_cast<int32_t>(t.size());
    f.nTarefas = n;
    if (n == 0) return f;
    // A gap is negative when the next task starts before the previous one ends.
    auto gap = [&](int32_t i) { return t[i + 1]->hIni - t[i]->hFim; };
    // Split duty: the largest gap strictly above tIDP becomes intDP. Because the test is strictly
    // greater, the first of several equal largest gaps is the one kept.
    for (int32_t i = 0; i + 1 < n; ++i) {
        if (gap(i) > f.intDP && gap(i) > par.tIDP) {
            f.duplaPegada = 1;
            f.intDP = gap(i);
        }
    }
    for (const auto& x : t) f.fAcuTotal += x->fAcu;
    // An overlap counts its length, plus tTTrip on a vehicle change. Without overlap, a vehicle
    // change counts whatever the gap lacks of tTTrip: a gap of 3 with tTTrip 5 gives 2.
    for (int32_t i = 0; i + 1 < n; ++i) {
        if (t[i + 1]->hIni < t[i]->hFim) {
            f.tSobrep += t[i]->hFim - t[i + 1]->hIni;
            if (t[i]->nVei != t[i + 1]->nVei) f.tSobrep += par.tTTrip;
        } else if (t[i]->nVei != t[i + 1]->nVei && par.tTTrip - gap(i) > 0) {
            f.tSobrep += par.tTTrip - gap(i);
        }
    }
    // The rest wraps over midnight, from the last end to the next day's first start.
    f.tEntreJorn = std::max(0, 1440 - t[n - 1]->hFim + t[0]->hIni);
    for (int32_t i = 0; i + 1 < n; ++i) f.nTVei += t[i]->nVei != t[i + 1]->nVei;
    // The work time is the duty's span minus the split interval (0 when unsplit).
    f.tTrab = t[n - 1]->hFim - t[0]->hIni - f.intDP;
    int32_t S = 0;
    // Only positive gaps are idle time; overlaps add nothing here.
    for (int32_t i = 0; i + 1 < n; ++i) S += std::max(0, gap(i));
    // An unsplit duty is also charged whatever its work falls short of tNT+iTRA. A split duty
    // drops the split interval from idle and is charged only its shortfall below tNT.
    f.tOcioso = f.duplaPegada == 0 ? S + f.fAcuTotal + std::max(0, par.tNT + par.iTRA - f.tTrab)
                                   : S + f.fAcuTotal - f.intDP + std::max(0, par.tNT - f.tTrab);
    // The meal-and-rest step applies to unsplit duties only.
    if (f.duplaPegada == 0) {
        // A short duty takes its break inside paid time. In "jornada curta" the span is 200, which
        // becomes 260 with iTRA 60.
        if (f.tTrab <= par.tNT) {
            f.tTrab += par.iTRA;
            f.tOcioso -= par.iTRA;
        } else {
            // L is the last task's end. hFimTV is the end of the virtual task added after it when
            // the break does not fit in the duty.
            const int32_t L = t[n - 1]->hFim;
            bool espaco = false;
            // There is room for the break when any gap is at least sICRA.
            for (int32_t i = 0; i + 1 < n; ++i) espaco = espaco || gap(i) >= par.sICRA;
            if (espaco && f.tOcioso >= par.iTRA) {
                f.tOcioso -= par.iTRA;
            } else if (espaco) {
                f.hFimTV = L + par.iTRA - f.tOcioso;
                f.tTrab += f.hFimTV - L;
                f.tOcioso = 0;
            } else if (f.tOcioso >= par.iTRA) {
                f.hFimTV = L + par.sICRA;
                f.tTrab += par.sICRA;
                f.tOcioso -= par.iTRA;
            } else {
                f.tOcioso += par.sICRA;
                f.hFimTV = L + par.sICRA + std::max(0, par.iTRA - f.tOcioso);
                f.tTrab += f.hFimTV - L;
                f.tOcioso = std::max(0, f.tOcioso - par.iTRA);
            }
        }
    }
    // Overtime starts above tNT+iTRA for an unsplit duty and above tNT for a split one.
    f.hExtra = f.duplaPegada == 0 ? std::max(0, f.tTrab - (par.tNT + par.iTRA)) : std::max(0, f.tTrab - par.tNT);
    // With two tasks, the only point change can be allowed only when the single gap is the split
    // interval (tIDP < intDP).
    if (n == 2) {
        if (t[0]->pFim != t[1]->pIni) {
            if (par.tIDP < f.intDP) ++f.nTPPer;
            else ++f.nTPPro;
        }
    } else {
        // With more tasks, a point change is allowed only in a gap equal to intDP of a split duty,
        // and only the first time; equal later gaps count as forbidden.
        bool primeira = true;
        for (int32_t i = 0; i + 1 < n; ++i) {
            if (t[i]->pFim == t[i + 1]->pIni) continue;
            if (gap(i) != f.intDP || par.tIDP >= f.intDP) {
                ++f.nTPPro;
            } else if (primeira) {
                ++f.nTPPer;
                primeira = false;
            } else {
                ++f.nTPPro;
            }
        }
    }
    // A line change is allowed when MesmoUltimoCaracter holds for the two labels, as for 101.1 and
    // 101.11, and forbidden as for 101.0 and 101.1.
    for (int32_t i = 0; i + 1 < n; ++i) {
        if (t[i + 1]->lIni != t[i]->lFim) {
            if (MesmoUltimoCaracter(t[i]->lFim, t[i + 1]->lIni)) ++f.nTLPer;
            else ++f.nTLPro;
        }
    }
    // Each weight is widened before multiplying so products and the sum stay 64-bit. Excess over
    // tMT and shortfall below tMEJ are clamped at 0.
    f.custo = int64_t{pesos.pTO} * f.tOcioso + int64_t{pesos.pHE} * f.hExtra +
              int64_t{pesos.pETTT} * std::max(0, f.tTrab - par.tMT) + int64_t{pesos.pTS} * f.tSobrep +
              int64_t{pesos.pTPPro} * f.nTPPro + int64_t{pesos.pTPPer} * f.nTPPer + int64_t{pesos.pTVei} * f.nTVei +
              int64_t{pesos.pFTEJ} * std::max(0, par.tMEJ - f.tEntreJorn) + int64_t{pesos.pTLPro} * f.nTLPro +
              int64_t{pesos.pTLPer} * f.nTLPer;
    return f;
}

// Random crews (1 to 9 tasks, overlaps, repeated gaps, few points and lines)
// under random parameters, zero and negative ones included.
TEST(AvaliarTripulacao, ConcordaComAsRegrasPassoAPasso) {
    // A fixed seed makes the random crews the same on every run, so a failing case number can be
    // replayed.
    RestaurarEstadoAleatorio(31337);
    const char* const linhas[] = {"101.0", "101.1", "101.11", "102.1", "205.0", "7.2"};
    for (int caso = 0; caso < 20000; ++caso) {
        TParQztED par;
        // tTTrip ranges from -5 to 10 and tIDP from -10 to 189, so zero and negative thresholds
        // reach both implementations.
        par.Atribuir({{"tMEJ", Aleatorio(900)}, {"nTrip", 1}, {"tTTrip", Aleatorio(16) - 5}, {"nMTDP", 0},
                      {"iTRA", Aleatorio(90)}, {"sICRA", Aleatorio(60)}, {"tMT", 300 + Aleatorio(400)},
                      {"tNT", 200 + Aleatorio(300)}, {"tIDP", Aleatorio(200) - 10}});
        TPesosED pesos;
        pesos.Atribuir({{"pFTEJ", Aleatorio(100)}, {"pNTrip", 0}, {"pTO", Aleatorio(10)}, {"pETTT", Aleatorio(100)},
                        {"pHE", Aleatorio(10)}, {"pTS", Aleatorio(100)}, {"pTPPro", Aleatorio(500)},
                        {"pTPPer", Aleatorio(10)}, {"pTLPro", Aleatorio(300)}, {"pTLPer", Aleatorio(10)},
                        {"pTVei", Aleatorio(50)}, {"pETDP", 0}});
        TTripED trip;
        // One step in four is a 150-minute gap, so equal long gaps repeat. The other steps range
        // from -15 to 44 minutes and include overlaps. Each next start is measured from the
        // previous end.
        int32_t h = 240 + Aleatorio(300);
        const int n = Aleatorio(10);
        for (int i = 0; i < n; ++i) {
            const int32_t passo = Aleatorio(4) == 0 ? 150 : Aleatorio(60) - 15;  // repeated long gaps, overlaps
            h += passo;
            trip.tarefas.push_back(Tarefa(h, h + 20 + Aleatorio(200), 1 + Aleatorio(3), Aleatorio(3), Aleatorio(3),
                                          Aleatorio(20), linhas[Aleatorio(6)], linhas[Aleatorio(6)]));
            h = trip.tarefas.back()->hFim;
        }
        AvaliarTripulacao(trip, par, pesos);
        SCOPED_TRACE(caso);
        EXPECT_EQ(trip.Figuras(), Referencia(trip, par, pesos));
        // Stops at the first disagreement instead of reporting thousands of cases.
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace qzt

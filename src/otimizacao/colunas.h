#pragma once
// The exact daily method: set partitioning over duties solved by column
// generation, with a proven lower bound on fObj.
//
// Master: choose duties x_j in {0,1} covering every task exactly once and a
// surplus s >= 0 with
//     minimise  sum (custo_j + pNTrip) x_j + pETDP * s
//     subject to  sum_j a_ij x_j = 1 for every task i,
//                 sum_j duplaPegada_j x_j - s <= nMTDP.
// custo_j is the crew cost of the daily evaluation, so the value of any
// choice is exactly the fObj that AvaliarEscala gives the schedule it makes
// (fObj = pNTrip * nTripUsadas + somaCustos + pETDP * max(0, nTripDP - nMTDP),
// and the least s is that maximum).
//
// Bound: for any duals pi (tasks) and nu in [-pETDP, 0] (split row), every
// schedule x has fObj(x) >= sum(pi) + nu * nMTDP + k * min(0, least reduced
// cost over all duties), where k bounds the number of duties of a schedule
// that can matter (at most the tasks, and at most fObj of the best known
// schedule / pNTrip, since every duty costs at least pNTrip). With the
// pricing exact over every duty, that is a proven bound; when pricing finds no
// negative duty it is the value of the linear relaxation. Each exact search
// also bounds the least per first task at any weighted mean of the duals it
// and earlier searches priced with and of zero duals (where a duty's reduced
// cost is its cost, at least pNTrip without negative layovers): the bound is
// the best of those means (see Combinar in colunas.cpp). Every duty that a
// schedule no worse than the best can hold has a reduced cost of at most
// fObj(best) - sum(pi) - nu * nMTDP - (k - 1) * min(0, least reduced cost):
// with all of them listed, an integer search over the columns that ends
// proves the optimum.
//
// A failure of the LP/IP solver or a lack of memory ends the run with a
// message and the schedule unchanged.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modelo/escdiaria.h"
#include "parametros/parametros.h"

namespace qzt {

struct OpcoesExato {
    double tempoLimite = 120;     // seconds for the whole run
    bool somenteValidas = false;  // only duties that keep the schedule valid
    // Share of the time limit for the large-neighbourhood search from the
    // starting schedule (0: none; small schedules never use it).
    double fracaoVizinhancas = 0.3;
    // Threads of the exact searches of duties (0: one per core of the
    // machine, at most kMaxLinhasExato; each keeps its own labels).
    int32_t linhas = 0;
    // From this many tasks a whole exact search takes a large share of the
    // column generation's time, and the run treats the schedule as large:
    // whole searches at duals inside the relaxation's optimal ones, two
    // columns per first task, the search repeated at once nearer the
    // relaxation's duals after a mispricing (see colunas.cpp), no dive after
    // each of them, nine tenths of the time to the generation, and at the
    // end, instead of a dive and an integer search over the columns, the
    // neighbourhood search again, along the relaxation (from 120 tasks).
    // (The tests lower it to try that path on small schedules.)
    int32_t tarefasGrande = 1500;
};

inline constexpr int32_t kMaxLinhasExato = 4;

// The threads a run with these settings uses.
int32_t LinhasExato(const OpcoesExato& op);

// Settings check: a positive time limit of at most one day, threads 0 to
// kMaxLinhasExato.
bool OpcoesExatoValidas(const OpcoesExato& op);

// What a run window (or the batch tool) shows of a run.
class ObservadorExato {
public:
    virtual ~ObservadorExato() = default;
    // Best schedule so far, bound (rounded up; 0 before the first one) and
    // gap (1 before the first bound), elapsed seconds.
    virtual void Progresso(int64_t incumbente, int64_t limite, double gap, double segundos) {
        (void)incumbente; (void)limite; (void)gap; (void)segundos;
    }
    // Called often: let the window system process its events.
    virtual void ProcessarEventos() {}
};

struct ResultadoExato {
    bool ok = false;               // false: `erro` says why (settings, solver, memory); the schedule is unchanged
    std::string erro;
    int64_t fObj = 0;              // objective of the schedule left in `esc`
    int64_t limiteInferior = 0;    // proven: no schedule has a smaller fObj
    double gap = 1;                // (fObj - limiteInferior) / fObj; 0 only for a proven optimum
    bool limiteProvado = false;    // false when no exact pricing ended in time
    bool interrompido = false;
    double segundos = 0;
    int32_t colunas = 0;           // duties generated
    int32_t iteracoes = 0;         // rounds of the master
    int64_t fObjInicial = 0;       // objective of the starting schedule
    double segundosGap1 = -1;      // when the gap first reached 1 % (-1: never)
    double segundosGap05 = -1;     // when the gap first reached 0.5 % (-1: never)
    // Tasks that cannot be valid even alone (only-valid option): their text.
    std::vector<std::string> tarefasInvalidas;
    // What the planner should know of the run (a search cut at its cap).
    std::vector<std::string> avisos;
};

// A task as the exact method names it: "veículo 3, 05:00-07:10, 101.0-104.0".
std::string NomeTarefa(const TTarefa& t);

class SolverMestre;

// Runs the exact method on the tasks of `esc` (evaluated, its tasks dealt to
// crews), which is also the starting incumbent. On success `esc` holds the
// best schedule found: its crews in duty order, then empty crews up to its
// former number of crews, evaluated (esc.fObj == result fObj). `interromper`
// nonzero stops the run; it keeps the best schedule so far.
ResultadoExato ExecutarExato(const TParQztED& par, const TPesosED& pesos, TEscDiaria& esc, const OpcoesExato& op,
                             ObservadorExato* obs, const volatile int32_t* interromper);
// The same with the master given (the COIN-OR one above; tests give a fake).
ResultadoExato ExecutarExato(const TParQztED& par, const TPesosED& pesos, TEscDiaria& esc, const OpcoesExato& op,
                             ObservadorExato* obs, const volatile int32_t* interromper, SolverMestre& mestre);

}  // namespace qzt

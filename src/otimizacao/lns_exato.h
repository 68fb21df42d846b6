#pragma once
// Large-neighbourhood search for the exact daily method. From a schedule (a
// partition of the instance's tasks into duties) it takes the duties of one
// neighbourhood - the crews that share vehicles with a crew, or the crews
// whose day looks like a crew's (same hours, or one ends where the other
// starts) - and solves the set partitioning over their tasks alone by column
// generation and an integer search on the same master and pricing as the
// whole problem; the new duties replace the old ones when the schedule's fObj
// falls. The duties outside are fixed, so the split-duty row of a
// neighbourhood keeps the room the fixed duties leave (possibly negative: the
// surplus then pays for every split duty, as in the whole schedule).
//
// It proves nothing: it makes good schedules fast and many good duties, which
// the caller adds to its own master. The neighbourhoods are drawn with the
// process's generator, so a run is repeatable from the same state when it
// stops by its own rule (a round of neighbourhoods without any gain) rather
// than by the clock.
#include <cstdint>
#include <functional>
#include <vector>

#include "otimizacao/precificacao.h"

namespace qzt {

class ColunasGeradas;

struct OpcoesVizinhancas {
    double prazoDias = 0;                           // AgoraDias() deadline; 0: none
    const volatile int32_t* interromper = nullptr;  // stops when it becomes nonzero
    std::function<void()> eventos;                  // called now and then (window events)
    int32_t tarefasIniciais = 50;                   // first size of a neighbourhood (tasks)
    int32_t maxTarefas = 160;                       // and the largest it grows to
    // Stops after this many neighbourhoods in a row without a gain, counted
    // in duties of the schedule (at least 20).
    double rodadasSemGanho = 2.0;
    // Called after every gain with the new fObj.
    std::function<void(int64_t)> melhorou;
    // The duties of a master of the whole schedule (its instance's
    // positions) and their values in its relaxation (one per duty; empty:
    // none), or none. Each neighbourhood's master then starts with every
    // one of them that lies inside it, and half of the neighbourhoods follow
    // the relaxation: from a task whose duty in the schedule the relaxation
    // does not take whole, through the duties the relaxation uses there.
    const ColunasGeradas* reserva = nullptr;
    std::vector<double> valoresReserva;
};

struct ResultadoVizinhancas {
    int32_t vizinhancas = 0;  // neighbourhoods solved
    int32_t ganhos = 0;       // kept
    int64_t fObjInicial = 0, fObj = 0;
    // Duties met on the way that the neighbourhoods' relaxations priced well
    // (positions of the instance, increasing): good columns for a master of
    // the whole schedule.
    std::vector<std::vector<int32_t>> colunas;
};

// fObj of a schedule of the instance given as its duties (positions of the
// instance); the caller checks that it covers every task once.
int64_t ValorJornadas(const InstanciaJornadas& inst, const std::vector<std::vector<int32_t>>& jornadas);

// The instance of the tasks at positions `pos` (increasing) of `inst`.
InstanciaJornadas SubInstancia(const InstanciaJornadas& inst, const std::vector<int32_t>& pos);

// Improves `jornadas` (the duties of a schedule, together every task once) by the
// search; `jornadas` always holds a partition no dearer than the one given.
ResultadoVizinhancas MelhorarPorVizinhancas(const InstanciaJornadas& inst, std::vector<std::vector<int32_t>>& jornadas,
                                            const OpcoesVizinhancas& op);

}  // namespace qzt

#pragma once
// Crews. A daily crew (TTripED) is one crew's duty on one day type: its tasks in
// start-time order and the figures that the crew evaluation computes from them
// (valid only right after an evaluation).
#include <cstdint>

#include "modelo/tar_jorn.h"
#include "parametros/parametros.h"

namespace qzt {

// The figures every crew has, daily or monthly: a plain value, copied and
// compared as a whole.
struct TTripulacao {
    int32_t tTrab = 0;       // worked minutes
    int32_t tEntreJorn = 0;  // rest between duties, minutes
    int64_t custo = 0;       // the crew's cost (64-bit: weighted sums may pass 2^31)

    bool operator==(const TTripulacao&) const = default;
};

// Every figure of a daily crew, as the crew evaluation computes it from the
// tasks. One value: saving and restoring a crew's figures (the daily run's
// undo) copies this struct, so a figure added here is never left behind.
struct FigurasED : TTripulacao {
    int32_t fAcuTotal = 0;    // sum of fAcu of the tasks
    int32_t hExtra = 0;       // overtime minutes
    int32_t tOcioso = 0;      // idle minutes
    int32_t tSobrep = 0;      // overlap minutes, missing vehicle-change time included
    int32_t nTarefas = 0;     // number of tasks
    int32_t duplaPegada = 0;  // 1 when the duty is split in two spells
    int32_t nTPPro = 0;       // forbidden relief-point changes
    int32_t nTPPer = 0;       // allowed relief-point changes
    int32_t nTLPro = 0;       // forbidden line changes
    int32_t nTLPer = 0;       // allowed line changes
    int32_t nTVei = 0;        // vehicle changes
    int32_t intDP = 0;        // split-duty break, minutes (0 when not split)
    int32_t hFimTV = 0;       // end of the virtual task, 0 when there is none

    bool operator==(const FigurasED&) const = default;
};

class TTripED : public FigurasED {
public:
    ListaTarefas tarefas;     // the crew's tasks, owned

    // The crew's figures as one value (every field but the task list).
    FigurasED& Figuras() { return *this; }
    const FigurasED& Figuras() const { return *this; }
};

// Computes every figure of `trip` (all fields but the task list) and its cost
// from its tasks, taken in list order, the problem parameters and the weights.
// An empty crew gets all figures 0 and cost 0. Reads nothing else; linear in
// the number of tasks. Times are 32-bit minutes; the cost is a 64-bit sum.
void AvaliarTripulacao(TTripED& trip, const TParQztED& par, const TPesosED& pesos);

// Makes `para` a deep copy of `de` (figures and new task objects with the same
// values), reusing the task objects `para` already has.
void CopiarTripulacaoEm(const TTripED& de, TTripED& para);

}  // namespace qzt

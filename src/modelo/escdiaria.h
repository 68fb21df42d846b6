#pragma once
// A daily schedule: the crews of one day type, empty crews included. A crew's
// position in `tripulacoes` is its number in the windows.
//
// Figures (the crews', nTripUsadas, nTripDP, somaCustos, fObj) are a cache of
// the last evaluation: every change of the tasks is followed by AvaliarEscala
// or, for a change of two crews, ReavaliarDuas before they are read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "base/mensagens.h"
#include "modelo/codigos.h"
#include "modelo/tripulacoes.h"
#include "parametros/parametros.h"

namespace qzt {

// The schedule's own figures, as one value: copying a schedule or a run's
// best state copies this struct, so a figure added here is never left behind.
struct TotaisED {
    bool viavel = false;      // verdict of the last result computation
    TipoDia tipoDia = TipoDia::Util;
    int32_t nTripUsadas = 0;  // crews with at least one task
    int32_t nTripDP = 0;      // crews with a split duty
    int64_t fObj = 0;         // objective
    int64_t somaCustos = 0;   // sum of the crews' costs
};

class TEscDiaria : public TotaisED {
public:
    std::vector<std::unique_ptr<TTripED>> tripulacoes;

    // Every figure but the crews.
    TotaisED& Totais() { return *this; }
    const TotaisED& Totais() const { return *this; }
};

// Appends n new, empty crews (nothing when n <= 0).
void CriarTripulacoes(TEscDiaria& esc, int32_t n);

// Deals every task of `lista` to a crew drawn at random: for each task, first
// k = Aleatorio(tasks left), then c = Aleatorio(crews); the task at k moves to
// the end of crew c. Then every crew is sorted by start time. The list is left
// empty. Returns false, dealing nothing, when there are tasks and no crew.
bool DistribuirTarefas(TEscDiaria& esc, ListaTarefas& lista);

// The message of a daily run refused because nTrip is below 1.
inline constexpr const char* kMsgSemTripulacoes =
    "O número de tripulações deve ser pelo menos 1! Corrija os parâmetros da escala diária.";

// The initial schedule of a daily run: nTrip crews, then the random deal of
// the tasks of `progVei`. With nTrip below 1 it shows kMsgSemTripulacoes and
// returns false before any task is dealt (the schedule and the list are left
// as they were).
bool MontarEscalaInicial(TEscDiaria& esc, TProgVei& progVei, const TParQztED& par, PortaMensagens& porta);

// True when `lista` is in start-time order.
inline bool OrdenadaPorInicio(const ListaTarefas& lista) {
    for (size_t i = 1; i < lista.size(); ++i) {
        if (lista[i]->hIni < lista[i - 1]->hIni) return false;
    }
    return true;
}

// Inserts `tarefa` into `lista`, which is in start-time order, after the tasks
// that start at the same minute or earlier; returns its position.
inline int32_t InserirPorInicio(ListaTarefas& lista, std::unique_ptr<TTarefa> tarefa) {
    size_t pos = lista.size();
    while (pos > 0 && lista[pos - 1]->hIni > tarefa->hIni) --pos;
    lista.insert(lista.begin() + static_cast<std::ptrdiff_t>(pos), std::move(tarefa));
    return static_cast<int32_t>(pos);
}

// Moves the task at position k of `origem` into `destino`, in its start-time
// place (after the tasks that start at the same minute), keeping the order of
// the others; a `destino` that is not in start-time order is sorted. Returns
// the task's new position in `destino`. No figure is updated.
int32_t MoverTarefa(ListaTarefas& origem, int32_t k, ListaTarefas& destino);

// Evaluates every crew and sets nTripUsadas, nTripDP, somaCustos and fObj.
void AvaliarEscala(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos);

// Re-evaluates crews a and b (positions, a != b) and updates the schedule's
// counters and fObj incrementally. Equals AvaliarEscala when the counters were
// valid before and only crews a and b changed.
void ReavaliarDuas(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos, int32_t a, int32_t b);

// fObj = pNTrip * nTripUsadas + somaCustos + pETDP * max(0, nTripDP - nMTDP).
void CalcularFObj(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos);

// ReavaliarDuas with the crew evaluation given: avaliar(c) evaluates crew c.
template <class Avaliar>
void ReavaliarDuasCom(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos, int32_t a, int32_t b,
                      Avaliar&& avaliar) {
    TTripED& ta = *esc.tripulacoes[static_cast<size_t>(a)];
    TTripED& tb = *esc.tripulacoes[static_cast<size_t>(b)];
    const int64_t custoAntes = ta.custo + tb.custo;
    const int32_t dpAntes = ta.duplaPegada + tb.duplaPegada;
    const int32_t usadasAntes = (ta.nTarefas != 0) + (tb.nTarefas != 0);
    avaliar(a);
    avaliar(b);
    esc.somaCustos += ta.custo + tb.custo - custoAntes;
    esc.nTripUsadas += (ta.nTarefas != 0) + (tb.nTarefas != 0) - usadasAntes;
    esc.nTripDP += ta.duplaPegada + tb.duplaPegada - dpAntes;
    CalcularFObj(esc, par, pesos);
}

// A deep copy: new crews with all figures, new tasks with all eight values.
std::unique_ptr<TEscDiaria> CopiarEscala(const TEscDiaria& esc);

// Makes `destino` a deep copy of `origem`, reusing its crews and task objects
// where it has them. Afterwards the two share nothing.
void CopiarEscalaEm(const TEscDiaria& origem, TEscDiaria& destino);

// Frees the schedule with its crews and their tasks.
void LiberarEscala(std::unique_ptr<TEscDiaria>& esc);

// Number of tasks over all crews.
int64_t ContarTarefas(const TEscDiaria& esc);

}  // namespace qzt

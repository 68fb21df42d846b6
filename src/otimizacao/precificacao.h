#pragma once
// Pricing of duties for the column-generation method: a labelling search over
// the tasks in start-time order that finds the duties of least reduced cost
//
//     custo(duty) + pNTrip - sum of the task duals - dualDP * duplaPegada
//
// where custo is the crew cost of the daily evaluation (AvaliarSequencia).
//
// A duty is any set of tasks in start-time order (tasks that start at the same
// minute in any order): overlapping tasks, long spreads and duties that breach
// the rules are all duties. The cost of a sequence splits into a sum over its
// consecutive pairs (overlap, vehicle, relief-point and line changes) and a
// closing term of five figures: the spread S, the idle sum I (positive gaps
// plus layovers), the split break D, whether a gap holds the continuous rest
// (E) and whether a relief-point change sits at the split break (P). A label
// holds those figures for a partial duty; extending two labels that end at the
// same task with the same first task adds the same pairs and the same gaps to
// both. So a label may be dropped only when another one, for every extension,
// ends no dearer:
//   - same task, same first task, and a subset of the tasks tied at the
//     current start time (so every extension of the one is open to the other);
//     a group of tied tasks of any size (a 64-bit mask holds a group of up to
//     64 exactly; in a larger one a set bit is confirmed on the label's path);
//   - E at least as good (a gap holding the continuous rest never costs more);
//   - both split or both not: a split break only grows with an extension, and
//     with a larger break the split cost is never higher; the point-change
//     bonus at the break is free only when the dominating label holds the
//     favourable value with a break at least as large (a later gap between
//     the two breaks may still reset it), or both labels have the same break
//     and the same value; otherwise it is counted at its full size;
//   - the idle sum: the closing cost is pTO * I plus a function of the other
//     figures once I >= iTRA, and always for a split duty (the idle only
//     grows when every layover is >= 0), so those labels compare their idle
//     at its exact price; an unsplit label below iTRA is compared at a bounded
//     price per minute (only with an equal idle sum when a layover is < 0).
// Negative layovers (the files allow them) can make the idle time, and so the
// closing term, negative: the pruning then counts pTO times the sum of every
// negative layover of the instance as the least closing term, which keeps it
// a proof.
// With the search exact in that sense (`exata`), the least reduced cost it
// returns is the least over every duty, which makes the bound of the master a
// proven bound. A label is also left out when even the most favourable rest
// of the day (every later dual, arc costs at their least, with the idle time
// and the overtime that any duty through them pays at least) cannot bring its
// reduced cost below zero (below the threshold, when listing): such a label
// leads to no column that matters.
//
// In the heuristic mode the search follows only short arcs and keeps a few
// labels per task: it finds good columns fast, proves nothing.
#include <cstdint>
#include <functional>
#include <vector>

#include "modelo/tripulacoes.h"
#include "otimizacao/saed.h"
#include "parametros/parametros.h"

namespace qzt {

// The tasks of a daily schedule in start-time order, as the pricing sees them.
struct InstanciaJornadas {
    std::vector<TarefaCompacta> t;    // in start-time order, equal starts by original position
    std::vector<int32_t> bloco;       // index of the group of tasks with the same start
    std::vector<int32_t> inicioBloco; // first task of each group, plus one past the end
    TParQztED par;
    TPesosED pesos;
    char tipoDia = 'U';
    bool somenteValidas = false;
    // Tasks of a group of equal starts that the label mask holds exactly
    // (bit = position in the group modulo this width); a larger group
    // confirms a set bit on the label's path. 64 but in the tests, which
    // narrow it to exercise the path.
    int32_t larguraMascara = 64;
    int32_t acumuloNegativo = 0;      // sum of the negative layovers (fAcu < 0), <= 0

    int32_t Tamanho() const { return static_cast<int32_t>(t.size()); }
};

// Builds the instance from tasks given in any order; `ordem` receives, for
// each position of the instance, the position of the task in `tarefas`.
// Any number of tasks may share a start time; always succeeds (true).
bool MontarInstancia(const std::vector<const TTarefa*>& tarefas, const TParQztED& par, const TPesosED& pesos,
                     char tipoDia, bool somenteValidas, InstanciaJornadas& inst, std::vector<int32_t>& ordem);

// The crew figures of a duty (positions of the instance in start-time order),
// computed by the crew rules; returns custo.
int64_t AvaliarJornada(const InstanciaJornadas& inst, const std::vector<int32_t>& jornada, TTripED& figuras);

// Does a duty with these figures keep a schedule valid (no rest lacking, no
// overlap, no forbidden point or line change, no work beyond tMT, no split
// duty outside working days)?
bool JornadaValida(const TTripED& figuras, const TParQztED& par, char tipoDia);

struct ColunaJornada {
    std::vector<int32_t> tarefas;  // positions in the instance, in duty order
    int64_t custo = 0;             // crew cost (without pNTrip)
    bool duplaPegada = false;
    double custoReduzido = 0;
};

struct ResultadoPrecificacao {
    std::vector<ColunaJornada> colunas;  // negative reduced cost, least first
    double menorCustoReduzido = 0;    // min(0, least reduced cost); exact when `completa`
    bool completa = false;            // exact search that ran to its end
    int64_t rotulos = 0;              // labels kept
    int64_t divergencias = 0;         // columns whose search cost differs from the crew rules' (must be 0)
    int32_t proximoInicio = 0;        // where a partial or stopped search would go on
    bool rotulosEsgotados = false;    // the search stopped at the cap on labels
    // Exact search, even one that stopped early (`limitePorInicio`): for
    // each task, a lower bound on min(0, reduced cost of every duty that
    // starts with it) - the least itself for the first tasks searched to the
    // end, the completion bound of the first label for the others.
    std::vector<double> menorPorInicio;
    bool limitePorInicio = false;
};

// What the duties of one schedule with at most k duties can add up to in
// reduced cost: the duties of a partition start with different tasks, so at
// least the sum of the k least values of menorPorInicio; without them (a
// heuristic search), k times the least reduced cost, a bound only when the
// search is `completa`.
double SomaMenoresCustosReduzidos(const ResultadoPrecificacao& res, double k);
// The sum of min(0, x) over the floor(k) least values of v.
double SomaDosMenores(std::vector<double> v, double k);

struct OpcoesPrecificacao {
    bool exata = true;
    int32_t maxColunas = 300;      // columns returned at most
    int32_t maxPorInicio = 6;      // columns per first task at most
    // Exact search: once a first task holds maxPorInicio columns, a label that
    // cannot close below the largest of them is left (the least of every
    // first task and its best columns stay as without it).
    bool podarPorInicio = true;
    double prazoDias = 0;          // AgoraDias() deadline; 0: none
    const volatile int32_t* interromper = nullptr;  // stops when it becomes nonzero
    std::function<void()> eventos;                  // called now and then (window events)
    // Exact search: the first task to start from, and whether to stop once
    // maxColunas columns are found (the search is then not complete; the
    // next one goes on from `proximoInicio`).
    int32_t inicio = 0;
    bool parcial = false;
    // Labels kept by one search at most (about 48 bytes each); at the cap the
    // search stops incomplete and says so.
    int64_t maxRotulos = 6'000'000;
    // Enumeration: every duty whose reduced cost is at most `limiar` (no
    // dominance, the pruning at `limiar` instead of 0; maxColunas still caps
    // the columns, and reaching it leaves the search incomplete).
    bool enumerar = false;
    double limiar = 0;
    // Threads of a whole exact search (not a listing nor a partial one):
    // the first tasks are shared among them, and a search that ends gives
    // the same columns and bounds with any number. Only the calling thread
    // calls `eventos`. A schedule too small to gain uses fewer: at least
    // `tarefasPorLinha` tasks a thread (the tests take 1).
    int32_t linhas = 1;
    int32_t tarefasPorLinha = 100;
};

// Prices with the duals of the task rows (`duais`, one per task of the
// instance) and of the split-duty row (`dualDP`, <= 0).
ResultadoPrecificacao Precificar(const InstanciaJornadas& inst, const std::vector<double>& duais, double dualDP,
                                 const OpcoesPrecificacao& op);

// The closing cost of a partial duty (see above): the crew cost less the sum
// over the pairs. Exposed for the tests that hold it to the crew rules.
int64_t CustoFechamento(const TParQztED& par, const TPesosED& pesos, int32_t S, int32_t I, int32_t D, bool E,
                        bool P);

}  // namespace qzt

#pragma once
// The monthly optimiser: a large-neighbourhood search over exact
// re-assignments, and a proven lower bound on the objective of every roster
// with the same days off.
//
// A neighbourhood is a set S of runs and a set P of crews that work the same
// runs of S. The crews of P hand their entries on S round among themselves:
// with everything else fixed, the cost of crew c when it takes the entries
// that crew s holds on S is known exactly (its whole plan is then known), so
// the best hand-round is a linear assignment problem over P. Each duty stays
// worked once on each run and no day off moves; the roster never gets worse.
// S is one run (every crew that works it), two random runs, the runs before
// a cut (a crossover of whole stretches of the month), a stretch, or every
// run of one group, over all the crews that qualify or over a random part of
// them. With a work budget the costs of the hand-rounds get a random noise
// that falls to none as the budget is used, and a hand-round that costs a
// little more is then taken too, so the search can leave a local optimum; the
// best roster seen is what it leaves.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "modelo/escmensal.h"
#include "otimizacao/limiteem.h"
#include "otimizacao/simann.h"
#include "parametros/parametros.h"

namespace qzt {

struct OpcoesOtimoEM {
    // The search ends after this many neighbourhoods in a row that found
    // nothing better, when its work reaches `trabalho`, at the annealing's
    // time limit tMP when its criterion cpTMP is on, or when interrupted.
    int64_t vizinhancasSemMelhora = 10000;
    // Work in units of about one entry of an assignment problem's column
    // scan: each entry priced on one run counts 3; over several runs, each
    // step of the evaluator's table (AvaliadorEM::PrepararConjunto: one per
    // crew and run, two per entry, one per join and distinct duty of an
    // entry) counts 2; each column scan of an assignment problem over m
    // crews counts m. 0: about the processor time of the annealing
    // with the same settings, MovimentosSA(sa) x kTrabalhoPorMovimento
    // (calibrated on the bench month on the build machine).
    int64_t trabalho = 0;
    // Whether the lower bound is computed at the end (ResultadoOtimoEM::limite
    // and gap stay at their defaults otherwise).
    bool calcularLimite = true;
    // With the bound: the search starts from the roster built from the
    // bound's relaxation (relaxacaoem.h) when that is better than the roster
    // given. The bound is then computed first.
    bool partirDaRelaxacao = true;
};

inline constexpr int64_t kTrabalhoPorMovimento = 69;

// The moves of an annealing run from tI to tC: nMI per temperature level;
// 0 when the freezing criterion is off (only time ends that run).
int64_t MovimentosSA(const TSimAnn& sa);

struct ResultadoOtimoEM {
    FimSA fim = FimSA::CriterioDeParada;
    int64_t fObjInicial = 0;
    int64_t fObj = 0;
    int64_t vizinhancas = 0;   // neighbourhoods solved
    int64_t trabalho = 0;      // work done (see OpcoesOtimoEM)
    int64_t melhoras = 0;      // of which improved the roster
    // Hand-rounds whose priced cost differed from the crews' evaluation
    // afterwards (undone; 0 unless the pricing is wrong).
    int64_t divergencias = 0;
    // The roster built from the relaxation: its fObj before the search (0:
    // none built) and the work of building it (in the same units, not part
    // of `trabalho`; taken from the search's budget).
    int64_t fObjRelaxacao = 0;
    int64_t trabalhoRelaxacao = 0;
    LimiteEM limite;           // the lower bound for the roster's days off (limiteem.h)
    double gap = 1;            // (fObj - limite.limite) / fObj; 0 when fObj is 0
};

// Improves `esc` (the current roster, which must fit the month: the search
// ends at once otherwise, as for the annealing) in place; it keeps its days
// off and the roster it leaves (the best seen, also when interrupted) is never
// worse than the one it was given. Uses sa.interromper, and keeps sa.tExec as a
// run of the annealing does (time used across runs), so the run panel shows
// it. Draws from the one generator. Reports the objective to `obs` and lets
// it process events between neighbourhoods.
ResultadoOtimoEM OtimizarEM(TSimAnn& sa, std::unique_ptr<TEscMensal>& esc, const TEstruturaMes& estMes,
                            const TParQztEM& par, const TPesosEM& pesos, ObservadorSA& obs,
                            const OpcoesOtimoEM& op = {});

// A roster built from the plans of the bound's relaxation (limiteem_lagrange.h).
//
// The relaxation takes fractions of whole-month plans per class of crews (the
// crews with the same worked runs); its plans balance worked time and duties
// well, but together they may work a duty twice on a run and leave another
// unworked. The roster is made in two steps:
//
// 1. Each crew of a class gets a plan of that class: one crew at a time, the
//    plan with the largest weight left less the (run, duty) entries it shares
//    with the plans already given, whose weight then falls by one (so a plan
//    of weight 2.6 goes to two or three crews, unless it clashes). A class
//    the relaxation gives no plan keeps its crews' own plans.
// 2. Run by run, the run's duties (those the roster worked there) are handed
//    to the crews that work it by an assignment problem: with every other run
//    as it stands, the cost of a crew as a function of its duty on that run
//    is known exactly. After one pass every run works each of its duties
//    exactly once; further passes (each an exact re-assignment of a run with
//    the others fixed) can only lower the total.
//
// Days off and duties per run stay those of the roster given, so the bound
// holds for the result too.
//
// Replaces the plans of `esc` (which must fit the month) by that roster, with
// `passagens` passes over the runs (at least one), evaluated; the rows are
// priced as in the search. Deterministic. Returns the work done, in the
// search's units (OpcoesOtimoEM::trabalho).
int64_t EscalaDaRelaxacaoEM(TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par, const TPesosEM& pesos,
                            const std::vector<PlanoRelaxadoEM>& planos, int32_t passagens = 2);

// (fObj - limite) / fObj, 0 for fObj <= 0.
double GapEM(int64_t fObj, int64_t limite);

}  // namespace qzt

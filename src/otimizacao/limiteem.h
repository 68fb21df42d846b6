#pragma once
// A lower bound on the objective of every monthly roster that has the same
// days off as a given one and works the same duties on each run (what every
// exchange, the annealing and the optimiser keep).
//
// The crew cost is a sum of three kinds of terms, and the least total of a
// sum is at least the sum of the least totals of its parts, so each kind is
// bounded on its own and the bounds are added:
//
// 1. Base of the different duties: nJD = 1 + the distinct (group, duty) pairs
//    worked, so every crew pays at least pNJD x (1 + the groups it works).
//
// 2. Extra duties and worked time: what is left of pNJD x nJD, plus
//    pEDTMT x e. A crew that works one duty per group ("constant") pays
//    exactly pEDTMT x e of its worked time, which that pair of duties fixes;
//    any other crew pays at least pNJD. Two constant crews cannot share a
//    working-day duty (both would work it on the same day), nor a weekend
//    duty of the same group when the crews of that group work the same runs
//    of it. So the crews' total is at least pNJD x crews plus the least sum
//    of min(0, pEDTMT x e(u, w) - pNJD) over a matching of working-day
//    duties u with weekend duties w: an assignment problem. Computed when
//    every crew works one weekend group at most and the crews of each weekend
//    group work the same runs of it and all its duties; otherwise 0.
//
// 3. Changes between runs: rest lacking (adjacent runs both worked), changes
//    of work period (consecutive worked runs) and of shift type (consecutive
//    working-day runs) are sums over pairs of runs (a, b) of a cost of the
//    two duties. For each pair and kind of cost, the crews that have it hold
//    distinct duties on a and on b, so their total is at least the least cost
//    of that many pairs in a matching of the duties of a with those of b: an
//    assignment problem per pair of runs.
//
// Parts 2 and 3 together, for the same price: a constant crew's whole plan
// is known, so what it pays beyond part 1 (excess and changes between runs)
// is known exactly, and any other crew pays at least pNJD beyond it. The same
// matching over these exact costs bounds parts 2 and 3 at once; the bound
// takes the larger of that and the sum of the two.
//
// 4. A Lagrangian bound over the crews' whole plans (limiteem_lagrange.h),
//    which prices the balance of worked time and the changes it brings; the
//    bound is the larger of it and the bound of parts 1 to 3.
#include <cstdint>

#include "modelo/escmensal.h"
#include "otimizacao/limiteem_lagrange.h"
#include "parametros/parametros.h"

namespace qzt {

struct LimiteEM {
    int64_t limite = 0;      // the bound: max(base + max(constantes + trocas, constantesComTrocas), lagrangiano)
    int64_t base = 0;        // part 1
    int64_t constantes = 0;  // part 2
    int64_t trocas = 0;      // part 3
    int64_t constantesComTrocas = 0;  // parts 2 and 3 together (see above)
    int64_t lagrangiano = 0;          // part 4
    int64_t iteracoesLagrangiano = 0; // multipliers it tried
};

// The bound for the rosters of `esc`'s days off and duties per run (`esc`
// must fit the month: InconsistenciaEscala gives "").
// `trabalhoLagrangiano` caps the work of part 4 (0: part 4 is skipped);
// `continuar` and `planos` as for LimiteLagrangianoEM.
LimiteEM LimiteInferiorEM(const TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par,
                          const TPesosEM& pesos, int64_t trabalhoLagrangiano = kTrabalhoLagrangianoEM,
                          const std::function<bool()>& continuar = {}, std::vector<PlanoRelaxadoEM>* planos = nullptr);

}  // namespace qzt

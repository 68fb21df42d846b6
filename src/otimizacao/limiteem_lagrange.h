#pragma once
// A Lagrangian lower bound on the objective of every monthly roster with the
// same days off and the same duties per run as a given one.
//
// Such a roster works each duty d of run k (the duties worked on k) exactly
// once. With any multipliers pi(k, d), for every such roster
//
//   fObj = sum over crews of cost(crew) = sum of all pi
//        + sum over crews of (cost(crew) - sum over its runs k of pi(k, d_k)),
//
// because each (k, d) is worked by exactly one crew. tMedio is the same for
// all of them (each run's duties are worked, so the total is fixed). Crews
// with the same worked runs form a class; a crew's term is at least the least
// value m_c of cost - pi over all plans of its class (one duty of its run per
// worked run), so
//
//   fObj >= sum of pi + sum over classes of (crews of c) x m_c,
//
// and the same holds with any lower bound of m_c in its place. The bound is
// the best of these over the multipliers a column generation proposes (see
// the source), each rounded to whole thousandths of a unit of cost so that
// the sums are exact (the bound is then rounded up, fObj being a whole
// number).
//
// The lower bound of m_c: a plan that works one duty per group it works
// ("constant") is priced exactly, each such plan being evaluated whole. Any
// other plan works two different duties in v >= 1 of its groups (those with
// two runs or more in the class), so its nJD is at least 1 + the groups it
// works + v; for the other terms it is priced by a dynamic programme over its
// runs that lets every run take any duty of the run, with the work period of
// the last duty, the shift type of the last working-day duty and the worked
// time so far as state: changes of work period and of shift type are counted
// exactly, the excess of worked time is exact (or, on a coarse grid of worked
// minutes, the least over the interval each cell stands for). Rest lacking
// between a run and the next day's run: the state also holds a class of the
// end of the last duty (each class stands for the ends from its earliest on),
// and the next duty pays the rest lacking of that earliest end against the
// latest start among the duties priced as one choice with it; rest lacking
// grows with the end and falls with the start, so this is at most the true
// one. When the class has two groups or more of two runs or
// more, the non-constant plans are split by v: for each such group g, the
// plans that vary in g only (v = 1) are priced by the programme with every
// other such group a block (one duty on all its runs, chosen at its first run
// with the multipliers and worked time of all of them, its work period and
// shift type tried in turn and carried to its later runs); the plans with
// v >= 2 by the free programme with nJD at least 3 + the groups. In a class of
// one or two groups (a group of at most eight runs varying), the plans that
// vary in one group g are split once more by how many duties they work in g:
// exactly two (nJD = 2 + the groups) are priced apart, the set of runs of
// each enumerated (see DuasJornadas in the source), and three or more pay
// nJD at least 3 + the groups in the programmes above. Every plan is
// covered by one of these, each prices it at most at its cost, so the least
// of them is a lower bound of m_c.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "modelo/escmensal.h"
#include "parametros/parametros.h"

namespace qzt {

struct ResultadoLagrangianoEM {
    int64_t limite = 0;      // the best bound found
    int64_t iteracoes = 0;   // multipliers tried
    int64_t trabalho = 0;    // work done (dynamic-programme cells times choices)
};

// A plan for building a roster from the relaxation: the crews working the
// runs of `mascara` (bit k for run k) work duty jornadas[i] on the i-th of
// them, and the programme takes `peso` crews of that class with it (a
// fraction). The programme is the relaxation's (rows per (group, duty) and
// per class) over every plan the run met, each at its true cost.
struct PlanoRelaxadoEM {
    uint64_t mascara = 0;
    std::vector<int32_t> jornadas;
    double peso = 0;
};

// Work of the default run: enough for the 171-crew bench month to converge
// (a few seconds); small months converge much sooner.
inline constexpr int64_t kTrabalhoLagrangianoEM = 8'000'000'000;

// The work for a month of `tripulacoes` crews: kTrabalhoLagrangianoEM up to
// 200 crews, then in proportion to the crews (each round prices more duties,
// and the programme needs more plans and rounds to settle: a month of 695
// crews converges in about 14 x 10^9 units).
inline int64_t TrabalhoLagrangianoEM(size_t tripulacoes) {
    return tripulacoes <= 200 ? kTrabalhoLagrangianoEM
                              : kTrabalhoLagrangianoEM / 200 * static_cast<int64_t>(tripulacoes);
}

// The bound for the rosters of `esc`'s days off and duties per run (`esc`
// must fit the month: InconsistenciaEscala gives ""). Deterministic: the
// result depends only on those days off and duties, the month, the
// parameters, the weights and `trabalhoMax`. `continuar`, when given, is
// called between rounds (a window processes its events there); false ends
// the run with the best bound so far. `planos`, when given, receives the
// plans of the solution of the programme over every plan met at its true
// cost (none when the run was ended by `continuar`); the bound does not
// depend on it.
ResultadoLagrangianoEM LimiteLagrangianoEM(const TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par,
                                           const TPesosEM& pesos, int64_t trabalhoMax = kTrabalhoLagrangianoEM,
                                           const std::function<bool()>& continuar = {},
                                           std::vector<PlanoRelaxadoEM>* planos = nullptr);

}  // namespace qzt

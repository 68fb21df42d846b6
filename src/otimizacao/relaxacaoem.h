#pragma once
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
#include <cstdint>
#include <vector>

#include "modelo/escmensal.h"
#include "otimizacao/limiteem_lagrange.h"
#include "parametros/parametros.h"

namespace qzt {

// Replaces the plans of `esc` (which must fit the month) by a roster built
// from `planos` as above with `passagens` passes over the runs (at least one),
// and evaluates it. Deterministic. Returns the work done, in units of about
// one run of a crew's evaluation.
int64_t EscalaDaRelaxacaoEM(TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par,
                            const TPesosEM& pesos, const std::vector<PlanoRelaxadoEM>& planos,
                            int32_t passagens = 2);

}  // namespace qzt

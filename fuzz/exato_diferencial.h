#pragma once
// The exact daily method against brute force on small schedules, for the
// fuzz target and for the many-seed test of the normal suite.
//
// The bytes describe up to 9 tasks (equal starts, zero durations and negative
// layovers among them), the day type, rules with tight split-duty limits,
// weights with both small and large point-change penalties, the only-valid
// option, the width of the search's mask of tied tasks (narrowed so that
// small groups take the path of large ones) and whether the run takes the
// path of a large schedule (stabilised whole searches). Then:
//   1. pricing: for a few random duals, the least reduced cost of the exact
//      search equals the least over every duty (every subset of tasks in every
//      order a crew may hold them), every column is priced as the crew rules
//      price it, and a search that keeps k columns per first task keeps the
//      same k (their reduced costs) with the cut at the k-th best as without;
//      the search shared among threads gives what one thread gives, and its
//      bounds when stopped at a label cap stay below every least;
//   2. enumeration: the duties returned below a random threshold are exactly
//      the duties whose reduced cost is at most that threshold;
//   3. a whole run: the bound never passes the optimum over every partition,
//      the schedule holds every task once and re-evaluates to the objective
//      reported, never worse than the start, and it is the optimum.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "otimizacao/precificacao.h"

namespace qzt::fuzz {

// The first disagreement found, in words; empty when none.
std::string VerificarExato(const uint8_t* dados, size_t n);

// The least fObj over every partition of the tasks of `inst`, each part at
// the least cost its subset has as an unsplit (custo[0]) or split (custo[1])
// duty (>= max/4: no such duty), the split-duty term exact.
int64_t MelhorParticao(const InstanciaJornadas& inst, const std::vector<int64_t> (&custo)[2]);

}  // namespace qzt::fuzz

#pragma once
// Shared by the targets whose input becomes a daily schedule (vehicle schedule
// files and daily schedule files).
#include "modelo/escdiaria.h"

namespace qzt::fuzz {

// Uses a daily schedule as the application does after a read, with the
// shipped parameters and weights: evaluates it; on a working copy, draws task
// moves whose crew-by-crew re-evaluation must equal a full evaluation, undoing
// every other one; builds the result report; writes the daily schedule file
// and reads it back, which must give the same file again and the same fObj.
// Aborts on any disagreement. `esc` ends evaluated, otherwise unchanged.
void ExercitarEscalaDiaria(TEscDiaria& esc);

}  // namespace qzt::fuzz

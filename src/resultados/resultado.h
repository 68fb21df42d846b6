#pragma once
// Result statistics: the totals that a finished daily schedule or monthly
// roster is judged by, built once for a save or a view and then dropped.
#include <cstdint>

namespace qzt {

class TResultado {
public:
    bool viavel = false;  // feasibility verdict
    int32_t nTrip = 0;    // crews counted
    int32_t tTotTrab = 0; // total worked minutes
    int32_t tFaltaEJ = 0; // minutes missing to the minimum rest between duties
    double tExecSA = 0;   // annealing run time, days (TSimAnn::tExec)
    int64_t fObj = 0;     // objective of the schedule or roster
};

}  // namespace qzt

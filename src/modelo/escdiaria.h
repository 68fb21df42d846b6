#pragma once
// A daily schedule: the crews of one day type, empty crews included. A crew's
// position in `tripulacoes` is its number in the windows.
#include <cstdint>
#include <memory>
#include <vector>

#include "modelo/tripulacoes.h"

namespace qzt {

class TEscDiaria {
public:
    bool viavel = false;      // verdict of the last result computation
    char tipoDia = 'U';       // 'U' working day, 'D' Sunday and holiday, 'S' Saturday
    int32_t nTripUsadas = 0;  // crews with at least one task
    int32_t nTripDP = 0;      // crews with a split duty
    int64_t fObj = 0;         // objective
    int64_t somaCustos = 0;   // sum of the crews' costs
    std::vector<std::unique_ptr<TTripED>> tripulacoes;
};

}  // namespace qzt

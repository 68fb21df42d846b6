#pragma once
// The observer of the fuzz targets' annealing runs: shows nothing, keeps the
// last best objective reported and, when asked, interrupts the run at a given
// call of its event hook (as "Interromper" or Ctrl+C would).
#include <cstdint>

#include "otimizacao/simann.h"

namespace qzt::fuzz {

class ObservadorInterrompivel : public ObservadorSA {
public:
    explicit ObservadorInterrompivel(TSimAnn& sa) : sa_(sa) {}
    void MostrarAtual(int64_t) override {}
    void MostrarMelhor(int64_t f) override { melhor = f; }
    void MostrarFim(double, long double) override {}
    void ProcessarEventos() override {
        if (limite > 0 && ++eventos >= limite) sa_.interromper = 1;
    }
    int64_t melhor = 0;
    int64_t eventos = 0;
    int64_t limite = 0;  // interrupt at this event call (0: never)

private:
    TSimAnn& sa_;
};

}  // namespace qzt::fuzz

#pragma once
// Every roster of a tiny month, for the brute-force checks (the tests and the
// monthly fuzz target): header-only, so that the fuzz target needs no test
// library.
#include <algorithm>
#include <vector>

#include "modelo/avaliadorem.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"

namespace qzt::teste {

// Every roster with the days off of `esc`, from run k on: on each run, every
// way of handing its duties to the crews that work it; `visitar` gets each
// one evaluated.
template <class F>
void TodasAsEscalas(TEscMensal& esc, const TEstruturaMes& est, const TParQztEM& par, const TPesosEM& pesos,
                    size_t k, F&& visitar) {
    if (k == est.dias.size()) {
        Avaliar(esc, est, par, pesos);
        visitar(static_cast<const TEscMensal&>(esc));
        return;
    }
    std::vector<TDias*> entradas;
    std::vector<int32_t> duties;
    for (auto& t : esc.tripulacoes) {
        if (t->dias[k].iJornada >= 0) {
            entradas.push_back(&t->dias[k]);
            duties.push_back(t->dias[k].iJornada);
        }
    }
    std::sort(duties.begin(), duties.end());
    do {
        for (size_t i = 0; i < entradas.size(); ++i) entradas[i]->iJornada = duties[i];
        TodasAsEscalas(esc, est, par, pesos, k + 1, visitar);
    } while (std::next_permutation(duties.begin(), duties.end()));
}

}  // namespace qzt::teste

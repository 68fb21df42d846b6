/*
 * Implements the two three-way task comparisons and sorts owned task lists by them, comparing the
 * tasks the pointers own rather than the pointers.
 */
#include "modelo/tar_jorn.h"

#include <algorithm>

namespace qzt {

int CompararDuracao(const TTar_Jorn& a, const TTar_Jorn& b) {
    // Subtracting in 64 bits keeps hFim - hIni from overflowing for any pair of 32-bit times.
    const int64_t da = int64_t{a.hFim} - a.hIni;
    const int64_t db = int64_t{b.hFim} - b.hIni;
    return da < db ? -1 : (da == db ? 0 : 1);
}

int CompararInicio(const TTar_Jorn& a, const TTar_Jorn& b) {
    return a.hIni < b.hIni ? -1 : (a.hIni == b.hIni ? 0 : 1);
}

void OrdenarPorDuracao(ListaTarefas& lista) {
    std::sort(lista.begin(), lista.end(),
              [](const auto& a, const auto& b) { return CompararDuracao(*a, *b) < 0; });
}

void OrdenarPorInicio(ListaTarefas& lista) {
    std::sort(lista.begin(), lista.end(),
              [](const auto& a, const auto& b) { return CompararInicio(*a, *b) < 0; });
}

}  // namespace qzt

#include "base/aleatorio.h"

namespace qzt {

namespace detalhe {
// Fixed initial state of every start.
uint64_t g_estadoAleatorio = 0x51A7C0DE2003ULL;
}  // namespace detalhe

void DefinirSemente(uint64_t semente) { detalhe::g_estadoAleatorio = semente; }

uint64_t EstadoAleatorio() { return detalhe::g_estadoAleatorio; }

void RestaurarEstadoAleatorio(uint64_t estado) { detalhe::g_estadoAleatorio = estado; }

}  // namespace qzt

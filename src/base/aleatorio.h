#pragma once
// The one pseudo-random generator of the process. It starts from a fixed state,
// so every start of the application replays the same sequence through the
// initial construction and every annealing run; the application never reseeds
// it. Only the batch tool's --semente (and tests, through the state functions)
// set it.
#include <cstdint>

namespace qzt {

// Next value of the generator: a non-negative 31-bit integer (0 .. 2^31-1).
inline uint32_t ProximoAleatorio31();

// Uniform integer in 0 .. n-1 (the next 31-bit value modulo n); 0 when n <= 0.
inline int32_t Aleatorio(int32_t n);

// Starts the generator from `semente` (batch tool only).
void DefinirSemente(uint64_t semente);

// The whole generator state, to replay a sequence in tests.
uint64_t EstadoAleatorio();
void RestaurarEstadoAleatorio(uint64_t estado);

namespace detalhe {
extern uint64_t g_estadoAleatorio;
}

// splitmix64: one add and three multiply-xorshift rounds per value, full
// period 2^64, the 31 high bits of the mixed value are returned.
inline uint32_t ProximoAleatorio31() {
    uint64_t z = (detalhe::g_estadoAleatorio += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    z ^= z >> 31;
    return static_cast<uint32_t>(z >> 33);
}

inline int32_t Aleatorio(int32_t n) {
    if (n <= 0) return 0;
    return static_cast<int32_t>(ProximoAleatorio31() % static_cast<uint32_t>(n));
}

}  // namespace qzt

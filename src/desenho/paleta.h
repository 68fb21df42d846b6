#pragma once
// The colours of the pictures, as 0xRRGGBB. Categories (vehicles, lines,
// crews) take the Okabe–Ito colours without their vermillion and black, so
// that they stay apart for readers with any of the three kinds of colour
// blindness and none of them is taken for a breach; breaches are a dark red
// that every category colour differs from in lightness or hue, and they are
// also drawn with a cross hatch, so that they never depend on hue alone.
#include <cstddef>
#include <cstdint>

namespace qzt {

inline constexpr uint32_t kPaletaCategorias[] = {
    0xE69F00,  // orange
    0x56B4E9,  // sky blue
    0x009E73,  // bluish green
    0xF0E442,  // yellow
    0x0072B2,  // blue
    0xCC79A7,  // reddish purple
};
inline constexpr size_t kNumCategorias = sizeof(kPaletaCategorias) / sizeof(kPaletaCategorias[0]);

inline constexpr uint32_t kCorViolacao = 0xA00000;     // breaches
inline constexpr uint32_t kCorPegadaSimples = 0x56B4E9; // single-spell duty
inline constexpr uint32_t kCorPegadaDupla = 0xE69F00;   // split duty
inline constexpr uint32_t kCorOcioso = 0x808080;        // idle gaps, virtual task hatch
inline constexpr uint32_t kCorFimDeSemana = 0xE4E4E4;   // Saturday and Sunday columns
inline constexpr uint32_t kCorFeriado = 0xF6E7A6;       // holiday columns
inline constexpr uint32_t kCorAtual = 0x0072B2;         // convergence: current objective
inline constexpr uint32_t kCorMelhor = 0xE69F00;        // convergence: best objective
inline constexpr uint32_t kCorLimite = 0x009E73;        // convergence: bound

// `a` moved `parte` percent of the way to `b`, channel by channel.
inline uint32_t MisturarCor(uint32_t a, uint32_t b, uint32_t parte) {
    uint32_t r = 0;
    for (int s = 0; s <= 16; s += 8) {
        const uint32_t ca = (a >> s) & 0xFF, cb = (b >> s) & 0xFF;
        r |= ((ca * (100 - parte) + cb * parte + 50) / 100) << s;
    }
    return r;
}

// Category colour number i (any i >= 0). The first six are the palette; the
// next six its colours darkened, the six after them lightened, so that
// eighteen categories (the lines of a depot) never share a colour; from the
// nineteenth on the colours repeat.
inline uint32_t CorCategoria(size_t i) {
    const uint32_t base = kPaletaCategorias[i % kNumCategorias];
    switch ((i / kNumCategorias) % 3) {
        case 0: return base;
        case 1: return MisturarCor(base, 0x000000, 45);
        default: return MisturarCor(base, 0xFFFFFF, 55);
    }
}
inline constexpr size_t kNumCoresCategorias = 3 * kNumCategorias;

// Black or white, whichever reads better on `fundo`.
inline uint32_t CorTextoSobre(uint32_t fundo) {
    const uint32_t r = (fundo >> 16) & 0xFF, g = (fundo >> 8) & 0xFF, b = fundo & 0xFF;
    return (299 * r + 587 * g + 114 * b) / 1000 >= 128 ? 0x000000 : 0xFFFFFF;
}

}  // namespace qzt

// The colours of the pictures stay apart for readers with protanopia,
// deuteranopia or tritanopia (simulated with the matrices of Machado, Oliveira
// and Fernandes, 2009, at full severity), and no category colour is taken for
// a breach.
#include "desenho/paleta.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace qzt {
namespace {

using Rgb = std::array<double, 3>;  // linear RGB, 0..1

double Linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

Rgb Linear(uint32_t cor) {
    return {Linear(((cor >> 16) & 0xFF) / 255.0), Linear(((cor >> 8) & 0xFF) / 255.0), Linear((cor & 0xFF) / 255.0)};
}

using Matriz = std::array<std::array<double, 3>, 3>;
const Matriz kNormal = {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
const Matriz kProtan = {{{0.152286, 1.052583, -0.204868}, {0.114503, 0.786281, 0.099216}, {-0.003882, -0.048116, 1.051998}}};
const Matriz kDeutan = {{{0.367322, 0.860646, -0.227968}, {0.280085, 0.672501, 0.047413}, {-0.011820, 0.042940, 0.968881}}};
const Matriz kTritan = {{{1.255528, -0.076749, -0.178779}, {-0.078411, 0.930809, 0.147602}, {0.004733, 0.691367, 0.303900}}};

Rgb Simular(const Matriz& m, const Rgb& c) {
    Rgb r{};
    for (int i = 0; i < 3; ++i) {
        r[i] = std::clamp(m[i][0] * c[0] + m[i][1] * c[1] + m[i][2] * c[2], 0.0, 1.0);
    }
    return r;
}

// CIE L*a*b* (D65) of a linear RGB colour.
Rgb Lab(const Rgb& c) {
    const double x = (0.4124 * c[0] + 0.3576 * c[1] + 0.1805 * c[2]) / 0.95047;
    const double y = 0.2126 * c[0] + 0.7152 * c[1] + 0.0722 * c[2];
    const double z = (0.0193 * c[0] + 0.1192 * c[1] + 0.9505 * c[2]) / 1.08883;
    auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distancia(const Matriz& m, uint32_t a, uint32_t b) {
    const Rgb la = Lab(Simular(m, Linear(a))), lb = Lab(Simular(m, Linear(b)));
    return std::sqrt((la[0] - lb[0]) * (la[0] - lb[0]) + (la[1] - lb[1]) * (la[1] - lb[1]) +
                     (la[2] - lb[2]) * (la[2] - lb[2]));
}

TEST(Paleta, CoresDistintasParaDaltonicos) {
    const struct {
        const char* nome;
        const Matriz& m;
    } visoes[] = {{"normal", kNormal}, {"protanopia", kProtan}, {"deuteranopia", kDeutan}, {"tritanopia", kTritan}};
    for (const auto& v : visoes) {
        SCOPED_TRACE(v.nome);
        for (size_t i = 0; i < kNumCategorias; ++i) {
            for (size_t j = i + 1; j < kNumCategorias; ++j) {
                EXPECT_GE(Distancia(v.m, kPaletaCategorias[i], kPaletaCategorias[j]), 15) << i << " " << j;
            }
            EXPECT_GE(Distancia(v.m, kPaletaCategorias[i], kCorViolacao), 30) << i;
        }
        EXPECT_GE(Distancia(v.m, kCorPegadaSimples, kCorPegadaDupla), 15);
        EXPECT_GE(Distancia(v.m, kCorAtual, kCorMelhor), 15);
    }
    // The labels on the bars stay readable.
    for (uint32_t c : kPaletaCategorias) {
        const uint32_t t = CorTextoSobre(c);
        EXPECT_GE(Distancia(kNormal, c, t), 35) << std::hex << c;
    }
}

// Eighteen lines of a depot get eighteen colours (lines 101 and 107 used to
// share one): every pair apart to normal vision, none taken for a breach, the
// labels readable on each.
TEST(Paleta, DezoitoCategoriasDistintas) {
    for (size_t i = 0; i < kNumCoresCategorias; ++i) {
        for (size_t j = i + 1; j < kNumCoresCategorias; ++j) {
            EXPECT_GE(Distancia(kNormal, CorCategoria(i), CorCategoria(j)), 10) << i << " " << j;
        }
        EXPECT_GE(Distancia(kNormal, CorCategoria(i), kCorViolacao), 20) << i;
        EXPECT_GE(Distancia(kNormal, CorCategoria(i), CorTextoSobre(CorCategoria(i))), 35) << i;
    }
    EXPECT_EQ(CorCategoria(kNumCoresCategorias), CorCategoria(0));
}

}  // namespace
}  // namespace qzt

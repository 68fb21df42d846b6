/*
 * Checks the shared random generator. Zero and negative bounds give 0, and a bound of 7 gives
 * values in [0, 7) spread evenly. ProximoAleatorio31 reaches the top of the 31-bit range.
 * Restoring a saved state, or giving the same seed again, replays the same sequence.
 */
#include "base/aleatorio.h"

#include <gtest/gtest.h>
#include <vector>

namespace qzt {
namespace {

TEST(Aleatorio, FaixaEUniformidade) {
    EXPECT_EQ(Aleatorio(0), 0);
    EXPECT_EQ(Aleatorio(-3), 0);
    std::vector<int> contagem(7, 0);
    for (int i = 0; i < 70000; ++i) {
        const int32_t k = Aleatorio(7);
        ASSERT_GE(k, 0);
        ASSERT_LT(k, 7);
        ++contagem[static_cast<size_t>(k)];
    }
    // 70000 draws over 7 values give an expected 10000 each. The standard deviation is about
    // sqrt(70000·1/7·6/7) ≈ 93, so the 500 margin is more than five deviations.
    for (int c : contagem) EXPECT_NEAR(c, 10000, 500);
    uint32_t maior = 0;
    for (int i = 0; i < 100000; ++i) maior = std::max(maior, ProximoAleatorio31());
    EXPECT_LE(maior, 2147483647u);
    // This shows the maximum actually gets near 2147483647, not just stays below it.
    EXPECT_GT(maior, 2147483647u - 100000u);
}

TEST(Aleatorio, MesmoEstadoMesmaSequencia) {
    const uint64_t estado = EstadoAleatorio();
    std::vector<int32_t> a, b;
    for (int i = 0; i < 100; ++i) a.push_back(Aleatorio(1000));
    RestaurarEstadoAleatorio(estado);
    for (int i = 0; i < 100; ++i) b.push_back(Aleatorio(1000));
    EXPECT_EQ(a, b);
    DefinirSemente(42);
    const int32_t x = Aleatorio(1 << 30);
    DefinirSemente(42);
    EXPECT_EQ(Aleatorio(1 << 30), x);
}

}  // namespace
}  // namespace qzt

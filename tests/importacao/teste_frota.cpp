#include "importacao/frota.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <tuple>
#include <vector>

namespace qzt {
namespace {

// The rules of frota.h, written out pair by pair.
bool Segue(const ViagemFrota& a, const ViagemFrota& b, const RegrasFrota& r, int32_t& desloc) {
    desloc = 0;
    const int32_t minimo = a.hFim == a.hIni ? a.hIni + 1 : a.hIni;
    if (a.pFim == b.pIni) return b.hIni >= std::max(minimo, a.hFim + r.esperaMinima);
    if (static_cast<size_t>(a.pFim) >= r.deslocamentos.size()) return false;
    for (const auto& [q, d] : r.deslocamentos[static_cast<size_t>(a.pFim)]) {
        if (q == b.pIni && d <= r.deslocamentoMaximo && b.hIni >= a.hFim + d) {
            desloc = d;
            return true;
        }
    }
    return false;
}

// Every way of giving each trip a successor (or none), each trip at most one
// predecessor: the least (vehicles, deadhead plus waiting, deadhead).
using Custo = std::tuple<int64_t, int64_t, int64_t>;
void Exaustivo(const std::vector<ViagemFrota>& vs, const RegrasFrota& r, size_t i, std::vector<char>& tomado,
               Custo atual, Custo& melhor) {
    // At most one more link per trip left: no better than `melhor`, stop.
    if (std::get<0>(atual) - static_cast<int64_t>(vs.size() - i) > std::get<0>(melhor)) return;
    if (i == vs.size()) {
        melhor = std::min(melhor, atual);
        return;
    }
    Exaustivo(vs, r, i + 1, tomado, atual, melhor);
    for (size_t j = 0; j < vs.size(); ++j) {
        int32_t d = 0;
        if (j == i || tomado[j] || !Segue(vs[i], vs[j], r, d)) continue;
        tomado[j] = 1;
        const auto [veic, tempo, desloc] = atual;
        Exaustivo(vs, r, i + 1, tomado, {veic - 1, tempo + vs[j].hIni - vs[i].hFim, desloc + d}, melhor);
        tomado[j] = 0;
    }
}

// Random small days: few points and minutes, so that many trips share
// departure nodes, end where others start, or last no minute at all.
TEST(Frota, MenorFrotaEMenorTempoComoABuscaExaustiva) {
    std::mt19937 gerador(12345);
    auto sorteio = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(gerador); };
    for (int caso = 0; caso < 400; ++caso) {
        SCOPED_TRACE(caso);
        const int nPontos = sorteio(1, 4);
        const int n = sorteio(1, 8);
        std::vector<ViagemFrota> vs;
        for (int k = 0; k < n; ++k) {
            ViagemFrota v;
            v.pIni = sorteio(0, nPontos - 1);
            v.pFim = sorteio(0, nPontos - 1);
            v.hIni = sorteio(0, 40);
            v.hFim = v.hIni + sorteio(0, 12);
            vs.push_back(v);
        }
        RegrasFrota r;
        r.esperaMinima = sorteio(0, 3);
        r.deslocamentoMaximo = sorteio(0, 6);
        r.deslocamentos.resize(static_cast<size_t>(nPontos));
        for (int p = 0; p < nPontos; ++p) {
            for (int q = 0; q < nPontos; ++q) {
                if (p != q && sorteio(0, 2) > 0) r.deslocamentos[static_cast<size_t>(p)].emplace_back(q, sorteio(1, 8));
            }
        }
        const Frota f = MontarFrota(vs, r);

        // Every trip once; each link follows the rules with the deadhead said.
        std::vector<int> vezes(vs.size(), 0);
        int64_t desloc = 0, espera = 0;
        for (const auto& cadeia : f.veiculos) {
            ASSERT_FALSE(cadeia.empty());
            for (size_t k = 0; k < cadeia.size(); ++k) {
                ++vezes[static_cast<size_t>(cadeia[k])];
                if (k + 1 == cadeia.size()) {
                    EXPECT_EQ(f.deslocamentoApos[static_cast<size_t>(cadeia[k])], 0);
                    continue;
                }
                const ViagemFrota &a = vs[static_cast<size_t>(cadeia[k])], &b = vs[static_cast<size_t>(cadeia[k + 1])];
                int32_t d = 0;
                ASSERT_TRUE(Segue(a, b, r, d)) << cadeia[k] << " -> " << cadeia[k + 1];
                const int32_t dito = f.deslocamentoApos[static_cast<size_t>(cadeia[k])];
                EXPECT_EQ(dito > 0, a.pFim != b.pIni);
                EXPECT_LE(a.hFim + dito, b.hIni);
                desloc += dito;
                espera += b.hIni - a.hFim - dito;
            }
        }
        EXPECT_EQ(vezes, std::vector<int>(vs.size(), 1));
        EXPECT_EQ(f.deslocamento, desloc);
        EXPECT_EQ(f.espera, espera);

        std::vector<char> tomado(vs.size(), 0);
        Custo melhor{INT64_MAX, INT64_MAX, INT64_MAX};
        Exaustivo(vs, r, 0, tomado, {static_cast<int64_t>(vs.size()), 0, 0}, melhor);
        EXPECT_EQ(static_cast<int64_t>(f.veiculos.size()), std::get<0>(melhor));
        EXPECT_EQ(f.deslocamento + f.espera, std::get<1>(melhor));
        EXPECT_EQ(f.deslocamento, std::get<2>(melhor));
    }
}

// A peak of trips out and back between two terminals: the fleet is the most
// trips under way at once when turns are free, and grows with the minimum
// layover; a deadhead lets a vehicle cross to the other terminal.
TEST(Frota, TerminaisCasosConhecidos) {
    // Three trips A->B 0-30, 10-40, 20-50; back B->A at 40, 50, 60.
    std::vector<ViagemFrota> vs = {{0, 0, 1, 30}, {0, 10, 1, 40}, {0, 20, 1, 50},
                                   {1, 40, 0, 70}, {1, 50, 0, 80}, {1, 60, 0, 90}};
    RegrasFrota r;
    struct Caso {
        int32_t espera;
        size_t frota;
    };
    for (const Caso c : {Caso{0, 3}, Caso{10, 3}, Caso{11, 4}, Caso{30, 5}, Caso{31, 6}}) {
        SCOPED_TRACE(c.espera);
        r.esperaMinima = c.espera;
        EXPECT_EQ(MontarFrota(vs, r).veiculos.size(), c.frota);
    }
    // B->A at 35 and A->B at 38: with a 2-minute deadhead between the
    // terminals one vehicle runs both (and waits 1 minute).
    r.esperaMinima = 0;
    r.deslocamentoMaximo = 5;
    r.deslocamentos = {{{1, 2}}, {{0, 2}}};
    const Frota f = MontarFrota({{1, 0, 0, 35}, {1, 38, 0, 60}}, r);
    ASSERT_EQ(f.veiculos.size(), 1u);
    EXPECT_EQ(f.deslocamento, 2);
    EXPECT_EQ(f.espera, 1);
    r.deslocamentoMaximo = 1;
    EXPECT_EQ(MontarFrota({{1, 0, 0, 35}, {1, 38, 0, 60}}, r).veiculos.size(), 2u);
}

TEST(Frota, MinutosDeDeslocamento) {
    // 20 km/h is 333.3 m a minute; x 1.3 for the streets.
    EXPECT_EQ(MinutosDeslocamento(0, 20), 0);
    EXPECT_EQ(MinutosDeslocamento(1, 20), 1);
    EXPECT_EQ(MinutosDeslocamento(1000, 20), 4);      // 3.9 min
    EXPECT_EQ(MinutosDeslocamento(1000 / 1.3, 20), 3);  // exactly 3 min
    EXPECT_EQ(MinutosDeslocamento(10000, 60), 13);
}

}  // namespace
}  // namespace qzt

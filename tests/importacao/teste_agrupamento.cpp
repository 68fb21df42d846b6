#include "importacao/agrupamento.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace qzt {
namespace {

ParadaAgrupar Em(double lat, double lon, std::string estacao = "") {
    static int n = 0;
    return {estacao.empty() ? "s" + std::to_string(++n) : estacao, lat, lon, true};
}

// A point `metros` east of (lat, lon).
double Leste(double lat, double lon, double metros) {
    return lon + metros / (111195.0 * std::cos(lat * kGrauEmRadianos));
}

// The grouping rule written out with every pair: each unit joins the nearest
// centre within the radius (the lower group on a tie), or starts a group.
std::vector<int32_t> GruposPorForcaBruta(const std::vector<ParadaAgrupar>& ps, double raio) {
    std::vector<int32_t> grupo(ps.size(), -1), centros;
    for (size_t i = 0; i < ps.size(); ++i) {
        int32_t melhor = -1;
        double menor = 0;
        for (size_t g = 0; g < centros.size(); ++g) {
            const ParadaAgrupar& c = ps[static_cast<size_t>(centros[g])];
            const double d = DistanciaMetros(ps[i].lat, ps[i].lon, c.lat, c.lon);
            if (d <= raio && (melhor < 0 || d < menor)) {
                melhor = static_cast<int32_t>(g);
                menor = d;
            }
        }
        if (melhor < 0) {
            melhor = static_cast<int32_t>(centros.size());
            centros.push_back(static_cast<int32_t>(i));
        }
        grupo[i] = melhor;
    }
    return grupo;
}

TEST(Agrupamento, ComoAForcaBrutaEmQualquerLatitude) {
    std::mt19937 gerador(7);
    // Far from longitude 0 and at high latitudes one longitude step for all
    // cells must still find every stop within the radius; also across the
    // 180th meridian.
    const double centros[][2] = {{61.0, 25.0}, {-33.9, 151.2}, {0.0, 179.999}, {78.2, 15.6}, {61.0, 150.0}};
    for (const auto& c : centros) {
        SCOPED_TRACE(c[0]);
        std::uniform_real_distribution<double> dLat(-0.01, 0.01), dLon(-0.02, 0.02);
        std::vector<ParadaAgrupar> ps;
        for (int k = 0; k < 600; ++k) {
            double lon = c[1] + dLon(gerador);
            if (lon > 180) lon -= 360;
            ps.push_back(Em(c[0] + dLat(gerador), lon));
        }
        const Agrupamento a = AgruparParadas(ps, 150);
        EXPECT_EQ(a.grupo, GruposPorForcaBruta(ps, 150));
        for (size_t i = 0; i < ps.size(); ++i) {
            const ParadaAgrupar& ct = ps[static_cast<size_t>(a.centro[static_cast<size_t>(a.grupo[i])])];
            EXPECT_LE(DistanciaMetros(ps[i].lat, ps[i].lon, ct.lat, ct.lon), 150.0);
        }
        std::vector<PontoGeo> pontos;
        for (const auto& p : ps) pontos.push_back({p.lat, p.lon, true});
        const auto prox = PontosProximos(pontos, 400);
        for (size_t i = 0; i < ps.size(); ++i) {
            size_t esperado = 0;
            for (size_t j = 0; j < ps.size(); ++j) {
                if (j != i && DistanciaMetros(ps[i].lat, ps[i].lon, ps[j].lat, ps[j].lon) <= 400) ++esperado;
            }
            EXPECT_EQ(prox[i].size(), esperado) << i;
        }
    }
}

TEST(Agrupamento, CorredorEstacoesESemCoordenadas) {
    // Six stops 140 m apart along a street: never one point; no point wider
    // than twice the radius.
    std::vector<ParadaAgrupar> corredor;
    for (int k = 0; k < 6; ++k) corredor.push_back(Em(-23.55, Leste(-23.55, -46.63, 140.0 * k)));
    const Agrupamento a = AgruparParadas(corredor, 150);
    EXPECT_EQ(a.grupo, (std::vector<int32_t>{0, 0, 1, 1, 2, 2}));
    EXPECT_EQ(a.ambiguas, (std::vector<int32_t>{}));

    // A stop halfway between two centres 200 m apart could join either: said.
    std::vector<ParadaAgrupar> meio = {Em(10, Leste(10, 20, 0)), Em(10, Leste(10, 20, 200)), Em(10, Leste(10, 20, 90))};
    const Agrupamento b = AgruparParadas(meio, 150);
    EXPECT_EQ(b.grupo, (std::vector<int32_t>{0, 1, 0}));
    EXPECT_EQ(b.ambiguas, (std::vector<int32_t>{2}));

    // One station's platforms 2 km apart are one point; a stop without
    // coordinates is a point of its own; radius 0 merges only stations.
    std::vector<ParadaAgrupar> est = {Em(10, 20, "E"), Em(10, Leste(10, 20, 2000), "E"), {"x", 0, 0, false},
                                      Em(10, Leste(10, 20, 50))};
    EXPECT_EQ(AgruparParadas(est, 150).grupo, (std::vector<int32_t>{0, 0, 1, 0}));
    EXPECT_EQ(AgruparParadas(est, 0).grupo, (std::vector<int32_t>{0, 0, 1, 2}));

    // Forty thousand stops on one spot: one point (in linear time).
    std::vector<ParadaAgrupar> mesmo(40000, Em(1, 1));
    for (size_t k = 0; k < mesmo.size(); ++k) mesmo[k].estacao = "m" + std::to_string(k);
    const Agrupamento c = AgruparParadas(mesmo, 150);
    EXPECT_EQ(c.centro.size(), 1u);
}

}  // namespace
}  // namespace qzt

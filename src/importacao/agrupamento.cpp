/*
 * Groups stops by station key and then by distance, and lists the pairs of points within a radius.
 * Both entry points build a Grade whose cells are at least the radius tall and wide. They insert
 * indices and, for each query point, take the candidates from the surrounding cells via Vizinhos,
 * keeping only those whose exact great-circle distance from DistanciaMetros is within the radius.
 * In AgruparParadas the grid holds group centres, inserted as groups are created, so each unit
 * sees only groups started by earlier units.
 */
#include "importacao/agrupamento.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace qzt {

namespace {

// Cells at least `raio` metres tall and wide everywhere between the latitudes
// of the points (one longitude step for all, taken at the largest latitude),
// wrapping around the 180th meridian. Close points share a cell or
// neighbouring ones.
class Grade {
public:
    Grade(double raioMetros, double latMaximaAbs) {
        // The radius is converted to degrees at about 111 km per degree. The 1e-9 floor avoids a
        // zero step, and the 0.1% widening keeps rounding from making a cell shorter than the
        // radius. For example, 1000 m gives about 0.009018°.
        passoLat_ = std::max(raioMetros / 111000.0, 1e-9) * 1.001;
        // A degree of longitude shrinks with the cosine of latitude, so the step taken at the
        // largest latitude is wide enough everywhere below it. At the poles the cosine nears zero,
        // and a single 360° column is used.
        const double cosseno = std::cos(std::min(90.0, latMaximaAbs) * kGrauEmRadianos);
        const double passoLon = cosseno > 1e-6 ? passoLat_ / cosseno : 360.0;
        // Flooring keeps every column at least `passoLon` wide, and `passoLon_` then divides 360
        // exactly, so columns wrap cleanly at the 180th meridian. For example, 1000 m at latitude
        // 60 gives 0.018036° and 19960 columns.
        nLon_ = passoLon >= 120.0 ? 1 : static_cast<int64_t>(std::floor(360.0 / passoLon));
        passoLon_ = 360.0 / static_cast<double>(nLon_);
    }

    int64_t Lat(double lat) const { return static_cast<int64_t>(std::floor((lat + 90.0) / passoLat_)); }
    int64_t Lon(double lon) const {
        const int64_t c = static_cast<int64_t>(std::floor((lon + 180.0) / passoLon_));
        // The double modulo maps negative indices, and lon = 180 exactly, into [0, nLon_).
        return ((c % nLon_) + nLon_) % nLon_;
    }
    // Multiplying by nLon_ + 1 keeps keys distinct, because the wrapped column is always below
    // nLon_. The column offsets -1 and +1 wrap across the meridian here.
    int64_t Chave(int64_t lat, int64_t lon) const { return lat * (nLon_ + 1) + ((lon % nLon_) + nLon_) % nLon_; }

    void Inserir(double lat, double lon, int32_t i) { celulas_[Chave(Lat(lat), Lon(lon))].push_back(i); }

    // Calls f(i) for every point inserted in the cells around (lat, lon).
    template <class F>
    void Vizinhos(double lat, double lon, F&& f) const {
        const int64_t cl = Lat(lat), cn = Lon(lon);
        // With fewer than three columns, each column is scanned once from 0. Scanning three would
        // visit a cell twice and call `f` twice for the same point.
        const int64_t nCols = std::min<int64_t>(nLon_, 3);
        for (int64_t dl = -1; dl <= 1; ++dl) {
            for (int64_t dn = 0; dn < nCols; ++dn) {
                auto it = celulas_.find(Chave(cl + dl, cn + dn - (nCols == 3 ? 1 : 0)));
                if (it == celulas_.end()) continue;
                for (int32_t i : it->second) f(i);
            }
        }
    }

private:
    double passoLat_ = 1, passoLon_ = 360;
    int64_t nLon_ = 1;
    std::unordered_map<int64_t, std::vector<int32_t>> celulas_;
};

// Largest absolute latitude among the points with coordinates, or 0 when none have them.
template <class T>
double LatMaxima(const std::vector<T>& v) {
    double m = 0;
    for (const T& p : v) {
        if (p.temCoordenadas) m = std::max(m, std::fabs(p.lat));
    }
    return m;
}

}  // namespace

double DistanciaMetros(double lat1, double lon1, double lat2, double lon2) {
    constexpr double kRaioTerra = 6371000.0;
    const double dLat = (lat2 - lat1) * kGrauEmRadianos, dLon = (lon2 - lon1) * kGrauEmRadianos;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * kGrauEmRadianos) * std::cos(lat2 * kGrauEmRadianos) * std::sin(dLon / 2) *
                         std::sin(dLon / 2);
    // Haversine formula. The clamp stops rounding from pushing the argument of asin above 1, which
    // would make it NaN.
    return 2 * kRaioTerra * std::asin(std::min(1.0, std::sqrt(a)));
}

Agrupamento AgruparParadas(const std::vector<ParadaAgrupar>& paradas, double raioMetros) {
    Agrupamento r;
    r.grupo.assign(paradas.size(), -1);
    // Units by station key, each at its first stop with coordinates.
    std::unordered_map<std::string, int32_t> unidadePorEstacao;
    std::vector<int32_t> unidade(paradas.size());
    std::vector<int32_t> posicao;  // per unit: a stop, or -1
    std::vector<int32_t> primeira;  // per unit: its first stop
    for (size_t i = 0; i < paradas.size(); ++i) {
        // Only the first occurrence of a station key creates a unit, numbered by `posicao.size()`.
        // Units are therefore numbered in input order of their first stop.
        auto [it, novo] = unidadePorEstacao.emplace(paradas[i].estacao, static_cast<int32_t>(posicao.size()));
        if (novo) {
            posicao.push_back(-1);
            primeira.push_back(static_cast<int32_t>(i));
        }
        unidade[i] = it->second;
        // A unit's position is its first stop with coordinates. If none of its stops has
        // coordinates, the position stays -1.
        if (posicao[static_cast<size_t>(it->second)] < 0 && paradas[i].temCoordenadas) {
            posicao[static_cast<size_t>(it->second)] = static_cast<int32_t>(i);
        }
    }
    // Units into groups, in order of their first stop.
    std::vector<int32_t> grupoDaUnidade(posicao.size(), -1);
    Grade grade(std::max(raioMetros, 1.0), LatMaxima(paradas));
    for (size_t u = 0; u < posicao.size(); ++u) {
        const int32_t p = posicao[u];
        // A unit without coordinates, or any unit when the radius is not positive, always starts
        // its own group.
        if (p >= 0 && raioMetros > 0) {
            const ParadaAgrupar& a = paradas[static_cast<size_t>(p)];
            int32_t melhor = -1, perto = 0;
            double menor = 0;
            grade.Vizinhos(a.lat, a.lon, [&](int32_t g) {
                const ParadaAgrupar& c = paradas[static_cast<size_t>(r.centro[static_cast<size_t>(g)])];
                const double d = DistanciaMetros(a.lat, a.lon, c.lat, c.lon);
                if (d > raioMetros) return;
                ++perto;
                // Ties in distance go to the lower group number, so the result does not depend on
                // the iteration order of the hash map.
                if (melhor < 0 || d < menor || (d == menor && g < melhor)) {
                    melhor = g;
                    menor = d;
                }
            });
            // The first stop of the unit is recorded even though the unit still joins the nearest
            // centre.
            if (perto > 1) r.ambiguas.push_back(primeira[u]);
            if (melhor >= 0) {
                grupoDaUnidade[u] = melhor;
                continue;
            }
        }
        // Group numbers are assigned in creation order. Only groups with a centre are inserted, so
        // groups centred on -1 are never joined by distance.
        grupoDaUnidade[u] = static_cast<int32_t>(r.centro.size());
        r.centro.push_back(p);
        if (p >= 0) grade.Inserir(paradas[static_cast<size_t>(p)].lat, paradas[static_cast<size_t>(p)].lon, grupoDaUnidade[u]);
    }
    // Each stop takes the group of its unit.
    for (size_t i = 0; i < paradas.size(); ++i) r.grupo[i] = grupoDaUnidade[static_cast<size_t>(unidade[i])];
    return r;
}

std::vector<std::vector<std::pair<int32_t, double>>> PontosProximos(const std::vector<PontoGeo>& pontos,
                                                                     double raioMetros) {
    std::vector<std::vector<std::pair<int32_t, double>>> r(pontos.size());
    // A non-positive radius yields an empty list for every point.
    if (raioMetros <= 0) return r;
    Grade grade(raioMetros, LatMaxima(pontos));
    for (size_t i = 0; i < pontos.size(); ++i) {
        if (pontos[i].temCoordenadas) grade.Inserir(pontos[i].lat, pontos[i].lon, static_cast<int32_t>(i));
    }
    for (size_t i = 0; i < pontos.size(); ++i) {
        const PontoGeo& a = pontos[i];
        if (!a.temCoordenadas) continue;
        grade.Vizinhos(a.lat, a.lon, [&](int32_t j) {
            // The point itself is skipped, because it lies in its own cell.
            if (static_cast<size_t>(j) == i) return;
            const PontoGeo& b = pontos[static_cast<size_t>(j)];
            const double d = DistanciaMetros(a.lat, a.lon, b.lat, b.lon);
            if (d <= raioMetros) r[i].emplace_back(j, d);
        });
        // Every cell is scanned once, so each neighbour appears once. Sorting the (index,
        // distance) pairs orders them by point index.
        std::sort(r[i].begin(), r[i].end());
    }
    return r;
}

}  // namespace qzt

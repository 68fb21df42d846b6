#pragma once
// Stops into relief points, and the pairs of points close enough for a
// deadhead: plain geometry over latitude and longitude, free of any file.
//
// Grouping: stops that share a station key (parent_station, or the stop
// itself) are one unit, placed at its first stop with coordinates. Units are
// taken in input order; each one joins the group of the nearest group centre
// within the radius, or else starts a group centred on itself. So every stop
// merged by distance stands within the radius of its group's centre, and no
// group is wider than twice the radius (a corridor of stops a little closer
// than the radius is not one point). Groups are numbered in input order of
// their first stop. Linear in the stops: the centres are more than a radius
// apart, so few of them share a cell of the grid.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace qzt {

inline constexpr double kGrauEmRadianos = 3.14159265358979323846 / 180.0;

// Great-circle distance in metres.
double DistanciaMetros(double lat1, double lon1, double lat2, double lon2);

struct ParadaAgrupar {
    std::string estacao;  // parent_station, or the stop's own id
    double lat = 0, lon = 0;
    bool temCoordenadas = false;
};

struct Agrupamento {
    std::vector<int32_t> grupo;       // per stop, 0-based
    std::vector<int32_t> centro;      // per group: the stop it is centred on (-1: no coordinates)
    std::vector<int32_t> ambiguas;    // stops whose unit lay within the radius of two or more centres
};

Agrupamento AgruparParadas(const std::vector<ParadaAgrupar>& paradas, double raioMetros);

// For each point with coordinates (latitude, longitude; `temCoordenadas`
// false: none), the other points within `raioMetros`, each with its distance
// in metres, in order of point. Grid search: linear in the points plus the
// pairs found.
struct PontoGeo {
    double lat = 0, lon = 0;
    bool temCoordenadas = false;
};
std::vector<std::vector<std::pair<int32_t, double>>> PontosProximos(const std::vector<PontoGeo>& pontos,
                                                                     double raioMetros);

}  // namespace qzt

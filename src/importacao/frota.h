#pragma once
// Vehicle scheduling: trips with their end points and times in, vehicle
// chains out, with the least number of vehicles; among those, the least
// deadhead plus waiting time between trips; among those, the least deadhead
// (this last level only while the costs fit 64 bits: up to some tens of
// thousands of trips). Exact: a minimum-cost flow (network simplex) on a
// time-space network.
//
// Trip j may follow trip i on one vehicle when
// - j starts at the point where i ends and leaves at least `esperaMinima`
//   minutes after i arrives, or
// - j starts at another point q, the deadhead from i's end point to q takes
//   d <= `deslocamentoMaximo` minutes (as given in `deslocamentos`), and j
//   leaves at least d minutes after i arrives.
// A trip of no duration (start and end in the same minute) is followed only
// by trips that leave a minute later or more.
//
// The network has, per point, one node per distinct departure minute, linked
// by waiting arcs, and one node per distinct arrival minute; the trips
// between two such nodes are one arc that carries exactly their number of
// vehicles. An arrival node links to the sink, to the next arrival node of
// its point (standing on), to the first departure node that the rules reach
// at its own point, and to that at each point within a deadhead (each arc
// only where the next arrival node does not reach the same departure). So its
// size grows with the distinct minutes of each point and the points within a
// deadhead, never with the pairs of compatible trips.
#include <cstdint>
#include <utility>
#include <vector>

namespace qzt {

struct ViagemFrota {
    int32_t pIni = 0, hIni = 0;  // point (0-based) and minutes
    int32_t pFim = 0, hFim = 0;
};

struct RegrasFrota {
    int32_t esperaMinima = 0;
    int32_t deslocamentoMaximo = 0;
    // Per point: the other points reachable by a deadhead, with its minutes
    // (at least 1). Points beyond `deslocamentoMaximo` are ignored.
    std::vector<std::vector<std::pair<int32_t, int32_t>>> deslocamentos;
};

struct Frota {
    // The trips of each vehicle in order; vehicles in order of first
    // departure (then of trip index).
    std::vector<std::vector<int32_t>> veiculos;
    // Per trip: the deadhead minutes after it (0 when the next trip starts at
    // its end point, or for a vehicle's last trip).
    std::vector<int32_t> deslocamentoApos;
    int64_t deslocamento = 0;  // total deadhead minutes
    int64_t espera = 0;        // total minutes standing between trips
};

// Every trip is on exactly one vehicle. Throws std::bad_alloc when the
// network does not fit in memory.
Frota MontarFrota(const std::vector<ViagemFrota>& viagens, const RegrasFrota& regras);

// Deadhead minutes for a straight-line distance: x 1.3 for the streets, at
// `kmh`, rounded up to the minute (at least 1 for any distance above 0).
int32_t MinutosDeslocamento(double metros, int32_t kmh);

}  // namespace qzt

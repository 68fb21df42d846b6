#include "importacao/frota.h"

#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>
#include <tuple>

namespace qzt {

int32_t MinutosDeslocamento(double metros, int32_t kmh) {
    if (!(metros > 0)) return 0;
    const double metrosPorMinuto = std::max(1, kmh) * 1000.0 / 60.0;
    const double minutos = std::ceil(metros * 1.3 / metrosPorMinuto - 1e-9);
    return static_cast<int32_t>(std::clamp(minutos, 1.0, 1e9));
}

namespace {

// A trip of no duration is taken to arrive a minute after it leaves.
int32_t ChegadaEfetiva(const ViagemFrota& v) { return std::max(v.hFim, v.hIni + 1); }

}  // namespace

Frota MontarFrota(const std::vector<ViagemFrota>& viagens, const RegrasFrota& regras) {
    using Grafo = lemon::SmartDigraph;
    using Simplex = lemon::NetworkSimplex<Grafo, int32_t, int64_t>;
    Frota r;
    const size_t n = viagens.size();
    r.deslocamentoApos.assign(n, 0);
    if (n == 0) return r;

    // Departure nodes, one per (point, minute), and arrival nodes, one per
    // (point, minute, no duration): trips that leave or arrive together
    // share them, so the network grows with the distinct times, not with
    // the trips.
    int32_t nPontos = static_cast<int32_t>(regras.deslocamentos.size());
    int32_t hMin = viagens[0].hIni, hMax = viagens[0].hFim;
    std::vector<std::pair<int32_t, int32_t>> partidas;
    std::vector<std::tuple<int32_t, int32_t, bool>> chegadas;
    partidas.reserve(n);
    chegadas.reserve(n);
    for (const ViagemFrota& v : viagens) {
        partidas.emplace_back(v.pIni, v.hIni);
        chegadas.emplace_back(v.pFim, v.hFim, v.hFim <= v.hIni);
        nPontos = std::max({nPontos, v.pIni + 1, v.pFim + 1});
        hMin = std::min(hMin, v.hIni);
        hMax = std::max(hMax, ChegadaEfetiva(v));
    }
    std::sort(partidas.begin(), partidas.end());
    partidas.erase(std::unique(partidas.begin(), partidas.end()), partidas.end());
    std::sort(chegadas.begin(), chegadas.end());
    chegadas.erase(std::unique(chegadas.begin(), chegadas.end()), chegadas.end());
    const size_t nD = partidas.size(), nA = chegadas.size();
    std::vector<size_t> inicioPonto(static_cast<size_t>(nPontos) + 1, nD);
    for (size_t k = nD; k-- > 0;) inicioPonto[static_cast<size_t>(partidas[k].first)] = k;
    for (size_t p = static_cast<size_t>(nPontos); p-- > 0;) inicioPonto[p] = std::min(inicioPonto[p], inicioPonto[p + 1]);
    // The first departure node at point p at or after minute h, or nD.
    auto primeiraApos = [&](int32_t p, int32_t h) -> size_t {
        const auto ini = partidas.begin() + static_cast<long>(inicioPonto[static_cast<size_t>(p)]);
        const auto fim = partidas.begin() + static_cast<long>(inicioPonto[static_cast<size_t>(p) + 1]);
        const auto it = std::lower_bound(ini, fim, std::make_pair(p, h));
        return it == fim ? nD : static_cast<size_t>(it - partidas.begin());
    };
    std::vector<size_t> noPartida(n), noChegada(n);
    for (size_t i = 0; i < n; ++i) {
        const ViagemFrota& v = viagens[i];
        noPartida[i] = primeiraApos(v.pIni, v.hIni);
        noChegada[i] = static_cast<size_t>(
            std::lower_bound(chegadas.begin(), chegadas.end(), std::make_tuple(v.pFim, v.hFim, v.hFim <= v.hIni)) -
            chegadas.begin());
    }

    // Costs: a vehicle costs more than any difference in the sum of the
    // vehicles' spans (first departure to last arrival), so the fleet is the
    // least; then the least span, which is the trips' own time (fixed) plus
    // the deadhead and waiting between them; then, when the three levels fit
    // the sums the solver makes (always for a depot's day; beyond some tens
    // of thousands of trips only the first two are kept), the least deadhead.
    const int64_t horizonte = int64_t{hMax} - hMin + 1;
    const int64_t pesoTempo3 = static_cast<int64_t>(n) * std::max(0, regras.deslocamentoMaximo) + 1;
    const long double nn = static_cast<long double>(n);
    const bool tresNiveis =
        nn * static_cast<long double>(pesoTempo3) * (nn * static_cast<long double>(horizonte) + 1) * 8 <
        std::ldexp(1.0L, 62);
    const int64_t pesoTempo = tresNiveis ? pesoTempo3 : 1;
    const int64_t custoVeiculo = pesoTempo * (static_cast<int64_t>(n) * horizonte + 1);
    const int32_t ilimitado = static_cast<int32_t>(n);

    Grafo g;
    g.reserveNode(static_cast<int>(nD + nA + 2));
    for (size_t k = 0; k < nD + nA + 2; ++k) g.addNode();
    const Grafo::Node fonte = g.nodeFromId(static_cast<int>(nD + nA));
    const Grafo::Node sumidouro = g.nodeFromId(static_cast<int>(nD + nA + 1));
    auto noD = [&](size_t k) { return g.nodeFromId(static_cast<int>(k)); };
    auto noA = [&](size_t k) { return g.nodeFromId(static_cast<int>(nD + k)); };
    Grafo::ArcMap<int32_t> inf(g), sup(g);
    Grafo::ArcMap<int64_t> custo(g);
    auto arco = [&](Grafo::Node a, Grafo::Node b, int32_t lo, int32_t hi, int64_t c) {
        const Grafo::Arc e = g.addArc(a, b);
        inf[e] = lo;
        sup[e] = hi;
        custo[e] = c;
        return e;
    };
    // Departure nodes: new vehicles, and waiting on to the next departure.
    std::vector<Grafo::Arc> arcoEntrada(nD);
    for (size_t k = 0; k < nD; ++k) {
        arcoEntrada[k] = arco(fonte, noD(k), 0, ilimitado, custoVeiculo - pesoTempo * partidas[k].second);
        if (k + 1 < nD && partidas[k + 1].first == partidas[k].first) arco(noD(k), noD(k + 1), 0, ilimitado, 0);
    }
    // Trips: the trips of one departure and one arrival node are one arc
    // that carries exactly their number of vehicles.
    {
        std::vector<size_t> ordem(n);
        for (size_t i = 0; i < n; ++i) ordem[i] = i;
        std::sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
            return std::tie(noPartida[a], noChegada[a], a) < std::tie(noPartida[b], noChegada[b], b);
        });
        for (size_t k = 0; k < n;) {
            size_t fim = k;
            while (fim < n && noPartida[ordem[fim]] == noPartida[ordem[k]] && noChegada[ordem[fim]] == noChegada[ordem[k]]) ++fim;
            const int32_t quantas = static_cast<int32_t>(fim - k);
            arco(noD(noPartida[ordem[k]]), noA(noChegada[ordem[k]]), quantas, quantas, 0);
            k = fim;
        }
    }
    // Arrival nodes: the vehicle ends its day, or goes on at its own point,
    // or after a deadhead to another point.
    struct Saida {
        Grafo::Arc arco;
        size_t destino;   // departure node; nD: the end of the day; nD + 1 + k: arrival node k
        int32_t deslocamento;
    };
    // A vehicle may also stand on to the next arrival node of its point, so
    // an arc that the next node has too (the same departure reached) is left
    // out: the arcs grow with the departures each point reaches, not with
    // every arrival times every point within a deadhead.
    std::vector<Saida> saidas;
    std::vector<size_t> inicioSaidas(nA + 1);
    auto mesmoPonto = [&](size_t k) {
        const auto [q, hFim, semDuracao] = chegadas[k];
        return primeiraApos(q, std::max(semDuracao ? hFim + 1 : hFim, hFim + regras.esperaMinima));
    };
    for (size_t k = 0; k < nA; ++k) {
        inicioSaidas[k] = saidas.size();
        const auto [q, hFim, semDuracao] = chegadas[k];
        const bool haProxima = k + 1 < nA && std::get<0>(chegadas[k + 1]) == q;
        saidas.push_back({arco(noA(k), sumidouro, 0, ilimitado, pesoTempo * hFim), nD, 0});
        const size_t mesmo = mesmoPonto(k);
        if (mesmo < nD && !(haProxima && mesmoPonto(k + 1) == mesmo)) {
            saidas.push_back({arco(noA(k), noD(mesmo), 0, ilimitado, 0), mesmo, 0});
        }
        if (static_cast<size_t>(q) < regras.deslocamentos.size()) {
            for (const auto& [outro, d0] : regras.deslocamentos[static_cast<size_t>(q)]) {
                const int32_t d = std::max(1, d0);
                if (outro == q || d > regras.deslocamentoMaximo) continue;
                const size_t destino = primeiraApos(outro, hFim + d);
                if (destino == nD) continue;
                if (haProxima && primeiraApos(outro, std::get<1>(chegadas[k + 1]) + d) == destino) continue;
                saidas.push_back({arco(noA(k), noD(destino), 0, ilimitado, tresNiveis ? d : 0), destino, d});
            }
        }
        if (haProxima) saidas.push_back({arco(noA(k), noA(k + 1), 0, ilimitado, 0), nD + 1 + k + 1, 0});
    }
    inicioSaidas[nA] = saidas.size();
    arco(fonte, sumidouro, 0, ilimitado, 0);

    Simplex ns(g);
    ns.lowerMap(inf).upperMap(sup).costMap(custo).stSupply(fonte, sumidouro, ilimitado);
    if (ns.run() != Simplex::OPTIMAL) throw std::logic_error("vehicle scheduling network without an optimal flow");

    // Vehicles from the flow, node by node in time order (an arrival before
    // a departure of the same minute): at each point, the vehicles that
    // stand there leave first come, first out.
    std::vector<std::pair<int32_t, size_t>> eventos;  // (minute, node: departures 0.., arrivals nD..)
    eventos.reserve(nD + nA);
    for (size_t k = 0; k < nA; ++k) {
        const auto [q, hFim, semDuracao] = chegadas[k];
        eventos.emplace_back(semDuracao ? hFim + 1 : hFim, nD + k);
    }
    for (size_t k = 0; k < nD; ++k) eventos.emplace_back(partidas[k].second, k);
    std::sort(eventos.begin(), eventos.end(), [&](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        const bool aChegada = a.second >= nD, bChegada = b.second >= nD;
        if (aChegada != bChegada) return aChegada;
        return a.second < b.second;
    });
    std::vector<std::vector<int32_t>> saem(nD);     // trips by departure node
    std::vector<std::deque<int32_t>> chegam(nA);    // vehicles by arrival node
    for (size_t i = 0; i < n; ++i) saem[noPartida[i]].push_back(static_cast<int32_t>(i));
    std::vector<std::vector<std::pair<int32_t, int32_t>>> entram(nD);  // (minute ready, vehicle)
    std::vector<std::deque<int32_t>> fila(static_cast<size_t>(nPontos));
    std::vector<int32_t> ultima;  // per vehicle: its last trip so far
    for (const auto& [minuto, no] : eventos) {
        if (no >= nD) {
            // The vehicles here: those standing on from the point's earlier
            // arrivals, then those of this node's trips. The newest end
            // their day; the others go on in order.
            const size_t k = no - nD;
            std::deque<int32_t>& vs = chegam[k];
            const size_t fimDia = static_cast<size_t>(ns.flow(saidas[inicioSaidas[k]].arco));
            if (fimDia > vs.size()) throw std::logic_error("vehicle flow does not balance");
            vs.resize(vs.size() - fimDia);
            std::vector<int32_t> levados;  // on to the next arrival node
            for (size_t s = inicioSaidas[k] + 1; s < inicioSaidas[k + 1]; ++s) {
                for (int32_t f = ns.flow(saidas[s].arco); f > 0; --f) {
                    if (vs.empty()) throw std::logic_error("vehicle flow does not balance");
                    const int32_t veic = vs.front();
                    vs.pop_front();
                    if (saidas[s].destino > nD) {
                        levados.push_back(veic);
                        continue;
                    }
                    const int32_t ultimaViagem = ultima[static_cast<size_t>(veic)];
                    r.deslocamentoApos[static_cast<size_t>(ultimaViagem)] = saidas[s].deslocamento;
                    entram[saidas[s].destino].emplace_back(
                        viagens[static_cast<size_t>(ultimaViagem)].hFim + saidas[s].deslocamento, veic);
                }
            }
            if (!vs.empty()) throw std::logic_error("vehicle flow does not balance");
            if (!levados.empty()) chegam[k + 1].insert(chegam[k + 1].begin(), levados.begin(), levados.end());
            continue;
        }
        auto& f = fila[static_cast<size_t>(partidas[no].first)];
        std::sort(entram[no].begin(), entram[no].end());
        for (const auto& [pronto, veic] : entram[no]) f.push_back(veic);
        for (int32_t novos = ns.flow(arcoEntrada[no]); novos > 0; --novos) {
            f.push_back(static_cast<int32_t>(r.veiculos.size()));
            r.veiculos.emplace_back();
            ultima.push_back(-1);
        }
        for (int32_t i : saem[no]) {
            if (f.empty()) throw std::logic_error("vehicle flow does not balance");
            const int32_t veic = f.front();
            f.pop_front();
            r.veiculos[static_cast<size_t>(veic)].push_back(i);
            ultima[static_cast<size_t>(veic)] = i;
            chegam[noChegada[static_cast<size_t>(i)]].push_back(veic);
        }
    }
    std::sort(r.veiculos.begin(), r.veiculos.end(), [&](const std::vector<int32_t>& a, const std::vector<int32_t>& b) {
        const ViagemFrota &x = viagens[static_cast<size_t>(a.front())], &y = viagens[static_cast<size_t>(b.front())];
        return x.hIni != y.hIni ? x.hIni < y.hIni : a.front() < b.front();
    });
    for (const auto& vs : r.veiculos) {
        for (size_t k = 0; k + 1 < vs.size(); ++k) {
            const ViagemFrota &a = viagens[static_cast<size_t>(vs[k])], &b = viagens[static_cast<size_t>(vs[k + 1])];
            const int32_t d = r.deslocamentoApos[static_cast<size_t>(vs[k])];
            r.deslocamento += d;
            r.espera += b.hIni - a.hFim - d;
        }
        r.deslocamentoApos[static_cast<size_t>(vs.back())] = 0;
    }
    return r;
}

}  // namespace qzt

#include "importacao/frota.h"

#include <lemon/network_simplex.h>
#include <lemon/smart_graph.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <stdexcept>

namespace qzt {

int32_t MinutosDeslocamento(double metros, int32_t kmh) {
    if (!(metros > 0)) return 0;
    const double metrosPorMinuto = std::max(1, kmh) * 1000.0 / 60.0;
    const double minutos = std::ceil(metros * 1.3 / metrosPorMinuto - 1e-9);
    return static_cast<int32_t>(std::clamp(minutos, 1.0, 1e9));
}

Frota MontarFrota(const std::vector<ViagemFrota>& viagens, const RegrasFrota& regras) {
    using Grafo = lemon::SmartDigraph;
    Frota r;
    const size_t n = viagens.size();
    r.deslocamentoApos.assign(n, 0);
    if (n == 0) return r;

    // Departure nodes: one per (point, time), sorted.
    std::vector<std::pair<int32_t, int32_t>> partidas;  // (point, minute)
    partidas.reserve(n);
    int32_t nPontos = static_cast<int32_t>(regras.deslocamentos.size());
    int32_t hMin = viagens[0].hIni, hMax = viagens[0].hFim;
    for (const ViagemFrota& v : viagens) {
        partidas.emplace_back(v.pIni, v.hIni);
        nPontos = std::max({nPontos, v.pIni + 1, v.pFim + 1});
        hMin = std::min(hMin, v.hIni);
        hMax = std::max(hMax, v.hFim);
    }
    std::sort(partidas.begin(), partidas.end());
    partidas.erase(std::unique(partidas.begin(), partidas.end()), partidas.end());
    const size_t nD = partidas.size();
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

    Grafo g;
    g.reserveNode(static_cast<int>(nD + n + 2));
    for (size_t k = 0; k < nD + n + 2; ++k) g.addNode();
    const Grafo::Node fonte = g.nodeFromId(static_cast<int>(nD + n)), sumidouro = g.nodeFromId(static_cast<int>(nD + n + 1));
    auto noD = [&](size_t k) { return g.nodeFromId(static_cast<int>(k)); };
    auto noA = [&](size_t i) { return g.nodeFromId(static_cast<int>(nD + i)); };

    // Cost of a vehicle, above any difference in the sum of the vehicles'
    // spans (first departure to last arrival): fewer vehicles first, then
    // the least span, which is the trips' own time (fixed) plus the deadhead
    // and waiting between them.
    // Among those, the least deadhead, when the three levels fit the costs
    // that the solver adds up (always for a depot's day; beyond some tens of
    // thousands of trips only the first two are kept).
    const int64_t horizonte = int64_t{hMax} - hMin + 1;
    const int64_t pesoTempo3 = static_cast<int64_t>(n) * std::max(0, regras.deslocamentoMaximo) + 1;
    const long double nn = static_cast<long double>(n);
    const bool tresNiveis = nn * static_cast<long double>(pesoTempo3) * (nn * static_cast<long double>(horizonte) + 1) * 8 <
                            std::ldexp(1.0L, 62);
    const int64_t pesoTempo = tresNiveis ? pesoTempo3 : 1;
    const int64_t custoVeiculo = pesoTempo * (static_cast<int64_t>(n) * horizonte + 1);
    const int32_t ilimitado = static_cast<int32_t>(n);

    Grafo::ArcMap<int32_t> inf(g), sup(g);
    Grafo::ArcMap<int64_t> custo(g);
    std::vector<Grafo::Arc> arcoViagem(n), arcoEntrada(nD);
    std::vector<std::pair<Grafo::Arc, int32_t>> seguintes;  // arcs after trips, with their deadhead minutes
    auto arco = [&](Grafo::Node a, Grafo::Node b, int32_t lo, int32_t hi, int64_t c) {
        const Grafo::Arc e = g.addArc(a, b);
        inf[e] = lo;
        sup[e] = hi;
        custo[e] = c;
        return e;
    };
    for (size_t k = 0; k < nD; ++k) {
        arcoEntrada[k] = arco(fonte, noD(k), 0, ilimitado, custoVeiculo - pesoTempo * partidas[k].second);
        if (k + 1 < nD && partidas[k + 1].first == partidas[k].first) arco(noD(k), noD(k + 1), 0, ilimitado, 0);
    }
    std::vector<size_t> inicioSeguintes(n + 1);
    for (size_t i = 0; i < n; ++i) {
        const ViagemFrota& v = viagens[i];
        arcoViagem[i] = arco(noD(primeiraApos(v.pIni, v.hIni)), noA(i), 1, 1, 0);
        arco(noA(i), sumidouro, 0, 1, pesoTempo * v.hFim);
        inicioSeguintes[i] = seguintes.size();
        const int32_t minimo = v.hFim == v.hIni ? v.hIni + 1 : v.hIni;
        const size_t k = primeiraApos(v.pFim, std::max(minimo, v.hFim + regras.esperaMinima));
        if (k < nD) seguintes.emplace_back(arco(noA(i), noD(k), 0, 1, 0), 0);
        if (static_cast<size_t>(v.pFim) < regras.deslocamentos.size()) {
            for (const auto& [q, d0] : regras.deslocamentos[static_cast<size_t>(v.pFim)]) {
                const int32_t d = std::max(1, d0);
                if (q == v.pFim || d > regras.deslocamentoMaximo) continue;
                const size_t kq = primeiraApos(q, v.hFim + d);
                if (kq < nD) seguintes.emplace_back(arco(noA(i), noD(kq), 0, 1, tresNiveis ? d : 0), d);
            }
        }
    }
    inicioSeguintes[n] = seguintes.size();
    arco(fonte, sumidouro, 0, ilimitado, 0);

    lemon::NetworkSimplex<Grafo, int32_t, int64_t> ns(g);
    ns.lowerMap(inf).upperMap(sup).costMap(custo).stSupply(fonte, sumidouro, ilimitado);
    if (ns.run() != lemon::NetworkSimplex<Grafo, int32_t, int64_t>::OPTIMAL) {
        throw std::logic_error("vehicle scheduling network without an optimal flow");
    }

    // Vehicles from the flow: departure nodes in time order, each point a
    // queue of the vehicles standing there (first come, first out).
    std::vector<std::vector<int32_t>> chegam(nD);  // trips whose vehicle goes on at each node
    for (size_t i = 0; i < n; ++i) {
        for (size_t s = inicioSeguintes[i]; s < inicioSeguintes[i + 1]; ++s) {
            if (ns.flow(seguintes[s].first) == 0) continue;
            chegam[static_cast<size_t>(g.id(g.target(seguintes[s].first)))].push_back(static_cast<int32_t>(i));
            r.deslocamentoApos[i] = seguintes[s].second;
        }
    }
    std::vector<std::vector<int32_t>> saem(nD);
    for (size_t i = 0; i < n; ++i) saem[static_cast<size_t>(g.id(g.source(arcoViagem[i])))].push_back(static_cast<int32_t>(i));
    std::vector<size_t> ordem(nD);
    for (size_t k = 0; k < nD; ++k) ordem[k] = k;
    std::sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) {
        return partidas[a].second != partidas[b].second ? partidas[a].second < partidas[b].second : a < b;
    });
    std::vector<std::deque<int32_t>> fila(static_cast<size_t>(nPontos));
    std::vector<int32_t> veiculoDa(n, -1);
    for (size_t k : ordem) {
        auto& f = fila[static_cast<size_t>(partidas[k].first)];
        auto& vem = chegam[k];
        std::sort(vem.begin(), vem.end(), [&](int32_t a, int32_t b) {
            const int32_t ha = viagens[static_cast<size_t>(a)].hFim + r.deslocamentoApos[static_cast<size_t>(a)];
            const int32_t hb = viagens[static_cast<size_t>(b)].hFim + r.deslocamentoApos[static_cast<size_t>(b)];
            return ha != hb ? ha < hb : a < b;
        });
        for (int32_t i : vem) {
            if (veiculoDa[static_cast<size_t>(i)] < 0) throw std::logic_error("vehicle flow out of time order");
            f.push_back(veiculoDa[static_cast<size_t>(i)]);
        }
        for (int32_t novos = ns.flow(arcoEntrada[k]); novos > 0; --novos) {
            f.push_back(static_cast<int32_t>(r.veiculos.size()));
            r.veiculos.emplace_back();
        }
        for (int32_t i : saem[k]) {
            if (f.empty()) throw std::logic_error("vehicle flow does not balance");
            const int32_t veic = f.front();
            f.pop_front();
            veiculoDa[static_cast<size_t>(i)] = veic;
            r.veiculos[static_cast<size_t>(veic)].push_back(i);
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

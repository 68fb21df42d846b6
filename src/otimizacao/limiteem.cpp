#include "otimizacao/limiteem.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "modelo/avaliadorem.h"
#include "otimizacao/atribuicao.h"

namespace qzt {

namespace {

// Groups as indices: 0 working day, 1 Sunday and holiday, 2 Saturday.
int Grupo(TipoDiaMes tipo) {
    const TipoDia g = GrupoDoTipo(tipo);
    return g == TipoDia::Util ? 0 : (g == TipoDia::DomingoFeriado ? 1 : 2);
}

// Least total cost of exactly k pairs (row, column) of an na x nb cost table
// (row after row), no row or column used twice: an assignment problem over
// na + nb - k rows and columns, in which nb - k spare rows and na - k spare
// columns take, at no cost, the columns and rows left out (a spare with a
// spare is forbidden, which leaves exactly k real pairs).
int64_t MenorEmparelhamento(const std::vector<int64_t>& c, int32_t na, int32_t nb, int32_t k) {
    if (k <= 0) return 0;
    const int32_t n = na + nb - k;
    const auto m = static_cast<size_t>(n);
    int64_t proibido = 1;
    for (int64_t v : c) proibido += v > 0 ? v : -v;
    std::vector<int64_t> q(m * m, 0);
    for (size_t i = 0; i < m; ++i) {
        for (size_t j = 0; j < m; ++j) {
            const bool linhaReal = i < static_cast<size_t>(na);
            const bool colunaReal = j < static_cast<size_t>(nb);
            if (linhaReal && colunaReal) {
                q[i * m + j] = c[i * static_cast<size_t>(nb) + j];
            } else if (!linhaReal && !colunaReal) {
                q[i * m + j] = proibido;
            }
        }
    }
    int64_t total = 0;
    ResolverAtribuicao(q, n, &total);
    return total;
}

}  // namespace

LimiteEM LimiteInferiorEM(const TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par,
                          const TPesosEM& pesos, int64_t trabalhoLagrangiano, const std::function<bool()>& continuar,
                          std::vector<PlanoRelaxadoEM>* planos) {
    LimiteEM r;
    const size_t nTrip = esc.tripulacoes.size();
    const auto nPer = static_cast<int32_t>(estMes.dias.size());
    if (nTrip == 0 || nPer == 0) return r;
    const ListaJornadas* jornadas[3] = {&estMes.jornadasDU, &estMes.jornadasDF, &estMes.jornadasSab};
    std::vector<int> grupo(static_cast<size_t>(nPer));
    for (int32_t k = 0; k < nPer; ++k) grupo[static_cast<size_t>(k)] = Grupo(estMes.dias[static_cast<size_t>(k)].tipo);
    auto util = [&](int32_t k) { return estMes.dias[static_cast<size_t>(k)].tipo == TipoDiaMes::Util; };

    // The crews by their worked runs.
    std::map<uint64_t, int32_t> classes;
    int64_t soma = 0;
    for (const auto& t : esc.tripulacoes) {
        uint64_t m = 0;
        for (int32_t k = 0; k < nPer; ++k) {
            const int32_t i = t->dias[static_cast<size_t>(k)].iJornada;
            if (i < 0) continue;
            m |= uint64_t{1} << k;
            soma += int64_t{(*jornadas[grupo[static_cast<size_t>(k)]])[static_cast<size_t>(i)]->tTrab} *
                    estMes.dias[static_cast<size_t>(k)].nDias;
        }
        ++classes[m];
    }
    const int64_t tMedio = soma / static_cast<int64_t>(nTrip);

    // 1. Base of the different duties.
    for (const auto& [m, n] : classes) {
        bool g[3] = {false, false, false};
        for (int32_t k = 0; k < nPer; ++k) {
            if ((m >> k) & 1) g[grupo[static_cast<size_t>(k)]] = true;
        }
        r.base += int64_t{pesos.pNJD} * (1 + g[0] + g[1] + g[2]) * n;
    }

    // 2. Extra duties and worked time, on constant crews.
    auto excesso = [&](int64_t tTrab) {
        const int64_t d = tTrab > tMedio ? tTrab - tMedio : tMedio - tTrab;
        return d > par.dMTMT ? d - par.dMTMT : 0;
    };
    {
        const auto nU = static_cast<int32_t>(estMes.jornadasDU.size());
        uint64_t mascaraU = 0;
        int64_t diasU = 0;
        for (int32_t k = 0; k < nPer; ++k) {
            if (grupo[static_cast<size_t>(k)] == 0) {
                mascaraU |= uint64_t{1} << k;
                diasU += estMes.dias[static_cast<size_t>(k)].nDias;
            }
        }
        // Rows: for each class, its weekend duties (or, for a class without
        // weekend work, one row per crew); columns: the working-day duties.
        struct Linha {
            uint64_t mascara;  // the class's worked runs
            int grupo;         // its weekend group, -1 for none
            int32_t jornada;   // the weekend duty of the row, -1 for none
            int64_t dias;      // its weekend days
        };
        std::vector<Linha> linhas;
        bool aplicavel = mascaraU != 0 && static_cast<size_t>(nU) == nTrip;
        bool grupoVisto[3] = {false, false, false};
        for (const auto& [m, n] : classes) {
            if (!aplicavel) break;
            if ((m & mascaraU) != mascaraU) aplicavel = false;
            int gFim = -1;
            int64_t diasX = 0;
            for (int32_t k = 0; k < nPer; ++k) {
                if (!((m >> k) & 1) || grupo[static_cast<size_t>(k)] == 0) continue;
                const int g = grupo[static_cast<size_t>(k)];
                if (gFim != -1 && gFim != g) aplicavel = false;
                gFim = g;
                diasX += estMes.dias[static_cast<size_t>(k)].nDias;
            }
            if (gFim == -1) {
                for (int32_t i = 0; i < n; ++i) linhas.push_back(Linha{m, -1, -1, 0});
                continue;
            }
            // One class per weekend group, as many crews as the group's duties.
            if (grupoVisto[gFim] || static_cast<size_t>(n) != jornadas[gFim]->size()) aplicavel = false;
            grupoVisto[gFim] = true;
            if (!aplicavel) break;
            for (size_t j = 0; j < jornadas[gFim]->size(); ++j) {
                linhas.push_back(Linha{m, gFim, static_cast<int32_t>(j), diasX});
            }
        }
        if (aplicavel && linhas.size() == nTrip) {
            // c: the excess only; c2: everything a constant crew pays beyond
            // part 1, its changes between runs included (its whole plan is
            // known), for the combined bound below.
            const auto m = static_cast<size_t>(nU);
            std::vector<int64_t> c(m * m), c2(m * m);
            AvaliadorEM aval(estMes, par, pesos);
            TTripEM linha;
            linha.dias = estMes.dias;
            for (size_t i = 0; i < m; ++i) {
                const Linha& l = linhas[i];
                const int64_t tX = l.grupo < 0 ? 0 : (*jornadas[l.grupo])[static_cast<size_t>(l.jornada)]->tTrab;
                for (size_t j = 0; j < m; ++j) {
                    const int64_t t = diasU * estMes.jornadasDU[j]->tTrab + tX * l.dias;
                    c[i * m + j] = std::min<int64_t>(0, int64_t{pesos.pEDTMT} * excesso(t) - pesos.pNJD);
                    for (int32_t k = 0; k < nPer; ++k) {
                        const int g = grupo[static_cast<size_t>(k)];
                        linha.dias[static_cast<size_t>(k)].iJornada =
                            !((l.mascara >> k) & 1) ? -1 : (g == 0 ? static_cast<int32_t>(j) : l.jornada);
                    }
                    aval.Avaliar(linha, static_cast<int32_t>(tMedio));
                    const int64_t alemDaBase = linha.custo - int64_t{pesos.pNJD} * (1 + (l.grupo < 0 ? 1 : 2));
                    c2[i * m + j] = std::min<int64_t>(0, alemDaBase - pesos.pNJD);
                }
            }
            int64_t total = 0;
            ResolverAtribuicao(c, nU, &total);
            r.constantes = int64_t{pesos.pNJD} * static_cast<int64_t>(nTrip) + total;
            ResolverAtribuicao(c2, nU, &total);
            r.constantesComTrocas = int64_t{pesos.pNJD} * static_cast<int64_t>(nTrip) + total;
        }
    }

    // 3. Changes between runs. A kind of pair: runs a < b, whether they are
    // adjacent (rest), whether a change of work period counts, whether a
    // change of shift type counts; the number of crews that have it.
    std::map<std::tuple<int32_t, int32_t, bool, bool, bool>, int32_t> pares;
    for (const auto& [m, n] : classes) {
        int32_t anterior = -1, utilAnterior = -1;
        for (int32_t k = 0; k < nPer; ++k) {
            if (!((m >> k) & 1)) continue;
            if (anterior >= 0) {
                const bool pegada = util(anterior) && util(k);
                pares[{anterior, k, k == anterior + 1, true, pegada}] += n;
            }
            if (util(k)) {
                if (utilAnterior >= 0 && utilAnterior != anterior) pares[{utilAnterior, k, false, false, true}] += n;
                utilAnterior = k;
            }
            anterior = k;
        }
    }
    for (const auto& [chave, n] : pares) {
        const auto [a, b, adjacentes, periodo, pegada] = chave;
        const ListaJornadas& ja = *jornadas[grupo[static_cast<size_t>(a)]];
        const ListaJornadas& jb = *jornadas[grupo[static_cast<size_t>(b)]];
        const auto na = static_cast<int32_t>(ja.size());
        const auto nb = static_cast<int32_t>(jb.size());
        if (n > na || n > nb) continue;
        std::vector<int64_t> c(static_cast<size_t>(na) * static_cast<size_t>(nb));
        for (size_t i = 0; i < ja.size(); ++i) {
            const TJornada& x = *ja[i];
            for (size_t j = 0; j < jb.size(); ++j) {
                const TJornada& y = *jb[j];
                int64_t v = 0;
                if (adjacentes) {
                    const int64_t resto = 1440 - int64_t{x.hFim} + y.hIni;
                    const int64_t falta = resto <= 0 ? par.tMEJ : std::max<int64_t>(0, par.tMEJ - resto);
                    v += int64_t{pesos.pFTEJ} * falta;
                }
                if (periodo && ((x.hIni >= par.hLTPT) != (y.hIni >= par.hLTPT))) v += pesos.pNTPT;
                if (pegada && x.pegada != y.pegada) v += pesos.pNTTP;
                c[i * static_cast<size_t>(nb) + j] = v;
            }
        }
        r.trocas += MenorEmparelhamento(c, na, nb, n);
    }
    r.limite = r.base + std::max(r.constantes + r.trocas, r.constantesComTrocas);
    if (trabalhoLagrangiano > 0) {
        const ResultadoLagrangianoEM l =
            LimiteLagrangianoEM(esc, estMes, par, pesos, trabalhoLagrangiano, continuar, planos);
        r.lagrangiano = l.limite;
        r.iteracoesLagrangiano = l.iteracoes;
        r.limite = std::max(r.limite, l.limite);
    }
    return r;
}

}  // namespace qzt

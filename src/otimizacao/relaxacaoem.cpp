/*
 * Turns the weighted plans of a monthly relaxation into a schedule: each crew takes the plan,
 * among those whose set of worked runs equals its own, with the most weight left after clashes.
 * Then, over one or more passes, each run's duties are handed round again among that run's crews
 * by an exact assignment on crew costs. The runs' duties and crews are read before any change, so
 * the second step hands out exactly the duties each run held at the start, permuted among its
 * crews. Crew costs use the tMedio of the first evaluation until the closing full evaluation.
 */
#include "otimizacao/relaxacaoem.h"

#include <algorithm>
#include <map>

#include "modelo/avaliadorem.h"
#include "otimizacao/atribuicao.h"

namespace qzt {

namespace {
// What a clash with a duty another crew already holds on a run takes off a
// plan's weight left when choosing plans.
constexpr double kPesoConflito = 1.0;
}  // namespace

int64_t EscalaDaRelaxacaoEM(TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par,
                            const TPesosEM& pesos, const std::vector<PlanoRelaxadoEM>& planos, int32_t passagens) {
    const size_t n = esc.tripulacoes.size();
    const size_t nPer = estMes.dias.size();
    int64_t trabalho = 0;
    if (n == 0 || nPer == 0) return 0;
    AvaliadorEM aval(estMes, par, pesos);
    aval.Avaliar(esc);
    const int32_t tMedio = esc.tMedio;
    // Each run's duties and crews, before any plan changes.
    std::vector<std::vector<int32_t>> duties(nPer), crews(nPer);
    // Bit k is set when the crew works run k; only plans with the same mask are open to that crew.
    std::vector<uint64_t> mascara(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const auto& dias = esc.tripulacoes[i]->dias;
        for (size_t k = 0; k < nPer; ++k) {
            if (dias[k].iJornada < 0) continue;
            mascara[i] |= uint64_t{1} << k;
            duties[k].push_back(dias[k].iJornada);
            crews[k].push_back(static_cast<int32_t>(i));
        }
    }
    // Only the duties are sorted, so duties[k] and crews[k] no longer pair by position: they are
    // the run's multiset of duties and its set of crews.
    for (auto& d : duties) std::sort(d.begin(), d.end());

    // 1. Plans by weight, class by class.
    std::map<uint64_t, std::vector<size_t>> porClasse;
    for (size_t p = 0; p < planos.size(); ++p) porClasse[planos[p].mascara].push_back(p);
    std::vector<double> resta(planos.size());
    for (size_t p = 0; p < planos.size(); ++p) resta[p] = planos[p].peso;
    // Per run: how many crews already hold each duty there.
    std::vector<std::map<int32_t, int32_t>> tomadas(nPer);
    // The j-th duty of a plan belongs to the j-th set bit of its mask: mask 0b101 with duties {7,
    // 9} checks duty 7 on run 0 and duty 9 on run 2, adding every crew already holding each.
    auto conflitos = [&](const PlanoRelaxadoEM& pl) {
        int32_t c = 0;
        size_t j = 0;
        for (size_t k = 0; k < nPer && j < pl.jornadas.size(); ++k) {
            if (!((pl.mascara >> k) & 1)) continue;
            const auto it = tomadas[k].find(pl.jornadas[j++]);
            if (it != tomadas[k].end()) c += it->second;
        }
        return c;
    };
    for (size_t i = 0; i < n; ++i) {
        const auto it = porClasse.find(mascara[i]);
        if (it == porClasse.end()) continue;
        size_t melhor = it->second.front();
        // The comparison is strict, so on a tie the first plan of the class wins; a crew whose
        // mask no plan has keeps its duties.
        double melhorValor = -1e300;
        for (size_t p : it->second) {
            const double v = resta[p] - kPesoConflito * conflitos(planos[p]);
            if (v > melhorValor) {
                melhorValor = v;
                melhor = p;
            }
        }
        // Each crew that takes a plan spends one unit of its weight, so a heavy plan is spread
        // over several crews before lighter ones are used.
        resta[melhor] -= 1.0;
        const PlanoRelaxadoEM& pl = planos[melhor];
        auto& dias = esc.tripulacoes[i]->dias;
        size_t j = 0;
        // The crew's mask equals the plan's, so its worked runs, taken in order, line up with the
        // plan's duties.
        for (size_t k = 0; k < nPer && j < pl.jornadas.size(); ++k) {
            if (dias[k].iJornada < 0) continue;
            dias[k].iJornada = pl.jornadas[j++];
            ++tomadas[k][dias[k].iJornada];
        }
    }
    for (auto& t : esc.tripulacoes) aval.Avaliar(*t, tMedio);

    // 2. Each run handed round exactly, the others as they stand.
    AtribuicaoQuente atribuicao;
    std::vector<int64_t> custo, v;
    std::vector<int32_t> coluna;  // per crew of the run: its duty's column
    std::vector<char> usada;
    for (int32_t passagem = 0; passagem < std::max(1, passagens); ++passagem) {
        for (size_t k = 0; k < nPer; ++k) {
            const auto& ds = duties[k];
            const auto& cs = crews[k];
            const size_t m = cs.size();
            if (m == 0) continue;
            // Columns in the order the crews hold them where they can, so the
            // warm start keeps what is already best.
            std::vector<int32_t> ordem(m, -1);
            usada.assign(m, 0);
            coluna.assign(m, -1);
            for (size_t r = 0; r < m; ++r) {
                const int32_t d = esc.tripulacoes[static_cast<size_t>(cs[r])]->dias[k].iJornada;
                // lower_bound finds the first equal duty, so a second crew holding the same duty
                // finds it used; that crew, like one holding a duty the run did not hold before
                // step 1, gets a free column below.
                const auto pos = static_cast<size_t>(std::lower_bound(ds.begin(), ds.end(), d) - ds.begin());
                if (pos < m && ds[pos] == d && !usada[pos]) {
                    usada[pos] = 1;
                    coluna[r] = static_cast<int32_t>(pos);
                }
            }
            // There are as many unused columns as unmatched crews, so livre stays below m.
            size_t livre = 0;
            for (size_t r = 0; r < m; ++r) {
                if (coluna[r] >= 0) continue;
                while (usada[livre]) ++livre;
                usada[livre] = 1;
                coluna[r] = static_cast<int32_t>(livre);
            }
            // custo[r*m+s] is crew r's cost with the duty of column coluna[s], so the crews'
            // current holdings lie on the diagonal.
            custo.resize(m * m);
            for (size_t r = 0; r < m; ++r) {
                TTripEM& t = *esc.tripulacoes[static_cast<size_t>(cs[r])];
                const int32_t propria = t.dias[k].iJornada;
                for (size_t s = 0; s < m; ++s) {
                    t.dias[k].iJornada = ds[static_cast<size_t>(coluna[s])];
                    aval.Avaliar(t, tMedio);
                    custo[r * m + s] = t.custo;
                }
                // The crew's own duty and cost are restored before the next row, so each row is
                // priced with the other crews as they stand.
                t.dias[k].iJornada = propria;
                aval.Avaliar(t, tMedio);
            }
            trabalho += static_cast<int64_t>(m * m * nPer);
            v.assign(m, 0);
            int64_t total = 0, passos = 0;
            const std::vector<int32_t>& col = atribuicao.Resolver(custo, static_cast<int32_t>(m), v, &total, &passos);
            trabalho += passos * static_cast<int64_t>(m);
            for (size_t r = 0; r < m; ++r) {
                TTripEM& t = *esc.tripulacoes[static_cast<size_t>(cs[r])];
                // col[r] is the position s chosen for crew r, and coluna[s] turns it into the
                // duty's place in ds.
                t.dias[k].iJornada = ds[static_cast<size_t>(coluna[static_cast<size_t>(col[r])])];
                aval.Avaliar(t, tMedio);
            }
        }
    }
    aval.Avaliar(esc);
    return trabalho;
}

}  // namespace qzt

#include "otimizacao/atribuicao.h"

#include <algorithm>
#include <limits>

namespace qzt {

std::vector<int32_t> ResolverAtribuicao(const std::vector<int64_t>& custo, int32_t n, int64_t* total) {
    AtribuicaoQuente a;
    std::vector<int64_t> v(static_cast<size_t>(std::max(n, 0)), 0);
    return a.Resolver(custo, n, v, total);
}

// Rows enter one at a time; each entry grows a shortest-path tree over the
// columns with the reduced costs custo - u - v (never negative), and the
// augmenting path found re-routes the rows along it. u and v stay a feasible
// dual, so the final matching is optimal. Columns are 1-based (0: none); the
// rows that already hold a tight column of their own keep it and do not
// enter.
const std::vector<int32_t>& AtribuicaoQuente::Resolver(const std::vector<int64_t>& custo, int32_t n,
                                                       std::vector<int64_t>& v, int64_t* total, int64_t* passos) {
    const auto m = static_cast<size_t>(n);
    constexpr int64_t kInf = std::numeric_limits<int64_t>::max() / 4;
    v.resize(m, 0);
    u_.assign(m + 1, 0);
    vv_.assign(m + 1, 0);
    minimo_.resize(m + 1);
    linhaDa_.assign(m + 1, 0);
    via_.assign(m + 1, 0);
    usada_.resize(m + 1);
    livres_.clear();
    for (size_t j = 0; j < m; ++j) vv_[j + 1] = v[j];
    int64_t varridas = 0;
    // Feasible potentials, and the rows whose own column is tight keep it.
    for (size_t i = 1; i <= m; ++i) {
        const int64_t* linha = custo.data() + (i - 1) * m;
        int64_t menor = kInf;
        for (size_t j = 1; j <= m; ++j) menor = std::min(menor, linha[j - 1] - vv_[j]);
        u_[i] = menor;
        if (linha[i - 1] - vv_[i] == menor) {
            linhaDa_[i] = i;
        } else {
            livres_.push_back(i);
        }
    }
    varridas += static_cast<int64_t>(m);
    // Paths re-route matched rows too, so the rows to route are listed first.
    // Each search is Dijkstra's over the columns: minimo_[j] is the length of
    // the shortest alternating path from the entering row f to column j (via_
    // the column before it, 0 for f itself); the potentials change once, when
    // a free column is reached at length delta: every column j settled on the
    // way gives up delta - minimo_[j] and the row it holds gains as much, so
    // no reduced cost turns negative and the path found becomes tight.
    for (const size_t f : livres_) {
        std::fill(usada_.begin(), usada_.end(), 0);
        escaneadas_.clear();
        const int64_t* linha = custo.data() + (f - 1) * m;
        int64_t delta = kInf;
        size_t j1 = 0;
        for (size_t j = 1; j <= m; ++j) {
            const int64_t c = linha[j - 1] - u_[f] - vv_[j];
            minimo_[j] = c;
            via_[j] = 0;
            if (c < delta) {
                delta = c;
                j1 = j;
            }
        }
        ++varridas;
        while (linhaDa_[j1] != 0) {
            usada_[j1] = 1;
            escaneadas_.push_back(j1);
            const size_t i0 = linhaDa_[j1];
            const int64_t base = delta - u_[i0];
            linha = custo.data() + (i0 - 1) * m;
            int64_t proximo = kInf;
            size_t jp = 0;
            for (size_t j = 1; j <= m; ++j) {
                if (usada_[j]) continue;
                const int64_t c = linha[j - 1] + base - vv_[j];
                if (c < minimo_[j]) {
                    minimo_[j] = c;
                    via_[j] = j1;
                }
                if (minimo_[j] < proximo) {
                    proximo = minimo_[j];
                    jp = j;
                }
            }
            delta = proximo;
            j1 = jp;
            ++varridas;
        }
        for (const size_t j : escaneadas_) {
            vv_[j] -= delta - minimo_[j];
            u_[linhaDa_[j]] += delta - minimo_[j];
        }
        u_[f] += delta;
        for (size_t j = j1;;) {
            const size_t anterior = via_[j];
            if (anterior == 0) {
                linhaDa_[j] = f;
                break;
            }
            linhaDa_[j] = linhaDa_[anterior];
            j = anterior;
        }
    }
    coluna_.assign(m, -1);
    int64_t soma = 0;
    for (size_t j = 1; j <= m; ++j) {
        coluna_[linhaDa_[j] - 1] = static_cast<int32_t>(j - 1);
        soma += custo[(linhaDa_[j] - 1) * m + (j - 1)];
        v[j - 1] = vv_[j];
    }
    if (total) *total = soma;
    if (passos) *passos += varridas;
    return coluna_;
}

}  // namespace qzt

#pragma once
// The linear assignment problem: n rows, n columns, a cost per pair; find the
// permutation of least total cost. Shortest augmenting paths with potentials
// (O(n^3)), exact on integer costs.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qzt {

// `custo` holds n x n costs row after row (custo[i * n + j]: row i with column
// j). Returns the column of each row; `total` (when given) receives the least
// total cost. Costs must keep every sum of n of them within int64.
std::vector<int32_t> ResolverAtribuicao(const std::vector<int64_t>& custo, int32_t n, int64_t* total = nullptr);

}  // namespace qzt

namespace qzt {

// The same problem started from a known matching: row i with column i, as
// when every crew keeps what it holds. `v` gives column potentials to start
// from (any values: those a previous problem over the same columns left are
// best; they are updated in place). Every row gets the potential
// u_i = min_j (custo_ij - v_j), so that no reduced cost is negative; the rows
// whose own column is then tight keep it, and only the others are routed
// again by shortest augmenting paths. The answer is as exact as from scratch;
// the work is about n^2 plus n^2 per row that had to be routed, rather than
// n^3. The buffers are kept between calls.
class AtribuicaoQuente {
public:
    // Returns the column of each row (a reference to an inner buffer, valid
    // until the next call); `total` receives the least total cost. `passos`
    // (when given) grows by the column scans made, a measure of the work.
    const std::vector<int32_t>& Resolver(const std::vector<int64_t>& custo, int32_t n, std::vector<int64_t>& v,
                                         int64_t* total, int64_t* passos = nullptr);

private:
    std::vector<int64_t> u_, vv_, minimo_;
    std::vector<size_t> linhaDa_, via_, livres_, escaneadas_;
    std::vector<char> usada_;
    std::vector<int32_t> coluna_;
};

}  // namespace qzt

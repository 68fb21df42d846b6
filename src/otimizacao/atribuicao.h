#pragma once
// The linear assignment problem: n rows, n columns, a cost per pair; find the
// permutation of least total cost. Shortest augmenting paths with potentials
// (O(n^3)), exact on integer costs.
#include <cstdint>
#include <vector>

namespace qzt {

// `custo` holds n x n costs row after row (custo[i * n + j]: row i with column
// j). Returns the column of each row; `total` (when given) receives the least
// total cost. Costs must keep every sum of n of them within int64.
std::vector<int32_t> ResolverAtribuicao(const std::vector<int64_t>& custo, int32_t n, int64_t* total = nullptr);

}  // namespace qzt

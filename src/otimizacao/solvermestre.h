#pragma once
// The master problem of the column-generation method behind one small
// interface, so that the pricing and the driver can be tested without the LP
// solver and the solver can be replaced.
//
// Rows: one per task (= 1), then the split-duty row
//     sum(duplaPegada_j * x_j) - s <= limiteDP
// where s >= 0 is a surplus column of cost custoFolga (created by Iniciar).
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qzt {

struct ColunaMestre {
    double custo = 0;
    std::vector<int32_t> linhas;  // task rows covered
    bool duplaPegada = false;
};

// A failure inside the LP/IP solver (the COIN-OR libraries report theirs with
// an exception of their own, turned into this one). Memory exhausted stays
// std::bad_alloc.
class ErroResolvedor : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class SolverMestre {
public:
    virtual ~SolverMestre() = default;
    virtual void Iniciar(int32_t nTarefas, double limiteDP, double custoFolga) = 0;
    virtual void AdicionarColunas(const std::vector<ColunaMestre>& colunas) = 0;
    // Solves the linear relaxation over the columns so far; false when the
    // solver fails or finds it infeasible.
    virtual bool ResolverLP() = 0;
    virtual double ValorLP() const = 0;
    // Duals of the task rows, then of the split row (reduced cost of a column
    // = custo - sum of the duals of its rows).
    virtual std::vector<double> Duais() const = 0;
    // Duals as Duais, averaged with those of copies of the relaxation whose
    // task rows ask 1 +- up to `desvio` (drawn with the one generator),
    // `amostras` of them. Every one is feasible for the dual of the
    // relaxation, and so is their mean; a relaxation with many optimal
    // duals (set partitioning is highly degenerate) gets a point inside
    // them instead of a corner. The relaxation itself is left as it was.
    virtual std::vector<double> DuaisCentrais(int32_t amostras, double desvio) {
        (void)amostras;
        (void)desvio;
        return Duais();
    }
    // LP values of the columns added, in order.
    virtual std::vector<double> Primal() const = 0;
    // A dive on a copy of the relaxation: fixes at 1 the columns at their
    // largest LP values and solves again until the LP solution is integer.
    // Fills `escolhidas`; false when it fails or `continuar` says stop.
    virtual bool Mergulhar(const std::function<bool()>& continuar, std::vector<int32_t>& escolhidas) = 0;
    // LP reduced costs of the columns added, in order.
    virtual std::vector<double> CustosReduzidos() const = 0;
    // Integer solution over the columns so far, starting from `inicial`
    // (indices of columns at 1; empty: none), for at most `segundos`; only
    // the columns of `permitidas` may be chosen (empty: all).
    // `continuar` is called now and then; returning false stops the search.
    // Fills `escolhidas` with the best solution found; false when none.
    virtual bool ResolverInteiro(const std::vector<int32_t>& inicial, const std::vector<int32_t>& permitidas,
                                 double segundos,
                                 const std::function<bool()>& continuar, std::vector<int32_t>& escolhidas,
                                 bool& provadoOtimo, double& limiteInteiro) = 0;
};

// The implementation on COIN-OR CLP (linear relaxation) and CBC (integer).
std::unique_ptr<SolverMestre> CriarSolverCoin();

}  // namespace qzt

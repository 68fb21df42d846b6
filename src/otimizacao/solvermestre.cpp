/*
 * Builds the column-generation master problem on CLP and solves it. Iniciar loads the task rows,
 * each fixed at 1, and the split row bounded above by limiteDP, with one surplus column at solver
 * index 0, so master column j lives at solver column j+1 throughout. AdicionarColunas appends
 * columns in batches, and ResolverLP solves the relaxation: an initial solve first, then primal
 * resolves. Duais, DuaisCentrais, Primal and CustosReduzidos read its results. Mergulhar and
 * ResolverInteiro work on copies, so the stored relaxation keeps its bounds and basis. SolverCoin
 * routes every call through Protegido; Iniciar must come first, since lp_ is created there.
 */
#include "otimizacao/solvermestre.h"

#include "base/aleatorio.h"

#include <CbcEventHandler.hpp>
#include <CoinError.hpp>
#include <CbcModel.hpp>
#include <CoinPackedVector.hpp>
#include <OsiClpSolverInterface.hpp>

#include <cmath>

namespace qzt {

namespace {

// CBC event handler that asks continuar at every event and answers stop once it returns false;
// with an empty function it never stops the search.
class EventosCbc : public CbcEventHandler {
public:
    explicit EventosCbc(std::function<bool()> continuar) : continuar_(std::move(continuar)) {}
    CbcAction event(CbcEvent) override { return continuar_ && !continuar_() ? stop : noAction; }
    // The clone carries a copy of the same callable, so a cloned handler stops the search under
    // the same condition.
    CbcEventHandler* clone() const override { return new EventosCbc(*this); }

private:
    std::function<bool()> continuar_;
};

// Runs f, turning the libraries' own exception into ErroResolvedor.
template <class F>
auto Protegido(F&& f) -> decltype(f()) {
    // Only CoinError is converted; any other exception, std::bad_alloc among them, passes through
    // unchanged.
    try {
        return f();
    } catch (const CoinError& e) {
        throw ErroResolvedor(e.className() + "::" + e.methodName() + ": " + e.message());
    }
}

// The COIN-OR implementation; each operation runs through Protegido.
class SolverCoinBruto {
public:
    // Replaces any previous model. Task rows get lo = hi = 1 (equalities); the split row gets
    // (-inf, limiteDP]. Example: n = 3 and limiteDP = 2 give rows 0..2 equal to 1 and row 3 at
    // most 2, so a selection with three split-duty columns forces s >= 1 at a cost of custoFolga.
    void Iniciar(int32_t nTarefas, double limiteDP, double custoFolga) {
        n_ = nTarefas;
        lp_ = std::make_unique<OsiClpSolverInterface>();
        lp_->messageHandler()->setLogLevel(0);
        lp_->getModelPtr()->setLogLevel(0);
        std::vector<double> lo(static_cast<size_t>(n_) + 1, 1.0), hi(static_cast<size_t>(n_) + 1, 1.0);
        lo[static_cast<size_t>(n_)] = -COIN_DBL_MAX;
        hi[static_cast<size_t>(n_)] = limiteDP;
        // One column: the surplus s of the split row.
        CoinPackedMatrix m(true, 0, 0);
        // The matrix starts with n+1 rows and no columns; the surplus column has a single -1 in
        // the split row, bounds [0, inf) and cost custoFolga.
        m.setDimensions(n_ + 1, 0);
        const int idx = n_;
        const double val = -1.0;
        CoinPackedVector c(1, &idx, &val);
        m.appendCol(c);
        const double clo = 0, chi = COIN_DBL_MAX, cobj = custoFolga;
        lp_->loadProblem(m, &clo, &chi, &cobj, lo.data(), hi.data());
        // Clearing resolvido_ makes the next ResolverLP start with an initial solve on the fresh
        // model.
        nColunas_ = 0;
        resolvido_ = false;
    }

    // All at once: one by one, each would copy the whole model's column
    // arrays.
    void AdicionarColunas(const std::vector<ColunaMestre>& colunas) {
        // An empty batch returns before addCols, so the column count and the model stay as they
        // were.
        if (colunas.empty()) return;
        // Column-compressed form: inicios holds each column's start offset in idx. Example:
        // columns {rows 0,2, split} and {row 1} give idx = 0,2,n,1 and inicios = 0,3,4. Every
        // coefficient is 1, and no upper bound of 1 is set: the task rows fixed at 1 cap any
        // column that covers a task.
        std::vector<CoinBigIndex> inicios{0};
        std::vector<int> idx;
        std::vector<double> custos, lo(colunas.size(), 0.0), hi(colunas.size(), COIN_DBL_MAX);
        for (const auto& col : colunas) {
            idx.insert(idx.end(), col.linhas.begin(), col.linhas.end());
            if (col.duplaPegada) idx.push_back(n_);
            inicios.push_back(static_cast<CoinBigIndex>(idx.size()));
            custos.push_back(col.custo);
        }
        const std::vector<double> val(idx.size(), 1.0);
        lp_->addCols(static_cast<int>(colunas.size()), inicios.data(), idx.data(), val.data(), lo.data(), hi.data(),
                     custos.data());
        // nColunas_ counts master columns only; the surplus column is not included.
        nColunas_ += static_cast<int32_t>(colunas.size());
    }

    // The first call does a full initial solve; later calls go on from the current basis with the
    // primal simplex. The result is whether the LP was proven optimal.
    bool ResolverLP() {
        if (!resolvido_) {
            lp_->initialSolve();
            resolvido_ = true;
        } else {
            ResolverPrimal(*lp_);
        }
        return lp_->isProvenOptimal();
    }

    // After new columns the basis stays primal feasible: the primal simplex
    // goes on from it (the dual one would first have to repair the dual
    // infeasibility the new columns bring).
    static void ResolverPrimal(OsiClpSolverInterface& m) {
        // Reads the caller's dual-in-resolve hint, forces primal for this one resolve, then
        // restores the previous value and strength, so the model's settings are unchanged
        // afterwards.
        bool dual = true;
        OsiHintStrength forca = OsiHintIgnore;
        m.getHintParam(OsiDoDualInResolve, dual, forca);
        m.setHintParam(OsiDoDualInResolve, false, OsiHintDo);
        m.resolve();
        m.setHintParam(OsiDoDualInResolve, dual, forca);
    }

    double ValorLP() const { return lp_->getObjValue(); }

    // n_+1 values: the task rows in order, then the split row at index n_.
    std::vector<double> Duais() const {
        const double* y = lp_->getRowPrice();
        return std::vector<double>(y, y + n_ + 1);
    }

    // The current duals count as the first sample. Each sample sets every task row of the copy to
    // b = 1 + desvio*(r/1000 - 1) for the drawn r: r = 0 gives 1-desvio, 1000 gives 1, 2000 gives
    // 1+desvio. The split row keeps its bound. Samples solve on from the previous sample's basis.
    // Infeasible samples are skipped and not counted. Example: with amostras = 2 and one
    // infeasible sample, usadas = 2, and the result is the mean of the original duals and one
    // sample.
    std::vector<double> DuaisCentrais(int32_t amostras, double desvio) {
        std::vector<double> soma = Duais();
        int32_t usadas = 1;
        OsiClpSolverInterface m(*lp_);
        m.messageHandler()->setLogLevel(0);
        m.getModelPtr()->setLogLevel(0);
        for (int32_t k = 0; k < amostras; ++k) {
            for (int i = 0; i < n_; ++i) {
                const double b = 1.0 + desvio * (static_cast<double>(Aleatorio(2001)) / 1000.0 - 1.0);
                m.setRowBounds(i, b, b);
            }
            m.resolve();
            if (!m.isProvenOptimal()) continue;
            const double* y = m.getRowPrice();
            for (size_t i = 0; i < soma.size(); ++i) soma[i] += y[i];
            ++usadas;
        }
        for (double& v : soma) v /= usadas;
        return soma;
    }

    // Skips solver column 0 (the surplus), so entry i is master column i in the order added.
    std::vector<double> Primal() const {
        const double* x = lp_->getColSolution();
        return std::vector<double>(x + 1, x + 1 + nColunas_);
    }

    // Each round looks only at columns not yet fixed. Every fractional column above 0.9 is fixed
    // at 1 together; if none is above 0.9, only the single largest fractional one is fixed.
    // Example: 0.95, 0.5 and 0.3 fix only the first; 0.6 and 0.4 fix the 0.6. The dive ends when
    // every unfixed value lies within 1e-6 of 0 or 1.
    bool Mergulhar(const std::function<bool()>& continuar, std::vector<int32_t>& escolhidas) {
        OsiClpSolverInterface m(*lp_);
        m.messageHandler()->setLogLevel(0);
        m.getModelPtr()->setLogLevel(0);
        ResolverPrimal(m);  // columns may have come since the last solve
        for (;;) {
            // Fixing can make the copy infeasible, for instance when two fixed columns cover the
            // same task; the dive then returns false with escolhidas untouched.
            if (!m.isProvenOptimal()) return false;
            if (continuar && !continuar()) return false;
            const double* x = m.getColSolution();
            const double* lo = m.getColLower();
            int melhor = -1;
            double maior = 0;
            bool inteira = true;
            int fixadas = 0;
            for (int j = 1; j <= nColunas_; ++j) {
                // A lower bound of 1 marks a column already fixed by an earlier round.
                if (lo[j] > 0.5) continue;
                const double v = x[j];
                if (v > 1e-6 && v < 1 - 1e-6) inteira = false;
                if (v > 0.9 && v < 1 - 1e-6) {
                    m.setColLower(j, 1.0);
                    ++fixadas;
                } else if (v > maior && v < 1 - 1e-6) {
                    maior = v;
                    melhor = j;
                }
            }
            if (inteira) break;
            if (fixadas == 0 && melhor >= 0) m.setColLower(melhor, 1.0);
            m.resolve();
        }
        // Columns above 0.5 count as chosen, reported as master indices (solver index minus one).
        const double* x = m.getColSolution();
        escolhidas.clear();
        for (int j = 1; j <= nColunas_; ++j) {
            if (x[j] > 0.5) escolhidas.push_back(j - 1);
        }
        return true;
    }

    // Same offset as Primal: solver column 0, the surplus, is left out.
    std::vector<double> CustosReduzidos() const {
        const double* d = lp_->getReducedCost();
        return std::vector<double>(d + 1, d + 1 + nColunas_);
    }

    // Works on a copy in which every master column is integer and the surplus stays continuous.
    // With permitidas given, every other column gets an upper bound of 0, except the columns of
    // inicial, which stay open so that the starting solution remains feasible.
    bool ResolverInteiro(const std::vector<int32_t>& inicial, const std::vector<int32_t>& permitidas,
                         double segundos,
                         const std::function<bool()>& continuar, std::vector<int32_t>& escolhidas,
                         bool& provadoOtimo, double& limiteInteiro) {
        OsiClpSolverInterface copia(*lp_);
        for (int j = 1; j <= nColunas_; ++j) copia.setInteger(j);
        if (!permitidas.empty()) {
            std::vector<char> ok(static_cast<size_t>(nColunas_), 0);
            for (int32_t j : permitidas) ok[static_cast<size_t>(j)] = 1;
            for (int32_t j : inicial) ok[static_cast<size_t>(j)] = 1;
            for (int j = 0; j < nColunas_; ++j) {
                if (!ok[static_cast<size_t>(j)]) copia.setColUpper(j + 1, 0.0);
            }
        }
        // CBC's first relaxation does not look at the clock: it is solved here
        // first, within the time given (the search then starts from its
        // basis); one not solved in time ends the search with no solution.
        copia.messageHandler()->setLogLevel(0);
        copia.getModelPtr()->setLogLevel(0);
        copia.getModelPtr()->setMaximumWallSeconds(std::max(0.01, segundos));
        copia.resolve();
        // Resets the wall limit set just above, so it does not carry over into the copy that CBC
        // searches.
        copia.getModelPtr()->setMaximumWallSeconds(-1.0);
        if (!copia.isProvenOptimal()) {
            provadoOtimo = false;
            // When the relaxation fails, no bound is known, so limiteInteiro reports minus
            // infinity.
            limiteInteiro = -COIN_DBL_MAX;
            return false;
        }
        CbcModel modelo(copia);
        modelo.setLogLevel(0);
        modelo.messageHandler()->setLogLevel(0);
        modelo.setMaximumSeconds(std::max(0.01, segundos));
        modelo.setUseElapsedTime(true);  // the limit is wall-clock time, as the run's
        modelo.setNumberThreads(0);
        EventosCbc eventos(continuar);
        modelo.passInEventHandler(&eventos);
        // The starting point sets x[j+1] = 1 for each initial column, and its value is their costs
        // plus custoFolga times s, where s = max(0, split total - limiteDP). Example: limiteDP = 2
        // and three split-duty columns give dp = 3 and s = 1.
        if (!inicial.empty()) {
            std::vector<double> x(static_cast<size_t>(nColunas_) + 1, 0.0);
            const double* obj = copia.getObjCoefficients();
            double valor = 0;
            double dp = 0;
            for (int32_t j : inicial) {
                x[static_cast<size_t>(j) + 1] = 1.0;
                valor += obj[j + 1];
            }
            // The split surplus of this solution.
            const CoinPackedMatrix* col = copia.getMatrixByCol();
            for (int32_t j : inicial) {
                const CoinShallowPackedVector v = col->getVector(j + 1);
                for (int k = 0; k < v.getNumElements(); ++k) {
                    // Only the split-row entry counts; AdicionarColunas gave it the value 1.
                    if (v.getIndices()[k] == n_) dp += v.getElements()[k];
                }
            }
            const double s = std::max(0.0, dp - copia.getRowUpper()[n_]);
            x[0] = s;
            valor += obj[0] * s;
            modelo.setBestSolution(x.data(), nColunas_ + 1, valor, true);
        }
        modelo.branchAndBound();
        // The best bound is read even when the search stopped early, so callers get a bound in
        // every case that reaches here.
        limiteInteiro = modelo.getBestPossibleObjValue();
        // Proven only by a search that ran to its end: a stop on the clock
        // must never be read as a proof, whatever the flag says.
        provadoOtimo = modelo.isProvenOptimal() && modelo.status() == 0 && !modelo.isSecondsLimitReached() &&
                       !modelo.isNodeLimitReached() && !modelo.isSolutionLimitReached();
        const double* melhor = modelo.bestSolution();
        // With no incumbent, found or given, this returns false and leaves escolhidas untouched,
        // but provadoOtimo and limiteInteiro are already set.
        if (melhor == nullptr) return false;
        escolhidas.clear();
        for (int j = 1; j <= nColunas_; ++j) {
            if (melhor[j] > 0.5) escolhidas.push_back(j - 1);
        }
        return true;
    }

private:
    int32_t n_ = 0;
    int32_t nColunas_ = 0;
    bool resolvido_ = false;
    std::unique_ptr<OsiClpSolverInterface> lp_;
};

// Forwards each operation to SolverCoinBruto inside Protegido; it overrides DuaisCentrais, which
// the base class would otherwise answer with plain Duais.
class SolverCoin : public SolverMestre {
public:
    void Iniciar(int32_t nTarefas, double limiteDP, double custoFolga) override {
        Protegido([&] { s_.Iniciar(nTarefas, limiteDP, custoFolga); });
    }
    void AdicionarColunas(const std::vector<ColunaMestre>& colunas) override {
        Protegido([&] { s_.AdicionarColunas(colunas); });
    }
    bool ResolverLP() override { return Protegido([&] { return s_.ResolverLP(); }); }
    double ValorLP() const override { return Protegido([&] { return s_.ValorLP(); }); }
    std::vector<double> Duais() const override { return Protegido([&] { return s_.Duais(); }); }
    std::vector<double> Primal() const override { return Protegido([&] { return s_.Primal(); }); }
    std::vector<double> DuaisCentrais(int32_t amostras, double desvio) override {
        return Protegido([&] { return s_.DuaisCentrais(amostras, desvio); });
    }
    bool Mergulhar(const std::function<bool()>& continuar, std::vector<int32_t>& escolhidas) override {
        return Protegido([&] { return s_.Mergulhar(continuar, escolhidas); });
    }
    std::vector<double> CustosReduzidos() const override { return Protegido([&] { return s_.CustosReduzidos(); }); }
    bool ResolverInteiro(const std::vector<int32_t>& inicial, const std::vector<int32_t>& permitidas, double segundos,
                         const std::function<bool()>& continuar, std::vector<int32_t>& escolhidas,
                         bool& provadoOtimo, double& limiteInteiro) override {
        return Protegido([&] {
            return s_.ResolverInteiro(inicial, permitidas, segundos, continuar, escolhidas, provadoOtimo,
                                      limiteInteiro);
        });
    }

private:
    SolverCoinBruto s_;
};

}  // namespace

// Each call returns an independent solver; Iniciar must run before any other method.
std::unique_ptr<SolverMestre> CriarSolverCoin() { return std::make_unique<SolverCoin>(); }

}  // namespace qzt

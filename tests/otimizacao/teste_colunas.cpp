// The exact daily method against brute force on small schedules: the pricing
// finds the least reduced cost over every duty (every subset of tasks, equal
// starts in any order), and the method's bound never passes the optimum of all
// partitions while its schedule re-evaluates to the objective it reports.
#include "otimizacao/colunas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <new>
#include <thread>
#include <limits>
#include <set>
#include <vector>

#include "base/aleatorio.h"
#include "comum/fabrica_escalas.h"
#include "exato_diferencial.h"
#include "otimizacao/precificacao.h"
#include "otimizacao/solvermestre.h"
#include "resultados/resultadoed.h"

namespace qzt {
namespace {

// A quarter of the int64 range marks "no duty of this kind", leaving headroom so adding such
// entries cannot overflow; checks use >= kInf.
constexpr int64_t kInf = std::numeric_limits<int64_t>::max() / 4;

// Draws from a to b; the range width is b-a+1.
int32_t Sorteio(int32_t a, int32_t b) { return a + Aleatorio(b - a + 1); }

// Random rules and weights around the factory values; both point-change
// weight orders, split limits from 0.
void SortearRegras(TParQztED& par, TPesosED& pesos) {
    // tNT is drawn first because tMT is set 60 to 180 minutes above it.
    const int32_t tNT = Sorteio(300, 420);
    par.Atribuir({{"tMEJ", Sorteio(600, 700)}, {"nTrip", 10}, {"tTTrip", Sorteio(0, 10)}, {"nMTDP", Sorteio(0, 2)},
                  {"iTRA", Sorteio(30, 60)}, {"sICRA", Sorteio(15, 30)}, {"tMT", tNT + Sorteio(60, 180)}, {"tNT", tNT},
                  {"tIDP", Sorteio(60, 150)}});
    pesos.Atribuir({{"pFTEJ", Sorteio(0, 60)}, {"pNTrip", Sorteio(0, 800)}, {"pTO", Sorteio(0, 5)},
                    {"pETTT", Sorteio(0, 60)}, {"pHE", Sorteio(0, 10)}, {"pTS", Sorteio(0, 100)},
                    {"pTPPro", Sorteio(0, 300)}, {"pTPPer", Sorteio(0, 300)}, {"pTLPro", Sorteio(0, 100)},
                    {"pTLPer", Sorteio(0, 10)}, {"pTVei", Sorteio(0, 20)}, {"pETDP", Sorteio(0, 300)}});
}

// n tasks over the day, a few sharing their start time.
ListaTarefas SortearTarefas(int n) {
    // Labels mixing group suffixes, so allowed and forbidden line changes both occur.
    static const char* const kLinhas[] = {"101.0", "101.1", "102.1", "103.0"};
    ListaTarefas l;
    for (int i = 0; i < n; ++i) {
        // Starts are multiples of 5 between 300 and 1000. One task in five copies the previous
        // start, so equal starts occur.
        int32_t ini = 5 * Sorteio(60, 200);
        if (i > 0 && Aleatorio(5) == 0) ini = l.back()->hIni;
        const int32_t fim = ini + Sorteio(30, 300);
        l.push_back(std::make_unique<TTarefa>(ini, fim, kLinhas[Aleatorio(4)], kLinhas[Aleatorio(4)],
                                              Sorteio(1, 3), Sorteio(1, 3), Sorteio(1, 3), Sorteio(0, 15)));
    }
    return l;
}

// For every subset of the instance's tasks, the least crew cost over the
// orders a crew may hold them in (start-time order, equal starts in any
// order), split and unsplit apart; kInf where no order gives that kind (or,
// with `validas`, no valid order).
struct Subconjuntos {
    // Indexed by task bitmask; custo[0] holds unsplit duties and custo[1] split ones.
    std::vector<int64_t> custo[2];
};

// Holds 2^n entries per kind, so it is only for the small instances used here. The task indices
// start ascending, which is next_permutation's first arrangement, so every order is visited. Only
// orders with non-decreasing start are evaluated, and with equal starts several orders survive.
Subconjuntos Enumerar(const InstanciaJornadas& inst, bool validas) {
    const int n = inst.Tamanho();
    Subconjuntos s;
    s.custo[0].assign(size_t{1} << n, kInf);
    s.custo[1].assign(size_t{1} << n, kInf);
    // The mask starts at 1, so the empty subset keeps kInf.
    for (uint32_t m = 1; m < (1u << n); ++m) {
        std::vector<int32_t> seq;
        for (int i = 0; i < n; ++i) {
            if (m & (1u << i)) seq.push_back(i);
        }
        do {
            bool ordenada = true;
            for (size_t k = 1; k < seq.size(); ++k) {
                ordenada &= inst.t[static_cast<size_t>(seq[k - 1])].hIni <= inst.t[static_cast<size_t>(seq[k])].hIni;
            }
            // continue inside a do-while jumps to the condition, so next_permutation still
            // advances.
            if (!ordenada) continue;
            TTripED fig;
            const int64_t c = AvaliarJornada(inst, seq, fig);
            if (validas && !JornadaValida(fig, inst.par, inst.tipoDia)) continue;
            // The figure's duplaPegada, 0 or 1, picks which table the cost competes in.
            int64_t& alvo = s.custo[fig.duplaPegada][m];
            alvo = std::min(alvo, c);
        } while (std::next_permutation(seq.begin(), seq.end()));
    }
    return s;
}

// The least fObj over every partition (each part at its cheapest order, the
// split-duty term exact): a dynamic program over (tasks covered, split duties).
// `sozinhas`: a task with no valid duty of its own may stand alone anyway.
int64_t OtimoPorForcaBruta(const InstanciaJornadas& inst, const Subconjuntos& s, const Subconjuntos* sozinhas) {
    // A local copy, so the stand-alone substitution leaves the caller's tables untouched.
    std::vector<int64_t> custo[2] = {s.custo[0], s.custo[1]};
    // Only a single task with no duty of either kind takes the costs from sozinhas; subsets of two
    // or more are left alone.
    for (int i = 0; sozinhas != nullptr && i < inst.Tamanho(); ++i) {
        const size_t sub = size_t{1} << i;
        if (custo[0][sub] >= kInf && custo[1][sub] >= kInf) {
            custo[0][sub] = sozinhas->custo[0][sub];
            custo[1][sub] = sozinhas->custo[1][sub];
        }
    }
    return fuzz::MelhorParticao(inst, custo);
}

// A schedule holding the tasks, dealt to crews at random.
std::unique_ptr<TEscDiaria> Escala(ListaTarefas tarefas, char tipoDia, int nTrip) {
    // TipoDiaDe's result is dereferenced, so only known day letters ('U', 'S') may be passed.
    auto esc = std::make_unique<TEscDiaria>();
    esc->tipoDia = *TipoDiaDe(tipoDia);
    CriarTripulacoes(*esc, nTrip);
    DistribuirTarefas(*esc, tarefas);
    return esc;
}

// Tasks in crew order. The same pointers build the instance and identify tasks in the sets that
// check no task is lost or doubled.
std::vector<const TTarefa*> Ponteiros(const TEscDiaria& esc) {
    std::vector<const TTarefa*> v;
    for (const auto& trip : esc.tripulacoes) {
        for (const auto& t : trip->tarefas) v.push_back(t.get());
    }
    return v;
}

TEST(Precificacao, CustoDaBuscaIgualAoDasRegrasDaTripulacao) {
    // Closing cost plus pair costs, as the search forms them, against the crew
    // rules: exact prices are reported by the pricing itself (`divergencias`),
    // so run an exact pricing with duals that make almost every duty negative.
    RestaurarEstadoAleatorio(11);
    for (int caso = 0; caso < 40; ++caso) {
        TParQztED par;
        TPesosED pesos;
        SortearRegras(par, pesos);
        auto esc = Escala(SortearTarefas(7), 'U', 3);
        InstanciaJornadas inst;
        std::vector<int32_t> ordem;
        ASSERT_TRUE(MontarInstancia(Ponteiros(*esc), par, pesos, 'U', false, inst, ordem));
        // A dual of 1e6 per task makes almost every duty's reduced cost negative, so the search
        // prices nearly all of them and reports any cost mismatch.
        std::vector<double> duais(7, 1e6);
        OpcoesPrecificacao op;
        // Caps raised so the search is not cut short and can report complete.
        op.maxColunas = 100000;
        op.maxPorInicio = 100000;
        const ResultadoPrecificacao r = Precificar(inst, duais, 0, op);
        EXPECT_TRUE(r.completa);
        EXPECT_FALSE(r.colunas.empty());
        EXPECT_EQ(r.divergencias, 0) << "caso " << caso;
    }
}

TEST(Precificacao, MenorCustoReduzidoExatoContraForcaBruta) {
    RestaurarEstadoAleatorio(2024);
    for (int caso = 0; caso < 60; ++caso) {
        TParQztED par;
        TPesosED pesos;
        SortearRegras(par, pesos);
        // Every third case allows only valid duties, and every sixth uses day type 'S'.
        const bool validas = caso % 3 == 2;
        const char tipo = caso % 6 == 5 ? 'S' : 'U';
        const int n = 7;
        auto esc = Escala(SortearTarefas(n), tipo, 3);
        InstanciaJornadas inst;
        std::vector<int32_t> ordem;
        ASSERT_TRUE(MontarInstancia(Ponteiros(*esc), par, pesos, tipo, validas, inst, ordem));
        const Subconjuntos s = Enumerar(inst, validas);
        for (int rodada = 0; rodada < 3; ++rodada) {
            std::vector<double> duais;
            // Quarter-minute steps make the duals fractional, as LP duals are.
            for (int i = 0; i < n; ++i) duais.push_back(Sorteio(0, 1500) + 0.25 * Aleatorio(4));
            // nu lies between -pETDP and 0. A split duty's reduced cost subtracts nu, so a
            // negative nu makes split duties dearer.
            const double nu = -static_cast<double>(Aleatorio(pesos.pETDP + 1));
            // Starting at 0 makes the expected value min(0, best reduced cost), which is what the
            // pricing must report.
            double esperado = 0;
            for (uint32_t m = 1; m < (1u << n); ++m) {
                double soma = 0;
                for (int i = 0; i < n; ++i) {
                    if (m & (1u << i)) soma += duais[static_cast<size_t>(i)];
                }
                for (int dp = 0; dp < 2; ++dp) {
                    if (s.custo[dp][m] >= kInf) continue;
                    // Reduced cost = crew cost + pNTrip - duals of its tasks - nu when split.
                    esperado = std::min(esperado, static_cast<double>(s.custo[dp][m]) + pesos.pNTrip - soma -
                                                      (dp ? nu : 0.0));
                }
            }
            OpcoesPrecificacao op;
            const ResultadoPrecificacao r = Precificar(inst, duais, nu, op);
            ASSERT_TRUE(r.completa);
            EXPECT_NEAR(r.menorCustoReduzido, esperado, 1e-6) << "caso " << caso << " rodada " << rodada;
            EXPECT_EQ(r.divergencias, 0);
            // When some duty prices below zero, the first column returned must be one of the
            // cheapest.
            if (esperado < -1e-6) {
                ASSERT_FALSE(r.colunas.empty());
                EXPECT_NEAR(r.colunas.front().custoReduzido, esperado, 1e-6);
            }
        }
    }
}

TEST(Precificacao, MenorPorPrimeiraTarefaContraForcaBruta) {
    // The bound adds the least reduced cost of each first task: each must be
    // the least over every duty (every order of every subset) it starts.
    RestaurarEstadoAleatorio(4051);
    for (int caso = 0; caso < 300; ++caso) {
        TParQztED par;
        TPesosED pesos;
        SortearRegras(par, pesos);
        const bool validas = caso % 4 == 3;
        const int n = 6 + caso % 3;
        auto esc = Escala(SortearTarefas(n), 'U', 3);
        InstanciaJornadas inst;
        std::vector<int32_t> ordem;
        ASSERT_TRUE(MontarInstancia(Ponteiros(*esc), par, pesos, 'U', validas, inst, ordem));
        std::vector<double> duais;
        for (int i = 0; i < n; ++i) duais.push_back(Sorteio(0, 1500) + 0.25 * Aleatorio(4));
        const double nu = -static_cast<double>(Aleatorio(pesos.pETDP + 1));
        // The minimum is kept per first task, starting at 0 as in the overall bound.
        std::vector<double> esperado(static_cast<size_t>(n), 0.0);
        for (uint32_t m = 1; m < (1u << n); ++m) {
            std::vector<int32_t> seq;
            for (int i = 0; i < n; ++i) {
                if (m & (1u << i)) seq.push_back(i);
            }
            do {
                bool ordenada = true;
                for (size_t k = 1; k < seq.size(); ++k) {
                    ordenada &= inst.t[static_cast<size_t>(seq[k - 1])].hIni <= inst.t[static_cast<size_t>(seq[k])].hIni;
                }
                if (!ordenada) continue;
                TTripED fig;
                const int64_t c = AvaliarJornada(inst, seq, fig);
                if (validas && !JornadaValida(fig, inst.par, inst.tipoDia)) continue;
                double rc = static_cast<double>(c) + pesos.pNTrip - (fig.duplaPegada ? nu : 0.0);
                for (int32_t k : seq) rc -= duais[static_cast<size_t>(k)];
                // seq.front() is the first task in this order; among equal starts, any of them can
                // come first.
                double& alvo = esperado[static_cast<size_t>(seq.front())];
                alvo = std::min(alvo, rc);
            } while (std::next_permutation(seq.begin(), seq.end()));
        }
        OpcoesPrecificacao op;
        const ResultadoPrecificacao r = Precificar(inst, duais, nu, op);
        ASSERT_TRUE(r.completa);
        ASSERT_EQ(r.menorPorInicio.size(), static_cast<size_t>(n));
        for (int f = 0; f < n; ++f) {
            EXPECT_NEAR(r.menorPorInicio[static_cast<size_t>(f)], esperado[static_cast<size_t>(f)], 1e-6)
                << "caso " << caso << " tarefa " << f;
        }
        std::vector<double> ordenados = esperado;
        std::sort(ordenados.begin(), ordenados.end());
        auto somaMenores = [&](int k) {
            double soma = 0;
            for (int i = 0; i < k; ++i) soma += ordenados[static_cast<size_t>(i)];
            return soma;
        };
        // SomaMenoresCustosReduzidos(r, k) must equal the sum of the k smallest per-first-task
        // minima, for every k from 0 to n.
        for (int k = 0; k <= n; ++k) EXPECT_NEAR(SomaMenoresCustosReduzidos(r, k), somaMenores(k), 1e-6);
        // A search that stops after its first column: the first tasks left
        // over get their completion bound, never above their least.
        op.parcial = true;
        op.maxColunas = 1;
        op.inicio = caso % n;
        const ResultadoPrecificacao p = Precificar(inst, duais, nu, op);
        ASSERT_TRUE(p.limitePorInicio);
        for (int f = 0; f < n; ++f) {
            EXPECT_LE(p.menorPorInicio[static_cast<size_t>(f)], esperado[static_cast<size_t>(f)] + 1e-6)
                << "caso " << caso << " tarefa " << f;
        }
        for (int k = 0; k <= n; ++k) EXPECT_LE(SomaMenoresCustosReduzidos(p, k), somaMenores(k) + 1e-6);
    }
}

TEST(Exato, LimiteNuncaPassaDoOtimoEEscalaReavaliaAoMesmoFObj) {
    RestaurarEstadoAleatorio(77);
    const int casos = 30;
    for (int caso = 0; caso < casos; ++caso) {
        TParQztED par;
        TPesosED pesos;
        SortearRegras(par, pesos);
        const int n = 8;
        // Eight tasks keep brute force at 256 subsets, small enough for the run to prove the
        // optimum.
        auto esc = Escala(SortearTarefas(n), 'U', 4);
        // fObj before the run: the run may not return anything worse than it.
        AvaliarEscala(*esc, par, pesos);
        const int64_t antes = esc->fObj;
        std::set<const TTarefa*> tarefas;
        for (const TTarefa* t : Ponteiros(*esc)) tarefas.insert(t);

        InstanciaJornadas inst;
        std::vector<int32_t> ordem;
        ASSERT_TRUE(MontarInstancia(Ponteiros(*esc), par, pesos, 'U', false, inst, ordem));
        const int64_t otimo = OtimoPorForcaBruta(inst, Enumerar(inst, false), nullptr);

        OpcoesExato op;
        // 20 seconds is ample for eight tasks, so a missing proof means a failure, not a timeout.
        op.tempoLimite = 20;
        const ResultadoExato r = ExecutarExato(par, pesos, *esc, op, nullptr, nullptr);
        ASSERT_TRUE(r.ok) << r.erro;
        EXPECT_TRUE(r.limiteProvado);
        EXPECT_LE(r.limiteInferior, otimo) << "caso " << caso;
        EXPECT_GE(r.fObj, otimo);
        EXPECT_LE(r.fObj, antes);
        // Small enough to close the gap: the optimum, proven.
        EXPECT_EQ(r.fObj, otimo) << "caso " << caso;
        EXPECT_EQ(r.limiteInferior, otimo) << "caso " << caso;
        EXPECT_EQ(r.gap, 0.0);

        // Every task exactly once, the crews kept, the objective as evaluated.
        std::set<const TTarefa*> depois;
        // insert().second is false on a repeat, so each task must appear in exactly one crew.
        for (const TTarefa* t : Ponteiros(*esc)) EXPECT_TRUE(depois.insert(t).second);
        EXPECT_EQ(depois, tarefas);
        EXPECT_GE(esc->tripulacoes.size(), 4u);
        for (const auto& trip : esc->tripulacoes) EXPECT_TRUE(OrdenadaPorInicio(trip->tarefas));
        const int64_t informado = esc->fObj;
        // Re-evaluating the schedule must reproduce the objective the run reported.
        AvaliarEscala(*esc, par, pesos);
        EXPECT_EQ(esc->fObj, informado);
        EXPECT_EQ(esc->fObj, r.fObj);
    }
}

// The differential check of the fuzz target (exato_diferencial.h) on a
// thousand random inputs: pricing and enumeration against every duty, whole
// runs against every partition, with narrowed masks, negative layovers, equal
// starts and large point-change penalties among them.
TEST(Exato, CentenasDeInstanciasContraForcaBruta) {
    RestaurarEstadoAleatorio(1812);
    for (int caso = 0; caso < 1000; ++caso) {
        // 160 random bytes per input; VerificarExato returns an empty string when every comparison
        // agrees.
        std::vector<uint8_t> bytes(160);
        for (auto& x : bytes) x = static_cast<uint8_t>(Aleatorio(256));
        const std::string falha = fuzz::VerificarExato(bytes.data(), bytes.size());
        EXPECT_EQ(falha, "") << "caso " << caso;
    }
}

// More than 64 tasks that start together (one mask word holds 64): the
// search and the run take them; a cap on labels stops a search and says so.
TEST(Precificacao, GrupoDeMaisDe64TarefasNoMesmoInicioELimiteDeRotulos) {
    TParQztED par = teste::ParExemplo();
    TPesosED pesos = teste::PesosExemplo();
    ListaTarefas l;
    // 70 tasks start together at 360, end between 420 and 426 and spread over vehicles 1 to 5; one
    // more task starts at 500.
    for (int i = 0; i < 70; ++i) l.push_back(teste::Tarefa(360, 420 + i % 7, 1 + i % 5));
    l.push_back(teste::Tarefa(500, 600));
    auto esc = Escala(std::move(l), 'U', 30);
    AvaliarEscala(*esc, par, pesos);
    InstanciaJornadas inst;
    std::vector<int32_t> ordem;
    ASSERT_TRUE(MontarInstancia(Ponteiros(*esc), par, pesos, 'U', false, inst, ordem));
    EXPECT_EQ(inst.inicioBloco.size(), 3u);

    // Duals that make many duties worth taking: no task twice in one, each
    // priced as the crew rules price it.
    std::vector<double> duais(71, 600);
    OpcoesPrecificacao op;
    const ResultadoPrecificacao r = Precificar(inst, duais, 0, op);
    EXPECT_TRUE(r.completa);
    EXPECT_EQ(r.divergencias, 0);
    ASSERT_FALSE(r.colunas.empty());
    for (const auto& c : r.colunas) {
        // A set drops repeats, so a size mismatch means a task occurs twice in one duty.
        std::set<int32_t> vistas(c.tarefas.begin(), c.tarefas.end());
        EXPECT_EQ(vistas.size(), c.tarefas.size());
    }
    // A cap on labels stops the search incomplete and says so.
    op.maxRotulos = 50;
    const ResultadoPrecificacao cortada = Precificar(inst, duais, 0, op);
    EXPECT_FALSE(cortada.completa);
    EXPECT_TRUE(cortada.rotulosEsgotados);

    // The whole run takes the group too.
    OpcoesExato ox;
    // A 2-second run must still keep all 71 tasks and report an objective that re-evaluates to
    // itself.
    ox.tempoLimite = 2;
    const ResultadoExato rx = ExecutarExato(par, pesos, *esc, ox, nullptr, nullptr);
    ASSERT_TRUE(rx.ok) << rx.erro;
    EXPECT_EQ(ContarTarefas(*esc), 71);
    const int64_t informado = esc->fObj;
    AvaliarEscala(*esc, par, pesos);
    EXPECT_EQ(esc->fObj, informado);
}

// A master that fails as a solver may: the real one with faults injected.
class MestreFalso : public SolverMestre {
public:
    // The ways this master can misbehave: refusing an LP, throwing the solver's exception, running
    // out of memory, being slow, or returning duals far from optimal.
    enum class Falha { Nenhuma, LPRecusado, Excecao, SemMemoria, Lento, DuaisAleatorios };
    // Every call goes through the real COIN master, so the run sees real results apart from the
    // injected fault.
    explicit MestreFalso(Falha f) : falha_(f), real_(CriarSolverCoin()) {}

    // n is kept so random duals can be sized one per task.
    void Iniciar(int32_t n, double limiteDP, double custoFolga) override {
        n_ = n;
        real_->Iniciar(n, limiteDP, custoFolga);
    }
    void AdicionarColunas(const std::vector<ColunaMestre>& c) override { real_->AdicionarColunas(c); }
    bool ResolverLP() override {
        ++lps;
        // Faults start at the second LP, so the first solve succeeds and the failure strikes
        // mid-run.
        if (falha_ == Falha::LPRecusado && lps > 1) return false;
        if (falha_ == Falha::Excecao && lps > 1) throw ErroResolvedor("ClpSimplex::dual: falha");
        // 300 ms per LP makes the time limit, not convergence, end the run.
        if (falha_ == Falha::Lento) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return real_->ResolverLP();
    }
    double ValorLP() const override { return real_->ValorLP(); }
    std::vector<double> Duais() const override {
        if (falha_ != Falha::DuaisAleatorios) return real_->Duais();
        // Any duals give a bound: here far from optimal ones.
        std::vector<double> y;
        // n task duals from 0 to 2999, then a last entry of 0 or below for the split-duty row.
        for (int32_t i = 0; i < n_; ++i) y.push_back(Aleatorio(3000));
        y.push_back(-Aleatorio(100));
        return y;
    }
    std::vector<double> Primal() const override { return real_->Primal(); }
    bool Mergulhar(const std::function<bool()>& continuar, std::vector<int32_t>& escolhidas) override {
        // Both integer phases throw bad_alloc, so the memory message is reached whichever phase
        // runs first.
        if (falha_ == Falha::SemMemoria) throw std::bad_alloc();
        return real_->Mergulhar(continuar, escolhidas);
    }
    std::vector<double> CustosReduzidos() const override { return real_->CustosReduzidos(); }
    bool ResolverInteiro(const std::vector<int32_t>& inicial, const std::vector<int32_t>& permitidas, double segundos,
                         const std::function<bool()>& continuar, std::vector<int32_t>& escolhidas, bool& otimo,
                         double& limite) override {
        if (falha_ == Falha::SemMemoria) throw std::bad_alloc();
        return real_->ResolverInteiro(inicial, permitidas, segundos, continuar, escolhidas, otimo, limite);
    }
    // Public, so a test can read how many LPs were solved.
    int lps = 0;

private:
    Falha falha_;
    std::unique_ptr<SolverMestre> real_;
    int32_t n_ = 0;
};

TEST(Exato, MestreQueFalhaDeixaAEscalaOuAindaDaUmaEscalaCompleta) {
    using F = MestreFalso::Falha;
    const struct Caso {
        const char* nome;
        F falha;
        double tempo;
        const char* erro;  // nullptr: the run ends well
    } casos[] = {
        {"LP recusado", F::LPRecusado, 10, "O resolvedor de programação linear falhou! A escala não foi alterada."},
        {"exceção do resolvedor", F::Excecao, 10,
         "O resolvedor de programação linear falhou (ClpSimplex::dual: falha)! A escala não foi alterada."},
        {"sem memória", F::SemMemoria, 10, "Memória insuficiente para o método exato! A escala não foi alterada."},
        {"LP lento", F::Lento, 1, nullptr},
        {"duais aleatórios", F::DuaisAleatorios, 3, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // The same seed for each case gives each fault the same eight-task schedule.
        RestaurarEstadoAleatorio(31);
        TParQztED par = teste::ParExemplo();
        TPesosED pesos = teste::PesosExemplo();
        auto esc = Escala(SortearTarefas(8), 'U', 4);
        AvaliarEscala(*esc, par, pesos);
        const auto copia = CopiarEscala(*esc);
        InstanciaJornadas inst;
        std::vector<int32_t> ordem;
        MontarInstancia(Ponteiros(*esc), par, pesos, 'U', false, inst, ordem);
        // The brute-force optimum lets cases that finish check that a proven bound never exceeds
        // it.
        const int64_t otimo = OtimoPorForcaBruta(inst, Enumerar(inst, false), nullptr);

        MestreFalso mestre(c.falha);
        OpcoesExato op;
        op.tempoLimite = c.tempo;
        const auto inicio = std::chrono::steady_clock::now();
        const ResultadoExato r = ExecutarExato(par, pesos, *esc, op, nullptr, nullptr, mestre);
        const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
        // A failed run must return the exact message and leave the crews and each task's start as
        // they were.
        if (c.erro != nullptr) {
            EXPECT_FALSE(r.ok);
            EXPECT_EQ(r.erro, c.erro);
            ASSERT_EQ(esc->tripulacoes.size(), copia->tripulacoes.size());
            for (size_t k = 0; k < copia->tripulacoes.size(); ++k) {
                ASSERT_EQ(esc->tripulacoes[k]->tarefas.size(), copia->tripulacoes[k]->tarefas.size());
                for (size_t i = 0; i < copia->tripulacoes[k]->tarefas.size(); ++i) {
                    EXPECT_EQ(esc->tripulacoes[k]->tarefas[i]->hIni, copia->tripulacoes[k]->tarefas[i]->hIni);
                }
            }
            continue;
        }
        ASSERT_TRUE(r.ok) << r.erro;
        // A slow LP may overrun the limit by at most 2 seconds.
        EXPECT_LT(segundos, c.tempo + 2.0);
        EXPECT_EQ(ContarTarefas(*esc), 8);
        EXPECT_LE(r.fObj, copia->fObj);
        // The bound is checked only when the run claims to have proven it.
        if (r.limiteProvado) {
            EXPECT_LE(r.limiteInferior, otimo);
        }
        const int64_t informado = esc->fObj;
        AvaliarEscala(*esc, par, pesos);
        EXPECT_EQ(esc->fObj, informado);
    }
}

// The averaged duals of a degenerate relaxation are feasible for its dual
// (no column prices below zero at them, the split dual within its box) and
// never worth more than the relaxation; the master is left as it was.
TEST(SolverMestre, DuaisCentraisViaveisSemMudarOMestre) {
    RestaurarEstadoAleatorio(907);
    const int32_t n = 40;
    // limiteDP bounds the split-duty row and folga is its slack cost; the split dual must end up
    // between -folga and 0.
    const double limiteDP = 2, folga = 150;
    auto mestre = CriarSolverCoin();
    mestre->Iniciar(n, limiteDP, folga);
    std::vector<ColunaMestre> colunas;
    // A column of cost 500 for each single task keeps every task covered, so the LP is always
    // feasible.
    for (int32_t i = 0; i < n; ++i) colunas.push_back({500.0, {i}, false});
    for (int k = 0; k < 400; ++k) {
        ColunaMestre c;
        std::set<int32_t> linhas;
        const int tamanho = Sorteio(2, 5);
        while (static_cast<int>(linhas.size()) < tamanho) linhas.insert(Aleatorio(n));
        c.linhas.assign(linhas.begin(), linhas.end());
        // Equal costs per task make many optimal duals.
        c.custo = 100.0 * tamanho + 100.0 * Aleatorio(3);
        c.duplaPegada = Aleatorio(3) == 0;
        colunas.push_back(c);
    }
    mestre->AdicionarColunas(colunas);
    ASSERT_TRUE(mestre->ResolverLP());
    const double valor = mestre->ValorLP();
    const std::vector<double> antes = mestre->Duais();
    const std::vector<double> y = mestre->DuaisCentrais(6, 0.05);
    ASSERT_EQ(y.size(), static_cast<size_t>(n) + 1);
    EXPECT_LE(y[static_cast<size_t>(n)], 1e-9);
    EXPECT_GE(y[static_cast<size_t>(n)], -folga - 1e-6);
    // The dual objective, limiteDP times the split dual plus the task duals, may not exceed the LP
    // value.
    double soma = limiteDP * y[static_cast<size_t>(n)];
    for (int32_t i = 0; i < n; ++i) soma += y[static_cast<size_t>(i)];
    EXPECT_LE(soma, valor + 1e-6);
    EXPECT_NE(y, antes);
    // Dual feasibility: no column may price below zero at y.
    for (const ColunaMestre& c : colunas) {
        double rc = c.custo - (c.duplaPegada ? y[static_cast<size_t>(n)] : 0.0);
        for (int32_t i : c.linhas) rc -= y[static_cast<size_t>(i)];
        EXPECT_GE(rc, -1e-6);
    }
    // Computing the averaged duals must leave the master's own duals and value unchanged.
    EXPECT_EQ(mestre->Duais(), antes);
    EXPECT_EQ(mestre->ValorLP(), valor);
}

TEST(Exato, SomenteValidasDaEscalaValidaQuandoHaUma) {
    RestaurarEstadoAleatorio(5);
    int comValida = 0;
    for (int caso = 0; caso < 30; ++caso) {
        TParQztED par;
        TPesosED pesos;
        SortearRegras(par, pesos);
        // Day types alternate, so validity is checked under both.
        const char tipo = caso % 2 ? 'S' : 'U';
        auto esc = Escala(SortearTarefas(7), tipo, 4);
        AvaliarEscala(*esc, par, pesos);
        InstanciaJornadas inst;
        std::vector<int32_t> ordem;
        ASSERT_TRUE(MontarInstancia(Ponteiros(*esc), par, pesos, tipo, true, inst, ordem));
        const Subconjuntos validas = Enumerar(inst, true);
        const Subconjuntos todas = Enumerar(inst, false);
        const int64_t otimoValido = OtimoPorForcaBruta(inst, validas, nullptr);
        // A task with no valid duty may stand alone here, as the run lets it.
        const int64_t otimoComSozinhas = OtimoPorForcaBruta(inst, validas, &todas);

        OpcoesExato op;
        op.tempoLimite = 20;
        op.somenteValidas = true;
        const ResultadoExato r = ExecutarExato(par, pesos, *esc, op, nullptr, nullptr);
        ASSERT_TRUE(r.ok) << r.erro;
        // The bound is compared with the permissive optimum, because tasks that cannot be valid
        // stand alone in the run.
        EXPECT_LE(r.limiteInferior, otimoComSozinhas);
        TResultadoED res;
        TSimAnn sa;
        // Calcular sets esc->viavel from the final schedule.
        res.Calcular(*esc, par, sa);
        // When a partition into valid duties exists, the run must find a valid schedule and name
        // no invalid task.
        if (otimoValido < kInf) {
            ++comValida;
            EXPECT_TRUE(esc->viavel) << "caso " << caso;
            EXPECT_TRUE(r.tarefasInvalidas.empty());
        } else {
            EXPECT_FALSE(esc->viavel);
        }
    }
    // More than 5 of the 30 cases must have a valid schedule, so the feasible branch is really
    // exercised.
    EXPECT_GT(comValida, 5);
}

TEST(Exato, TarefaQueNaoPodeSerValidaSozinhaENomeadaEFicaSozinha) {
    TParQztED par = teste::ParExemplo();
    TPesosED pesos = teste::PesosExemplo();
    ListaTarefas l;
    l.push_back(teste::Tarefa(360, 480));
    l.push_back(teste::Tarefa(490, 600));
    // 700 minutes on one task exceed tMT, so no duty holding it can be valid.
    l.push_back(teste::Tarefa(300, 300 + 700, 7, 10, 10, 0, "205.0", "205.0"));  // beyond tMT alone
    auto esc = Escala(std::move(l), 'U', 3);
    AvaliarEscala(*esc, par, pesos);
    OpcoesExato op;
    op.tempoLimite = 10;
    op.somenteValidas = true;
    const ResultadoExato r = ExecutarExato(par, pesos, *esc, op, nullptr, nullptr);
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.tarefasInvalidas.size(), 1u);
    // The task is named by vehicle, span (300 is 05:00 and 1000 is 16:40) and lines.
    EXPECT_EQ(r.tarefasInvalidas[0], "veículo 7, 05:00-16:40, 205.0-205.0");
    bool sozinha = false;
    for (const auto& trip : esc->tripulacoes) {
        if (trip->tarefas.size() == 1 && trip->tarefas[0]->nVei == 7) sozinha = true;
    }
    EXPECT_TRUE(sozinha);
}

TEST(Exato, EntradaRecusadaDeixaAEscalaComoEstava) {
    TParQztED par = teste::ParExemplo();
    TPesosED pesos = teste::PesosExemplo();
    struct Caso {
        const char* nome;
        double tempo;
        int32_t tNT;
        int32_t pTO;
        int nTarefas;
        const char* erro;
    } casos[] = {
        {"tempo zero", 0, 420, 1, 4, "O tempo limite do método exato deve estar entre 1 segundo e 24 horas!"},
        {"tNT zero", 10, 0, 1, 4,
         "Os parâmetros ou os pesos da escala diária são inválidos! Corrija-os antes de executar o método exato."},
        {"peso negativo", 10, 420, -1, 4,
         "Os parâmetros ou os pesos da escala diária são inválidos! Corrija-os antes de executar o método exato."},
        {"sem tarefas", 10, 420, 1, 0, "A escala diária não tem tarefas!"},
    };
    for (const auto& c : casos) {
        TParQztED p = par;
        p.tNT = c.tNT;
        TPesosED w = pesos;
        w.pTO = c.pTO;
        RestaurarEstadoAleatorio(3);
        auto esc = Escala(SortearTarefas(c.nTarefas), 'U', 2);
        // The schedule is evaluated with valid settings; only the run gets the refused ones.
        AvaliarEscala(*esc, par, pesos);
        const auto copia = CopiarEscala(*esc);
        OpcoesExato op;
        op.tempoLimite = c.tempo;
        const ResultadoExato r = ExecutarExato(p, w, *esc, op, nullptr, nullptr);
        EXPECT_FALSE(r.ok) << c.nome;
        EXPECT_EQ(r.erro, c.erro) << c.nome;
        ASSERT_EQ(esc->tripulacoes.size(), copia->tripulacoes.size());
        for (size_t k = 0; k < copia->tripulacoes.size(); ++k) {
            EXPECT_EQ(esc->tripulacoes[k]->tarefas.size(), copia->tripulacoes[k]->tarefas.size()) << c.nome;
        }
    }
}

TEST(Exato, InterrompidoGuardaAMelhorEscala) {
    RestaurarEstadoAleatorio(9);
    TParQztED par = teste::ParExemplo();
    TPesosED pesos = teste::PesosExemplo();
    auto esc = Escala(SortearTarefas(30), 'U', 12);
    AvaliarEscala(*esc, par, pesos);
    const int64_t antes = esc->fObj;
    // The flag is already set, so the run stops at once and must keep the schedule it started
    // with, in both modes.
    volatile int32_t interromper = 1;
    for (const bool validas : {false, true}) {
        OpcoesExato op;
        op.somenteValidas = validas;
        const ResultadoExato r = ExecutarExato(par, pesos, *esc, op, nullptr, &interromper);
        ASSERT_TRUE(r.ok);
        EXPECT_TRUE(r.interrompido);
        EXPECT_EQ(r.fObj, antes) << validas;
        EXPECT_EQ(ContarTarefas(*esc), 30);
        AvaliarEscala(*esc, par, pesos);
        EXPECT_EQ(esc->fObj, antes);
    }
}

}  // namespace
}  // namespace qzt

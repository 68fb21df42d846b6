// The cost of one daily annealing iteration, incremental (the two crews a move
// touches are re-evaluated) against the same move priced by a full
// AvaliarEscala, at about 200, 1,000 and 5,000 tasks (one crew per seven
// tasks, generated vehicle schedules). Each benchmark iteration is a whole run
// from the same initial schedule and generator state; items/s counts moves per
// second of processor time.
#include <benchmark/benchmark.h>

#include <map>

#include "bench/instancias.h"
#include "otimizacao/saed.h"

namespace qzt {
namespace {

struct ObservadorMudo : ObservadorSA {
    void MostrarAtual(int64_t) override {}
    void MostrarMelhor(int64_t) override {}
    void MostrarFim(double, long double) override {}
};

// The daily problem with every move priced by a full evaluation (the baseline).
class ProblemaCompleto {
public:
    ProblemaCompleto(TEscDiaria& melhor, const TParQztED& par, const TPesosED& pesos)
        : melhor_(melhor), par_(par), pesos_(pesos) {}
    int64_t AvaliarMelhor() {
        AvaliarEscala(melhor_, par_, pesos_);
        return melhor_.fObj;
    }
    bool MovimentoPossivel() const { return melhor_.tripulacoes.size() >= 2 && ContarTarefas(melhor_) > 0; }
    void CriarTrabalho() { w_ = CopiarEscala(melhor_); }
    void LiberarTrabalho() { LiberarEscala(w_); }
    int64_t ObjetivoTrabalho() const { return w_->fObj; }
    void Mover() {
        ++movimentos_;
        m_ = SortearMovimento(*w_);
        m_.j = MoverTarefa(Lista(m_.o), m_.k, Lista(m_.d));
        AvaliarEscala(*w_, par_, pesos_);
    }
    void Desfazer() {
        auto t = std::move(Lista(m_.d)[static_cast<size_t>(m_.j)]);
        Lista(m_.d).erase(Lista(m_.d).begin() + m_.j);
        Lista(m_.o).insert(Lista(m_.o).begin() + m_.k, std::move(t));
        AvaliarEscala(*w_, par_, pesos_);
    }
    void Refazer() {
        MoverTarefa(Lista(m_.o), m_.k, Lista(m_.d));
        AvaliarEscala(*w_, par_, pesos_);
    }
    void CopiarTrabalhoParaMelhor() { CopiarEscalaEm(*w_, melhor_); }
    static bool Aceita(long double r, int64_t fCur, int64_t fNew, long double T) {
        return AceitaEstendida(r, fCur, fNew, T);
    }
    int64_t Movimentos() const { return movimentos_; }

private:
    ListaTarefas& Lista(int32_t c) { return w_->tripulacoes[static_cast<size_t>(c)]->tarefas; }
    TEscDiaria& melhor_;
    const TParQztED& par_;
    const TPesosED& pesos_;
    std::unique_ptr<TEscDiaria> w_;
    MovimentoED m_;
    int64_t movimentos_ = 0;
};

struct Instancia {
    TParQztED par;
    std::unique_ptr<TEscDiaria> esc;
};

const Instancia& Obter(int tarefas) {
    static std::map<int, Instancia> cache;
    auto it = cache.find(tarefas);
    if (it == cache.end()) {
        Instancia inst;
        inst.par = bench::Parametros();
        inst.esc = bench::Instancia(tarefas, inst.par);
        it = cache.emplace(tarefas, std::move(inst)).first;
    }
    return it->second;
}

// One run per benchmark iteration, from the same schedule and generator state,
// with the given cooling schedule; items are moves, timed in processor time.
template <class Problema>
void Rodar(benchmark::State& state, int32_t nMI, double tI, double tC, double tR) {
    const Instancia& inst = Obter(static_cast<int>(state.range(0)));
    const TPesosED pesos = bench::Pesos();
    int64_t total = 0, fFinal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto esc = CopiarEscala(*inst.esc);
        TSimAnn sa;
        sa.Atribuir({{"nMI", nMI}, {"tR", tR}, {"tI", tI}, {"tC", tC}, {"tMP", 600}, {"cpTC", true}, {"cpTMP", false}});
        sa.Reiniciar();
        RestaurarEstadoAleatorio(99);
        ObservadorMudo obs;
        state.ResumeTiming();
        Problema p(*esc, inst.par, pesos);
        ExecutarSA(sa, p, obs);
        total += p.Movimentos();
        fFinal = esc->fObj;
    }
    state.SetItemsProcessed(total);
    state.counters["tarefas"] = static_cast<double>(ContarTarefas(*inst.esc));
    state.counters["tripulacoes"] = inst.par.nTrip;
    state.counters["fObjInicial"] = static_cast<double>(inst.esc->fObj);
    state.counters["fObjFinal"] = static_cast<double>(fFinal);
}

// The whole cooling of the shipped settings (tI 1000, tC 0.1, tR 0.95) with
// 5000 moves per level instead of 50000: 180 levels, 900 000 moves.
void BM_SAED_Completo(benchmark::State& state) { Rodar<ProblemaSAED>(state, 5000, 1000, 0.1, 0.95); }

// 500 000 moves at one temperature: hot (most moves kept), warm, cold (most
// refused and undone).
void BM_SAED_Quente(benchmark::State& state) { Rodar<ProblemaSAED>(state, 500000, 1000, 999, 0.5); }
void BM_SAED_Morno(benchmark::State& state) { Rodar<ProblemaSAED>(state, 500000, 20, 19.99, 0.5); }
void BM_SAED_Frio(benchmark::State& state) { Rodar<ProblemaSAED>(state, 500000, 0.5, 0.4999, 0.5); }

// The baseline: the same cooling with every move priced by a full
// AvaliarEscala, with fewer moves per level as the schedule grows (200 000 /
// tasks): the cost per move is what is compared.
void BM_SAED_AvaliacaoCompleta(benchmark::State& state) {
    Rodar<ProblemaCompleto>(state, static_cast<int32_t>(200000 / state.range(0)), 1000, 0.1, 0.95);
}

// One full evaluation of the initial schedule.
void BM_AvaliarEscala(benchmark::State& state) {
    const Instancia& inst = Obter(static_cast<int>(state.range(0)));
    auto esc = CopiarEscala(*inst.esc);
    const TPesosED pesos = bench::Pesos();
    for (auto _ : state) {
        AvaliarEscala(*esc, inst.par, pesos);
        benchmark::DoNotOptimize(esc->fObj);
    }
}

BENCHMARK(BM_SAED_Completo)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SAED_Quente)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SAED_Morno)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SAED_Frio)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SAED_AvaliacaoCompleta)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AvaliarEscala)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qzt

BENCHMARK_MAIN();

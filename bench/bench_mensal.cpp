// Cost of a monthly annealing iteration (an exchange, the re-evaluation of the
// two crews, the acceptance test and the undo of a refused move) at 50, 150
// and 600 crews on the same month: March 2003 with holidays on Wednesday the
// 12th and on Thursday and Friday the 20th and 21st (18 runs of days). Every
// run starts from the same initial roster; items per second = iterations per
// second of processor time, headless (the observer does nothing).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "base/aleatorio.h"
#include "base/mensagens.h"
#include "modelo/escmensal.h"
#include "otimizacao/saem.h"

namespace {

using namespace qzt;

// n daily crews with starts from 04:00 to 19:00, a quarter of them split,
// some extended by a virtual task; a fixed sequence of its own.
std::unique_ptr<TEscDiaria> EscalaGerada(char tipo, int32_t n, uint32_t semente) {
    auto esc = std::make_unique<TEscDiaria>();
    esc->tipoDia = TipoDiaDe(tipo).value();
    uint32_t x = semente * 2654435761u + 1u;
    auto prox = [&x](uint32_t m) {
        x = x * 1103515245u + 12345u;
        return static_cast<int32_t>((x >> 8) % m);
    };
    for (int32_t i = 0; i < n; ++i) {
        const int32_t ini = 240 + prox(900);
        const bool dupla = prox(4) == 0;
        const int32_t dur = dupla ? 600 + prox(240) : 360 + prox(240);
        auto t = std::make_unique<TTripED>();
        t->tarefas.push_back(std::make_unique<TTarefa>(ini, ini + dur / 2, "101", "101", i + 1, 1, 2, 0));
        t->tarefas.push_back(std::make_unique<TTarefa>(ini + dur / 2, ini + dur, "101", "102", i + 1, 2, 1, 0));
        t->tTrab = dupla ? dur - 180 - prox(120) : dur - prox(40);
        t->duplaPegada = dupla ? 1 : 0;
        t->hFimTV = (!dupla && prox(5) == 0) ? ini + dur + 30 : 0;
        esc->tripulacoes.push_back(std::move(t));
    }
    return esc;
}

struct Mes {
    std::unique_ptr<TEstruturaMes> est;
    std::unique_ptr<TEscMensal> inicial;
    TParQztEM par;
    TPesosEM pesos;
};

Mes Montar(int32_t n) {
    Mes m;
    const int32_t nSab = n * 2 / 5;
    auto du = EscalaGerada('U', n, 1);
    auto df = EscalaGerada('D', n - nSab, 2);
    auto sab = EscalaGerada('S', nSab, 3);
    m.est = std::make_unique<TEstruturaMes>(3, 2003);
    std::vector<int32_t> sabados, domingos;
    SabadosEDomingos(2003, 3, sabados, domingos);
    PortaGravadora porta;
    m.est->Montar(*du, *df, *sab, sabados, domingos, {12, 20, 21}, 31, porta);
    m.inicial = CriarEscalaInicial(*m.est, porta);
    m.par.Atribuir({{"tMEJ", 660}, {"dMTMT", 120}, {"hLTPT", 720}});
    m.pesos.Atribuir({{"pFTEJ", 10}, {"pEDTMT", 2}, {"pNJD", 50}, {"pNTTP", 100}, {"pNTPT", 100}});
    Avaliar(*m.inicial, *m.est, m.par, m.pesos);
    return m;
}

struct Mudo : ObservadorSA {
    void MostrarAtual(int64_t) override {}
    void MostrarMelhor(int64_t) override {}
    void MostrarFim(double, long double) override {}
};

// One run per benchmark iteration with the given cooling schedule.
void Executar(benchmark::State& state, int32_t nMI, double tI, double tC, double tR) {
    const Mes m = Montar(static_cast<int32_t>(state.range(0)));
    int64_t total = 0;
    int64_t fFinal = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto esc = CopiarEscala(*m.inicial);
        TSimAnn sa;
        sa.Atribuir({{"nMI", nMI}, {"tR", tR}, {"tI", tI}, {"tC", tC}, {"tMP", 60}, {"cpTC", true}, {"cpTMP", false}});
        sa.Reiniciar();
        RestaurarEstadoAleatorio(12345);
        Mudo obs;
        state.ResumeTiming();
        total += ExecutarSAEM(sa, esc, *m.est, m.par, m.pesos, obs).iteracoes;
        fFinal = esc->fObj;
    }
    state.SetItemsProcessed(total);
    state.counters["fObjInicial"] = static_cast<double>(m.inicial->fObj);
    state.counters["fObjFinal"] = static_cast<double>(fFinal);
}

// The whole cooling of the shipped settings (tI 1000, tC 0.1, tR 0.95), with
// 5000 iterations per level instead of 50000: 180 levels, 900 000 iterations.
void BM_ExecutarSAEM_Completo(benchmark::State& state) { Executar(state, 5000, 1000, 0.1, 0.95); }

// 500 000 iterations at one temperature: hot (most moves kept), warm, cold
// (most refused and undone).
void BM_ExecutarSAEM_Quente(benchmark::State& state) { Executar(state, 500000, 1000, 999, 0.5); }
void BM_ExecutarSAEM_Morno(benchmark::State& state) { Executar(state, 500000, 20, 19.99, 0.5); }
void BM_ExecutarSAEM_Frio(benchmark::State& state) { Executar(state, 500000, 0.5, 0.4999, 0.5); }

}  // namespace

BENCHMARK(BM_ExecutarSAEM_Completo)->Arg(50)->Arg(150)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecutarSAEM_Quente)->Arg(50)->Arg(150)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecutarSAEM_Morno)->Arg(50)->Arg(150)->Arg(600)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExecutarSAEM_Frio)->Arg(50)->Arg(150)->Arg(600)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

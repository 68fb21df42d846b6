#include "otimizacao/saed.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "comum/fabrica_escalas.h"
#include "comum/figuras.h"
#include "comum/pasta_teste.h"
#include "modelo/grupos.h"
#include "modelo/progvei.h"

namespace qzt {
namespace {

using teste::Tarefa;

struct Observador : ObservadorSA {
    std::vector<int64_t> atuais, melhores;
    int fins = 0;
    void MostrarAtual(int64_t f) override { atuais.push_back(f); }
    void MostrarMelhor(int64_t f) override { melhores.push_back(f); }
    void MostrarFim(double, long double) override { ++fins; }
};

TSimAnn Ajustes(int32_t nMI, double tR, double tI, double tC) {
    TSimAnn sa;
    sa.Atribuir({{"nMI", nMI}, {"tR", tR}, {"tI", tI}, {"tC", tC}, {"tMP", 60}, {"cpTC", true}, {"cpTMP", false}});
    sa.Reiniciar();
    return sa;
}

// Tasks with distinct start times (no order among equal starts to choose).
std::unique_ptr<TEscDiaria> EscalaSemEmpates(int nTarefas, int nTrip) {
    ListaTarefas l = teste::TarefasAleatorias(nTarefas);
    for (int i = 0; i < nTarefas; ++i) l[static_cast<size_t>(i)]->hIni = 240 + 3 * i;
    for (auto& t : l) t->hFim = t->hIni + 30 + Aleatorio(200);
    auto esc = std::make_unique<TEscDiaria>();
    CriarTripulacoes(*esc, nTrip);
    DistribuirTarefas(*esc, l);
    return esc;
}

// Snapshot of a schedule: task identities per crew, crew figures, counters.
struct Foto {
    std::vector<std::vector<const TTarefa*>> tarefas;
    std::vector<FigurasED> figuras;
    int64_t fObj, somaCustos;
    int32_t usadas, dp;
    bool operator==(const Foto&) const = default;
};

Foto Fotografar(const TEscDiaria& e) {
    Foto f{{}, {}, e.fObj, e.somaCustos, e.nTripUsadas, e.nTripDP};
    for (const auto& t : e.tripulacoes) {
        f.tarefas.emplace_back();
        for (const auto& x : t->tarefas) f.tarefas.back().push_back(x.get());
        f.figuras.push_back(t->Figuras());
    }
    return f;
}

// The task values of a schedule, crew by crew, to compare separate copies.
std::vector<std::vector<std::tuple<int32_t, int32_t, int32_t, std::string>>> Conteudo(const TEscDiaria& e) {
    std::vector<std::vector<std::tuple<int32_t, int32_t, int32_t, std::string>>> c;
    for (const auto& t : e.tripulacoes) {
        c.emplace_back();
        for (const auto& x : t->tarefas) c.back().emplace_back(x->hIni, x->hFim, x->nVei, x->lIni);
    }
    return c;
}

// The shipped sample vehicle schedule, read and dealt as a daily run does it,
// with its lines ungrouped.
std::unique_ptr<TEscDiaria> EscalaDaAmostra(const TParQztED& par) {
    TProgVei pv;
    PortaGravadora porta;
    EXPECT_TRUE(LerProgVei(pv, par, teste::DadoFonte("amostras/amostra_80_veiculos.vei"), porta));
    OrdenarPorDuracao(pv.tarefas);
    auto esc = std::make_unique<TEscDiaria>();
    MontarEscalaInicial(*esc, pv, par, porta);
    SufixarGrupoZero(*esc);
    return esc;
}

TEST(ProblemaSAED, MovimentoEDesfazerRestauramTudo) {
    RestaurarEstadoAleatorio(11);
    TParQztED par = teste::ParExemplo();
    par.nTrip = 80;
    const TPesosED pesos = teste::PesosExemplo();
    auto esc = EscalaDaAmostra(par);  // 554 tasks, some starting at the same minute
    ASSERT_GT(ContarTarefas(*esc), 500);
    AplicarGrupo(*esc, {"101", "102", "103"}, 1);
    AplicarGrupo(*esc, {"104"}, 2);
    // One crew out of start-time order, as a hand-made file may hold it.
    auto& fora = esc->tripulacoes[0]->tarefas;
    fora.push_back(Tarefa(100, 130));
    fora.push_back(Tarefa(50, 60));
    ProblemaSAED p(*esc, par, pesos);
    p.AvaliarMelhor();
    p.CriarTrabalho();
    TEscDiaria& w = p.Trabalho();
    for (int i = 0; i < 5000; ++i) {
        const Foto antes = Fotografar(w);
        p.Mover();
        if (i % 3 == 0) {
            p.Desfazer();
            ASSERT_EQ(Fotografar(w), antes) << "movimento " << i;
            if (i % 2 == 0) {
                p.Refazer();
                p.Desfazer();
                ASSERT_EQ(Fotografar(w), antes);
                p.Refazer();
            }
        }
        if (i % 101 == 0) {
            auto copia = CopiarEscala(w);
            AvaliarEscala(*copia, par, pesos);
            ASSERT_EQ(copia->fObj, w.fObj) << "movimento " << i;
            ASSERT_EQ(copia->nTripUsadas, w.nTripUsadas);
            ASSERT_EQ(copia->nTripDP, w.nTripDP);
            // Every figure of every crew, as the crew evaluation gives it.
            for (size_t c = 0; c < w.tripulacoes.size(); ++c) {
                ASSERT_EQ(copia->tripulacoes[c]->Figuras(), w.tripulacoes[c]->Figuras()) << "tripulação " << c;
            }
        }
    }
    EXPECT_EQ(p.Movimentos(), 5000);
}

// Origin until it has tasks, destination until different, then the task.
TEST(ProblemaSAED, OrdemDosSorteios) {
    TEscDiaria esc;
    CriarTripulacoes(esc, 6);
    esc.tripulacoes[4]->tarefas.push_back(Tarefa(300, 400));
    esc.tripulacoes[4]->tarefas.push_back(Tarefa(500, 600));
    esc.tripulacoes[4]->tarefas.push_back(Tarefa(700, 800));
    for (uint64_t semente = 1; semente < 30; ++semente) {
        RestaurarEstadoAleatorio(semente);
        int32_t o, d;
        int sorteios = 0;
        do { o = Aleatorio(6); ++sorteios; } while (o != 4);
        do { d = Aleatorio(6); ++sorteios; } while (d == o);
        const int32_t k = Aleatorio(3);
        const uint64_t depois = EstadoAleatorio();
        RestaurarEstadoAleatorio(semente);
        const MovimentoED m = SortearMovimento(esc);
        EXPECT_EQ(m.o, 4);
        EXPECT_EQ(m.d, d);
        EXPECT_EQ(m.k, k);
        EXPECT_EQ(EstadoAleatorio(), depois) << sorteios;
    }
}

// The run as written plainly: the best copied at every new best, and an
// undo that moves the task back by its start time and re-evaluates.
int64_t ReferenciaAnsiosa(std::unique_ptr<TEscDiaria>& atual, const TSimAnn& sa, const TParQztED& par,
                          const TPesosED& pesos) {
    long double T = sa.tAtual;
    AvaliarEscala(*atual, par, pesos);
    int64_t fBest = atual->fObj;
    auto w = CopiarEscala(*atual);
    int64_t fCur = fBest;
    while (T > sa.tC) {
        for (int32_t i = 0; i < sa.nMI; ++i) {
            fCur = w->fObj;
            const MovimentoED m = SortearMovimento(*w);
            auto& lo = w->tripulacoes[static_cast<size_t>(m.o)]->tarefas;
            auto& ld = w->tripulacoes[static_cast<size_t>(m.d)]->tarefas;
            const TTarefa* movida = lo[static_cast<size_t>(m.k)].get();
            MoverTarefa(lo, m.k, ld);
            ReavaliarDuas(*w, par, pesos, m.o, m.d);
            const int64_t fNew = w->fObj;
            if (fNew < fCur) {
                fCur = fNew;
                if (fCur < fBest) {
                    fBest = fCur;
                    LiberarEscala(atual);
                    atual = CopiarEscala(*w);
                }
            } else {
                const long double r = static_cast<long double>(Aleatorio(2147483647)) * (1.0L / 2147483647.0L);
                if (r < std::exp(static_cast<long double>(fCur - fNew) / T)) {
                    fCur = fNew;
                } else {
                    int32_t j = 0;
                    while (ld[static_cast<size_t>(j)].get() != movida) ++j;
                    MoverTarefa(ld, j, lo);
                    ReavaliarDuas(*w, par, pesos, m.o, m.d);
                }
            }
        }
        T *= sa.tR;
    }
    return fBest;
}

TEST(ExecutarSAED, IgualAoEsquemaComCopiaImediata) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    for (double tI : {3000.0, 100.0}) {
        SCOPED_TRACE(tI);
        RestaurarEstadoAleatorio(static_cast<uint64_t>(tI));
        auto base = EscalaSemEmpates(120, 25);
        const TSimAnn ajustes = Ajustes(2000, 0.8, tI, 1.0);

        const uint64_t estado = EstadoAleatorio();
        auto ref = CopiarEscala(*base);
        const int64_t fRef = ReferenciaAnsiosa(ref, ajustes, par, pesos);
        const uint64_t estadoRef = EstadoAleatorio();

        RestaurarEstadoAleatorio(estado);
        TSimAnn sa = ajustes;
        Observador obs;
        const ResultadoSAED r = ExecutarSAED(sa, par, pesos, *base, obs);
        EXPECT_EQ(r.fim, FimSA::CriterioDeParada);
        EXPECT_EQ(base->fObj, fRef);
        EXPECT_EQ(obs.melhores.back(), fRef);
        EXPECT_EQ(Conteudo(*base), Conteudo(*ref));
        EXPECT_EQ(EstadoAleatorio(), estadoRef);
        EXPECT_GT(r.iteracoes, 0);
        // The best left in the schedule carries its own evaluation.
        auto copia = CopiarEscala(*base);
        AvaliarEscala(*copia, par, pesos);
        EXPECT_EQ(copia->fObj, base->fObj);
        EXPECT_LT(fRef, obs.melhores.front());
    }
}

// Every task of `antes` exactly once in `depois`, by value (the run moves the
// same objects, but a lost or doubled one shows as a different multiset).
std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, std::string>> Tarefas(const TEscDiaria& e) {
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, std::string>> v;
    for (const auto& t : e.tripulacoes) {
        for (const auto& x : t->tarefas) v.emplace_back(x->hIni, x->hFim, x->nVei, x->pIni, x->pFim, x->lIni);
    }
    std::sort(v.begin(), v.end());
    return v;
}

// Stops a run after a number of moves, as "Interromper" or Ctrl+C does.
struct Interruptor : Observador {
    TSimAnn* sa = nullptr;
    int64_t limite = -1, eventos = 0;
    void ProcessarEventos() override {
        if (limite >= 0 && ++eventos >= limite) sa->interromper = 1;
    }
};

// Short hot runs accept many worse moves while a best is pending, so the lazy
// copy of the best meets undo, copy and redo in every order. Whatever the
// seed, and whether the run ends by itself or is interrupted (and then
// continued), the best holds every task exactly once and re-evaluates to
// the objective the run reported.
TEST(ExecutarSAED, MelhorIntegroEmMuitasSementes) {
    TParQztED par = teste::ParExemplo();
    par.nTrip = 80;
    const TPesosED pesos = teste::PesosExemplo();
    RestaurarEstadoAleatorio(5);
    const auto amostra = EscalaDaAmostra(par);
    const auto esperadas = Tarefas(*amostra);
    for (uint64_t semente = 1; semente <= 40; ++semente) {
        for (int64_t limite : {int64_t{-1}, int64_t{50}, int64_t{777}}) {
            SCOPED_TRACE(testing::Message() << "semente " << semente << ", interrompida após " << limite);
            DefinirSemente(semente);
            auto esc = CopiarEscala(*amostra);
            TSimAnn sa;
            sa.Atribuir({{"nMI", 20}, {"tR", 0.9}, {"tI", 1000}, {"tC", 0.1}, {"tMP", 10}, {"cpTC", true},
                         {"cpTMP", true}});
            sa.Reiniciar();
            Interruptor obs;
            obs.sa = &sa;
            obs.limite = limite;
            ExecutarSAED(sa, par, pesos, *esc, obs);
            if (limite >= 0) {  // continued to its end
                obs.limite = -1;
                ExecutarSAED(sa, par, pesos, *esc, obs);
            }
            ASSERT_EQ(Tarefas(*esc), esperadas);
            const int64_t relatado = obs.melhores.back();
            EXPECT_EQ(esc->fObj, relatado);
            auto copia = CopiarEscala(*esc);
            AvaliarEscala(*copia, par, pesos);
            ASSERT_EQ(copia->fObj, relatado);
        }
    }
}

TEST(ExecutarSAED, MesmoEstadoMesmaEscala) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    std::vector<std::vector<std::tuple<int32_t, int32_t, int32_t, std::string>>> resultados[2];
    for (auto& res : resultados) {
        RestaurarEstadoAleatorio(42);
        auto esc = teste::EscalaAleatoria(150, 30);
        TSimAnn sa = Ajustes(1000, 0.8, 500, 1);
        Observador obs;
        ExecutarSAED(sa, par, pesos, *esc, obs);
        res = Conteudo(*esc);
    }
    EXPECT_EQ(resultados[0], resultados[1]);
}

// Two crews, one holding every task: the first move always empties into the
// other crew, which opens a second crew in use.
TEST(ExecutarSAED, DuasTripulacoesUmaCheia) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    TEscDiaria esc;
    CriarTripulacoes(esc, 2);
    for (int i = 0; i < 5; ++i) esc.tripulacoes[0]->tarefas.push_back(Tarefa(300 + 100 * i, 380 + 100 * i));
    ProblemaSAED p(esc, par, pesos);
    p.AvaliarMelhor();
    p.CriarTrabalho();
    for (int i = 0; i < 20; ++i) {
        p.Mover();
        EXPECT_EQ(p.UltimoMovimento().o, 0);
        EXPECT_EQ(p.UltimoMovimento().d, 1);
        EXPECT_EQ(p.Trabalho().nTripUsadas, 2);
        p.Desfazer();
        EXPECT_EQ(p.Trabalho().nTripUsadas, 1);
    }
}

TEST(ExecutarSAED, SemMovimentoPossivel) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    struct Caso {
        const char* nome;
        int nTrip, nTarefas;
    };
    for (const Caso& c : {Caso{"sem tarefas", 5, 0}, Caso{"uma tripulação", 1, 2}}) {
        SCOPED_TRACE(c.nome);
        TEscDiaria esc;
        CriarTripulacoes(esc, c.nTrip);
        for (int i = 0; i < c.nTarefas; ++i) esc.tripulacoes[0]->tarefas.push_back(Tarefa(300 + 100 * i, 380 + 100 * i));
        TSimAnn sa = Ajustes(100, 0.9, 10, 1);
        Observador obs;
        const uint64_t estado = EstadoAleatorio();
        const ResultadoSAED r = ExecutarSAED(sa, par, pesos, esc, obs);
        EXPECT_EQ(r.fim, FimSA::SemMovimento);
        EXPECT_EQ(r.iteracoes, 0);
        EXPECT_EQ(EstadoAleatorio(), estado);
        EXPECT_EQ(obs.atuais, std::vector<int64_t>{esc.fObj});
        if (c.nTarefas == 0) {
            EXPECT_EQ(esc.fObj, 0);
        } else {
            EXPECT_GE(esc.fObj, 400);  // the evaluated objective: one crew in use
        }
        EXPECT_EQ(sa.tAtual, static_cast<long double>(10.0));
        EXPECT_EQ(obs.fins, 1);
    }
}

}  // namespace
}  // namespace qzt

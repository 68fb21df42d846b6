/*
 * Tests for the daily schedule. DistribuirTarefas deals the tasks of a list to crews at random.
 * AvaliarEscala counts used crews and split duties and adds them to the objective. MoverTarefa
 * keeps each crew's tasks ordered by start. ReavaliarDuas, which prices only two crews, has to
 * agree with a full evaluation. CopiarEscala and CopiarEscalaEm make copies that share no task.
 */
#include "modelo/escdiaria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/aleatorio.h"
#include "comum/fabrica_escalas.h"

namespace qzt {
namespace {

using teste::Tarefa;

// Start times that are equal count as ordered.
bool Ordenada(const ListaTarefas& l) {
    return std::is_sorted(l.begin(), l.end(), [](const auto& a, const auto& b) { return a->hIni < b->hIni; });
}

// The deal draws the task position, then the crew, for every task, and sorts
// every crew afterwards.
TEST(DistribuirTarefas, OrdemDosSorteios) {
    // A fixed seed makes the generated tasks the same on every run.
    RestaurarEstadoAleatorio(77);
    ListaTarefas lista = teste::TarefasAleatorias(40);
    std::vector<const TTarefa*> ordem;
    for (const auto& t : lista) ordem.push_back(t.get());

    // The state after the tasks are built is the one DistribuirTarefas will start from, once it is
    // restored below.
    const uint64_t estado = EstadoAleatorio();
    std::vector<std::set<const TTarefa*>> esperado(6);
    for (int i = 0; i < 40; ++i) {
        // A task is drawn from those still left, removed, and only then its crew (0 to 5) is
        // drawn.
        const int32_t k = Aleatorio(static_cast<int32_t>(ordem.size()));
        const TTarefa* t = ordem[static_cast<size_t>(k)];
        ordem.erase(ordem.begin() + k);
        esperado[static_cast<size_t>(Aleatorio(6))].insert(t);
    }

    RestaurarEstadoAleatorio(estado);
    TEscDiaria esc;
    CriarTripulacoes(esc, 6);
    ASSERT_TRUE(DistribuirTarefas(esc, lista));
    // The dealt tasks move out of the list into the crews.
    EXPECT_TRUE(lista.empty());
    for (size_t c = 0; c < 6; ++c) {
        std::set<const TTarefa*> obtido;
        for (const auto& t : esc.tripulacoes[c]->tarefas) obtido.insert(t.get());
        EXPECT_EQ(obtido, esperado[c]) << "tripulação " << c;
        EXPECT_TRUE(Ordenada(esc.tripulacoes[c]->tarefas));
    }
}

TEST(DistribuirTarefas, SemTripulacoesRecusa) {
    TEscDiaria esc;
    TProgVei pv;
    pv.tarefas.push_back(Tarefa(300, 400));
    TParQztED par = teste::ParExemplo();
    // Zero crews makes the build refuse. It leaves the task in pv and creates no crew.
    par.nTrip = 0;
    PortaGravadora porta;
    EXPECT_FALSE(MontarEscalaInicial(esc, pv, par, porta));
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{kMsgSemTripulacoes});
    EXPECT_EQ(pv.tarefas.size(), 1u);
    EXPECT_TRUE(esc.tripulacoes.empty());
}

// Counters and objective of whole schedules.
TEST(AvaliarEscala, ContadoresEObjetivo) {
    const TParQztED par = teste::ParExemplo();  // nMTDP 1
    const TPesosED pesos = teste::PesosExemplo();

    // More crews than tasks: empty crews cost nothing and are not counted.
    TEscDiaria esc;
    CriarTripulacoes(esc, 5);
    esc.tripulacoes[1]->tarefas.push_back(Tarefa(300, 400));
    esc.tripulacoes[3]->tarefas.push_back(Tarefa(500, 600));
    AvaliarEscala(esc, par, pesos);
    EXPECT_EQ(esc.nTripUsadas, 2);
    EXPECT_EQ(esc.somaCustos, esc.tripulacoes[1]->custo + esc.tripulacoes[3]->custo);
    // Each used crew adds 400 on top of the summed costs, so two used crews give 2 * 400.
    EXPECT_EQ(esc.fObj, 2 * 400 + esc.somaCustos);

    // No task at all.
    TEscDiaria vazia;
    CriarTripulacoes(vazia, 3);
    AvaliarEscala(vazia, par, pesos);
    EXPECT_EQ(vazia.fObj, 0);
    EXPECT_EQ(vazia.nTripUsadas, 0);

    // Split duties: nTripDP == nMTDP adds nothing, one more adds pETDP once.
    TEscDiaria dp;
    CriarTripulacoes(dp, 2);
    for (auto& t : dp.tripulacoes) {
        t->tarefas.push_back(Tarefa(300, 540));
        t->tarefas.push_back(Tarefa(780, 1020));
    }
    AvaliarEscala(dp, par, pesos);
    EXPECT_EQ(dp.nTripDP, 2);
    // nMTDP is 1 and both crews have split duties, so one crew is over the limit and adds 200
    // once.
    EXPECT_EQ(dp.fObj, 2 * 400 + dp.somaCustos + 200);
    // Crew 1 keeps one piece only, so nTripDP falls to 1 and the extra cost goes away.
    dp.tripulacoes[1]->tarefas.pop_back();
    AvaliarEscala(dp, par, pesos);
    EXPECT_EQ(dp.nTripDP, 1);
    EXPECT_EQ(dp.fObj, 2 * 400 + dp.somaCustos);
}

TEST(MoverTarefa, LugarPeloInicio) {
    ListaTarefas origem, destino;
    origem.push_back(Tarefa(100, 200));
    origem.push_back(Tarefa(300, 400));
    destino.push_back(Tarefa(50, 90));
    destino.push_back(Tarefa(300, 350, 7));
    destino.push_back(Tarefa(500, 600));
    const TTarefa* movida = origem[1].get();
    // A tied start goes after the existing task, at index 2 rather than 1.
    EXPECT_EQ(MoverTarefa(origem, 1, destino), 2);  // after the task that also starts at 300
    EXPECT_EQ(destino[2].get(), movida);
    EXPECT_EQ(origem.size(), 1u);
    EXPECT_TRUE(Ordenada(destino));

    // A target out of order (as a hand-made file may hold) is sorted.
    ListaTarefas fora;
    fora.push_back(Tarefa(500, 600));
    fora.push_back(Tarefa(50, 90));
    const TTarefa* outra = origem[0].get();
    // The target is sorted first, so the task at 100 lands between 50 and 500.
    EXPECT_EQ(MoverTarefa(origem, 0, fora), 1);
    EXPECT_EQ(fora[1].get(), outra);
    EXPECT_TRUE(Ordenada(fora));
}

// Random moves priced by ReavaliarDuas keep the counters of a full evaluation.
TEST(ReavaliarDuas, ConcordaComAvaliarEscala) {
    RestaurarEstadoAleatorio(2024);
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    auto esc = teste::EscalaAleatoria(300, 45);
    AvaliarEscala(*esc, par, pesos);
    for (int i = 0; i < 3000; ++i) {
        int32_t o = 0;
        // The source crew must have a task to give; the target is any other crew.
        do o = Aleatorio(45); while (esc->tripulacoes[static_cast<size_t>(o)]->tarefas.empty());
        int32_t d = 0;
        do d = Aleatorio(45); while (d == o);
        auto& lo = esc->tripulacoes[static_cast<size_t>(o)]->tarefas;
        MoverTarefa(lo, Aleatorio(static_cast<int32_t>(lo.size())), esc->tripulacoes[static_cast<size_t>(d)]->tarefas);
        ReavaliarDuas(*esc, par, pesos, o, d);
        // A full evaluation runs on a copy every 97th move, starting at move 0, so the schedule
        // under test is left untouched.
        if (i % 97 == 0) {
            auto copia = CopiarEscala(*esc);
            AvaliarEscala(*copia, par, pesos);
            ASSERT_EQ(esc->fObj, copia->fObj) << "movimento " << i;
            ASSERT_EQ(esc->somaCustos, copia->somaCustos);
            ASSERT_EQ(esc->nTripUsadas, copia->nTripUsadas);
            ASSERT_EQ(esc->nTripDP, copia->nTripDP);
        }
    }
}

TEST(ReavaliarDuas, EsvaziarTripulacao) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    TEscDiaria esc;
    CriarTripulacoes(esc, 3);
    esc.tripulacoes[0]->tarefas.push_back(Tarefa(300, 400));
    esc.tripulacoes[1]->tarefas.push_back(Tarefa(500, 600));
    AvaliarEscala(esc, par, pesos);
    ASSERT_EQ(esc.nTripUsadas, 2);
    // Into a crew in use: one crew fewer.
    MoverTarefa(esc.tripulacoes[0]->tarefas, 0, esc.tripulacoes[1]->tarefas);
    // Crew 0 is left empty, so the used count drops to 1.
    ReavaliarDuas(esc, par, pesos, 0, 1);
    EXPECT_EQ(esc.nTripUsadas, 1);
    // Into an empty crew: as many as before.
    MoverTarefa(esc.tripulacoes[1]->tarefas, 0, esc.tripulacoes[2]->tarefas);
    // The task moves into the empty crew 2 and crew 1 empties, so 2 crews are still in use.
    ReavaliarDuas(esc, par, pesos, 1, 2);
    EXPECT_EQ(esc.nTripUsadas, 2);
}

TEST(CopiarEscala, CopiaProfundaComTripulacoesVazias) {
    RestaurarEstadoAleatorio(5);
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    auto esc = teste::EscalaAleatoria(30, 12, 'D');
    // An empty crew 0 checks that empty crews are copied too.
    esc->tripulacoes[0]->tarefas.clear();
    esc->viavel = true;
    AvaliarEscala(*esc, par, pesos);

    auto copia = CopiarEscala(*esc);
    ASSERT_EQ(copia->tripulacoes.size(), esc->tripulacoes.size());
    EXPECT_EQ(copia->tipoDia, TipoDia::DomingoFeriado);
    EXPECT_TRUE(copia->viavel);
    EXPECT_EQ(copia->fObj, esc->fObj);
    EXPECT_TRUE(copia->tripulacoes[0]->tarefas.empty());
    for (size_t c = 0; c < esc->tripulacoes.size(); ++c) {
        const auto& a = *esc->tripulacoes[c];
        const auto& b = *copia->tripulacoes[c];
        EXPECT_EQ(a.custo, b.custo);
        EXPECT_EQ(a.hFimTV, b.hFimTV);
        ASSERT_EQ(a.tarefas.size(), b.tarefas.size());
        for (size_t j = 0; j < a.tarefas.size(); ++j) {
            EXPECT_NE(a.tarefas[j].get(), b.tarefas[j].get());
            EXPECT_EQ(a.tarefas[j]->hIni, b.tarefas[j]->hIni);
            EXPECT_EQ(a.tarefas[j]->lFim, b.tarefas[j]->lFim);
            EXPECT_EQ(a.tarefas[j]->fAcu, b.tarefas[j]->fAcu);
        }
    }

    // Copying in place over a schedule of another shape reuses its objects and
    // still shares nothing.
    auto outra = teste::EscalaAleatoria(50, 20);
    // The target had 20 crews and 50 tasks; it is reshaped to the source's size.
    CopiarEscalaEm(*esc, *outra);
    ASSERT_EQ(outra->tripulacoes.size(), esc->tripulacoes.size());
    AvaliarEscala(*outra, par, pesos);
    EXPECT_EQ(outra->fObj, esc->fObj);
    size_t c = 1;
    while (esc->tripulacoes[c]->tarefas.empty()) ++c;
    // Changing the copy's task fields and adding a task to its crew 0 must leave esc as it was,
    // which proves that nothing is shared.
    outra->tripulacoes[c]->tarefas.front()->hIni = -999;
    outra->tripulacoes[c]->tarefas.front()->lIni = "999.0";
    outra->tripulacoes[0]->tarefas.push_back(Tarefa(1, 2));
    AvaliarEscala(*esc, par, pesos);
    EXPECT_EQ(esc->fObj, copia->fObj);
    EXPECT_NE(esc->tripulacoes[c]->tarefas.front()->hIni, -999);
    EXPECT_TRUE(esc->tripulacoes[0]->tarefas.empty());
}

}  // namespace
}  // namespace qzt

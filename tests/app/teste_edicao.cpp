// Hand edits with undo and redo: random sequences of edits, undos and redos on
// many seeds keep every task (every duty of every day) exactly once, keep the
// figures equal to a full evaluation, and undoing everything gives back the
// schedule or roster the session started from, byte for byte.
#include "app/edicao.h"
#include "comum/fabrica_escalas.h"
#include "mensal/escalas_teste.h"
#include "modelo/arqescmensal.h"
#include "modelo/escdiaria_arquivo.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace qzt {
namespace {

// Every figure of a schedule, crews and totals, as text.
std::string FigurasDe(const TEscDiaria& esc) {
    // The first line holds the totals, then there is one line of figures per crew, so any drift in
    // a single figure changes the text.
    std::string s = std::to_string(esc.nTripUsadas) + " " + std::to_string(esc.nTripDP) + " " +
                    std::to_string(esc.somaCustos) + " " + std::to_string(esc.fObj) + "\n";
    for (const auto& t : esc.tripulacoes) {
        const FigurasED& f = t->Figuras();
        // Every field is widened to int64_t so that one loop and one to_string serve them all.
        for (int64_t v : {int64_t{f.tTrab}, int64_t{f.tEntreJorn}, f.custo, int64_t{f.fAcuTotal}, int64_t{f.hExtra},
                          int64_t{f.tOcioso}, int64_t{f.tSobrep}, int64_t{f.nTarefas}, int64_t{f.duplaPegada},
                          int64_t{f.nTPPro}, int64_t{f.nTPPer}, int64_t{f.nTLPro}, int64_t{f.nTLPer}, int64_t{f.nTVei},
                          int64_t{f.intDP}, int64_t{f.hFimTV}})
            s += std::to_string(v) + " ";
        s += "\n";
    }
    return s;
}

std::string FigurasDe(const TEscMensal& esc) {
    // The monthly version prints the mean work time, the sum of costs and the objective, then six
    // figures per crew.
    std::string s = std::to_string(esc.tMedio) + " " + std::to_string(esc.somaCustos) + " " +
                    std::to_string(esc.fObj) + "\n";
    for (const auto& t : esc.tripulacoes) {
        const FigurasEM& f = t->Figuras();
        for (int64_t v : {int64_t{f.tTrab}, int64_t{f.tEntreJorn}, f.custo, int64_t{f.nJD}, int64_t{f.nTTP},
                          int64_t{f.nTPT}})
            s += std::to_string(v) + " ";
        s += "\n";
    }
    return s;
}

// Tasks are collected by address, so the check is about the identity of the task objects. A
// duplicate would collapse in the set, which is why the test also compares the task count.
std::set<const TTarefa*> Tarefas(const TEscDiaria& esc) {
    std::set<const TTarefa*> s;
    for (const auto& t : esc.tripulacoes)
        for (const auto& tar : t->tarefas) s.insert(tar.get());
    return s;
}

TEST(EdicaoDiaria, SequenciasAleatoriasComDesfazerERefazer) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    for (uint32_t semente = 1; semente <= 60; ++semente) {
        SCOPED_TRACE("semente " + std::to_string(semente));
        std::mt19937 g(semente);
        // Both size arguments come from the seed, drawn from 20–59 and 3–10.
        auto esc = teste::EscalaAleatoria(20 + static_cast<int>(g() % 40), 3 + static_cast<int>(g() % 8));
        AvaliarEscala(*esc, par, pesos);
        // The baseline for the final undo-all checks: the file text, the figures, the task
        // addresses and the task count.
        const std::string textoInicial = TextoEscDiaria(*esc);
        const std::string figurasIniciais = FigurasDe(*esc);
        const std::set<const TTarefa*> tarefas = Tarefas(*esc);
        const size_t nTarefas = static_cast<size_t>(ContarTarefas(*esc));

        SessaoEdicaoDiaria s(*esc, par, pesos);
        for (int passo = 0; passo < 120; ++passo) {
            const int32_t n = s.NumTripulacoes();
            const auto o = static_cast<int32_t>(g() % static_cast<uint32_t>(n));
            const auto d = static_cast<int32_t>(g() % static_cast<uint32_t>(n));
            // k ranges over -1..4, and existe says whether the task index is valid in the origin
            // crew, which is exactly when a move must succeed.
            const int32_t k = static_cast<int32_t>(g() % 6) - 1;  // sometimes out of range
            const bool existe = k >= 0 && static_cast<size_t>(k) < esc->tripulacoes[static_cast<size_t>(o)]->tarefas.size();
            switch (g() % 8) {
                case 0:
                case 1: {
                    // The preview is taken before the move and must equal the objective and the
                    // two crew costs after it.
                    const PrevisaoED p = s.Prever(o, k, d);
                    ASSERT_EQ(s.Mover(o, k, d), existe);
                    if (existe) {
                        EXPECT_EQ(p.fObj, esc->fObj);
                        EXPECT_EQ(p.custoOrigem, esc->tripulacoes[static_cast<size_t>(o)]->custo);
                        EXPECT_EQ(p.custoDestino, esc->tripulacoes[static_cast<size_t>(d)]->custo);
                    }
                    break;
                }
                case 2: {
                    // Destination -1 asks for the preview of a move to a new crew.
                    const PrevisaoED p = s.Prever(o, k, -1);
                    const int32_t nova = s.MoverParaNova(o, k);
                    ASSERT_EQ(nova >= 0, existe);
                    if (existe) {
                        // The new crew is appended at index n, the count before the move.
                        EXPECT_EQ(nova, n);
                        EXPECT_EQ(p.fObj, esc->fObj);
                        EXPECT_EQ(p.custoDestino, esc->tripulacoes[static_cast<size_t>(nova)]->custo);
                    }
                    break;
                }
                // Inserting or removing crews happens 1 time in 8 each, undo 2 in 8 and redo 1 in
                // 8, against 3 in 8 for moves.
                case 3: s.InserirTripulacao(); break;
                case 4: s.RemoverTripulacaoVazia(); break;
                case 5:
                case 6: s.Historico().Desfazer(); break;
                default: s.Historico().Refazer(); break;
            }
            // After every step the schedule must keep the same task objects and the same count,
            // every crew must stay sorted by start, and the figures must equal a full evaluation
            // of a copy.
            ASSERT_EQ(Tarefas(*esc), tarefas);
            ASSERT_EQ(static_cast<size_t>(ContarTarefas(*esc)), nTarefas);
            for (const auto& t : esc->tripulacoes) ASSERT_TRUE(OrdenadaPorInicio(t->tarefas));
            auto completa = CopiarEscala(*esc);
            AvaliarEscala(*completa, par, pesos);
            ASSERT_EQ(FigurasDe(*esc), FigurasDe(*completa)) << "passo " << passo;
        }
        // Desfazer returns false once nothing is left to undo.
        while (s.Historico().Desfazer()) {}
        EXPECT_EQ(TextoEscDiaria(*esc), textoInicial);
        EXPECT_EQ(FigurasDe(*esc), figurasIniciais);
        // And everything again: redo all, undo all.
        while (s.Historico().Refazer()) {}
        while (s.Historico().Desfazer()) {}
        EXPECT_EQ(TextoEscDiaria(*esc), textoInicial);
    }
}

// Undo restores what the session opened with even where an edit rewrites
// more than the task it moves: tasks that start at the same minute change
// places when one comes back to its own crew, and a crew read out of order is
// sorted by the move.
TEST(EdicaoDiaria, DesfazerDevolveAOrdemExata) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    TEscDiaria esc;
    // Two crews are built by hand: crew 0 has two tasks starting at 300, and crew 1 has its 700
    // task before its 500 task.
    CriarTripulacoes(esc, 2);
    auto& a = esc.tripulacoes[0]->tarefas;
    a.push_back(teste::Tarefa(300, 400, 1));
    a.push_back(teste::Tarefa(300, 420, 2));
    auto& b = esc.tripulacoes[1]->tarefas;
    b.push_back(teste::Tarefa(700, 800, 3));
    b.push_back(teste::Tarefa(500, 600, 4));  // out of order, as a file may hold it
    AvaliarEscala(esc, par, pesos);
    const std::string antes = TextoEscDiaria(esc);
    SessaoEdicaoDiaria s(esc, par, pesos);
    // Moving task 0 of crew 0 back into crew 0 swaps the two same-minute tasks.
    ASSERT_TRUE(s.Mover(0, 0, 0));
    EXPECT_EQ(a[0]->nVei, 2);  // the same-minute task now comes first
    // The task moved into crew 1 starts at 300 and goes first, and the move also sorts 500 before
    // 700.
    ASSERT_TRUE(s.Mover(0, 0, 1));
    EXPECT_EQ(b[0]->nVei, 2);
    EXPECT_EQ(b[1]->nVei, 4);
    // The undo description names the task index and the origin and destination crews.
    EXPECT_EQ(s.Historico().ProximaDesfazer(), "mover a tarefa 0 da tripulação 0 para a 1");
    while (s.Historico().Desfazer()) {}
    EXPECT_EQ(TextoEscDiaria(esc), antes);
    // Undoing everything brings back crew 1's original out-of-order tasks.
    EXPECT_EQ(b[0]->nVei, 3);
    // A new edit forgets what was undone.
    ASSERT_TRUE(s.Mover(1, 0, 0));
    EXPECT_FALSE(s.Historico().PodeRefazer());
    // The history now holds only the new edit.
    EXPECT_EQ(s.Historico().NumFeitas(), 1u);
}

TEST(EdicaoDiaria, RemoverSoTripulacaoSemTarefas) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    auto esc = teste::EscalaFixture();
    AvaliarEscala(*esc, par, pesos);
    SessaoEdicaoDiaria s(*esc, par, pesos);
    // Each call removes one crew with no tasks and returns its index: first 3, then 0, then -1
    // once none is left.
    EXPECT_EQ(s.RemoverTripulacaoVazia(), 3);
    EXPECT_EQ(s.RemoverTripulacaoVazia(), 0);
    EXPECT_EQ(s.RemoverTripulacaoVazia(), -1);  // crews 1, 2 and 4 (now 0, 1, 2) have tasks
    EXPECT_EQ(s.NumTripulacoes(), 3);
    // Two undos put both empty crews back in their places.
    s.Historico().Desfazer();
    s.Historico().Desfazer();
    EXPECT_EQ(s.NumTripulacoes(), 5);
    EXPECT_TRUE(esc->tripulacoes[0]->tarefas.empty());
    EXPECT_TRUE(esc->tripulacoes[3]->tarefas.empty());
}

TEST(EdicaoMensal, SequenciasAleatoriasComDesfazerERefazer) {
    TParQztEM par;
    // Parameters and weights are assigned by name.
    par.Atribuir({{"tMEJ", 660}, {"dMTMT", 120}, {"hLTPT", 720}});
    TPesosEM pesos;
    pesos.Atribuir({{"pFTEJ", 10}, {"pEDTMT", 2}, {"pNJD", 50}, {"pNTTP", 100}, {"pNTPT", 100}});
    for (int32_t semente = 1; semente <= 12; ++semente) {
        SCOPED_TRACE("semente " + std::to_string(semente));
        std::mt19937 g(static_cast<uint32_t>(semente));
        // The month built varies with the seed.
        auto est = teste::MesVariado(3, 2003, {1, 12, 21}, 2 + semente % 3, 3, semente);
        PortaGravadora porta;
        // The test stops if no initial roster can be built for this month.
        auto esc = CriarEscalaInicial(*est, porta);
        ASSERT_TRUE(esc);
        Avaliar(*esc, *est, par, pesos);
        // The baseline is the report text together with the auxiliary text.
        const std::string textoInicial = TextoEscM(*esc, *est) + TextoAux(*esc, *est);
        const std::string figurasIniciais = FigurasDe(*esc);
        const auto nDias = static_cast<uint32_t>(est->dias.size());

        SessaoEdicaoMensal s(*esc, *est, par, pesos);
        int trocas = 0;
        for (int passo = 0; passo < 150; ++passo) {
            const auto n = static_cast<uint32_t>(s.NumTripulacoes());
            const auto a = static_cast<int32_t>(g() % n), b = static_cast<int32_t>(g() % n);
            const auto k = static_cast<int32_t>(g() % nDias);
            switch (g() % 4) {
                case 0:
                case 1: {
                    // PodeTrocar must predict whether Trocar succeeds, and a refused swap must
                    // leave every figure unchanged.
                    const bool pode = s.PodeTrocar(a, b, k);
                    const std::string antes = FigurasDe(*esc);
                    const PrevisaoEM p = s.Prever(a, b, k);
                    ASSERT_EQ(s.Trocar(a, b, k), pode);
                    if (!pode) {
                        ASSERT_EQ(FigurasDe(*esc), antes);
                        break;
                    }
                    ++trocas;
                    EXPECT_EQ(p.fObj, esc->fObj);
                    EXPECT_EQ(p.custoA, esc->tripulacoes[static_cast<size_t>(a)]->custo);
                    break;
                }
                case 2: s.Historico().Desfazer(); break;
                default: s.Historico().Refazer(); break;
            }
            // After every step the roster must stay consistent with the month, and its figures
            // must equal a full re-evaluation of a copy.
            ASSERT_EQ(InconsistenciaEscala(*esc, *est), "");
            auto completa = CopiarEscala(*esc);
            Avaliar(*completa, *est, par, pesos);
            ASSERT_EQ(FigurasDe(*esc), FigurasDe(*completa)) << "passo " << passo;
        }
        // More than 10 successful swaps per seed show that the sequence really exercised swapping.
        EXPECT_GT(trocas, 10);
        while (s.Historico().Desfazer()) {}
        EXPECT_EQ(TextoEscM(*esc, *est) + TextoAux(*esc, *est), textoInicial);
        EXPECT_EQ(FigurasDe(*esc), figurasIniciais);
    }
}

}  // namespace
}  // namespace qzt

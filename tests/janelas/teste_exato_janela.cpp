// The exact method in the daily schedule window, driven as a planner would:
// "Otimizar (exato)" under the run control, its bound and gap, the interrupt,
// a refused run, and the settings dialog under "Métodos".
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <set>

#include "apoio.h"
#include "app/escdiaria_janela.h"
#include "app/exato.h"
#include "app/janelas_falsas.h"
#include "comum/fabrica_escalas.h"
#include "janelas/controlesa.h"
#include "janelas/frmescdiaria.h"
#include "janelas/visaoconvergencia.h"
#include "janelas/frmexato.h"
#include "janelas/grade.h"
#include "modelo/grupos.h"

namespace qzt {
namespace {

using namespace teste;

// Fixture that builds a random schedule, evaluates it, sets the annealing parameters and opens the
// daily schedule window over recording ports, so each test drives the window itself. The ports,
// parameters, weights, annealing and system objects are declared before esc and janela, so they
// are constructed before the window that is given them and destroyed after it.
struct JanelaExata {
    PortaGravadora porta;
    JanelasFalsas janelas;
    TParQztED par = ParExemplo();
    TPesosED pesos = PesosExemplo();
    TSimAnn sa;
    TSistema sistema;
    std::unique_ptr<TEscDiaria> esc;
    std::unique_ptr<TFrmEscDiaria> janela;

    JanelaExata(int nTarefas, int nTrip, OpcoesExato op) {
        esc = EscalaAleatoria(nTarefas, nTrip);
        SufixarGrupoZero(*esc);
        // Evaluated before the window opens, so fObj holds the starting objective that the tests
        // compare the result against.
        AvaliarEscala(*esc, par, pesos);
        sa.Atribuir({{"nMI", 500}, {"tR", 0.95}, {"tI", 1000}, {"tC", 0.1}, {"tMP", 10}, {"cpTC", true}, {"cpTMP", true}});
        janela = std::make_unique<TFrmEscDiaria>(nullptr, *esc, par, pesos, sa, sistema, porta, janelas, op);
        Abrir(janela.get());
    }
    template <class W = QPushButton>
    W* B(const char* nome) {
        return Filho<W>(janela.get(), nome);
    }
    // Collects every task pointer across all crews. A multiset keeps duplicates, so comparing it
    // before and after a run catches a task that was dropped, duplicated or replaced, whichever
    // crew now holds it.
    std::multiset<const TTarefa*> Tarefas() const {
        std::multiset<const TTarefa*> s;
        for (const auto& t : esc->tripulacoes)
            for (const auto& x : t->tarefas) s.insert(x.get());
        return s;
    }
};

// A 40-task, 12-crew exact run with a 30-second limit. It checks the labels, the objective, the
// bound, the chart, the enabled buttons, and an annealing run that follows it.
TEST(EscDiariaExata, OtimizarMostraLimiteEGapEDeixaUmaEscalaNormal) {
    RestaurarEstadoAleatorio(21);
    OpcoesExato op;
    op.tempoLimite = 30;
    JanelaExata j(40, 12, op);
    // Taken before the click, so the run can be shown never to raise the objective.
    const int64_t antes = j.esc->fObj;
    const auto tarefas = j.Tarefas();
    QPushButton* exato = j.B("BBtnExato");
    EXPECT_EQ(exato->text(), QStringLiteral("Otimizar (e&xato)"));
    EXPECT_TRUE(exato->isEnabled());
    EXPECT_EQ(j.B<QLabel>("LblLimite")->text(), QStringLiteral("Limite inferior:"));
    EXPECT_EQ(j.B<QLabel>("LblGap")->text(), QStringLiteral("Gap:"));

    Clicar(exato);

    // A run that completes raises no message through the port.
    EXPECT_TRUE(j.porta.registros.empty());
    EXPECT_LE(j.esc->fObj, antes);
    EXPECT_EQ(j.Tarefas(), tarefas);
    const int64_t mostrado = j.esc->fObj;
    // Re-evaluating from scratch must give the same objective, so the window left the schedule
    // consistent with the value it shows.
    AvaliarEscala(*j.esc, j.par, j.pesos);
    EXPECT_EQ(j.esc->fObj, mostrado);
    EXPECT_EQ(j.B<QLabel>("LblFOMS")->text(), QString::number(mostrado));
    const QString limite = j.B<QLabel>("LblLimiteValor")->text();
    ASSERT_FALSE(limite.isEmpty());
    // The lower bound can never exceed the objective of the schedule it bounds.
    EXPECT_LE(limite.toLongLong(), mostrado);
    // The run's chart draws the same bound.
    const auto* grafico = j.B<TVisaoConvergencia>("VisaoConvergencia");
    ASSERT_NE(grafico, nullptr);
    ASSERT_TRUE(grafico->Curva().Limite().has_value());
    EXPECT_EQ(*grafico->Curva().Limite(), limite.toLongLong());
    // somenteValidas was left unset, so the chart marks the bound as holding for all schedules.
    EXPECT_FALSE(grafico->Curva().LimiteDeValidas());
    EXPECT_TRUE(j.B<QLabel>("LblGapValor")->text().endsWith(QStringLiteral(" %")));
    // The grid shows the new crews; every command is back.
    const auto linhas = LinhasTripulacoes(*j.esc);
    // The grid has one row more than the crew lines.
    EXPECT_EQ(j.B<TGrade>("StrGTripulacoes")->Linhas(), static_cast<int>(linhas.size()) + 1);
    for (const char* n : {"BBtnExecutarSA", "BBtnExato", "BBtnAltED", "BBtnSalvarEsc", "BBtnFechar"}) {
        EXPECT_TRUE(j.B(n)->isEnabled()) << n;
    }
    // Interrupt is enabled only while a run is going.
    EXPECT_FALSE(j.B("BBtnInterromperSA")->isEnabled());
    // And the annealing runs on from the exact schedule; the bound stays (it
    // holds for every schedule of these tasks), the gap follows the schedule.
    Clicar(j.B("BBtnExecutarSA"));
    EXPECT_LE(j.esc->fObj, mostrado);
    EXPECT_EQ(j.B<QLabel>("LblLimiteValor")->text(), limite);
    // Gap is (objective − bound) / objective, and 0 when the objective is not above the bound. For
    // example, objective 1000 and bound 900 give 100 / 1000 = 0.1 before TextoGap formats it.
    EXPECT_EQ(j.B<QLabel>("LblGapValor")->text().toStdString(),
              TextoGap(j.esc->fObj > limite.toLongLong()
                           ? double(j.esc->fObj - limite.toLongLong()) / double(j.esc->fObj)
                           : 0.0));
}

// A valid-only run from a schedule that is not valid starts from every task
// alone, far dearer: the best shown during the run stays at the start. The
// start: crews of two tasks joined by a forbidden line change, cheap but not
// valid.
TEST(EscDiariaExata, MelhorMostradoNuncaPiorQueOInicio) {
    // No random tasks. Each of the 60 crews gets two tasks: the first runs from h to h+150, the
    // second from h+170 to h+330, with h = 300 + 7i. For i = 0 that is 300–450, then 470–630.
    OpcoesExato op;
    op.tempoLimite = 5;
    op.somenteValidas = true;
    JanelaExata j(0, 60, op);
    for (int i = 0; i < 60; ++i) {
        auto& l = j.esc->tripulacoes[static_cast<size_t>(i)]->tarefas;
        const int32_t h = 300 + 7 * i;
        l.push_back(Tarefa(h, h + 150, i + 1, 10, 10, 0, "101.0", "101.0"));
        l.push_back(Tarefa(h + 170, h + 330, i + 1, 10, 10, 0, "205.1", "205.1"));
    }
    AvaliarEscala(*j.esc, j.par, j.pesos);
    // The tasks were added after the fixture opened its window, so a new window is built over the
    // changed schedule. Reassigning the unique_ptr destroys the old window first.
    j.janela = std::make_unique<TFrmEscDiaria>(nullptr, *j.esc, j.par, j.pesos, j.sa, j.sistema, j.porta, j.janelas, op);
    Abrir(j.janela.get());
    const int64_t inicio = j.esc->fObj;
    // The panel hands the best it was given to the chart while the run goes
    // and once at its end.
    int64_t pior = 0;
    int vistos = 0;
    // The previous callback is kept and called from the wrapper, so the chart still receives every
    // update.
    auto grafico = j.janela->Controle().acompanhar;
    j.janela->Controle().acompanhar = [&](double s, int64_t atual, int64_t melhor, bool fim) {
        // pior keeps the largest best value reported. Any report above the start would show up
        // here.
        pior = std::max(pior, melhor);
        ++vistos;
        if (grafico) grafico(s, atual, melhor, fim);
    };
    Clicar(j.B("BBtnExato"));
    // At least one report is required, so the bound check below cannot pass on no data.
    EXPECT_GT(vistos, 0);
    EXPECT_LE(pior, inicio);
}

TEST(EscDiariaExata, LimiteSoDeEscalasValidasDizIsso) {
    RestaurarEstadoAleatorio(12);
    OpcoesExato op;
    op.tempoLimite = 30;
    op.somenteValidas = true;
    JanelaExata j(30, 10, op);
    Clicar(j.B("BBtnExato"));
    ASSERT_FALSE(j.B<QLabel>("LblLimiteValor")->text().isEmpty());
    EXPECT_EQ(j.B<QLabel>("LblLimite")->text(), QStringLiteral("Limite inferior (escalas válidas):"));
    const auto* grafico = j.B<TVisaoConvergencia>("VisaoConvergencia");
    ASSERT_NE(grafico, nullptr);
    EXPECT_TRUE(grafico->Curva().LimiteDeValidas());
}

// The 600-second limit on 250 tasks keeps the run from ending on its own. The single-shot timer
// can fire only while the run processes events. Finishing well under 60 seconds therefore shows
// that the run stopped on the interrupt.
TEST(EscDiariaExata, InterromperGuardaUmaEscalaCompleta) {
    RestaurarEstadoAleatorio(4);
    OpcoesExato op;
    op.tempoLimite = 600;
    JanelaExata j(250, 80, op);
    const auto tarefas = j.Tarefas();
    const int64_t antes = j.esc->fObj;
    QPushButton* interromper = j.B("BBtnInterromperSA");
    QTimer::singleShot(200, interromper, [interromper] { Clicar(interromper); });
    const auto inicio = std::chrono::steady_clock::now();
    Clicar(j.B("BBtnExato"));
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(60));
    // Interrupted or not, the kept schedule must still hold exactly the original tasks.
    EXPECT_EQ(j.Tarefas(), tarefas);
    EXPECT_LE(j.esc->fObj, antes);
    EXPECT_TRUE(j.B("BBtnExato")->isEnabled());
    // The interrupt flag is back at 0 after the run, so a later run is not stopped at once.
    EXPECT_EQ(j.sa.interromper, 0);
    // The schedule kept re-evaluates to the objective shown.
    const int64_t mostrado = j.B<QLabel>("LblFOMS")->text().toLongLong();
    AvaliarEscala(*j.esc, j.par, j.pesos);
    EXPECT_EQ(j.esc->fObj, mostrado);
}

// pTO is set negative after the window opened. The refusal shows the weights are checked at click
// time.
TEST(EscDiariaExata, PesosInvalidosDaoMensagemENaoMudamAEscala) {
    RestaurarEstadoAleatorio(8);
    JanelaExata j(20, 6, OpcoesExato{});
    j.pesos.pTO = -1;
    const auto linhas = LinhasTripulacoes(*j.esc);
    Clicar(j.B("BBtnExato"));
    ASSERT_EQ(j.porta.registros.size(), 1u);
    EXPECT_EQ(j.porta.registros[0].tipo, TipoMensagem::Erro);
    EXPECT_EQ(j.porta.registros[0].texto,
              "Os parâmetros ou os pesos da escala diária são inválidos! Corrija-os antes de executar o método exato.");
    EXPECT_EQ(LinhasTripulacoes(*j.esc), linhas);
    // The run was refused, so no bound is shown.
    EXPECT_TRUE(j.B<QLabel>("LblLimiteValor")->text().isEmpty());
}

// Each dialog lives in its own block. It is destroyed before op is checked, so the checks see only
// what OK or Cancelar left behind.
TEST(EscDiariaExata, DialogoDoMetodoGuardaOuDescarta) {
    OpcoesExato op;
    {
        TFrmExato dlg(nullptr, op);
        Abrir(&dlg);
        auto* tempo = Filho<QSpinBox>(&dlg, "EdtTempoLimite");
        EXPECT_EQ(tempo->value(), 120);
        tempo->setValue(45);
        Filho<QCheckBox>(&dlg, "ChkSomenteValidas")->setChecked(true);
        Clicar(Filho<QPushButton>(&dlg, "BBtnCancelar"));
    }
    // Cancelar discarded the 45 and the ticked box, keeping the default 120.
    EXPECT_EQ(op.tempoLimite, 120);
    EXPECT_FALSE(op.somenteValidas);
    {
        TFrmExato dlg(nullptr, op);
        Abrir(&dlg);
        auto* tempo = Filho<QSpinBox>(&dlg, "EdtTempoLimite");
        EXPECT_EQ(tempo->minimum(), 1);
        EXPECT_EQ(tempo->maximum(), 86400);
        tempo->setValue(45);
        // Cancelar left somenteValidas false, so this click ticks the box.
        Clicar(Filho<QCheckBox>(&dlg, "ChkSomenteValidas"));
        Clicar(Filho<QPushButton>(&dlg, "BBtnOK"));
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
    }
    EXPECT_EQ(op.tempoLimite, 45);
    EXPECT_TRUE(op.somenteValidas);
}

}  // namespace
}  // namespace qzt

// The run panel both run windows share, driven through each window: a run
// interrupted, continued, interrupted again and then ended by its stop test.
#include "apoio.h"
#include "janela_execucao_teste.h"
#include "app/execucao.h"
#include "base/datahora.h"
#include "janelas/controlesa.h"
#include "mensal/escalas_teste.h"

#include <QAction>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace qzt {
namespace {

using namespace teste;

QString Qs(const std::string& s) { return QString::fromStdString(s); }

// What the sequence needs of each window: the names of its own widgets, its
// solution's objective, and what must hold of the solution shown after a run
// ("" when all holds).
struct Diaria {
    using Janela = JanelaDiaria;
    static constexpr const char* kRelogio = "TmrEscDiaria";
    static constexpr const char* kMenu = "MItExTarefas";
    static constexpr const char* kAlterar = "BBtnAltED";
    static constexpr const char* kProgresso = "PgBEscDiaria";
    // One move per temperature level, freezing only after a very long time.
    static void Lento(TSimAnn& sa) { sa.Atribuir({{"nMI", 1}, {"tR", 0.999999}, {"tI", 1000}, {"tC", 0.1}, {"tMP", 10},
                                                  {"cpTC", true}, {"cpTMP", false}}); }
    static int64_t FObj(const Janela& j) { return j.esc->fObj; }
    static std::string Coerente(Janela& j) {
        if (j.Rotulo("LblFOSC") != QString::number(j.esc->fObj)) return "LblFOSC difere da melhor";
        const int64_t mostrado = j.esc->fObj;
        AvaliarEscala(*j.esc, j.par, j.pesos);
        return j.esc->fObj == mostrado ? "" : "a reavaliação difere";
    }
};

struct Mensal {
    using Janela = JanelaMensal;
    static constexpr const char* kRelogio = "TmrEscMensal";
    static constexpr const char* kMenu = "MItExJornadas";
    static constexpr const char* kAlterar = "BBtnAltEM";
    static constexpr const char* kProgresso = "PgBEscMensal";
    static void Lento(TSimAnn& sa) { sa.Atribuir({{"nMI", 2000}, {"tR", 0.99999}, {"tI", 1000}, {"tC", 0.1}, {"tMP", 10},
                                                  {"cpTC", true}, {"cpTMP", false}}); }
    static int64_t FObj(const Janela& j) { return j.r.esc->fObj; }
    static std::string Coerente(Janela& j) {
        if (j.Grade()->Texto(1, 6) != QString::number(j.r.esc->tripulacoes[0]->custo)) return "custo na grade";
        if (const std::string e = InconsistenciaEscala(*j.r.esc, *j.r.est); !e.empty()) return e;
        const int64_t mostrado = j.r.esc->fObj;
        Avaliar(*j.r.esc, *j.r.est, j.r.par, j.r.pesos);
        return j.r.esc->fObj == mostrado ? "" : "a reavaliação difere";
    }
};

template <class T>
class PainelDeExecucao : public ::testing::Test {};
using Janelas = ::testing::Types<Diaria, Mensal>;
TYPED_TEST_SUITE(PainelDeExecucao, Janelas);

TYPED_TEST(PainelDeExecucao, ExecutarInterromperContinuarEParar) {
    using W = TypeParam;
    typename W::Janela j;
    W::Lento(j.sa);
    j.janela->Controle().Abrir();
    const int64_t inicial = W::FObj(j);
    QPushButton* executar = j.B("BBtnExecutarSA");
    QPushButton* interromper = j.B("BBtnInterromperSA");

    // During a run (the window serves its events only after 256 moves at
    // least, so each run cools a little however slow the machine): the
    // states, then "&Interromper", and a second "&Executar" while the run
    // unwinds, which starts nothing. The timer lives in this scope.
    bool duranteOk = false;
    QTimer durante;
    durante.setSingleShot(true);
    QObject::connect(&durante, &QTimer::timeout, [&] {
        duranteOk = !executar->isEnabled() && interromper->isEnabled() &&
                    j.Grade()->cursor().shape() == Qt::BusyCursor && j.template B<QTimer>(W::kRelogio)->isActive() &&
                    !j.template B<QAction>(W::kMenu)->isEnabled();
        for (QPushButton* b : j.Outros()) duranteOk = duranteOk && !b->isEnabled();
        Clicar(interromper);
        Clicar(executar);
    });
    const auto depois = [&] {
        EXPECT_TRUE(executar->isEnabled());
        EXPECT_FALSE(interromper->isEnabled());
        for (QPushButton* b : j.Outros()) EXPECT_TRUE(b->isEnabled());
        EXPECT_NE(j.Grade()->cursor().shape(), Qt::BusyCursor);
        EXPECT_FALSE(j.template B<QTimer>(W::kRelogio)->isActive());
        EXPECT_EQ(j.Rotulo("LblFOMS"), QString::number(W::FObj(j)));
        EXPECT_EQ(j.Rotulo("LblTAtual"), Qs(TextoTemperatura(j.sa.tAtual)));
        EXPECT_EQ(j.Rotulo("LblTExec"), Qs(TextoDuracao(j.sa.tExec)));
        EXPECT_EQ(j.Rotulo("LblTRes"), Qs(TextoTempoRestante(j.sa)));
        EXPECT_EQ(W::Coerente(j), "");
    };

    duranteOk = false;
    durante.start(150);
    Clicar(executar);
    EXPECT_TRUE(duranteOk);
    depois();
    const double tExec1 = j.sa.tExec;
    const long double t1 = j.sa.tAtual;
    EXPECT_GT(tExec1, 0);
    EXPECT_LT(t1, 1000);
    EXPECT_LT(W::FObj(j), inicial);
    const int64_t movimentos1 = j.janela->Controle().Iteracoes();
    EXPECT_GT(movimentos1, 0);

    // Continued from where it stopped: the time adds up (how much depends on
    // how soon the run started after the timer was set), the temperature
    // goes on falling.
    duranteOk = false;
    durante.start(150);
    Clicar(executar);
    EXPECT_TRUE(duranteOk);
    depois();
    EXPECT_GT(j.sa.tExec, tExec1);
    EXPECT_LT(j.sa.tAtual, t1);
    EXPECT_GT(j.janela->Controle().Iteracoes(), movimentos1);

    // Frozen at once: the run ends by its stop test, "&Executar" stays off,
    // and the progress bar is full at once (not only after the editor).
    j.sa.tC = 1e9;
    auto* progresso = j.template B<QProgressBar>(W::kProgresso);
    Clicar(executar);
    EXPECT_FALSE(executar->isEnabled());
    EXPECT_FALSE(interromper->isEnabled());
    EXPECT_EQ(progresso->value(), progresso->maximum());
    for (QPushButton* b : j.Outros()) EXPECT_TRUE(b->isEnabled());
    auto modal = QuandoAbrirModal([](QWidget* w) { Clicar(Filho<QPushButton>(w, "BBtnFechar")); });
    Clicar(j.B(W::kAlterar));
    EXPECT_EQ(progresso->value(), progresso->maximum());
    EXPECT_TRUE(j.porta.registros.empty());
}

}  // namespace
}  // namespace qzt

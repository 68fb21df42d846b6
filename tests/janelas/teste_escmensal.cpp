// The windows of the monthly workflow driven as a user would: the monthly
// roster window with its run control, the duty viewer, the editor and the
// monthly result window.
#include "apoio.h"
#include "janela_execucao_teste.h"
#include "app/escmensal_janela.h"
#include "app/execucao.h"
#include "app/janelas_falsas.h"
#include "base/datahora.h"
#include "base/tempo.h"
#include "comum/pasta_teste.h"
#include "janelas/controlesa.h"
#include "janelas/frmaltescmensal.h"
#include "janelas/frmescmensal.h"
#include "janelas/frmjornadas.h"
#include "janelas/frmresultadoem.h"
#include "janelas/grade.h"
#include "mensal/escalas_teste.h"
#include "modelo/arqescmensal.h"
#include "otimizacao/limiteem.h"
#include "otimizacao/otimoem.h"
#include "otimizacao/saem.h"
#include "resultados/resultadoem.h"

#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace qzt {
namespace {

using namespace teste;

// Grid texts and crew rows come from helpers that return std::string, so each one is turned into a
// QString before it is compared with what the grid shows.
QString Qs(const std::string& s) { return QString::fromStdString(s); }
// Label colours are checked through the WindowText role of the palette. The tests compare it with
// Qt::red for a fault and QColor(0, 128, 0) for a pass.
QColor CorDoTexto(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

// A double click on cell (linha, coluna) of a grid, in grid coordinates, as
// the window system delivers it: a click, then the double click.
void CliqueDuplo(TGrade* g, int linha, int coluna) {
    // Grid coordinates are one past the model's: row 0 and column 0 are headers that the model
    // does not hold. So a call with (k + 1, 4) hits model index (k, 3), the same cell that
    // g->Texto(k + 1, 4) reads.
    const QPoint p = g->visualRect(g->model()->index(linha - 1, coluna - 1)).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, p);
}

// A single click moves the selection without the double-click action. The menu test uses it to
// make crew 3 the selected crew by clicking grid row 4.
void CliqueSimples(TGrade* g, int linha, int coluna) {
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(linha - 1, coluna - 1)).center());
}

// ---- Result window ----

TEST(ResultadoEM, ValoresCoresEVeredito) {
    // The golden month gives the roster (esc), its structure (est), the parameters (par) and the
    // weights (pesos). Its figures are the ones checked below.
    MesComEscala m = MesDourado();
    TSimAnn sa;
    // tExec is a fraction of a day: 3600 + 120 + 7 = 3727 seconds. That is 1 h 2 min 7 s, which
    // LblTESA must show as "01:02:07".
    sa.tExec = (3600.0 + 2 * 60 + 7) / kSegundosPorDia;
    {
        // The first window lives in its own block, so it is destroyed before the parameters change
        // and a second window is built from the re-evaluated roster.
        TFrmResultadoEM w(nullptr, *m.esc, sa);
        Abrir(&w);
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8("QZT Solver v2.0 - Resultado da escala mensal"));
        const auto valor = [&](const char* n) { return Filho<QLabel>(&w, n)->text(); };
        // The figures of the golden ResEM.txt.
        EXPECT_EQ(valor("LblNTrip"), QStringLiteral("3"));
        EXPECT_EQ(valor("LblNJorn"), QStringLiteral("75"));
        EXPECT_EQ(valor("LblTTT"), QStringLiteral("554:50"));
        EXPECT_EQ(valor("LblTFTEJ"), QStringLiteral("19:10"));
        EXPECT_EQ(valor("LblTMT"), QStringLiteral("184:56"));
        EXPECT_EQ(valor("LblDMTMT"), QStringLiteral("30:14"));
        EXPECT_EQ(valor("LblNJornDif"), QStringLiteral("13"));
        EXPECT_EQ(valor("LblNTTP"), QStringLiteral("0"));
        EXPECT_EQ(valor("LblNTPTrab"), QStringLiteral("8"));
        EXPECT_EQ(valor("LblFOT"), QStringLiteral("19482"));
        EXPECT_EQ(valor("LblTESA"), QStringLiteral("01:02:07"));
        // Missing rest: its value and the verdict in red, the rest green.
        EXPECT_EQ(CorDoTexto(Filho<QLabel>(&w, "LblTFTEJ")), QColor(Qt::red));
        EXPECT_EQ(CorDoTexto(Filho<QLabel>(&w, "LblNTPTrab")), QColor(0, 128, 0));
        EXPECT_EQ(valor("LblResult"), QString::fromUtf8("Escala mensal inválida!"));
        EXPECT_EQ(CorDoTexto(Filho<QLabel>(&w, "LblResult")), QColor(Qt::red));
        // The model's own flag must agree with the red verdict, so the window does not judge
        // feasibility apart from the roster.
        EXPECT_FALSE(m.esc->viavel);
        Clicar(Filho<QPushButton>(&w, "BBtnFechar"));
        EXPECT_FALSE(w.isVisible());
    }
    // No minimum rest: nothing lacks, everything green.
    m.par.tMEJ = 0;
    // The roster must be evaluated again after tMEJ changes. Otherwise viavel and the rest
    // shortfall would keep their values from the first evaluation.
    Avaliar(*m.esc, *m.est, m.par, m.pesos);
    // This window is never opened: its labels are checked as the constructor leaves them.
    TFrmResultadoEM w(nullptr, *m.esc, sa);
    EXPECT_EQ(Filho<QLabel>(&w, "LblTFTEJ")->text(), QStringLiteral("00:00"));
    EXPECT_EQ(CorDoTexto(Filho<QLabel>(&w, "LblTFTEJ")), QColor(0, 128, 0));
    EXPECT_EQ(Filho<QLabel>(&w, "LblResult")->text(), QString::fromUtf8("Escala mensal válida!"));
    EXPECT_EQ(CorDoTexto(Filho<QLabel>(&w, "LblResult")), QColor(0, 128, 0));
    EXPECT_TRUE(m.esc->viavel);
}

// ---- Duty viewer ----

TEST(Jornadas, MostraOsPeriodosDaTripulacaoESeuCusto) {
    MesComEscala m = MesDourado();
    TSistema sistema;
    TFrmJornadas w(nullptr, *m.est, sistema);
    // Before PreencherJornadas the title carries the placeholder crew number 000. Only the call
    // below sets the real crew.
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("QZT Solver v2.0 - Jornadas da tripulação 000"));
    // The second argument is the number shown in the title and label. Here it matches the index of
    // the crew passed.
    w.PreencherJornadas(*m.esc->tripulacoes[2], 2);
    Abrir(&w);
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("QZT Solver v2.0 - Jornadas da tripulação 2"));
    EXPECT_EQ(Filho<QLabel>(&w, "LblTitulo")->text(), QString::fromUtf8("Jornadas da tripulação 2"));
    EXPECT_EQ(Filho<QLabel>(&w, "LblFO")->text(),
              QString::fromUtf8("Função objetivo: ") + QString::number(m.esc->tripulacoes[2]->custo));
    auto* g = Filho<TGrade>(&w, "StrGJornadas");
    const auto linhas = LinhasJornadas(*m.esc->tripulacoes[2], *m.est);
    // ASSERT rather than EXPECT, so that a row count mismatch stops the test before the loop reads
    // grid rows that do not exist.
    ASSERT_EQ(g->Linhas(), 1 + static_cast<int>(linhas.size()));
    EXPECT_EQ(g->Colunas(), 13);
    EXPECT_EQ(g->Texto(0, 1), QString::fromUtf8("N° de dias"));
    EXPECT_EQ(g->Texto(0, 12), QStringLiteral("Ociosidade"));
    for (size_t r = 0; r < linhas.size(); ++r)
        for (int c = 0; c < 13; ++c) EXPECT_EQ(g->Texto(static_cast<int>(r) + 1, c), Qs(linhas[r][static_cast<size_t>(c)]));
    Clicar(Filho<QPushButton>(&w, "BBtnFechar"));
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(g->Texto(1, 0), QString());  // cleared on closing
}

// ---- Editor ----

struct Editor {
    // Collects the messages the editor shows instead of displaying them, so tests read their texts
    // and types from registros and Textos().
    PortaGravadora porta;
    TSistema sistema;
    // The tests below rely on this roster having 20 crews, as the list count and the size check
    // show.
    Roster r{12, 8};
    // Declared last, so it is destroyed first. The window holds references to porta, sistema and
    // the roster's parts, which therefore outlive it.
    std::unique_ptr<TFrmAltEscMensal> d;

    Editor() {
        d = std::make_unique<TFrmAltEscMensal>(nullptr, *r.esc, r.par, r.pesos, *r.est, sistema, porta);
        Abrir(d.get());
    }
    // Any k other than 1 selects the second list; the same holds for Grade.
    QListWidget* Lista(int k) { return Filho<QListWidget>(d.get(), k == 1 ? "LstBTrip1" : "LstBTrip2"); }
    TGrade* Grade(int k) { return Filho<TGrade>(d.get(), k == 1 ? "StrGJorTrip1" : "StrGJorTrip2"); }
    // Only the current rows are set, with no click. The labels and grids shown later follow from
    // this selection alone.
    void Escolher(int i1, int i2) {
        Lista(1)->setCurrentRow(i1);
        Lista(2)->setCurrentRow(i2);
    }
    // The first run of the month with day type `tipo`.
    int Periodo(char tipo) const {
        for (size_t k = 0; k < r.est->dias.size(); ++k)
            if (Letra(r.est->dias[k].tipo) == tipo) return static_cast<int>(k);
        return -1;
    }
    // Returns a copy, so a snapshot taken before an action stays as it was and can be compared
    // with the crew afterwards.
    std::vector<TDias> Dias(int i) const { return r.esc->tripulacoes[static_cast<size_t>(i)]->dias; }
};

TEST(AltEscMensal, AberturaETrocaDeUmPeriodoEntreDuasTripulacoes) {
    Editor e;
    EXPECT_EQ(e.d->windowTitle(), QString::fromUtf8("QZT Solver v2.0 - Alterar escala mensal"));
    // The list offers all 20 crews, and none is selected when the editor opens. That is why the
    // crew number in the label below is blank.
    EXPECT_EQ(e.Lista(1)->count(), 20);
    EXPECT_EQ(e.Lista(1)->selectedItems().size(), 0);
    EXPECT_EQ(Filho<QLabel>(e.d.get(), "LblTFncObjTrip1")->text(),
              QString::fromUtf8("Valor da função objetivo da tripulação  : "));
    EXPECT_EQ(e.Grade(1)->Colunas(), 13);

    e.Escolher(7, 12);
    EXPECT_EQ(Filho<QLabel>(e.d.get(), "LblTFncObjTrip2")->text(),
              QString::fromUtf8("Valor da função objetivo da tripulação 12: "));
    EXPECT_EQ(Filho<QLabel>(e.d.get(), "LblFncObjTrip1")->text(), QString::number(e.r.esc->tripulacoes[7]->custo));
    // A working-day run: crew i works duty i.
    const int k = e.Periodo('U');
    const int32_t tMedio = e.r.esc->tMedio;
    const TJornada& j7 = *e.r.est->jornadasDU[7];
    const TJornada& j12 = *e.r.est->jornadasDU[12];
    EXPECT_EQ(e.Grade(1)->Texto(k + 1, 4), Qs(MinutosParaTexto(j7.hIni)));
    // A double click in crew 7's working-day row exchanges that run's duty with crew 12. No
    // message is recorded for a valid exchange.
    CliqueDuplo(e.Grade(1), k + 1, 4);
    EXPECT_TRUE(e.porta.registros.empty());
    EXPECT_EQ(e.Dias(7)[static_cast<size_t>(k)].iJornada, 12);
    EXPECT_EQ(e.Dias(12)[static_cast<size_t>(k)].iJornada, 7);
    EXPECT_EQ(e.Grade(1)->Texto(k + 1, 4), Qs(MinutosParaTexto(j12.hIni)));
    EXPECT_EQ(e.Grade(2)->Texto(k + 1, 4), Qs(MinutosParaTexto(j7.hIni)));
    // Column 4 holds the duty's start time and column 6 its worked time. Both come from the duty
    // table of the structure.
    EXPECT_EQ(e.Grade(1)->Texto(k + 1, 6), Qs(MinutosParaTexto(j12.tTrab)));
    // Both crews evaluated at once, with the same mean worked time.
    EXPECT_EQ(e.r.esc->tMedio, tMedio);
    // Copies of the two crews are evaluated here by hand, as a reference for the editor's costs.
    // tTrab is recomputed from the days rather than taken over from the copy, before Avaliar runs
    // with the mean captured before the exchange.
    TEscMensal copia;
    copia.tripulacoes.push_back(std::make_unique<TTripEM>(*e.r.esc->tripulacoes[7]));
    copia.tripulacoes.push_back(std::make_unique<TTripEM>(*e.r.esc->tripulacoes[12]));
    for (auto& t : copia.tripulacoes) {
        t->tTrab = TempoTrabalhado(*t, *e.r.est);
        Avaliar(*t, tMedio, *e.r.est, e.r.par, e.r.pesos);
    }
    EXPECT_EQ(e.r.esc->tripulacoes[7]->custo, copia.tripulacoes[0]->custo);
    EXPECT_EQ(e.r.esc->tripulacoes[12]->custo, copia.tripulacoes[1]->custo);
    EXPECT_EQ(Filho<QLabel>(e.d.get(), "LblFncObjTrip1")->text(), QString::number(e.r.esc->tripulacoes[7]->custo));
    // An empty text means the roster still passes the consistency check after the exchange.
    EXPECT_EQ(InconsistenciaEscala(*e.r.esc, *e.r.est), "");

    // The same from grid 2 undoes it.
    CliqueDuplo(e.Grade(2), k + 1, 2);
    EXPECT_EQ(e.Dias(7)[static_cast<size_t>(k)].iJornada, 7);
    EXPECT_EQ(e.Dias(12)[static_cast<size_t>(k)].iJornada, 12);
}

TEST(AltEscMensal, DesfazerERefazerTrocas) {
    Editor e;
    // The text of the .aux file serves as a full snapshot of the roster, so undo can be checked
    // for the whole roster and not only the two crews.
    const std::string inicial = TextoAux(*e.r.esc, *e.r.est);
    const int64_t fObj = e.r.esc->fObj;
    e.Escolher(7, 12);
    const int k = e.Periodo('U');
    CliqueDuplo(e.Grade(1), k + 1, 4);
    const std::string trocada = TextoAux(*e.r.esc, *e.r.est);
    EXPECT_NE(trocada, inicial);
    // Ctrl+Z must also restore fObj and the crew's cost label, not only the days.
    QTest::keyClick(e.d.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(TextoAux(*e.r.esc, *e.r.est), inicial);
    EXPECT_EQ(e.r.esc->fObj, fObj);
    EXPECT_EQ(e.Grade(1)->Texto(k + 1, 4), Qs(MinutosParaTexto(e.r.est->jornadasDU[7]->hIni)));
    EXPECT_EQ(Filho<QLabel>(e.d.get(), "LblFncObjTrip1")->text(), QString::number(e.r.esc->tripulacoes[7]->custo));
    Clicar(Filho<QPushButton>(e.d.get(), "BBtnRefazer"));
    EXPECT_EQ(TextoAux(*e.r.esc, *e.r.est), trocada);
}

TEST(AltEscMensal, RecusasFolgaMesmaTripulacaoEBotoesDeTripulacoes) {
    Editor e;
    // No crews chosen.
    CliqueDuplo(e.Grade(1), 1, 1);
    EXPECT_EQ(e.porta.Textos(), std::vector<std::string>{"Você deve selecionar as duas tripulações!"});

    // Crew 0 works plain Saturdays, crew 19 (a Sunday crew) is off on them:
    // in either grid the run is refused.
    const int sabado = e.Periodo('S');
    e.Escolher(0, 19);
    const auto antes0 = e.Dias(0), antes19 = e.Dias(19);
    // Crew 19 shows "Folga" in both the duty column (3) and the idleness column (12) of its
    // Saturday row.
    EXPECT_EQ(e.Grade(2)->Texto(sabado + 1, 3), QStringLiteral("Folga"));
    EXPECT_EQ(e.Grade(2)->Texto(sabado + 1, 12), QStringLiteral("Folga"));
    EXPECT_EQ(e.Grade(1)->Texto(sabado + 1, 2), QString::fromUtf8("Sábado"));
    for (int k : {1, 2}) {
        SCOPED_TRACE(k);
        e.porta.registros.clear();
        // The run is refused from either grid. In grid 1 crew 0 does work that Saturday, but its
        // partner has no duty to give in return.
        CliqueDuplo(e.Grade(k), sabado + 1, 5);
        EXPECT_EQ(e.porta.Textos(), std::vector<std::string>{"Você deve selecionar uma jornada!"});
        EXPECT_EQ(e.porta.registros[0].tipo, TipoMensagem::Aviso);
    }
    // Neither crew's days changed after the two refusals.
    EXPECT_EQ(e.Dias(0), antes0);
    EXPECT_EQ(e.Dias(19), antes19);

    // The same crew in both lists: a selectable run is "exchanged" with
    // itself, and nothing changes.
    e.porta.registros.clear();
    e.Escolher(3, 3);
    const int64_t custo = e.r.esc->tripulacoes[3]->custo;
    CliqueDuplo(e.Grade(1), e.Periodo('U') + 1, 1);
    EXPECT_TRUE(e.porta.registros.empty());
    // The days must survive a round trip through their text form, showing that the self-exchange
    // left the plan well formed.
    EXPECT_EQ(e.Dias(3), Plano(*e.r.est, TextoPlano(e.Dias(3))));
    EXPECT_EQ(e.r.esc->tripulacoes[3]->dias[static_cast<size_t>(e.Periodo('U'))].iJornada, 3);
    EXPECT_EQ(e.r.esc->tripulacoes[3]->custo, custo);

    // Adding or removing crews is not offered.
    auto* inserir = Filho<QPushButton>(e.d.get(), "BBtnInsTrip");
    auto* remover = Filho<QPushButton>(e.d.get(), "BBtnRemTrip");
    EXPECT_EQ(inserir->toolTip(), QStringLiteral("Adicionar tripulações!"));
    EXPECT_EQ(remover->toolTip(), QStringLiteral("Remover tripulações!"));
    Clicar(inserir);
    Clicar(remover);
    // Each click gives the same information message, and the crew count stays at 20.
    EXPECT_EQ(e.porta.Textos(), (std::vector<std::string>{"Esse recurso não está disponível nesta versão!",
                                                           "Esse recurso não está disponível nesta versão!"}));
    EXPECT_EQ(e.porta.registros[0].tipo, TipoMensagem::Informacao);
    EXPECT_EQ(e.r.esc->tripulacoes.size(), 20u);
}

TEST(AltEscMensal, FecharAvaliaAEscalaInteira) {
    Editor e;
    const int64_t fObj = e.r.esc->fObj;
    // Both values are overwritten so that the check after closing can only pass if closing
    // evaluates the whole roster again.
    e.r.esc->fObj = -1;
    e.r.esc->tripulacoes[5]->custo = -1;
    // Escape closes this editor, unlike the monthly window, where it does nothing.
    QTest::keyClick(e.d.get(), Qt::Key_Escape);
    EXPECT_FALSE(e.d->isVisible());
    EXPECT_EQ(e.r.esc->fObj, fObj);
    EXPECT_GE(e.r.esc->tripulacoes[5]->custo, 0);
}

// ---- Monthly roster window ----

TEST(EscMensal, AberturaGradeRotulosEBotoes) {
    JanelaMensal j;
    TFrmEscMensal& w = *j.janela;
    EXPECT_EQ(w.windowTitle(), QString::fromUtf8("QZT Solver v2.0 - Escala mensal das tripulações"));
    // The window has no close button in its title bar. It closes only through BBtnFechar, as the
    // Escape check below confirms.
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(j.B<QLabel>("LblTitulo")->text(), QString::fromUtf8("Escala mensal das tripulações"));
    EXPECT_TRUE(j.B("BBtnExecutarSA")->isEnabled());
    EXPECT_FALSE(j.B("BBtnInterromperSA")->isEnabled());
    for (QPushButton* b : j.Outros()) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    const QString fObj = QString::number(j.r.esc->fObj);
    // At opening both labels hold the roster's current objective. LblFOSC is drawn red and LblFOMS
    // green.
    EXPECT_EQ(j.Rotulo("LblFOSC"), fObj);
    EXPECT_EQ(j.Rotulo("LblFOMS"), fObj);
    EXPECT_EQ(CorDoTexto(j.B<QLabel>("LblFOSC")), QColor(Qt::red));
    EXPECT_EQ(CorDoTexto(j.B<QLabel>("LblFOMS")), QColor(0, 128, 0));
    EXPECT_EQ(j.Rotulo("LblTAtual"), QStringLiteral("1000"));
    EXPECT_EQ(j.Rotulo("LblTRes"), QStringLiteral("00:30:00"));
    EXPECT_EQ(j.Rotulo("LblTExec"), QStringLiteral("00:00:00"));
    // A time limit of 30 minutes: 1800 one-second steps.
    auto* progresso = j.B<QProgressBar>("PgBEscMensal");
    // A 30 minute limit with a 1000 ms tick: 30 × 60 = 1800 steps, so the bar advances one step
    // per second.
    EXPECT_EQ(progresso->maximum(), 1800);
    EXPECT_EQ(progresso->value(), 0);
    auto* relogio = j.B<QTimer>("TmrEscMensal");
    EXPECT_FALSE(relogio->isActive());
    EXPECT_EQ(relogio->interval(), 1000);

    TGrade* g = j.Grade();
    EXPECT_EQ(g->Linhas(), 11);
    EXPECT_EQ(g->Colunas(), 7);
    const auto cab = CabecalhosTripulacoesEM();
    EXPECT_EQ(g->Texto(0, 0), QString());
    EXPECT_EQ(g->Texto(0, 1), QString::fromUtf8("Dif. do tempo médio trabalhado"));
    EXPECT_EQ(g->Texto(0, 6), QString::fromUtf8("Função obj."));
    const auto linhas = LinhasTripulacoesEM(*j.r.esc);
    // Grid row 4 is crew 3, because row 0 is the header. Each of its 7 cells must match the
    // helper's text for that crew.
    for (int c = 0; c < 7; ++c) EXPECT_EQ(g->Texto(4, c), Qs(linhas[3][static_cast<size_t>(c)]));
    EXPECT_EQ(g->Texto(4, 0), QString::fromUtf8("Tripulação: 3"));

    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    Clicar(j.B("BBtnFechar"));
    EXPECT_FALSE(w.isVisible());
    // Opening and closing with no action produces no message and no question.
    EXPECT_TRUE(j.porta.registros.empty());
    EXPECT_TRUE(j.janelas.perguntas.empty());
}

TEST(EscMensal, MenuDaGradeAbreAsJornadasDaTripulacaoSelecionada) {
    JanelaMensal j;
    // Crew 0 is selected at opening, and the menu item's text names the selected crew.
    EXPECT_EQ(j.janela->TripSel(), 0);
    EXPECT_EQ(j.ItemDoMenu(), QString::fromUtf8("Exibir jornadas da tripulação 0"));
    CliqueSimples(j.Grade(), 4, 2);
    EXPECT_EQ(j.janela->TripSel(), 3);
    EXPECT_EQ(j.ItemDoMenu(), QString::fromUtf8("Exibir jornadas da tripulação 3"));

    QString legenda;
    int linhas = 0;
    // The handler runs on the modal viewer when it opens. It reads the viewer and closes it, so
    // trigger() below can return.
    auto modal = QuandoAbrirModal([&](QWidget* w) {
        legenda = w->windowTitle();
        linhas = Filho<TGrade>(w, "StrGJornadas")->Linhas();
        Clicar(Filho<QPushButton>(w, "BBtnFechar"));
    });
    j.B<QAction>("MItExJornadas")->trigger();
    EXPECT_EQ(legenda, QString::fromUtf8("QZT Solver v2.0 - Jornadas da tripulação 3"));
    // The viewer's grid has one row per run of the month, plus the header row.
    EXPECT_EQ(linhas, 1 + static_cast<int>(j.r.est->dias.size()));
}

TEST(EscMensal, SalvarVerificarEVisualizarPelaPortaDeJanelas) {
    JanelaMensal j;
    // The save dialogs are answered in order: first the roster, then the result.
    j.janelas.respostasSalvar.push_back({j.pasta.Raiz() / "escala.txt", 1});
    j.janelas.respostasSalvar.push_back({j.pasta.Raiz() / "resultado", 1});
    Clicar(j.B("BBtnSalvarEsc"));
    Clicar(j.B("BBtnSalvarRes"));
    Clicar(j.B("BBtnVisEsc"));
    Clicar(j.B("BBtnVisRes"));
    // The chosen ".txt" name is not used as given. The roster is written as escala.esm with an
    // escala.aux beside it, and the result gets .rem.
    EXPECT_EQ(LerBytes(j.pasta.Raiz() / "escala.esm"), TextoEscM(*j.r.esc, *j.r.est));
    EXPECT_EQ(LerBytes(j.pasta.Raiz() / "escala.aux"), TextoAux(*j.r.esc, *j.r.est));
    EXPECT_FALSE(std::filesystem::exists(j.pasta.Raiz() / "escala.txt"));
    EXPECT_TRUE(std::filesystem::exists(j.pasta.Raiz() / "resultado.rem"));
    EXPECT_EQ(j.porta.Textos(),
              (std::vector<std::string>{
                  "Foi criado um arquivo auxiliar (.aux) no mesmo diretório para carregar a escala futuramente!",
                  "O resultado da escala mensal foi salvo com sucesso!"}));
    // The view buttons open the files from the results folder rather than showing them in the
    // window.
    EXPECT_EQ(j.janelas.abertos, (std::vector<std::filesystem::path>{j.pasta.Resultados() / "EscM.txt",
                                                                      j.pasta.Resultados() / "ResEM.txt"}));

    QString veredito;
    auto modal = QuandoAbrirModal([&](QWidget* w) {
        veredito = Filho<QLabel>(w, "LblResult")->text();
        Clicar(Filho<QPushButton>(w, "BBtnFechar"));
    });
    Clicar(j.B("BBtnVerRes"));
    TResultadoEM r;
    // The verdict is computed separately from the window, so the window's label can be checked
    // against it.
    r.Calcular(*j.r.esc, j.sa);
    EXPECT_EQ(veredito, QString::fromUtf8(r.viavel ? kEscalaMensalValida : kEscalaMensalInvalida));
}

// Only the time criterion: a run that freezes with time left opens the reheat
// dialog, and when it closes the run starts again without a click.
TEST(EscMensal, CongeladaComTempoRestanteOfereceReaquecer) {
    JanelaMensal j;
    j.sa.Atribuir({{"nMI", 200}, {"tR", 0.5}, {"tI", 10}, {"tC", 1}, {"tMP", 1}, {"cpTC", false}, {"cpTMP", true}});
    j.janela->Controle().Abrir();
    int ofertas = 0;
    long double temperatura = 0;
    // The handler counts the offers and records the temperature at the freeze. It then declines
    // the reheat and schedules an interrupt 150 ms later, so the run that starts again by itself
    // is stopped.
    j.janela->Controle().reaquecer = [&](TSimAnn& sa) {
        ++ofertas;
        temperatura = sa.tAtual;
        sa.reaquecer = false;  // cancelled: the next run ignores the temperature
        QPushButton* interromper = j.B("BBtnInterromperSA");
        // The button is the context object, so Qt drops the call if the button is gone before the
        // timer fires.
        QTimer::singleShot(150, interromper, [interromper] { Clicar(interromper); });
    };
    Clicar(j.B("BBtnExecutarSA"));
    // The click returns only after both runs have ended, so the counters can be checked at once.
    EXPECT_EQ(ofertas, 1);
    EXPECT_EQ(temperatura, 0.625L);  // 10 halved four times: below tC = 1
    EXPECT_LT(j.sa.tAtual, 0.625L);  // the second run went on cooling
    EXPECT_TRUE(j.B("BBtnExecutarSA")->isEnabled());
}

// A roster that admits no exchange is refused a run with the reason.
TEST(EscMensal, EscalaSemTrocaPossivelRecusaAExecucao) {
    JanelaMensal j;
    // Keep crew 0 only.
    j.r.esc->tripulacoes.resize(1);
    // Evaluated again, so fObj reflects the single remaining crew before the run is asked for.
    Avaliar(*j.r.esc, *j.r.est, j.r.par, j.r.pesos);
    Clicar(j.B("BBtnExecutarSA"));
    EXPECT_EQ(j.porta.Textos(),
              std::vector<std::string>{"A escala mensal tem uma só tripulação: não há troca possível!"});
    EXPECT_EQ(j.porta.registros[0].tipo, TipoMensagem::Aviso);
    EXPECT_TRUE(j.B("BBtnExecutarSA")->isEnabled());
    // No run started, so no time was counted.
    EXPECT_EQ(j.sa.tExec, 0);
}

// "&Otimizar" beside the annealing: the roster improves and stays whole, the
// bound and the gap are shown, the gap follows a later annealing run, and a
// roster that admits no exchange is refused as by "&Executar".
TEST(EscMensal, OtimizarMostraLimiteEGap) {
    JanelaMensal j;
    const int64_t inicial = j.r.esc->fObj;
    QPushButton* otimizar = j.B("BBtnOtimizar");
    EXPECT_EQ(otimizar->text(), QStringLiteral("&Otimizar"));
    EXPECT_TRUE(otimizar->isEnabled());
    EXPECT_EQ(j.Rotulo("LblLimite"), QStringLiteral("Limite inferior:"));
    EXPECT_EQ(j.Rotulo("LblGap"), QStringLiteral("Gap:"));
    EXPECT_EQ(j.Rotulo("LblLimiteValor"), QString());
    EXPECT_EQ(j.Rotulo("LblGapValor"), QString());

    Clicar(otimizar);
    EXPECT_TRUE(j.porta.registros.empty());
    // Optimizing must leave no message, lower the objective, and leave a consistent roster.
    EXPECT_LT(j.r.esc->fObj, inicial);
    EXPECT_EQ(InconsistenciaEscala(*j.r.esc, *j.r.est), "");
    const int64_t mostrado = j.r.esc->fObj;
    // A fresh evaluation must give the value already shown, so the shown value is not stale.
    Avaliar(*j.r.esc, *j.r.est, j.r.par, j.r.pesos);
    EXPECT_EQ(j.r.esc->fObj, mostrado);
    EXPECT_EQ(j.Rotulo("LblFOMS"), QString::number(mostrado));
    const int64_t limite = LimiteInferiorEM(*j.r.esc, *j.r.est, j.r.par, j.r.pesos).limite;
    EXPECT_LE(limite, mostrado);
    EXPECT_EQ(j.Rotulo("LblLimiteValor"), QString::number(limite));
    // The text is rebuilt on each call from the current fObj, so it follows later changes to the
    // roster. A gap of 0.1234 would read "12.34 %".
    const auto gap = [&] {
        char b[32];
        std::snprintf(b, sizeof b, "%.2f %%", 100.0 * GapEM(j.r.esc->fObj, limite));
        return QString::fromUtf8(b);
    };
    EXPECT_EQ(j.Rotulo("LblGapValor"), gap());
    EXPECT_TRUE(j.B("BBtnExecutarSA")->isEnabled());
    for (QPushButton* b : j.Outros()) EXPECT_TRUE(b->isEnabled());

    // The roster changes by hand: the bound stays, the gap follows.
    std::swap(j.r.esc->tripulacoes[0]->dias[2], j.r.esc->tripulacoes[1]->dias[2]);
    auto modal = QuandoAbrirModal([](QWidget* w) { Clicar(Filho<QPushButton>(w, "BBtnFechar")); });
    Clicar(j.B("BBtnAltEM"));
    // The bound is not recomputed, while the gap uses the new objective.
    EXPECT_EQ(j.Rotulo("LblLimiteValor"), QString::number(limite));
    EXPECT_EQ(j.Rotulo("LblGapValor"), gap());
    EXPECT_NE(j.r.esc->fObj, mostrado);

    j.r.esc->tripulacoes.resize(1);
    Avaliar(*j.r.esc, *j.r.est, j.r.par, j.r.pesos);
    // With one crew left, "&Otimizar" is refused with the same warning as "&Executar".
    Clicar(otimizar);
    EXPECT_EQ(j.porta.Textos(),
              std::vector<std::string>{"A escala mensal tem uma só tripulação: não há troca possível!"});
}

}  // namespace
}  // namespace qzt

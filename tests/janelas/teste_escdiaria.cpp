// The windows of the daily workflow driven as a user would: the line grouping
// dialog, the daily schedule window with its run control and reheat dialog,
// the editor, the task viewer and the daily result window.
#include "apoio.h"
#include "janela_execucao_teste.h"
#include "app/janelas_falsas.h"
#include "app/escdiaria_janela.h"
#include "app/execucao.h"
#include "base/datahora.h"
#include "base/tempo.h"
#include "comum/fabrica_escalas.h"
#include "comum/pasta_teste.h"
#include "janelas/controlesa.h"
#include "janelas/frmagruparlinhas.h"
#include "janelas/frmaltescdiaria.h"
#include "janelas/frmescdiaria.h"
#include "janelas/frmprincipal.h"
#include "janelas/frmreaquecersa.h"
#include "janelas/frmresultadoed.h"
#include "janelas/frmtarefas.h"
#include "janelas/grade.h"
#include "modelo/escdiaria_arquivo.h"
#include "modelo/grupos.h"
#include "resultados/resultadoed.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QToolButton>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QCheckBox>
#include <QProgressBar>
#include <QSpinBox>
#include <QPushButton>
#include <QTimer>

namespace qzt {
namespace {

using namespace teste;

QString Qs(const std::string& s) { return QString::fromStdString(s); }

QStringList Itens(const QListWidget* l) {
    QStringList r;
    for (int i = 0; i < l->count(); ++i) r << l->item(i)->text();
    return r;
}

QColor CorDoTexto(const QWidget* w) { return w->palette().color(QPalette::WindowText); }

// A double click as the window system delivers it: press and release, then
// the double click.
void CliqueDuplo(QWidget* w, QPoint p) {
    QTest::mouseClick(w, Qt::LeftButton, {}, p);
    QTest::mouseDClick(w, Qt::LeftButton, {}, p);
}

// Double-clicks cell (linha, coluna) of a grid, in grid coordinates.
void CliqueDuplo(TGrade* g, int linha, int coluna) {
    CliqueDuplo(g->viewport(), g->visualRect(g->model()->index(linha - 1, coluna - 1)).center());
}

// A schedule with the lines 101, 102, 205, 310, 311, 11 and 2, as read from a
// file (labels without a group).
std::unique_ptr<TEscDiaria> EscalaDeLinhas() {
    auto esc = EscalaFixture();
    esc->tripulacoes[3]->tarefas.push_back(Tarefa(700, 760, 5, 10, 10, 0, "11", "2"));
    for (auto& t : esc->tripulacoes)
        for (auto& k : t->tarefas) {
            k->lIni = LinhaDoRotulo(k->lIni);
            k->lFim = LinhaDoRotulo(k->lFim);
        }
    return esc;
}

// ---- Line grouping dialog ----

TEST(AgruparLinhas, GruposSucessivosDesfazerEAvisos) {
    PortaGravadora porta;
    auto esc = EscalaDeLinhas();
    TFrmAgruparLinhas d(nullptr, *esc, porta);
    Abrir(&d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("QZT Solver v2.0 - Agrupar linhas"));
    auto* linhas = Filho<QListWidget>(&d, "LstBLinhas");
    auto* grupos = Filho<QListWidget>(&d, "LstBLinGrup");
    auto* agrupar = Filho<QPushButton>(&d, "BBtnAgrupar");
    EXPECT_EQ(agrupar->toolTip(), QStringLiteral("Agrupar selecionadas!"));
    EXPECT_EQ(Filho<QPushButton>(&d, "BBtnCorrigir")->toolTip(), QStringLiteral("Desagrupar todas!"));
    // In numeric order; every label got ".0".
    EXPECT_EQ(Itens(linhas), QStringList({"2", "11", "101", "102", "205", "310", "311"}));
    EXPECT_EQ(esc->tripulacoes[1]->tarefas[0]->lIni, "101.0");

    // Nothing selected: the warning and no change.
    Clicar(agrupar);
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{"Você deve selecionar as linhas desejadas primeiro!"});
    EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Aviso);
    EXPECT_TRUE(porta.registros[0].bipe);
    EXPECT_EQ(grupos->count(), 0);

    const auto selecionar = [&](const QStringList& l) {
        for (int i = 0; i < linhas->count(); ++i) linhas->item(i)->setSelected(l.contains(linhas->item(i)->text()));
    };
    selecionar({"102", "101"});
    Clicar(agrupar);
    selecionar({"205", "2"});
    Clicar(agrupar);
    EXPECT_EQ(Itens(grupos), QStringList({"101.1", "102.1", "2.2", "205.2"}));
    EXPECT_EQ(Itens(linhas), QStringList({"11", "310", "311"}));
    const TTarefa& t = *esc->tripulacoes[1]->tarefas[1];  // 101 -> 102
    EXPECT_EQ(t.lIni, "101.1");
    EXPECT_EQ(t.lFim, "102.1");
    EXPECT_EQ(esc->tripulacoes[1]->tarefas[2]->lIni, "205.2");
    EXPECT_EQ(esc->tripulacoes[2]->tarefas[0]->lIni, "310.0");
    EXPECT_EQ(esc->tripulacoes[3]->tarefas[0]->lFim, "2.2");

    // "<<": everything back, every label ends in 0 again.
    Clicar(Filho<QPushButton>(&d, "BBtnCorrigir"));
    EXPECT_EQ(grupos->count(), 0);
    EXPECT_EQ(linhas->count(), 7);
    for (auto& trip : esc->tripulacoes)
        for (auto& k : trip->tarefas) {
            EXPECT_EQ(k->lIni.back(), '0') << k->lIni;
            EXPECT_EQ(k->lFim.back(), '0') << k->lFim;
        }

    // Numbering restarts at 1.
    porta.registros.clear();
    for (int g = 1; g <= 7; ++g) {
        linhas->item(0)->setSelected(true);
        Clicar(agrupar);
    }
    EXPECT_EQ(Itens(grupos).first(), QStringLiteral("2.1"));
    EXPECT_EQ(Itens(grupos).last(), QStringLiteral("311.7"));
    EXPECT_EQ(linhas->count(), 0);
    EXPECT_TRUE(porta.registros.empty());
}

// Groups remembered for the file are offered: "Repetir grupos anteriores"
// forms them again as ">>" would, leaving out lines the schedule lacks; with
// nothing remembered the button is not there.
TEST(AgruparLinhas, RepetirGruposAnteriores) {
    PortaGravadora porta;
    auto esc = EscalaDeLinhas();
    {
        TFrmAgruparLinhas d(nullptr, *esc, porta);
        EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("BBtnRepetir")), nullptr);
    }
    TFrmAgruparLinhas d(nullptr, *esc, porta, {{"102", "999", "101"}, {"888"}, {"205"}});
    Abrir(&d);
    auto* repetir = Filho<QPushButton>(&d, "BBtnRepetir");
    EXPECT_TRUE(repetir->toolTip().contains(QStringLiteral("Grupo 1: 102, 999, 101")));
    Clicar(Filho<QPushButton>(&d, "BBtnCorrigir"));
    Clicar(repetir);
    EXPECT_EQ(Itens(Filho<QListWidget>(&d, "LstBLinGrup")), QStringList({"101.1", "102.1", "205.2"}));
    EXPECT_EQ(Itens(Filho<QListWidget>(&d, "LstBLinhas")), QStringList({"2", "11", "310", "311"}));
    EXPECT_EQ(esc->tripulacoes[1]->tarefas[0]->lIni, "101.1");
    EXPECT_EQ(esc->tripulacoes[1]->tarefas[2]->lIni, "205.2");
    EXPECT_TRUE(porta.registros.empty());
}

TEST(AgruparLinhas, DecimoGrupoEhRecusado) {
    PortaGravadora porta;
    TEscDiaria esc;
    CriarTripulacoes(esc, 1);
    for (int l = 1; l <= 10; ++l) esc.tripulacoes[0]->tarefas.push_back(Tarefa(60 * l, 60 * l + 30, 1, 10, 10, 0,
                                                                               std::to_string(l), std::to_string(l)));
    TFrmAgruparLinhas d(nullptr, esc, porta);
    Abrir(&d);
    auto* linhas = Filho<QListWidget>(&d, "LstBLinhas");
    for (int g = 1; g <= 10; ++g) {
        linhas->item(0)->setSelected(true);
        Clicar(Filho<QPushButton>(&d, "BBtnAgrupar"));
    }
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{kMsgDecimoGrupo});
    EXPECT_EQ(linhas->count(), 1);
    EXPECT_EQ(Filho<QListWidget>(&d, "LstBLinGrup")->count(), 9);
}

TEST(AgruparLinhas, ConfirmarAceitaCancelarEEscapeRecusam) {
    PortaGravadora porta;
    const struct {
        const char* como;
        int esperado;
    } casos[] = {{"BBtnOK", QDialog::Accepted}, {"BBtnCancelar", QDialog::Rejected}, {"Escape", QDialog::Rejected}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.como);
        auto esc = EscalaDeLinhas();
        TFrmAgruparLinhas d(nullptr, *esc, porta);
        const std::string como = c.como;
        auto modal = QuandoAbrirModal([como](QWidget* w) {
            if (como == "Escape") QTest::keyClick(w, Qt::Key_Escape);
            else Clicar(Filho<QPushButton>(w, como.c_str()));
        });
        EXPECT_EQ(d.exec(), c.esperado);
        EXPECT_EQ(esc->tripulacoes[1]->tarefas[0]->lIni, "101.0");  // labels stay as the dialog left them
    }
}

// ---- Reheat dialog ----

TEST(ReaquecerSA, ConfirmarSoComTemperaturaPositivaCancelarDesligaOReaquecimento) {
    PortaGravadora porta;
    TSimAnn sa;
    sa.tAtual = 0.01L;
    sa.reaquecer = true;
    TFrmReaquecerSA d(nullptr, sa, porta);
    Abrir(&d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("QZT Solver v2.0 - Reaquecer o SA"));
    auto* combo = Filho<QComboBox>(&d, "CbxTemperatura");
    EXPECT_TRUE(combo->isEditable());
    EXPECT_TRUE(combo->currentText().isEmpty());
    QStringList itens;
    for (int i = 0; i < combo->count(); ++i) itens << combo->itemText(i);
    EXPECT_EQ(itens, QStringList({"10000000", "1000000", "100000", "10000", "1000", "100", "10", "1"}));
    auto* confirmar = Filho<QPushButton>(&d, "BBtnReaquecer");

    const struct {
        const char* texto;
        const char* mensagem;
        TipoMensagem tipo;
        bool bipe;
    } recusados[] = {
        {"0", "O valor da temperatura deve ser maior do que zero!", TipoMensagem::Aviso, true},
        {"-5", "O valor da temperatura deve ser maior do que zero!", TipoMensagem::Aviso, true},
        {"abc", "A temperatura deve ser um número REAL!", TipoMensagem::Erro, false},
        {"", "A temperatura deve ser um número REAL!", TipoMensagem::Erro, false},
    };
    for (const auto& r : recusados) {
        SCOPED_TRACE(r.texto);
        porta.registros.clear();
        Digitar(combo->lineEdit(), QString::fromUtf8(r.texto));
        Clicar(confirmar);
        ASSERT_EQ(porta.registros.size(), 1u);
        EXPECT_EQ(porta.registros[0].texto, r.mensagem);
        EXPECT_EQ(porta.registros[0].tipo, r.tipo);
        EXPECT_EQ(porta.registros[0].bipe, r.bipe);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(sa.tAtual, 0.01L);
    }
    Digitar(combo->lineEdit(), QStringLiteral("123456789"));  // at most 8 characters
    EXPECT_EQ(combo->currentText(), QStringLiteral("12345678"));
    // What is typed is used: the list does not complete "100" to "10000000".
    Digitar(combo->lineEdit(), QStringLiteral("100"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("100"));
    Digitar(combo->lineEdit(), QStringLiteral("2,5"));
    sa.reaquecer = false;
    Clicar(confirmar);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(sa.tAtual, 2.5L);
    EXPECT_TRUE(sa.reaquecer);
    EXPECT_TRUE(combo->currentText().isEmpty());

    for (bool escape : {false, true}) {
        TFrmReaquecerSA c(nullptr, sa, porta);
        Abrir(&c);
        sa.reaquecer = true;
        if (escape) QTest::keyClick(&c, Qt::Key_Escape);
        else Clicar(Filho<QPushButton>(&c, "BBtnCancelar"));
        EXPECT_FALSE(c.isVisible());
        EXPECT_FALSE(sa.reaquecer);
        EXPECT_EQ(sa.tAtual, 2.5L);
    }
}

// ---- Daily schedule window ----

TEST(EscDiaria, AberturaGradeRotulosEBotoes) {
    JanelaDiaria j(EscalaFixture());
    TFrmEscDiaria& w = *j.janela;
    EXPECT_EQ(w.windowTitle(), QStringLiteral("QZT Solver v2.0 - Escala diária das tripulações"));
    EXPECT_FALSE(w.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(j.B("BBtnExecutarSA")->isEnabled());
    EXPECT_FALSE(j.B("BBtnInterromperSA")->isEnabled());
    for (QPushButton* b : j.Outros()) EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    const QString fObj = QString::number(j.esc->fObj);
    EXPECT_EQ(j.Rotulo("LblFOSC"), fObj);
    EXPECT_EQ(j.Rotulo("LblFOMS"), fObj);
    EXPECT_EQ(j.Rotulo("LblTAtual"), QStringLiteral("1000"));
    EXPECT_EQ(j.Rotulo("LblTRes"), QStringLiteral("00:10:00"));
    EXPECT_EQ(j.Rotulo("LblTExec"), QStringLiteral("00:00:00"));
    EXPECT_EQ(CorDoTexto(j.B<QLabel>("LblFOSC")), QColor(Qt::red));
    auto* progresso = j.B<QProgressBar>("PgBEscDiaria");
    EXPECT_EQ(progresso->maximum(), 600);
    EXPECT_EQ(progresso->value(), 0);
    auto* relogio = j.B<QTimer>("TmrEscDiaria");
    EXPECT_FALSE(relogio->isActive());
    EXPECT_EQ(relogio->interval(), 1000);
    EXPECT_EQ(j.sa.tExec, 0);
    EXPECT_EQ(j.sa.tAtual, 1000);

    // One row per crew, empty crews included, the headings in row 0.
    TGrade* g = j.Grade();
    EXPECT_EQ(g->Linhas(), 6);
    EXPECT_EQ(g->Colunas(), 15);
    EXPECT_EQ(g->Texto(0, 1), QStringLiteral("N° de tarefas"));
    EXPECT_EQ(g->Texto(0, 13), QStringLiteral("T. entre jornadas"));
    EXPECT_EQ(g->Texto(1, 0), QStringLiteral("Tripulação: 0"));
    EXPECT_EQ(g->Texto(1, 1), QStringLiteral("0"));
    const auto linhas = LinhasTripulacoes(*j.esc);
    for (int c = 0; c < 15; ++c) EXPECT_EQ(g->Texto(3, c), Qs(linhas[2][static_cast<size_t>(c)]));

    // Escape does not close it; the window manager's close box is "&Fechar"
    // (nothing changed: nothing asked).
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    w.close();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(j.porta.registros.empty());
    EXPECT_TRUE(j.janelas.perguntas.empty());
}

// Selecting a cell of row 3 selects crew 2: the popup item names it and
// opens the task viewer of that crew.
TEST(EscDiaria, MenuDaGradeAbreAsTarefasDaTripulacaoSelecionada) {
    JanelaDiaria j(EscalaFixture());
    TGrade* g = j.Grade();
    EXPECT_EQ(j.janela->TripSel(), 0);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(g->model()->index(2, 4)).center());
    EXPECT_EQ(j.janela->TripSel(), 2);

    EXPECT_EQ(j.ItemDoMenu(), QStringLiteral("Exibir tarefas da tripulação 2"));

    QString legenda, titulo, fo;
    int linhas = 0;
    auto modal = QuandoAbrirModal([&](QWidget* w) {
        legenda = w->windowTitle();
        titulo = Filho<QLabel>(w, "LblTitulo")->text();
        fo = Filho<QLabel>(w, "LblFO")->text();
        linhas = Filho<TGrade>(w, "StrGTarefas")->Linhas();
        Clicar(Filho<QPushButton>(w, "BBtnFechar"));
    });
    j.B<QAction>("MItExTarefas")->trigger();
    EXPECT_EQ(legenda, QStringLiteral("QZT Solver v2.0 - Tarefas da tripulação 2"));
    EXPECT_EQ(titulo, QStringLiteral("Tarefas da tripulação 2"));
    EXPECT_EQ(fo, QStringLiteral("Função objetivo: ") + QString::number(j.esc->tripulacoes[2]->custo));
    EXPECT_EQ(linhas, 1 + static_cast<int>(LinhasTarefas(*j.esc->tripulacoes[2]).size()));
}

TEST(EscDiaria, SalvarEVisualizarPelaPortaDeJanelas) {
    JanelaDiaria j(EscalaFixture('S'));
    j.janelas.respostasSalvar.push_back({j.pasta.Raiz() / "escala", 1});
    j.janelas.respostasSalvar.push_back({j.pasta.Raiz() / "res.red", 2});
    Clicar(j.B("BBtnSalvarEsc"));
    Clicar(j.B("BBtnSalvarRes"));
    Clicar(j.B("BBtnVisEsc"));
    Clicar(j.B("BBtnVisRes"));
    EXPECT_TRUE(std::filesystem::exists(j.pasta.Raiz() / "escala.esd"));
    EXPECT_TRUE(std::filesystem::exists(j.pasta.Raiz() / "res.txt"));
    EXPECT_EQ(j.porta.Textos(), (std::vector<std::string>{"A escala diária foi salva com sucesso!",
                                                           "O resultado da escala diária foi salvo com sucesso!"}));
    EXPECT_EQ(j.janelas.abertos,
              (std::vector<std::filesystem::path>{j.pasta.Resultados() / "EsSab.txt", j.pasta.Resultados() / "ResSab.txt"}));
}

// The exact method's settings are reached from the window and kept by it
// (the main window takes them back for the next window).
TEST(EscDiaria, OpcoesDoExatoNaJanela) {
    JanelaDiaria j;
    auto modal = QuandoAbrirModal([](QWidget* w) {
        Filho<QSpinBox>(w, "EdtTempoLimite")->setValue(33);
        Filho<QCheckBox>(w, "ChkSomenteValidas")->setChecked(true);
        Clicar(Filho<QPushButton>(w, "BBtnOK"));
    });
    Clicar(j.B("BBtnOpcoesExato"));
    EXPECT_DOUBLE_EQ(j.janela->OpcoesDoExato().tempoLimite, 33);
    EXPECT_TRUE(j.janela->OpcoesDoExato().somenteValidas);
}

// Settings that fail their test are refused before a run starts, and the
// settings dialog is offered; settings mended there open the run anew.
TEST(EscDiaria, ParametrosDoSAInvalidosRecusamAExecucaoEOferecemODialogo) {
    JanelaDiaria j;
    j.sa.nMI = 0;
    Clicar(j.B("BBtnExecutarSA"));
    EXPECT_EQ(j.porta.Textos(), std::vector<std::string>{kMsgSimAnnInvalido});
    EXPECT_EQ(j.janelas.chamadas, std::vector<std::string>{"SimAnn"});
    EXPECT_TRUE(j.B("BBtnExecutarSA")->isEnabled());
    EXPECT_EQ(j.sa.tExec, 0);

    j.janelas.aoAbrir = [&j] { j.sa.Atribuir({{"nMI", 500}, {"tR", 0.95}, {"tI", 2000}, {"tC", 0.1}, {"tMP", 20},
                                              {"cpTC", true}, {"cpTMP", true}}); };
    j.sa.nMI = 0;
    Clicar(j.B("BBtnExecutarSA"));
    EXPECT_EQ(j.sa.tExec, 0);
    EXPECT_EQ(j.Rotulo("LblTAtual"), QStringLiteral("2000"));
    EXPECT_EQ(j.Rotulo("LblTRes"), QStringLiteral("00:20:00"));
    EXPECT_EQ(j.B<QProgressBar>("PgBEscDiaria")->maximum(), 1200);
}

// Closing a schedule changed since the window opened (or was last saved)
// asks whether to save it: Cancelar stays, Sim saves (a cancelled save
// stays), Não closes without saving; once saved, nothing is asked.
TEST(EscDiaria, FecharComAlteracaoPerguntaSeSalva) {
    JanelaDiaria j;
    j.sa.Atribuir({{"nMI", 20000}, {"tR", 0.5}, {"tI", 1000}, {"tC", 500}, {"tMP", 1}, {"cpTC", true}, {"cpTMP", false}});  // a short run that changes the schedule
    const int64_t antes = j.esc->fObj;
    Clicar(j.B("BBtnExecutarSA"));
    ASSERT_NE(j.esc->fObj, antes);
    EXPECT_TRUE(j.janela->Alterada());

    j.janelas.respostasPerguntas = {Resposta::Cancelar, Resposta::Sim};
    Clicar(j.B("BBtnFechar"));
    EXPECT_TRUE(j.janela->isVisible());
    Clicar(j.B("BBtnFechar"));  // Sim, and the save dialog cancelled
    EXPECT_TRUE(j.janela->isVisible());
    EXPECT_EQ(j.janelas.perguntas,
              std::vector<std::string>(2, "A escala diária foi alterada. Deseja salvá-la?"));

    j.janelas.respostasSalvar.push_back({j.pasta.Raiz() / "escala.esd", 1});
    Clicar(j.B("BBtnSalvarEsc"));
    EXPECT_FALSE(j.janela->Alterada());
    j.janelas.perguntas.clear();
    j.janela->close();  // the close box
    EXPECT_FALSE(j.janela->isVisible());
    EXPECT_TRUE(j.janelas.perguntas.empty());

    // Não closes at once.
    JanelaDiaria k;
    k.janela->Controle().Abrir();
    k.sa.Atribuir({{"nMI", 20000}, {"tR", 0.5}, {"tI", 1000}, {"tC", 500}, {"tMP", 1}, {"cpTC", true}, {"cpTMP", false}});
    Clicar(k.B("BBtnExecutarSA"));
    k.janelas.respostasPerguntas = {Resposta::Nao};
    Clicar(k.B("BBtnFechar"));
    EXPECT_FALSE(k.janela->isVisible());
    EXPECT_EQ(k.janelas.perguntas.size(), 1u);
}

// With only the time criterion, a frozen run is offered a reheat: confirmed,
// the run goes on at the new temperature until it freezes again; cancelled,
// it goes on regardless of the temperature (here until interrupted), and no
// further offer is made.
TEST(EscDiaria, ReaquecimentoConfirmadoECancelado) {
    JanelaDiaria j;
    j.sa.Atribuir({{"nMI", 200}, {"tR", 0.5}, {"tI", 10}, {"tC", 1}, {"tMP", 1}, {"cpTC", false}, {"cpTMP", true}});
    j.janela->Controle().Abrir();
    QPushButton* interromper = j.B("BBtnInterromperSA");
    int dialogos = 0;
    std::vector<long double> temperaturas;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (!d || d->objectName() != QLatin1String("FrmReaquecerSA") || d->property("visto").toBool()) return;
        d->setProperty("visto", true);
        ++dialogos;
        temperaturas.push_back(j.sa.tAtual);
        EXPECT_FALSE(j.B<QTimer>("TmrEscDiaria")->isActive());
        if (dialogos == 1) {
            Digitar(Filho<QComboBox>(d, "CbxTemperatura")->lineEdit(), QStringLiteral("5"));
            Clicar(Filho<QPushButton>(d, "BBtnReaquecer"));
        } else {
            Clicar(Filho<QPushButton>(d, "BBtnCancelar"));
            QTimer::singleShot(150, interromper, [interromper] { Clicar(interromper); });
        }
    });
    vigia.start(5);
    Clicar(j.B("BBtnExecutarSA"));
    vigia.stop();
    ASSERT_EQ(dialogos, 2);
    EXPECT_EQ(temperaturas[0], 0.625L);  // 10 halved four times: below tC = 1
    EXPECT_EQ(temperaturas[1], 0.625L);  // 5 halved three times
    EXPECT_FALSE(j.sa.reaquecer);
    EXPECT_LT(j.sa.tAtual, 0.625L);      // went on cooling after the cancel
    EXPECT_TRUE(j.B("BBtnExecutarSA")->isEnabled());
    EXPECT_TRUE(j.porta.registros.empty());
}

// ---- Editor ----

struct Editor {
    PortaGravadora porta;
    TParQztED par = ParExemplo();
    TPesosED pesos = PesosExemplo();
    TSistema sistema;
    std::unique_ptr<TEscDiaria> esc = EscalaFixture();
    std::unique_ptr<TFrmAltEscDiaria> d;

    Editor() {
        AvaliarEscala(*esc, par, pesos);
        d = std::make_unique<TFrmAltEscDiaria>(nullptr, *esc, par, pesos, sistema, porta);
        Abrir(d.get());
    }
    QListWidget* Lista(int k) { return Filho<QListWidget>(d.get(), k == 1 ? "LstBTrip1" : "LstBTrip2"); }
    TGrade* Grade(int k) { return Filho<TGrade>(d.get(), k == 1 ? "StrGTarTrip1" : "StrGTarTrip2"); }
    void Escolher(int i1, int i2) {
        Lista(1)->setCurrentRow(i1);
        Lista(2)->setCurrentRow(i2);
    }
    // The tasks' start times of crew i.
    std::vector<int32_t> Inicios(int i) {
        std::vector<int32_t> v;
        for (const auto& t : esc->tripulacoes[static_cast<size_t>(i)]->tarefas) v.push_back(t->hIni);
        return v;
    }
};

TEST(AltEscDiaria, AberturaEMoverEntreDuasTripulacoes) {
    Editor e;
    EXPECT_EQ(e.d->windowTitle(), QStringLiteral("QZT Sover v2.0 - Alterar escala diária"));
    EXPECT_EQ(Itens(e.Lista(1)), QStringList({"0", "1", "2", "3", "4"}));
    EXPECT_TRUE(e.Lista(2)->selectedItems().isEmpty());
    EXPECT_EQ(e.Grade(1)->Linhas(), 2);
    EXPECT_EQ(e.Grade(1)->Texto(0, 1), QStringLiteral("N° do veículo"));
    EXPECT_EQ(e.Grade(1)->Texto(0, 8), QStringLiteral("L. final"));

    // A double click without both crews chosen: the warning, nothing else.
    CliqueDuplo(e.Grade(1), 1, 1);
    EXPECT_EQ(e.porta.Textos(), std::vector<std::string>{"Você deve selecionar as duas tripulações!"});
    EXPECT_EQ(e.porta.registros[0].tipo, TipoMensagem::Aviso);

    e.Escolher(1, 2);
    EXPECT_EQ(e.Grade(1)->Texto(1, 0), QStringLiteral("Tarefa: 0"));
    EXPECT_EQ(Filho<QLabel>(e.d.get(), "LblTFncObjTrip1")->text(),
              QStringLiteral("Valor da função objetivo da tripulação 1: "));
    EXPECT_EQ(Filho<QLabel>(e.d.get(), "LblFncObjTrip2")->text(), QString::number(e.esc->tripulacoes[2]->custo));

    // Task 1 of crew 1 (07:10) goes to crew 2, in its start-time place.
    e.porta.registros.clear();
    CliqueDuplo(e.Grade(1), 2, 3);
    EXPECT_TRUE(e.porta.registros.empty());
    EXPECT_EQ(e.Inicios(1), (std::vector<int32_t>{360, 620}));
    EXPECT_EQ(e.Inicios(2), (std::vector<int32_t>{300, 490, 780}));
    TTripED copia;
    for (const auto& t : e.esc->tripulacoes[2]->tarefas) copia.tarefas.push_back(std::make_unique<TTarefa>(*t));
    AvaliarTripulacao(copia, e.par, e.pesos);
    EXPECT_EQ(e.esc->tripulacoes[2]->custo, copia.custo);
    EXPECT_EQ(Filho<QLabel>(e.d.get(), "LblFncObjTrip2")->text(), QString::number(copia.custo));
    EXPECT_EQ(e.Grade(2)->Texto(2, 2), QStringLiteral("08:10"));
    EXPECT_EQ(e.Grade(1)->Linhas() - 1, static_cast<int>(LinhasTarefas(*e.esc->tripulacoes[1]).size()));

    // From grid 2 back to crew 1.
    CliqueDuplo(e.Grade(2), 2, 1);
    EXPECT_EQ(e.Inicios(1), (std::vector<int32_t>{360, 490, 620}));

    // The same crew in both lists: the task leaves and comes back.
    e.Escolher(2, 2);
    CliqueDuplo(e.Grade(1), 1, 1);
    EXPECT_EQ(e.Inicios(2), (std::vector<int32_t>{300, 780}));
}

TEST(AltEscDiaria, LinhaVirtualEPosicaoQueNaoExisteMaisPedemUmaTarefa) {
    Editor e;
    int comVirtual = -1;
    for (size_t i = 0; i < e.esc->tripulacoes.size(); ++i)
        if (e.esc->tripulacoes[i]->hFimTV != 0) comVirtual = static_cast<int>(i);
    ASSERT_GE(comVirtual, 0);
    e.Escolher(comVirtual, comVirtual == 2 ? 1 : 2);
    const int ultima = e.Grade(1)->Linhas() - 1;
    EXPECT_EQ(e.Grade(1)->Texto(ultima, 0), QStringLiteral("Tarefa virtual!"));
    EXPECT_EQ(e.Grade(1)->Texto(ultima, 1), QStringLiteral("T. virtual!"));
    const auto antes = e.Inicios(comVirtual);
    CliqueDuplo(e.Grade(1), ultima, 2);
    EXPECT_EQ(e.porta.Textos(), std::vector<std::string>{"Você deve selecionar uma tarefa!"});
    EXPECT_EQ(e.Inicios(comVirtual), antes);

    // The last task of crew 1 moves; a second double click on the heading
    // column acts on the recorded position, which no longer exists.
    e.porta.registros.clear();
    e.Escolher(1, 3);
    CliqueDuplo(e.Grade(1), 3, 1);
    EXPECT_EQ(e.Inicios(1).size(), 2u);
    TGrade* g = e.Grade(1);
    CliqueDuplo(g->verticalHeader()->viewport(), QPoint(5, 5));
    EXPECT_EQ(e.porta.Textos(), std::vector<std::string>{"Você deve selecionar uma tarefa!"});
    EXPECT_EQ(e.Inicios(1).size(), 2u);
    EXPECT_EQ(e.Inicios(3).size(), 1u);
}

TEST(AltEscDiaria, InserirERemoverTripulacoes) {
    Editor e;
    // Moving the only task of crew 4 leaves it empty, at cost 0.
    e.Escolher(4, 2);
    CliqueDuplo(e.Grade(1), 1, 1);
    EXPECT_EQ(e.esc->tripulacoes[4]->custo, 0);
    EXPECT_EQ(e.Grade(1)->Linhas(), 2);
    EXPECT_TRUE(e.Grade(1)->Texto(1, 0).isEmpty());

    auto* inserir = Filho<QPushButton>(e.d.get(), "BBtnInsTrip");
    auto* remover = Filho<QPushButton>(e.d.get(), "BBtnRemTrip");
    EXPECT_EQ(inserir->toolTip(), QStringLiteral("Adicionar tripulações!"));
    EXPECT_EQ(remover->toolTip(), QStringLiteral("Remover tripulações!"));
    Clicar(inserir);
    Clicar(inserir);
    EXPECT_EQ(Itens(e.Lista(2)), QStringList({"0", "1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(e.Lista(1)->currentRow(), 4);  // selections stay
    for (int i = 0; i < 4; ++i) Clicar(remover);
    EXPECT_EQ(e.porta.Textos(),
              (std::vector<std::string>{"Tripulação 5 inserida com sucesso!", "Tripulação 6 inserida com sucesso!",
                                        "Tripulação 6 removida com sucesso!", "Tripulação 5 removida com sucesso!",
                                        "Tripulação 4 removida com sucesso!", "Tripulação 3 removida com sucesso!"}));
    for (const auto& r : e.porta.registros) EXPECT_EQ(r.tipo, TipoMensagem::Informacao);
    EXPECT_EQ(Itens(e.Lista(1)), QStringList({"0", "1", "2"}));
    EXPECT_TRUE(e.Lista(1)->selectedItems().isEmpty());
    EXPECT_FALSE(e.Grade(2)->Texto(1, 0).isEmpty());  // the grids keep what they show

    // Crew 0 is the last empty one; then none is left.
    e.porta.registros.clear();
    Clicar(remover);
    Clicar(remover);
    EXPECT_EQ(e.porta.Textos(), (std::vector<std::string>{"Tripulação 0 removida com sucesso!",
                                                            "Não existem tripulações sem tarefas!"}));
    EXPECT_EQ(e.esc->tripulacoes.size(), 2u);
    EXPECT_EQ(ContarTarefas(*e.esc), 6);

    // Closing evaluates the whole schedule, changed or not.
    e.esc->fObj = -1;
    Clicar(Filho<QPushButton>(e.d.get(), "BBtnFechar"));
    TEscDiaria copia;
    CopiarEscalaEm(*e.esc, copia);
    AvaliarEscala(copia, e.par, e.pesos);
    EXPECT_EQ(e.esc->fObj, copia.fObj);
}

// Every edit of the editor (moves, added and removed crews) is undone with
// "Desfazer" or Ctrl+Z back to the schedule it opened with, and redone with
// "Refazer" or Ctrl+Shift+Z; the lists follow the crews.
TEST(AltEscDiaria, DesfazerERefazerTodasAsAlteracoes) {
    Editor e;
    const std::string inicial = TextoEscDiaria(*e.esc);
    auto* desfazer = Filho<QPushButton>(e.d.get(), "BBtnDesfazer");
    auto* refazer = Filho<QPushButton>(e.d.get(), "BBtnRefazer");
    EXPECT_FALSE(desfazer->isEnabled());
    e.Escolher(1, 2);
    CliqueDuplo(e.Grade(1), 2, 3);  // task 1 of crew 1 to crew 2
    EXPECT_EQ(desfazer->toolTip(), QString::fromUtf8("Desfazer: mover a tarefa 1 da tripulação 1 para a 2 (Ctrl+Z)"));
    const std::string movida = TextoEscDiaria(*e.esc);
    Clicar(Filho<QPushButton>(e.d.get(), "BBtnInsTrip"));
    e.Escolher(4, 5);
    CliqueDuplo(e.Grade(1), 1, 1);  // crew 4's only task to the new crew 5
    Clicar(Filho<QPushButton>(e.d.get(), "BBtnRemTrip"));  // removes crew 4
    EXPECT_EQ(e.Lista(1)->count(), 5);

    Clicar(desfazer);  // crew 4 is back, empty
    EXPECT_EQ(e.Lista(1)->count(), 6);
    Clicar(desfazer);  // the task is back in crew 4
    e.Escolher(4, 5);
    EXPECT_EQ(e.Grade(1)->Texto(1, 0), QStringLiteral("Tarefa: 0"));
    EXPECT_TRUE(e.Grade(2)->Texto(1, 0).isEmpty());
    QTest::keyClick(e.d.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(e.Lista(1)->count(), 5);
    EXPECT_EQ(TextoEscDiaria(*e.esc), movida);
    QTest::keyClick(e.d.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(TextoEscDiaria(*e.esc), inicial);
    EXPECT_FALSE(desfazer->isEnabled());
    QTest::keyClick(e.d.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(TextoEscDiaria(*e.esc), movida);
    EXPECT_TRUE(refazer->isEnabled());
    EXPECT_EQ(e.porta.Textos(), (std::vector<std::string>{"Tripulação 5 inserida com sucesso!",
                                                           "Tripulação 4 removida com sucesso!"}));
}

// ---- Daily result window ----

TEST(ResultadoED, InviabilidadesEmVermelhoEVeredito) {
    const TParQztED par = ParExemplo();
    const TPesosED pesos = PesosExemplo();
    const TSimAnn sa;
    const QColor verde(0, 128, 0);
    const char* inviabilidades[] = {"LblNTPPro", "LblTS", "LblHEx", "LblNTLPro", "LblFTEJ"};

    // A split duty on a Saturday: no breach in red, and yet invalid; the same
    // crew on a working day is valid.
    for (char tipo : {'S', 'U'}) {
        SCOPED_TRACE(tipo);
        TEscDiaria esc;
        esc.tipoDia = TipoDiaDe(tipo).value();
        CriarTripulacoes(esc, 1);
        esc.tripulacoes[0]->tarefas.push_back(Tarefa(300, 540));
        esc.tripulacoes[0]->tarefas.push_back(Tarefa(780, 1020));
        AvaliarEscala(esc, par, pesos);
        TFrmResultadoED d(nullptr, esc, par, sa);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("QZT Solver v2.0 - Resultado da escala diária"));
        EXPECT_EQ(Filho<QLabel>(&d, "LblNTDP")->text(), QStringLiteral("1"));
        EXPECT_EQ(CorDoTexto(Filho<QLabel>(&d, "LblNTDP")), verde);
        for (const char* n : inviabilidades) EXPECT_EQ(CorDoTexto(Filho<QLabel>(&d, n)), verde) << n;
        auto* veredito = Filho<QLabel>(&d, "LblResult");
        EXPECT_EQ(veredito->text(), tipo == 'S' ? QStringLiteral("Escala diária inválida!")
                                                : QStringLiteral("Escala diária válida!"));
        EXPECT_EQ(CorDoTexto(veredito), tipo == 'S' ? QColor(Qt::red) : verde);
        EXPECT_EQ(esc.viavel, tipo == 'U');
    }

    // Each breach that is not zero is red, and the values are those of the result.
    auto esc = EscalaFixture();
    AvaliarEscala(*esc, par, pesos);
    TResultadoED r;
    r.Calcular(*esc, par, sa);
    TFrmResultadoED d(nullptr, *esc, par, sa);
    const std::pair<const char*, int32_t> valores[] = {
        {"LblNTPPro", r.nTPPro}, {"LblTS", r.tSobrep}, {"LblHEx", r.tExced}, {"LblNTLPro", r.nTLPro},
        {"LblFTEJ", r.tFaltaEJ}};
    int vermelhos = 0;
    for (const auto& [nome, valor] : valores) {
        const bool vermelho = CorDoTexto(Filho<QLabel>(&d, nome)) == QColor(Qt::red);
        EXPECT_EQ(vermelho, valor != 0) << nome;
        vermelhos += vermelho;
    }
    EXPECT_GT(vermelhos, 0);
    EXPECT_EQ(Filho<QLabel>(&d, "LblTS")->text(), Qs(MinutosParaTexto(r.tSobrep)));
    EXPECT_EQ(Filho<QLabel>(&d, "LblFOT")->text(), QString::number(r.fObj));
    EXPECT_EQ(Filho<QLabel>(&d, "LblNTar")->text(), QStringLiteral("6"));
    EXPECT_EQ(Filho<QLabel>(&d, "LblResult")->text(), QStringLiteral("Escala diária inválida!"));
}

// ---- From the main window ----

// The road of a daily run through the real dialogs: the file dialog, the
// line grouping dialog and the daily schedule window; then the read is used up.
TEST(PrincipalDiaria, LerAgruparAbrirAJanelaEFechar) {
    PastaTeste pasta;
    PortaGravadora porta;
    TFrmPrincipal janela(porta);
    Abrir(&janela);
    const QString vei = QString::fromStdString((std::filesystem::path(QZT_TESTES_FONTE) / "dados" / "pequena.vei").string());
    auto arquivo = QuandoAbrirModal([vei](QWidget* w) {
        if (auto* dlg = qobject_cast<QFileDialog*>(w)) {
            dlg->selectFile(vei);
            static_cast<QDialog*>(dlg)->accept();
        }
    });
    Clicar(Filho<QToolButton>(&janela, "TlBtnProgVei"));
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{"O arquivo da programação de veículos foi lido com sucesso!"});
    EXPECT_TRUE(janela.Aplicacao().progVeiLida);

    QString agrupar, diaria;
    int linhas = 0;
    std::vector<ModalAgendado> guardas;
    guardas.push_back(QuandoAbrirModal([&](QWidget* w) {
        agrupar = w->objectName();
        Filho<QListWidget>(w, "LstBLinhas")->item(0)->setSelected(true);
        Clicar(Filho<QPushButton>(w, "BBtnAgrupar"));
        guardas.push_back(QuandoAbrirModal([&](QWidget* j) {
            diaria = j->windowTitle();
            linhas = Filho<TGrade>(j, "StrGTripulacoes")->Linhas();
            Clicar(Filho<QPushButton>(j, "BBtnFechar"));
        }));
        Clicar(Filho<QPushButton>(w, "BBtnOK"));
    }));
    Filho<QAction>(&janela, "ActExecEDSab")->trigger();
    EXPECT_EQ(agrupar, QStringLiteral("FrmAgruparLinhas"));
    EXPECT_EQ(diaria, QStringLiteral("QZT Solver v2.0 - Escala diária das tripulações"));
    EXPECT_EQ(linhas, janela.Aplicacao().parQztED->nTrip + 1);
    EXPECT_FALSE(janela.Aplicacao().progVeiLida || janela.Aplicacao().linhasAgrupadas);
    EXPECT_FALSE(janela.Aplicacao().escDiariaAtual);

    porta.registros.clear();
    Filho<QAction>(&janela, "ActExecEDDU")->trigger();
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{"O arquivo da programação de veículos ainda não foi lido!"});
    janela.close();
}

}  // namespace
}  // namespace qzt

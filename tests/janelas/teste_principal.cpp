/*
 * Exercises the main window: start-up with a missing weights file, whose message must appear while
 * the splash is still showing; the layout of menus, toolbar and status bar; the help commands,
 * which only inform; commands that open modal dialogs; a colour change saved to QZT.par; the two
 * ways of closing; the file choosers; and the Qt message port. Each test creates a PastaTeste
 * before any window. Messages are caught by a recording port, whose registros must stay empty
 * wherever nothing should be reported. Dialogs are handled by callbacks given to QuandoAbrirModal,
 * and the checks after the opening call read what those callbacks captured while the dialog was
 * open.
 */
#include "apoio.h"
#include "comum/pasta_teste.h"
#include "janelas/frmprincipal.h"
#include "janelas/frmsplash.h"
#include "janelas/inicio.h"
#include "janelas/portamensagensqt.h"

#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

namespace qzt {
namespace {

using namespace teste;

// Records each message and whether the splash window was on screen then.
class PortaSobreSplash : public PortaGravadora {
public:
    // One entry is pushed per Mostrar call, alongside the base class's record, so comSplash[i]
    // pairs with the i-th recorded message.
    std::vector<bool> comSplash;
    void Mostrar(TipoMensagem tipo, const std::string& texto, bool bipe) override {
        // The base recording is kept so Textos and registros still work, and the splash check is
        // added on top.
        PortaGravadora::Mostrar(tipo, texto, bipe);
        bool visivel = false;
        // The port holds no pointer to the splash, so the splash is found among the top-level
        // widgets by object name. A hidden splash counts as absent.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("FrmSplash") && w->isVisible()) visivel = true;
        }
        comSplash.push_back(visivel);
    }
};

// Flattens a menu to its item texts, with each separator written as "-" so that separator
// positions are compared too.
QStringList Itens(const QMenu* menu) {
    QStringList itens;
    for (QAction* a : menu->actions()) itens << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return itens;
}

TEST(Principal, InicioComArquivoQueFaltaAvisaSobreASplashEAbreAJanela) {
    PastaTeste pasta;
    // Removing this file is what produces the single message expected below.
    std::filesystem::remove(pasta.Arquivos() / "Pesos_EM.par");
    PortaSobreSplash porta;
    TFrmSplash splash;
    auto janela = Iniciar(splash, porta, 0);
    ASSERT_EQ(porta.Textos(), std::vector<std::string>{"O arquivo 'Pesos_EM.par' não pode ser aberto!"});
    EXPECT_TRUE(porta.registros[0].bipe);
    // The message must be shown before start-up hides the splash, and comSplash[0] records that
    // the splash was visible when it came.
    EXPECT_TRUE(porta.comSplash[0]);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(janela->isVisible());
    EXPECT_TRUE(janela->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(janela->windowTitle(), QStringLiteral("QZT Solver v2.0"));
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("QZT Solver v2.0"));
    // With its file missing, the monthly weights keep pNTPT at zero.
    EXPECT_EQ(janela->Aplicacao().pesosEM->pNTPT, 0);
    // clAppWorkSpace from QZT.par.
    EXPECT_EQ(janela->centralWidget()->palette().color(QPalette::Window), QColor(0xAB, 0xAB, 0xAB));
    janela->close();
}

TEST(Principal, MenusBarraDeFerramentasEPaineisComoDesenhados) {
    PastaTeste pasta;
    PortaGravadora porta;
    TFrmPrincipal janela(porta);
    QStringList menus;
    for (QAction* a : janela.menuBar()->actions()) menus << a->text();
    EXPECT_EQ(menus, QStringList({"Escala &diária", "Escala &mensal", "Mé&todos", "&Opções", "&Ajuda", "&Sair"}));
    // The indices follow the menu bar order just checked: 0 is the daily menu, 5 is Sair.
    const auto menu = [&](int i) { return janela.menuBar()->actions()[i]->menu(); };
    EXPECT_EQ(Itens(menu(0)), QStringList({"&Parâmetros", "Ler programação de &veículos", "Importar &GTFS...", "Pe&sos",
                                           "&Carregar", "-", "&Executar"}));
    // The daily menu's last item, &Executar, carries a submenu of day types.
    EXPECT_EQ(Itens(menu(0)->actions().last()->menu()),
              QStringList({"Dia &útil", "&Domingo e feriado", "&Sábado"}));
    EXPECT_EQ(Itens(menu(1)),
              QStringList({"&Parâmetros", "&Ler escalas diárias", "Pe&sos", "&Carregar", "-", "&Executar"}));
    EXPECT_EQ(Itens(menu(2)), QStringList({"&Simulated Annealing", "Método e&xato"}));
    EXPECT_EQ(Itens(menu(3)), QStringList({"Alterar &cores", "Alterar valores &padrão"}));
    EXPECT_EQ(Itens(menu(4)), QStringList({"&Ajuda", "-", "&Sobre"}));
    EXPECT_EQ(Itens(menu(5)), QStringList({"&Sair"}));

    // Toolbar: a separator before, between and after the buttons.
    QToolBar* barra = Filho<QToolBar>(&janela, "TlBPrincipal");
    QStringList itens;
    for (QAction* a : barra->actions()) {
        QWidget* w = barra->widgetForAction(a);
        // Separators are written as "-" and every other action as its widget's object name, so the
        // order of buttons and separators is compared as one list.
        itens << (a->isSeparator() ? QStringLiteral("-") : w->objectName());
    }
    EXPECT_EQ(itens, QStringList({"-", "TlBtnProgVei", "-", "TlBtnEscDiarias", "-", "TlBtnCarED", "-", "TlBtnCarEM",
                                  "-", "TlBtnSimAnn", "-", "TlBtnSistema", "-", "TlBtnAjuda", "-", "TlBtnSair", "-"}));
    const std::pair<const char*, const char*> dicas[] = {
        {"TlBtnProgVei", "Ler programação de veículos!"},
        {"TlBtnEscDiarias", "Ler escalas diária!"},
        {"TlBtnCarED", "Carregar uma escala diária!"},
        {"TlBtnCarEM", "Carregar uma escala mensal!"},
        {"TlBtnSimAnn", "Alterar os parâmetros do simulated annealing!"},
        {"TlBtnSistema", "Alterar as configurações do sistema!"},
        {"TlBtnAjuda", "Ajuda!"},
        {"TlBtnSair", "Sair!"},
    };
    // Every button must have its tooltip, a 39×38 size, a 32×32 non-null icon and the hand cursor,
    // and streaming nome names whichever button failed.
    for (const auto& [nome, dica] : dicas) {
        QToolButton* b = Filho<QToolButton>(&janela, nome);
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(dica)) << nome;
        EXPECT_EQ(b->size(), QSize(39, 38)) << nome;
        EXPECT_EQ(b->iconSize(), QSize(32, 32)) << nome;
        EXPECT_FALSE(b->icon().isNull()) << nome;
        EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor) << nome;
    }

    // Status bar: fixed text, then the clock's panels before the first tick.
    QStatusBar* status = janela.statusBar();
    EXPECT_EQ(status->objectName(), QStringLiteral("StsBPrincipal"));
    auto* p1 = Filho<QLabel>(status, "PnlStatus1");
    auto* p2 = Filho<QLabel>(status, "PnlStatus2");
    auto* p3 = Filho<QLabel>(status, "PnlStatus3");
    EXPECT_EQ(p1->text(), QStringLiteral(" Problema da programação da tripulação (QZT)!"));
    EXPECT_EQ(p2->text(), QStringLiteral(" Data:"));
    EXPECT_EQ(p3->text(), QStringLiteral(" Hora:"));
    EXPECT_GE(p1->minimumWidth(), 197);
    EXPECT_GE(p2->minimumWidth(), 100);

    // The clock ticks every second; here made faster to see a tick.
    auto* relogio = Filho<QTimer>(&janela, "TmrRelogio");
    EXPECT_TRUE(relogio->isActive());
    EXPECT_EQ(relogio->interval(), 1000);
    // The panels keep their bare labels until the first tick, so a 5 ms interval makes a tick
    // arrive well within the 2000 ms wait.
    relogio->setInterval(5);
    EXPECT_TRUE(QTest::qWaitFor([&] { return p3->text() != QStringLiteral(" Hora:"); }, 2000));
    // The expected date is built with the system locale's short format, the same way the panel
    // shows it, rather than as fixed text.
    EXPECT_EQ(p2->text(), QStringLiteral(" Data: ") + QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat));
    // Only the shape of the time is checked, with an hour of one or two digits, because its value
    // changes between the tick and the check.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^ Hora: \\d{1,2}:\\d\\d:\\d\\d")).match(p3->text()).hasMatch())
        << p3->text().toStdString();
    EXPECT_TRUE(porta.registros.empty());
}

TEST(Principal, AjudaEComandosAindaNaoOferecidosSoInformam) {
    PastaTeste pasta;
    PortaGravadora porta;
    TFrmPrincipal janela(porta);
    Abrir(&janela);
    Clicar(Filho<QToolButton>(&janela, "TlBtnAjuda"));
    // The toolbar button and the menu action each give the same information message, which makes
    // exactly two records.
    Filho<QAction>(&janela, "ActAjuda")->trigger();
    ASSERT_EQ(porta.registros.size(), 2u);
    for (const auto& r : porta.registros) {
        EXPECT_EQ(r.tipo, TipoMensagem::Informacao);
        EXPECT_EQ(r.texto, "Esse recurso não está disponível nesta versão!");
        EXPECT_TRUE(r.bipe);
    }
    janela.close();
}

// Each command that opens a dialog opens the right one, modally.
TEST(Principal, ComandosAbremSeusDialogos) {
    PastaTeste pasta;
    PortaGravadora porta;
    TFrmPrincipal janela(porta);
    Abrir(&janela);
    // acao is the action to trigger; dialogo and legenda are the expected object name and title;
    // fechar is the button that dismisses the dialog.
    struct Caso {
        const char* acao;
        const char* dialogo;
        const char* legenda;
        const char* fechar;
    };
    const Caso casos[] = {
        {"ActParED", "FrmParED", "QZT Solver v2.0 - Parâmetros para a escala diária", "BBtnCancelar"},
        {"ActParEM", "FrmParEM", "QZT Solver v2.0 - Parâmetros para a escala mensal", "BBtnCancelar"},
        {"ActPesED", "FrmPesED", "QZT Solver v2.0 - Pesos para a escala diária", "BBtnCancelar"},
        {"ActPesEM", "FrmPesEM", "QZT Solver v2.0 - Pesos para a escala mensal", "BBtnCancelar"},
        {"ActSimAnn", "FrmSimAnn", "QZT Solver v2.0 - Parâmetros do Sim. Annealing", "BBtnCancelar"},
        {"ActSistema", "FrmSistema", "QZT Solver v2.0 - Alterar cores", "BBtnFechar"},
        {"ActAlterarPadrao", "FrmAltValPad", "QZT Solver v2.0 - Alterar valores padrão", "BBtnFechar"},
        {"ActSobre", "FrmSobre", "QZT Solver v2.0 - Sobre", "BBtnOK"},
        {"ActLerEDiarias", "FrmLerEscDiarias", "QZT Solver v2.0 - Ler escalas diárias", "BBtnCancelar"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.acao);
        QString nome, legenda;
        bool modal = false;
        // Copied into a std::string so the callback can capture it by value.
        const std::string fechar = c.fechar;
        auto modalAgendado = QuandoAbrirModal([&nome, &legenda, &modal, fechar](QWidget* w) {
            nome = w->objectName();
            legenda = w->windowTitle();
            modal = w->isModal();
            Clicar(Filho<QAbstractButton>(w, fechar.c_str()));
        });
        // The dialog is captured and dismissed by the callback while it is open, so the checks
        // below read values it has already set.
        Filho<QAction>(&janela, c.acao)->trigger();
        EXPECT_EQ(nome, QString::fromLatin1(c.dialogo));
        EXPECT_EQ(legenda, QString::fromUtf8(c.legenda));
        EXPECT_TRUE(modal);
        // Each case must leave no modal dialog open, so the next case starts clean.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_TRUE(porta.registros.empty());
    janela.close();
}

TEST(Principal, CoresAlteradasMudamOFundoDaJanela) {
    PastaTeste pasta;
    PortaGravadora porta;
    TFrmPrincipal janela(porta);
    Abrir(&janela);
    auto modal = QuandoAbrirModal([](QWidget* w) {
        auto* fundo = Filho<QComboBox>(w, "ClrBFTPrinc");
        // Red is picked by its shown text. The main window's background and the saved QZT.par are
        // then both expected to change.
        fundo->setCurrentIndex(fundo->findText(QStringLiteral("Red")));
        Clicar(Filho<QAbstractButton>(w, "BBtnAlterar"));
    });
    Clicar(Filho<QToolButton>(&janela, "TlBtnSistema"));
    EXPECT_EQ(janela.centralWidget()->palette().color(QPalette::Window), QColor(Qt::red));
    // QZT.par is saved as tab-separated colour names, with the new background clRed right after
    // the "QZT" field.
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "QZT.par"), "QZT\tclRed\tclWindow\tclBtnFace\tclWindowText");
    janela.close();
}

// Counts the close requests a window receives.
class ContadorFechar : public QObject {
public:
    int pedidos = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Close) ++pedidos;
        // Returning false lets the close event still reach the window, so the counter only counts.
        return false;
    }
};

// "Sair" closes the main window as its close box does; with the last window
// closed the application's event loop ends.
TEST(Principal, SairEFecharPelaCaixaEncerramDoMesmoModo) {
    PastaTeste pasta;
    PortaGravadora porta;
    // Each pass builds a new window but reuses one port, so an empty registros after the second
    // pass shows that neither way of closing reported anything.
    for (bool pelaCaixa : {false, true}) {
        SCOPED_TRACE(pelaCaixa ? "caixa de fechar" : "Sair");
        TFrmPrincipal janela(porta);
        Abrir(&janela);
        ContadorFechar contador;
        janela.installEventFilter(&contador);
        if (pelaCaixa) janela.close();
        else Clicar(Filho<QToolButton>(&janela, "TlBtnSair"));
        // Exactly one close event arrives either way, which shows that Sair closes the window just
        // as the close box does.
        EXPECT_EQ(contador.pedidos, 1);
        EXPECT_FALSE(janela.isVisible());
        EXPECT_TRUE(porta.registros.empty());
    }
}

// The window port's file choosers: the filter list "Descrição|padrão|...",
// the filter shown first and the one the user left selected.
TEST(Principal, EscolherArquivoUsaOFiltroEDevolveOCaminhoEOFiltro) {
    PastaTeste pasta;
    pasta.Escrever("Resultados/escala.esd", "x");
    PortaGravadora porta;
    TFrmPrincipal janela(porta);
    // Descriptions alternate with patterns, separated by "|". Only the descriptions appear in the
    // dialog's name filters.
    const std::string filtro = "Arquivos de escala diária(*.esd)|*.esd|Todos os arquivos(*.*)|*.*";
    const QString arquivo = QString::fromStdString((pasta.Resultados() / "escala.esd").string());
    QStringList filtros;
    QString inicial;
    auto modal = QuandoAbrirModal([&](QWidget* w) {
        auto* dlg = qobject_cast<QFileDialog*>(w);
        if (!dlg) return;
        filtros = dlg->nameFilters();
        inicial = dlg->selectedNameFilter();
        // Selecting the first filter before accepting changes the returned index from the 2 passed
        // in to 1.
        dlg->selectNameFilter(filtros.value(0));
        dlg->selectFile(arquivo);
        static_cast<QDialog*>(dlg)->accept();  // as the "Abrir" button does
    });
    int indice = 2;
    const auto escolhido = janela.EscolherArquivoAbrir(filtro, indice);
    EXPECT_EQ(filtros, QStringList({"Arquivos de escala diária(*.esd)", "Todos os arquivos(*.*)"}));
    EXPECT_EQ(inicial, QStringLiteral("Todos os arquivos(*.*)"));
    ASSERT_TRUE(escolhido.has_value());
    EXPECT_EQ(std::filesystem::weakly_canonical(*escolhido),
              std::filesystem::weakly_canonical(pasta.Resultados() / "escala.esd"));
    EXPECT_EQ(indice, 1);

    // The next dialog opens where the last file was chosen, offering the name.
    QString pastaAberta, sugerido;
    {
        // This callback lives only inside the block, so it is gone before the cancel callback
        // below is set up.
        auto salvar = QuandoAbrirModal([&](QWidget* w) {
            auto* dlg = qobject_cast<QFileDialog*>(w);
            if (!dlg) return;
            pastaAberta = dlg->directory().absolutePath();
            sugerido = dlg->selectedFiles().value(0);
            // Rejecting makes EscolherArquivoSalvarComo return no value, as asserted just below.
            dlg->reject();
        });
        EXPECT_FALSE(janela.EscolherArquivoSalvarComo(filtro, indice, "EsDU.esd").has_value());
    }
    EXPECT_EQ(QDir(pastaAberta).canonicalPath(),
              QDir(QString::fromStdString(pasta.Resultados().string())).canonicalPath());
    EXPECT_EQ(QFileInfo(sugerido).fileName(), QStringLiteral("EsDU.esd"));

    auto cancelar = QuandoAbrirModal([](QWidget* w) {
        if (auto* dlg = qobject_cast<QFileDialog*>(w)) dlg->reject();
    });
    EXPECT_FALSE(janela.EscolherArquivoSalvar("Arquivo texto(*.txt)|*.txt", indice).has_value());
    // A cancelled dialog leaves indice at the 1 it held before.
    EXPECT_EQ(indice, 1);
}

// The desktop message port: one box of the message's kind, titled with the
// application's title, with one OK button.
TEST(Principal, PortaDeMensagensMostraUmaCaixaDoTipoCertoComUmOK) {
    // Each message kind is paired with the QMessageBox icon its box must show.
    const std::pair<TipoMensagem, QMessageBox::Icon> casos[] = {
        {TipoMensagem::Erro, QMessageBox::Critical},
        {TipoMensagem::Aviso, QMessageBox::Warning},
        {TipoMensagem::Informacao, QMessageBox::Information},
    };
    for (const auto& [tipo, icone] : casos) {
        QMessageBox::Icon visto = QMessageBox::NoIcon;
        QString titulo, texto;
        qsizetype botoes = 0;
        auto modal = QuandoAbrirModal([&](QWidget* w) {
            auto* caixa = qobject_cast<QMessageBox*>(w);
            if (!caixa) return;
            visto = caixa->icon();
            titulo = caixa->windowTitle();
            texto = caixa->text();
            botoes = caixa->buttons().size();
            Clicar(caixa->button(QMessageBox::Ok));
        });
        // The box's icon, title, text and button count are captured inside the callback before OK
        // closes it.
        PortaMensagensQt().Mostrar(tipo, "Todos os valores devem ser números INTEIROS!", false);
        EXPECT_EQ(visto, icone);
        EXPECT_EQ(titulo, QStringLiteral("QZT Solver v2.0"));
        EXPECT_EQ(texto, QStringLiteral("Todos os valores devem ser números INTEIROS!"));
        EXPECT_EQ(botoes, 1);
    }
}

}  // namespace
}  // namespace qzt

/*
 * Builds the main window from two tables. Each entry of kAcoes becomes a QAction owned by the
 * window and named after the entry. The menus and the toolbar then find those actions by object
 * name, so CriarAcoes must run before CriarMenus and CriarBarraFerramentas. Commands reach the
 * application object through app_, which is created after all the bars exist, and a one-second
 * timer refreshes the date and time panels of the status bar. The second half implements the
 * window port: file choosers built on QFileDialog, modal dialogs opened on the objects the caller
 * passes in, a Sim/Não/Cancelar question box and the colour of the central widget.
 */
#include "janelas/frmprincipal.h"

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QDate>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTime>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>

#include "janelas/frmagruparlinhas.h"
#include "janelas/frmaltvalpad.h"
#include "janelas/frmescdiaria.h"
#include "janelas/frmescmensal.h"
#include "janelas/frmleresdiarias.h"
#include "janelas/frmmesescmensal.h"
#include "janelas/frmparametros.h"
#include "janelas/frmimportargtfs.h"
#include "janelas/frmsistema.h"
#include "janelas/frmsobre.h"
#include "janelas/frmexato.h"
#include "janelas/imagens.h"

namespace qzt {

namespace {

// The actions of the main window: name, caption and the command it runs.
struct DescricaoAcao {
    const char* nome;
    const char* legenda;
    // The command is called with app_ through TAplicacao::Executar. A non-capturing lambda
    // converts to this function pointer, so the commands below cannot capture anything. A null
    // pointer marks the action that CriarAcoes connects to close instead.
    void (*comando)(TAplicacao&);
};

// The names here must match those looked up in CriarMenus and in kBotoes. The lookup is by object
// name, and findChild returns null for a name that is not here.
const DescricaoAcao kAcoes[] = {
    {"ActParED", "&Parâmetros", [](TAplicacao& a) { a.ParED(); }},
    {"ActLerProgVei", "Ler programação de &veículos", [](TAplicacao& a) { a.LerProgVei(); }},
    {"ActImportarGtfs", "Importar &GTFS...",
     [](TAplicacao& a) {
         // The command only receives the application object, so the dialog is parented to the
         // window that is active when the action runs.
         TFrmImportarGtfs dlg(QApplication::activeWindow(), a);
         dlg.exec();
     }},
    {"ActPesED", "Pe&sos", [](TAplicacao& a) { a.PesED(); }},
    {"ActCarregED", "&Carregar", [](TAplicacao& a) { a.CarregED(); }},
    {"ActExecEDDU", "Dia &útil", [](TAplicacao& a) { a.ExecED(TipoDia::Util); }},
    {"ActExecEDDF", "&Domingo e feriado", [](TAplicacao& a) { a.ExecED(TipoDia::DomingoFeriado); }},
    {"ActExecEDSab", "&Sábado", [](TAplicacao& a) { a.ExecED(TipoDia::Sabado); }},
    {"ActParEM", "&Parâmetros", [](TAplicacao& a) { a.ParEM(); }},
    {"ActLerEDiarias", "&Ler escalas diárias", [](TAplicacao& a) { a.LerEDiarias(); }},
    {"ActPesEM", "Pe&sos", [](TAplicacao& a) { a.PesEM(); }},
    {"ActCarregEM", "&Carregar", [](TAplicacao& a) { a.CarregEM(); }},
    {"ActExecEM", "&Executar", [](TAplicacao& a) { a.ExecEM(); }},
    {"ActSimAnn", "&Simulated Annealing", [](TAplicacao& a) { a.SimAnn(); }},
    {"ActSistema", "Alterar &cores", [](TAplicacao& a) { a.Sistema(); }},
    {"ActAlterarPadrao", "Alterar valores &padrão", [](TAplicacao& a) { a.AlterarPadrao(); }},
    {"ActAjuda", "&Ajuda", [](TAplicacao& a) { a.Ajuda(); }},
    {"ActSobre", "&Sobre", [](TAplicacao& a) { a.Sobre(); }},
    {"ActSair", "&Sair", nullptr},  // closes the window
};

// The toolbar: button, its action, picture and hint.
struct DescricaoBotao {
    const char* nome;
    const char* acao;
    const char* imagem;
    const char* dica;
};

// Each acao names an entry of kAcoes. The picture and hint are set on that action, so the matching
// menu entry shows the same icon.
const DescricaoBotao kBotoes[] = {
    {"TlBtnProgVei", "ActLerProgVei", "progvei", "Ler programação de veículos!"},
    {"TlBtnEscDiarias", "ActLerEDiarias", "escdiarias", "Ler escalas diária!"},
    {"TlBtnCarED", "ActCarregED", "carreged", "Carregar uma escala diária!"},
    {"TlBtnCarEM", "ActCarregEM", "carregem", "Carregar uma escala mensal!"},
    {"TlBtnSimAnn", "ActSimAnn", "simann", "Alterar os parâmetros do simulated annealing!"},
    {"TlBtnSistema", "ActSistema", "sistema", "Alterar as configurações do sistema!"},
    {"TlBtnAjuda", "ActAjuda", "ajuda", "Ajuda!"},
    {"TlBtnSair", "ActSair", "sair", "Sair!"},
};

// The system's long time format without the time zone.
QString FormatoHoraLonga() {
    // For example, a long format "HH:mm:ss t" comes out as "HH:mm:ss". The unquoted 't' is
    // dropped, and simplified() trims the space that was left before it.
    QString f = QLocale::system().timeFormat(QLocale::LongFormat);
    QString s;
    bool citacao = false;
    for (QChar c : f) {
        // The toggle happens before the test, so the quote itself is always copied. A 't' inside
        // quoted literal text is kept.
        if (c == QLatin1Char('\'')) citacao = !citacao;
        if (!citacao && c == QLatin1Char('t')) continue;
        s += c;
    }
    // This collapses the doubled spaces left where a zone sat mid-format, and trims them at the
    // ends.
    return s.simplified();
}

QString Qs(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

TFrmPrincipal::TFrmPrincipal(PortaMensagens& porta, QWidget* pai) : QMainWindow(pai), porta_(porta) {
    setObjectName(QStringLiteral("FrmPrincipal"));
    setWindowTitle(Qs(kTituloAplicacao));
    setWindowIcon(Icone(QStringLiteral("icone")));
    auto* fundo = new QWidget(this);
    fundo->setObjectName(QStringLiteral("PnlFundo"));
    fundo->setAutoFillBackground(true);
    setCentralWidget(fundo);
    // The actions must exist before the menus and the toolbar, which look them up by name.
    CriarAcoes();
    CriarMenus();
    CriarBarraFerramentas();
    CriarBarraStatus();
    resize(640, 480);

    // The parameter objects, in their order; then the background colour.
    app_ = std::make_unique<TAplicacao>(porta_, *this);
    // This needs the central widget set above and app_ just created, since it reads the colour
    // from app_->sistema.
    DefinirCorFundo(app_->sistema->cFTPrinc);

    tmrRelogio_ = new QTimer(this);
    tmrRelogio_->setObjectName(QStringLiteral("TmrRelogio"));
    // The panels keep their initial captions until the first tick, one second after start.
    tmrRelogio_->setInterval(1000);
    connect(tmrRelogio_, &QTimer::timeout, this, [this] { TmrRelogioTimer(); });
    tmrRelogio_->start();
}

TFrmPrincipal::~TFrmPrincipal() = default;

void TFrmPrincipal::CriarAcoes() {
    for (const DescricaoAcao& d : kAcoes) {
        auto* acao = new QAction(Qs(d.legenda), this);
        acao->setObjectName(QString::fromLatin1(d.nome));
        if (d.comando) {
            auto comando = d.comando;
            // app_ is read when the action fires, not when it is connected. The actions are
            // created before app_ exists in the constructor, and this still works.
            connect(acao, &QAction::triggered, this, [this, comando] { app_->Executar([&] { comando(*app_); }); });
        } else {
            // This is the "Sair" entry, whose command is null.
            connect(acao, &QAction::triggered, this, &QWidget::close);
        }
        // The window is already each action's parent, which is what findChild relies on. Adding
        // the action to the window also keeps its shortcut active outside the menus.
        addAction(acao);
    }
}

void TFrmPrincipal::CriarMenus() {
    // This returns null when no action has that name.
    auto acao = [this](const char* nome) { return findChild<QAction*>(QString::fromLatin1(nome)); };
    auto menu = [this](const char* nome, const char* titulo) {
        QMenu* m = menuBar()->addMenu(Qs(titulo));
        m->setObjectName(QString::fromLatin1(nome));
        return m;
    };
    QMenu* diaria = menu("MItEscDiaria", "Escala &diária");
    diaria->addAction(acao("ActParED"));
    diaria->addAction(acao("ActLerProgVei"));
    diaria->addAction(acao("ActImportarGtfs"));
    diaria->addAction(acao("ActPesED"));
    diaria->addAction(acao("ActCarregED"));
    diaria->addSeparator();
    QMenu* executar = diaria->addMenu(QStringLiteral("&Executar"));
    executar->setObjectName(QStringLiteral("MItExecED"));
    executar->addAction(acao("ActExecEDDU"));
    executar->addAction(acao("ActExecEDDF"));
    executar->addAction(acao("ActExecEDSab"));

    QMenu* mensal = menu("MItEscMensal", "Escala &mensal");
    mensal->addAction(acao("ActParEM"));
    mensal->addAction(acao("ActLerEDiarias"));
    mensal->addAction(acao("ActPesEM"));
    mensal->addAction(acao("ActCarregEM"));
    mensal->addSeparator();
    mensal->addAction(acao("ActExecEM"));

    QMenu* metodos = menu("MItMetodos", "Mé&todos");
    metodos->addAction(acao("ActSimAnn"));
    // The exact daily method's settings (kept by this window for the run of
    // the application).
    QAction* exato = metodos->addAction(QStringLiteral("Método e&xato"));
    exato->setObjectName(QStringLiteral("ActExato"));
    // This entry is not in kAcoes. It opens the dialog on opcoesExato_ directly, without going
    // through TAplicacao.
    connect(exato, &QAction::triggered, this, [this] { TFrmExato(this, opcoesExato_).exec(); });
    QMenu* opcoes = menu("MItOpcoes", "&Opções");
    opcoes->addAction(acao("ActSistema"));
    opcoes->addAction(acao("ActAlterarPadrao"));
    QMenu* ajuda = menu("MItAjuda", "&Ajuda");
    ajuda->addAction(acao("ActAjuda"));
    ajuda->addSeparator();
    ajuda->addAction(acao("ActSobre"));
    // The "Sair" menu holds only the exit action.
    menu("MItSair", "&Sair")->addAction(acao("ActSair"));
}

void TFrmPrincipal::CriarBarraFerramentas() {
    QToolBar* barra = addToolBar(QStringLiteral("Ferramentas"));
    barra->setObjectName(QStringLiteral("TlBPrincipal"));
    barra->setMovable(false);
    barra->setFloatable(false);
    barra->setIconSize(QSize(32, 32));
    // With the toggle action disabled and the window's context menu off (next line), the user
    // cannot hide the toolbar.
    barra->toggleViewAction()->setEnabled(false);
    setContextMenuPolicy(Qt::NoContextMenu);
    barra->addSeparator();
    for (const DescricaoBotao& d : kBotoes) {
        QAction* acao = findChild<QAction*>(QString::fromLatin1(d.acao));
        acao->setIcon(Icone(QString::fromLatin1(d.imagem)));
        acao->setToolTip(Qs(d.dica));
        auto* botao = new QToolButton(barra);
        botao->setObjectName(QString::fromLatin1(d.nome));
        botao->setDefaultAction(acao);
        botao->setAutoRaise(true);
        botao->setIconSize(QSize(32, 32));
        // The button is 39×38 pixels, slightly larger than the 32×32 icon.
        botao->setFixedSize(39, 38);
        botao->setCursor(Qt::PointingHandCursor);
        barra->addWidget(botao);
        barra->addSeparator();
    }
}

void TFrmPrincipal::CriarBarraStatus() {
    QStatusBar* barra = statusBar();
    barra->setObjectName(QStringLiteral("StsBPrincipal"));
    barra->setSizeGripEnabled(false);
    const QLocale local = QLocale::system();
    // The date and time panels show only their captions until the first timer tick.
    const QString textos[3] = {Qs(" Problema da programação da tripulação (QZT)!"), QStringLiteral(" Data:"),
                               QStringLiteral(" Hora:")};
    // What the clock panels will show at their widest.
    const QString maiores[3] = {
        textos[0], QStringLiteral(" Data: ") + local.toString(QDate(2000, 12, 31), QLocale::ShortFormat),
        QStringLiteral(" Hora: ") + local.toString(QTime(23, 59, 59), FormatoHoraLonga())};
    // The first panel is the designed client width (397) less 200 pixels, the
    // second 100; none is narrower than its text. The last one fills the rest.
    const int larguras[3] = {197, 100, 100};
    for (int i = 0; i < 3; ++i) {
        paineis_[i] = new QLabel(textos[i], barra);
        paineis_[i]->setObjectName(QStringLiteral("PnlStatus%1").arg(i + 1));
        paineis_[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        // The measured width of the widest text, plus a 12-pixel allowance. For example, if the
        // date text measures 120 pixels, the minimum is max(100, 132) = 132.
        const int texto = paineis_[i]->fontMetrics().horizontalAdvance(maiores[i]) + 12;
        paineis_[i]->setMinimumWidth(std::max(larguras[i], texto));
        barra->addWidget(paineis_[i], i == 2 ? 1 : 0);
    }
}

void TFrmPrincipal::TmrRelogioTimer() {
    const QLocale local = QLocale::system();
    // The system locale is read again on each tick, and only panels 1 and 2 change; the first
    // keeps its fixed text.
    paineis_[1]->setText(QStringLiteral(" Data: ") + local.toString(QDate::currentDate(), QLocale::ShortFormat));
    paineis_[2]->setText(QStringLiteral(" Hora: ") + local.toString(QTime::currentTime(), FormatoHoraLonga()));
}

// ---- PortaJanelas ----

namespace {

// "Descrição|padrão|..." as the file dialog's filter list; a description that
// does not show its pattern in parentheses gets it appended.
QStringList FiltrosQt(const std::string& filtro) {
    const QStringList partes = QString::fromStdString(filtro).split(QLatin1Char('|'));
    QStringList filtros;
    // The test i + 1 < size means a trailing description with no pattern after it is dropped.
    for (int i = 0; i + 1 < partes.size(); i += 2) {
        QString d = partes[i];
        const QString padrao = QString(partes[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        if (!d.contains(QLatin1Char('('))) d += QStringLiteral(" (") + padrao + QLatin1Char(')');
        filtros << d;
    }
    return filtros;
}

// indiceFiltro is one-based and works both ways. On entry it selects the filter; after a
// successful choice it holds the filter the user ended on. Both sides use the same FiltrosQt list,
// so the numbering is the same.
std::optional<std::filesystem::path> EscolherArquivo(QWidget* pai, bool salvar, const std::string& filtro,
                                                     int& indiceFiltro, const std::string& nomeSugerido = {}) {
    QFileDialog dlg(pai);
    if (!nomeSugerido.empty()) dlg.selectFile(QString::fromStdString(nomeSugerido));
    dlg.setAcceptMode(salvar ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(salvar ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filtros = FiltrosQt(filtro);
    dlg.setNameFilters(filtros);
    // A value of 0 or one past the list leaves the dialog's first filter selected.
    if (indiceFiltro >= 1 && indiceFiltro <= filtros.size()) dlg.selectNameFilter(filtros[indiceFiltro - 1]);
    // On cancel, indiceFiltro keeps the value it came in with.
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return std::nullopt;
    // indexOf gives -1 for a filter not in the list, which is stored as 0.
    indiceFiltro = static_cast<int>(filtros.indexOf(dlg.selectedNameFilter())) + 1;
    return std::filesystem::path(dlg.selectedFiles().first().toStdString());
}

}  // namespace

std::optional<std::filesystem::path> TFrmPrincipal::EscolherArquivoAbrir(const std::string& filtro,
                                                                         int& indiceFiltro) {
    return EscolherArquivo(this, false, filtro, indiceFiltro);
}

std::optional<std::filesystem::path> TFrmPrincipal::EscolherArquivoSalvar(const std::string& filtro,
                                                                          int& indiceFiltro) {
    return EscolherArquivo(this, true, filtro, indiceFiltro);
}

std::optional<std::filesystem::path> TFrmPrincipal::EscolherArquivoSalvarSugerindo(const std::string& filtro,
                                                                                   int& indiceFiltro,
                                                                                   const std::string& nomeSugerido) {
    return EscolherArquivo(this, true, filtro, indiceFiltro, nomeSugerido);
}

// Each opener runs its dialog modally on the object passed in and ignores the result. Any change
// is made by the dialog itself.
void TFrmPrincipal::AbrirParED(TParQztED& p) { TFrmParED(this, p, porta_).exec(); }
void TFrmPrincipal::AbrirParEM(TParQztEM& p) { TFrmParEM(this, p, porta_).exec(); }
void TFrmPrincipal::AbrirPesED(TPesosED& p) { TFrmPesED(this, p, porta_).exec(); }
void TFrmPrincipal::AbrirPesEM(TPesosEM& p) { TFrmPesEM(this, p, porta_).exec(); }
void TFrmPrincipal::AbrirSimAnn(TSimAnn& s) { TFrmSimAnn(this, s, porta_).exec(); }
void TFrmPrincipal::AbrirSistema(TSistema& s) { TFrmSistema(this, s, porta_).exec(); }
void TFrmPrincipal::AbrirAltValPad() { TFrmAltValPad(this, porta_).exec(); }
void TFrmPrincipal::AbrirSobre() { TFrmSobre(this).exec(); }

bool TFrmPrincipal::AbrirAgruparLinhas(TEscDiaria& esc) {
    // True only when the dialog closed accepted.
    return TFrmAgruparLinhas(this, esc, porta_).exec() == QDialog::Accepted;
}

void TFrmPrincipal::AbrirEscDiaria(TEscDiaria& esc, TParQztED& parQztED, TPesosED& pesosED, TSimAnn& simAnn,
                                   TSistema& sistema) {
    TFrmEscDiaria(this, esc, parQztED, pesosED, simAnn, sistema, porta_, *this, opcoesExato_).exec();
}

void TFrmPrincipal::AbrirComAplicacaoAssociada(const std::filesystem::path& arquivo) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(arquivo.string())));
}

// ---- Monthly windows ----

bool TFrmPrincipal::AbrirLerEscDiarias(std::filesystem::path& arqEscDU, std::filesystem::path& arqEscDF,
                                       std::filesystem::path& arqEscSab) {
    return TFrmLerEscDiarias(this, arqEscDU, arqEscDF, arqEscSab, *this, porta_).exec() == QDialog::Accepted;
}

std::unique_ptr<TEstruturaMes> TFrmPrincipal::AbrirMesEscMensal(const TEscDiaria& escDU, const TEscDiaria& escDF,
                                                                const TEscDiaria& escSab) {
    TFrmMesEscMensal dlg(this, escDU, escDF, escSab, porta_);
    // Cancel or Escape gives null. On acceptance, the structure that the dialog built is moved out
    // to the caller.
    if (dlg.exec() != QDialog::Accepted) return nullptr;
    return std::move(dlg.estMes);
}

void TFrmPrincipal::AbrirEscMensal(std::unique_ptr<TEscMensal>& escMensalAtual, TEstruturaMes& estMes,
                                   TParQztEM& parQztEM, TPesosEM& pesosEM, TSimAnn& simAnn, TSistema& sistema) {
    TFrmEscMensal(this, escMensalAtual, estMes, parQztEM, pesosEM, simAnn, sistema, porta_, *this).exec();
}

Resposta TFrmPrincipal::Perguntar(const std::string& texto) {
    // The box is parented to the open modal dialog, if any, so that it shows above that dialog
    // rather than behind it.
    QWidget* pai = QApplication::activeModalWidget();
    if (!pai) pai = this;
    QMessageBox caixa(QMessageBox::Question, QString::fromUtf8(kTituloAplicacao), QString::fromStdString(texto),
                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, pai);
    caixa.setObjectName(QStringLiteral("CaixaPergunta"));
    caixa.button(QMessageBox::Yes)->setText(QStringLiteral("Sim"));
    caixa.button(QMessageBox::No)->setText(QStringLiteral("Não"));
    caixa.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    caixa.setEscapeButton(QMessageBox::Cancel);
    // Escape answers Cancelar, and Enter answers Sim.
    caixa.setDefaultButton(QMessageBox::Yes);
    switch (caixa.exec()) {
        case QMessageBox::Yes: return Resposta::Sim;
        case QMessageBox::No: return Resposta::Nao;
        // Any other result, such as closing the box, counts as Cancelar.
        default: return Resposta::Cancelar;
    }
}

void TFrmPrincipal::DefinirCorFundo(TCor cor) {
    QWidget* fundo = centralWidget();
    QPalette p = fundo->palette();
    // The central widget fills its background automatically, so setting the Window role in its
    // palette repaints it in this colour.
    p.setColor(QPalette::Window, QColor::fromRgb(CorParaRgb(cor)));
    fundo->setPalette(p);
}

}  // namespace qzt

/*
 * Builds the shared run window. The constructor lays out the crews grid, the button groups and the
 * run panel (TControleSA) from a DescricaoJanelaExecucao, in one of two arrangements: the buttons
 * beside the grid inside a raised frame, or the buttons below it. The subclass then calls Iniciar
 * once. Iniciar opens the run, fills the grid, records its rows as the saved state, and fits the
 * window and the column widths to the screen. Every change to the solution goes through
 * PreencherGrade, which refreshes the grid, the times, the objective and the SolucaoMostrada hook.
 * Closing goes only through Fechar, which refuses during a run and asks PodeFechar whether the
 * rows differ from the saved ones.
 */
#include "janelas/frmexecucao.h"

#include <vector>

#include <QAction>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "janelas/controlesa.h"
#include "janelas/dialogos.h"
#include "janelas/grade.h"

namespace qzt {

namespace {

// A titled group box. The buttons are reparented into it and stacked in a column when emColuna is
// true, in a row otherwise. An empty list gives an empty group, which AdicionarVista fills one
// button at a time.
QGroupBox* NovoGrupo(const char* nome, const char* titulo, const std::vector<QPushButton*>& botoes,
                     bool emColuna, QWidget* pai) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo), pai);
    g->setObjectName(QString::fromLatin1(nome));
    // The two layouts have different pointer types, so both branches are cast to their common base
    // QBoxLayout for the conditional to compile.
    QBoxLayout* caixa =
        emColuna ? static_cast<QBoxLayout*>(new QVBoxLayout(g)) : static_cast<QBoxLayout*>(new QHBoxLayout(g));
    for (QPushButton* b : botoes) {
        b->setParent(g);
        caixa->addWidget(b);
    }
    return g;
}

}  // namespace

TFrmExecucao::TFrmExecucao(QWidget* pai, DescricaoJanelaExecucao descricao, TSimAnn& simAnn,
                           const TSistema& sistema, PortaMensagens& porta, PortaJanelas& janelas)
    : QDialog(pai), sistema_(sistema), porta_(porta), janelas_(janelas), d_(std::move(descricao)) {
    setObjectName(QString::fromLatin1(d_.nome));
    const bool aoLado = d_.botoesAoLado;
    const QString titulo = QString::fromUtf8(d_.titulo);

    TControleSA::Aparencia aparencia;
    aparencia.nomeProgresso = d_.nomeProgresso;
    aparencia.nomeRelogio = d_.nomeRelogio;
    aparencia.botoesEmColuna = aoLado;
    aparencia.temposAEsquerda = d_.temposAEsquerda;
    aparencia.figurasEmRelevo = aoLado;
    // The run panel is created before the layout because its group, figures and progress bar are
    // placed into the layout further down.
    controle_ = new TControleSA(this, simAnn, porta_, janelas_, aparencia);

    // The frame that holds everything (buttons beside the grid), or the
    // frame of the grid alone (buttons below it).
    QVBoxLayout* coluna = nullptr;
    QFrame* moldura = nullptr;
    strGTripulacoes_ = new TGrade(this);
    strGTripulacoes_->setObjectName(QStringLiteral("StrGTripulacoes"));
    strGTripulacoes_->setContextMenuPolicy(Qt::CustomContextMenu);
    // When the buttons are beside the grid, the grid is not placed here; it goes later into a
    // middle row next to the button panel, inside the raised frame.
    if (aoLado) {
        auto* externa = new QVBoxLayout(this);
        externa->setContentsMargins(0, 0, 0, 0);
        moldura = new QFrame(this);
        moldura->setObjectName(QStringLiteral("PnlEM"));
        moldura->setFrameStyle(QFrame::Panel | QFrame::Raised);
        externa->addWidget(moldura);
        coluna = new QVBoxLayout(moldura);
        coluna->addWidget(NovoTitulo(titulo, moldura));
        coluna->addWidget(NovaLinha());
    } else {
        coluna = new QVBoxLayout(this);
        coluna->addWidget(NovoTitulo(titulo, this));
        moldura = new QFrame(this);
        moldura->setObjectName(QStringLiteral("PnlED"));
        auto* caixaED = new QVBoxLayout(moldura);
        caixaED->setContentsMargins(0, 0, 0, 0);
        caixaED->addWidget(strGTripulacoes_);
        // Stretch 1 gives the grid all spare height; the buttons, figures and progress bar keep
        // their preferred heights.
        coluna->addWidget(moldura, 1);
    }

    // The buttons.
    auto* pnlBotoes = new QFrame(this);
    // Kept so that AdicionarVista can parent the "Vistas:" group to it, and so that Iniciar can
    // count its width when the buttons sit beside the grid.
    pnlBotoes_ = pnlBotoes;
    pnlBotoes->setObjectName(QStringLiteral("PnlBotoes"));
    if (aoLado) {
        pnlBotoes->setFrameStyle(QFrame::Panel | QFrame::Raised);
        caixaBotoes_ = new QVBoxLayout(pnlBotoes);
    } else {
        caixaBotoes_ = new QHBoxLayout(pnlBotoes);
        caixaBotoes_->setContentsMargins(0, 0, 0, 0);
    }
    QPushButton* alterar = NovoBotao(d_.nomeAlterar, QStringLiteral("&Alterar"));
    QPushButton* salvarEsc = NovoBotao("BBtnSalvarEsc", QStringLiteral("&Salvar"));
    QPushButton* visEsc = NovoBotao("BBtnVisEsc", QStringLiteral("&Visualizar"));
    QPushButton* verRes = NovoBotao("BBtnVerRes", QStringLiteral("Ve&rificar"));
    QPushButton* salvarRes = NovoBotao("BBtnSalvarRes", QStringLiteral("Sa&lvar"));
    QPushButton* visRes = NovoBotao("BBtnVisRes", QStringLiteral("Visuali&zar"));
    QGroupBox* grpSA = controle_->Grupo();
    grpSA->setParent(pnlBotoes);
    std::vector<QPushButton*> botoesEsc = {alterar, salvarEsc, visEsc};
    QPushButton* exportar = nullptr;
    if (d_.exportar) {
        exportar = NovoBotao("BBtnExportar", QStringLiteral("E&xportar"));
        exportar->setToolTip(QString::fromUtf8("Gravar a escala como planilha (CSV ou Excel)"));
        botoesEsc.push_back(exportar);
    }
    // An export button appears only when the description carries an export command.
    QGroupBox* grpEsc = NovoGrupo("GrpBEscala", "Escala:", botoesEsc, aoLado, pnlBotoes);
    QGroupBox* grpRes = NovoGrupo("GrpBResultado", "Resultado:", {verRes, salvarRes, visRes}, aoLado, pnlBotoes);
    QPushButton* fechar = NovoBotao("BBtnFechar", QStringLiteral("&Fechar"), pnlBotoes);
    caixaBotoes_->addWidget(grpSA);
    caixaBotoes_->addWidget(grpEsc);
    caixaBotoes_->addWidget(grpRes);
    // The box indices are now 0 = run panel, 1 = "Escala:", 2 = "Resultado:", 3 = stretch;
    // AdicionarVista inserts at index 3, after "Resultado:" and before the stretch.
    caixaBotoes_->addStretch();
    if (aoLado) caixaBotoes_->addWidget(fechar);
    else caixaBotoes_->addWidget(fechar, 0, Qt::AlignBottom);

    if (aoLado) {
        auto* meio = new QHBoxLayout;
        strGTripulacoes_->setParent(moldura);
        meio->addWidget(strGTripulacoes_, 1);
        meio->addWidget(pnlBotoes);
        coluna->addLayout(meio, 1);
    } else {
        coluna->addWidget(pnlBotoes);
    }

    // The run's figures and the progress bar.
    controle_->Figuras()->setParent(aoLado ? static_cast<QWidget*>(moldura) : this);
    coluna->addWidget(controle_->Figuras());
    coluna->addWidget(controle_->Progresso());
    coluna_ = coluna;

    ppMTripulacoes_ = new QMenu(this);
    ppMTripulacoes_->setObjectName(QStringLiteral("PpMTripulacoes"));
    mItExibir_ = ppMTripulacoes_->addAction(QString::fromUtf8(d_.textoItemMenu));
    mItExibir_->setObjectName(QString::fromLatin1(d_.nomeItemMenu));
    SemBotaoPadrao(this);

    outros_ = {alterar, salvarEsc, visEsc, verRes, salvarRes, visRes, fechar};
    if (exportar) {
        outros_.push_back(exportar);
        connect(exportar, &QPushButton::clicked, this, [this] { d_.exportar(); });
    }
    // The callback fills the grid again once the run panel has executed the run.
    controle_->DefinirExecucao(d_.executar, [this] { PreencherGrade(); });
    ocupados_ = {strGTripulacoes_, pnlBotoes, grpEsc, grpRes, moldura};
    // These lists tell the run panel which buttons, menu item and containers belong to the window
    // while a run is going on.
    controle_->DefinirOcupados(outros_, {mItExibir_}, ocupados_);
    if (d_.impedimento) controle_->impedimento = d_.impedimento;

    // Rows are crews in order: the selected row gives the crew number.
    connect(strGTripulacoes_, &TGrade::CelulaSelecionada, this, [this](int linha, int) {
        // Row 0 is the heading row, so row r shows crew r − 1: row 3 gives crew 2. Clicking the
        // heading leaves the selection unchanged.
        if (linha > 0) tripSel_ = linha - 1;
    });
    connect(strGTripulacoes_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { MostrarMenu(p); });
    connect(mItExibir_, &QAction::triggered, this, [this] { ExibirTripulacao(); });
    connect(alterar, &QPushButton::clicked, this, [this] { Alterar(); });
    connect(salvarEsc, &QPushButton::clicked, this, [this] { SalvarEsc(); });
    connect(visEsc, &QPushButton::clicked, this, [this] { d_.visualizarEsc(); });
    connect(verRes, &QPushButton::clicked, this, [this] { AbrirResultado(); });
    connect(salvarRes, &QPushButton::clicked, this, [this] { d_.salvarRes(); });
    connect(visRes, &QPushButton::clicked, this, [this] { d_.visualizarRes(); });
    connect(fechar, &QPushButton::clicked, this, [this] { Fechar(); });

    setWindowTitle(Legenda(d_.titulo));
    // No border icons: "&Fechar" closes the window (a window manager that
    // still shows a close box gets the same answer from it).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
}

// The headings and widths are set before the grid is filled. The saved rows are taken after
// filling, so Alterada starts false.
void TFrmExecucao::Iniciar() {
    controle_->Abrir();
    if (d_.quebrarCabecalhos) strGTripulacoes_->QuebrarCabecalhos();
    strGTripulacoes_->DefinirLarguras(d_.larguras);
    strGTripulacoes_->DefinirCores(sistema_);
    PreencherGrade();
    linhasSalvas_ = d_.linhas();

    // The designed size, widened to show every column where the screen has room.
    const QSize projetado(d_.largura, d_.altura);
    // Room outside the grid: the button panel's width plus 40 when the buttons are beside it,
    // otherwise a margin of 24.
    const int extras = d_.botoesAoLado ? pnlBotoes_->sizeHint().width() + 40 : 24;
    QSize tamanho = QSize(strGTripulacoes_->LarguraNecessaria() + extras, 560 + alturaPaineis_)
                        .expandedTo(projetado)
                        .expandedTo(minimumSizeHint());
    // The size is capped at the screen's free area less 40×80, but never below the designed size
    // or the minimum hint. For example, on a 1280×720 screen the cap is 1240×640, and a designed
    // width of 1300 still wins over it.
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        tamanho = tamanho.boundedTo(tela->availableGeometry().size() - QSize(40, 80))
                      .expandedTo(projetado)
                      .expandedTo(minimumSizeHint());
    }
    // The columns are fitted to the width the window actually got, not to the width the grid asked
    // for.
    AjustarColunas(tamanho.width() - extras);
    setFixedSize(tamanho);
    CentrarNaTela(this);
}

void TFrmExecucao::AjustarColunas(int disponivel) {
    // A screen too narrow for every column: the headings over two lines, and
    // the columns narrowed in proportion, so that the last one (the cost)
    // stays in view.
    if (strGTripulacoes_->LarguraNecessaria() <= disponivel) return;
    strGTripulacoes_->QuebrarCabecalhos();
    const int excesso = strGTripulacoes_->LarguraNecessaria() - disponivel;
    // Breaking the headings may already make the grid fit. Column 0 is never scaled, so there must
    // be at least one other column to shrink.
    if (excesso <= 0 || d_.larguras.size() < 2) return;
    int soma = 0;
    for (size_t c = 1; c < d_.larguras.size(); ++c) soma += d_.larguras[c];
    // The columns after the first shrink by the share of their total that is too much. For
    // example, a total of 1000 with an excess of 200 gives 0.8. An excess of 900 would give 0.1,
    // which is held at 0.3.
    const double fator = std::max(0.3, static_cast<double>(soma - excesso) / soma);
    std::vector<int> larguras = d_.larguras;
    for (size_t c = 1; c < larguras.size(); ++c) larguras[c] = static_cast<int>(larguras[c] * fator);
    strGTripulacoes_->DefinirLarguras(larguras);
    // Still too wide: headings over three lines, every column as narrow as
    // its heading and texts then allow.
    if (strGTripulacoes_->LarguraNecessaria() > disponivel) {
        strGTripulacoes_->QuebrarCabecalhos(3);
        for (size_t c = 1; c < larguras.size(); ++c) larguras[c] = 0;
        strGTripulacoes_->DefinirLarguras(larguras);
    }
}

// Compares the rows the grid would show now with the rows recorded at opening or at the last
// successful save.
bool TFrmExecucao::Alterada() const { return d_.linhas() != linhasSalvas_; }

QPushButton* TFrmExecucao::AdicionarVista(const char* nome, const QString& texto, std::function<void()> abrir) {
    // The group is created on the first view and inserted at index 3, just before the stretch that
    // pushes "&Fechar" away.
    if (!grpVistas_) {
        grpVistas_ = NovoGrupo("GrpBVistas", "Vistas:", {}, d_.botoesAoLado, pnlBotoes_);
        caixaBotoes_->insertWidget(3, grpVistas_);
    }
    QPushButton* b = NovoBotao(nome, texto, grpVistas_);
    grpVistas_->layout()->addWidget(b);
    outros_.push_back(b);
    ocupados_.push_back(grpVistas_);
    // The lists are handed to the run panel again, so that the new button is included in them.
    controle_->DefinirOcupados(outros_, {mItExibir_}, ocupados_);
    connect(b, &QPushButton::clicked, this, [abrir = std::move(abrir)] { abrir(); });
    return b;
}

// The single path by which a solution is shown: the grid rows, the run times, the objective value,
// then the subclass hook.
void TFrmExecucao::PreencherGrade() {
    strGTripulacoes_->Preencher(d_.cabecalhos, d_.linhas());
    controle_->AtualizarTempos();
    controle_->MostrarObjetivo(d_.fObj());
    SolucaoMostrada();
}

void TFrmExecucao::MostrarMenu(const QPoint& posicao) {
    // During a run nothing of the menu could be used, and a menu open inside
    // the run's event processing would hold the run.
    if (controle_->EmExecucao()) return;
    // The item text ends with the selected crew number. The item is disabled when that number is
    // outside the current number of crews.
    mItExibir_->setText(QString::fromUtf8(d_.textoItemMenu) + QLatin1Char(' ') + QString::number(tripSel_));
    mItExibir_->setEnabled(tripSel_ >= 0 && tripSel_ < d_.nTripulacoes());
    ppMTripulacoes_->exec(strGTripulacoes_->viewport()->mapToGlobal(posicao));
}

void TFrmExecucao::ExibirTripulacao() {
    // tripSel_ comes from a grid row with no upper check, and the number of crews can change after
    // an edit, so the range is checked again before opening.
    if (tripSel_ < 0 || tripSel_ >= d_.nTripulacoes()) return;
    AbrirTripulacao(tripSel_);
}

void TFrmExecucao::Alterar() { Editar([this] { AbrirEditor(); }); }

// The solution is evaluated again in full after any editor, before the grid is refilled from it.
void TFrmExecucao::Editar(const std::function<void()>& editar) {
    editar();
    d_.reavaliar();
    PreencherGrade();
}

void TFrmExecucao::AdicionarPainel(QWidget* painel) {
    QWidget* figuras = controle_->Figuras();
    // The panel gets the same parent as the figures and is placed just above them. It must be
    // added before Iniciar, which adds its height to the window.
    painel->setParent(figuras->parentWidget());
    coluna_->insertWidget(coluna_->indexOf(figuras), painel);
    alturaPaineis_ += painel->sizeHint().height();  // the window grows by it where the screen has room
}

void TFrmExecucao::SalvarEsc() {
    // The saved rows move forward only when the save reports success, so a cancelled or failed
    // save leaves Alterada true.
    if (d_.salvarEsc()) linhasSalvas_ = d_.linhas();
}

void TFrmExecucao::Fechar() {
    if (controle_->EmExecucao()) return;
    // PodeFechar receives the description, whether the rows changed, and the window port; when it
    // answers false, the window stays open.
    if (!PodeFechar(d_, Alterada(), janelas_)) return;
    accept();
}

// QDialog sends Escape to reject; leaving it empty keeps the window open.
void TFrmExecucao::reject() {}

void TFrmExecucao::closeEvent(QCloseEvent* e) {
    // The close box of a window manager: as "&Fechar" (accept() hides the
    // window, so the event itself is always ignored).
    e->ignore();
    // Only a visible window goes through Fechar, the same path as the "&Fechar" button.
    if (isVisible()) Fechar();
}

void TFrmExecucao::changeEvent(QEvent* e) {
    QDialog::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        // The restore is posted to the event loop, so it runs after the state change has finished
        // instead of inside its handler.
        QTimer::singleShot(0, this, [this] {
            setWindowState(windowState() & ~Qt::WindowMinimized);
            showNormal();
            raise();
            activateWindow();
        });
    }
}

}  // namespace qzt

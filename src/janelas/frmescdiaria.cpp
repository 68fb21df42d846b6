#include "janelas/frmescdiaria.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "app/escdiaria_janela.h"
#include "base/tempo.h"
#include "janelas/controlesa.h"
#include "janelas/dialogos.h"
#include "janelas/frmaltescdiaria.h"
#include "janelas/frmresultadoed.h"
#include "janelas/frmtarefas.h"
#include "janelas/grade.h"
#include "otimizacao/saed.h"

namespace qzt {

namespace {

const QColor kVerde(0, 128, 0);

QGroupBox* NovoGrupo(const char* nome, const char* titulo, std::initializer_list<QPushButton*> botoes, QWidget* pai) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo), pai);
    g->setObjectName(QString::fromLatin1(nome));
    auto* caixa = new QHBoxLayout(g);
    for (QPushButton* b : botoes) {
        b->setParent(g);
        caixa->addWidget(b);
    }
    return g;
}

// A caption label and its value label, both bold.
std::pair<QLabel*, QLabel*> NovoPar(const char* nomeTitulo, const char* titulo, const char* nomeValor,
                                    const char* valor, QWidget* pai) {
    QLabel* t = NovoRotulo(nomeTitulo, QString::fromUtf8(titulo), pai);
    QLabel* v = NovoRotulo(nomeValor, QString::fromUtf8(valor), pai);
    Negrito(t);
    Negrito(v);
    return {t, v};
}

}  // namespace

TFrmEscDiaria::TFrmEscDiaria(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED, const TPesosED& pesosED,
                             TSimAnn& simAnn, const TSistema& sistema, PortaMensagens& porta,
                             PortaJanelas& janelas)
    : QDialog(pai), esc_(esc), parQztED_(parQztED), pesosED_(pesosED), simAnn_(simAnn), sistema_(sistema),
      porta_(porta), janelas_(janelas) {
    setObjectName(QStringLiteral("FrmEscDiaria"));
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(NovoTitulo(QStringLiteral("Escala diária das tripulações"), this));

    // The grid.
    auto* pnlED = new QFrame(this);
    pnlED->setObjectName(QStringLiteral("PnlED"));
    auto* caixaED = new QVBoxLayout(pnlED);
    caixaED->setContentsMargins(0, 0, 0, 0);
    strGTripulacoes_ = new TGrade(pnlED);
    strGTripulacoes_->setObjectName(QStringLiteral("StrGTripulacoes"));
    strGTripulacoes_->setContextMenuPolicy(Qt::CustomContextMenu);
    caixaED->addWidget(strGTripulacoes_);
    coluna->addWidget(pnlED, 1);

    // The buttons.
    auto* pnlBotoes = new QFrame(this);
    pnlBotoes->setObjectName(QStringLiteral("PnlBotoes"));
    auto* caixaBotoes = new QHBoxLayout(pnlBotoes);
    caixaBotoes->setContentsMargins(0, 0, 0, 0);
    QPushButton* executar = NovoBotao("BBtnExecutarSA", QStringLiteral("&Executar"));
    QPushButton* interromper = NovoBotao("BBtnInterromperSA", QStringLiteral("&Interromper"));
    QPushButton* alterar = NovoBotao("BBtnAltED", QStringLiteral("&Alterar"));
    QPushButton* salvarEsc = NovoBotao("BBtnSalvarEsc", QStringLiteral("&Salvar"));
    QPushButton* visEsc = NovoBotao("BBtnVisEsc", QStringLiteral("&Visualizar"));
    QPushButton* verRes = NovoBotao("BBtnVerRes", QStringLiteral("Ve&rificar"));
    QPushButton* salvarRes = NovoBotao("BBtnSalvarRes", QStringLiteral("Sa&lvar"));
    QPushButton* visRes = NovoBotao("BBtnVisRes", QStringLiteral("Visuali&zar"));
    QGroupBox* grpSA = NovoGrupo("GrpBSAnn", "S.Annealing", {executar, interromper}, pnlBotoes);
    QGroupBox* grpEsc = NovoGrupo("GrpBEscala", "Escala:", {alterar, salvarEsc, visEsc}, pnlBotoes);
    QGroupBox* grpRes = NovoGrupo("GrpBResultado", "Resultado:", {verRes, salvarRes, visRes}, pnlBotoes);
    QPushButton* fechar = NovoBotao("BBtnFechar", QStringLiteral("&Fechar"), pnlBotoes);
    caixaBotoes->addWidget(grpSA);
    caixaBotoes->addWidget(grpEsc);
    caixaBotoes->addWidget(grpRes);
    caixaBotoes->addStretch();
    caixaBotoes->addWidget(fechar, 0, Qt::AlignBottom);
    coluna->addWidget(pnlBotoes);

    // The run's figures.
    auto* pnlSA = new QFrame(this);
    pnlSA->setObjectName(QStringLiteral("PnlSA"));
    pnlSA->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* grade = new QGridLayout(pnlSA);
    auto [lblTFOSC, lblFOSC] = NovoPar("LblTFOSC", "Função objetivo da solução corrente...:", "LblFOSC",
                                       "000000000000", pnlSA);
    auto [lblTFOMS, lblFOMS] = NovoPar("LblTFOMS", "Função objetivo da melhor solução.....:", "LblFOMS",
                                       "000000000000", pnlSA);
    auto [lblTTExec, lblTExec] = NovoPar("LblTTExec", "Tempo de execução...:", "LblTExec", "00:00:00", pnlSA);
    auto [lblTTRest, lblTRes] = NovoPar("LblTTRest", "Tempo restante..........:", "LblTRes", "00:00:00", pnlSA);
    auto [lblTTAtual, lblTAtual] = NovoPar("LblTTAtual", "Temperatura atual......:", "LblTAtual", "0000000", pnlSA);
    Colorir(lblFOSC, Qt::red);
    Colorir(lblFOMS, kVerde);
    lblFOSC_ = lblFOSC;
    lblFOMS_ = lblFOMS;
    grade->addWidget(lblTFOSC, 0, 0);
    grade->addWidget(lblFOSC, 0, 1);
    grade->addWidget(lblTFOMS, 1, 0);
    grade->addWidget(lblFOMS, 1, 1);
    grade->addWidget(lblTTExec, 0, 3);
    grade->addWidget(lblTExec, 0, 4);
    grade->addWidget(lblTTRest, 1, 3);
    grade->addWidget(lblTRes, 1, 4);
    grade->addWidget(lblTTAtual, 2, 3);
    grade->addWidget(lblTAtual, 2, 4);
    grade->setColumnStretch(2, 1);
    grade->setColumnMinimumWidth(1, lblFOSC->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
    grade->setColumnMinimumWidth(4, lblTAtual->fontMetrics().horizontalAdvance(QStringLiteral("0,0000E-00")));
    coluna->addWidget(pnlSA);

    auto* progresso = new QProgressBar(this);
    progresso->setObjectName(QStringLiteral("PgBEscDiaria"));
    progresso->setMinimum(0);
    progresso->setTextVisible(false);
    coluna->addWidget(progresso);

    ppMTripulacoes_ = new QMenu(this);
    ppMTripulacoes_->setObjectName(QStringLiteral("PpMTripulacoes"));
    mItExTarefas_ = ppMTripulacoes_->addAction(QStringLiteral("Exibir tarefas da tripulação"));
    mItExTarefas_->setObjectName(QStringLiteral("MItExTarefas"));

    auto* relogio = new QTimer(this);
    relogio->setObjectName(QStringLiteral("TmrEscDiaria"));
    SemBotaoPadrao(this);

    TControleSA::Controles c;
    c.executar = executar;
    c.interromper = interromper;
    c.progresso = progresso;
    c.relogio = relogio;
    c.fosc = lblFOSC;
    c.foms = lblFOMS;
    c.tExec = lblTExec;
    c.tRes = lblTRes;
    c.tAtual = lblTAtual;
    c.outros = {alterar, salvarEsc, visEsc, verRes, salvarRes, visRes, fechar};
    c.acoes = {mItExTarefas_};
    c.ocupados = {strGTripulacoes_, pnlBotoes, grpSA, grpEsc, grpRes, pnlSA, pnlED};
    controle_ = new TControleSA(
        this, simAnn_, porta_, c,
        [this](ObservadorSA& obs) {
            const ResultadoSAED r = ExecutarSAED(simAnn_, parQztED_, pesosED_, esc_, obs);
            return TControleSA::Execucao{r.fim, r.iteracoes};
        },
        [this] { PreencherGrade(); });

    connect(strGTripulacoes_, &TGrade::CelulaSelecionada, this, [this](int linha, int) { SelecionarCelula(linha); });
    connect(strGTripulacoes_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { MostrarMenu(p); });
    connect(mItExTarefas_, &QAction::triggered, this, [this] { MItExTarefasClick(); });
    connect(alterar, &QPushButton::clicked, this, [this] { BBtnAltEDClick(); });
    connect(salvarEsc, &QPushButton::clicked, this, [this] { SalvarEscDiaria(esc_, janelas_, porta_); });
    connect(visEsc, &QPushButton::clicked, this, [this] { VisualizarEscDiaria(esc_, janelas_, porta_); });
    connect(verRes, &QPushButton::clicked, this, [this] { BBtnVerResClick(); });
    connect(salvarRes, &QPushButton::clicked, this,
            [this] { SalvarResultadoED(esc_, parQztED_, pesosED_, simAnn_, janelas_, porta_); });
    connect(visRes, &QPushButton::clicked, this,
            [this] { VisualizarResultadoED(esc_, parQztED_, pesosED_, simAnn_, janelas_, porta_); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    setWindowTitle(Legenda("Escala diária das tripulações"));
    // No border icons: only "&Fechar" closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    // What the window does when it is shown.
    controle_->Abrir();
    strGTripulacoes_->DefinirLarguras({80, 66, 71, 61, 58, 51, 66, 55, 80, 100, 108, 94, 94, 86, 72});
    strGTripulacoes_->DefinirCores(sistema_);
    PreencherGrade();

    // The designed 629 x 425, widened to show every column where the screen
    // has room.
    const int largura = strGTripulacoes_->LarguraNecessaria() + 24;
    QSize tamanho = QSize(largura, 560).expandedTo(QSize(629, 425)).expandedTo(minimumSizeHint());
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        tamanho = tamanho.boundedTo(tela->availableGeometry().size() - QSize(40, 80))
                      .expandedTo(QSize(629, 425))
                      .expandedTo(minimumSizeHint());
    }
    setFixedSize(tamanho);
    CentrarNaTela(this);
}

void TFrmEscDiaria::PreencherGrade() {
    strGTripulacoes_->Preencher(CabecalhosTripulacoes(), LinhasTripulacoes(esc_));
    controle_->AtualizarTempos();
    lblFOSC_->setText(QString::number(esc_.fObj));
    lblFOMS_->setText(QString::number(esc_.fObj));
}

void TFrmEscDiaria::SelecionarCelula(int linha) {
    if (linha == 0) return;
    const QString texto = strGTripulacoes_->Texto(linha, 0).mid(12);
    int32_t numero = 0;
    iTripSel_ = !texto.isEmpty() && TentarTextoParaInteiro(texto.toStdString(), numero) ? numero : 0;
}

void TFrmEscDiaria::MostrarMenu(const QPoint& posicao) {
    // During a run nothing of the menu could be used, and a menu open inside
    // the run's event processing would hold the run.
    if (controle_->EmExecucao()) return;
    mItExTarefas_->setText(QStringLiteral("Exibir tarefas da tripulação ") + QString::number(iTripSel_));
    mItExTarefas_->setEnabled(iTripSel_ >= 0 && iTripSel_ < static_cast<int>(esc_.tripulacoes.size()));
    ppMTripulacoes_->exec(strGTripulacoes_->viewport()->mapToGlobal(posicao));
}

void TFrmEscDiaria::MItExTarefasClick() {
    if (iTripSel_ < 0 || iTripSel_ >= static_cast<int>(esc_.tripulacoes.size())) return;
    TFrmTarefas dlg(this, sistema_);
    dlg.PreencherTarefas(*esc_.tripulacoes[static_cast<size_t>(iTripSel_)], iTripSel_);
    dlg.exec();
}

void TFrmEscDiaria::BBtnAltEDClick() {
    {
        TFrmAltEscDiaria dlg(this, esc_, parQztED_, pesosED_, sistema_, porta_);
        dlg.exec();
    }
    AvaliarEscala(esc_, parQztED_, pesosED_);
    PreencherGrade();
}

void TFrmEscDiaria::BBtnVerResClick() {
    TFrmResultadoED dlg(this, esc_, parQztED_, simAnn_);
    dlg.exec();
}

void TFrmEscDiaria::reject() {}

void TFrmEscDiaria::closeEvent(QCloseEvent* e) {
    // Only "&Fechar" closes the window (it hides it through accept()).
    e->ignore();
}

}  // namespace qzt

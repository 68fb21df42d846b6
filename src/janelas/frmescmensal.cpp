#include "janelas/frmescmensal.h"

#include <QAction>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "app/escmensal_janela.h"
#include "base/tempo.h"
#include "janelas/controlesa.h"
#include "janelas/dialogos.h"
#include "janelas/frmaltescmensal.h"
#include "janelas/frmjornadas.h"
#include "janelas/frmresultadoem.h"
#include "janelas/grade.h"
#include "otimizacao/saem.h"

namespace qzt {

namespace {

const QColor kVerde(0, 128, 0);

QGroupBox* NovoGrupo(const char* nome, const char* titulo, std::initializer_list<QPushButton*> botoes, QWidget* pai) {
    auto* g = new QGroupBox(QString::fromUtf8(titulo), pai);
    g->setObjectName(QString::fromLatin1(nome));
    auto* caixa = new QVBoxLayout(g);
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

TFrmEscMensal::TFrmEscMensal(QWidget* pai, std::unique_ptr<TEscMensal>& esc, const TEstruturaMes& estMes,
                             const TParQztEM& parQztEM, const TPesosEM& pesosEM, TSimAnn& simAnn,
                             const TSistema& sistema, PortaMensagens& porta, PortaJanelas& janelas)
    : QDialog(pai), esc_(esc), estMes_(estMes), parQztEM_(parQztEM), pesosEM_(pesosEM), simAnn_(simAnn),
      sistema_(sistema), porta_(porta), janelas_(janelas) {
    setObjectName(QStringLiteral("FrmEscMensal"));
    auto* externa = new QVBoxLayout(this);
    externa->setContentsMargins(0, 0, 0, 0);
    auto* pnlEM = new QFrame(this);
    pnlEM->setObjectName(QStringLiteral("PnlEM"));
    pnlEM->setFrameStyle(QFrame::Panel | QFrame::Raised);
    externa->addWidget(pnlEM);
    auto* coluna = new QVBoxLayout(pnlEM);
    coluna->addWidget(NovoTitulo(QString::fromUtf8("Escala mensal das tripulações"), pnlEM));
    coluna->addWidget(NovaLinha());

    // The grid, and the buttons on its right.
    auto* meio = new QHBoxLayout;
    strGTripulacoes_ = new TGrade(pnlEM);
    strGTripulacoes_->setObjectName(QStringLiteral("StrGTripulacoes"));
    strGTripulacoes_->setContextMenuPolicy(Qt::CustomContextMenu);
    meio->addWidget(strGTripulacoes_, 1);

    auto* pnlBotoes = new QFrame(pnlEM);
    pnlBotoes->setObjectName(QStringLiteral("PnlBotoes"));
    pnlBotoes->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* caixaBotoes = new QVBoxLayout(pnlBotoes);
    QPushButton* executar = NovoBotao("BBtnExecutarSA", QStringLiteral("&Executar"));
    QPushButton* interromper = NovoBotao("BBtnInterromperSA", QStringLiteral("&Interromper"));
    QPushButton* alterar = NovoBotao("BBtnAltEM", QStringLiteral("&Alterar"));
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
    caixaBotoes->addWidget(fechar);
    meio->addWidget(pnlBotoes);
    coluna->addLayout(meio, 1);

    // The run's figures.
    auto* pnlSA = new QFrame(pnlEM);
    pnlSA->setObjectName(QStringLiteral("PnlSA"));
    pnlSA->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* grade = new QGridLayout(pnlSA);
    auto [lblTTExec, lblTExec] = NovoPar("LblTTExec", "Tempo de execução...:", "LblTExec", "00:00:00", pnlSA);
    auto [lblTTRest, lblTRes] = NovoPar("LblTTRest", "Tempo restante..........:", "LblTRes", "00:00:00", pnlSA);
    auto [lblTTAtual, lblTAtual] = NovoPar("LblTTAtual", "Temperatura atual......:", "LblTAtual", "0000000", pnlSA);
    auto [lblTFOSC, lblFOSC] = NovoPar("LblTFOSC", "Função objetivo da solução corrente...:", "LblFOSC",
                                       "000000000000", pnlSA);
    auto [lblTFOMS, lblFOMS] = NovoPar("LblTFOMS", "Função objetivo da melhor solução.....:", "LblFOMS",
                                       "000000000000", pnlSA);
    Colorir(lblFOSC, Qt::red);
    Colorir(lblFOMS, kVerde);
    lblFOSC_ = lblFOSC;
    lblFOMS_ = lblFOMS;
    grade->addWidget(lblTTExec, 0, 0);
    grade->addWidget(lblTExec, 0, 1);
    grade->addWidget(lblTTRest, 1, 0);
    grade->addWidget(lblTRes, 1, 1);
    grade->addWidget(lblTTAtual, 2, 0);
    grade->addWidget(lblTAtual, 2, 1);
    grade->addWidget(lblTFOSC, 0, 3);
    grade->addWidget(lblFOSC, 0, 4);
    grade->addWidget(lblTFOMS, 1, 3);
    grade->addWidget(lblFOMS, 1, 4);
    grade->setColumnStretch(2, 1);
    grade->setColumnMinimumWidth(1, lblTAtual->fontMetrics().horizontalAdvance(QStringLiteral("0,0000E-00")));
    grade->setColumnMinimumWidth(4, lblFOSC->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
    coluna->addWidget(pnlSA);

    auto* progresso = new QProgressBar(pnlEM);
    progresso->setObjectName(QStringLiteral("PgBEscMensal"));
    progresso->setRange(0, 100);
    progresso->setTextVisible(false);
    coluna->addWidget(progresso);

    ppMTripulacoes_ = new QMenu(this);
    ppMTripulacoes_->setObjectName(QStringLiteral("PpMTripulacoes"));
    mItExJornadas_ = ppMTripulacoes_->addAction(QString::fromUtf8("Exibir jornadas da tripulação"));
    mItExJornadas_->setObjectName(QStringLiteral("MItExJornadas"));

    auto* relogio = new QTimer(this);
    relogio->setObjectName(QStringLiteral("TmrEscMensal"));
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
    c.outros = {salvarEsc, visEsc, alterar, verRes, salvarRes, visRes, fechar};
    c.acoes = {mItExJornadas_};
    c.ocupados = {strGTripulacoes_, pnlBotoes, grpSA, grpEsc, grpRes, pnlSA, pnlEM};
    controle_ = new TControleSA(
        this, simAnn_, porta_, c,
        [this](ObservadorSA& obs) {
            const ResultadoSAEM r = ExecutarSAEM(simAnn_, esc_, estMes_, parQztEM_, pesosEM_, obs);
            return TControleSA::Execucao{r.fim, r.iteracoes};
        },
        [this] { PreencherGrade(); });
    controle_->impedimento = [this] { return MotivoSemMovimento(*esc_, estMes_); };

    connect(strGTripulacoes_, &TGrade::CelulaSelecionada, this, [this](int linha, int) { SelecionarCelula(linha); });
    connect(strGTripulacoes_, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { MostrarMenu(p); });
    connect(mItExJornadas_, &QAction::triggered, this, [this] { MItExJornadasClick(); });
    connect(alterar, &QPushButton::clicked, this, [this] { BBtnAltEMClick(); });
    connect(salvarEsc, &QPushButton::clicked, this, [this] { SalvarEscMensal(*esc_, estMes_, janelas_, porta_); });
    connect(visEsc, &QPushButton::clicked, this, [this] { VisualizarEscMensal(*esc_, estMes_, janelas_, porta_); });
    connect(verRes, &QPushButton::clicked, this, [this] { BBtnVerResClick(); });
    connect(salvarRes, &QPushButton::clicked, this,
            [this] { SalvarResultadoEM(*esc_, parQztEM_, pesosEM_, simAnn_, janelas_, porta_); });
    connect(visRes, &QPushButton::clicked, this,
            [this] { VisualizarResultadoEM(*esc_, parQztEM_, pesosEM_, simAnn_, janelas_, porta_); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    setWindowTitle(Legenda("Escala mensal das tripulações"));
    // No border icons: only "&Fechar" closes the window.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

    // What the window does when it is shown.
    controle_->Abrir();
    strGTripulacoes_->QuebrarCabecalhos();
    strGTripulacoes_->DefinirLarguras({100, 164, 153, 134, 152, 164, 100});
    strGTripulacoes_->DefinirCores(sistema_);
    PreencherGrade();

    // The designed 629 x 424, widened to show every column where the screen
    // has room.
    const int largura = strGTripulacoes_->LarguraNecessaria() + pnlBotoes->sizeHint().width() + 40;
    QSize tamanho = QSize(largura, 560).expandedTo(QSize(629, 424)).expandedTo(minimumSizeHint());
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        tamanho = tamanho.boundedTo(tela->availableGeometry().size() - QSize(40, 80))
                      .expandedTo(QSize(629, 424))
                      .expandedTo(minimumSizeHint());
    }
    setFixedSize(tamanho);
    CentrarNaTela(this);
}

void TFrmEscMensal::PreencherGrade() {
    strGTripulacoes_->Preencher(CabecalhosTripulacoesEM(), LinhasTripulacoesEM(*esc_));
    controle_->AtualizarTempos();
    lblFOSC_->setText(QString::number(esc_->fObj));
    lblFOMS_->setText(QString::number(esc_->fObj));
}

void TFrmEscMensal::SelecionarCelula(int linha) {
    if (linha == 0) return;
    const QString texto = strGTripulacoes_->Texto(linha, 0).mid(12);
    int32_t numero = 0;
    tripSel_ = !texto.isEmpty() && TentarTextoParaInteiro(texto.toStdString(), numero) ? numero : 0;
}

void TFrmEscMensal::MostrarMenu(const QPoint& posicao) {
    // During a run nothing of the menu could be used, and a menu open inside
    // the run's event processing would hold the run.
    if (controle_->EmExecucao()) return;
    mItExJornadas_->setText(QString::fromUtf8("Exibir jornadas da tripulação ") + QString::number(tripSel_));
    mItExJornadas_->setEnabled(tripSel_ >= 0 && tripSel_ < static_cast<int>(esc_->tripulacoes.size()));
    ppMTripulacoes_->exec(strGTripulacoes_->viewport()->mapToGlobal(posicao));
}

void TFrmEscMensal::MItExJornadasClick() {
    if (tripSel_ < 0 || tripSel_ >= static_cast<int>(esc_->tripulacoes.size())) return;
    TFrmJornadas dlg(this, estMes_, sistema_);
    dlg.PreencherJornadas(*esc_->tripulacoes[static_cast<size_t>(tripSel_)], tripSel_);
    dlg.exec();
}

void TFrmEscMensal::BBtnAltEMClick() {
    {
        TFrmAltEscMensal dlg(this, *esc_, parQztEM_, pesosEM_, estMes_, sistema_, porta_);
        dlg.exec();
    }
    Avaliar(*esc_, estMes_, parQztEM_, pesosEM_);
    PreencherGrade();
}

void TFrmEscMensal::BBtnVerResClick() {
    TFrmResultadoEM dlg(this, *esc_, simAnn_);
    dlg.exec();
}

void TFrmEscMensal::reject() {}

void TFrmEscMensal::closeEvent(QCloseEvent* e) {
    // Only "&Fechar" closes the window (it hides it through accept()).
    e->ignore();
}

}  // namespace qzt

#include "janelas/frmfigura.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "desenho/calendario.h"
#include "desenho/linhatempo.h"
#include "janelas/controlesa.h"
#include "janelas/frmaltescdiaria.h"
#include "janelas/frmexecucao.h"
#include "janelas/visaoconvergencia.h"
#include "janelas/visaofigura.h"

namespace qzt {

namespace {

QPushButton* Botao(const QString& texto, const char* nome, QWidget* pai, const QString& dica = {}) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setAutoDefault(false);
    if (!dica.isEmpty()) b->setToolTip(dica);
    return b;
}

}  // namespace

TFrmFigura::TFrmFigura(QWidget* pai, const TSistema& sistema, PortaMensagens& porta, const QString& titulo)
    : QDialog(pai), sistema_(sistema), porta_(porta), titulo_(titulo) {
    setWindowTitle(titulo);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    auto* coluna = new QVBoxLayout(this);
    barra_ = new QHBoxLayout;
    coluna->addLayout(barra_);
    visao_ = new TVisaoFigura(this);
    coluna->addWidget(visao_, 1);

    auto* reduzir = Botao(QString::fromUtf8("−"), "BtnReduzir", this, QString::fromUtf8("Reduzir (Ctrl + roda)"));
    auto* ampliar = Botao(QStringLiteral("+"), "BtnAmpliar", this, QString::fromUtf8("Ampliar (Ctrl + roda)"));
    auto* ajustar = Botao(QString::fromUtf8("Ajustar"), "BtnAjustar", this, QString::fromUtf8("Ajustar à largura"));
    auto* imprimir = Botao(QString::fromUtf8("&Imprimir..."), "BtnImprimir", this);
    auto* salvar = Botao(QString::fromUtf8("&Salvar figura..."), "BtnSalvarFigura", this,
                         QString::fromUtf8("Salvar como PNG, SVG ou PDF"));
    auto* fechar = Botao(QString::fromUtf8("&Fechar"), "BtnFechar", this);
    for (QPushButton* b : {reduzir, ampliar}) b->setFixedWidth(32);
    barra_->addStretch(1);
    for (QPushButton* b : {reduzir, ampliar, ajustar, imprimir, salvar, fechar}) barra_->addWidget(b);
    connect(reduzir, &QPushButton::clicked, this, [this] { visao_->Reduzir(); });
    connect(ampliar, &QPushButton::clicked, this, [this] { visao_->Ampliar(); });
    connect(ajustar, &QPushButton::clicked, this, [this] { visao_->AjustarLargura(); });
    connect(imprimir, &QPushButton::clicked, this, [this] {
        if (visao_->FiguraAtual()) ImprimirFigura(this, *visao_->FiguraAtual(), titulo_);
    });
    connect(salvar, &QPushButton::clicked, this, [this] {
        if (visao_->FiguraAtual()) SalvarFiguraComo(this, *visao_->FiguraAtual(), titulo_, porta_, escolherArquivo);
    });
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    // Most of the screen, at most the picture's own width.
    const QRect tela = pai && pai->screen() ? pai->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(tela.width() - 40, 1240), std::min(tela.height() - 60, 900));
}

void TFrmFigura::Atualizar() { visao_->Mostrar(Montar()); }

void TFrmFigura::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (ajustada_) return;
    ajustada_ = true;
    // Once laid out, the first picture fits the width, unless that would make
    // it too small to read.
    QTimer::singleShot(0, this, [this] {
        const Figura* f = visao_->FiguraAtual();
        if (!f) return;
        const double z = (visao_->viewport()->width() - 2) / f->Tamanho().width();
        if (z < 1 && z >= 0.7) visao_->DefinirZoom(z);
    });
}

TFrmLinhaTempo::TFrmLinhaTempo(QWidget* pai, const TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                               const TSistema& sistema, PortaMensagens& porta, std::function<void(int32_t)> editar)
    : TFrmFigura(pai, sistema, porta, QString::fromUtf8("Linha do tempo da escala diária")),
      esc_(esc), par_(par), pesos_(pesos) {
    setObjectName(QStringLiteral("FrmLinhaTempo"));
    cbxVisao_ = new QComboBox(this);
    cbxVisao_->setObjectName(QStringLiteral("CbxVisao"));
    cbxVisao_->addItems({QString::fromUtf8("Por tripulação"), QString::fromUtf8("Por veículo")});
    cbxCor_ = new QComboBox(this);
    cbxCor_->setObjectName(QStringLiteral("CbxCor"));
    cbxCor_->addItems({QString::fromUtf8("Cor do veículo"), QString::fromUtf8("Cor da linha")});
    Barra().insertWidget(0, new QLabel(QString::fromUtf8("Visão:"), this));
    Barra().insertWidget(1, cbxVisao_);
    Barra().insertWidget(2, cbxCor_);
    connect(cbxVisao_, &QComboBox::currentIndexChanged, this, [this](int i) {
        cbxCor_->setEnabled(i == 0);
        Atualizar();
    });
    connect(cbxCor_, &QComboBox::currentIndexChanged, this, [this] { Atualizar(); });
    if (editar) {
        Visao().aoClicarDuasVezes = [this, editar](int32_t trip) {
            editar(trip);
            Atualizar();
        };
    }
    Atualizar();
}

std::unique_ptr<Figura> TFrmLinhaTempo::Montar() const {
    OpcoesLinhaTempo op;
    op.visao = cbxVisao_->currentIndex() == 1 ? VisaoDiaria::PorVeiculo : VisaoDiaria::PorTripulacao;
    op.cor = cbxCor_->currentIndex() == 1 ? CorBarras::Linha : CorBarras::Veiculo;
    op.cores = Cores();
    return std::make_unique<LinhaTempoDiaria>(esc_, par_, pesos_, op);
}

TFrmCalendario::TFrmCalendario(QWidget* pai, const TEscMensal& esc, const TEstruturaMes& estMes,
                               const TParQztEM& par, const TPesosEM& pesos, const TSistema& sistema,
                               PortaMensagens& porta)
    : TFrmFigura(pai, sistema, porta, QString::fromUtf8("Calendário da escala mensal")),
      esc_(esc), estMes_(estMes), par_(par), pesos_(pesos) {
    setObjectName(QStringLiteral("FrmCalendario"));
    Atualizar();
}

std::unique_ptr<Figura> TFrmCalendario::Montar() const {
    OpcoesCalendario op;
    op.cores = Cores();
    return std::make_unique<CalendarioMensal>(esc_, estMes_, par_, pesos_, op);
}

void AbrirEditorNaTripulacao(QWidget* pai, TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                             const TSistema& sistema, PortaMensagens& porta, int32_t trip) {
    TFrmAltEscDiaria dlg(pai, esc, par, pesos, sistema, porta);
    if (auto* lista = dlg.findChild<QListWidget*>(QStringLiteral("LstBTrip1")); lista && trip < lista->count()) {
        lista->setCurrentRow(trip);
        if (QListWidgetItem* item = lista->item(trip)) item->setSelected(true);
    }
    dlg.exec();
}

TVisaoConvergencia* AcompanharConvergencia(TFrmExecucao& janela, PortaMensagens& porta) {
    auto* grafico = new TVisaoConvergencia(&janela, porta);
    // 150 pixels where the screen has room, down to 80 on a small one.
    grafico->setMinimumHeight(80);
    grafico->setMaximumHeight(150);
    grafico->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    janela.AdicionarPainel(grafico);
    janela.Controle().acompanhar = [grafico](double segundos, int64_t atual, int64_t melhor, bool fim) {
        if (fim) {
            grafico->Concluir(segundos, atual, melhor);
        } else {
            grafico->Acompanhar(segundos, atual, melhor);
        }
    };
    return grafico;
}

}  // namespace qzt

#include "janelas/frmimportargtfs.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/comandos_gtfs.h"
#include "janelas/dialogos.h"

namespace qzt {

namespace {
constexpr const char* kFiltroFeed = "Feeds GTFS (*.zip)|*.zip|Todos os arquivos(*.*)|*.*";

QSpinBox* NovoMinutos(const char* nome, QWidget* pai) {
    auto* s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(0, 600);
    s->setValue(15);
    s->setSuffix(QStringLiteral(" min"));
    return s;
}
}  // namespace

TFrmImportarGtfs::TFrmImportarGtfs(QWidget* pai, TAplicacao& app) : QDialog(pai), app_(app) {
    setObjectName(QStringLiteral("FrmImportarGtfs"));
    setWindowTitle(Legenda("Importar GTFS"));
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(NovoTitulo(QStringLiteral("Importar GTFS"), this));
    coluna->addWidget(NovaLinha());

    auto* form = new QFormLayout;
    auto* linhaFeed = new QHBoxLayout;
    edtFeed_ = new QLineEdit(this);
    edtFeed_->setObjectName(QStringLiteral("EdtFeed"));
    edtFeed_->setMinimumWidth(320);
    auto* btnZip = new QToolButton(this);
    btnZip->setObjectName(QStringLiteral("BtnFeedZip"));
    btnZip->setText(QStringLiteral(".zip..."));
    btnZip->setToolTip(QString::fromUtf8("Escolher o arquivo .zip do feed"));
    auto* btnPasta = new QToolButton(this);
    btnPasta->setObjectName(QStringLiteral("BtnFeedPasta"));
    btnPasta->setText(QStringLiteral("Pasta..."));
    btnPasta->setToolTip(QString::fromUtf8("Escolher a pasta do feed"));
    linhaFeed->addWidget(edtFeed_, 1);
    linhaFeed->addWidget(btnZip);
    linhaFeed->addWidget(btnPasta);
    form->addRow(QString::fromUtf8("Feed (.zip ou pasta):"), linhaFeed);

    calData_ = new QCalendarWidget(this);
    calData_->setObjectName(QStringLiteral("CalData"));
    calData_->setGridVisible(true);
    form->addRow(QString::fromUtf8("Data de serviço:"), calData_);

    edtRotas_ = new QLineEdit(this);
    edtRotas_->setObjectName(QStringLiteral("EdtRotas"));
    edtRotas_->setPlaceholderText(QString::fromUtf8("todas (ou route_id / nome curto, separados por vírgula)"));
    form->addRow(QString::fromUtf8("Rotas:"), edtRotas_);

    cmbPontos_ = new QComboBox(this);
    cmbPontos_->setObjectName(QStringLiteral("CmbPontos"));
    cmbPontos_->addItem(QString::fromUtf8("Terminais das viagens (paradas da mesma estação ou a até 150 m juntas)"));
    cmbPontos_->addItem(QString::fromUtf8("Terminais e todos os pontos de horário"));
    form->addRow(QString::fromUtf8("Pontos de rendição:"), cmbPontos_);

    spnSaida_ = NovoMinutos("SpnSaida", this);
    spnRecolhida_ = NovoMinutos("SpnRecolhida", this);
    form->addRow(QString::fromUtf8("Saída da garagem:"), spnSaida_);
    form->addRow(QString::fromUtf8("Recolhida à garagem:"), spnRecolhida_);
    coluna->addLayout(form);

    memResultado_ = new QPlainTextEdit(this);
    memResultado_->setObjectName(QStringLiteral("MemResultado"));
    memResultado_->setReadOnly(true);
    memResultado_->setMinimumHeight(140);
    coluna->addWidget(memResultado_, 1);

    auto* botoes = new QHBoxLayout;
    QPushButton* importar = NovoBotao("BBtnImportar", QStringLiteral("&Importar"), this);
    btnSalvarVei_ = NovoBotao("BBtnSalvarVei", QStringLiteral("Salvar como .&vei"), this);
    btnSalvarVei_->setEnabled(false);
    QPushButton* fechar = NovoBotao("BBtnFechar", QStringLiteral("&Fechar"), this);
    botoes->addStretch();
    botoes->addWidget(importar);
    botoes->addWidget(btnSalvarVei_);
    botoes->addWidget(fechar);
    botoes->addStretch();
    coluna->addLayout(botoes);
    SemBotaoPadrao(this);

    connect(btnZip, &QToolButton::clicked, this, [this] { EscolherZip(); });
    connect(btnPasta, &QToolButton::clicked, this, [this] { EscolherPasta(); });
    connect(importar, &QPushButton::clicked, this, [this] { app_.Executar([this] { Importar(); }); });
    connect(btnSalvarVei_, &QPushButton::clicked, this, [this] { app_.Executar([this] { SalvarVei(); }); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
}

OpcoesGtfs TFrmImportarGtfs::Opcoes() const {
    OpcoesGtfs op;
    op.feed = std::filesystem::path(edtFeed_->text().trimmed().toStdString());
    op.data = calData_->selectedDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    for (const QString& r : edtRotas_->text().split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!r.trimmed().isEmpty()) op.rotas.push_back(r.trimmed().toStdString());
    }
    op.pontos = cmbPontos_->currentIndex() == 1 ? PontosRendicao::TodosHorarios : PontosRendicao::Terminais;
    op.minutosSaida = spnSaida_->value();
    op.minutosRecolhida = spnRecolhida_->value();
    return op;
}

void TFrmImportarGtfs::EscolherZip() {
    int filtro = 1;
    if (auto p = app_.janelas.EscolherArquivoAbrir(kFiltroFeed, filtro)) edtFeed_->setText(QString::fromStdString(p->string()));
}

void TFrmImportarGtfs::EscolherPasta() {
    const QString pasta = QFileDialog::getExistingDirectory(this, Legenda("Pasta do feed GTFS"), edtFeed_->text());
    if (!pasta.isEmpty()) edtFeed_->setText(pasta);
}

void TFrmImportarGtfs::Importar() {
    if (edtFeed_->text().trimmed().isEmpty()) {
        app_.mensagens.Aviso("Escolha o feed GTFS (um arquivo .zip ou uma pasta)!");
        return;
    }
    btnSalvarVei_->setEnabled(false);
    memResultado_->clear();
    if (!ImportarGtfsComoProgVei(app_, Opcoes(), prog_)) return;
    QString s = QString::fromStdString(MsgGtfsImportado(prog_, app_.progVei->tarefas.size())) + QStringLiteral("\n\n");
    s += QString::fromUtf8("Linhas (número = rota do feed):\n");
    for (const LinhaImportada& l : prog_.linhas) {
        s += QStringLiteral("  %1 = %2  %3  %4\n")
                 .arg(l.numero)
                 .arg(QString::fromStdString(l.routeId), QString::fromStdString(l.nomeCurto),
                      QString::fromStdString(l.nomeLongo));
    }
    s += QString::fromUtf8("\nPontos de rendição (0 = garagem):\n");
    for (const PontoImportado& p : prog_.pontos) {
        QString paradas;
        for (const std::string& id : p.paradas) paradas += QStringLiteral(" ") + QString::fromStdString(id);
        s += QStringLiteral("  %1 = %2:%3\n").arg(p.numero).arg(QString::fromStdString(p.nome), paradas);
    }
    memResultado_->setPlainText(s);
    btnSalvarVei_->setEnabled(true);
}

void TFrmImportarGtfs::SalvarVei() { SalvarComoVei(prog_, app_.janelas, app_.mensagens); }

}  // namespace qzt

/*
 * Gathers the options of a GTFS import from the dialog's controls and hands them to the GTFS
 * commands. Editing the path, the ".zip..." button and the "Pasta..." button all end in LerFeed,
 * which summarizes a feed once per distinct path and fills the period label, the calendar and the
 * route checklist. Importar reads the controls through Opcoes, imports into prog_ and lists the
 * resulting lines and relief points. Only a successful import enables "Salvar como .vei", which
 * writes that same prog_. Each long call runs inside an Ocupado scope, so the busy bar and wait
 * cursor show only while it runs.
 */
#include "janelas/frmimportargtfs.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/comandos_gtfs.h"
#include "janelas/dialogos.h"

namespace qzt {

namespace {
// Pairs of caption and pattern separated by '|', in the form handed to EscolherArquivoAbrir.
constexpr const char* kFiltroFeed = "Feeds GTFS (*.zip)|*.zip|Todos os arquivos(*.*)|*.*";

// The range is set before the value; QSpinBox starts at 0 to 99, so setting a value such as 150
// first would be clamped to 99.
QSpinBox* NovoNumero(const char* nome, int minimo, int maximo, int valor, const char* sufixo, QWidget* pai) {
    auto* s = new QSpinBox(pai);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(minimo, maximo);
    s->setValue(valor);
    s->setSuffix(QString::fromUtf8(sufixo));
    return s;
}

// The garage exit and return minutes: 0 to 600, starting at 15.
QSpinBox* NovoMinutos(const char* nome, QWidget* pai) { return NovoNumero(nome, 0, 600, 15, " min", pai); }

// The wait cursor and the busy bar while something long runs on this thread.
class Ocupado {
public:
    // processEvents lets the bar and cursor paint before the long call blocks the thread; user
    // input stays queued, so a click cannot start a second read or import meanwhile.
    explicit Ocupado(QProgressBar* barra) : barra_(barra) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        barra_->setVisible(true);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Runs on every exit from the scope, including the early return in LerFeed when the feed
    // cannot be read, so the cursor is always restored.
    ~Ocupado() {
        barra_->setVisible(false);
        QApplication::restoreOverrideCursor();
    }
    // Copying is deleted so the cursor is restored exactly once per override.
    Ocupado(const Ocupado&) = delete;
    Ocupado& operator=(const Ocupado&) = delete;

private:
    QProgressBar* barra_;
};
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

    // Brazilian locale with Sunday as the first column; LerFeed moves the selection to the feed's
    // first day with service.
    calData_ = new QCalendarWidget(this);
    calData_->setObjectName(QStringLiteral("CalData"));
    calData_->setGridVisible(true);
    calData_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    calData_->setFirstDayOfWeek(Qt::Sunday);
    auto* colunaData = new QVBoxLayout;
    colunaData->addWidget(calData_);
    lblPeriodo_ = new QLabel(this);
    lblPeriodo_->setObjectName(QStringLiteral("LblPeriodo"));
    lblPeriodo_->setWordWrap(true);
    colunaData->addWidget(lblPeriodo_);
    form->addRow(QString::fromUtf8("Data de serviço:"), colunaData);

    // Filled by LerFeed; an empty list, or one with nothing checked, gives Opcoes no routes.
    lstRotas_ = new QListWidget(this);
    lstRotas_->setObjectName(QStringLiteral("LstRotas"));
    lstRotas_->setMinimumHeight(90);
    lstRotas_->setToolTip(QString::fromUtf8("Marque as rotas a importar; nenhuma marcada: todas"));
    form->addRow(QString::fromUtf8("Rotas (nenhuma marcada: todas):"), lstRotas_);

    cmbPontos_ = new QComboBox(this);
    cmbPontos_->setObjectName(QStringLiteral("CmbPontos"));
    cmbPontos_->addItem(QString::fromUtf8("Terminais das viagens (paradas da mesma estação ou próximas juntas)"));
    cmbPontos_->addItem(QString::fromUtf8("Terminais e todos os pontos de horário"));
    form->addRow(QString::fromUtf8("Pontos de rendição:"), cmbPontos_);
    spnRaio_ = NovoNumero("SpnRaio", 0, 5000, 150, " m", this);
    form->addRow(QString::fromUtf8("Raio de um ponto de rendição:"), spnRaio_);

    spnSaida_ = NovoMinutos("SpnSaida", this);
    spnRecolhida_ = NovoMinutos("SpnRecolhida", this);
    form->addRow(QString::fromUtf8("Saída da garagem:"), spnSaida_);
    form->addRow(QString::fromUtf8("Recolhida à garagem:"), spnRecolhida_);

    // The wait, travel and speed boxes start at the import's own defaults from OpcoesGtfs; radius
    // and garage minutes use the fixed values given here.
    const OpcoesGtfs padrao;
    // Index 1 maps to ModoBlocos::Otimizar in Opcoes, any other index to ModoBlocos::Feed.
    cmbBlocos_ = new QComboBox(this);
    cmbBlocos_->setObjectName(QStringLiteral("CmbBlocos"));
    cmbBlocos_->addItem(QString::fromUtf8("Manter os blocos do feed; otimizar só as viagens sem block_id"));
    cmbBlocos_->addItem(QString::fromUtf8("Otimizar os veículos de todas as viagens"));
    form->addRow(QString::fromUtf8("Veículos:"), cmbBlocos_);
    spnEsperaMinima_ = NovoNumero("SpnEsperaMinima", 0, 600, padrao.esperaMinima, " min", this);
    spnEsperaMinima_->setToolTip(QString::fromUtf8("Tempo mínimo entre a chegada e a partida seguinte no mesmo ponto"));
    form->addRow(QString::fromUtf8("Espera mínima no ponto:"), spnEsperaMinima_);
    spnDeslocamentoMax_ = NovoNumero("SpnDeslocamentoMax", 0, 600, padrao.deslocamentoMaximo, " min", this);
    spnDeslocamentoMax_->setToolTip(
        QString::fromUtf8("Deslocamento vazio mais longo entre pontos de rendição (0: nenhum)"));
    form->addRow(QString::fromUtf8("Deslocamento máximo:"), spnDeslocamentoMax_);
    spnVelocidade_ = NovoNumero("SpnVelocidade", 1, 200, padrao.velocidadeKmh, " km/h", this);
    spnVelocidade_->setToolTip(QString::fromUtf8("Do deslocamento: distância em linha reta x 1,3"));
    form->addRow(QString::fromUtf8("Velocidade do deslocamento:"), spnVelocidade_);
    coluna->addLayout(form);

    // A range of 0 to 0 makes the bar indeterminate; it stays hidden until an Ocupado shows it.
    pgbOcupado_ = new QProgressBar(this);
    pgbOcupado_->setObjectName(QStringLiteral("PgbOcupado"));
    pgbOcupado_->setRange(0, 0);
    pgbOcupado_->setFormat(QString::fromUtf8("Importando..."));
    pgbOcupado_->setTextVisible(true);
    pgbOcupado_->setVisible(false);
    coluna->addWidget(pgbOcupado_);

    memResultado_ = new QPlainTextEdit(this);
    memResultado_->setObjectName(QStringLiteral("MemResultado"));
    memResultado_->setReadOnly(true);
    memResultado_->setMinimumHeight(140);
    coluna->addWidget(memResultado_, 1);

    auto* botoes = new QHBoxLayout;
    QPushButton* importar = NovoBotao("BBtnImportar", QStringLiteral("&Importar"), this);
    // Disabled until an import succeeds, so it never saves a schedule that was not imported.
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

    // editingFinished fires on Enter and on losing focus; LerFeed skips a path equal to the last
    // one read, so repeated signals do not read the same feed again.
    connect(edtFeed_, &QLineEdit::editingFinished, this, [this] { app_.Executar([this] { LerFeed(); }); });
    connect(btnZip, &QToolButton::clicked, this, [this] { EscolherZip(); });
    connect(btnPasta, &QToolButton::clicked, this, [this] { EscolherPasta(); });
    connect(importar, &QPushButton::clicked, this, [this] { app_.Executar([this] { Importar(); }); });
    connect(btnSalvarVei_, &QPushButton::clicked, this, [this] { app_.Executar([this] { SalvarVei(); }); });
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
}

// Reads every control as it stands; the feed path is trimmed and the date is turned into an ISO
// yyyy-MM-dd string.
OpcoesGtfs TFrmImportarGtfs::Opcoes() const {
    OpcoesGtfs op;
    op.feed = std::filesystem::path(edtFeed_->text().trimmed().toStdString());
    op.data = calData_->selectedDate().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    for (int i = 0; i < lstRotas_->count(); ++i) {
        const QListWidgetItem* item = lstRotas_->item(i);
        // The route id comes from the item's UserRole data, not from its displayed text, which
        // also holds the names.
        if (item->checkState() == Qt::Checked) op.rotas.push_back(item->data(Qt::UserRole).toString().toStdString());
    }
    op.pontos = cmbPontos_->currentIndex() == 1 ? PontosRendicao::TodosHorarios : PontosRendicao::Terminais;
    op.raioMetros = spnRaio_->value();
    op.minutosSaida = spnSaida_->value();
    op.minutosRecolhida = spnRecolhida_->value();
    op.blocos = cmbBlocos_->currentIndex() == 1 ? ModoBlocos::Otimizar : ModoBlocos::Feed;
    op.esperaMinima = spnEsperaMinima_->value();
    op.deslocamentoMaximo = spnDeslocamentoMax_->value();
    op.velocidadeKmh = spnVelocidade_->value();
    return op;
}

// setText does not emit editingFinished, so the feed is read explicitly after a file is chosen; a
// cancelled dialog changes nothing.
void TFrmImportarGtfs::EscolherZip() {
    int filtro = 1;
    if (auto p = app_.janelas.EscolherArquivoAbrir(kFiltroFeed, filtro)) {
        edtFeed_->setText(QString::fromStdString(p->string()));
        app_.Executar([this] { LerFeed(); });
    }
}

void TFrmImportarGtfs::EscolherPasta() {
    // Starts in whatever the path box holds; an empty result means the dialog was cancelled.
    const QString pasta = QFileDialog::getExistingDirectory(this, Legenda("Pasta do feed GTFS"), edtFeed_->text());
    if (!pasta.isEmpty()) {
        edtFeed_->setText(pasta);
        app_.Executar([this] { LerFeed(); });
    }
}

void TFrmImportarGtfs::LerFeed() {
    const QString caminho = edtFeed_->text().trimmed();
    // feedLido_ is set before the read, so a feed that failed to read is not tried again until the
    // path changes.
    if (caminho.isEmpty() || caminho == feedLido_) return;
    feedLido_ = caminho;
    // The old routes and period are cleared first, so a failed read leaves both empty rather than
    // showing another feed's data.
    lstRotas_->clear();
    lblPeriodo_->clear();
    ResumoFeed resumo;
    {
        Ocupado ocupado(pgbOcupado_);
        if (!ResumirFeed(std::filesystem::path(caminho.toStdString()), resumo, app_.mensagens)) return;
    }
    // The period is shown only when the summary has a start date; ISO dates are shown as
    // dd/MM/yyyy.
    if (!resumo.inicio.empty()) {
        QString texto = QString::fromUtf8("Período do feed: %1 a %2")
                            .arg(QDate::fromString(QString::fromStdString(resumo.inicio), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")),
                                 QDate::fromString(QString::fromStdString(resumo.fim), Qt::ISODate).toString(QStringLiteral("dd/MM/yyyy")));
        // With no day of service the calendar keeps its current selection.
        if (resumo.primeiroDia.empty()) {
            texto += QString::fromUtf8(" (nenhum dia com serviço)");
        } else {
            const QDate primeiro = QDate::fromString(QString::fromStdString(resumo.primeiroDia), Qt::ISODate);
            texto += QString::fromUtf8("; primeiro dia com serviço: %1").arg(primeiro.toString(QStringLiteral("dd/MM/yyyy")));
            calData_->setSelectedDate(primeiro);
        }
        lblPeriodo_->setText(texto);
    }
    for (const RotaDoFeed& r : resumo.rotas) {
        // Short name, or the route id when there is none, then " - long name" if any, then the id
        // in parentheses: short "10", long "Centro", id "R10" give "10 - Centro (R10)".
        QString texto = QString::fromStdString(r.nomeCurto.empty() ? r.routeId : r.nomeCurto);
        if (!r.nomeLongo.empty()) texto += QStringLiteral(" - ") + QString::fromStdString(r.nomeLongo);
        texto += QStringLiteral(" (") + QString::fromStdString(r.routeId) + QStringLiteral(")");
        auto* item = new QListWidgetItem(texto, lstRotas_);
        // Made checkable and unchecked; Opcoes collects the UserRole id of each checked item.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, QString::fromStdString(r.routeId));
    }
}

void TFrmImportarGtfs::Importar() {
    // Warns and stops on an empty path; the import itself is not tried.
    if (edtFeed_->text().trimmed().isEmpty()) {
        app_.mensagens.Aviso("Escolha o feed GTFS (um arquivo .zip ou uma pasta)!");
        return;
    }
    // The save button is disabled and the results cleared first, so after a failed import nothing
    // can be saved and no earlier listing remains.
    btnSalvarVei_->setEnabled(false);
    memResultado_->clear();
    bool importou = false;
    {
        Ocupado ocupado(pgbOcupado_);
        // Opcoes is read inside the busy scope and the import writes its result into prog_.
        importou = ImportarGtfsComoProgVei(app_, Opcoes(), prog_);
    }
    if (!importou) return;
    // A summary, including the task count of app_.progVei, followed by one line per imported line
    // as "number = routeId short long".
    QString s = QString::fromStdString(MsgGtfsImportado(prog_, app_.progVei->tarefas.size())) + QStringLiteral("\n\n");
    s += QString::fromUtf8("Linhas (número = rota do feed):\n");
    for (const LinhaImportada& l : prog_.linhas) {
        s += QStringLiteral("  %1 = %2  %3  %4\n")
                 .arg(l.numero)
                 .arg(QString::fromStdString(l.routeId), QString::fromStdString(l.nomeCurto),
                      QString::fromStdString(l.nomeLongo));
    }
    s += QString::fromUtf8("\nPontos de rendição (0 = garagem):\n");
    // Each relief point as "number = name:" followed by its stop ids, each preceded by a space.
    for (const PontoImportado& p : prog_.pontos) {
        QString paradas;
        for (const std::string& id : p.paradas) paradas += QStringLiteral(" ") + QString::fromStdString(id);
        s += QStringLiteral("  %1 = %2:%3\n").arg(p.numero).arg(QString::fromStdString(p.nome), paradas);
    }
    memResultado_->setPlainText(s);
    btnSalvarVei_->setEnabled(true);
}

// Writes prog_, the schedule of the last successful import, through the application's windows and
// messages.
void TFrmImportarGtfs::SalvarVei() { SalvarComoVei(prog_, app_.janelas, app_.mensagens); }

}  // namespace qzt

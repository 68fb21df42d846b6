/*
 * Picks the month of the monthly roster on a calendar and collects its holidays, each one added by
 * a double click. The first double click fixes the holidays' month; double clicks in another month
 * are refused until Corrigir clears the list. Confirmar checks that the holidays belong to the
 * selected month, lists the month's Saturdays and Sundays, and builds a TEstruturaMes from the
 * three daily schedules. Only a successful build fills estMes and accepts the dialog; a refused
 * build rejects it.
 */
#include "janelas/frmmesescmensal.h"

#include <QCalendarWidget>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <algorithm>

#include "app/escmensal_janela.h"
#include "janelas/dialogos.h"

namespace qzt {

TFrmMesEscMensal::TFrmMesEscMensal(QWidget* pai, const TEscDiaria& escDU, const TEscDiaria& escDF,
                                   const TEscDiaria& escSab, PortaMensagens& porta)
    : QDialog(pai), escDU_(escDU), escDF_(escDF), escSab_(escSab), porta_(porta) {
    setObjectName(QStringLiteral("FrmMesEscMensal"));
    auto* coluna = new QVBoxLayout(this);
    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("PnlMesEscM"));
    painel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* conteudo = new QGridLayout(painel);
    conteudo->addWidget(NovoTitulo(QString::fromUtf8("Mês da escala mensal"), painel), 0, 0, 1, 2);
    conteudo->addWidget(NovaLinha(), 1, 0, 1, 2);

    mntClrMesEscM_ = new QCalendarWidget(painel);
    mntClrMesEscM_->setObjectName(QStringLiteral("MntClrMesEscM"));
    mntClrMesEscM_->setLocale(QLocale(QLocale::Portuguese, QLocale::Brazil));
    mntClrMesEscM_->setFirstDayOfWeek(Qt::Sunday);
    mntClrMesEscM_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    mntClrMesEscM_->setSelectedDate(QDate(2003, 1, 6));
    // No mark on today's date.
    mntClrMesEscM_->setDateTextFormat(QDate::currentDate(), QTextCharFormat());
    // The selected date follows the month shown, as the month to be built is
    // the selected date's.
    connect(mntClrMesEscM_, &QCalendarWidget::currentPageChanged, this, [this](int ano, int mes) {
        const QDate d = mntClrMesEscM_->selectedDate();
        if (d.year() == ano && d.month() == mes) return;
        const QDate inicio(ano, mes, 1);
        // The day is clamped to the new month's length: day 31 moved to a 30-day month selects day
        // 30.
        mntClrMesEscM_->setSelectedDate(QDate(ano, mes, std::min(d.day(), inicio.daysInMonth())));
    });
    // A double click on a date (or Enter).
    connect(mntClrMesEscM_, &QCalendarWidget::activated, this, [this] { MntClrMesEscMDblClick(); });
    conteudo->addWidget(mntClrMesEscM_, 2, 0, 3, 1);

    auto* rotulo = new QLabel(QStringLiteral("Feriados"), painel);
    rotulo->setObjectName(QStringLiteral("Label1"));
    Negrito(rotulo);
    conteudo->addWidget(rotulo, 2, 1);
    lstBFeriados_ = new QListWidget(painel);
    lstBFeriados_->setObjectName(QStringLiteral("LstBFeriados"));
    lstBFeriados_->setSortingEnabled(true);
    lstBFeriados_->setFrameShape(QFrame::NoFrame);
    // Wide enough for the caption plus a margin; the entries are two-digit day numbers.
    lstBFeriados_->setFixedWidth(lstBFeriados_->fontMetrics().horizontalAdvance(QStringLiteral("Feriados")) + 24);
    Negrito(lstBFeriados_);
    conteudo->addWidget(lstBFeriados_, 3, 1);
    auto* info = new QLabel(QString::fromUtf8("Dê um duplo clique no calendário para selecionar os feriados!"), painel);
    info->setObjectName(QStringLiteral("LblInfo"));
    info->setWordWrap(true);
    Colorir(info, Qt::red);
    conteudo->addWidget(info, 5, 0, 1, 2);
    coluna->addWidget(painel);

    auto* botoes = new QFrame(this);
    botoes->setObjectName(QStringLiteral("PnlBotoes"));
    botoes->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* linha = new QHBoxLayout(botoes);
    QPushButton* ok = NovoBotao("BBtnOK", QStringLiteral("&Confirmar"), botoes);
    QPushButton* corrigir = NovoBotao("BBtnCorrigir", QStringLiteral("&Corrigir"), botoes);
    QPushButton* cancelar = NovoBotao("BBtnCancelar", QStringLiteral("&Cancelar"), botoes);
    linha->addWidget(ok);
    linha->addWidget(corrigir);
    linha->addWidget(cancelar);
    coluna->addWidget(botoes);
    connect(ok, &QPushButton::clicked, this, [this] { BBtnOKClick(); });
    connect(corrigir, &QPushButton::clicked, this, [this] { BBtnCorrigirClick(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    SemBotaoPadrao(this);

    PrepararDialogoFixo(this, "Mês da escala mensal");
    CentrarNaTela(this);
}

void TFrmMesEscMensal::MntClrMesEscMDblClick() {
    const QDate d = mntClrMesEscM_->selectedDate();
    // The first double click after opening, or after Corrigir, fixes the month and year all
    // holidays must belong to.
    if (!ferEscolhido_) {
        mesFer_ = d.month();
        anoFer_ = d.year();
        ferEscolhido_ = true;
    }
    if (d.month() != mesFer_ || d.year() != anoFer_) {
        porta_.Aviso(kMsgFeriadosMesmoMes);
        return;
    }
    // Zero-padded to two digits, so 5 becomes "05": the sorted list then orders days as numbers,
    // and an exact match finds a day already marked.
    const QString dia = QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
    if (lstBFeriados_->findItems(dia, Qt::MatchExactly).isEmpty()) lstBFeriados_->addItem(dia);
}

// Clearing the flag lets the next double click fix a new holiday month.
void TFrmMesEscMensal::BBtnCorrigirClick() {
    ferEscolhido_ = false;
    lstBFeriados_->clear();
}

void TFrmMesEscMensal::BBtnOKClick() {
    const QDate d = mntClrMesEscM_->selectedDate();
    const int32_t ano = d.year();
    const int32_t mes = d.month();
    // The holidays were marked in another month than the one to be built:
    // they would be taken as days of this one.
    if (ferEscolhido_ && lstBFeriados_->count() > 0 && (mes != mesFer_ || ano != anoFer_)) {
        porta_.Aviso(MsgFeriadosDeOutroMes(mesFer_, anoFer_, mes, ano));
        return;
    }
    // The number of days of the selected month, which bounds the weekday loop and is passed on to
    // the builder.
    const int32_t n = DiasDoMes(ano, mes);
    feriados_.clear();
    // "05" becomes 5, the day number the builder receives.
    for (int i = 0; i < lstBFeriados_->count(); ++i) feriados_.push_back(lstBFeriados_->item(i)->text().toInt());
    domingos_.clear();
    sabados_.clear();
    // Qt::Sunday and Qt::Saturday match QDate::dayOfWeek values; a holiday falling on a weekend
    // day also stays in that weekday's list.
    for (int32_t dia = 1; dia <= n; ++dia) {
        const int semana = QDate(ano, mes, dia).dayOfWeek();
        if (semana == Qt::Sunday) domingos_.push_back(dia);
        if (semana == Qt::Saturday) sabados_.push_back(dia);
    }
    // Built into a local, so estMes is left untouched when the builder refuses.
    auto novo = std::make_unique<TEstruturaMes>(mes, ano);
    // A refusal of the builder (a daily crew without tasks) cannot be mended
    // here: after its message the dialog closes with nothing built.
    if (!novo->Montar(escDU_, escDF_, escSab_, sabados_, domingos_, feriados_, n, porta_)) {
        reject();
        return;
    }
    estMes = std::move(novo);
    accept();
}

}  // namespace qzt

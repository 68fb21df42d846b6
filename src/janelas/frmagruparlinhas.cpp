/*
 * Dialog that splits a schedule's lines into numbered groups. The left list holds the ungrouped
 * lines, sorted by ItemLinha's order. The right list collects grouped lines in the order they were
 * grouped, each with its ".N" suffix. Iniciar resets the schedule and both lists. BBtnAgruparClick
 * moves the selection across and applies it to the schedule as group proxGrupo_. inicioGrupo_
 * marks where the newest group starts in the right list. RepetirGrupos replays remembered groups
 * through the same path.
 */
#include "janelas/frmagruparlinhas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "janelas/dialogos.h"
#include "modelo/grupos.h"

namespace qzt {

namespace {

// A line of the list: line numbers in numeric order (2 before 11 before
// 101), then any other label in text order.
class ItemLinha : public QListWidgetItem {
public:
    // The UserType item type is used so that the list's sorting calls this class's operator<.
    explicit ItemLinha(const QString& texto) : QListWidgetItem(texto, nullptr, QListWidgetItem::UserType) {}
    bool operator<(const QListWidgetItem& outro) const override {
        bool a = false, b = false;
        const qlonglong x = text().toLongLong(&a), y = outro.text().toLongLong(&b);
        // When both texts are numbers, "2" sorts before "11" and "11" before "101". Equal values
        // with different spelling, such as "07" and "7", fall back to text order.
        if (a && b) return x != y ? x < y : text() < outro.text();
        // When only one of the two texts is a number, the numeric one comes first.
        if (a != b) return a;
        return text() < outro.text();
    }
};

}  // namespace

TFrmAgruparLinhas::TFrmAgruparLinhas(QWidget* pai, TEscDiaria& esc, PortaMensagens& porta, GruposDeLinhas oferecidos)
    : QDialog(pai), oferecidos_(std::move(oferecidos)), esc_(esc), porta_(porta) {
    setObjectName(QStringLiteral("FrmAgruparLinhas"));
    auto* coluna = new QVBoxLayout(this);
    QLabel* titulo = NovoTitulo(QStringLiteral("Agrupar linhas"), this);
    titulo->setObjectName(QStringLiteral("Label1"));
    coluna->addWidget(titulo);
    coluna->addWidget(NovaLinha());

    auto* grade = new QGridLayout;
    grade->addWidget(NovoRotulo("LblLinhas", QStringLiteral("Linhas"), this), 0, 0);
    grade->addWidget(NovoRotulo("LblLinGrup", QStringLiteral("Linha.Grupo"), this), 0, 2);
    lstBLinhas_ = new QListWidget(this);
    lstBLinhas_->setObjectName(QStringLiteral("LstBLinhas"));
    lstBLinhas_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorting uses ItemLinha::operator<. The right-hand list stays unsorted, because inicioGrupo_
    // depends on items keeping the position they were appended at.
    lstBLinhas_->setSortingEnabled(true);
    lstBLinGrup_ = new QListWidget(this);
    lstBLinGrup_->setObjectName(QStringLiteral("LstBLinGrup"));
    lstBLinGrup_->setSelectionMode(QAbstractItemView::NoSelection);
    for (QListWidget* l : {lstBLinhas_, lstBLinGrup_}) l->setMinimumWidth(70);
    grade->addWidget(lstBLinhas_, 1, 0);
    grade->addWidget(lstBLinGrup_, 1, 2);

    auto* setas = new QVBoxLayout;
    QPushButton* agrupar = NovoBotao("BBtnAgrupar", QStringLiteral(">>"), this);
    QPushButton* corrigir = NovoBotao("BBtnCorrigir", QStringLiteral("<<"), this);
    // The arrow buttons go below the 90-pixel floor that NovoBotao sets.
    for (QPushButton* b : {agrupar, corrigir}) b->setMinimumWidth(40);
    agrupar->setToolTip(QStringLiteral("Agrupar selecionadas!"));
    corrigir->setToolTip(QStringLiteral("Desagrupar todas!"));
    setas->addStretch();
    setas->addWidget(agrupar);
    setas->addWidget(corrigir);
    setas->addStretch();
    grade->addLayout(setas, 1, 1);
    coluna->addLayout(grade, 1);

    // The repeat button exists only when remembered groups were passed in.
    if (!oferecidos_.empty()) {
        QPushButton* repetir = NovoBotao("BBtnRepetir", QStringLiteral("&Repetir grupos anteriores"), this);
        QString dica = QString::fromUtf8("Grupos formados da última vez com este arquivo:");
        for (size_t g = 0; g < oferecidos_.size(); ++g) {
            QStringList linhas;
            for (const std::string& l : oferecidos_[g]) linhas << QString::fromStdString(l);
            // Groups are numbered from 1 in the tooltip, for example "Grupo 1: 3, 7".
            dica += QStringLiteral("\nGrupo %1: %2").arg(g + 1).arg(linhas.join(QStringLiteral(", ")));
        }
        repetir->setToolTip(dica);
        connect(repetir, &QPushButton::clicked, this, [this] { RepetirGrupos(); });
        coluna->addWidget(repetir);
    }

    auto* botoes = new QHBoxLayout;
    QPushButton* ok = NovoBotao("BBtnOK", QStringLiteral("Con&firmar"), this);
    QPushButton* cancelar = NovoBotao("BBtnCancelar", QStringLiteral("&Cancelar"), this);
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    coluna->addLayout(botoes);
    // This runs after every button of the dialog exists, so Enter presses none of them unless it
    // has focus.
    SemBotaoPadrao(this);

    connect(agrupar, &QPushButton::clicked, this, [this] { BBtnAgruparClick(); });
    // "<<" undoes every group at once by starting over through Iniciar.
    connect(corrigir, &QPushButton::clicked, this, [this] { Iniciar(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    setWindowTitle(Legenda("Agrupar linhas"));
    // The system menu with its close box only.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The designed 214×297 size grows to the layout's minimum hint and is then fixed.
    resize(QSize(214, 297).expandedTo(minimumSizeHint()));
    setFixedSize(size());
    CentrarNaTela(this);
    // Fills the lists from the schedule as soon as the dialog is built.
    Iniciar();
}

void TFrmAgruparLinhas::Iniciar() {
    lstBLinhas_->clear();
    lstBLinGrup_->clear();
    // SufixarGrupoZero is applied to the schedule before ListarLinhas reads it, so the list shows
    // the labels as that call leaves them.
    SufixarGrupoZero(esc_);
    for (const std::string& l : ListarLinhas(esc_)) lstBLinhas_->addItem(new ItemLinha(QString::fromStdString(l)));
    inicioGrupo_ = 0;
    proxGrupo_ = 1;
}

void TFrmAgruparLinhas::RepetirGrupos() {
    Iniciar();
    // Each remembered group is replayed in order as a fresh selection. Lines the schedule no
    // longer lists simply match nothing.
    for (const auto& grupo : oferecidos_) {
        lstBLinhas_->clearSelection();
        bool algum = false;
        for (int i = 0; i < lstBLinhas_->count(); ++i) {
            QListWidgetItem* item = lstBLinhas_->item(i);
            if (std::find(grupo.begin(), grupo.end(), item->text().toStdString()) != grupo.end()) {
                item->setSelected(true);
                algum = true;
            }
        }
        // A group with no line still present is skipped, so later groups take the next free
        // number. The proxGrupo_ check stops the replay silently past kMaxGrupos instead of
        // showing the warning.
        if (algum && proxGrupo_ <= kMaxGrupos) BBtnAgruparClick();
    }
    lstBLinhas_->clearSelection();
}

void TFrmAgruparLinhas::BBtnAgruparClick() {
    // An empty selection only warns. No group number is used up.
    if (lstBLinhas_->selectedItems().isEmpty()) {
        porta_.Aviso(kMsgSelecionarLinhas);
        return;
    }
    // Group numbers are told apart by their last digit.
    if (proxGrupo_ > kMaxGrupos) {
        porta_.Aviso(kMsgDecimoGrupo);
        return;
    }
    // The index does not advance after takeItem, because the following items shift down into
    // position i.
    for (int i = 0; i < lstBLinhas_->count();) {
        if (lstBLinhas_->item(i)->isSelected()) {
            QListWidgetItem* item = lstBLinhas_->takeItem(i);
            // Lines are moved as plain text items and appended at the end, in the left list's
            // sorted order.
            lstBLinGrup_->addItem(item->text());
            delete item;
        } else {
            ++i;
        }
    }
    std::vector<std::string> grupo;
    const QString sufixo = QStringLiteral(".") + QString::number(proxGrupo_);
    // The items from inicioGrupo_ onward are exactly this group. Their original labels are
    // collected before the suffix is added. For group 2, "5" and "12" become "5.2" and "12.2",
    // while AplicarGrupo receives "5" and "12".
    for (int i = inicioGrupo_; i < lstBLinGrup_->count(); ++i) {
        QListWidgetItem* item = lstBLinGrup_->item(i);
        grupo.push_back(item->text().toStdString());
        item->setText(item->text() + sufixo);
    }
    AplicarGrupo(esc_, grupo, proxGrupo_);
    // The next group starts after the items just renamed.
    inicioGrupo_ = lstBLinGrup_->count();
    ++proxGrupo_;
}

}  // namespace qzt

/*
 * A two-sided crew editor whose content and operations all come from the Descricao callbacks. Each
 * Lado pairs a list with a grid. Picking a crew in a list redraws that side's grid.
 * SelecionarCelula records the source crew, destination crew and row, and DuploClique hands them
 * to `valida` and `agir`. After every change, Reescrever or Atualizar redraws both grids and the
 * optional TBotoesDesfazer is refreshed. Every way of closing passes through done(), which runs
 * `avaliarTudo`.
 */
#include "janelas/frmaltescala.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "janelas/desfazer.h"
#include "janelas/dialogos.h"
#include "janelas/grade.h"

namespace qzt {

TFrmAltEscala::TFrmAltEscala(QWidget* pai, Descricao d, const TSistema& sistema, PortaMensagens& porta)
    : QDialog(pai), d_(std::move(d)), sistema_(sistema), porta_(porta) {
    setObjectName(QString::fromLatin1(d_.nome));
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(NovoTitulo(QString::fromUtf8(d_.titulo), this));
    coluna->addWidget(NovaLinha());

    auto* corpo = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    // Builds the panel for side k, where 0 is the upper grid and 1 the lower one. The grid's
    // signals are bound to that same k.
    auto novoPainel = [this](int k) {
        Lado& l = lados_[k];
        auto* painel = new QFrame(this);
        painel->setObjectName(QStringLiteral("PnlTrip%1").arg(k + 1));
        painel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        auto* caixa = new QVBoxLayout(painel);
        l.grade = new TGrade(painel);
        l.grade->setObjectName(QString::fromLatin1(d_.prefixoGrade) + QString::number(k + 1));
        // An empty `larguras` leaves the grid's own column widths.
        if (!d_.larguras.empty()) l.grade->DefinirLarguras(d_.larguras);
        auto* base = new QHBoxLayout;
        l.rotulo = NovoRotulo(k == 0 ? "LblTFncObjTrip1" : "LblTFncObjTrip2",
                              QStringLiteral("Valor da função objetivo da tripulação  : "), painel);
        // PreencherGrade replaces this text with the crew's cost once a crew is shown.
        l.valor = NovoRotulo(k == 0 ? "LblFncObjTrip1" : "LblFncObjTrip2", QStringLiteral("00000000"), painel);
        Negrito(l.rotulo);
        Negrito(l.valor);
        Colorir(l.valor, Qt::red);
        base->addWidget(l.rotulo);
        base->addWidget(l.valor);
        base->addStretch();
        caixa->addWidget(l.grade, 1);
        caixa->addLayout(base);
        // Only the row matters. The column of the selected cell is ignored.
        connect(l.grade, &TGrade::CelulaSelecionada, this, [this, k](int linha, int) { SelecionarCelula(k, linha); });
        connect(l.grade, &TGrade::DuploClique, this, [this, k] { DuploClique(k); });
        return painel;
    };
    esquerda->addWidget(novoPainel(0), 1);
    auto* meio = new QHBoxLayout;
    QLabel* dica = NovoRotulo("LblDica", QString::fromUtf8(d_.dica), this);
    Negrito(dica);
    Colorir(dica, Qt::red);
    dica->setWordWrap(true);  // two lines where the buttons beside it need the room
    QPushButton* fechar = NovoBotao("BBtnFechar", QStringLiteral("&Fechar"), this);
    meio->addWidget(dica, 1);
    if (d_.historico) {
        // The message from an undo or redo is not shown. The callback only redraws the editor from
        // the changed solution.
        desfazer_ = std::make_unique<TBotoesDesfazer>(this, *d_.historico, [this](const QString&) { Atualizar(); });
        meio->addWidget(desfazer_->Desfazer());
        meio->addWidget(desfazer_->Refazer());
    }
    if (d_.acaoExtra) {
        QPushButton* extra = NovoBotao(d_.nomeExtra, d_.textoExtra, this);
        meio->addWidget(extra);
        connect(extra, &QPushButton::clicked, this, [this] {
            d_.acaoExtra(*this);
            // Refreshed after the extra action, so the buttons reflect whatever it did to the
            // history.
            if (desfazer_) desfazer_->Atualizar();
        });
    }
    meio->addWidget(fechar);
    esquerda->addLayout(meio);
    esquerda->addWidget(novoPainel(1), 1);
    if (desfazer_) {
        // This has to come after both panels exist, because lados_[1].grade is only created by
        // novoPainel(1).
        for (Lado& l : lados_) desfazer_->MenuEm(l.grade);
    }
    corpo->addLayout(esquerda, 1);

    auto* direita = new QFrame(this);
    direita->setObjectName(QStringLiteral("PnlTripulacoes"));
    direita->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* listas = new QVBoxLayout(direita);
    QLabel* tripulacoes = NovoRotulo("LblTripulacoes", QStringLiteral("Tripulações:"), direita);
    Negrito(tripulacoes);
    listas->addWidget(tripulacoes);
    for (int k = 0; k < 2; ++k) {
        lados_[k].lista = new QListWidget(direita);
        lados_[k].lista->setObjectName(QStringLiteral("LstBTrip%1").arg(k + 1));
        lados_[k].lista->setSelectionMode(QAbstractItemView::SingleSelection);
        lados_[k].lista->setFixedWidth(90);
        connect(lados_[k].lista, &QListWidget::itemSelectionChanged, this, [this, k] {
            const int i = Selecionada(k);
            // A cleared selection leaves the grid as it is.
            if (i < 0) return;
            PrepararGrade(lados_[k]);
            PreencherGrade(lados_[k], i);
        });
    }
    auto* botoes = new QHBoxLayout;
    QPushButton* inserir = NovoBotao("BBtnInsTrip", QStringLiteral("+"), direita);
    QPushButton* remover = NovoBotao("BBtnRemTrip", QStringLiteral("−"), direita);
    inserir->setToolTip(QStringLiteral("Adicionar tripulações!"));
    remover->setToolTip(QStringLiteral("Remover tripulações!"));
    for (QPushButton* b : {inserir, remover}) {
        b->setMinimumWidth(0);
        // The fixed width of 42 overrides NovoBotao's floor of at least 90 pixels.
        b->setFixedWidth(42);
    }
    botoes->addWidget(inserir);
    botoes->addWidget(remover);
    listas->addWidget(lados_[0].lista, 1);
    listas->addLayout(botoes);
    listas->addWidget(lados_[1].lista, 1);
    corpo->addWidget(direita);
    coluna->addLayout(corpo, 1);
    SemBotaoPadrao(this);

    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    // The crew count is compared before and after the operation. When crews are added, only the
    // new numbers are appended, so existing selections survive: going from 5 to 6 adds "5". When
    // crews are removed, both lists are refilled and lose their selections. An unchanged count
    // leaves the lists alone.
    const auto mudarLista = [this](const std::function<void()>& f) {
        const int antes = d_.nTripulacoes();
        f();
        const int depois = d_.nTripulacoes();
        if (depois > antes) {
            for (Lado& l : lados_)
                for (int i = antes; i < depois; ++i) l.lista->addItem(QString::number(i));
        } else if (depois < antes) {
            PreencherListas(depois);
        }
        if (desfazer_) desfazer_->Atualizar();
    };
    connect(inserir, &QPushButton::clicked, this, [this, mudarLista] { mudarLista(d_.inserir); });
    connect(remover, &QPushButton::clicked, this, [this, mudarLista] { mudarLista(d_.remover); });

    setWindowTitle(d_.legenda);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    // The grids need their headers before LarguraNecessaria can measure them.
    PrepararGrade(lados_[0]);
    PrepararGrade(lados_[1]);
    // The designed size, grown to show every column of both grids where the
    // screen has room, centred.
    const QSize projetado(d_.largura, d_.altura);
    // The width is the grid's needed width, plus 12 pixels on each side, plus the crew panel's
    // width hint, plus 54 for the rest.
    const int largura = lados_[0].grade->LarguraNecessaria() + 2 * 12 +
                        findChild<QFrame*>(QStringLiteral("PnlTripulacoes"))->sizeHint().width() + 54;
    QSize tamanho = QSize(largura, 600).expandedTo(projetado).expandedTo(minimumSizeHint());
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        // The size is capped at the screen area minus 40×80, but it never shrinks below the
        // designed size, even on a smaller screen.
        tamanho = tamanho.boundedTo(area.size() - QSize(40, 80)).expandedTo(projetado);
        resize(tamanho);
        move(area.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
    } else {
        resize(tamanho);
    }
    // The lists are filled last, after every connection exists, and nothing is selected, so both
    // grids start with headers only.
    PreencherListas(d_.nTripulacoes());
}

TFrmAltEscala::~TFrmAltEscala() = default;

void TFrmAltEscala::Atualizar() {
    const int n = d_.nTripulacoes();
    for (int k = 0; k < 2; ++k) {
        QListWidget* lista = lados_[k].lista;
        // A list whose count already matches keeps its selection untouched.
        if (lista->count() == n) continue;
        const int i = Selecionada(k);
        // Signals are blocked, so clearing and refilling the list does not trigger a redraw for
        // each change. Reescrever below draws once.
        const QSignalBlocker bloqueio(lista);
        lista->clear();
        for (int j = 0; j < n; ++j) lista->addItem(QString::number(j));
        // The previous row is selected again only if that crew still exists.
        if (i >= 0 && i < n) {
            lista->setCurrentRow(i);
            lista->item(i)->setSelected(true);
        }
    }
    // The rows recorded may now hold other tasks or runs: a double click asks
    // for a new choice.
    sel_[0] = sel_[1] = false;
    Reescrever();
    if (desfazer_) desfazer_->Atualizar();
}

void TFrmAltEscala::done(int resultado) {
    // The evaluation runs before the dialog closes, whether it was accepted or rejected.
    d_.avaliarTudo();
    QDialog::done(resultado);
}

void TFrmAltEscala::PrepararGrade(Lado& l) {
    // Clears the grid to headers only and applies the colours from sistema_.
    l.grade->Preencher(d_.cabecalhos, {});
    l.grade->DefinirCores(sistema_);
}

void TFrmAltEscala::PreencherGrade(Lado& l, int i) {
    // An index of -1 or one past the crew count leaves the grid empty and the labels unchanged.
    if (i < 0 || i >= d_.nTripulacoes()) return;
    l.grade->Preencher(d_.cabecalhos, d_.linhas(i));
    l.valor->setText(QString::number(d_.custo(i)));
    l.rotulo->setText(QStringLiteral("Valor da função objetivo da tripulação ") + QString::number(i) +
                      QStringLiteral(": "));
}

void TFrmAltEscala::PreencherListas(int n) {
    for (Lado& l : lados_) {
        l.lista->clear();
        for (int i = 0; i < n; ++i) l.lista->addItem(QString::number(i));
    }
}

void TFrmAltEscala::MostrarTripulacao(int trip) {
    QListWidget* lista = lados_[0].lista;
    if (trip < 0 || trip >= lista->count()) return;
    lista->setCurrentRow(trip);
    // Selecting the row fires itemSelectionChanged, which fills the first grid.
    lista->item(trip)->setSelected(true);
}

int TFrmAltEscala::Selecionada(int k) const {
    const QList<QListWidgetItem*> itens = lados_[k].lista->selectedItems();
    // Returns -1 when nothing is selected.
    return itens.isEmpty() ? -1 : lados_[k].lista->row(itens.first());
}

void TFrmAltEscala::SelecionarCelula(int k, int linha) {
    // Grid row 0 is not a crew row, so crew row r is grid row r+1. A click on row 0 keeps the
    // previous choice but still records the crews.
    if (linha != 0) {
        // Rows are the crew's rows in order: the row number is the position.
        const int trip = Selecionada(k);
        // A crew number past the current count is passed as -1. When the row is not selectable,
        // sel_[k] becomes false and iSel_ keeps its old value.
        sel_[k] = d_.selecionavel(trip < d_.nTripulacoes() ? trip : -1, linha - 1, *lados_[k].grade,
                                  *lados_[1 - k].grade);
        if (sel_[k]) iSel_ = linha - 1;
    }
    iTripOrigem_ = Selecionada(k);
    iTripDestino_ = Selecionada(1 - k);
}

void TFrmAltEscala::DuploClique(int k) {
    // Both crews have to be chosen before anything is checked.
    if (Selecionada(0) < 0 || Selecionada(1) < 0) {
        porta_.Aviso(kMsgSelecionarTripulacoes);
        return;
    }
    const int n = d_.nTripulacoes();
    // The recorded selection may name a crew or a row that no longer exists
    // (after earlier acts or removals): then there is nothing to act on.
    const bool valida = sel_[k] && iTripOrigem_ >= 0 && iTripOrigem_ < n && iTripDestino_ >= 0 &&
                        iTripDestino_ < n && iSel_ >= 0 && d_.valida(iTripOrigem_, iTripDestino_, iSel_);
    // Both grids are redrawn whether or not the act took place.
    if (valida) d_.agir(iTripOrigem_, iTripDestino_, iSel_);
    else porta_.Aviso(d_.msgSelecionar);
    Reescrever();
    if (desfazer_) desfazer_->Atualizar();
}

void TFrmAltEscala::Reescrever() {
    // The grids are redrawn from the current list selections, so each side shows its crew's rows
    // and cost after a change.
    for (int k = 0; k < 2; ++k) {
        PrepararGrade(lados_[k]);
        PreencherGrade(lados_[k], Selecionada(k));
    }
}

}  // namespace qzt

#include "janelas/frmaltescmensal.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "app/aplicacao.h"
#include "app/escmensal_janela.h"
#include "base/tempo.h"
#include "janelas/dialogos.h"
#include "janelas/grade.h"

namespace qzt {

TFrmAltEscMensal::TFrmAltEscMensal(QWidget* pai, TEscMensal& esc, const TParQztEM& parQztEM,
                                   const TPesosEM& pesosEM, const TEstruturaMes& estMes, const TSistema& sistema,
                                   PortaMensagens& porta)
    : QDialog(pai), esc_(esc), parQztEM_(parQztEM), pesosEM_(pesosEM), estMes_(estMes), sistema_(sistema),
      porta_(porta) {
    setObjectName(QStringLiteral("FrmAltEscMensal"));
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(NovoTitulo(QStringLiteral("Alterar escala mensal"), this));
    coluna->addWidget(NovaLinha());

    auto* corpo = new QHBoxLayout;
    auto* esquerda = new QVBoxLayout;
    auto novoPainel = [this](int k) {
        Lado& l = lados_[k];
        auto* painel = new QFrame(this);
        painel->setObjectName(QStringLiteral("PnlTrip%1").arg(k + 1));
        painel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        auto* caixa = new QVBoxLayout(painel);
        l.grade = new TGrade(painel);
        l.grade->setObjectName(QStringLiteral("StrGJorTrip%1").arg(k + 1));
        l.grade->DefinirLarguras(std::vector<int>(13, 70));
        auto* base = new QHBoxLayout;
        l.rotulo = NovoRotulo(k == 0 ? "LblTFncObjTrip1" : "LblTFncObjTrip2",
                              QString::fromUtf8("Valor da função objetivo da tripulação  : "), painel);
        l.valor = NovoRotulo(k == 0 ? "LblFncObjTrip1" : "LblFncObjTrip2", QStringLiteral("00000000"), painel);
        Negrito(l.rotulo);
        Negrito(l.valor);
        Colorir(l.valor, Qt::red);
        base->addWidget(l.rotulo);
        base->addWidget(l.valor);
        base->addStretch();
        caixa->addWidget(l.grade, 1);
        caixa->addLayout(base);
        connect(l.grade, &TGrade::CelulaSelecionada, this, [this, k](int linha, int) { SelecionarCelula(k, linha); });
        connect(l.grade, &TGrade::DuploClique, this, [this, k] { TrocarSelecionada(k); });
        return painel;
    };
    esquerda->addWidget(novoPainel(0), 1);
    auto* meio = new QHBoxLayout;
    QLabel* dica = NovoRotulo(
        "LblDica", QString::fromUtf8("Dê um  duplo clique em uma jornada para mandá-la para a outra tripulação!"),
        this);
    Negrito(dica);
    Colorir(dica, Qt::red);
    QPushButton* fechar = NovoBotao("BBtnFechar", QStringLiteral("&Fechar"), this);
    meio->addWidget(dica, 1);
    meio->addWidget(fechar);
    esquerda->addLayout(meio);
    esquerda->addWidget(novoPainel(1), 1);
    corpo->addLayout(esquerda, 1);

    auto* direita = new QFrame(this);
    direita->setObjectName(QStringLiteral("PnlTripulacoes"));
    direita->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* listas = new QVBoxLayout(direita);
    QLabel* tripulacoes = NovoRotulo("LblTripulacoes", QString::fromUtf8("Tripulações:"), direita);
    Negrito(tripulacoes);
    listas->addWidget(tripulacoes);
    for (int k = 0; k < 2; ++k) {
        lados_[k].lista = new QListWidget(direita);
        lados_[k].lista->setObjectName(QStringLiteral("LstBTrip%1").arg(k + 1));
        lados_[k].lista->setSelectionMode(QAbstractItemView::SingleSelection);
        lados_[k].lista->setFixedWidth(90);
        connect(lados_[k].lista, &QListWidget::itemSelectionChanged, this, [this, k] {
            const int i = Selecionada(lados_[k].lista);
            if (i < 0) return;
            PrepararGrade(lados_[k]);
            PreencherGrade(lados_[k], i);
        });
    }
    auto* botoes = new QHBoxLayout;
    QPushButton* inserir = NovoBotao("BBtnInsTrip", QStringLiteral("+"), direita);
    QPushButton* remover = NovoBotao("BBtnRemTrip", QString::fromUtf8("−"), direita);
    inserir->setToolTip(QString::fromUtf8("Adicionar tripulações!"));
    remover->setToolTip(QString::fromUtf8("Remover tripulações!"));
    for (QPushButton* b : {inserir, remover}) {
        b->setMinimumWidth(0);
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
    // Crews are neither added to nor removed from a monthly roster by hand.
    for (QPushButton* b : {inserir, remover}) {
        connect(b, &QPushButton::clicked, this, [this] { porta_.Informacao(kRecursoIndisponivel); });
    }

    setWindowTitle(Legenda("Alterar escala mensal"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    PrepararGrade(lados_[0]);
    PrepararGrade(lados_[1]);
    // The designed 637 x 451, grown to show every column of both grids where
    // the screen has room, centred.
    const int largura = lados_[0].grade->LarguraNecessaria() + 2 * 12 + direita->sizeHint().width() + 54;
    QSize tamanho = QSize(largura, 600).expandedTo(QSize(637, 451)).expandedTo(minimumSizeHint());
    if (const QScreen* tela = QGuiApplication::primaryScreen()) {
        const QRect area = tela->availableGeometry();
        tamanho = tamanho.boundedTo(area.size() - QSize(40, 80)).expandedTo(QSize(637, 451));
        resize(tamanho);
        move(area.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
    } else {
        resize(tamanho);
    }

    PreencherListas(static_cast<int>(esc_.tripulacoes.size()));
}

void TFrmAltEscMensal::done(int resultado) {
    Avaliar(esc_, estMes_, parQztEM_, pesosEM_);
    QDialog::done(resultado);
}

void TFrmAltEscMensal::PrepararGrade(Lado& l) {
    l.grade->Preencher(CabecalhosJornadas(), {});
    l.grade->DefinirCores(sistema_);
}

void TFrmAltEscMensal::PreencherGrade(Lado& l, int i) {
    if (i < 0 || i >= static_cast<int>(esc_.tripulacoes.size())) return;
    const TTripEM& trip = *esc_.tripulacoes[static_cast<size_t>(i)];
    l.grade->Preencher(CabecalhosJornadas(), LinhasJornadas(trip, estMes_));
    l.valor->setText(QString::number(trip.custo));
    l.rotulo->setText(QString::fromUtf8("Valor da função objetivo da tripulação ") + QString::number(i) +
                      QStringLiteral(": "));
}

void TFrmAltEscMensal::PreencherListas(int n) {
    for (Lado& l : lados_) {
        l.lista->clear();
        for (int i = 0; i < n; ++i) l.lista->addItem(QString::number(i));
    }
}

int TFrmAltEscMensal::Selecionada(const QListWidget* lista) const {
    const QList<QListWidgetItem*> itens = lista->selectedItems();
    return itens.isEmpty() ? -1 : lista->row(itens.first());
}

void TFrmAltEscMensal::SelecionarCelula(int k, int linha) {
    if (linha != 0) {
        // Selectable: a run row ("Jornada: k") that neither grid shows as a
        // day off.
        const QString texto = lados_[k].grade->Texto(linha, 0).mid(8);
        const QString folga = QStringLiteral("Folga");
        int32_t posicao = 0;
        if (!texto.isEmpty() && lados_[k].grade->Texto(linha, 3) != folga &&
            lados_[1 - k].grade->Texto(linha, 3) != folga && TentarTextoParaInteiro(texto.toStdString(), posicao)) {
            iDiaSel_ = posicao;
            jorSel_[k] = true;
        } else {
            jorSel_[k] = false;
        }
    }
    iTripOrigem_ = Selecionada(lados_[k].lista);
    iTripDestino_ = Selecionada(lados_[1 - k].lista);
}

void TFrmAltEscMensal::TrocarSelecionada(int k) {
    if (Selecionada(lados_[0].lista) < 0 || Selecionada(lados_[1].lista) < 0) {
        porta_.Aviso(kMsgSelecionarDuasTripulacoes);
        return;
    }
    const int n = static_cast<int>(esc_.tripulacoes.size());
    // The recorded selection must still name two crews that both work the
    // recorded run: an exchange never moves a day off.
    bool valida = jorSel_[k] && iTripOrigem_ >= 0 && iTripOrigem_ < n && iTripDestino_ >= 0 && iTripDestino_ < n;
    if (valida) {
        const auto& a = esc_.tripulacoes[static_cast<size_t>(iTripOrigem_)]->dias;
        const auto& b = esc_.tripulacoes[static_cast<size_t>(iTripDestino_)]->dias;
        valida = iDiaSel_ >= 0 && iDiaSel_ < static_cast<int>(a.size()) && iDiaSel_ < static_cast<int>(b.size()) &&
                 a[static_cast<size_t>(iDiaSel_)].iJornada != -1 && b[static_cast<size_t>(iDiaSel_)].iJornada != -1;
    }
    if (valida) {
        TTripEM& origem = *esc_.tripulacoes[static_cast<size_t>(iTripOrigem_)];
        TTripEM& destino = *esc_.tripulacoes[static_cast<size_t>(iTripDestino_)];
        TrocarDias(origem.dias, iDiaSel_, destino.dias);
        for (TTripEM* t : {&origem, &destino}) {
            t->tTrab = TempoTrabalhado(*t, estMes_);
            Avaliar(*t, esc_.tMedio, estMes_, parQztEM_, pesosEM_);
        }
    } else {
        porta_.Aviso(kMsgSelecionarJornada);
    }
    Reescrever();
}

void TFrmAltEscMensal::Reescrever() {
    for (Lado& l : lados_) {
        PrepararGrade(l);
        PreencherGrade(l, Selecionada(l.lista));
    }
}

}  // namespace qzt

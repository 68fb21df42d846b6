#include "janelas/frmaltescdiaria.h"

#include "janelas/frmfigura.h"
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/escdiaria_janela.h"
#include "base/tempo.h"
#include "janelas/dialogos.h"
#include "janelas/grade.h"

namespace qzt {

TFrmAltEscDiaria::TFrmAltEscDiaria(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED,
                                   const TPesosED& pesosED, const TSistema& sistema, PortaMensagens& porta)
    : QDialog(pai), esc_(esc), parQztED_(parQztED), pesosED_(pesosED), sistema_(sistema), porta_(porta) {
    setObjectName(QStringLiteral("FrmAltEscDiaria"));
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(NovoTitulo(QStringLiteral("Alterar escala diária"), this));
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
        l.grade->setObjectName(QStringLiteral("StrGTarTrip%1").arg(k + 1));
        auto* base = new QHBoxLayout;
        l.rotulo = NovoRotulo(k == 0 ? "LblTFncObjTrip1" : "LblTFncObjTrip2",
                              QStringLiteral("Valor da função objetivo da tripulação  : "), painel);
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
        connect(l.grade, &TGrade::DuploClique, this, [this, k] { MoverSelecionada(k); });
        return painel;
    };
    esquerda->addWidget(novoPainel(0), 1);
    auto* meio = new QHBoxLayout;
    QLabel* dica = NovoRotulo("LblDica",
                              QStringLiteral("Dê um  duplo clique em uma tarefa para mandá-la para a outra "
                                             "tripulação!"),
                              this);
    Negrito(dica);
    Colorir(dica, Qt::red);
    QPushButton* fechar = NovoBotao("BBtnFechar", QStringLiteral("&Fechar"), this);
    QPushButton* linhaTempo = NovoBotao("BBtnLinhaTempo", QStringLiteral("Linha do &tempo"), this);
    meio->addWidget(dica, 1);
    meio->addWidget(linhaTempo);
    meio->addWidget(fechar);
    esquerda->addLayout(meio);
    esquerda->addWidget(novoPainel(1), 1);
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
            const int i = Selecionada(lados_[k].lista);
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
    connect(linhaTempo, &QPushButton::clicked, this, [this] { BBtnLinhaTempoClick(); });
    connect(inserir, &QPushButton::clicked, this, [this] { BBtnInsTripClick(); });
    connect(remover, &QPushButton::clicked, this, [this] { BBtnRemTripClick(); });

    // The caption as the window has always shown it.
    setWindowTitle(QStringLiteral("QZT Sover v2.0 - Alterar escala diária"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    PrepararGrade(lados_[0]);
    PrepararGrade(lados_[1]);
    // The designed 631 x 425, grown to show every column of both grids.
    const int largura = lados_[0].grade->LarguraNecessaria() + 2 * 12 + direita->sizeHint().width() + 24;
    setFixedSize(QSize(largura, 560).expandedTo(QSize(631, 425)).expandedTo(minimumSizeHint()));
    CentrarNaTela(this);

    PreencherListas(static_cast<int>(esc_.tripulacoes.size()));
}

void TFrmAltEscDiaria::done(int resultado) {
    AvaliarEscala(esc_, parQztED_, pesosED_);
    QDialog::done(resultado);
}

void TFrmAltEscDiaria::PrepararGrade(Lado& l) {
    l.grade->Preencher(CabecalhosTarefas(), {});
    l.grade->DefinirCores(sistema_);
}

void TFrmAltEscDiaria::PreencherGrade(Lado& l, int i) {
    if (i < 0 || i >= static_cast<int>(esc_.tripulacoes.size())) return;
    const TTripED& trip = *esc_.tripulacoes[static_cast<size_t>(i)];
    l.grade->Preencher(CabecalhosTarefas(), LinhasTarefas(trip));
    l.valor->setText(QString::number(trip.custo));
    l.rotulo->setText(QStringLiteral("Valor da função objetivo da tripulação ") + QString::number(i) +
                      QStringLiteral(": "));
}

void TFrmAltEscDiaria::PreencherListas(int n) {
    for (Lado& l : lados_) {
        l.lista->clear();
        for (int i = 0; i < n; ++i) l.lista->addItem(QString::number(i));
    }
}

int TFrmAltEscDiaria::Selecionada(const QListWidget* lista) const {
    const QList<QListWidgetItem*> itens = lista->selectedItems();
    return itens.isEmpty() ? -1 : lista->row(itens.first());
}

void TFrmAltEscDiaria::SelecionarCelula(int k, int linha) {
    if (linha != 0) {
        const QString texto = lados_[k].grade->Texto(linha, 0).mid(8);
        int32_t posicao = 0;
        if (!texto.isEmpty() && texto != QStringLiteral("irtual!") &&
            TentarTextoParaInteiro(texto.toStdString(), posicao)) {
            iTarSel_ = posicao;
            tarSel_[k] = true;
        } else {
            tarSel_[k] = false;
        }
    }
    iTripOrigem_ = Selecionada(lados_[k].lista);
    iTripDestino_ = Selecionada(lados_[1 - k].lista);
}

void TFrmAltEscDiaria::MoverSelecionada(int k) {
    if (Selecionada(lados_[0].lista) < 0 || Selecionada(lados_[1].lista) < 0) {
        porta_.Aviso(kMsgSelecionarTripulacoes);
        return;
    }
    const int n = static_cast<int>(esc_.tripulacoes.size());
    // The recorded selection may name a crew or a task that no longer exists
    // (after earlier moves or removals): then there is no task to move.
    const bool valida = tarSel_[k] && iTripOrigem_ >= 0 && iTripOrigem_ < n && iTripDestino_ >= 0 &&
                        iTripDestino_ < n && iTarSel_ >= 0 &&
                        iTarSel_ < static_cast<int>(esc_.tripulacoes[static_cast<size_t>(iTripOrigem_)]->tarefas.size());
    if (valida) {
        TTripED& origem = *esc_.tripulacoes[static_cast<size_t>(iTripOrigem_)];
        TTripED& destino = *esc_.tripulacoes[static_cast<size_t>(iTripDestino_)];
        MoverTarefa(origem.tarefas, iTarSel_, destino.tarefas);
        AvaliarTripulacao(origem, parQztED_, pesosED_);
        AvaliarTripulacao(destino, parQztED_, pesosED_);
    } else {
        porta_.Aviso(kMsgSelecionarTarefa);
    }
    Reescrever();
}

void TFrmAltEscDiaria::Reescrever() {
    for (Lado& l : lados_) {
        PrepararGrade(l);
        PreencherGrade(l, Selecionada(l.lista));
    }
}

void TFrmAltEscDiaria::BBtnInsTripClick() {
    esc_.tripulacoes.push_back(std::make_unique<TTripED>());
    const QString numero = QString::number(static_cast<int>(esc_.tripulacoes.size()) - 1);
    for (Lado& l : lados_) l.lista->addItem(numero);
    porta_.Informacao("Tripulação " + numero.toStdString() + " inserida com sucesso!");
}

void TFrmAltEscDiaria::BBtnRemTripClick() {
    // The highest-numbered crew without tasks. An empty task list, not the
    // cached nTarefas, decides: a crew with tasks is never discarded.
    for (int i = static_cast<int>(esc_.tripulacoes.size()) - 1; i >= 0; --i) {
        if (!esc_.tripulacoes[static_cast<size_t>(i)]->tarefas.empty()) continue;
        esc_.tripulacoes.erase(esc_.tripulacoes.begin() + i);
        porta_.Informacao("Tripulação " + std::to_string(i) + " removida com sucesso!");
        PreencherListas(static_cast<int>(esc_.tripulacoes.size()));
        return;
    }
    porta_.Informacao(kMsgSemTripulacoesVazias);
}

void TFrmAltEscDiaria::BBtnLinhaTempoClick() {
    // A double click on a crew's row shows that crew in the first grid.
    TFrmLinhaTempo* aberta = nullptr;
    TFrmLinhaTempo dlg(this, esc_, parQztED_, pesosED_, sistema_, porta_, [this, &aberta](int32_t trip) {
        QListWidget* lista = lados_[0].lista;
        if (trip < lista->count()) {
            lista->setCurrentRow(trip);
            lista->item(trip)->setSelected(true);
        }
        if (aberta) aberta->accept();
    });
    aberta = &dlg;
    dlg.exec();
}

}  // namespace qzt

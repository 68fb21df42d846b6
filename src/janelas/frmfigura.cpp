/*
 * Windows that show a single picture. TFrmFigura holds a TVisaoFigura under a toolbar (zoom, fit
 * to width, print, save, close) and rebuilds the picture from the subclass's Montar each time
 * Atualizar is called. TFrmLinhaTempo (the daily timeline) and TFrmCalendario (the monthly
 * calendar) supply Montar. Given an editing session, they add an undo and redo row through
 * AdicionarEdicao and install drag callbacks on the view. inicioArraste picks what can be dragged,
 * alvoArraste previews the target with the session's prediction, and aoSoltar applies the move or
 * swap and reports it through AposEdicao. Two free functions open the daily editor on one crew and
 * attach a convergence chart to a run window.
 */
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
#include "janelas/desfazer.h"
#include "janelas/frmaltescdiaria.h"
#include "janelas/frmexecucao.h"
#include "janelas/visaoconvergencia.h"
#include "janelas/visaofigura.h"

namespace qzt {

namespace {

QPushButton* Botao(const QString& texto, const char* nome, QWidget* pai, const QString& dica = {}) {
    auto* b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // Without autoDefault, Enter in the dialog does not press whichever toolbar button last had
    // focus.
    b->setAutoDefault(false);
    if (!dica.isEmpty()) b->setToolTip(dica);
    return b;
}

}  // namespace

TFrmFigura::TFrmFigura(QWidget* pai, const TSistema& sistema, PortaMensagens& porta, const QString& titulo)
    : QDialog(pai), sistema_(sistema), porta_(porta), titulo_(titulo) {
    setWindowTitle(titulo);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    coluna_ = new QVBoxLayout(this);
    barra_ = new QHBoxLayout;
    coluna_->addLayout(barra_);
    visao_ = new TVisaoFigura(this);
    coluna_->addWidget(visao_, 1);

    auto* reduzir = Botao(QString::fromUtf8("−"), "BtnReduzir", this, QString::fromUtf8("Reduzir (Ctrl + roda)"));
    auto* ampliar = Botao(QStringLiteral("+"), "BtnAmpliar", this, QString::fromUtf8("Ampliar (Ctrl + roda)"));
    auto* ajustar = Botao(QString::fromUtf8("Ajustar"), "BtnAjustar", this, QString::fromUtf8("Ajustar à largura"));
    auto* imprimir = Botao(QString::fromUtf8("&Imprimir..."), "BtnImprimir", this);
    auto* salvar = Botao(QString::fromUtf8("&Salvar figura..."), "BtnSalvarFigura", this,
                         QString::fromUtf8("Salvar como PNG, SVG ou PDF"));
    auto* fechar = Botao(QString::fromUtf8("&Fechar"), "BtnFechar", this);
    for (QPushButton* b : {reduzir, ampliar}) b->setFixedWidth(32);
    // The stretch pushes the buttons to the right; subclasses insert their own controls at the
    // front of the bar, before it.
    barra_->addStretch(1);
    for (QPushButton* b : {reduzir, ampliar, ajustar, imprimir, salvar, fechar}) barra_->addWidget(b);
    connect(reduzir, &QPushButton::clicked, this, [this] { visao_->Reduzir(); });
    connect(ampliar, &QPushButton::clicked, this, [this] { visao_->Ampliar(); });
    connect(ajustar, &QPushButton::clicked, this, [this] { visao_->AjustarLargura(); });
    connect(imprimir, &QPushButton::clicked, this, [this] {
        // Printing and saving use MontarParaArquivo, which in the timeline leaves out the
        // editing-only row, and they do nothing while no picture is shown.
        if (visao_->FiguraAtual()) ImprimirFigura(this, *MontarParaArquivo(), titulo_);
    });
    connect(salvar, &QPushButton::clicked, this, [this] {
        if (visao_->FiguraAtual()) SalvarFiguraComo(this, *MontarParaArquivo(), titulo_, porta_, escolherArquivo);
    });
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    // Most of the screen, at most the picture's own width.
    const QRect tela = pai && pai->screen() ? pai->screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(std::min(tela.width() - 40, 1240), std::min(tela.height() - 60, 900));
}

TFrmFigura::~TFrmFigura() = default;

void TFrmFigura::Atualizar() { visao_->Mostrar(Montar()); }

QString TFrmFigura::TextoEdicao() const { return lblEdicao_ ? lblEdicao_->text() : QString(); }

void TFrmFigura::AdicionarEdicao(HistoricoEdicao& historico, std::function<int64_t()> objetivo) {
    objetivo_ = std::move(objetivo);
    auto* linha = new QHBoxLayout;
    // The undo buttons call AposEdicao with the description of what was undone or redone.
    desfazer_ = std::make_unique<TBotoesDesfazer>(this, historico, [this](const QString& feito) { AposEdicao(feito); });
    lblFObj_ = new QLabel(this);
    lblFObj_->setObjectName(QStringLiteral("LblFObjEdicao"));
    QFont negrito = lblFObj_->font();
    negrito.setBold(true);
    lblFObj_->setFont(negrito);
    lblEdicao_ = new QLabel(this);
    lblEdicao_->setObjectName(QStringLiteral("LblEdicao"));
    lblEdicao_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblEdicao_->setWordWrap(true);
    lblEdicao_->setMinimumWidth(0);
    // With an ignored horizontal policy, a long edit text wraps inside the available width instead
    // of widening the window.
    lblEdicao_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    desfazer_->MenuEm(&Visao());
    linha->addWidget(desfazer_->Desfazer());
    linha->addWidget(desfazer_->Refazer());
    linha->addSpacing(8);
    linha->addWidget(lblFObj_);
    linha->addSpacing(8);
    linha->addWidget(lblEdicao_, 1);
    // Index 1 places the edit row between the toolbar and the view.
    coluna_->insertLayout(1, linha);
    // This first call draws the picture and sets the buttons and the objective value, which is why
    // the constructors call Atualizar only when there is no session.
    AposEdicao(QString());
}

void TFrmFigura::AposEdicao(const QString& texto) {
    Atualizar();
    if (desfazer_) desfazer_->Atualizar();
    // objetivo_ is read on each edit, so the label always shows the objective of the session's
    // current solution.
    if (lblFObj_) lblFObj_->setText(QString::fromUtf8("Função obj.: ") + QString::number(objetivo_()));
    if (lblEdicao_) {
        lblEdicao_->setText(texto);
        // The tooltip repeats the text in full when the label is too narrow for it.
        lblEdicao_->setToolTip(texto);
    }
}

void TFrmFigura::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The fit happens on the first show only; later shows keep the user's zoom.
    if (ajustada_) return;
    ajustada_ = true;
    // Once laid out, the first picture fits the width, unless that would make
    // it too small to read.
    QTimer::singleShot(0, this, [this] {
        const Figura* f = visao_->FiguraAtual();
        if (!f) return;
        const double z = (visao_->viewport()->width() - 2) / f->Tamanho().width();
        // The zoom applies only when it lies between 0.7 and 1. For example, a viewport 1002 wide
        // and a picture 1250 wide give 0.8, which is applied. A picture 1600 wide gives 0.625 and
        // stays at its current zoom.
        if (z < 1 && z >= 0.7) visao_->DefinirZoom(z);
    });
}

TFrmLinhaTempo::TFrmLinhaTempo(QWidget* pai, const TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                               const TSistema& sistema, PortaMensagens& porta, std::function<void(int32_t)> editar,
                               SessaoEdicaoDiaria* sessao)
    : TFrmFigura(pai, sistema, porta, QString::fromUtf8("Linha do tempo da escala diária")),
      sessao_(sessao), esc_(esc), par_(par), pesos_(pesos) {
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
        // Colour by vehicle or by line is offered only in the per-crew view.
        cbxCor_->setEnabled(i == 0);
        Atualizar();
    });
    connect(cbxCor_, &QComboBox::currentIndexChanged, this, [this] { Atualizar(); });
    if (editar) {
        Visao().aoClicarDuasVezes = [this, editar](int32_t trip) {
            editar(trip);
            // With a session, the current edit text is shown again while the objective and undo
            // buttons refresh; without a session, the picture is only redrawn.
            if (sessao_) AposEdicao(TextoEdicao());
            else Atualizar();
        };
    }
    if (sessao_) {
        AdicionarEdicao(sessao_->Historico(), [this] { return sessao_->Escala().fObj; });
        PermitirArrastar();
    } else {
        Atualizar();
    }
}

namespace {

QString Custos(int32_t trip, int64_t antes, int64_t depois) {
    return QString::fromUtf8("tripulação %1: %2 → %3").arg(trip).arg(antes).arg(depois);
}

QString TextoMovimento(int32_t origem, int32_t k, int32_t destino, bool nova, const PrevisaoED& p) {
    return QString::fromUtf8("Tarefa %1 da tripulação %2 para a %3%4 — %5; %6; função obj.: %7 → %8")
        .arg(k)
        .arg(origem)
        .arg(nova ? QString::fromUtf8("nova tripulação ") : QString())
        .arg(destino)
        .arg(Custos(origem, p.custoOrigemAntes, p.custoOrigem), Custos(destino, p.custoDestinoAntes, p.custoDestino))
        .arg(p.fObjAntes)
        .arg(p.fObj);
}

}  // namespace

void TFrmLinhaTempo::PermitirArrastar() {
    // Outside the per-crew view there is no timeline to drag in, so all three callbacks do nothing
    // there.
    const auto figura = [this]() -> const LinhaTempoDiaria* {
        return cbxVisao_->currentIndex() == 0 ? dynamic_cast<const LinhaTempoDiaria*>(Visao().FiguraAtual()) : nullptr;
    };
    Visao().inicioArraste = [figura](QPointF de) -> QRectF {
        const LinhaTempoDiaria* f = figura();
        if (!f) return {};
        const LocalLinhaTempo l = f->LocalEm(de);
        // Dragging starts only on a task; any other point gives an empty rectangle.
        return l.tarefa >= 0 ? f->RetanguloDaTarefa(l.trip, l.tarefa) : QRectF();
    };
    Visao().alvoArraste = [this, figura](QPointF de, QPointF ate) {
        TVisaoFigura::Alvo alvo;
        const LinhaTempoDiaria* f = figura();
        if (!f) return alvo;
        const LocalLinhaTempo o = f->LocalEm(de), a = f->LocalEm(ate);
        // No target when the point is off the crews or on the origin crew, unless it is the
        // new-crew row.
        if (!a.novaTripulacao && (a.trip < 0 || a.trip == o.trip)) return alvo;
        alvo.realce = f->RetanguloDaTripulacao(a.novaTripulacao ? -1 : a.trip);
        alvo.valido = sessao_->PodeMover(o.trip, o.tarefa, a.novaTripulacao ? o.trip : a.trip);
        if (alvo.valido) {
            // A new crew is shown with the next number: with 12 crews (0 to 11) it appears as crew
            // 12.
            const int32_t destino = a.novaTripulacao ? sessao_->NumTripulacoes() : a.trip;
            alvo.texto = TextoMovimento(o.trip, o.tarefa, destino, a.novaTripulacao,
                                        sessao_->Prever(o.trip, o.tarefa, a.novaTripulacao ? -1 : a.trip))
                             .replace(QString::fromUtf8(" — "), QStringLiteral("\n"))
                             .replace(QStringLiteral("; "), QStringLiteral("\n"));
        }
        return alvo;
    };
    Visao().aoSoltar = [this, figura](QPointF de, QPointF ate) {
        const LinhaTempoDiaria* f = figura();
        if (!f) return;
        const LocalLinhaTempo o = f->LocalEm(de), a = f->LocalEm(ate);
        // The prediction is taken before moving, since its "before" figures describe the solution
        // that the move replaces.
        const PrevisaoED p = sessao_->Prever(o.trip, o.tarefa, a.novaTripulacao ? -1 : a.trip);
        int32_t destino = a.trip;
        if (a.novaTripulacao) {
            // The session returns the new crew's number, or a negative value when the move fails.
            destino = sessao_->MoverParaNova(o.trip, o.tarefa);
            if (destino < 0) return;
        } else if (a.trip == o.trip || !sessao_->Mover(o.trip, o.tarefa, a.trip)) {
            return;
        }
        AposEdicao(TextoMovimento(o.trip, o.tarefa, destino, a.novaTripulacao, p));
    };
}

// The empty row that receives a task for a new crew is drawn only while editing; files never get
// it.
std::unique_ptr<Figura> TFrmLinhaTempo::Montar() const { return Montar(sessao_ != nullptr); }

std::unique_ptr<Figura> TFrmLinhaTempo::MontarParaArquivo() const { return Montar(false); }

std::unique_ptr<Figura> TFrmLinhaTempo::Montar(bool linhaNova) const {
    OpcoesLinhaTempo op;
    op.linhaNovaTripulacao = linhaNova;
    // Combo index 1 means per vehicle and colour by line; index 0 means per crew and colour by
    // vehicle.
    op.visao = cbxVisao_->currentIndex() == 1 ? VisaoDiaria::PorVeiculo : VisaoDiaria::PorTripulacao;
    op.cor = cbxCor_->currentIndex() == 1 ? CorBarras::Linha : CorBarras::Veiculo;
    op.cores = Cores();
    return std::make_unique<LinhaTempoDiaria>(esc_, par_, pesos_, op);
}

TFrmCalendario::TFrmCalendario(QWidget* pai, const TEscMensal& esc, const TEstruturaMes& estMes,
                               const TParQztEM& par, const TPesosEM& pesos, const TSistema& sistema,
                               PortaMensagens& porta, SessaoEdicaoMensal* sessao)
    : TFrmFigura(pai, sistema, porta, QString::fromUtf8("Calendário da escala mensal")),
      sessao_(sessao), esc_(esc), estMes_(estMes), par_(par), pesos_(pesos) {
    setObjectName(QStringLiteral("FrmCalendario"));
    if (sessao_) {
        AdicionarEdicao(sessao_->Historico(), [this] { return sessao_->Escala().fObj; });
        PermitirArrastar();
    } else {
        Atualizar();
    }
}

namespace {

QString TextoTroca(int32_t a, int32_t b, int32_t periodo, const TEstruturaMes& estMes, const PrevisaoEM& p) {
    // The run's days, as the calendar numbers them.
    int32_t primeiro = 1;
    // The first day of a period is 1 plus the days of all earlier periods. For example, with
    // period lengths 1, 2, 1, period 1 covers "dias 2 a 3" and period 2 covers "dia 4".
    for (int32_t k = 0; k < periodo && static_cast<size_t>(k) < estMes.dias.size(); ++k)
        primeiro += estMes.dias[static_cast<size_t>(k)].nDias;
    // A period past the month's structure is counted as one day.
    const int32_t n = static_cast<size_t>(periodo) < estMes.dias.size() ? estMes.dias[static_cast<size_t>(periodo)].nDias : 1;
    const QString dias = n > 1 ? QString::fromUtf8("dias %1 a %2").arg(primeiro).arg(primeiro + n - 1)
                               : QString::fromUtf8("dia %1").arg(primeiro);
    return QString::fromUtf8("Jornada %1 (%2) trocada entre as tripulações %3 e %4 — %5; %6; função obj.: %7 → %8")
        .arg(periodo)
        .arg(dias)
        .arg(a)
        .arg(b)
        .arg(Custos(a, p.custoAAntes, p.custoA), Custos(b, p.custoBAntes, p.custoB))
        .arg(p.fObjAntes)
        .arg(p.fObj);
}

}  // namespace

void TFrmCalendario::PermitirArrastar() {
    const auto figura = [this] { return dynamic_cast<const CalendarioMensal*>(Visao().FiguraAtual()); };
    Visao().inicioArraste = [figura](QPointF de) -> QRectF {
        const CalendarioMensal* f = figura();
        if (!f) return {};
        const LocalCalendario l = f->LocalEm(de);
        // Only worked periods can be dragged; days off give an empty rectangle.
        return l.trabalhado ? f->RetanguloDoPeriodo(l.trip, l.periodo) : QRectF();
    };
    Visao().alvoArraste = [this, figura](QPointF de, QPointF ate) {
        TVisaoFigura::Alvo alvo;
        const CalendarioMensal* f = figura();
        if (!f) return alvo;
        const LocalCalendario o = f->LocalEm(de);
        const int32_t b = f->TripulacaoEm(ate);
        if (b < 0 || b == o.trip) return alvo;
        // Anywhere in the target crew's row counts; the highlight falls on the same period in that
        // row.
        alvo.realce = f->RetanguloDoPeriodo(b, o.periodo);
        alvo.valido = sessao_->PodeTrocar(o.trip, b, o.periodo);
        alvo.texto = alvo.valido
                         ? TextoTroca(o.trip, b, o.periodo, sessao_->EstMes(), sessao_->Prever(o.trip, b, o.periodo))
                               .replace(QString::fromUtf8(" — "), QStringLiteral("\n"))
                               .replace(QStringLiteral("; "), QStringLiteral("\n"))
                         : QString::fromUtf8("A tripulação %1 está de folga nesse período: só se trocam jornadas "
                                             "de tripulações que trabalham nele.")
                               .arg(b);
        return alvo;
    };
    Visao().aoSoltar = [this, figura](QPointF de, QPointF ate) {
        const CalendarioMensal* f = figura();
        if (!f) return;
        const LocalCalendario o = f->LocalEm(de);
        const int32_t b = f->TripulacaoEm(ate);
        if (b == o.trip) return;
        // The prediction is taken before the swap, so that its "before" costs describe the
        // solution the swap replaces.
        const PrevisaoEM p = sessao_->Prever(o.trip, b, o.periodo);
        if (!sessao_->Trocar(o.trip, b, o.periodo)) return;
        AposEdicao(TextoTroca(o.trip, b, o.periodo, sessao_->EstMes(), p));
    };
}

std::unique_ptr<Figura> TFrmCalendario::Montar() const {
    OpcoesCalendario op;
    op.cores = Cores();
    return std::make_unique<CalendarioMensal>(esc_, estMes_, par_, pesos_, op);
}

void AbrirEditorNaTripulacao(QWidget* pai, TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                             const TSistema& sistema, PortaMensagens& porta, int32_t trip, SessaoEdicaoDiaria* sessao) {
    TFrmAltEscDiaria dlg(pai, esc, par, pesos, sistema, porta, sessao);
    // The dialog's crew list is found by object name, and the crew is preselected only when its
    // number is within the list. The dialog then runs modally.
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
    // The run panel reports time, current and best cost; the last report, with fim set, closes the
    // chart's series through Concluir.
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

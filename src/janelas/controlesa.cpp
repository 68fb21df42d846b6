/*
 * Builds and drives a window's annealing run panel. The constructor creates the run buttons, the
 * grid of figures, the progress bar and its one-second timer, and wires the clicks. Passos
 * packages the start, run, finish and reheat steps. Executar hands them to
 * ExecutarComReaquecimento, and each button added by AdicionarMetodo calls them directly; Terminar
 * then clears the busy state. The flag emExecucao_ guards against a second run starting while one
 * is under way, because processEvents during a run can deliver another click. As observer,
 * MostrarAtual and MostrarMelhor only store values, while ProcessarEventos and
 * ProcessarEventosPeloRelogio throttle label writes and event handling by move counts and
 * steady_clock deadlines reset in the start step.
 */
#include "janelas/controlesa.h"

#include <QAction>
#include <QBoxLayout>
#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "base/datahora.h"
#include "janelas/dialogos.h"
#include "janelas/frmreaquecersa.h"

namespace qzt {

namespace {

QString Qs(const std::string& s) { return QString::fromStdString(s); }

const QColor kVerde(0, 128, 0);

// A caption label and its value label, both bold.
std::pair<QLabel*, QLabel*> NovoPar(const char* nomeTitulo, const QString& titulo, const char* nomeValor,
                                    const char* valor, QWidget* pai) {
    QLabel* t = NovoRotulo(nomeTitulo, titulo, pai);
    QLabel* v = NovoRotulo(nomeValor, QString::fromUtf8(valor), pai);
    Negrito(t);
    Negrito(v);
    return {t, v};
}

}  // namespace

TControleSA::TControleSA(QWidget* janela, TSimAnn& sa, PortaMensagens& porta, PortaJanelas& janelas,
                         const Aparencia& aparencia)
    : QObject(janela), janela_(janela), sa_(sa), porta_(porta), janelas_(janelas) {
    // The run buttons.
    grupo_ = new QGroupBox(QStringLiteral("S.Annealing"), janela);
    grupo_->setObjectName(QStringLiteral("GrpBSAnn"));
    // Both layouts are cast to QBoxLayout so the conditional has one type and the same addWidget
    // calls serve either orientation.
    QBoxLayout* caixa = aparencia.botoesEmColuna ? static_cast<QBoxLayout*>(new QVBoxLayout(grupo_))
                                                 : static_cast<QBoxLayout*>(new QHBoxLayout(grupo_));
    c_.executar = NovoBotao("BBtnExecutarSA", QStringLiteral("&Executar"), grupo_);
    c_.interromper = NovoBotao("BBtnInterromperSA", QStringLiteral("&Interromper"), grupo_);
    caixa->addWidget(c_.executar);
    caixa->addWidget(c_.interromper);

    // The run's figures.
    figuras_ = new QFrame(janela);
    figuras_->setObjectName(QStringLiteral("PnlSA"));
    figuras_->setFrameStyle(QFrame::Panel | (aparencia.figurasEmRelevo ? QFrame::Raised : QFrame::Sunken));
    gradeFiguras_ = new QGridLayout(figuras_);
    auto [lblTFOSC, lblFOSC] = NovoPar("LblTFOSC", QStringLiteral("Função objetivo da solução corrente...:"),
                                       "LblFOSC", "000000000000", figuras_);
    auto [lblTFOMS, lblFOMS] = NovoPar("LblTFOMS", QStringLiteral("Função objetivo da melhor solução.....:"),
                                       "LblFOMS", "000000000000", figuras_);
    auto [lblTTExec, lblTExec] =
        NovoPar("LblTTExec", QStringLiteral("Tempo de execução...:"), "LblTExec", "00:00:00", figuras_);
    auto [lblTTRest, lblTRes] =
        NovoPar("LblTTRest", QStringLiteral("Tempo restante..........:"), "LblTRes", "00:00:00", figuras_);
    auto [lblTTAtual, lblTAtual] =
        NovoPar("LblTTAtual", QStringLiteral("Temperatura atual......:"), "LblTAtual", "0000000", figuras_);
    Colorir(lblFOSC, Qt::red);
    Colorir(lblFOMS, kVerde);
    // With temposAEsquerda the times take columns 0–1 and the objectives 3–4, otherwise the
    // reverse; column 2 stays empty as a spacer.
    const int colObjetivos = aparencia.temposAEsquerda ? 3 : 0;
    const int colTempos = aparencia.temposAEsquerda ? 0 : 3;
    gradeFiguras_->addWidget(lblTFOSC, 0, colObjetivos);
    gradeFiguras_->addWidget(lblFOSC, 0, colObjetivos + 1);
    gradeFiguras_->addWidget(lblTFOMS, 1, colObjetivos);
    gradeFiguras_->addWidget(lblFOMS, 1, colObjetivos + 1);
    gradeFiguras_->addWidget(lblTTExec, 0, colTempos);
    gradeFiguras_->addWidget(lblTExec, 0, colTempos + 1);
    gradeFiguras_->addWidget(lblTTRest, 1, colTempos);
    gradeFiguras_->addWidget(lblTRes, 1, colTempos + 1);
    gradeFiguras_->addWidget(lblTTAtual, 2, colTempos);
    gradeFiguras_->addWidget(lblTAtual, 2, colTempos + 1);
    // The empty spacer column absorbs the spare width, so each caption stays next to its value.
    gradeFiguras_->setColumnStretch(2, 1);
    // Reserves room for 13 digits so the column does not widen as the objective grows during a
    // run.
    gradeFiguras_->setColumnMinimumWidth(colObjetivos + 1,
                                         lblFOSC->fontMetrics().horizontalAdvance(QStringLiteral("0000000000000")));
    // Reserves room for the temperature written in scientific form.
    gradeFiguras_->setColumnMinimumWidth(colTempos + 1,
                                         lblTAtual->fontMetrics().horizontalAdvance(QStringLiteral("0,0000E-00")));
    c_.fosc = lblFOSC;
    c_.foms = lblFOMS;
    c_.tExec = lblTExec;
    c_.tRes = lblTRes;
    c_.tAtual = lblTAtual;

    c_.progresso = new QProgressBar(janela);
    c_.progresso->setObjectName(QString::fromLatin1(aparencia.nomeProgresso));
    // Provisional range; Abrir replaces it with the run's time limit in seconds.
    c_.progresso->setRange(0, 100);
    c_.progresso->setTextVisible(false);

    c_.relogio = new QTimer(janela);
    c_.relogio->setObjectName(QString::fromLatin1(aparencia.nomeRelogio));
    // Each tick adds 1 to the bar, so the bar counts seconds: with tMP = 5 its maximum of 300 is
    // reached after five minutes of running.
    c_.relogio->setInterval(1000);

    // The default reheat offer is a modal dialog; exec blocks until the user closes it.
    reaquecer = [this](TSimAnn& s) {
        TFrmReaquecerSA dlg(janela_, s, porta_);
        dlg.exec();
    };
    connect(c_.relogio, &QTimer::timeout, this, [this] { c_.progresso->setValue(c_.progresso->value() + 1); });
    connect(c_.executar, &QPushButton::clicked, this, [this] { Executar(); });
    connect(c_.interromper, &QPushButton::clicked, this, [this] { Interromper(); });
}

void TControleSA::DefinirExecucao(Executor executar, std::function<void()> atualizar) {
    executar_ = std::move(executar);
    atualizar_ = std::move(atualizar);
}

void TControleSA::DefinirOcupados(std::vector<QWidget*> outros, std::vector<QAction*> acoes,
                                  std::vector<QWidget*> ocupados) {
    c_.outros = std::move(outros);
    c_.acoes = std::move(acoes);
    c_.ocupados = std::move(ocupados);
    // The group and the figures frame always get the busy cursor, appended after the caller's
    // widgets.
    c_.ocupados.insert(c_.ocupados.end(), {grupo_, figuras_});
}

QPushButton* TControleSA::AdicionarMetodo(const char* nome, const QString& texto, Executor executar) {
    QPushButton* b = NovoBotao(nome, texto, grupo_);
    grupo_->layout()->addWidget(b);
    c_.metodos.push_back(b);
    connect(b, &QPushButton::clicked, this, [this, executar = std::move(executar)] {
        if (emExecucao_) return;
        emExecucao_ = true;
        // The annealing's "&Executar" is as it was before this run.
        const bool executarAntes = c_.executar->isEnabled();
        // The steps are called directly, so there is no impedimento test, no settings test and no
        // reheat offer.
        const PassosExecucao passos = Passos(executar);
        passos.iniciar();
        passos.rodar();
        passos.terminar();
        Terminar();
        c_.executar->setEnabled(executarAntes);
    });
    return b;
}

QLabel* TControleSA::AdicionarFigura(const char* nomeTitulo, const QString& titulo, const char* nomeValor) {
    auto [t, v] = NovoPar(nomeTitulo, titulo, nomeValor, "", figuras_);
    // New pairs go below the last row in columns 0 and 1; after the constructor rowCount is 3, so
    // the first added figure lands in row 3.
    const int linha = gradeFiguras_->rowCount();
    gradeFiguras_->addWidget(t, linha, 0);
    gradeFiguras_->addWidget(v, linha, 1);
    return v;
}

void TControleSA::Abrir() {
    // The start temperature is shown before Reiniciar, and the time left is read after it, from
    // the reset state.
    c_.tAtual->setText(Qs(TextoTemperatura(sa_.tI)));
    sa_.Reiniciar();
    c_.tRes->setText(Qs(TextoTempoRestante(sa_)));
    // A time limit in minutes becomes a range in seconds: tMP = 10 gives 0..600, and a negative
    // tMP is clamped to 0.
    c_.progresso->setRange(0, std::max(0, sa_.tMP) * 60);
    c_.progresso->setValue(0);
    c_.executar->setEnabled(true);
    c_.interromper->setEnabled(false);
    for (QPushButton* b : c_.metodos) b->setEnabled(true);
}

void TControleSA::Ocupado(bool sim) {
    for (QWidget* w : c_.ocupados) {
        if (sim) w->setCursor(Qt::BusyCursor);
        else w->unsetCursor();
    }
    for (QWidget* w : c_.outros) w->setEnabled(!sim);
    for (QPushButton* b : c_.metodos) b->setEnabled(!sim);
    for (QAction* a : c_.acoes) a->setEnabled(!sim);
}

PassosExecucao TControleSA::Passos(const Executor& executar) {
    PassosExecucao p;
    // Resets the throttle: the clock is read after 256 moves, and neither events nor labels are
    // served before 15 ms have passed.
    p.iniciar = [this] {
        c_.relogio->start();
        Ocupado(true);
        c_.interromper->setEnabled(true);
        c_.executar->setEnabled(false);
        atualNovo_ = melhorNovo_ = false;
        contagem_ = kMovimentosEntreConsultas;
        proximosEventos_ = std::chrono::steady_clock::now() + kIntervaloEventos;
        proximosRotulos_ = proximosEventos_;
    };
    // `executar` is captured by reference, so it must outlive every call of this step.
    p.rodar = [this, &executar] {
        // Wall time is measured in days with AgoraDias and added as seconds to the total over
        // runs. inicioExecucao_ lets the clock-driven callback estimate time within this run.
        const double inicio = AgoraDias();
        inicioExecucao_ = std::chrono::steady_clock::now();
        const ExecucaoUnica e = executar(*this);
        segundos_ += (AgoraDias() - inicio) * kSegundosPorDia;
        iteracoes_ += e.iteracoes;
        ++execucoes_;
        // The final report, with fim true, is sent only once both objectives have been seen.
        if (acompanhar && objetivosVistos_) acompanhar(segundos_, atual_, melhor_, true);
        return e;
    };
    p.terminar = [this] {
        if (atualizar_) atualizar_();
    };
    // The clock stops so the progress bar does not advance while the reheat dialog is open.
    p.reaquecer = [this](TSimAnn& s) {
        c_.relogio->stop();
        reaquecer(s);
    };
    return p;
}

void TControleSA::Terminar() {
    c_.interromper->setEnabled(false);
    Ocupado(false);
    c_.relogio->stop();
    emExecucao_ = false;
}

void TControleSA::Executar() {
    // A click that reaches the window while an interrupted run is still
    // unwinding must not start a second run inside the first.
    if (emExecucao_) return;
    emExecucao_ = true;
    const ResultadoExecucao r =
        ExecutarComReaquecimento(sa_, porta_, janelas_, impedimento ? impedimento() : std::string(), Passos(executar_));
    // Only a completed run goes through Terminar; any other result just clears the guard.
    if (r == ResultadoExecucao::Executado) {
        Terminar();
        return;
    }
    emExecucao_ = false;
    // If the settings were refused and are valid once the dialog closes, Abrir resets the
    // temperature, the time left and the progress range.
    if (r == ResultadoExecucao::ParametrosInvalidos && sa_.Verificar()) Abrir();
}

void TControleSA::Interromper() {
    // "&Executar" is enabled at once, so a continuation can be asked for while the engine is still
    // winding down after seeing the flag.
    c_.executar->setEnabled(true);
    sa_.interromper = 1;
}

void TControleSA::MostrarObjetivo(int64_t fObj) {
    c_.fosc->setText(QString::number(fObj));
    c_.foms->setText(QString::number(fObj));
}

void TControleSA::AtualizarTempos() {
    c_.tRes->setText(Qs(TextoTempoRestante(sa_)));
    // "&Interromper" is disabled only by Terminar, and "&Executar" is enabled after an interrupt.
    // Both disabled therefore means the last run ended without an interrupt, and the bar is filled
    // even if the clock ticks fell short.
    if (!c_.executar->isEnabled() && !c_.interromper->isEnabled()) c_.progresso->setValue(c_.progresso->maximum());
}

void TControleSA::MostrarAtual(int64_t fObj) {
    atual_ = fObj;
    atualNovo_ = true;
}

void TControleSA::MostrarMelhor(int64_t fObj) {
    melhor_ = fObj;
    melhorNovo_ = true;
    objetivosVistos_ = true;  // a run reports the current objective first
}

void TControleSA::MostrarObjetivos() {
    if (atualNovo_) c_.fosc->setText(QString::number(atual_));
    if (melhorNovo_) c_.foms->setText(QString::number(melhor_));
    // Clearing the flags means the next write repaints only a label whose value was reported
    // again.
    atualNovo_ = melhorNovo_ = false;
}

void TControleSA::MostrarFim(double tExecDias, long double T) {
    // Writes any objectives still pending, since the last throttled write may be up to 100 ms old.
    MostrarObjetivos();
    c_.tExec->setText(Qs(TextoDuracao(tExecDias)));
    c_.tAtual->setText(Qs(TextoTemperatura(T)));
}

void TControleSA::ProcessarEventos() {
    // With 256 moves between looks, the clock is read once per 256 calls.
    if (--contagem_ > 0) return;
    contagem_ = kMovimentosEntreConsultas;
    ProcessarEventosPeloRelogio();
}

void TControleSA::ProcessarEventosPeloRelogio() {
    const auto agora = std::chrono::steady_clock::now();
    if (agora < proximosEventos_) return;
    // Label writes follow a separate 100 ms deadline, checked only when the 15 ms deadline has
    // passed.
    if (agora >= proximosRotulos_) {
        MostrarObjetivos();
        proximosRotulos_ = agora + kIntervaloRotulos;
    }
    if (acompanhar && objetivosVistos_) {
        // Seconds reported are the total of earlier runs plus the time elapsed in the current one.
        acompanhar(segundos_ + std::chrono::duration<double>(agora - inicioExecucao_).count(), atual_, melhor_, false);
    }
    QCoreApplication::processEvents();
    // The next deadline counts from after processEvents returns, so time spent handling events
    // does not use up the 15 ms.
    proximosEventos_ = std::chrono::steady_clock::now() + kIntervaloEventos;
}

}  // namespace qzt

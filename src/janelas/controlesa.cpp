#include "janelas/controlesa.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "app/execucao.h"
#include "base/datahora.h"
#include "janelas/frmreaquecersa.h"

namespace qzt {

namespace {
QString Qs(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

TControleSA::TControleSA(QWidget* janela, TSimAnn& sa, PortaMensagens& porta, Controles controles,
                         Executor executar, std::function<void()> atualizar)
    : QObject(janela), janela_(janela), sa_(sa), porta_(porta), c_(std::move(controles)),
      executar_(std::move(executar)), atualizar_(std::move(atualizar)) {
    reaquecer = [this](TSimAnn& s) {
        TFrmReaquecerSA dlg(janela_, s, porta_);
        dlg.exec();
    };
    c_.relogio->setInterval(1000);
    c_.relogio->stop();
    connect(c_.relogio, &QTimer::timeout, this, [this] { c_.progresso->setValue(c_.progresso->value() + 1); });
    connect(c_.executar, &QPushButton::clicked, this, [this] { Executar(); });
    connect(c_.interromper, &QPushButton::clicked, this, [this] { Interromper(); });
}

void TControleSA::Abrir() {
    c_.tAtual->setText(Qs(TextoTemperatura(sa_.tI)));
    sa_.Reiniciar();
    c_.progresso->setRange(0, std::max(0, sa_.tMP) * 60);
    c_.progresso->setValue(0);
    c_.executar->setEnabled(true);
    c_.interromper->setEnabled(false);
}

void TControleSA::Ocupado(bool sim) {
    for (QWidget* w : c_.ocupados) {
        if (sim) w->setCursor(Qt::BusyCursor);
        else w->unsetCursor();
    }
    for (QWidget* w : c_.outros) w->setEnabled(!sim);
    for (QAction* a : c_.acoes) a->setEnabled(!sim);
}

void TControleSA::Executar() {
    // A click that reaches the window while an interrupted run is still
    // unwinding must not start a second run inside the first.
    if (emExecucao_) return;
    if (!sa_.Verificar()) {
        porta_.Erro(kMsgSimAnnInvalido);
        return;
    }
    if (impedimento) {
        const std::string motivo = impedimento();
        if (!motivo.empty()) {
            porta_.Aviso(motivo);
            return;
        }
    }
    emExecucao_ = true;
    for (;;) {
        c_.relogio->start();
        Ocupado(true);
        c_.interromper->setEnabled(true);
        c_.executar->setEnabled(false);

        atualNovo_ = melhorNovo_ = false;
        contagem_ = kMovimentosEntreConsultas;
        proximosEventos_ = std::chrono::steady_clock::now() + kIntervaloEventos;
        proximosRotulos_ = proximosEventos_;
        const double inicio = AgoraDias();
        const Execucao e = executar_(*this);
        segundos_ += (AgoraDias() - inicio) * kSegundosPorDia;
        iteracoes_ += e.iteracoes;

        atualizar_();
        if (!OferecerReaquecimento(sa_)) break;
        // The dialog answers either way; the run then starts again.
        c_.relogio->stop();
        reaquecer(sa_);
    }
    c_.interromper->setEnabled(false);
    Ocupado(false);
    c_.relogio->stop();
    emExecucao_ = false;
}

void TControleSA::Interromper() {
    c_.executar->setEnabled(true);
    sa_.interromper = 1;
}

void TControleSA::AtualizarTempos() {
    c_.tRes->setText(Qs(TextoTempoRestante(sa_)));
    if (!c_.executar->isEnabled() && !c_.interromper->isEnabled()) c_.progresso->setValue(c_.progresso->maximum());
}

void TControleSA::MostrarAtual(int64_t fObj) {
    atual_ = fObj;
    atualNovo_ = true;
}

void TControleSA::MostrarMelhor(int64_t fObj) {
    melhor_ = fObj;
    melhorNovo_ = true;
}

void TControleSA::MostrarObjetivos() {
    if (atualNovo_) c_.fosc->setText(QString::number(atual_));
    if (melhorNovo_) c_.foms->setText(QString::number(melhor_));
    atualNovo_ = melhorNovo_ = false;
}

void TControleSA::MostrarFim(double tExecDias, long double T) {
    MostrarObjetivos();
    c_.tExec->setText(Qs(TextoDuracao(tExecDias)));
    c_.tAtual->setText(Qs(TextoTemperatura(T)));
}

void TControleSA::ProcessarEventos() {
    if (--contagem_ > 0) return;
    contagem_ = kMovimentosEntreConsultas;
    const auto agora = std::chrono::steady_clock::now();
    if (agora < proximosEventos_) return;
    if (agora >= proximosRotulos_) {
        MostrarObjetivos();
        proximosRotulos_ = agora + kIntervaloRotulos;
    }
    QCoreApplication::processEvents();
    proximosEventos_ = std::chrono::steady_clock::now() + kIntervaloEventos;
}

}  // namespace qzt

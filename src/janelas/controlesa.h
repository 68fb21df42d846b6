#pragma once
// The run control of the run windows (the daily schedule window, and the
// monthly roster window alike): "&Executar" runs the annealing on the
// user-interface thread, "&Interromper" stops it before its next move and a
// later "&Executar" continues it; a one-second timer moves the progress bar;
// after every run the reheat dialog is offered while the run froze early.
//
// It is also the run's observer. The engine calls ProcessarEventos before
// every move, so that call stays cheap: it counts moves, looks at the clock
// every few hundred of them and lets the window system process its pending
// events at most every 15 ms. The figures that the run reports are kept and
// written into the labels at such a moment when 100 ms have passed since they
// were last written (and at the end of the run): a burst of new best
// solutions costs no repaint each, and the repaints of the labels (on a
// virtual display they cost a monthly run several percent of its moves when
// made every 15 ms) stay few.
#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/mensagens.h"
#include "otimizacao/simann.h"
#include "parametros/parametros.h"

class QAction;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

namespace qzt {

class TControleSA : public QObject, public ObservadorSA {
public:
    // The controls of the window that the run control drives.
    struct Controles {
        QPushButton* executar = nullptr;     // "&Executar"
        QPushButton* interromper = nullptr;  // "&Interromper"
        QProgressBar* progresso = nullptr;
        QTimer* relogio = nullptr;           // the one-second tick of the progress bar
        QLabel* fosc = nullptr;              // current objective
        QLabel* foms = nullptr;              // best objective
        QLabel* tExec = nullptr;             // processing time used
        QLabel* tRes = nullptr;              // processing time left
        QLabel* tAtual = nullptr;            // temperature
        std::vector<QWidget*> outros;        // the other buttons: disabled during a run
        std::vector<QAction*> acoes;         // menu items disabled during a run
        std::vector<QWidget*> ocupados;      // show the busy cursor during a run
    };

    // How a run ended and how many moves it made.
    struct Execucao {
        FimSA fim = FimSA::CriterioDeParada;
        int64_t iteracoes = 0;
    };
    // Runs the annealing once on the window's solution, reporting to the
    // observer it is given.
    using Executor = std::function<Execucao(ObservadorSA&)>;

    // `atualizar` refreshes the window's grid and labels after each run.
    TControleSA(QWidget* janela, TSimAnn& sa, PortaMensagens& porta, Controles controles, Executor executar,
                std::function<void()> atualizar);

    // The window opens: the temperature tI in its label, Reiniciar, the
    // progress bar from 0 to tMP x 60 seconds; "&Executar" enabled,
    // "&Interromper" not.
    void Abrir();
    // "&Executar": refused with kMsgSimAnnInvalido when the settings fail
    // their test, and with the warning `impedimento` gives when it gives one;
    // ignored while a run is under way.
    void Executar();
    // "&Interromper": enables "&Executar" and asks the run to stop.
    void Interromper();
    bool EmExecucao() const { return emExecucao_; }

    // Part of the window's refresh: the time left, and a full progress bar
    // once a run has ended by its stop test ("&Executar" and "&Interromper"
    // both disabled).
    void AtualizarTempos();

    // Why the window's solution admits no run (an empty text: it does). By
    // default every run may start.
    std::function<std::string()> impedimento;

    // The reheat offer's dialog; by default the reheat dialog over the window.
    // Tests and the screenshot tool may replace it.
    std::function<void(TSimAnn&)> reaquecer;

    // Moves made and seconds spent in runs since the window opened (for
    // measurements).
    int64_t Iteracoes() const { return iteracoes_; }
    double SegundosDeExecucao() const { return segundos_; }

    // ObservadorSA
    void MostrarAtual(int64_t fObj) override;
    void MostrarMelhor(int64_t fObj) override;
    void MostrarFim(double tExecDias, long double T) override;
    void ProcessarEventos() override;

private:
    void Ocupado(bool sim);
    void MostrarObjetivos();

    QWidget* janela_;
    TSimAnn& sa_;
    PortaMensagens& porta_;
    Controles c_;
    Executor executar_;
    std::function<void()> atualizar_;
    bool emExecucao_ = false;

    // Observer state.
    static constexpr int kMovimentosEntreConsultas = 256;
    static constexpr std::chrono::milliseconds kIntervaloEventos{15};
    static constexpr std::chrono::milliseconds kIntervaloRotulos{100};
    int contagem_ = kMovimentosEntreConsultas;
    std::chrono::steady_clock::time_point proximosEventos_{};
    std::chrono::steady_clock::time_point proximosRotulos_{};
    int64_t atual_ = 0, melhor_ = 0;
    bool atualNovo_ = false, melhorNovo_ = false;

    int64_t iteracoes_ = 0;
    double segundos_ = 0;
};

}  // namespace qzt

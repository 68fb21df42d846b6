#pragma once
// The run panel of the run windows (the daily schedule window and the monthly
// roster window alike): the "S.Annealing" button group ("&Executar",
// "&Interromper"), the frame with the run's figures (current and best
// objective, time used and left, temperature), the progress bar and its
// one-second clock. "&Executar" runs the method on the user-interface
// thread, "&Interromper" stops it before its next move and a later
// "&Executar" continues it. The rules of a run (settings refused, the reheat
// offer after a run that froze early) are those of ExecutarComReaquecimento
// in app/execucao.h; this class only drives the widgets.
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
//
// A second run method (one that runs once, without the reheat offer) is
// added with AdicionarMetodo: its button joins the run group and its run is
// driven by the same panel (busy state, "&Interromper" through
// TSimAnn::interromper, progress bar, clock); extra figures of such a method
// (a bound, a gap) are added with AdicionarFigura.
#include <QObject>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/execucao.h"
#include "app/portas.h"
#include "base/mensagens.h"
#include "otimizacao/simann.h"
#include "parametros/parametros.h"

class QAction;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

namespace qzt {

class TControleSA : public QObject, public ObservadorSA {
public:
    // How the panel is laid out in its window.
    struct Aparencia {
        const char* nomeProgresso = "";  // object names of the progress bar
        const char* nomeRelogio = "";    // and of its clock
        bool botoesEmColuna = false;     // the run buttons stacked (else side by side)
        bool temposAEsquerda = false;    // the times left of the objectives (else right)
        bool figurasEmRelevo = false;    // the figures' frame raised (else sunken)
    };

    // Runs the method once on the window's solution, reporting to the
    // observer it is given.
    using Executor = std::function<ExecucaoUnica(ObservadorSA&)>;

    // The widgets are created as children of `janela`; the window places
    // Grupo(), Figuras() and Progresso() in its layout.
    TControleSA(QWidget* janela, TSimAnn& sa, PortaMensagens& porta, PortaJanelas& janelas,
                const Aparencia& aparencia);

    // The annealing: what one run does, and what refreshes the window after
    // each run.
    void DefinirExecucao(Executor executar, std::function<void()> atualizar);
    // Disabled during a run (the other buttons), menu items disabled during
    // a run, widgets that show the busy cursor during a run.
    void DefinirOcupados(std::vector<QWidget*> outros, std::vector<QAction*> acoes,
                         std::vector<QWidget*> ocupados);

    // A second run command: a button in the run group that runs `executar`
    // once (no reheat offer) under the same run control. The settings of the
    // annealing are not tested for it.
    QPushButton* AdicionarMetodo(const char* nome, const QString& texto, Executor executar);
    // A caption and value pair added below the figures (both bold); the value
    // label is returned for the method to write.
    QLabel* AdicionarFigura(const char* nomeTitulo, const QString& titulo, const char* nomeValor);

    QGroupBox* Grupo() const { return grupo_; }
    QFrame* Figuras() const { return figuras_; }
    QProgressBar* Progresso() const { return c_.progresso; }

    // The window opens: the temperature tI in its label, Reiniciar, the
    // progress bar from 0 to tMP x 60 seconds; "&Executar" enabled,
    // "&Interromper" not.
    void Abrir();
    // "&Executar": see ExecutarComReaquecimento; ignored while a run is
    // under way. After the settings dialog that a refusal offers, the window
    // opens its run again (new temperature, time limit and progress range).
    void Executar();
    // "&Interromper": enables "&Executar" and asks the run to stop.
    void Interromper();
    bool EmExecucao() const { return emExecucao_; }
    // The objectives shown as those of the window's solution.
    void MostrarObjetivo(int64_t fObj);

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

    // When set, called at the moments the window serves its events during a
    // run (at most every 15 ms) and once at the end of each run (`fim`), with
    // the seconds spent in runs since the window opened and the last current
    // and best objectives reported: the convergence chart.
    std::function<void(double segundos, int64_t atual, int64_t melhor, bool fim)> acompanhar;

    // Moves made and seconds spent in runs since the window opened (for
    // measurements).
    int64_t Iteracoes() const { return iteracoes_; }
    double SegundosDeExecucao() const { return segundos_; }
    // Runs made since the window opened (a reheat's run counted apart).
    int Execucoes() const { return execucoes_; }

    // ObservadorSA
    void MostrarAtual(int64_t fObj) override;
    void MostrarMelhor(int64_t fObj) override;
    void MostrarFim(double tExecDias, long double T) override;
    void ProcessarEventos() override;
    // The same for a method whose calls are few and far between (the exact
    // method): no count of moves, only the clock.
    void ProcessarEventosPeloRelogio();

private:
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
        std::vector<QPushButton*> metodos;   // further run commands
        std::vector<QWidget*> outros;
        std::vector<QAction*> acoes;
        std::vector<QWidget*> ocupados;
    };

    void Ocupado(bool sim);
    void MostrarObjetivos();
    // The steps of one run of `executar` under this panel.
    PassosExecucao Passos(const Executor& executar);
    void Terminar();

    QWidget* janela_;
    TSimAnn& sa_;
    PortaMensagens& porta_;
    PortaJanelas& janelas_;
    Controles c_;
    QGroupBox* grupo_;
    QFrame* figuras_;
    QGridLayout* gradeFiguras_;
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
    bool objetivosVistos_ = false;  // both objectives reported since the window opened
    std::chrono::steady_clock::time_point inicioExecucao_{};

    int64_t iteracoes_ = 0;
    double segundos_ = 0;
    int execucoes_ = 0;
};

}  // namespace qzt

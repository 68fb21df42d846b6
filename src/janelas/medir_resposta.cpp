// Measures a daily run in the daily schedule window, for comparison with the
// batch run of qzt_cli on the same schedule and settings
// (bench/responsividade_diaria.sh runs both).
//
//     qzt_medir_resposta ARQUIVO.vei [U|D|S]
//
// It takes the parameter files of the executable's folder, reads the vehicle
// schedule, builds the initial schedule exactly as "qzt_cli diaria" does (the
// same draws from the same generator state, no line groups), opens the daily
// schedule window over the main window and presses "&Executar". Printed as
// "key: value" lines: the moves and seconds of the run and their rate; the
// longest gap between two ticks of a 5 ms timer during the run (how long the
// window went without serving its events); and, on a second run that is
// interrupted after half a second, the time from the "&Interromper" click to
// the end of the run.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "base/arquivos.h"
#include "base/datahora.h"
#include "janelas/controlesa.h"
#include "janelas/frmescdiaria.h"
#include "janelas/frmprincipal.h"
#include "janelas/inicio.h"
#include "modelo/grupos.h"
#include "modelo/progvei.h"

namespace {

using Relogio = std::chrono::steady_clock;

double Ms(Relogio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The longest gap between ticks of a fast timer while it runs.
class Vigia {
public:
    Vigia() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            const auto agora = Relogio::now();
            maior_ = std::max(maior_, agora - ultimo_);
            ultimo_ = agora;
        });
    }
    void Iniciar() {
        maior_ = {};
        ultimo_ = Relogio::now();
        timer_.start();
    }
    double Parar() {
        timer_.stop();
        return Ms(maior_);
    }

private:
    QTimer timer_;
    Relogio::time_point ultimo_;
    Relogio::duration maior_{};
};

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    if (argc < 2) {
        std::cerr << "uso: qzt_medir_resposta ARQUIVO.vei [U|D|S]\n";
        return 2;
    }
    qzt::DefinirSeparadorDoSistema();
    const char tipoDia = argc > 2 ? argv[2][0] : 'U';
    qzt::PortaFluxo porta(std::cerr);
    qzt::TFrmPrincipal principal(porta);
    principal.resize(1024, 700);
    principal.show();
    if (porta.Erros() > 0) return 1;
    qzt::TAplicacao& app = principal.Aplicacao();

    qzt::TProgVei progVei;
    if (!qzt::LerProgVei(progVei, *app.parQztED, argv[1], porta)) return 1;
    qzt::OrdenarPorDuracao(progVei.tarefas);
    qzt::TEscDiaria esc;
    esc.tipoDia = tipoDia;
    if (!qzt::MontarEscalaInicial(esc, progVei, *app.parQztED, porta)) return 1;
    qzt::SufixarGrupoZero(esc);
    qzt::AvaliarEscala(esc, *app.parQztED, *app.pesosED);

    Vigia vigia;
    {
        qzt::TFrmEscDiaria janela(&principal, esc, *app.parQztED, *app.pesosED, *app.simAnn, *app.sistema, porta,
                                  principal);
        janela.show();
        (void)QTest::qWaitForWindowExposed(&janela);
        QTest::qWait(200);
        vigia.Iniciar();
        janela.findChild<QPushButton*>(QStringLiteral("BBtnExecutarSA"))->click();
        const double maiorIntervalo = vigia.Parar();
        const double segundos = app.simAnn->tExec * qzt::kSegundosPorDia;
        const int64_t iteracoes = janela.Controle().Iteracoes();
        std::printf("iteracoes: %lld\nsegundos: %.3f\niteracoesPorSegundo: %lld\nmaiorIntervaloEventosMs: %.1f\n",
                    static_cast<long long>(iteracoes), segundos,
                    static_cast<long long>(segundos > 0 ? static_cast<double>(iteracoes) / segundos : 0),
                    maiorIntervalo);
    }
    {
        // A fresh window (the run state is reset) on the improved schedule,
        // interrupted half a second into its run.
        qzt::TFrmEscDiaria janela(&principal, esc, *app.parQztED, *app.pesosED, *app.simAnn, *app.sistema, porta,
                                  principal);
        janela.show();
        (void)QTest::qWaitForWindowExposed(&janela);
        auto* interromper = janela.findChild<QPushButton*>(QStringLiteral("BBtnInterromperSA"));
        Relogio::time_point clique{};
        QTimer::singleShot(500, interromper, [&] {
            clique = Relogio::now();
            interromper->click();
        });
        janela.findChild<QPushButton*>(QStringLiteral("BBtnExecutarSA"))->click();
        const auto fim = Relogio::now();
        std::printf("latenciaInterromperMs: %.1f\n", clique == Relogio::time_point{} ? -1.0 : Ms(fim - clique));
    }
    return 0;
}

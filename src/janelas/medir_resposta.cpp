// Measures a run in a run window, for comparison with the batch run of
// qzt_cli on the same input and settings (bench/responsividade_diaria.sh and
// bench/responsividade_mensal.sh run both).
//
//     qzt_medir_resposta ARQUIVO.vei [U|D|S]
//     qzt_medir_resposta mensal DU.esd SAB.esd DF.esd M/AAAA [D,D,...]
//
// It takes the parameter files of the executable's folder. The daily form
// reads the vehicle schedule and builds the initial schedule exactly as
// "qzt_cli diaria" does (the same draws from the same generator state, no
// line groups) and runs it in the daily schedule window; the monthly form
// reads the three daily schedules, builds the month (holidays as in
// "qzt_cli mensal --feriados") and its initial roster exactly as
// "qzt_cli mensal" does and runs it in the monthly roster window. Both open
// the window over the main window and press "&Executar". Printed as
// "key: value" lines: the moves and seconds of the run and their rate; the
// longest gap between two ticks of a 5 ms timer during the run (how long the
// window went without serving its events); and, on a second run that is
// interrupted after `interromperMs`, the time from the "&Interromper" click
// to the end of the run.
#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "base/arquivos.h"
#include "base/datahora.h"
#include "janelas/controlesa.h"
#include "janelas/frmescdiaria.h"
#include "janelas/frmescmensal.h"
#include "janelas/frmprincipal.h"
#include "janelas/inicio.h"
#include "modelo/grupos.h"
#include "modelo/escdiaria_arquivo.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"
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

// Runs the window made by `criar` once to its end, then a fresh one that is
// interrupted after `interromperMs`, and prints the figures.
template <class Janela>
void Medir(const std::function<std::unique_ptr<Janela>()>& criar, const qzt::TSimAnn& sa, int interromperMs) {
    Vigia vigia;
    {
        std::unique_ptr<Janela> janela = criar();
        // QZT_SEM_CONVERGENCIA=1: the window without its live chart, to
        // measure what the chart costs.
        if (qEnvironmentVariableIntValue("QZT_SEM_CONVERGENCIA") == 1) janela->Controle().acompanhar = nullptr;
        janela->show();
        (void)QTest::qWaitForWindowExposed(janela.get());
        QTest::qWait(200);
        vigia.Iniciar();
        janela->template findChild<QPushButton*>(QStringLiteral("BBtnExecutarSA"))->click();
        const double maiorIntervalo = vigia.Parar();
        const double segundos = sa.tExec * qzt::kSegundosPorDia;
        const int64_t iteracoes = janela->Controle().Iteracoes();
        std::printf("iteracoes: %lld\nsegundos: %.3f\niteracoesPorSegundo: %lld\nmaiorIntervaloEventosMs: %.1f\n",
                    static_cast<long long>(iteracoes), segundos,
                    static_cast<long long>(segundos > 0 ? static_cast<double>(iteracoes) / segundos : 0),
                    maiorIntervalo);
    }
    {
        // A fresh window (the run state is reset) on the improved solution.
        std::unique_ptr<Janela> janela = criar();
        janela->show();
        (void)QTest::qWaitForWindowExposed(janela.get());
        auto* interromper = janela->template findChild<QPushButton*>(QStringLiteral("BBtnInterromperSA"));
        Relogio::time_point clique{};
        QTimer::singleShot(interromperMs, interromper, [&] {
            clique = Relogio::now();
            interromper->click();
        });
        janela->template findChild<QPushButton*>(QStringLiteral("BBtnExecutarSA"))->click();
        const auto fim = Relogio::now();
        std::printf("latenciaInterromperMs: %.1f\n", clique == Relogio::time_point{} ? -1.0 : Ms(fim - clique));
    }
}

int MedirDiaria(qzt::TFrmPrincipal& principal, qzt::PortaFluxo& porta, const char* vei, qzt::TipoDia tipoDia) {
    qzt::TAplicacao& app = principal.Aplicacao();
    qzt::TProgVei progVei;
    if (!qzt::LerProgVei(progVei, *app.parQztED, vei, porta)) return 1;
    qzt::OrdenarPorDuracao(progVei.tarefas);
    qzt::TEscDiaria esc;
    esc.tipoDia = tipoDia;
    if (!qzt::MontarEscalaInicial(esc, progVei, *app.parQztED, porta)) return 1;
    qzt::SufixarGrupoZero(esc);
    qzt::AvaliarEscala(esc, *app.parQztED, *app.pesosED);
    Medir<qzt::TFrmEscDiaria>(
        [&] {
            return std::make_unique<qzt::TFrmEscDiaria>(&principal, esc, *app.parQztED, *app.pesosED, *app.simAnn,
                                                        *app.sistema, porta, principal);
        },
        *app.simAnn, 500);
    return 0;
}

int MedirMensal(qzt::TFrmPrincipal& principal, qzt::PortaFluxo& porta, char** arquivos, const char* mesAno,
                const char* listaFeriados) {
    qzt::TAplicacao& app = principal.Aplicacao();
    int mes = 0, ano = 0;
    if (std::sscanf(mesAno, "%d/%d", &mes, &ano) != 2 || mes < 1 || mes > 12 || ano < 1) {
        std::cerr << "mês inválido (M/AAAA): " << mesAno << "\n";
        return 2;
    }
    std::vector<int32_t> feriados;
    for (const QString& d : QString::fromLatin1(listaFeriados).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        feriados.push_back(d.toInt());
    }
    // Working day, Sunday and holiday, Saturday, as the monthly run reads them.
    qzt::TEscDiaria du, df, sab;
    for (auto [esc, arquivo] : {std::pair<qzt::TEscDiaria*, const char*>{&du, arquivos[0]}, {&df, arquivos[2]},
                                {&sab, arquivos[1]}}) {
        if (!qzt::LerEscDiaria(*esc, arquivo, porta)) return 1;
        qzt::AvaliarEscala(*esc, *app.parQztED, *app.pesosED);
    }
    if (!qzt::JornadasCompativeis(du, df, sab, porta)) return 1;
    std::vector<int32_t> sabados, domingos;
    qzt::SabadosEDomingos(ano, mes, sabados, domingos);
    qzt::TEstruturaMes estMes(mes, ano);
    if (!estMes.Montar(du, df, sab, sabados, domingos, feriados, qzt::DiasDoMes(ano, mes), porta)) return 1;
    std::unique_ptr<qzt::TEscMensal> esc = qzt::CriarEscalaInicial(estMes, porta);
    if (!esc) return 1;
    qzt::Avaliar(*esc, estMes, *app.parQztEM, *app.pesosEM);
    Medir<qzt::TFrmEscMensal>(
        [&] {
            return std::make_unique<qzt::TFrmEscMensal>(&principal, esc, estMes, *app.parQztEM, *app.pesosEM,
                                                        *app.simAnn, *app.sistema, porta, principal);
        },
        *app.simAnn, 300);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    const bool mensal = argc > 1 && std::string(argv[1]) == "mensal";
    const auto tipoDia = qzt::TipoDiaDe(argc > 2 && !mensal ? argv[2][0] : 'U');
    if (argc < 2 || (mensal && argc < 6) || !tipoDia) {
        std::cerr << "uso: qzt_medir_resposta ARQUIVO.vei [U|D|S]\n"
                     "     qzt_medir_resposta mensal DU.esd SAB.esd DF.esd M/AAAA [D,D,...]\n";
        return 2;
    }
    qzt::DefinirSeparadorDoSistema();
    // Built into ferramentas/, beside the application's bin/: the parameter
    // files and sample data are those of the application.
    qzt::DefinirPastaBase(qzt::PastaBase().parent_path() / "bin");
    qzt::PortaFluxo porta(std::cerr);
    qzt::TFrmPrincipal principal(porta);
    principal.resize(1024, 700);
    principal.show();
    if (porta.Erros() > 0) return 1;
    if (mensal) return MedirMensal(principal, porta, argv + 2, argv[5], argc > 6 ? argv[6] : "");
    return MedirDiaria(principal, porta, argv[1], *tipoDia);
}

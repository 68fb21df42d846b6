#pragma once
// Texts and checks of the run windows (daily schedule and monthly roster):
// the temperature, the processing time used and left, and the settings under
// which a run is refused.
#include <cstdint>
#include <functional>
#include <string>

#include "app/portas.h"
#include "base/mensagens.h"
#include "otimizacao/simann.h"
#include "parametros/parametros.h"

namespace qzt {

// Refusal of "&Executar" when the annealing settings fail their dialog's test
// (possible when SimAnn.par was missing at start-up): such settings can keep
// a run from ever ending or from letting the window respond.
inline constexpr const char* kMsgSimAnnInvalido =
    "Os parâmetros do Simulated Annealing são inválidos! Corrija-os em Métodos > Simulated Annealing antes de "
    "executar.";

// The temperature as shown in "Temperatura atual": at most 5 significant
// digits without trailing zeros, in plain notation from 0.00001 up to five
// integer digits, otherwise as "1,2346E+05"; the decimal separator is the
// user's (SeparadorDecimal).
std::string TextoTemperatura(long double t);

// "HH:MM:SS" of the processing time left: tMP minutes less the whole seconds
// of tExec, or "00:00:00" when nothing is left. Hours go beyond 24 (a limit of
// 99:59 shows "99:59:00" before the first run).
std::string TextoTempoRestante(const TSimAnn& sa);

// ---- The run rules of the run windows ----

// How one run of a method ended and how many moves it made.
struct ExecucaoUnica {
    FimSA fim = FimSA::CriterioDeParada;
    int64_t iteracoes = 0;
};

// What a run window supplies to the run cycle. Every step may be left empty
// but `rodar`.
struct PassosExecucao {
    // Before each run: the window turns busy and starts its clock.
    std::function<void()> iniciar;
    // One run of the method on the window's solution.
    std::function<ExecucaoUnica()> rodar;
    // After each run: the window refreshes its grid and figures.
    std::function<void()> terminar;
    // The reheat offer's dialog: it sets the new temperature and the reheat
    // flag, or turns the flag off.
    std::function<void(TSimAnn&)> reaquecer;
};

// How "&Executar" was answered.
enum class ResultadoExecucao {
    Executado,            // one run at least was made
    ParametrosInvalidos,  // the annealing settings failed their test
    Impedido,             // the window's solution admits no run
};

// "&Executar" of a run window with the annealing: refused with
// kMsgSimAnnInvalido when the settings fail their test (and then the
// settings dialog is offered through `janelas`, since the menu that holds it
// cannot be reached while the window is open), and with the warning
// `impedimento` when it is not empty. Otherwise runs, and after every run
// that froze early with only the time criterion on (OferecerReaquecimento)
// offers the reheat and runs again, until a run ends otherwise.
ResultadoExecucao ExecutarComReaquecimento(TSimAnn& sa, PortaMensagens& porta, PortaJanelas& janelas,
                                           const std::string& impedimento, const PassosExecucao& passos);

// The temperature typed in the reheat dialog: a decimal number (either
// separator) above zero. A text that is no number is refused with
// kMsgTemperaturaReal (error, no beep), a number not above zero with
// kMsgTemperaturaPositiva (warning); `t` is set only when accepted.
inline constexpr const char* kMsgTemperaturaReal = "A temperatura deve ser um número REAL!";
inline constexpr const char* kMsgTemperaturaPositiva = "O valor da temperatura deve ser maior do que zero!";
bool LerTemperaturaReaquecimento(const std::string& texto, PortaMensagens& porta, double& t);

}  // namespace qzt

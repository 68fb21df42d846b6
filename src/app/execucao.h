#pragma once
// Texts and checks of the run windows (daily schedule and monthly roster):
// the temperature, the processing time used and left, and the settings under
// which a run is refused.
#include <string>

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

}  // namespace qzt

#pragma once
// The date-time value of the run clock: a count of days with fraction, as the
// annealing's processing time `tExec` keeps it. Only differences of such values
// are meaningful; the clock is monotonic.
#include <cstdint>
#include <string>

namespace qzt {

constexpr double kSegundosPorDia = 86400.0;

// The current instant, in days.
double AgoraDias();

// `d` moved forward by `minutos` minutes.
inline double SomarMinutos(double d, int32_t minutos) { return d + minutos / 1440.0; }

// Whole seconds in a duration of `dias` days (negative durations give 0).
int64_t SegundosInteiros(double dias);

// Whole minutes in a duration of `dias` days, whole days included.
inline int64_t MinutosInteiros(double dias) { return SegundosInteiros(dias) / 60; }

// "HH:MM:SS" of a duration: minutes and seconds in two digits, hours in at
// least two and counted beyond 24 (one day, three minutes and seven seconds
// past one hour gives "25:03:07").
std::string TextoDuracao(double dias);

}  // namespace qzt

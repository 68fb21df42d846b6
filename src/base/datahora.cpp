/*
 * Reads the monotonic steady clock as fractional days and turns day durations back into whole
 * seconds and an hours-minutes-seconds text; SegundosInteiros is the one rounding step that
 * TextoDuracao and MinutosInteiros share.
 */
#include "base/datahora.h"

#include <chrono>
#include <cmath>
#include <cstdio>

namespace qzt {

double AgoraDias() {
    using namespace std::chrono;
    const auto ns = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<double>(ns) / 1e9 / kSegundosPorDia;
}

int64_t SegundosInteiros(double dias) {
    // Written as a negation so that a NaN, which fails every comparison, also gives 0.
    if (!(dias > 0)) return 0;
    // A millisecond of tolerance against the rounding of the day fraction.
    return static_cast<int64_t>(std::floor(dias * kSegundosPorDia + 1e-3));
}

std::string TextoDuracao(double dias) {
    const int64_t s = SegundosInteiros(dias);
    char buf[48];
    // Hours are not wrapped at 24: half a day, 43200 seconds, gives "12:00:00".
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(s / 3600),
                  static_cast<long long>((s / 60) % 60), static_cast<long long>(s % 60));
    return buf;
}

}  // namespace qzt

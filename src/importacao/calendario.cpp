/*
 * Converts GTFS dates and times to numbers and back, and resolves which services run on a day.
 * Dates become day numbers counted from 1970-01-01 = 0, and times become seconds that may pass 24
 * hours. CalendarioServicos stores weekly patterns and single-day exceptions, widening its
 * earliest and latest day as they are added. Servicos resolves one day, and PrimeiroDiaComServico
 * scans forward with it.
 */
#include "importacao/calendario.h"

#include <algorithm>
#include <cstdio>

namespace qzt {

namespace {

bool Digitos(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Callers pass strings already checked by Digitos, of at most four digits, so the sum cannot
// overflow.
int Numero(std::string_view s) {
    int n = 0;
    for (char c : s) n = n * 10 + (c - '0');
    return n;
}

}  // namespace

// Years are shifted to start on 1 March, so the leap day ends the year, and counted in 400-year
// eras of 146097 days. The division is floored for negative years. For example, 1970-01-01 gives a
// = 1969, era 4, aEra 369, dAno 306 and dEra 135080, and 584388 + 135080 − 719468 = 0.
int64_t DiaDaData(int64_t a, int64_t m, int64_t d) {
    a -= m <= 2;
    const int64_t era = (a >= 0 ? a : a - 399) / 400;
    const int64_t aEra = a - era * 400;
    // Day of the March-based year. For example, January (m = 1) gives (153·10 + 2)/5 = 306.
    const int64_t dAno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t dEra = aEra * 365 + aEra / 4 - aEra / 100 + dAno;
    return era * 146097 + dEra - 719468;
}

std::string DataIso(int64_t dia) {
    // The inverse of DiaDaData.
    const int64_t z = dia + 719468;
    // Floored division, so days before 0000-03-01 fall into a negative era.
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the civil year after the March-based one.
    const int64_t a = yoe + era * 400 + (m <= 2);
    char b[80];
    std::snprintf(b, sizeof b, "%04lld-%02lld-%02lld", static_cast<long long>(a), static_cast<long long>(m),
                  static_cast<long long>(d));
    return b;
}

int DiaDaSemana(int64_t dia) {
    // 1970-01-01 was a Thursday.
    return static_cast<int>(((dia % 7) + 7 + 3) % 7);
}

// Accepts YYYY-MM-DD or YYYYMMDD and checks Gregorian month lengths, so 2023-02-29 fails and
// 2024-02-29 passes.
bool PartesData(std::string_view s, int& a, int& m, int& d) {
    std::string digitos;
    if (s.size() == 10 && s[4] == '-' && s[7] == '-') {
        digitos = std::string(s.substr(0, 4)) + std::string(s.substr(5, 2)) + std::string(s.substr(8, 2));
    } else if (s.size() == 8) {
        digitos = std::string(s);
    } else {
        return false;
    }
    if (!Digitos(digitos)) return false;
    a = Numero(std::string_view(digitos).substr(0, 4));
    m = Numero(std::string_view(digitos).substr(4, 2));
    d = Numero(std::string_view(digitos).substr(6, 2));
    if (m < 1 || m > 12 || d < 1) return false;
    static const int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
    return d <= kDias[m - 1] + (m == 2 && bissexto ? 1 : 0);
}

std::optional<int64_t> DiaGtfs(std::string_view s) {
    int a = 0, m = 0, d = 0;
    // GTFS dates accept only the eight-digit form.
    if (s.size() != 8 || !PartesData(s, a, m, d)) return std::nullopt;
    return DiaDaData(a, m, d);
}

// An empty field yields kSemTempo and succeeds. Hours may run to kHorasMaximas, so "25:10:00"
// gives 90600.
bool Horario(std::string_view s, int32_t& segundos) {
    if (s.empty()) {
        segundos = kSemTempo;
        return true;
    }
    const size_t p1 = s.find(':');
    // One to three hour digits are allowed, so there must be a colon at position 1, 2 or 3.
    if (p1 == std::string_view::npos || p1 == 0 || p1 > 3) return false;
    const std::string_view h = s.substr(0, p1), resto = s.substr(p1 + 1);
    if (resto.size() != 5 || resto[2] != ':') return false;
    const std::string_view mm = resto.substr(0, 2), ss = resto.substr(3, 2);
    if (!Digitos(h) || !Digitos(mm) || !Digitos(ss)) return false;
    const int32_t hh = Numero(h), mi = Numero(mm), se = Numero(ss);
    if (mi > 59 || se > 59 || hh > kHorasMaximas) return false;
    segundos = hh * 3600 + mi * 60 + se;
    return true;
}

std::string HoraSegundos(int32_t s) {
    char b[32];
    // Hours are not wrapped, so 90600 prints as "25:10:00".
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return b;
}

// Both `ini` and `fim` are inclusive days.
void CalendarioServicos::Semanal(std::string servico, const std::array<bool, 7>& dias, int64_t ini, int64_t fim) {
    menor_ = std::min(menor_, ini);
    maior_ = std::max(maior_, fim);
    semanas_.push_back({std::move(servico), dias, ini, fim});
}

void CalendarioServicos::Excecao(std::string servico, int64_t dia, bool acrescenta) {
    menor_ = std::min(menor_, dia);
    maior_ = std::max(maior_, dia);
    // Exceptions for a day are kept in insertion order.
    excecoes_[dia].emplace_back(std::move(servico), acrescenta);
}

// Weekly patterns are applied first and exceptions on top. A removal drops a service even when its
// pattern runs that day, and for the same service the later exception wins.
std::unordered_set<std::string> CalendarioServicos::Servicos(int64_t dia) const {
    std::unordered_set<std::string> r;
    const int ds = DiaDaSemana(dia);
    for (const Semana& s : semanas_) {
        if (s.dias[static_cast<size_t>(ds)] && s.ini <= dia && dia <= s.fim) r.insert(s.servico);
    }
    auto it = excecoes_.find(dia);
    if (it != excecoes_.end()) {
        for (const auto& [servico, acrescenta] : it->second) {
            if (acrescenta) {
                r.insert(servico);
            } else {
                r.erase(servico);
            }
        }
    }
    return r;
}

std::optional<int64_t> CalendarioServicos::PrimeiroDiaComServico(int64_t desde) const {
    // Day by day, over at most twenty years (a pattern may have no day of
    // the week set, or every day removed).
    if (Vazio()) return std::nullopt;
    // No pattern or exception reaches past `maior_`, so the scan stops there, capped at 20·366
    // days after its start.
    const int64_t fim = std::min(maior_, std::max(desde, menor_) + 20 * 366);
    for (int64_t dia = std::max(desde, menor_); dia <= fim; ++dia) {
        if (!Servicos(dia).empty()) return dia;
    }
    return std::nullopt;
}

}  // namespace qzt

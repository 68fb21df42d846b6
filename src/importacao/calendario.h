#pragma once
// Service dates and times of a feed, free of any file: civil dates as day
// numbers, times of day "H:MM:SS", and the services that run on a day by
// weekly patterns (calendar.txt) changed by exceptions (calendar_dates.txt).
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qzt {

inline constexpr int32_t kSemTempo = INT32_MIN;
inline constexpr int32_t kHorasMaximas = 167;  // what the vehicle schedule reader accepts

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DiaDaData(int64_t a, int64_t m, int64_t d);
// "AAAA-MM-DD" of a day number.
std::string DataIso(int64_t dia);
// 0 = Monday ... 6 = Sunday.
int DiaDaSemana(int64_t dia);

// "AAAAMMDD" or "AAAA-MM-DD" into its parts; false when not a real date.
bool PartesData(std::string_view s, int& a, int& m, int& d);
// "AAAAMMDD" into a day number; nullopt when it is not a real date in that form.
std::optional<int64_t> DiaGtfs(std::string_view s);

// "H:MM:SS" (hours of one to three digits, at most kHorasMaximas) into
// seconds; kSemTempo when empty. False when malformed.
bool Horario(std::string_view s, int32_t& segundos);
// "HH:MM:SS" of seconds.
std::string HoraSegundos(int32_t segundos);

class CalendarioServicos {
public:
    // A weekly pattern (dias[0] Monday) from `ini` to `fim`, both included.
    void Semanal(std::string servico, const std::array<bool, 7>& dias, int64_t ini, int64_t fim);
    // An exception on `dia`: the service added (true) or removed; later
    // exceptions of one day win over earlier ones.
    void Excecao(std::string servico, int64_t dia, bool acrescenta);

    // The services that run on `dia`.
    std::unordered_set<std::string> Servicos(int64_t dia) const;
    // The first day from `desde` on with some service; nullopt when none.
    std::optional<int64_t> PrimeiroDiaComServico(int64_t desde) const;

    bool Vazio() const { return menor_ > maior_; }
    int64_t Menor() const { return menor_; }  // of every date given
    int64_t Maior() const { return maior_; }

private:
    struct Semana {
        std::string servico;
        std::array<bool, 7> dias{};
        int64_t ini = 0, fim = 0;
    };
    std::vector<Semana> semanas_;
    std::map<int64_t, std::vector<std::pair<std::string, bool>>> excecoes_;
    int64_t menor_ = INT64_MAX, maior_ = INT64_MIN;
};

}  // namespace qzt

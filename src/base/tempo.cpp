/*
 * Converts between minute counts and "H:M" text and checks 1-based positions in text, on top of
 * strict integer parsing. TextoParaMinutos and TentarTextoParaMinutos both split at the first ':'
 * and parse each side as an integer; one throws and the other returns false. The throwing forms
 * signal a missing separator as ErroFaixa through CaracterEm.
 */
#include "base/tempo.h"

#include "base/erros.h"

#include <charconv>
#include <limits>

namespace qzt {

namespace {

std::string DoisDigitos(int32_t v) {
    std::string s = std::to_string(v);
    // Only one-character texts are padded, so 5 becomes "05", but -5 stays "-5" and 123 stays
    // "123".
    if (s.size() == 1) s.insert(s.begin(), '0');
    return s;
}

}  // namespace

std::string MinutosParaTexto(int32_t m) {
    return DoisDigitos(m / 60) + ":" + DoisDigitos(m % 60);
}

bool TentarTextoParaInteiro(std::string_view s, int32_t& valor) {
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    if (i < s.size() && s[i] == '+') {
        ++i;
        // from_chars does not accept '+', so one is skipped here; "+-5" is refused so that a sign
        // cannot be given twice.
        if (i < s.size() && s[i] == '-') return false;
    }
    const char* inicio = s.data() + i;
    const char* fim = s.data() + s.size();
    if (inicio == fim) return false;
    int64_t v = 0;
    auto [p, ec] = std::from_chars(inicio, fim, v);
    // Trailing characters, trailing blanks included, leave p short of fim and fail; a value past
    // 64 bits sets ec.
    if (ec != std::errc() || p != fim) return false;
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    valor = static_cast<int32_t>(v);
    return true;
}

int32_t TextoParaInteiro(std::string_view s) {
    int32_t v = 0;
    if (!TentarTextoParaInteiro(s, v)) {
        throw ErroConversao("'" + std::string(s) + "' não é um valor inteiro válido");
    }
    return v;
}

char CaracterEm(std::string_view s, int i) {
    if (i < 1 || static_cast<size_t>(i) > s.size()) {
        throw ErroFaixa("posição " + std::to_string(i) + " fora do texto '" + std::string(s) + "'");
    }
    return s[static_cast<size_t>(i) - 1];
}

int32_t TextoParaMinutos(std::string_view s) {
    const size_t dp = s.find(':');
    if (dp == std::string_view::npos) {
        // The position search runs off the end of the text.
        CaracterEm(s, static_cast<int>(s.size()) + 1);
    }
    // With "7:30", dp is 1, the hours part is "7" and the minutes part is "30", giving 420.
    // Minutes are not limited to 0..59, so "1:90" gives 150.
    const int32_t h = TextoParaInteiro(s.substr(0, dp));
    const int32_t m = TextoParaInteiro(s.substr(dp + 1));
    // Computed in 64 bits so that h*60 cannot overflow before the range check.
    const int64_t total = int64_t{h} * 60 + m;
    if (total < std::numeric_limits<int32_t>::min() || total > std::numeric_limits<int32_t>::max()) {
        throw ErroConversao("'" + std::string(s) + "' está fora da faixa de horários");
    }
    return static_cast<int32_t>(total);
}

bool TentarTextoParaMinutos(std::string_view s, int32_t& minutos) {
    const size_t dp = s.find(':');
    if (dp == std::string_view::npos) return false;
    int32_t h = 0, m = 0;
    if (!TentarTextoParaInteiro(s.substr(0, dp), h) || !TentarTextoParaInteiro(s.substr(dp + 1), m)) return false;
    const int64_t total = int64_t{h} * 60 + m;
    if (total < std::numeric_limits<int32_t>::min() || total > std::numeric_limits<int32_t>::max()) return false;
    minutos = static_cast<int32_t>(total);
    return true;
}

bool MesmoUltimoCaracter(std::string_view a, std::string_view b) {
    return CaracterEm(a, static_cast<int>(a.size())) == CaracterEm(b, static_cast<int>(b.size()));
}

std::string PrefixoAtePonto(std::string_view s) {
    const size_t p = s.find('.');
    if (p == std::string_view::npos) {
        CaracterEm(s, static_cast<int>(s.size()) + 1);
    }
    return std::string(s.substr(0, p));
}

}  // namespace qzt

/*
 * Converts text between Windows-1252 and UTF-8, picks the encoding of a file's bytes, and converts
 * doubles to and from decimal text that does not depend on the locale. Validation and conversion
 * to the code page share DecodificarUm, which rejects overlong forms, surrogates and values past
 * U+10FFFF. Both directions of the code page use the kAltos table for bytes 0x80..0x9F. The
 * decimal separator is one process-wide value set through DefinirSeparadorDecimal.
 */
#include "base/texto.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace qzt {

namespace {

// Unicode code points of the bytes 0x80..0x9F in Windows-1252.
constexpr char32_t kAltos[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Writes c as 1 to 4 UTF-8 bytes, the count chosen by its size: 0xE9 is below 0x800 and becomes C3
// A9.
void AnexarUtf8(std::string& s, char32_t c) {
    if (c < 0x80) {
        s.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        s.push_back(static_cast<char>(0xC0 | (c >> 6)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        s.push_back(static_cast<char>(0xE0 | (c >> 12)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        s.push_back(static_cast<char>(0xF0 | (c >> 18)));
        s.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        s.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, or 0 when malformed.
size_t DecodificarUm(std::string_view s, size_t i, char32_t& c) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
        c = b0;
        return 1;
    }
    size_t n;
    char32_t minimo;
    if ((b0 & 0xE0) == 0xC0) {
        n = 2; c = b0 & 0x1F; minimo = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        n = 3; c = b0 & 0x0F; minimo = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        n = 4; c = b0 & 0x07; minimo = 0x10000;
    } else {
        return 0;
    }
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        const auto b = static_cast<unsigned char>(s[i + k]);
        if ((b & 0xC0) != 0x80) return 0;
        c = (c << 6) | (b & 0x3F);
    }
    // Lead bytes 0xC0, 0xC1 and 0xF5..0xF7 pass the mask tests above but are caught here, because
    // their values fall below minimo or above U+10FFFF.
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return n;
}

}  // namespace

std::string Windows1252ParaUtf8(std::string_view bytes) {
    std::string s;
    // Bytes of 0x80 and above grow to two or three bytes, so an extra eighth is reserved as an
    // estimate.
    s.reserve(bytes.size() + bytes.size() / 8);
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b < 0x80) {
            s.push_back(ch);
        } else if (b < 0xA0) {
            AnexarUtf8(s, kAltos[b - 0x80]);
        } else {
            AnexarUtf8(s, b);
        }
    }
    return s;
}

std::string Utf8ParaWindows1252(std::string_view utf8) {
    std::string s;
    s.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        char32_t c = 0;
        size_t n = DecodificarUm(utf8, i, c);
        // Each malformed byte becomes one '?', and decoding resumes at the next byte.
        if (n == 0) {
            s.push_back('?');
            ++i;
            continue;
        }
        i += n;
        // Code points below 0x80 and from 0xA0 to 0xFF are the same single byte; others are looked
        // up in kAltos, where index k stands for byte 0x80+k.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            s.push_back(static_cast<char>(c));
            continue;
        }
        char saida = '?';
        for (int k = 0; k < 32; ++k) {
            if (kAltos[k] == c) {
                saida = static_cast<char>(0x80 + k);
                break;
            }
        }
        s.push_back(saida);
    }
    return s;
}

bool Utf8Valido(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        char32_t c = 0;
        const size_t n = DecodificarUm(bytes, i, c);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string DecodificarArquivo(std::string_view bytes) {
    // The three-byte mark is dropped before the check, so it is also absent from text that then
    // falls back to Windows-1252.
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    // Empty input is valid UTF-8 and comes back empty.
    if (Utf8Valido(bytes)) return std::string(bytes);
    return Windows1252ParaUtf8(bytes);
}

std::string DecimalSignificativo(double v, int digitos, char separador, Expoente expoente) {
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    if (v == 0.0) return "0";
    // Rounded to `digitos` significant digits first, so the exponent is that
    // of the rounded value; trailing zeros dropped. Locale-independent:
    // [-]d.ddd...e[+-]xx
    char buf[64];
    // A precision of digitos-1 after the point gives digitos significant digits: 1234.5 with 3
    // digits yields "1.23e+03", so exp10 is 3 and algarismos is "123".
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digitos - 1);
    const std::string txt(buf, res.ptr);
    const size_t e = txt.find('e');
    const int exp10 = std::atoi(txt.c_str() + e + 1);
    const bool negativo = txt[0] == '-';
    std::string algarismos;
    for (size_t i = negativo ? 1 : 0; i < e; ++i) {
        if (txt[i] != '.') algarismos.push_back(txt[i]);
    }
    while (algarismos.size() > 1 && algarismos.back() == '0') algarismos.pop_back();

    std::string r = negativo ? "-" : "";
    // 1234.5 with 3 digits has exp10 3, which is not below 3, so it is written "1.23E3". With 15
    // digits, algarismos is "12345" and inteiros is 4, giving "1234.5".
    if (exp10 >= -5 && exp10 < digitos) {
        if (exp10 < 0) {
            r += "0";
            r += separador;
            // An exp10 of -4 puts three zeros after "0.", so 0.00015 becomes "0.00015".
            r.append(static_cast<size_t>(-exp10 - 1), '0');
            r += algarismos;
        } else {
            const size_t inteiros = static_cast<size_t>(exp10) + 1;
            if (algarismos.size() <= inteiros) {
                r += algarismos;
                r.append(inteiros - algarismos.size(), '0');
            } else {
                r += algarismos.substr(0, inteiros);
                r += separador;
                r += algarismos.substr(inteiros);
            }
        }
        return r;
    }
    r += algarismos.substr(0, 1);
    if (algarismos.size() > 1) {
        r += separador;
        r += algarismos.substr(1);
    }
    if (expoente == Expoente::Curto) {
        r += "E" + std::to_string(exp10);
    } else {
        char txtExp[16];
        // The sign is always written and the exponent has at least two digits: -7 becomes "E-07"
        // and 15 becomes "E+15".
        std::snprintf(txtExp, sizeof txtExp, "E%c%02d", exp10 < 0 ? '-' : '+', std::abs(exp10));
        r += txtExp;
    }
    return r;
}

std::string DecimalParaTexto(double v, char separador) {
    return DecimalSignificativo(v, 15, separador, Expoente::Curto);
}

bool TextoParaDecimal(std::string_view s, double& v) {
    std::string t;
    size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t f = s.size();
    while (f > i && (s[f - 1] == ' ' || s[f - 1] == '\t')) --f;
    // Empty or blank-only text is refused.
    if (i == f) return false;
    int separadores = 0;
    for (size_t k = i; k < f; ++k) {
        char c = s[k];
        if (c == ',' || c == '.') {
            c = '.';
            ++separadores;
        } else if (!((c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E')) {
            return false;
        }
        t.push_back(c);
    }
    // Both ',' and '.' became '.', so "1,5" reads as 1.5, while "1.000,5" is refused.
    if (separadores > 1) return false;
    // from_chars ignores the process locale (the window toolkit sets LC_NUMERIC).
    const char* ini = t.c_str();
    // from_chars rejects a leading '+', so one is skipped.
    if (*ini == '+') ++ini;
    double r = 0;
    const auto [fim, ec] = std::from_chars(ini, t.c_str() + t.size(), r);
    if (ec != std::errc() || fim != t.c_str() + t.size() || !std::isfinite(r)) return false;
    v = r;
    return true;
}

namespace {
// Shared by every caller in the process; the last DefinirSeparadorDecimal call sets it.
char g_separador = '.';
}

char SeparadorDecimal() { return g_separador; }
void DefinirSeparadorDecimal(char separador) { g_separador = separador; }

}  // namespace qzt

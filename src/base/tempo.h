#pragma once
// Time and text helpers shared by every layer. Times are whole minutes from
// midnight (or durations) in int32_t, with no range check: 1440 and beyond
// mean the next day and are shown as 24:00, 25:10 and so on.
#include <cstdint>
#include <string>
#include <string_view>

namespace qzt {

// "HH:MM" of m minutes: hours truncated toward zero, remainder with the sign of
// m, each part padded to two characters only when its text is one character
// long. 65 -> "01:05", 1500 -> "25:00", -30 -> "00:-30", -90 -> "-1:-30".
std::string MinutosParaTexto(int32_t m);

// Inverse of MinutosParaTexto: hours before the first ':' and minutes after it,
// result h*60 + m. Throws ErroFaixa when there is no ':' and ErroConversao when a
// part is not a decimal integer (leading blanks are allowed, as in " 7:30").
int32_t TextoParaMinutos(std::string_view s);

// Non-throwing form for file readers: false when s is not "hours:minutes"
// with two 32-bit decimal integers (or the result leaves 32 bits).
bool TentarTextoParaMinutos(std::string_view s, int32_t& minutos);

// Character at the 1-based position i; throws ErroFaixa outside 1..size.
char CaracterEm(std::string_view s, int i);

// True when both texts end in the same character; both must be non-empty
// (ErroFaixa otherwise).
bool MesmoUltimoCaracter(std::string_view a, std::string_view b);

// The characters before the first '.'; throws ErroFaixa when s has no '.'.
std::string PrefixoAtePonto(std::string_view s);

// Strict decimal integer conversion used by every reader and dialog: optional
// leading blanks, optional sign, digits, nothing else; the value must fit in 32
// bits. Throws ErroConversao otherwise.
int32_t TextoParaInteiro(std::string_view s);

// Non-throwing form: false when s is not a valid 32-bit decimal integer.
bool TentarTextoParaInteiro(std::string_view s, int32_t& valor);

}  // namespace qzt

#pragma once
// Character sets. Strings inside the program are UTF-8; files are written in
// Windows-1252 and read in Windows-1252 or valid UTF-8.
#include <string>
#include <string_view>

namespace qzt {

// Windows-1252 bytes to UTF-8. The five undefined bytes (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) map to the C1 control characters of the same value.
std::string Windows1252ParaUtf8(std::string_view bytes);

// UTF-8 to Windows-1252; a character that the code page lacks becomes '?'.
std::string Utf8ParaWindows1252(std::string_view utf8);

// True when the bytes are well-formed UTF-8.
bool Utf8Valido(std::string_view bytes);

// Text of a file as UTF-8: kept as it is when it is valid UTF-8 (a byte order
// mark is dropped), otherwise read as Windows-1252.
std::string DecodificarArquivo(std::string_view bytes);

// How DecimalSignificativo writes an exponent: "E-7", "E15" or "E-07", "E+15".
enum class Expoente { Curto, SinalDoisDigitos };

// Formats a double with up to `digitos` significant digits (rounded, trailing
// zeros dropped): fixed notation when the rounded value is at least 1e-5 and
// has at most `digitos` integer digits, otherwise a mantissa and an exponent
// ("1.5E-7"); "0", "NAN", "INF" and "-INF" as such. `separador` is the
// decimal separator.
std::string DecimalSignificativo(double v, int digitos, char separador, Expoente expoente);

// The general float-to-text conversion: DecimalSignificativo with 15 digits
// and the short exponent.
std::string DecimalParaTexto(double v, char separador);

// Reads a decimal written by DecimalParaTexto (or by hand) accepting '.' or ','
// as decimal separator. False when the text is not a finite number.
bool TextoParaDecimal(std::string_view s, double& v);

// The decimal separator used for parameter files and dialogs: '.' until the
// front end sets the user's one (the desktop application takes it from the
// system locale at start-up).
char SeparadorDecimal();
void DefinirSeparadorDecimal(char separador);

}  // namespace qzt

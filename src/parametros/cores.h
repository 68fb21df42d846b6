#pragma once
// Display colours as 32-bit platform colour values: 0x00BBGGRR for a plain
// colour, 0xFF0000nn for the system colour number nn, plus clNone and
// clDefault. Text form: the colour's identifier where it has one ("clBtnFace"),
// otherwise "$" and eight upper-case hexadecimal digits.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qzt {

using TCor = uint32_t;

struct CorNomeada {
    const char* nome;
    TCor valor;
};

// Every named colour, in the order of a colour list: the 16 standard colours,
// the 4 extended ones, the system colours, then clNone and clDefault.
const std::vector<CorNomeada>& CoresNomeadas();

std::string CorParaTexto(TCor cor);

// Accepts an identifier (letter case ignored, any length), "$" with up to eight
// hexadecimal digits, or a decimal integer. False when the text is none of these.
bool TextoParaCor(std::string_view texto, TCor& cor);

// The 0xRRGGBB shade to paint for a colour value: system colours resolve to
// their usual desktop shades.
uint32_t CorParaRgb(TCor cor);

}  // namespace qzt

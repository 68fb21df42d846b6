/*
 * Checks the conversions between colour values and text. Named constants become their names, and
 * any other value becomes a dollar sign followed by eight hex digits. Parsing also accepts names
 * in any letter case, short hex and plain decimal, and it rejects malformed text. The named list
 * must start with clBlack and hold no value twice.
 */
#include "parametros/cores.h"

#include <gtest/gtest.h>

namespace qzt {
namespace {

TEST(Cores, TextoIdaEVolta) {
    const struct { TCor cor; const char* texto; } casos[] = {
        {0x000000, "clBlack"},           {0x0000FF, "clRed"},        {0xFFFFFF, "clWhite"},
        {0xC0DCC0, "clMoneyGreen"},      {0xA4A0A0, "clMedGray"},    {0xFF00000F, "clBtnFace"},
        {0xFF00000C, "clAppWorkSpace"},  {0xFF00001C, "clGradientInactiveCaption"},
        {0x1FFFFFFF, "clNone"},          {0x20000000, "clDefault"},  {0x00FF8040, "$00FF8040"},
        {0x00000001, "$00000001"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(CorParaTexto(c.cor), c.texto);
        // Preset to a value no case expects, so a match proves that TextoParaCor wrote the result.
        TCor lida = 0xDEADBEEF;
        ASSERT_TRUE(TextoParaCor(c.texto, lida));
        EXPECT_EQ(lida, c.cor);
    }
    TCor cor = 0;
    EXPECT_TRUE(TextoParaCor("CLBTNFACE", cor));
    EXPECT_EQ(cor, 0xFF00000Fu);
    EXPECT_TRUE(TextoParaCor("$ff", cor));
    EXPECT_EQ(cor, 0xFFu);
    EXPECT_TRUE(TextoParaCor("255", cor));
    EXPECT_EQ(cor, 0xFFu);
    // Refused inputs are empty text, a bare dollar sign, nine hex digits, non-hex digits, an
    // unknown name and decimal digits followed by a letter.
    for (const char* ruim : {"", "$", "$123456789", "$GG", "clNada", "12a"}) {
        SCOPED_TRACE(ruim);
        EXPECT_FALSE(TextoParaCor(ruim, cor));
    }
}

TEST(Cores, ListaTemAsPadraoEstendidasEDoSistemaSemRepetir) {
    const auto& lista = CoresNomeadas();
    EXPECT_EQ(std::string(lista.front().nome), "clBlack");
    for (size_t i = 0; i < lista.size(); ++i) {
        for (size_t j = i + 1; j < lista.size(); ++j) EXPECT_NE(lista[i].valor, lista[j].valor);
    }
    // For a plain colour the outer bytes swap, so 0x0000FF becomes 0xFF0000; the system constant
    // 0xFF000005 is expected to resolve to 0xFFFFFF.
    EXPECT_EQ(CorParaRgb(0x0000FF), 0xFF0000u);
    EXPECT_EQ(CorParaRgb(0xFF000005), 0xFFFFFFu);
}

}  // namespace
}  // namespace qzt

/*
 * Tests encoding and formatting of text. This covers round trips between UTF-8 and Windows-1252,
 * and how a file's encoding is detected. It also covers the writer that emits Windows-1252 with
 * CRLF, decimals with 15 significant digits and either separator, and how message ports escape
 * control characters.
 */
#include "base/escritor.h"
#include "base/texto.h"

#include <cmath>
#include <gtest/gtest.h>

#include "base/mensagens.h"

namespace qzt {
namespace {

TEST(Codificacao, Windows1252IdaEVolta) {
    const std::string utf8 = "ESCALA DIÁRIA - Sábados € “x” ç";
    const std::string cp = Utf8ParaWindows1252(utf8);
    EXPECT_EQ(cp, "ESCALA DI\xC1RIA - S\xE1""bados \x80 \x93x\x94 \xE7");
    EXPECT_EQ(Windows1252ParaUtf8(cp), utf8);
    // Every byte survives a round trip.
    std::string todos;
    // All 256 bytes must go to UTF-8 and back unchanged, so every byte value, defined in the code
    // page or not, needs a reversible mapping.
    for (int b = 0; b < 256; ++b) todos.push_back(static_cast<char>(b));
    EXPECT_EQ(Utf8ParaWindows1252(Windows1252ParaUtf8(todos)), todos);
    // Each character outside the code page becomes a single '?'.
    EXPECT_EQ(Utf8ParaWindows1252("日本"), "??");
}

TEST(Codificacao, ArquivoEmUtf8OuWindows1252) {
    // Text that is not valid UTF-8 is decoded as Windows-1252, and valid UTF-8 is kept. A leading
    // UTF-8 byte order mark is removed.
    EXPECT_EQ(DecodificarArquivo("TRIPULA\xC7\xC3O"), "TRIPULAÇÃO");
    EXPECT_EQ(DecodificarArquivo("TRIPULAÇÃO"), "TRIPULAÇÃO");
    EXPECT_EQ(DecodificarArquivo("\xEF\xBB\xBFPED"), "PED");
    // A lead byte with its continuation missing is invalid.
    EXPECT_FALSE(Utf8Valido("\xC3"));
    EXPECT_FALSE(Utf8Valido("\xED\xA0\x80"));  // surrogate
    EXPECT_FALSE(Utf8Valido("\xC0\x80"));      // overlong
}

TEST(EscritorTexto, Windows1252ComCrLf) {
    EscritorTexto e;
    e << "TRIPULAÇÃO " << int32_t{3} << "\n\tx\n" << int64_t{-5000000000} << "FIM";
    // UTF-8 text is converted, each "\n" becomes "\r\n", and a 64-bit value prints in full.
    EXPECT_EQ(e.Bytes(), "TRIPULA\xC7\xC3O 3\r\n\tx\r\n-5000000000FIM");
}

TEST(Decimais, FormaGeralCom15Digitos) {
    // The exponent form uses a capital E with no plus sign or zero padding. 1e15 needs 16 digits,
    // so it switches to "1E15", while 123456789012345 fits in 15 and stays plain. 1/3 is cut to 15
    // digits.
    const struct { double v; char sep; const char* texto; } casos[] = {
        {0.95, '.', "0.95"},   {0.95, ',', "0,95"},  {1000, '.', "1000"},    {0.1, '.', "0.1"},
        {0, '.', "0"},         {-2.5, '.', "-2.5"},  {1e15, '.', "1E15"},    {123456789012345.0, '.', "123456789012345"},
        {0.00001, '.', "0.00001"}, {1.5e-6, '.', "1.5E-6"}, {1.0 / 3, '.', "0.333333333333333"},
        {0.999, ',', "0,999"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(DecimalParaTexto(c.v, c.sep), c.texto);
    }
}

TEST(Decimais, LeituraAceitaPontoOuVirgula) {
    double v = 0;
    EXPECT_TRUE(TextoParaDecimal("0,95", v));
    EXPECT_DOUBLE_EQ(v, 0.95);
    EXPECT_TRUE(TextoParaDecimal("0.95", v));
    EXPECT_DOUBLE_EQ(v, 0.95);
    EXPECT_TRUE(TextoParaDecimal("1,5E-6", v));
    EXPECT_DOUBLE_EQ(v, 1.5e-6);
    EXPECT_TRUE(TextoParaDecimal("+3", v));
    EXPECT_DOUBLE_EQ(v, 3);
    // Reading refuses repeated separators, NaN, infinities, values that overflow to infinity, and
    // hex.
    for (const char* ruim : {"", "abc", "1,2,3", "1.2.3", "nan", "inf", "1e999", "0x10"}) {
        SCOPED_TRACE(ruim);
        EXPECT_FALSE(TextoParaDecimal(ruim, v));
    }
    // Round trip of 15 significant digits.
    for (double x : {0.95, 0.1, 1000.0, 0.123456789012345, 98765.4321}) {
        double y = 0;
        // The value is written with a comma, read back, and written again with a dot. The two
        // texts must match, so neither the separator nor the 15-digit rounding loses anything
        // more.
        ASSERT_TRUE(TextoParaDecimal(DecimalParaTexto(x, ','), y));
        EXPECT_EQ(DecimalParaTexto(y, '.'), DecimalParaTexto(x, '.'));
    }
}

// Messages show control characters escaped, never raw; text, accents, line
// ends and tabs stay as they are.
TEST(Mensagens, ControlesEscapados) {
    const struct {
        std::string texto, mostrado;
    } casos[] = {
        {"linha 3: 'abc'", "linha 3: 'abc'"},
        {"Função\tobjetivo\nFIM", "Função\tobjetivo\nFIM"},
        {"\x1B[2J\x1B]0;título\x07", "\\x1B[2J\\x1B]0;título\\x07"},
        {std::string("a\0b\rc\x7F", 6), "a\\x00b\\x0Dc\\x7F"},
        {"\xC2\x9B" "31m \xC2\x85", "\\u009B31m \\u0085"},
        {"\x9B" "31m \xE1 \xC3", "\\x9B31m \\xE1 \\xC3"},
        {"\xF0\x9F\x9A\x8C", "\xF0\x9F\x9A\x8C"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        PortaGravadora porta;
        porta.Erro(c.texto);
        porta.Aviso(c.texto);
        porta.Informacao(c.texto);
        // Erro, Aviso and Informacao must all escape in the same way.
        EXPECT_EQ(porta.Textos(), std::vector<std::string>(3, c.mostrado));
    }
}

}  // namespace
}  // namespace qzt

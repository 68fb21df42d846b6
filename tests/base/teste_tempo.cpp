/*
 * Tests the time and text helpers. Minutes and "H:MM" text must convert both ways, including
 * negative values and values past 24 hours. The character helpers count positions from 1 and throw
 * ErroFaixa outside the text. Integer parsing accepts only signed 32-bit decimals. Durations given
 * as fractions of a day print whole hours beyond 24.
 */
#include "base/datahora.h"
#include "base/erros.h"
#include "base/tempo.h"

#include <gtest/gtest.h>

namespace qzt {
namespace {

TEST(MinutosParaTexto, ExemplosEBordas) {
    // A negative value puts the sign on each nonzero part. -90 is -1 hour and -30 minutes, so it
    // prints "-1:-30". Under one hour the hour stays "00" and the signed minute is not padded, so
    // -5 prints "00:-5".
    const struct { int32_t m; const char* texto; } casos[] = {
        {0, "00:00"},    {5, "00:05"},      {65, "01:05"},    {600, "10:00"},   {1439, "23:59"},
        {1440, "24:00"}, {1500, "25:00"},   {6000, "100:00"}, {-30, "00:-30"},  {-90, "-1:-30"},
        {-600, "-10:00"}, {-5, "00:-5"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.m);
        EXPECT_EQ(MinutosParaTexto(c.m), c.texto);
    }
}

TEST(TextoParaMinutos, ConverteEIdaEVolta) {
    const struct { const char* texto; int32_t m; } casos[] = {
        {"07:30", 450}, {"00:00", 0}, {"25:00", 1500}, {" 7:30", 450}, {"100:00", 6000}, {"-1:-30", -90},
        {"00:-30", -30},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(TextoParaMinutos(c.texto), c.m);
    }
    // Every 7th value from -3000 to 6000 must come back unchanged, which covers the signed and
    // past-24-hour forms.
    for (int32_t m = -3000; m <= 6000; m += 7) EXPECT_EQ(TextoParaMinutos(MinutosParaTexto(m)), m);
}

TEST(TextoParaMinutos, ErrosDeConversaoEDeFaixa) {
    // Bad digits or an hour too large raise ErroConversao, while a text with no colon, the empty
    // one included, raises ErroFaixa instead.
    EXPECT_THROW(TextoParaMinutos("  :  "), ErroConversao);
    EXPECT_THROW(TextoParaMinutos("7a:30"), ErroConversao);
    EXPECT_THROW(TextoParaMinutos("07:"), ErroConversao);
    EXPECT_THROW(TextoParaMinutos("99999999:00"), ErroConversao);
    EXPECT_THROW(TextoParaMinutos("0730"), ErroFaixa);
    EXPECT_THROW(TextoParaMinutos(""), ErroFaixa);
}

TEST(AjudantesDeTexto, CaracterUltimoCaracterEPrefixo) {
    EXPECT_EQ(CaracterEm("abc", 1), 'a');
    EXPECT_EQ(CaracterEm("abc", 3), 'c');
    EXPECT_THROW(CaracterEm("abc", 0), ErroFaixa);
    EXPECT_THROW(CaracterEm("abc", 4), ErroFaixa);

    // Only the final character is compared: "101.1" and "101.11" both end in '1'. An empty text
    // has no last character and throws.
    EXPECT_TRUE(MesmoUltimoCaracter("101.2", "205.2"));
    EXPECT_TRUE(MesmoUltimoCaracter("101.1", "101.11"));
    EXPECT_FALSE(MesmoUltimoCaracter("101.0", "101.1"));
    EXPECT_THROW(MesmoUltimoCaracter("", "1"), ErroFaixa);

    // The prefix stops at the first dot. A text with no dot at all throws, and a leading dot gives
    // an empty prefix.
    EXPECT_EQ(PrefixoAtePonto("101.0.1"), "101");
    EXPECT_EQ(PrefixoAtePonto("205.0"), "205");
    EXPECT_EQ(PrefixoAtePonto(".3"), "");
    EXPECT_THROW(PrefixoAtePonto("101"), ErroFaixa);
}

TEST(TextoParaInteiro, AceitaSoDecimaisDe32Bits) {
    int32_t v = 0;
    EXPECT_TRUE(TentarTextoParaInteiro("-2147483648", v));
    EXPECT_EQ(v, INT32_MIN);
    EXPECT_TRUE(TentarTextoParaInteiro("+12", v));
    EXPECT_EQ(v, 12);
    for (const char* ruim : {"", " ", "12a", "2147483648", "1.5", "--1", "+-1", "0x10"}) {
        SCOPED_TRACE(ruim);
        EXPECT_FALSE(TentarTextoParaInteiro(ruim, v));
    }
}

TEST(TextoDuracao, HorasAlemDe24SaoContadas) {
    EXPECT_EQ(TextoDuracao(0), "00:00:00");
    EXPECT_EQ(TextoDuracao(-1), "00:00:00");
    // Durations are fractions of a day. 75/86400 is 75 seconds, so "00:01:15", and 100 days plus
    // 59 seconds prints 2400 hours.
    EXPECT_EQ(TextoDuracao(75.0 / 86400), "00:01:15");
    EXPECT_EQ(TextoDuracao((25 * 3600 + 3 * 60 + 7) / 86400.0), "25:03:07");
    EXPECT_EQ(TextoDuracao(100.0 + 59.0 / 86400), "2400:00:59");
    // Seconds are dropped: 30 minutes 59 seconds gives 30.
    EXPECT_EQ(MinutosInteiros((30 * 60 + 59) / 86400.0), 30);
    EXPECT_DOUBLE_EQ(SomarMinutos(1.0, 1440), 2.0);
}

}  // namespace
}  // namespace qzt

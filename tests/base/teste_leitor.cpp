/*
 * Tests the word reader over text held in memory. Palavra, Inteiro, PularAte and RestoDaLinha all
 * advance one shared cursor. Linha gives the line of the last token read, while LinhaAtual gives
 * the line where the cursor now stands. At the end, reads report failure or Fim and leave their
 * output untouched.
 */
#include "base/leitor.h"

#include <gtest/gtest.h>

namespace qzt {
namespace {

TEST(LeitorPalavras, PalavrasLinhasEFim) {
    LeitorPalavras l("  Veiculo: 1\r\nLinha 4689939\r\n1\t0\t5:19  x\r\n\r\nFIM");
    std::string w;
    ASSERT_TRUE(l.Palavra(w));
    EXPECT_EQ(w, "Veiculo:");
    EXPECT_EQ(l.Linha(), 1);
    ASSERT_TRUE(l.PularAte("Linha"));
    EXPECT_EQ(l.Linha(), 2);
    int32_t v = 0;
    EXPECT_EQ(l.Inteiro(v), LeitorPalavras::Resultado::Ok);
    EXPECT_EQ(v, 4689939);
    EXPECT_EQ(l.Inteiro(v), LeitorPalavras::Resultado::Ok);
    EXPECT_EQ(v, 1);
    EXPECT_EQ(l.Linha(), 3);
    EXPECT_EQ(l.RestoDaLinha(), "\t0\t5:19  x");
    EXPECT_EQ(l.LinhaAtual(), 4);
    ASSERT_TRUE(l.Palavra(w));
    EXPECT_EQ(w, "FIM");
    EXPECT_EQ(l.Linha(), 5);
    EXPECT_TRUE(l.NoFim());
    EXPECT_FALSE(l.Palavra(w));
    EXPECT_EQ(w, "FIM");
    EXPECT_EQ(l.Inteiro(v), LeitorPalavras::Resultado::Fim);
    EXPECT_EQ(l.RestoDaLinha(), "");
}

TEST(LeitorPalavras, PularAteParaNoFimEPalavraInteira) {
    LeitorPalavras l("Linhas LinhaX Linha\n");
    // Only a whole word matches, so Linhas and LinhaX are passed over. After the final Linha only
    // the newline is left, so NoFim already holds.
    EXPECT_TRUE(l.PularAte("Linha"));
    EXPECT_TRUE(l.NoFim());
    LeitorPalavras vazio("");
    EXPECT_FALSE(vazio.PularAte("Linha"));
    LeitorPalavras texto("a b c");
    std::string w;
    int32_t v = 0;
    // When given a word pointer, a failed integer read hands back the word it refused.
    EXPECT_EQ(texto.Inteiro(v, &w), LeitorPalavras::Resultado::Invalido);
    EXPECT_EQ(w, "a");
}

}  // namespace
}  // namespace qzt

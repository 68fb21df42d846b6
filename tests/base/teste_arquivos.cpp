#include "base/arquivos.h"
#include "base/leitor.h"
#include "comum/pasta_teste.h"

#include <gtest/gtest.h>

namespace qzt {
namespace {

namespace fs = std::filesystem;
using teste::LerBytes;
using teste::PastaTeste;

TEST(Arquivos, PastaBaseGuardaArquivosEResultados) {
    PastaTeste pasta(false);
    EXPECT_EQ(PastaBase(), pasta.Raiz());
    EXPECT_EQ(CaminhoArquivos("QZT.dft"), pasta.Raiz() / "Arquivos" / "QZT.dft");
    EXPECT_EQ(CaminhoResultados("EsDU.txt"), pasta.Raiz() / "Resultados" / "EsDU.txt");
}

TEST(Arquivos, GravacaoAtomicaSubstituiOuNadaMuda) {
    PastaTeste pasta(false);
    const fs::path alvo = pasta.Resultados() / "r.txt";
    ASSERT_TRUE(GravarArquivoAtomico(alvo, "primeiro"));
    ASSERT_TRUE(GravarArquivoAtomico(alvo, "segundo"));
    EXPECT_EQ(LerBytes(alvo), "segundo");

    std::string erro;
    EXPECT_FALSE(GravarArquivoAtomico(pasta.Raiz() / "nao_existe" / "r.txt", "x", &erro));
    EXPECT_FALSE(erro.empty());
    EXPECT_FALSE(GravarArquivoAtomico(pasta.Resultados(), "x", &erro));
    // No temporary file is left behind.
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(pasta.Resultados())) ++n;
    EXPECT_EQ(n, 1);
}

TEST(Arquivos, CopiaSubstituiEReportaFalha) {
    PastaTeste pasta(false);
    pasta.Escrever("Resultados/EsDU.txt", "novo");
    pasta.Escrever("copia.esd", "velho");
    EXPECT_TRUE(CopiarArquivo(pasta.Resultados() / "EsDU.txt", pasta.Raiz() / "copia.esd"));
    EXPECT_EQ(LerBytes(pasta.Raiz() / "copia.esd"), "novo");
    // Onto itself: nothing changes.
    EXPECT_TRUE(CopiarArquivo(pasta.Raiz() / "copia.esd", pasta.Raiz() / "copia.esd"));
    EXPECT_EQ(LerBytes(pasta.Raiz() / "copia.esd"), "novo");
    EXPECT_FALSE(CopiarArquivo(pasta.Raiz() / "falta.txt", pasta.Raiz() / "x.esd"));
    EXPECT_FALSE(fs::exists(pasta.Raiz() / "x.esd"));
    EXPECT_FALSE(CopiarArquivo(pasta.Raiz() / "copia.esd", pasta.Raiz() / "sem" / "x.esd"));
}

TEST(Arquivos, LeitorDecodificaWindows1252EUtf8) {
    PastaTeste pasta(false);
    pasta.Escrever("a.txt", "ESCALA DI\xC1RIA - S\xE1""bados\r\n");
    pasta.Escrever("b.txt", "ESCALA DIÁRIA - Sábados\n");
    for (const char* nome : {"a.txt", "b.txt"}) {
        LeitorPalavras l;
        ASSERT_TRUE(l.Abrir(pasta.Raiz() / nome));
        ASSERT_TRUE(l.PularAte("-"));
        std::string w;
        ASSERT_TRUE(l.Palavra(w));
        EXPECT_EQ(w, "Sábados");
    }
    LeitorPalavras l;
    EXPECT_FALSE(l.Abrir(pasta.Raiz() / "falta.txt"));
    EXPECT_FALSE(l.Abrir(pasta.Raiz()));
}

}  // namespace
}  // namespace qzt

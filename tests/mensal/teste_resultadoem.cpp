/*
 * Tests for TResultadoEM. Calcular sums up an evaluated monthly roster and the annealing run time
 * into totals, and it also writes the feasibility flag back into the roster. GravarRelatorio
 * writes the report to ResEM.txt in the results folder and then copies it to the given
 * destination. Each roster is evaluated with Avaliar before Calcular, because Calcular reads
 * values that evaluation leaves on the roster, such as fObj.
 */
#include "resultados/resultadoem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/arquivos.h"
#include "base/mensagens.h"
#include "comum/pasta_teste.h"
#include "mensal/escalas_teste.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;
using teste::PastaTeste;

TEST(ResultadoEM, TotaisMaiorDiferencaEViabilidade) {
    // Three crews working 7:30, 8:45 and 7:45 on the one working day (mean
    // 8:00); the Saturday and Sunday duties add no worked time.
    auto est = teste::MesManual("U1 S3 D1", {{360, 800, 'S', 450}, {360, 900, 'D', 525}, {600, 1100, 'S', 465}},
                                {{360, 800, 'S', 0}, {360, 800, 'S', 0}}, {{360, 800, 'S', 0}});
    PortaGravadora porta;
    auto esc = CriarEscalaInicial(*est, porta);
    ASSERT_TRUE(esc);
    TParQztEM par;
    // A zero dMTMT is used here, while the annealing tests use 60.
    par.Atribuir({{"tMEJ", 660}, {"dMTMT", 0}, {"hLTPT", 720}});
    TPesosEM pesos;
    pesos.Atribuir({{"pFTEJ", 10}, {"pEDTMT", 2}, {"pNJD", 50}, {"pNTTP", 100}, {"pNTPT", 100}});
    Avaliar(*esc, *est, par, pesos);
    TSimAnn sa;
    // tExec is a fraction of a day: 90 seconds / 86400 seconds per day.
    sa.tExec = 90.0 / 86400;

    TResultadoEM r;
    r.Calcular(*esc, sa);
    EXPECT_EQ(r.nTrip, 3);
    // Mean of the crews' worked time: 1440 / 3 = 480 minutes.
    EXPECT_EQ(r.tMedio, 480);
    // Largest distance from the mean: 525 − 480 = 45, against 480 − 450 = 30 and 480 − 465 = 15.
    EXPECT_EQ(r.maiorDif, 45);
    EXPECT_EQ(r.tTotTrab, 1440);
    // Crew 0 works the three-day Saturday run, crews 1 and 2 the Sunday: 1 + 3,
    // 1 + 1 and 1 + 1 crew-days; days off add nothing.
    EXPECT_EQ(r.nJornadas, 8);
    EXPECT_EQ(r.nJD, 3 + 3 + 3);
    EXPECT_EQ(r.fObj, esc->fObj);
    EXPECT_EQ(r.tExecSA, sa.tExec);
    EXPECT_EQ(r.tFaltaEJ, 0);
    EXPECT_TRUE(r.viavel);
    EXPECT_TRUE(esc->viavel);

    // One minute of rest lacking makes the roster infeasible.
    esc->tripulacoes[1]->tEntreJorn = 1;
    TResultadoEM r2;
    r2.Calcular(*esc, sa);
    // The shortfall is totalled over the crews and reported in minutes.
    EXPECT_EQ(r2.tFaltaEJ, 1);
    EXPECT_FALSE(r2.viavel);
    EXPECT_FALSE(esc->viavel);

    // Totals beyond 32 bits (duties of a loaded file can be of any length)
    // stop at its limits.
    for (auto& t : esc->tripulacoes) t->tTrab = t->tEntreJorn = 2000000000;
    TResultadoEM r3;
    r3.Calcular(*esc, sa);
    EXPECT_EQ(r3.tTotTrab, INT32_MAX);
    EXPECT_EQ(r3.tFaltaEJ, INT32_MAX);
}

TEST(ResultadoEM, DouradoResEM) {
    PastaTeste pasta;
    auto m = teste::MesDourado();
    TSimAnn sa;
    sa.Atribuir({{"nMI", 50000}, {"tR", 0.95}, {"tI", 1000}, {"tC", 0.1}, {"tMP", 90}, {"cpTC", true}, {"cpTMP", false}});
    // 3600 + 120 + 7.4 = 3727.4 seconds, stored as a fraction of a day like tExec above.
    sa.tExec = (3600 + 2 * 60 + 7.4) / 86400;  // 1:02:07
    TResultadoEM r;
    r.Calcular(*m.esc, sa);
    PortaGravadora porta;
    const fs::path destino = pasta.Raiz() / "novembro.rem";
    ASSERT_TRUE(r.GravarRelatorio(m.par, m.pesos, sa, destino, porta));
    EXPECT_TRUE(porta.registros.empty());
    const std::string bytes = teste::LerBytes(pasta.Resultados() / "ResEM.txt");
    const fs::path dourado = fs::path(QZT_TESTES_FONTE) / "dados" / "mensal" / "ResEM.txt";
    // With QZT_ATUALIZAR_DOURADOS set, the reference file is rewritten from this run instead of
    // being compared.
    if (std::getenv("QZT_ATUALIZAR_DOURADOS")) {
        ASSERT_TRUE(GravarArquivoAtomico(dourado, bytes));
    } else {
        EXPECT_EQ(bytes, teste::LerBytes(dourado));
    }
    EXPECT_EQ(teste::LerBytes(destino), bytes);
    // The report ends with CRLF and then 59 dashes, with no final line break: 2 + 59 = 61 bytes.
    EXPECT_EQ(bytes.substr(bytes.size() - 61), "\r\n" + std::string(59, '-'));
}

TEST(ResultadoEM, GravacaoSemDestinoEFalha) {
    auto m = teste::MesDourado();
    TSimAnn sa;
    TResultadoEM r;
    r.Calcular(*m.esc, sa);
    {
        PastaTeste pasta;
        PortaGravadora porta;
        // An empty destination still writes ResEM.txt and counts as success, but nothing is
        // copied.
        EXPECT_TRUE(r.GravarRelatorio(m.par, m.pesos, sa, "", porta));
        EXPECT_TRUE(fs::exists(pasta.Resultados() / "ResEM.txt"));
        EXPECT_EQ(std::distance(fs::directory_iterator(pasta.Raiz()), fs::directory_iterator()), 2);
    }
    {
        PastaTeste pasta;
        // Without the results folder ResEM.txt can't be opened, so the call fails, reports one
        // message and never creates the copy.
        fs::remove_all(pasta.Resultados());
        PortaGravadora porta;
        EXPECT_FALSE(r.GravarRelatorio(m.par, m.pesos, sa, pasta.Raiz() / "x.rem", porta));
        EXPECT_EQ(porta.Textos(), std::vector<std::string>{"O arquivo ResEM.txt não pode ser aberto!"});
        EXPECT_FALSE(fs::exists(pasta.Raiz() / "x.rem"));
    }
}

}  // namespace
}  // namespace qzt

#include "otimizacao/limiteem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "base/aleatorio.h"
#include "base/mensagens.h"
#include "mensal/escalas_teste.h"
#include "otimizacao/limiteem_lagrange.h"

namespace qzt {
namespace {

using teste::TodasAsEscalas;

// Tiny months (2 to 4 crews, up to about a week), random duties, parameters
// and weights, holidays among the runs, crews with two runs or more in two
// groups (their plans priced by how many groups they vary in, and by how
// many duties they work in the one they vary in): the
// Lagrangian bound never exceeds the best roster found by enumeration, it is
// the same from any roster with those days off (it reads only the days off
// and the duties of each run), and it is stronger than the other parts in a
// fair share of the cases (a pricing that lost its grip on the worked time or
// on the changes would never be).
TEST(LimiteEM, LagrangianoContraForcaBruta) {
    const char* const meses[] = {"U5 S1 D1", "S1 D1 U5 S1 D1", "U2 F1 U2 S1 D1", "D1 U3 B1 D1 U2", "U1 S1 D1 U1",
                                 "U3 S1 M1 U2", "S1 D1 U2 S1 D1 U1", "U2 S1 D1 U1 S1 D1"};
    int casos = 0, maisForte = 0;
    for (int32_t semente = 1; semente <= 150; ++semente) {
        SCOPED_TRACE(semente);
        DefinirSemente(static_cast<uint64_t>(1000 + semente));
        const int32_t nSab = Aleatorio(3);
        const int32_t nDF = std::max(2 - nSab, 0) + Aleatorio(2);
        const std::string periodos = meses[semente % 8];
        auto est = teste::MesManual(periodos, teste::JornadasAleatorias(nSab + nDF), teste::JornadasAleatorias(nDF),
                                    teste::JornadasAleatorias(nSab));
        TParQztEM par;
        par.Atribuir({{"tMEJ", 600 + Aleatorio(120)}, {"dMTMT", Aleatorio(200)}, {"hLTPT", 480 + Aleatorio(480)}});
        TPesosEM pesos;
        pesos.Atribuir({{"pFTEJ", Aleatorio(20)}, {"pEDTMT", Aleatorio(5)}, {"pNJD", Aleatorio(100)}, {"pNTTP", Aleatorio(200)},
                        {"pNTPT", Aleatorio(200)}});
        PortaGravadora porta;
        auto esc = CriarEscalaInicial(*est, porta);
        ASSERT_TRUE(esc);
        ++casos;
        int64_t menor = INT64_MAX;
        std::unique_ptr<TEscMensal> melhor;
        auto copia = CopiarEscala(*esc);
        TodasAsEscalas(*copia, *est, par, pesos, 0, [&](const TEscMensal& e) {
            if (e.fObj < menor) {
                menor = e.fObj;
                melhor = CopiarEscala(e);
            }
        });
        const LimiteEM l = LimiteInferiorEM(*esc, *est, par, pesos);
        EXPECT_LE(l.lagrangiano, menor) << periodos;
        EXPECT_LE(l.limite, menor) << periodos;
        EXPECT_GT(l.iteracoesLagrangiano, 0);
        const ResultadoLagrangianoEM outra = LimiteLagrangianoEM(*melhor, *est, par, pesos);
        EXPECT_EQ(outra.limite, l.lagrangiano);
        maisForte += l.lagrangiano > l.base + std::max(l.constantes + l.trocas, l.constantesComTrocas);
        const LimiteEM semLagrange = LimiteInferiorEM(*esc, *est, par, pesos, 0);
        EXPECT_EQ(semLagrange.lagrangiano, 0);
        EXPECT_EQ(semLagrange.limite, l.base + std::max(l.constantes + l.trocas, l.constantesComTrocas));
    }
    EXPECT_GE(maisForte * 5, casos) << maisForte << " de " << casos;
}

}  // namespace
}  // namespace qzt

// The evaluations at the ends of the parameters' ranges and of the readers'
// time bounds: no figure or cost may overflow (the sanitizer build aborts on
// signed overflow) and every cost stays non-negative.
#include "comum/fabrica_escalas.h"
#include "mensal/escalas_teste.h"
#include "modelo/escdiaria.h"
#include "modelo/escmensal.h"
#include "modelo/tar_jorn.h"
#include "parametros/parametros.h"

#include <gtest/gtest.h>

namespace qzt {
namespace {

constexpr int32_t kTempoMax = 99 * 60 + 59;
constexpr int32_t kPesoMax = 999999;
constexpr int32_t kM = kMinutosMaximoArquivo;

TPesosED PesosMaximos() {
    TPesosED p;
    p.Atribuir({{"pFTEJ", kPesoMax}, {"pNTrip", kPesoMax}, {"pTO", kPesoMax}, {"pETTT", kPesoMax}, {"pHE", kPesoMax},
                {"pTS", kPesoMax}, {"pTPPro", kPesoMax}, {"pTPPer", kPesoMax}, {"pTLPro", kPesoMax},
                {"pTLPer", kPesoMax}, {"pTVei", kPesoMax}, {"pETDP", kPesoMax}});
    return p;
}

TEST(ValoresExtremos, AvaliacaoDiariaNaoTransbordaNosLimites) {
    // tMEJ, nTrip, tTTrip, nMTDP, iTRA, sICRA, tMT, tNT, tIDP
    const int32_t variantes[][9] = {
        {kTempoMax, 9999, kTempoMax, 0, kTempoMax, kTempoMax, 1, kTempoMax, 1},
        {kTempoMax, 9999, kTempoMax, 9999, kTempoMax, kTempoMax, kTempoMax, 1, kTempoMax},
        {0, 1, 0, 0, 0, 0, 1, 1, 1},
    };
    const TPesosED pesos = PesosMaximos();
    ASSERT_TRUE(pesos.Verificar());
    for (const auto& v : variantes) {
        TParQztED par;
        par.Atribuir({{"tMEJ", v[0]}, {"nTrip", v[1]}, {"tTTrip", v[2]}, {"nMTDP", v[3]}, {"iTRA", v[4]},
                      {"sICRA", v[5]}, {"tMT", v[6]}, {"tNT", v[7]}, {"tIDP", v[8]}});
        ASSERT_TRUE(par.Verificar());
        // One crew of as many tasks as a file may hold, swinging between the
        // earliest and the latest time a file may hold, each with the largest
        // layover; one crew of one long task; one empty crew.
        TEscDiaria esc;
        CriarTripulacoes(esc, 3);
        auto& longa = esc.tripulacoes[0]->tarefas;
        for (size_t i = 0; i < kTarefasMaximoArquivo; ++i) {
            const bool par_ = i % 2 == 0;
            longa.push_back(teste::Tarefa(par_ ? -kM : kM - 1, par_ ? -kM + 1 : kM, par_ ? 1 : 2, par_ ? 1 : 2,
                                          par_ ? 3 : 4, kM, par_ ? "101.0" : "202.1", par_ ? "303.2" : "404.3"));
        }
        esc.tripulacoes[1]->tarefas.push_back(teste::Tarefa(-kM, kM, 1, 1, 2, kM));
        AvaliarEscala(esc, par, pesos);
        int64_t soma = 0;
        for (const auto& t : esc.tripulacoes) {
            EXPECT_GE(t->custo, 0);
            EXPECT_GE(t->tOcioso, 0);
            EXPECT_GE(t->tSobrep, 0);
            soma += t->custo;
        }
        EXPECT_GE(esc.tripulacoes[0]->tSobrep, 24999 * 2 * kM);  // every other pair overlaps by two weeks
        EXPECT_EQ(esc.somaCustos, soma);
        EXPECT_GE(esc.fObj, esc.somaCustos);
    }
}

TEST(ValoresExtremos, AvaliacaoMensalNaoTransbordaNosLimites) {
    const auto est = teste::MesVariado(3, 2003, {7, 21}, 3, 2);
    PortaGravadora porta;
    auto esc = CriarEscalaInicial(*est, porta);
    ASSERT_TRUE(esc);
    TPesosEM pesos;
    pesos.Atribuir({{"pFTEJ", kPesoMax}, {"pEDTMT", kPesoMax}, {"pNJD", kPesoMax}, {"pNTTP", kPesoMax},
                    {"pNTPT", kPesoMax}});
    const int32_t variantes[][3] = {{kTempoMax, 0, 1}, {kTempoMax, kTempoMax, 23 * 60 + 59}, {0, 0, 1}};
    for (const auto& v : variantes) {
        TParQztEM par;
        par.Atribuir({{"tMEJ", v[0]}, {"dMTMT", v[1]}, {"hLTPT", v[2]}});
        ASSERT_TRUE(par.Verificar() && pesos.Verificar());
        Avaliar(*esc, *est, par, pesos);
        int64_t soma = 0;
        for (const auto& t : esc->tripulacoes) {
            EXPECT_GE(t->custo, 0);
            soma += t->custo;
        }
        EXPECT_EQ(esc->fObj, soma);
        EXPECT_GT(esc->fObj, int64_t{INT32_MAX});  // the weights alone make it large
    }
}

}  // namespace
}  // namespace qzt

// The large-neighbourhood search of the exact daily method: every schedule it
// keeps is a partition of the tasks whose true fObj (split-duty term over the
// whole schedule included) falls with every gain, and the same generator
// state gives the same schedule. Through the exact method, the schedule it
// leaves re-evaluates to the objective reported, above the bound.
#include "otimizacao/lns_exato.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/aleatorio.h"
#include "comum/fabrica_escalas.h"
#include "otimizacao/colunas.h"
#include "otimizacao/colunas_geradas.h"

namespace qzt {
namespace {

InstanciaJornadas Instancia(const TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos) {
    std::vector<const TTarefa*> v;
    for (const auto& trip : esc.tripulacoes) {
        for (const auto& t : trip->tarefas) v.push_back(t.get());
    }
    InstanciaJornadas inst;
    std::vector<int32_t> ordem;
    EXPECT_TRUE(MontarInstancia(v, par, pesos, 'U', false, inst, ordem));
    return inst;
}

bool Particao(const std::vector<std::vector<int32_t>>& jornadas, int32_t n) {
    std::vector<int32_t> vezes(static_cast<size_t>(n), 0);
    for (const auto& d : jornadas) {
        for (int32_t k : d) ++vezes[static_cast<size_t>(k)];
    }
    return std::all_of(vezes.begin(), vezes.end(), [](int32_t x) { return x == 1; });
}

TEST(Vizinhancas, CadaGanhoBaixaOFObjVerdadeiroEGuardaUmaParticao) {
    // Tight split-duty limits (0 and 1 for the whole schedule) make the room
    // a neighbourhood has depend on the duties outside it.
    for (int32_t nMTDP : {0, 1, 20}) {
        DefinirSemente(static_cast<uint64_t>(700 + nMTDP));
        TParQztED par = teste::ParExemplo();
        par.nMTDP = nMTDP;
        TPesosED pesos = teste::PesosExemplo();
        pesos.pETDP = 900;
        const auto esc = teste::EscalaAleatoria(40, 10);
        const InstanciaJornadas inst = Instancia(*esc, par, pesos);
        // From every task alone and from duties of consecutive pairs.
        for (int32_t inicio = 0; inicio < 2; ++inicio) {
            std::vector<std::vector<int32_t>> jornadas;
            for (int32_t i = 0; i < inst.Tamanho(); ++i) {
                if (inicio == 1 && i % 2 == 1) {
                    jornadas.back().push_back(i);
                } else {
                    jornadas.push_back({i});
                }
            }
            const int64_t antes = ValorJornadas(inst, jornadas);
            std::vector<int64_t> valores{antes};
            OpcoesVizinhancas op;
            op.tarefasIniciais = 16;
            op.rodadasSemGanho = 0.5;
            op.melhorou = [&](int64_t v) {
                valores.push_back(v);
                EXPECT_TRUE(Particao(jornadas, inst.Tamanho()));
                EXPECT_EQ(ValorJornadas(inst, jornadas), v);
            };
            const ResultadoVizinhancas r = MelhorarPorVizinhancas(inst, jornadas, op);
            SCOPED_TRACE(testing::Message() << "nMTDP " << nMTDP << " início " << inicio);
            EXPECT_TRUE(Particao(jornadas, inst.Tamanho()));
            EXPECT_EQ(r.fObjInicial, antes);
            EXPECT_EQ(r.fObj, ValorJornadas(inst, jornadas));
            EXPECT_GT(r.ganhos, 0);
            EXPECT_LT(r.fObj, antes);
            for (size_t k = 1; k < valores.size(); ++k) EXPECT_LT(valores[k], valores[k - 1]);
            for (const auto& c : r.colunas) {
                EXPECT_FALSE(c.empty());
                EXPECT_TRUE(std::all_of(c.begin(), c.end(), [&](int32_t k) { return k >= 0 && k < inst.Tamanho(); }));
            }
        }
    }
}

TEST(Vizinhancas, ComAsColunasDeUmMestreChegaAEscalaQueElasFormam) {
    // A master's columns hold a good schedule (at value 1 in its relaxation)
    // and, around it, duties of random runs of tasks (at fractional values):
    // from every task alone, the search along the relaxation gets at least
    // as good as that schedule, every gain a partition at its true fObj.
    DefinirSemente(77);
    const TParQztED par = teste::ParExemplo();
    TPesosED pesos = teste::PesosExemplo();
    pesos.pETDP = 900;
    const auto esc = teste::EscalaAleatoria(60, 14);
    const InstanciaJornadas inst = Instancia(*esc, par, pesos);
    const int32_t n = inst.Tamanho();
    std::vector<std::vector<int32_t>> boa;
    for (int32_t i = 0; i < n; ++i) boa.push_back({i});
    OpcoesVizinhancas previa;
    previa.tarefasIniciais = 30;
    previa.rodadasSemGanho = 1.0;
    MelhorarPorVizinhancas(inst, boa, previa);
    const int64_t valorBoa = ValorJornadas(inst, boa);

    ColunasGeradas reserva(inst);
    std::vector<ColunaMestre> novas;
    std::vector<double> valores;
    for (int32_t i = 0; i < n; ++i) reserva.Adicionar({i}, novas);
    valores.assign(static_cast<size_t>(reserva.Tamanho()), 0.0);
    for (int32_t k = 0; k < 3 * n; ++k) {
        std::vector<int32_t> d;
        for (int32_t i = Aleatorio(n); i < n && d.size() < 4; i += 1 + Aleatorio(5)) d.push_back(i);
        if (reserva.Adicionar(d, novas) == static_cast<int32_t>(valores.size())) {
            valores.push_back(0.1 * Aleatorio(10));
        }
    }
    for (auto& d : boa) {
        std::sort(d.begin(), d.end());
        const int32_t j = reserva.Adicionar(d, novas);
        if (j == static_cast<int32_t>(valores.size())) valores.push_back(1.0);
        valores[static_cast<size_t>(j)] = 1.0;
    }
    std::vector<std::vector<int32_t>> jornadas;
    for (int32_t i = 0; i < n; ++i) jornadas.push_back({i});
    OpcoesVizinhancas op;
    op.tarefasIniciais = 16;
    op.rodadasSemGanho = 0.5;
    op.reserva = &reserva;
    op.valoresReserva = valores;
    int64_t anterior = ValorJornadas(inst, jornadas);
    op.melhorou = [&](int64_t v) {
        EXPECT_LT(v, anterior);
        anterior = v;
        EXPECT_TRUE(Particao(jornadas, n));
        EXPECT_EQ(ValorJornadas(inst, jornadas), v);
    };
    const ResultadoVizinhancas r = MelhorarPorVizinhancas(inst, jornadas, op);
    EXPECT_TRUE(Particao(jornadas, n));
    EXPECT_EQ(r.fObj, ValorJornadas(inst, jornadas));
    EXPECT_LE(r.fObj, valorBoa);
}

TEST(Vizinhancas, MesmoEstadoDoGeradorMesmaEscala) {
    DefinirSemente(31);
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    const auto esc = teste::EscalaAleatoria(40, 12);
    const InstanciaJornadas inst = Instancia(*esc, par, pesos);
    std::vector<std::vector<int32_t>> inicial;
    for (int32_t i = 0; i < inst.Tamanho(); ++i) inicial.push_back({i});
    OpcoesVizinhancas op;
    op.tarefasIniciais = 16;
    op.rodadasSemGanho = 0.5;
    const uint64_t estado = EstadoAleatorio();
    auto a = inicial;
    const ResultadoVizinhancas ra = MelhorarPorVizinhancas(inst, a, op);
    RestaurarEstadoAleatorio(estado);
    auto b = inicial;
    const ResultadoVizinhancas rb = MelhorarPorVizinhancas(inst, b, op);
    EXPECT_EQ(a, b);
    EXPECT_EQ(ra.fObj, rb.fObj);
    EXPECT_EQ(ra.vizinhancas, rb.vizinhancas);
}

TEST(Vizinhancas, MetodoExatoComVizinhancasReavaliaAoMesmoFObj) {
    // Enough tasks for the exact method to start with the search; treated as
    // a large schedule too, where the search also ends the run.
    for (const int32_t grande : {1500, 1}) {
        SCOPED_TRACE(testing::Message() << "tarefasGrande " << grande);
        DefinirSemente(5);
        const TParQztED par = teste::ParExemplo();
        const TPesosED pesos = teste::PesosExemplo();
        auto esc = teste::EscalaAleatoria(150, 60);
        AvaliarEscala(*esc, par, pesos);
        const int64_t inicial = esc->fObj;
        OpcoesExato op;
        op.tempoLimite = 8;
        op.tarefasGrande = grande;
        const ResultadoExato r = ExecutarExato(par, pesos, *esc, op, nullptr, nullptr);
        ASSERT_TRUE(r.ok) << r.erro;
        EXPECT_EQ(r.fObjInicial, inicial);
        EXPECT_LT(r.fObj, inicial);
        EXPECT_EQ(r.fObj, esc->fObj);
        AvaliarEscala(*esc, par, pesos);
        EXPECT_EQ(r.fObj, esc->fObj);
        size_t tarefas = 0;
        for (const auto& trip : esc->tripulacoes) tarefas += trip->tarefas.size();
        EXPECT_EQ(tarefas, 150u);
        EXPECT_LE(r.limiteInferior, r.fObj);
    }
}

}  // namespace
}  // namespace qzt

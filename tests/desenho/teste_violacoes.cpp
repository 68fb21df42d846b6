// Where the pictures put the breaches: at the pair of tasks (or the runs of
// days) where the evaluation counts them, and adding up, crew by crew, to the
// figures that the result windows total.
#include "desenho/violacoes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>

#include "base/aleatorio.h"
#include "comum/fabrica_escalas.h"
#include "mensal/escalas_teste.h"
#include "resultados/resultadoed.h"
#include "resultados/resultadoem.h"

namespace qzt {
namespace {

using teste::Tarefa;

// One crew's tasks with the breach expected among them: its type, the index of the task it
// follows, and its value (a negative value means the value is not checked). total is the crew's
// full breach count.
struct CasoTripulacao {
    const char* nome;
    std::vector<TTarefa> tarefas;
    TipoViolacao tipo;
    int32_t tarefa;  // position the breach follows
    int32_t valor;
    size_t total;    // breaches of the crew
};

TTripED Tripulacao(const std::vector<TTarefa>& ts) {
    TTripED t;
    // Each task is copied into its own unique_ptr, because the crew owns its tasks through
    // pointers.
    for (const TTarefa& x : ts) t.tarefas.push_back(std::make_unique<TTarefa>(x));
    return t;
}

TEST(Violacoes, CadaUmaNoParDeTarefasQueACausa) {
    // Parameters of the worked example: tTTrip 5, tIDP 2:00, tMT 10:00, tMEJ 11:00.
    const CasoTripulacao casos[] = {
        {"sobreposição no mesmo veículo",
         {*Tarefa(360, 480, 1), *Tarefa(470, 600, 1)}, TipoViolacao::Sobreposicao, 0, 10, 1},
        {"troca de veículo sem o tempo de troca",
         {*Tarefa(360, 480, 1), *Tarefa(482, 600, 2)}, TipoViolacao::Sobreposicao, 0, 3, 1},
        {"troca de ponto numa pegada simples",
         {*Tarefa(360, 480, 1, 10, 20), *Tarefa(490, 600, 1, 30, 30), *Tarefa(610, 700, 1, 30, 30)},
         TipoViolacao::TrocaPonto, 0, 1, 1},
        {"na dupla pegada, a troca no intervalo é permitida e a outra não",
         {*Tarefa(300, 540, 1, 10, 10), *Tarefa(780, 900, 1, 20, 20), *Tarefa(910, 1000, 1, 30, 30)},
         TipoViolacao::TrocaPonto, 1, 1, 1},
        {"troca de linha entre grupos diferentes",
         {*Tarefa(360, 480, 1, 10, 10, 0, "101.1", "101.1"), *Tarefa(490, 600, 1, 10, 10, 0, "205.2", "205.2")},
         TipoViolacao::TrocaLinha, 0, 1, 1},
        {"trabalho além do máximo",
         {*Tarefa(300, 700, 1), *Tarefa(705, 1000, 1)}, TipoViolacao::Excesso, 1, -1, 1},
        {"falta de descanso até a mesma jornada no dia seguinte",
         {*Tarefa(240, 500, 1), *Tarefa(800, 1380, 1)}, TipoViolacao::FaltaDescanso, 1, 360, 2},
    };
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    // Worked values of the cases. Same vehicle, 470 against 480 ends: 10 minutes of overlap. A
    // vehicle change after 2 minutes against 5 needed: 3. Work from 240 to 1380 leaves 1680 − 1380
    // = 300 minutes before the same start next day, 360 short of 660; the 840 minutes of work add
    // an excess, hence total 2.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const TTripED trip = Tripulacao(c.tarefas);
        const auto vs = ViolacoesTripulacao(trip, par, pesos);
        EXPECT_EQ(vs.size(), c.total);
        // Only the first breach of the expected type is checked.
        const auto it = std::find_if(vs.begin(), vs.end(), [&](const ViolacaoED& v) { return v.tipo == c.tipo; });
        ASSERT_NE(it, vs.end());
        EXPECT_EQ(it->tarefa, c.tarefa);
        if (c.valor >= 0) {
            EXPECT_EQ(it->valor, c.valor);
        }
        EXPECT_FALSE(TextoViolacao(*it).empty());
    }
    // A change inside the same group is allowed: nothing to show.
    const TTripED permitida = Tripulacao(
        {*Tarefa(360, 480, 1, 10, 10, 0, "101.1", "101.1"), *Tarefa(490, 600, 1, 10, 10, 0, "102.1", "102.1")});
    EXPECT_TRUE(ViolacoesTripulacao(permitida, par, pesos).empty());
    // A crew with no tasks has no breaches.
    EXPECT_TRUE(ViolacoesTripulacao(TTripED{}, par, pesos).empty());
}

TEST(Violacoes, SomamOsTotaisDoResultadoDiario) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    for (int rodada = 0; rodada < 4; ++rodada) {
        SCOPED_TRACE(rodada);
        auto esc = teste::EscalaAleatoria(400, 30 + 10 * rodada, rodada % 2 ? 'S' : 'U');
        // The schedule is evaluated first, so the crew fields compared below are filled in.
        AvaliarEscala(*esc, par, pesos);
        TResultadoED res;
        res.Calcular(*esc, par, TSimAnn());
        int64_t sobrep = 0, ponto = 0, linha = 0, excesso = 0, falta = 0;
        for (const auto& trip : esc->tripulacoes) {
            int64_t s = 0, p = 0, l = 0, e = 0, f = 0;
            for (const ViolacaoED& v : ViolacoesTripulacao(*trip, par, pesos)) {
                switch (v.tipo) {
                    case TipoViolacao::Sobreposicao: s += v.valor; break;
                    case TipoViolacao::TrocaPonto: p += v.valor; break;
                    case TipoViolacao::TrocaLinha: l += v.valor; break;
                    case TipoViolacao::Excesso: e += v.valor; break;
                    case TipoViolacao::FaltaDescanso: f += v.valor; break;
                }
            }
            // Per crew, the summed overlap minutes and point and line changes must equal the
            // crew's own evaluated fields.
            ASSERT_EQ(s, trip->tSobrep);
            ASSERT_EQ(p, trip->nTPPro);
            ASSERT_EQ(l, trip->nTLPro);
            sobrep += s, ponto += p, linha += l, excesso += e, falta += f;
        }
        EXPECT_EQ(sobrep, res.tSobrep);
        EXPECT_EQ(ponto, res.nTPPro);
        EXPECT_EQ(linha, res.nTLPro);
        EXPECT_EQ(excesso, res.tExced);
        EXPECT_EQ(falta, res.tFaltaEJ);
        // Makes sure the random schedules do break rules, otherwise all the equalities would hold
        // with zeros.
        EXPECT_GT(ponto + linha + sobrep, 0);  // the random schedules do break the rules
    }
}

TEST(Violacoes, FaltaDeDescansoMensalSomaADaTripulacao) {
    auto dourado = teste::MesDourado();
    auto variado = teste::MesVariado(3, 2003, {4, 18, 21}, 6, 4, 3);
    const TParQztEM parVariado = dourado.par;
    PortaFluxo porta(std::cerr);
    auto escVariada = CriarEscalaInicial(*variado, porta);
    ASSERT_TRUE(escVariada);
    // Exchanges on random runs between random crews.
    for (int i = 0; i < 200; ++i) {
        const int32_t a = Aleatorio(static_cast<int32_t>(escVariada->tripulacoes.size()));
        const int32_t b = Aleatorio(static_cast<int32_t>(escVariada->tripulacoes.size()));
        const int32_t k = Aleatorio(static_cast<int32_t>(variado->dias.size()));
        if (a != b) TrocarDias(escVariada->tripulacoes[a]->dias, k, escVariada->tripulacoes[b]->dias);
    }
    struct Caso {
        const char* nome;
        TEscMensal& esc;
        const TEstruturaMes& est;
        const TParQztEM& par;
        const TPesosEM& pesos;
    } casos[] = {{"mês dourado", *dourado.esc, *dourado.est, dourado.par, dourado.pesos},
                 {"mês variado", *escVariada, *variado, parVariado, dourado.pesos}};
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // The month is evaluated first, so tEntreJorn is filled in before it is compared.
        Avaliar(c.esc, c.est, c.par, c.pesos);
        int64_t total = 0;
        for (const auto& trip : c.esc.tripulacoes) {
            int64_t soma = 0;
            for (size_t k = 0; k < trip->dias.size(); ++k) {
                // Summing the rest shortfall at every day index must give the crew's evaluated
                // tEntreJorn, and the crew totals must give the result's tFaltaEJ.
                soma += FaltaDescansoEntreDias(*trip, static_cast<int32_t>(k), c.est, c.par);
            }
            EXPECT_EQ(soma, trip->tEntreJorn);
            total += soma;
        }
        TResultadoEM res;
        res.Calcular(c.esc, TSimAnn());
        EXPECT_EQ(total, res.tFaltaEJ);
    }
}

}  // namespace
}  // namespace qzt

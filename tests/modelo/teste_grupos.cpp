#include "modelo/grupos.h"

#include <gtest/gtest.h>

#include "comum/fabrica_escalas.h"

namespace qzt {
namespace {

using teste::Tarefa;

// Lines 101, 102 and 205 as a freshly read schedule has them.
TEscDiaria Escala() {
    TEscDiaria esc;
    CriarTripulacoes(esc, 3);
    esc.tripulacoes[0]->tarefas.push_back(Tarefa(300, 400, 1, 10, 10, 0, "101", "102"));
    esc.tripulacoes[0]->tarefas.push_back(Tarefa(410, 500, 1, 10, 10, 0, "101", "205"));
    esc.tripulacoes[2]->tarefas.push_back(Tarefa(600, 700, 1, 10, 10, 0, "205", "101"));
    return esc;
}

std::vector<std::string> Rotulos(const TEscDiaria& esc) {
    std::vector<std::string> r;
    for (const auto& t : esc.tripulacoes)
        for (const auto& x : t->tarefas) {
            r.push_back(x->lIni);
            r.push_back(x->lFim);
        }
    return r;
}

TEST(GruposDeLinhas, SufixoListaEGrupos) {
    TEscDiaria esc = Escala();
    SufixarGrupoZero(esc);
    EXPECT_EQ(Rotulos(esc), (std::vector<std::string>{"101.0", "102.0", "101.0", "205.0", "205.0", "101.0"}));
    EXPECT_EQ(ListarLinhas(esc), (std::vector<std::string>{"101", "102", "205"}));

    ASSERT_TRUE(AplicarGrupo(esc, {"101", "102"}, 1));
    EXPECT_EQ(Rotulos(esc), (std::vector<std::string>{"101.1", "102.1", "101.1", "205.0", "205.0", "101.1"}));
    // 101 -> 102 allowed, 101 -> 205 forbidden.
    TTripED& t0 = *esc.tripulacoes[0];
    AvaliarTripulacao(t0, teste::ParExemplo(), teste::PesosExemplo());
    EXPECT_EQ(t0.nTLPer, 1);  // 102.1 -> 101.1
    EXPECT_EQ(t0.nTLPro, 0);

    // Grouping again ("<<" in the dialog): every label ends in 0 once more,
    // and the line list is unchanged.
    SufixarGrupoZero(esc);
    EXPECT_EQ(Rotulos(esc).front(), "101.1.0");
    EXPECT_EQ(ListarLinhas(esc), (std::vector<std::string>{"101", "102", "205"}));
    ASSERT_TRUE(AplicarGrupo(esc, {"205"}, 2));
    EXPECT_EQ(Rotulos(esc), (std::vector<std::string>{"101.1.0", "102.1.0", "101.1.0", "205.2", "205.2", "101.1.0"}));
}

// Groups are told apart by their last digit: a tenth would collide with the
// ungrouped lines and is refused.
TEST(GruposDeLinhas, DecimoGrupoRecusado) {
    TEscDiaria esc = Escala();
    SufixarGrupoZero(esc);
    const auto antes = Rotulos(esc);
    EXPECT_FALSE(AplicarGrupo(esc, {"101"}, kMaxGrupos + 1));
    EXPECT_FALSE(AplicarGrupo(esc, {"101"}, 0));
    EXPECT_EQ(Rotulos(esc), antes);
    EXPECT_TRUE(AplicarGrupo(esc, {"101"}, kMaxGrupos));
}

}  // namespace
}  // namespace qzt

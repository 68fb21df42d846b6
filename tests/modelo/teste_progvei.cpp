/*
 * Tests how LerProgVei reads a vehicle schedule (.vei) into a task list and where it cuts each
 * vehicle's trips into tasks. Ler writes the text to a test folder and reads it back with only
 * tTTrip set. Resumo flattens the tasks into TarefaEsperada records, so one EXPECT_EQ compares a
 * whole list. Bloco builds one vehicle block with CRLF line ends. Accepted files must leave no
 * message. Refused files must leave exactly one error naming the file and the offending line, and
 * the list must keep what it held before.
 */
#include "modelo/progvei.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "comum/pasta_teste.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;

// The task fields the tests compare, with times in minutes from midnight (05:00 is 300, 06:25 is
// 385).
struct TarefaEsperada {
    int32_t hIni, hFim, nVei, pIni, pFim, fAcu;
    std::string lIni, lFim;
};

// Copies each task field by field so the comparison does not depend on TTarefa having an equality
// operator.
std::vector<TarefaEsperada> Resumo(const TProgVei& pv) {
    std::vector<TarefaEsperada> r;
    for (const auto& t : pv.tarefas) r.push_back({t->hIni, t->hFim, t->nVei, t->pIni, t->pFim, t->fAcu, t->lIni, t->lFim});
    return r;
}

// EXPECT_EQ on vectors of these records needs this operator, and it must cover all eight fields or
// a wrong line label or point would pass.
bool operator==(const TarefaEsperada& a, const TarefaEsperada& b) {
    return a.hIni == b.hIni && a.hFim == b.hFim && a.nVei == b.nVei && a.pIni == b.pIni && a.pFim == b.pFim &&
           a.fAcu == b.fAcu && a.lIni == b.lIni && a.lFim == b.lFim;
}

// Lets gtest print a failing list readably, for example {300-385 v1 p10-10 f3 101-101}.
std::ostream& operator<<(std::ostream& o, const TarefaEsperada& t) {
    return o << "{" << t.hIni << "-" << t.hFim << " v" << t.nVei << " p" << t.pIni << "-" << t.pFim << " f" << t.fAcu
             << " " << t.lIni << "-" << t.lFim << "}";
}

// The dash line closing each block; the case with short "--------" lines shows a shorter run of
// dashes is accepted too.
const char* const kSeparador = "----------------------------------------";

// Reads `texto` as a .vei file with the given tTTrip.
bool Ler(const std::string& texto, int32_t tTTrip, TProgVei& pv, PortaGravadora& porta) {
    // Each call writes its own prog.vei, so LerProgVei always reads a real file on disk and the
    // refusal messages carry that file name.
    teste::PastaTeste pasta(false);
    pasta.Escrever("prog.vei", texto);
    // Only tTTrip matters to the cutting here; every other parameter keeps its default.
    TParQztED par;
    par.tTTrip = tTTrip;
    return LerProgVei(pv, par, pasta.Raiz() / "prog.vei", porta);
}

// A block is a "Veiculo:" header, a "Linha" label and the records, so the first record sits on the
// block's third line, which is what the refusal messages count. Vehicle numbers come from block
// order, not from the header's "x".
std::string Bloco(const std::string& rotulo, const std::vector<std::string>& registros) {
    std::string s = "Veiculo: x\r\nLinha " + rotulo + "\r\n";
    for (const auto& r : registros) s += r + "\r\n";
    return s + kSeparador + "\r\n";
}

// Each record holds tab-separated fields: a first field that is 1 on every trip but the vehicle's
// last (there 0), start point, start time H:M, end point, end time, a field that is 0 in every
// case, the layover in minutes and the line. The last record carries one extra word.
TEST(LerProgVei, CasosDeCorte) {
    struct Caso {
        const char* nome;
        std::string texto;
        int32_t tTTrip;
        std::vector<TarefaEsperada> esperado;
    };
    // Worked cut for the first case. The reference point is 10, the first trip's start. The
    // 15-minute layover at 10 reaches tTTrip 10, so the task ends at 06:25 (385). The layover of 3
    // at point 20 goes into fAcu. The cut layover goes into neither task. In these cases a layover
    // at the reference point of tTTrip or more cuts, as the garage case shows with a layover of
    // exactly 10. The vehicle's last layover is never added.
    const std::vector<Caso> casos = {
        {"exemplo: dois cortes no ponto de referência",
         "Programação de teste\n" +
             Bloco("101", {"1\t10\t05:00\t20\t05:40\t0\t3\t101", "1\t20\t05:43\t10\t06:25\t0\t15\t101",
                           "1\t10\t06:40\t20\t07:20\t0\t4\t102", "0\t20\t07:24\t10\t08:05\t0\t0\t102\tx"}) +
             "FIM",
         10,
         {{300, 385, 1, 10, 10, 3, "101", "101"}, {400, 485, 1, 10, 10, 4, "102", "102"}}},
        {"viagem no mesmo ponto com espera longa é uma tarefa sozinha",
         Bloco("7", {"1\t10\t05:00\t10\t06:00\t0\t20\t5", "1\t10\t06:20\t20\t07:00\t0\t2\t5",
                     "0\t20\t07:02\t10\t07:30\t0\t0\t5\tx"}) + "FIM",
         10,
         {{300, 360, 1, 10, 10, 0, "5", "5"}, {380, 450, 1, 10, 10, 2, "5", "5"}}},
        {"espera longa fora do ponto de referência não corta e entra em fAcu",
         Bloco("7", {"1\t10\t05:00\t20\t05:40\t0\t3\t5", "1\t20\t05:43\t30\t06:20\t0\t15\t5",
                     "1\t30\t06:35\t10\t07:10\t0\t12\t5", "1\t10\t07:22\t20\t07:50\t0\t2\t5",
                     "0\t20\t07:52\t10\t08:10\t0\t0\t5\tx"}) + "FIM",
         10,
         {{300, 430, 1, 10, 10, 18, "5", "5"}, {442, 490, 1, 10, 10, 2, "5", "5"}}},
        {"saída da garagem: referência é o ponto final da primeira viagem",
         Bloco("7", {"1\t0\t05:00\t10\t05:15\t0\t5\t5", "1\t10\t05:20\t20\t06:00\t0\t3\t5",
                     "1\t20\t06:03\t10\t06:40\t0\t10\t5", "1\t10\t06:50\t20\t07:30\t0\t0\t5",
                     "0\t20\t07:30\t0\t07:45\t0\t0\t5\tx"}) + "FIM",
         10,
         {{300, 400, 1, 0, 10, 8, "5", "5"}, {410, 465, 1, 10, 0, 0, "5", "5"}}},
        {"texto antes do primeiro Linha e palavra Linhas são ignorados; blocos numerados em ordem",
         "Linhas 9 Linha2\n" + Bloco("900", {"0\t1\t05:00\t1\t06:00\t0\t0\t3\tx"}) +
             Bloco("5", {"0\t2\t07:00\t2\t08:00\t0\t0\t4\tx"}) + "FIM",
         10,
         {{300, 360, 1, 1, 1, 0, "3", "3"}, {420, 480, 2, 2, 2, 0, "4", "4"}}},
        {"tTTrip 0: cada viagem no mesmo ponto é uma tarefa",
         Bloco("7", {"1\t10\t05:00\t10\t05:30\t0\t0\t5", "1\t10\t05:30\t10\t06:00\t0\t0\t6",
                     "0\t10\t06:00\t10\t06:30\t0\t0\t6\tx"}) + "FIM",
         0,
         {{300, 330, 1, 10, 10, 0, "5", "5"}, {330, 360, 1, 10, 10, 0, "6", "6"}, {360, 390, 1, 10, 10, 0, "6", "6"}}},
        // The second block starts with a one-trip task: the first block's
        // separator must not end it.
        {"bloco que começa com tarefa de uma viagem",
         Bloco("1", {"1\t10\t05:00\t20\t05:40\t0\t3\t5", "0\t20\t05:43\t10\t06:25\t0\t0\t5\tx"}) +
             Bloco("2", {"1\t30\t06:00\t30\t07:00\t0\t20\t8", "1\t30\t07:20\t40\t08:00\t0\t1\t8",
                         "0\t40\t08:01\t30\t08:30\t0\t0\t8\tx"}) + "FIM",
         10,
         {{300, 385, 1, 10, 10, 3, "5", "5"}, {360, 420, 2, 30, 30, 0, "8", "8"}, {440, 510, 2, 30, 30, 1, "8", "8"}}},
        {"último registro do veículo começando uma tarefa: tarefa sozinha e fim do bloco",
         Bloco("1", {"1\t10\t05:00\t10\t06:00\t0\t30\t5", "0\t10\t06:30\t0\t06:45\t0\t0\t5\tx"}) +
             Bloco("2", {"0\t1\t07:00\t1\t08:00\t0\t0\t6\tx"}) + "FIM",
         10,
         {{300, 360, 1, 10, 10, 0, "5", "5"}, {390, 405, 1, 10, 0, 0, "5", "5"}, {420, 480, 2, 1, 1, 0, "6", "6"}}},
        {"último registro sem a palavra extra antes do separador",
         "Linha 1\n0\t1\t05:00\t1\t06:00\t0\t0\t3\n--------\nVeiculo: 2\nLinha 2\n"
         "0\t2\t07:00\t2\t08:00\t0\t0\t4\n--------\nFIM",
         10, {{300, 360, 1, 1, 1, 0, "3", "3"}, {420, 480, 2, 2, 2, 0, "4", "4"}}},
        {"arquivo que termina entre blocos, sem FIM",
         Bloco("1", {"0\t1\t05:00\t1\t06:00\t0\t0\t3\tx"}), 10, {{300, 360, 1, 1, 1, 0, "3", "3"}}},
        {"FIM encerra a leitura",
         Bloco("1", {"0\t1\t05:00\t1\t06:00\t0\t0\t3\tx"}) + "FIM\n" + Bloco("2", {"0\t1\t07:00\t1\t08:00\t0\t0\t3\tx"}),
         10, {{300, 360, 1, 1, 1, 0, "3", "3"}}},
        {"horários depois da meia-noite",
         Bloco("1", {"0\t1\t23:50\t1\t24:40\t0\t0\t3\tx"}), 10, {{1430, 1480, 1, 1, 1, 0, "3", "3"}}},
        {"horários e espera nos limites aceitos",
         Bloco("1", {"1\t1\t-168:00\t2\t00:00\t0\t10080\t3", "0\t2\t01:00\t1\t168:00\t0\t-10080\t3\tx"}), 10,
         {{-10080, 10080, 1, 1, 1, 10080, "3", "3"}}},
    };
    // SCOPED_TRACE puts the case name on every failure inside the loop, since all cases share the
    // same assertions.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TProgVei pv;
        PortaGravadora porta;
        ASSERT_TRUE(Ler(c.texto, c.tTTrip, pv, porta));
        // A read that succeeds writes no message at all, not even a warning.
        EXPECT_TRUE(porta.registros.empty());
        EXPECT_EQ(Resumo(pv), c.esperado);
    }
}

// Refused files: one message naming the file and the line; the list keeps
// what it had.
TEST(LerProgVei, ArquivosRecusados) {
    // trechoMensagem is matched as a substring, so a case names only the part of the message that
    // tells it apart.
    struct Caso {
        const char* nome;
        std::string texto;
        std::string trechoMensagem;
    };
    const std::vector<Caso> casos = {
        {"horário malformado", Bloco("1", {"1\t1\t05:00\t2\t06:00\t0\t3\t5", "0\t2\t06h10\t1\t07:00\t0\t0\t5\tx"}),
         "registro de viagem inválido na linha 4: '06h10' não é o horário inicial (H:M)!"},
        {"campo não numérico", Bloco("1", {"1\t1\t05:00\t2\t06:00\t0\tx\t5"}),
         "registro de viagem inválido na linha 3: 'x' não é o tempo de espera (um inteiro)!"},
        {"registro com campos a menos", Bloco("1", {"1\t1\t05:00\t2\t06:00\t0\t3", "0\t2\t06:10\t1\t07:00\t0\t0\t5\tx"}),
         "registro de viagem incompleto na linha 3"},
        {"espera -1", Bloco("1", {"1\t1\t05:00\t2\t06:00\t0\t-1\t5", "0\t2\t06:10\t1\t07:00\t0\t0\t5\tx"}),
         "tempo de espera -1 na linha 3"},
        {"termina no meio do bloco", "Linha 1\n1\t1\t05:00\t2\t06:00\t0\t3\t5\n",
         "termina no meio do veículo 1"},
        {"termina antes do separador", "Linha 1\n0\t1\t05:00\t2\t06:00\t0\t3\t5\tx\n",
         "termina no meio do veículo 1"},
        {"termina depois do rótulo", "Linha 1\n", "termina no meio do veículo 1"},
        {"arquivo vazio", "", "não tem nenhum veículo"},
        {"outro tipo de arquivo, sem nenhum veículo", "\x89PNG\r\n\x1a\nLinhas FIM", "não tem nenhum veículo"},
        {"horário depois de 168:00", Bloco("1", {"0\t1\t05:00\t1\t168:01\t0\t0\t3\tx"}),
         "registro de viagem inválido na linha 3: '168:01' está fora da faixa de -168:00 a 168:00!"},
        {"horário antes de -168:00", Bloco("1", {"0\t1\t-168:-01\t1\t06:00\t0\t0\t3\tx"}),
         "registro de viagem inválido na linha 3: '-168:-01' está fora da faixa de -168:00 a 168:00!"},
        {"horário que não cabe em 32 bits", Bloco("1", {"0\t1\t35791395:00\t1\t06:00\t0\t0\t3\tx"}),
         "'35791395:00' não é o horário inicial (H:M)!"},
        {"espera além de uma semana", Bloco("1", {"0\t1\t05:00\t1\t06:00\t0\t10081\t3\tx"}),
         "'10081' está fora da faixa de -10080 a 10080 minutos!"},
        // Two layovers of 6000 away from the reference point stay in one task.
        {"espera acumulada além de uma semana",
         Bloco("1", {"1\t1\t05:00\t2\t06:00\t0\t6000\t5", "1\t2\t07:00\t3\t08:00\t0\t6000\t5",
                     "0\t3\t09:00\t1\t10:00\t0\t0\t5\tx"}),
         "tem uma tarefa (da linha 3 à linha 4) cuja espera acumulada passa de 10080 minutos!"},
        {"mais de 50000 tarefas",
         [] {
             std::string s = "Linha 1\n";
             for (int i = 0; i < 50001; ++i) s += "1 1 5:00 1 6:00 0 20 5\n";
             return s + "0 1 7:00 1 8:00 0 0 5 x\n-------\n";
         }(),
         "tem mais de 50000 tarefas (linha 50002)!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TProgVei pv;
        // A task already in the list lets the test check that a refused read neither clears nor
        // appends to it.
        pv.tarefas.push_back(std::make_unique<TTarefa>(1, 2, "9", "9", 1, 1, 1, 0));
        PortaGravadora porta;
        EXPECT_FALSE(Ler(c.texto, 10, pv, porta));
        // Exactly one message: a refusal must not also report follow-on errors.
        ASSERT_EQ(porta.registros.size(), 1u);
        EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Erro);
        EXPECT_NE(porta.registros[0].texto.find("prog.vei"), std::string::npos) << porta.registros[0].texto;
        EXPECT_NE(porta.registros[0].texto.find(c.trechoMensagem), std::string::npos) << porta.registros[0].texto;
        EXPECT_EQ(pv.tarefas.size(), 1u);
    }

    // A file that cannot be opened gives the bare kMsgVeiNaoAbre text and nothing else.
    TProgVei pv;
    PortaGravadora porta;
    TParQztED par;
    EXPECT_FALSE(LerProgVei(pv, par, "/nao/existe.vei", porta));
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{kMsgVeiNaoAbre});
}

// The real schedule shipped beside the repository: 28 vehicles cut into 154
// tasks at tTTrip 5 and 152 at tTTrip 10.
TEST(LerProgVei, ProgramacaoReal) {
    // The data file is found relative to QZT_DADOS_FONTE. When it is absent the test is skipped,
    // not failed.
    const fs::path arquivo =
        fs::path(QZT_DADOS_FONTE) / ".." / ".." / "shared" / "data" / "seattle_st_express_saturday.vei";
    if (!fs::exists(arquivo)) GTEST_SKIP() << "sem " << arquivo;
    struct Caso {
        int32_t tTTrip;
        size_t n;
        int32_t menor, maior;
    };
    // A larger tTTrip cuts less often, hence fewer and longer tasks: 152 tasks against 154, and a
    // longest task of 333 minutes against 193.
    for (const Caso& c : {Caso{5, 154, 45, 193}, Caso{10, 152, 53, 333}}) {
        TProgVei pv;
        PortaGravadora porta;
        TParQztED par;
        par.tTTrip = c.tTTrip;
        ASSERT_TRUE(LerProgVei(pv, par, arquivo, porta));
        EXPECT_EQ(pv.tarefas.size(), c.n);
        // The minimum starts at INT32_MAX and the maximum at 0, so the first task sets both.
        int32_t menor = INT32_MAX, maior = 0;
        for (const auto& t : pv.tarefas) {
            menor = std::min(menor, t->hFim - t->hIni);
            maior = std::max(maior, t->hFim - t->hIni);
            EXPECT_GE(t->nVei, 1);
            EXPECT_LE(t->nVei, 28);
        }
        EXPECT_EQ(menor, c.menor);
        EXPECT_EQ(maior, c.maior);
        // The last task belongs to vehicle 28, so tasks come out in block order.
        EXPECT_EQ(pv.tarefas.back()->nVei, 28);
    }
}

}  // namespace
}  // namespace qzt

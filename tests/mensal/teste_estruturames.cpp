/*
 * Tests the month-structure code: the calendar helpers (days per month, leap years, month names,
 * weekend days), then TEstruturaMes::Montar, which splits a month into runs of same-type days from
 * its holidays and three daily schedules. Each Montar call first needs the Saturday and Sunday
 * lists from SabadosEDomingos. TextoData renders a run's dates. Refused builds must log one error
 * and leave every list empty. ExtrairJornadas copies each crew's duty and its tasks into the list
 * of the chosen day group.
 */
#include "modelo/estruturames.h"

#include <gtest/gtest.h>

#include "base/erros.h"
#include "base/mensagens.h"
#include "mensal/escalas_teste.h"

namespace qzt {
namespace {

using teste::DescTrip;
using teste::EscalaDiaria;
using teste::TextoDias;

// Months 0 and 13 are expected to give 30 days, and the name "Dezembro", rather than an error.
TEST(Calendario, AnosMesesENomes) {
    const struct {
        int32_t ano, mes, dias;
    } casos[] = {{2000, 2, 29}, {2004, 2, 29}, {1900, 2, 28}, {2003, 2, 28}, {2003, 13, 30},
                 {2003, 0, 30}, {2003, 1, 31},  {2003, 4, 30},  {2003, 12, 31}, {2003, 7, 31}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.mes) + "/" + std::to_string(c.ano));
        EXPECT_EQ(DiasDoMes(c.ano, c.mes), c.dias);
    }
    EXPECT_TRUE(AnoBissexto(2000));
    EXPECT_FALSE(AnoBissexto(1900));
    EXPECT_TRUE(AnoBissexto(2004));
    EXPECT_FALSE(AnoBissexto(2003));
    EXPECT_EQ(NomeDoMes(3), "Março");
    EXPECT_EQ(NomeDoMes(11), "Novembro");
    EXPECT_EQ(NomeDoMes(12), "Dezembro");
    EXPECT_EQ(NomeDoMes(0), "Dezembro");
    EXPECT_EQ(NomeDoMes(13), "Dezembro");
}

// The same vectors are reused across calls, so each call is expected to replace their contents,
// not append. March 2003 starts on a Saturday and June 2003 on a Sunday.
TEST(Calendario, SabadosEDomingos) {
    std::vector<int32_t> sab, dom;
    SabadosEDomingos(2003, 3, sab, dom);
    EXPECT_EQ(sab, (std::vector<int32_t>{1, 8, 15, 22, 29}));
    EXPECT_EQ(dom, (std::vector<int32_t>{2, 9, 16, 23, 30}));
    SabadosEDomingos(2003, 6, sab, dom);  // begins on a Sunday
    EXPECT_EQ(dom.front(), 1);
    EXPECT_EQ(sab.front(), 7);
    SabadosEDomingos(2024, 2, sab, dom);  // leap February
    EXPECT_EQ(sab, (std::vector<int32_t>{3, 10, 17, 24}));
    EXPECT_EQ(dom, (std::vector<int32_t>{4, 11, 18, 25}));
}

// Three one-crew schedules are enough to build any month.
struct Escalas {
    // du has two crews and df and sab one each. Every case builds a fresh Escalas because
    // RecusaSemMudarNada appends a crew to sab.
    std::unique_ptr<TEscDiaria> du = EscalaDiaria('U', {{360, 840, 450}, {600, 1320, 480, true}});
    std::unique_ptr<TEscDiaria> df = EscalaDiaria('D', {{420, 900, 460}});
    std::unique_ptr<TEscDiaria> sab = EscalaDiaria('S', {{480, 960, 470}});
};

// Each run is printed as its type letter and day count. A weekday holiday becomes F, a Saturday
// holiday B and a Sunday holiday M. For example, holiday 12 (a Wednesday) splits the week of 10 to
// 14 into U2 F1 U2. A repeated holiday gives the same runs as a single one.
TEST(Montar, PeriodosDoMes) {
    const struct {
        const char* nome;
        int32_t mes, ano;
        std::vector<int32_t> feriados;
        const char* periodos;
    } casos[] = {
        {"março de 2003 sem feriados", 3, 2003, {},
         "S1 D1 U5 S1 D1 U5 S1 D1 U5 S1 D1 U5 S1 D1 U1"},
        {"feriado numa quarta-feira", 3, 2003, {12},
         "S1 D1 U5 S1 D1 U2 F1 U2 S1 D1 U5 S1 D1 U5 S1 D1 U1"},
        {"feriado num sábado e num domingo", 3, 2003, {8, 23},
         "S1 D1 U5 B1 D1 U5 S1 D1 U5 S1 M1 U5 S1 D1 U1"},
        {"quinta e sexta de feriado antes do fim de semana", 3, 2003, {20, 21},
         "S1 D1 U5 S1 D1 U5 S1 D1 U3 F2 S1 D1 U5 S1 D1 U1"},
        {"feriado repetido", 3, 2003, {12, 12},
         "S1 D1 U5 S1 D1 U2 F1 U2 S1 D1 U5 S1 D1 U5 S1 D1 U1"},
        {"sexta-feira feriado seguida de sábado e domingo", 3, 2003, {7},
         "S1 D1 U4 F1 S1 D1 U5 S1 D1 U5 S1 D1 U5 S1 D1 U1"},
        {"fevereiro bissexto", 2, 2024, {},
         "U2 S1 D1 U5 S1 D1 U5 S1 D1 U5 S1 D1 U4"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Escalas e;
        std::vector<int32_t> sab, dom;
        SabadosEDomingos(c.ano, c.mes, sab, dom);
        TEstruturaMes est(c.mes, c.ano);
        PortaGravadora porta;
        // A successful build must leave the message port empty.
        ASSERT_TRUE(est.Montar(*e.du, *e.df, *e.sab, sab, dom, c.feriados, DiasDoMes(c.ano, c.mes), porta));
        EXPECT_TRUE(porta.registros.empty());
        EXPECT_EQ(TextoDias(est.dias), c.periodos);
        int32_t total = 0;
        // After Montar no run has a duty yet (iJornada -1). Neighbouring runs differ in type, so
        // each run is as long as possible. The day counts add up to the month's length, 31 for
        // March and 29 for February 2024.
        for (size_t k = 0; k < est.dias.size(); ++k) {
            EXPECT_EQ(est.dias[k].iJornada, -1);
            if (k > 0) {
                EXPECT_NE(est.dias[k].tipo, est.dias[k - 1].tipo);
            }
            total += est.dias[k].nDias;
        }
        EXPECT_EQ(total, DiasDoMes(c.ano, c.mes));
    }
}

// TextoData takes a run index. A one-day run prints as d/m/yyyy, and a longer run as "De  a  até
// b/m/yyyy" with doubled spaces. March 2003 has 15 runs, so index 15 throws ErroFaixa.
TEST(Montar, TextoData) {
    Escalas e;
    std::vector<int32_t> sab, dom;
    SabadosEDomingos(2003, 3, sab, dom);
    TEstruturaMes est(3, 2003);
    PortaGravadora porta;
    ASSERT_TRUE(est.Montar(*e.du, *e.df, *e.sab, sab, dom, {}, 31, porta));
    EXPECT_EQ(est.TextoData(0), "1/3/2003");
    EXPECT_EQ(est.TextoData(1), "2/3/2003");
    EXPECT_EQ(est.TextoData(2), "De  3  até  7/3/2003");
    EXPECT_EQ(est.TextoData(14), "31/3/2003");
    EXPECT_THROW(est.TextoData(15), ErroFaixa);
    TEstruturaMes dez(12, 2010);
    // The runs are set by hand, with no Montar call, so TextoData works from dias, month and year
    // alone.
    dez.dias = {{-1, TipoDiaMes::Util, 3}, {-1, TipoDiaMes::Sabado, 1}};
    EXPECT_EQ(dez.TextoData(0), "De  1  até  3/12/2010");
    EXPECT_EQ(dez.TextoData(1), "4/12/2010");
}

// Each refusal logs exactly one Erro message, quoting the bad day and the month's length. The
// structure's run, duty and task lists stay empty.
TEST(Montar, RecusaSemMudarNada) {
    const struct {
        const char* nome;
        int32_t mes;
        std::vector<int32_t> feriados;
        bool tripSemTarefas;
        const char* mensagem;
    } casos[] = {
        {"feriado além do fim do mês", 4, {10, 31}, false, "O feriado 31 não existe em Abril de 2003, que tem 30 dias!"},
        {"feriado zero", 4, {0}, false, "O feriado 0 não existe em Abril de 2003, que tem 30 dias!"},
        {"tripulação sem tarefas", 3, {}, true,
         "A tripulação 1 da escala de sábados não tem tarefas: a escala mensal não pode ser montada!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Escalas e;
        if (c.tripSemTarefas) {
            // The appended crew has no tasks and becomes crew 1, the index the expected message
            // names.
            e.sab->tripulacoes.push_back(std::make_unique<TTripED>());
        }
        std::vector<int32_t> sab, dom;
        SabadosEDomingos(2003, c.mes, sab, dom);
        TEstruturaMes est(c.mes, 2003);
        PortaGravadora porta;
        EXPECT_FALSE(est.Montar(*e.du, *e.df, *e.sab, sab, dom, c.feriados, DiasDoMes(2003, c.mes), porta));
        ASSERT_EQ(porta.registros.size(), 1u);
        EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Erro);
        EXPECT_EQ(porta.registros[0].texto, c.mensagem);
        EXPECT_TRUE(est.dias.empty());
        EXPECT_TRUE(est.jornadasDU.empty());
        EXPECT_TRUE(est.tarefasDU.empty());
        EXPECT_TRUE(est.jornadasSab.empty());
    }
}

// Each TipoDia fills only its own duty and task lists (DU, DF or Sab).
TEST(ExtrairJornadas, JornadasETarefasDoGrupo) {
    // Crew 0: single spell, no virtual task. Crew 1: split. Crew 2: extended
    // by a virtual task to 15:30.
    auto esc = EscalaDiaria('U', {{360, 840, 450}, {300, 1200, 560, true, 0, 3}, {420, 900, 470, false, 930, 1}});
    TEstruturaMes est(3, 2003);
    ASSERT_TRUE(est.ExtrairJornadas(*esc, TipoDia::Util));
    ASSERT_EQ(est.jornadasDU.size(), 3u);
    EXPECT_TRUE(est.jornadasDF.empty());

    // A duty takes its times, pegada, worked time, extra and idle figures from the crew. Its lines
    // and vehicles come from the first and last task.
    const TJornada& j0 = *est.jornadasDU[0];
    const TTripED& t0 = *esc->tripulacoes[0];
    EXPECT_EQ(j0.hIni, 360);
    EXPECT_EQ(j0.hFim, 840);
    EXPECT_EQ(j0.pegada, TipoPegada::Simples);
    EXPECT_EQ(j0.tTrab, 450);
    EXPECT_EQ(j0.hExtra, t0.hExtra);
    EXPECT_EQ(j0.tOcioso, t0.tOcioso);
    EXPECT_EQ(j0.lIni, t0.tarefas.front()->lIni);
    EXPECT_EQ(j0.lFim, t0.tarefas.back()->lFim);
    EXPECT_EQ(j0.vIni, t0.tarefas.front()->nVei);
    EXPECT_EQ(j0.vFim, t0.tarefas.back()->nVei);
    EXPECT_EQ(est.jornadasDU[1]->pegada, TipoPegada::Dupla);
    // Crew 2's duty ends at 930, the end of its virtual task, not at 900.
    EXPECT_EQ(est.jornadasDU[2]->hFim, 930);

    // Tasks: 2 + 3 + 1 copies, plus crew 2's virtual task.
    ASSERT_EQ(est.tarefasDU.size(), 7u);
    // These are the (iTrip, iTar) pairs in order. Crew 2's virtual task follows its single real
    // task as index 1.
    const int32_t esperado[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}};
    for (size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(est.tarefasDU[i]->iTrip, esperado[i][0]);
        EXPECT_EQ(est.tarefasDU[i]->iTar, esperado[i][1]);
    }
    // The virtual task spans 900 to 930. Every other field is -1, and the line fields are the
    // string "-1".
    const TTar_Trip& tv = *est.tarefasDU[6];
    EXPECT_EQ(tv.hIni, 900);
    EXPECT_EQ(tv.hFim, 930);
    EXPECT_EQ(tv.lIni, "-1");
    EXPECT_EQ(tv.lFim, "-1");
    EXPECT_EQ(tv.nVei, -1);
    EXPECT_EQ(tv.pIni, -1);
    EXPECT_EQ(tv.pFim, -1);
    EXPECT_EQ(tv.fAcu, -1);
    // Entry 3 is crew 1's second task, copied field by field.
    const TTar_Trip& t = *est.tarefasDU[3];
    const TTarefa& orig = *esc->tripulacoes[1]->tarefas[1];
    EXPECT_EQ(t.hIni, orig.hIni);
    EXPECT_EQ(t.hFim, orig.hFim);
    EXPECT_EQ(t.nVei, orig.nVei);
    EXPECT_EQ(t.pIni, orig.pIni);
    EXPECT_EQ(t.pFim, orig.pFim);
    EXPECT_EQ(t.fAcu, orig.fAcu);
    EXPECT_EQ(t.lIni, orig.lIni);

    // The other groups fill their own lists.
    ASSERT_TRUE(est.ExtrairJornadas(*esc, TipoDia::DomingoFeriado));
    ASSERT_TRUE(est.ExtrairJornadas(*esc, TipoDia::Sabado));
    EXPECT_EQ(est.jornadasDF.size(), 3u);
    EXPECT_EQ(est.jornadasSab.size(), 3u);
    EXPECT_EQ(est.tarefasSab.size(), 7u);
}

// The passing case has 10 weekday duties against 4 Sunday and 6 Saturday duties (10 = 4 + 6). The
// failing one has 5 + 6 = 11 and logs a single Aviso.
TEST(ExtrairJornadas, CompatibilidadeDasEscalas) {
    PortaGravadora porta;
    auto du = teste::EscalaVariada('U', 10, 1);
    EXPECT_TRUE(JornadasCompativeis(*du, *teste::EscalaVariada('D', 4, 2), *teste::EscalaVariada('S', 6, 3), porta));
    EXPECT_TRUE(porta.registros.empty());
    EXPECT_FALSE(JornadasCompativeis(*du, *teste::EscalaVariada('D', 5, 2), *teste::EscalaVariada('S', 6, 3), porta));
    ASSERT_EQ(porta.registros.size(), 1u);
    EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(porta.registros[0].texto, "O número de jornadas nas escalas diárias é incompatível!");
}

}  // namespace
}  // namespace qzt

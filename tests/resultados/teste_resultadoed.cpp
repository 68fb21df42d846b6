/*
 * Tests TResultadoED against scored daily schedules. Each test calls AvaliarEscala first, then
 * Calcular, which totals the crews' figures, then, where a file is wanted, GravarRelatorio.
 * GravarRelatorio writes the report to a file in the results folder named by the day type, then
 * copies it to the user's path when one is given. The tests cover the reference totals, the
 * feasibility verdict, the golden report, the file name and title per day type, and the two
 * failure messages.
 */
#include "resultados/resultadoed.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/texto.h"
#include "comum/fabrica_escalas.h"
#include "comum/golden.h"
#include "comum/pasta_teste.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;
using teste::Tarefa;

// The golden ResDU.txt is compared with a report written with these settings, so changing one may
// change the expected bytes.
TSimAnn SimAnnExemplo() {
    TSimAnn sa;
    sa.Atribuir({{"nMI", 50000}, {"tR", 0.95}, {"tI", 1000}, {"tC", 0.1}, {"tMP", 600}, {"cpTC", true}, {"cpTMP", false}});
    // A run of one day, one hour, three minutes and seven seconds.
    sa.tExec = (86400.0 + 3600 + 3 * 60 + 7) / 86400.0;
    return sa;
}

TEST(TResultadoED, TotaisDaEscalaDeReferencia) {
    auto esc = teste::EscalaFixture();
    const TParQztED par = teste::ParExemplo();
    AvaliarEscala(*esc, par, teste::PesosExemplo());
    TResultadoED r;
    r.Calcular(*esc, par, SimAnnExemplo());
    EXPECT_EQ(r.nTrip, 3);
    EXPECT_EQ(r.nTarefas, 6);
    EXPECT_EQ(r.tTotTrab, 540 + 480 + 130);
    EXPECT_EQ(r.tFaltaEJ, 0);
    EXPECT_EQ(r.tHE, 60 + 60);
    // Idle time summed over the three crews: 15 + 12 + 357 = 384 minutes.
    EXPECT_EQ(r.tOcioso, 15 + 12 + 357);
    EXPECT_EQ(r.nTripDP, 1);
    EXPECT_EQ(r.nTPPro, 1);
    EXPECT_EQ(r.nTPPer, 1);
    EXPECT_EQ(r.nTLPro, 1);
    EXPECT_EQ(r.nTLPer, 1);
    EXPECT_EQ(r.nTVei, 1);
    EXPECT_EQ(r.tExced, 0);
    EXPECT_EQ(r.fObj, esc->fObj);
    // Infeasible although no rest falls short (tFaltaEJ is 0), so the verdict rests on more than
    // the rest between duties.
    EXPECT_FALSE(r.viavel);
}

// The feasibility verdict, set both in the result and in the schedule.
TEST(TResultadoED, Viabilidade) {
    struct Caso {
        const char* nome;
        char tipoDia;
        std::function<void(TEscDiaria&)> montar;
        bool viavel;
        int32_t tFaltaEJ;
    };
    // A short duty 06:00-14:00: rest to the next day 16:00.
    auto curta = [](TEscDiaria& e, int c) { e.tripulacoes[c]->tarefas.push_back(Tarefa(360, 840)); };
    auto dupla = [](TEscDiaria& e, int c) {
        e.tripulacoes[c]->tarefas.push_back(Tarefa(300, 540));
        e.tripulacoes[c]->tarefas.push_back(Tarefa(780, 1000));
    };
    const std::vector<Caso> casos = {
        {"sem violação", 'U', [&](TEscDiaria& e) { curta(e, 0); curta(e, 1); }, true, 0},
        // Rest between duties 659 = tMEJ - 1.
        {"um minuto de descanso a menos", 'U',
         [&](TEscDiaria& e) { curta(e, 0); e.tripulacoes[1]->tarefas.push_back(Tarefa(300, 1081)); }, false, 1},
        {"dupla pegada em dia útil", 'U', [&](TEscDiaria& e) { curta(e, 0); dupla(e, 1); }, true, 0},
        {"dupla pegada no sábado", 'S', [&](TEscDiaria& e) { curta(e, 0); dupla(e, 1); }, false, 0},
        {"dupla pegada no domingo", 'D', [&](TEscDiaria& e) { curta(e, 0); dupla(e, 1); }, false, 0},
        // An empty crew's short "rest" counts for nothing.
        {"tripulação vazia não conta", 'S', [&](TEscDiaria& e) { curta(e, 0); }, true, 0},
    };
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        TEscDiaria esc;
        esc.tipoDia = TipoDiaDe(c.tipoDia).value();
        // Preset to the opposite verdict so each case proves that the verdict is written rather
        // than left as it was.
        esc.viavel = !c.viavel;
        CriarTripulacoes(esc, 3);
        c.montar(esc);
        AvaliarEscala(esc, par, pesos);
        // Set after evaluation, so only Calcular sees it. Crew 2 never gets tasks, and a 5-minute
        // rest would count as a shortfall if empty crews were read.
        esc.tripulacoes[2]->tEntreJorn = 5;  // stale figure of an empty crew
        TResultadoED r;
        r.Calcular(esc, par, TSimAnn{});
        EXPECT_EQ(r.viavel, c.viavel);
        EXPECT_EQ(esc.viavel, c.viavel);
        EXPECT_EQ(r.tFaltaEJ, c.tFaltaEJ);
        // Crew 2 stays empty, so it is not counted among the crews in use.
        EXPECT_EQ(r.nTrip, esc.nTripUsadas);
    }
}

TEST(TResultadoED, RelatorioDeReferencia) {
    teste::PastaTeste pasta(false);
    auto esc = teste::EscalaFixture();
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    const TSimAnn sa = SimAnnExemplo();
    AvaliarEscala(*esc, par, pesos);
    TResultadoED r;
    r.Calcular(*esc, par, sa);
    PortaGravadora porta;
    const fs::path destino = pasta.Raiz() / "resultado.red";
    ASSERT_TRUE(r.GravarRelatorio(*esc, par, pesos, sa, destino, porta));
    EXPECT_TRUE(porta.registros.empty());
    const std::string bytes = teste::LerBytes(pasta.Resultados() / "ResDU.txt");
    teste::CompararComGolden("ResDU.txt", bytes);
    EXPECT_EQ(teste::LerBytes(destino), bytes);
}

TEST(TResultadoED, ArquivoPorTipoDeDiaEFalhas) {
    teste::PastaTeste pasta(false);
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    for (auto [tipo, arquivo, titulo] :
         {std::tuple{'D', "ResDF.txt", "ESCALA DIÁRIA - Domingos e feriados"},
          std::tuple{'S', "ResSab.txt", "ESCALA DIÁRIA - Sábados"}}) {
        SCOPED_TRACE(arquivo);
        auto esc = teste::EscalaFixture(tipo);
        AvaliarEscala(*esc, par, pesos);
        TResultadoED r;
        r.Calcular(*esc, par, TSimAnn{});
        PortaGravadora porta;
        // Removed first so that the file read below can only be the one this call wrote.
        fs::remove(pasta.Resultados() / arquivo);
        ASSERT_TRUE(r.GravarRelatorio(*esc, par, pesos, TSimAnn{}, {}, porta));  // view: no copy
        const std::string texto = Windows1252ParaUtf8(teste::LerBytes(pasta.Resultados() / arquivo));
        // rfind with position 0 returns 0 only when the text begins with the title block. The file
        // is Windows-1252, hence the conversion before comparing.
        EXPECT_EQ(texto.rfind(std::string("\r\n\t\t") + titulo + "\r\n\r\n\r\n", 0), 0u);
        // The last 61 bytes are a CRLF and 59 dashes: the report ends on the dash line with no
        // trailing line break.
        EXPECT_EQ(texto.substr(texto.size() - 61), "\r\n" + std::string(59, '-')) << "fim sem quebra";
    }

    auto esc = teste::EscalaFixture();
    AvaliarEscala(*esc, par, pesos);
    TResultadoED r;
    r.Calcular(*esc, par, TSimAnn{});
    PortaGravadora porta;
    // The parent folder is missing, so the fixed file is written but the copy fails with a message
    // naming the destination.
    const fs::path destino = pasta.Raiz() / "nao existe" / "r.red";
    EXPECT_FALSE(r.GravarRelatorio(*esc, par, pesos, TSimAnn{}, destino, porta));
    EXPECT_EQ(porta.Textos(),
              std::vector<std::string>{"Não foi possível copiar o arquivo ResDU.txt para " + destino.string() + "!"});

    // Without Resultados the fixed file cannot be opened, and no copy is made to r.red.
    fs::remove_all(pasta.Resultados());
    PortaGravadora porta2;
    EXPECT_FALSE(r.GravarRelatorio(*esc, par, pesos, TSimAnn{}, pasta.Raiz() / "r.red", porta2));
    EXPECT_EQ(porta2.Textos(), std::vector<std::string>{"O arquivo ResDU.txt não pode ser aberto!"});
    EXPECT_FALSE(fs::exists(pasta.Raiz() / "r.red"));
}

}  // namespace
}  // namespace qzt

/*
 * Tests the batch tool's importar-gtfs command end to end. A fixture generates a ten-route GTFS
 * feed, zips it into a scratch folder and keeps the generator's expected counts for comparison.
 * One test imports the feed, reads the .vei back, runs the daily schedule and exports it twice.
 * Another checks the exit status and message for each refused call: 1 for data that cannot be
 * used, 2 for bad options. A third builds a small feed folder by hand to test how feed text is
 * shown and how a late pull-in is refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "cli/comandos.h"
#include "comum/cli_teste.h"
#include "comum/pasta_teste.h"
#include "gerador/gerador_gtfs.h"
#include "modelo/progvei.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;

using teste::Rodar;
using teste::Saida;

class CliGtfs : public ::testing::Test {
protected:
    // Runs before each test. If writing feed.zip fails, the ASSERT stops that test with the
    // writer's message.
    void SetUp() override {
        OpcoesGeradorGtfs op;
        op.nRotas = 10;
        op.paradas = 6;
        // feed_ keeps the counts the generator expects, such as working-day trips and blocks, so
        // the tests can compare the command's summary against them.
        feed_ = GerarFeedGtfs(op);
        std::string erro;
        ASSERT_TRUE(GravarFeedGtfs(feed_, pasta_.Raiz() / "feed.zip", erro)) << erro;
    }
    std::string Caminho(const std::string& nome) const { return (pasta_.Raiz() / nome).string(); }

    teste::PastaTeste pasta_;
    FeedGerado feed_;
};

// The whole path: feed -> .vei -> daily run -> spreadsheet.
TEST_F(CliGtfs, ImportaRodaEExporta) {
    // 2024-03-05 is a Tuesday, so the summary is checked against the generator's working-day
    // figures.
    const Saida s = Rodar({"importar-gtfs", "--feed", Caminho("feed.zip"), "--data", "2024-03-05", "--saida",
                           Caminho("dia.vei")});
    ASSERT_EQ(s.status, 0) << s.erro;
    EXPECT_EQ(s.chaves.at("viagens"), std::to_string(feed_.viagensDiaUtil));
    EXPECT_EQ(s.chaves.at("blocos"), std::to_string(feed_.blocosDiaUtil));
    // Every fifth vehicle of a route rests at midday: more vehicles than blocks.
    EXPECT_GT(std::stoi(s.chaves.at("veiculos")), feed_.blocosDiaUtil);
    EXPECT_EQ(s.chaves.at("linha.1001"), "R7 | N7 | Rota 7, Centro - Bairro");
    EXPECT_GT(std::stoi(s.chaves.at("pontos")), 0);
    // A route with no blocks only raises a warning on the error stream. The import still ends with
    // status 0.
    EXPECT_NE(s.erro.find("não têm block_id"), std::string::npos);  // route 10 has no blocks

    TParQztED par;
    par.tTTrip = 5;
    TProgVei pv;
    PortaGravadora porta;
    // Reading the written file back through the model's own reader shows the import produced a
    // valid vehicle schedule with tasks in it.
    ASSERT_TRUE(LerProgVei(pv, par, Caminho("dia.vei"), porta));
    EXPECT_GT(pv.tarefas.size(), 0u);

    // The daily run reads its annealing parameters from Arquivos/SimAnn.par under the --pasta base
    // folder, so the file must be there before diaria runs.
    pasta_.Escrever("Arquivos/SimAnn.par", "SAN\t2000\t0.8\t100\t1\t10\ttrue\tfalse");
    const Saida d = Rodar({"--pasta", pasta_.Raiz().string(), "diaria", "--vei", Caminho("dia.vei"), "--tipo", "U",
                           "--saida", Caminho("dia.esd")});
    ASSERT_EQ(d.status, 0) << d.erro;
    // Both spreadsheet formats are exported from the same .esd, so each must report the same
    // figures.
    for (const char* arq : {"dia.csv", "dia.xlsx"}) {
        SCOPED_TRACE(arq);
        const Saida e = Rodar({"--pasta", pasta_.Raiz().string(), "exportar", "--esd", Caminho("dia.esd"), "--saida",
                               Caminho(arq)});
        ASSERT_EQ(e.status, 0) << e.erro;
        EXPECT_EQ(e.chaves.at("fObj"), d.chaves.at("fObj"));  // the schedule as the run left it
        // The spreadsheet is expected to hold one row per task of the daily schedule.
        EXPECT_EQ(e.chaves.at("linhasPlanilha"), d.chaves.at("nTarefas"));
        EXPECT_TRUE(fs::exists(Caminho(arq)));
    }
}

TEST_F(CliGtfs, StatusDeSaida) {
    struct Caso {
        std::vector<std::string> args;
        int status;
        std::string erro;
    };
    // Status 1 covers data problems: no service on the date, an unknown route, a missing feed.
    // Status 2 covers usage errors: a bad date format, a missing --saida, bad values for --pontos,
    // --blocos or --velocidade, both --esd and --aux, or an unsupported extension.
    const Caso casos[] = {
        {{"importar-gtfs", "--feed", Caminho("feed.zip"), "--data", "2024-05-01", "--saida", Caminho("x.vei")}, 1,
         "não tem serviço na data 2024-05-01"},
        {{"importar-gtfs", "--feed", Caminho("feed.zip"), "--data", "2024-03-05", "--rotas", "R99", "--saida",
          Caminho("x.vei")},
         1, "A rota R99 não existe"},
        {{"importar-gtfs", "--feed", Caminho("nada.zip"), "--data", "2024-03-05", "--saida", Caminho("x.vei")}, 1,
         "não existe"},
        {{"importar-gtfs", "--feed", Caminho("feed.zip"), "--data", "5/3/2024", "--saida", Caminho("x.vei")}, 2,
         "AAAA-MM-DD"},
        {{"importar-gtfs", "--feed", Caminho("feed.zip"), "--data", "2024-03-05"}, 2, "--saida"},
        {{"importar-gtfs", "--feed", Caminho("feed.zip"), "--data", "2024-03-05", "--saida", Caminho("x.vei"),
          "--pontos", "todos"},
         2, "--pontos"},
        {{"importar-gtfs", "--feed", Caminho("feed.zip"), "--data", "2024-03-05", "--saida", Caminho("x.vei"),
          "--blocos", "todos"},
         2, "--blocos"},
        {{"importar-gtfs", "--feed", Caminho("feed.zip"), "--data", "2024-03-05", "--saida", Caminho("x.vei"),
          "--velocidade", "0"},
         2, "--velocidade"},
        {{"exportar", "--esd", Caminho("a.esd"), "--aux", Caminho("a.aux"), "--saida", Caminho("a.csv")}, 2, "--esd ou --aux"},
        {{"exportar", "--esd", Caminho("a.esd"), "--saida", Caminho("a.ods")}, 2, ".csv ou .xlsx"},
    };
    for (const Caso& c : casos) {
        // The trace shows the command and its last argument, which is enough to tell the cases
        // apart.
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const Saida s = Rodar(c.args);
        EXPECT_EQ(s.status, c.status);
        EXPECT_NE(s.erro.find(c.erro), std::string::npos) << s.erro;
        // x.vei is never created by any case, so a refused call leaves no partial output behind.
        EXPECT_FALSE(fs::exists(Caminho("x.vei")));
    }
}

// A schedule the vehicle schedule reader would refuse (its pull-in ends past
// 168:00) is refused before anything is written; names from the feed reach
// standard output escaped and on one line, so they cannot forge a key.
TEST_F(CliGtfs, RecusaOQueOLeitorRecusariaEEscapaNomes) {
    // The feed is given as a plain folder of .txt files rather than a zip.
    const fs::path feed = pasta_.Raiz() / "tarde";
    fs::create_directories(feed);
    pasta_.Escrever("tarde/calendar.txt",
                    "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
                    "S,1,1,1,1,1,1,1,20240101,20241231\n");
    // The quoted long name holds an escape byte and a newline followed by a line shaped like a
    // summary key. Rodar would take that line as "viagens" if the command printed it raw.
    pasta_.Escrever("tarde/routes.txt", "route_id,route_short_name,route_long_name\nR,1,\"Um\x1b[2J\nviagens: 999\"\n");
    pasta_.Escrever("tarde/stops.txt", "stop_id,stop_name,stop_lat,stop_lon\nA,A,10,20\nB,B,10.01,20\n");
    pasta_.Escrever("tarde/trips.txt", "route_id,service_id,trip_id\nR,S,T\n");
    pasta_.Escrever("tarde/stop_times.txt",
                    "trip_id,arrival_time,departure_time,stop_id,stop_sequence\nT,10:00:00,10:00:00,A,1\n"
                    "T,10:30:00,10:30:00,B,2\n");
    const Saida s = Rodar({"importar-gtfs", "--feed", feed.string(), "--data", "2024-03-05", "--saida", Caminho("x.vei")});
    ASSERT_EQ(s.status, 0) << s.erro;
    EXPECT_EQ(s.chaves.at("viagens"), "1");
    EXPECT_EQ(s.chaves.at("frota"), "1");
    EXPECT_EQ(s.saida.find('\x1b'), std::string::npos);
    // No standard-output line may start with the forged key, so the real "viagens: 1" checked
    // above is the only one.
    EXPECT_EQ(s.saida.find("\nviagens: 999"), std::string::npos) << s.saida;

    // The first run's output is removed, so the check at the end proves the second run wrote
    // nothing.
    fs::remove(Caminho("x.vei"));
    // 168:00 is seven days of hours. A trip ending at 167:50 leaves too little room for the
    // pull-in that follows it.
    pasta_.Escrever("tarde/stop_times.txt",
                    "trip_id,arrival_time,departure_time,stop_id,stop_sequence\nT,167:00:00,167:00:00,A,1\n"
                    "T,167:50:00,167:50:00,B,2\n");
    const Saida r = Rodar({"importar-gtfs", "--feed", feed.string(), "--data", "2024-03-05", "--saida", Caminho("x.vei")});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.erro.find("168:00"), std::string::npos) << r.erro;
    EXPECT_FALSE(fs::exists(Caminho("x.vei")));
}

}  // namespace
}  // namespace qzt

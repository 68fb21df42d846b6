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
    void SetUp() override {
        OpcoesGeradorGtfs op;
        op.nRotas = 10;
        op.paradas = 6;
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
    const Saida s = Rodar({"importar-gtfs", "--feed", Caminho("feed.zip"), "--data", "2024-03-05", "--saida",
                           Caminho("dia.vei")});
    ASSERT_EQ(s.status, 0) << s.erro;
    EXPECT_EQ(s.chaves.at("viagens"), std::to_string(feed_.viagensDiaUtil));
    EXPECT_EQ(s.chaves.at("blocos"), std::to_string(feed_.blocosDiaUtil));
    // Every fifth vehicle of a route rests at midday: more vehicles than blocks.
    EXPECT_GT(std::stoi(s.chaves.at("veiculos")), feed_.blocosDiaUtil);
    EXPECT_EQ(s.chaves.at("linha.1001"), "R7 | N7 | Rota 7, Centro - Bairro");
    EXPECT_GT(std::stoi(s.chaves.at("pontos")), 0);
    EXPECT_NE(s.erro.find("não têm block_id"), std::string::npos);  // route 10 has no blocks

    TParQztED par;
    par.tTTrip = 5;
    TProgVei pv;
    PortaGravadora porta;
    ASSERT_TRUE(LerProgVei(pv, par, Caminho("dia.vei"), porta));
    EXPECT_GT(pv.tarefas.size(), 0u);

    pasta_.Escrever("Arquivos/SimAnn.par", "SAN\t2000\t0.8\t100\t1\t10\ttrue\tfalse");
    const Saida d = Rodar({"--pasta", pasta_.Raiz().string(), "diaria", "--vei", Caminho("dia.vei"), "--tipo", "U",
                           "--saida", Caminho("dia.esd")});
    ASSERT_EQ(d.status, 0) << d.erro;
    for (const char* arq : {"dia.csv", "dia.xlsx"}) {
        SCOPED_TRACE(arq);
        const Saida e = Rodar({"--pasta", pasta_.Raiz().string(), "exportar", "--esd", Caminho("dia.esd"), "--saida",
                               Caminho(arq)});
        ASSERT_EQ(e.status, 0) << e.erro;
        EXPECT_EQ(e.chaves.at("fObj"), d.chaves.at("fObj"));  // the schedule as the run left it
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
        {{"exportar", "--esd", Caminho("a.esd"), "--aux", Caminho("a.aux"), "--saida", Caminho("a.csv")}, 2, "--esd ou --aux"},
        {{"exportar", "--esd", Caminho("a.esd"), "--saida", Caminho("a.ods")}, 2, ".csv ou .xlsx"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const Saida s = Rodar(c.args);
        EXPECT_EQ(s.status, c.status);
        EXPECT_NE(s.erro.find(c.erro), std::string::npos) << s.erro;
        EXPECT_FALSE(fs::exists(Caminho("x.vei")));
    }
}

}  // namespace
}  // namespace qzt

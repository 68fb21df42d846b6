// The GTFS import as a read of a vehicle schedule, "Salvar como .vei" and the
// spreadsheet exports, driven through the recording ports.
#include "app/comandos_gtfs.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "comum/fabrica_escalas.h"
#include "comum/pasta_teste.h"
#include "gerador/gerador_gtfs.h"
#include "janelas_falsas.h"
#include "modelo/progvei.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;

// Each test builds a fresh environment: a throw-away folder, a recording port, fake windows, an
// application wired to both, and GTFS options aimed at a feed generated on disk.
struct Ambiente {
    teste::PastaTeste pasta;
    PortaGravadora porta;
    teste::JanelasFalsas janelas;
    TAplicacao app{porta, janelas};
    OpcoesGtfs opcoes;

    Ambiente() {
        // Cleared so that later assertions on the message list see only what the commands under
        // test record.
        porta.registros.clear();
        OpcoesGeradorGtfs og;
        og.nRotas = 3;
        og.paradas = 4;
        std::string erro;
        // The generated feed (3 routes, 4 stops) is written under the folder. A failed write marks
        // the test failed with the writer's error text, but construction goes on because EXPECT
        // does not abort.
        EXPECT_TRUE(GravarFeedGtfs(GerarFeedGtfs(og), pasta.Raiz() / "feed", erro)) << erro;
        opcoes.feed = pasta.Raiz() / "feed";
        opcoes.data = "2024-03-05";
    }
};

TEST(ImportarGtfsComando, ComoUmaLeituraDeVeiEDepoisSalvaComoVei) {
    Ambiente a;
    ProgramacaoImportada prog;
    // prog receives the import summary that the success message and the later save both use.
    ASSERT_TRUE(ImportarGtfsComoProgVei(a.app, a.opcoes, prog));
    EXPECT_TRUE(a.app.progVeiLida);
    const ListaTarefas& tarefas = a.app.progVei->tarefas;
    // Imported tasks must already be in CompararDuracao order. The strict "< 0" comparator lets
    // equal neighbours pass is_sorted.
    EXPECT_TRUE(std::is_sorted(tarefas.begin(), tarefas.end(), [](const auto& x, const auto& y) {
        return CompararDuracao(*x, *y) < 0;
    }));
    ASSERT_FALSE(a.porta.registros.empty());
    EXPECT_EQ(a.porta.registros.back().tipo, TipoMensagem::Informacao);
    // The last message must be the exact success text built from prog and the number of tasks
    // read.
    EXPECT_EQ(a.porta.registros.back().texto, MsgGtfsImportado(prog, tarefas.size()));

    // Saved, the file reads back into the same tasks.
    a.janelas.respostasSalvar.push_back({a.pasta.Raiz() / "importada", 1});
    // The fake dialog answers with a path that has no extension and filter 1, and the file is then
    // read back as importada.vei.
    ASSERT_TRUE(SalvarComoVei(prog, a.janelas, a.porta));
    EXPECT_EQ(a.porta.registros.back().texto, kMsgVeiGravado);
    TProgVei lida;
    ASSERT_TRUE(LerProgVei(lida, *a.app.parQztED, a.pasta.Raiz() / "importada.vei", a.porta));
    // The read-back is sorted the same way, but only the number of tasks is compared.
    OrdenarPorDuracao(lida.tarefas);
    ASSERT_EQ(lida.tarefas.size(), tarefas.size());

    // A refused feed: its message only, no schedule, prog kept.
    a.porta.registros.clear();
    // Only the service date changes, so the same feed is now refused.
    a.opcoes.data = "2024-03-10";
    // Kept to check that a failed import leaves prog as it was.
    const int32_t viagens = prog.viagens;
    EXPECT_FALSE(ImportarGtfsComoProgVei(a.app, a.opcoes, prog));
    ASSERT_EQ(a.porta.registros.size(), 1u);
    EXPECT_EQ(a.porta.registros[0].tipo, TipoMensagem::Erro);
    EXPECT_FALSE(a.app.progVeiLida);
    EXPECT_TRUE(a.app.progVei->tarefas.empty());
    EXPECT_EQ(prog.viagens, viagens);
}

TEST(ExportarComando, ExtensaoPeloFiltroEscolhido) {
    Ambiente a;
    auto esc = teste::EscalaFixture();
    AvaliarEscala(*esc, teste::ParExemplo(), teste::PesosExemplo());
    // No save answer is queued, so the fake dialog counts as cancelled and the export returns
    // false. The filter it asked for is still recorded.
    EXPECT_FALSE(ExportarEscDiaria(*esc, a.janelas, a.porta));  // cancelled
    EXPECT_EQ(a.janelas.filtrosPedidos.back(), kFiltroExportar);
    // Both answers use filter 2. The bare name must produce dia.xlsx, while the name that already
    // ends in .csv is written as dia.csv.
    a.janelas.respostasSalvar.push_back({a.pasta.Raiz() / "dia", 2});
    a.janelas.respostasSalvar.push_back({a.pasta.Raiz() / "dia.csv", 2});
    ASSERT_TRUE(ExportarEscDiaria(*esc, a.janelas, a.porta));
    ASSERT_TRUE(ExportarEscDiaria(*esc, a.janelas, a.porta));
    EXPECT_TRUE(fs::exists(a.pasta.Raiz() / "dia.xlsx"));
    // The CSV file must begin with exactly these three bytes.
    EXPECT_EQ(teste::LerBytes(a.pasta.Raiz() / "dia.csv").substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(a.porta.registros.back().texto, kMsgPlanilhaGravada);
}

}  // namespace
}  // namespace qzt

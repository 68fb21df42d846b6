/*
 * Runs the GTFS importer end to end on a small feed and checks what it produces: trips, blocks,
 * relief points, lines, vehicle records and warnings, refusals that name file, line and column,
 * the feed summary, and the .vei text read back by the vehicle schedule reader. FeedBase holds the
 * tables as a map from file name to text. Each test edits a copy, and TesteGtfs::Importar writes
 * it to a fresh folder and runs ImportarGtfs into the fixture's prog_ and porta_. Registros
 * flattens a vehicle's records into one line each, so a whole vehicle can be compared as a single
 * string. prog_ and porta_ persist across calls within a test, so every import first clears the
 * messages.
 */
#include "importacao/gtfs.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <map>
#include <string>
#include <vector>

#include "comum/pasta_teste.h"
#include "importacao/escritavei.h"
#include "modelo/progvei.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;
using Feed = std::map<std::string, std::string>;

// A small town: two terminals (each two stops: close by, or one station), an
// airport, weekday and Saturday services and a holiday swap on 2024-05-01.
Feed FeedBase() {
    // The tables hold several edge cases. R1's long name has a quoted comma and doubled quotes. V1
    // passes M1 with no times. V4's rows come out of stop_sequence order. V6 and V7 run past
    // 24:00. V1 starts at 06:00:30 and V7 ends at 25:00:59, so seconds have to be handled.
    return {
        {"calendar.txt",
         "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
         "SEM,1,1,1,1,1,0,0,20240101,20241231\n"
         "SAB,0,0,0,0,0,1,0,20240101,20241231\n"},
        {"calendar_dates.txt",
         "service_id,date,exception_type\n"
         "SEM,20240501,2\n"
         "SAB,20240501,1\n"},
        {"routes.txt",
         "route_id,route_short_name,route_long_name,route_type\n"
         "R1,101,\"Centro, via \"\"Norte\"\"\",3\n"
         "R2,Expresso,Aeroporto,3\n"
         "R3,7,Sete,3\n"},
        {"stops.txt",
         "stop_id,stop_name,stop_lat,stop_lon,parent_station\n"
         "T1,Terminal Centro,-23.5500,-46.6300,\n"
         "T1b,Terminal Centro B,-23.5503,-46.6301,\n"
         "M1,Meio,-23.5600,-46.6400,\n"
         "T2,Bairro,-23.5800,-46.6600,ESTB\n"
         "T2x,Bairro outro lado,-23.5900,-46.6700,ESTB\n"
         "ESTB,Estação Bairro,-23.5850,-46.6650,\n"
         "A1,Aeroporto,-23.6500,-46.7000,\n"},
        {"trips.txt",
         "route_id,service_id,trip_id,block_id\n"
         "R1,SEM,V1,B1\n"
         "R1,SEM,V2,B1\n"
         "R1,SEM,V3,B1\n"
         "R2,SEM,V4,B2\n"
         "R3,SAB,V5,B3\n"
         "R1,SEM,V6,\n"
         "R1,SEM,V7,\n"},
        {"stop_times.txt",
         "trip_id,arrival_time,departure_time,stop_id,stop_sequence,timepoint\n"
         "V1,06:00:30,06:00:30,T1,1,1\n"
         "V1,,,M1,2,0\n"
         "V1,06:40:50,06:41:00,T2,3,1\n"
         "V2,06:50:00,06:50:00,T2x,1,1\n"
         "V2,07:10:00,07:12:00,M1,2,1\n"
         "V2,07:30:10,07:30:10,T1b,3,1\n"
         "V3,11:00:00,11:00:00,T1,1,1\n"
         "V3,11:40:00,11:40:00,T2,2,1\n"
         "V4,07:45:00,07:45:00,A1,2,1\n"
         "V4,07:00:00,07:00:00,T1,1,1\n"
         "V5,08:00:00,08:00:00,T1,1,1\n"
         "V5,08:30:00,08:30:00,T2,2,1\n"
         "V6,23:30:00,23:30:00,T1,1,1\n"
         "V6,24:10:00,24:10:00,T2,2,1\n"
         "V7,24:20:00,24:20:00,T2,1,1\n"
         "V7,25:00:59,25:00:59,T1,2,1\n"},
    };
}

// Each test gets its own folder through pasta_. prog_ is reused by every Importar, which is what
// lets the refusal test see whether a failed import wrote to it.
class TesteGtfs : public ::testing::Test {
protected:
    fs::path Gravar(const Feed& feed, const std::string& nome = "feed") {
        const fs::path p = pasta_.Raiz() / nome;
        // The folder is emptied first so that a table erased from the map, such as calendar.txt,
        // does not survive from an earlier write under the same name.
        fs::remove_all(p);
        fs::create_directories(p);
        for (const auto& [arq, texto] : feed) pasta_.Escrever(fs::path(nome) / arq, texto);
        return p;
    }

    // Imports and returns whether it succeeded; messages in porta_.
    bool Importar(const Feed& feed, const std::string& data = "2024-03-05", OpcoesGtfs op = {}) {
        // Only feed and data are set here; every other option comes from the caller's op or from
        // the OpcoesGtfs defaults.
        op.feed = Gravar(feed);
        op.data = data;
        // Cleared so that Erro and the warning checks see only this import's messages.
        porta_.registros.clear();
        return ImportarGtfs(op, prog_, porta_);
    }

    // The refusal tests match the first message. The result is empty when nothing was logged.
    std::string Erro() const { return porta_.registros.empty() ? "" : porta_.registros.front().texto; }

    teste::PastaTeste pasta_{false};
    PortaGravadora porta_;
    ProgramacaoImportada prog_;
};

// Times are minutes from midnight. In the expectations below, point 0 is the garage and every
// other point is its index in prog_.pontos plus one, so T1 (pontos[1]) shows as 2 and A1
// (pontos[0]) as 1.
std::string Registros(const VeiculoVei& v) {
    std::string s;
    for (const RegistroVei& r : v.registros) {
        s += std::to_string(r.marca) + " " + std::to_string(r.pIni) + " " + std::to_string(r.hIni) + " " +
             std::to_string(r.pFim) + " " + std::to_string(r.hFim) + " " + std::to_string(r.espera) + " " +
             std::to_string(r.linha) + "\n";
    }
    return s;
}

TEST_F(TesteGtfs, DiaUtilBlocosPontosLinhasEViagensSemBloco) {
    // Tuesday 2024-03-05 runs only SEM: V1 to V4, V6 and V7 make 6 trips. The day's blocks are B1
    // and B2, since B3 holds Saturday's V5.
    ASSERT_TRUE(Importar(FeedBase())) << Erro();
    EXPECT_EQ(prog_.viagens, 6);
    EXPECT_EQ(prog_.blocos, 2);
    // Points in the order of their smallest stop_id: A1; T1 with T1b (35 m);
    // T2 with T2x (one station, 1.4 km apart).
    ASSERT_EQ(prog_.pontos.size(), 3u);
    EXPECT_EQ(prog_.pontos[0].paradas, (std::vector<std::string>{"A1"}));
    EXPECT_EQ(prog_.pontos[1].paradas, (std::vector<std::string>{"T1", "T1b"}));
    EXPECT_EQ(prog_.pontos[2].paradas, (std::vector<std::string>{"T2", "T2x"}));
    // Integer short names are the line; the others from the next thousand.
    ASSERT_EQ(prog_.linhas.size(), 2u);
    // R3's short name 7 is on a Saturday route only, so this day has just two lines.
    EXPECT_EQ(prog_.linhas[0].numero, 101);
    EXPECT_EQ(prog_.linhas[0].nomeLongo, "Centro, via \"Norte\"");
    EXPECT_EQ(prog_.linhas[1].numero, 1001);
    EXPECT_EQ(prog_.linhas[1].routeId, "R2");

    // B1 is split by its 210-minute gap; the chained trips run past midnight.
    ASSERT_EQ(prog_.veiculos.size(), 4u);
    EXPECT_EQ(prog_.veiculos[0].rotulo, "B1");
    // Pull-out and pull-in take 15 minutes each: 345 (05:45) before 360, and 450 to 465. The
    // seconds drop out in these minutes: 06:00:30 is 360 and 06:40:50 is 400. So V1's espera is
    // 410 − 400 = 10 before V2 leaves at 06:50.
    EXPECT_EQ(Registros(prog_.veiculos[0]),
              "1 0 345 2 360 0 101\n"      // pull-out 05:45-06:00 (06:00:30)
              "1 2 360 3 400 10 101\n"     // V1 to the station, arrives 06:40:50
              "1 3 410 2 450 0 101\n"      // V2 from its other stop, to T1b
              "0 2 450 0 465 0 101\n");    // pull-in
    EXPECT_EQ(prog_.veiculos[1].rotulo, "B2");
    // V4 runs from T1 at 07:00 (420) to A1 at 07:45 (465) even though its rows are listed in
    // reverse; A1 shows as point 1.
    EXPECT_EQ(Registros(prog_.veiculos[1]), "1 0 405 2 420 0 1001\n1 2 420 1 465 0 1001\n0 1 465 0 480 0 1001\n");
    EXPECT_EQ(prog_.veiculos[2].rotulo, "B1/2");
    EXPECT_EQ(prog_.veiculos[3].rotulo, "sem_bloco_1");
    // Four vehicle entries but a fleet of 3: the garage split of B1 adds an entry without adding a
    // vehicle.
    EXPECT_EQ(prog_.frota, 3);
    EXPECT_EQ(Registros(prog_.veiculos[3]),
              "1 0 1395 2 1410 0 101\n1 2 1410 3 1450 10 101\n1 3 1460 2 1500 0 101\n0 2 1500 0 1515 0 101\n");
    ASSERT_EQ(prog_.avisos.size(), 1u);
    EXPECT_NE(prog_.avisos[0].find("2 viagens do dia não têm block_id; foram distribuídas em 1 veículos"), std::string::npos)
        << prog_.avisos[0];
}

TEST_F(TesteGtfs, CalendarioDatasExcecoesERotas) {
    struct Caso {
        const char* nome;
        std::string data;
        std::vector<std::string> rotas;
        int viagens;
        int veiculos;
    };
    // 2024-03-09 is a Saturday. 2024-05-01 is a Wednesday on which SEM is removed and SAB added.
    // Both days give V5 alone. Filtering by the short name Expresso keeps V4. Listing R2 and R1
    // keeps all 6 weekday trips.
    const Caso casos[] = {
        {"sábado", "2024-03-09", {}, 1, 1},
        {"feriado: SEM retirado, SAB acrescentado", "2024-05-01", {}, 1, 1},
        {"rota pelo nome curto", "2024-03-05", {"Expresso"}, 1, 1},
        {"rotas por route_id", "2024-03-05", {"R2", "R1"}, 6, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        OpcoesGtfs op;
        op.rotas = c.rotas;
        ASSERT_TRUE(Importar(FeedBase(), c.data, op)) << Erro();
        EXPECT_EQ(prog_.viagens, c.viagens);
        EXPECT_EQ(static_cast<int>(prog_.veiculos.size()), c.veiculos);
    }
    // Only calendar_dates.txt.
    Feed f = FeedBase();
    f.erase("calendar.txt");
    // With no calendar.txt, the exceptions alone decide the day. On 2024-05-01 only SAB is added,
    // so V5 is the one trip.
    ASSERT_TRUE(Importar(f, "2024-05-01")) << Erro();
    EXPECT_EQ(prog_.viagens, 1);
}

TEST_F(TesteGtfs, OpcoesDeGaragemEPontosEmTodosOsHorarios) {
    OpcoesGtfs op;
    op.minutosSaida = 0;
    op.minutosRecolhida = 0;
    op.intervaloGaragem = 0;
    op.pontos = PontosRendicao::TodosHorarios;
    ASSERT_TRUE(Importar(FeedBase(), "2024-03-05", op)) << Erro();
    // M1 is a relief point now (V2 stops there as a timepoint; V1 passes it untimed).
    ASSERT_EQ(prog_.pontos.size(), 4u);
    EXPECT_EQ(prog_.pontos[1].paradas, (std::vector<std::string>{"M1"}));
    ASSERT_EQ(prog_.veiculos.size(), 3u);
    // There are no pull-out or pull-in records now. With intervaloGaragem 0, B1's gap from 450 to
    // 660 stays as an espera of 210 on V2's last leg instead of splitting the block, which leaves
    // 3 entries. T1 and T2 are now points 3 and 4, and the last trip carries marca 0.
    EXPECT_EQ(Registros(prog_.veiculos[0]),
              "1 3 360 4 400 10 101\n"
              "1 4 410 2 430 2 101\n"   // V2 to M1, two minutes' dwell
              "1 2 432 3 450 210 101\n"
              "0 3 660 4 700 0 101\n");
}

TEST_F(TesteGtfs, BomCrLfEZipDaoOMesmoResultado) {
    ASSERT_TRUE(Importar(FeedBase())) << Erro();
    // The plain feed's .vei text is the reference that both the rewritten tables and the zip must
    // reproduce.
    const std::string esperado = TextoVei(prog_);

    Feed f = FeedBase();
    for (auto& [nome, texto] : f) {
        // Each table is rewritten to start with the bytes in crlf's initial value, with every LF
        // turned into CR LF.
        std::string crlf = "\xEF\xBB\xBF";
        for (char c : texto) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        texto = crlf;
    }
    ASSERT_TRUE(Importar(f)) << Erro();
    EXPECT_EQ(TextoVei(prog_), esperado);

    // The same tables in a zip archive, inside a subfolder.
    const fs::path zipado = pasta_.Raiz() / "feed.zip";
    int erro = 0;
    // ZIP_TRUNCATE makes the archive start empty even if the path already exists.
    zip_t* z = zip_open(zipado.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(z, nullptr);
    const Feed base = FeedBase();  // the archive reads the buffers when it is closed
    for (const auto& [nome, texto] : base) {
        zip_source_t* s = zip_source_buffer(z, texto.data(), texto.size(), 0);
        // The tables sit under gtfs/, so the importer has to find them below the archive's root.
        ASSERT_GE(zip_file_add(z, ("gtfs/" + nome).c_str(), s, ZIP_FL_ENC_UTF_8), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
    OpcoesGtfs op;
    op.feed = zipado;
    op.data = "2024-03-05";
    // ImportarGtfs is called directly because Importar would point op.feed at a newly written
    // folder instead of the zip.
    ASSERT_TRUE(ImportarGtfs(op, prog_, porta_)) << Erro();
    EXPECT_EQ(TextoVei(prog_), esperado);
}

TEST_F(TesteGtfs, SobreposicaoDeSegundosViraEsperaZero) {
    Feed f = FeedBase();
    // V2 now leaves at 06:40:10, before V1 arrives at 06:40:50 but within the same minute, 400.
    // The import accepts this with espera 0, while 06:39:59 (minute 399) is refused as an overlap
    // in FeedsRecusadosDizemArquivoLinhaEColuna.
    f["stop_times.txt"].replace(f["stop_times.txt"].find("V2,06:50:00,06:50:00"), 20, "V2,06:40:10,06:40:10");
    ASSERT_TRUE(Importar(f)) << Erro();
    EXPECT_EQ(prog_.veiculos[0].registros[1].espera, 0);
}

TEST_F(TesteGtfs, ViagensPorFrequencia) {
    Feed f = FeedBase();
    // V4 (07:00 to 07:45) runs every 20 minutes from 08:00 to before 09:00 instead.
    f["frequencies.txt"] = "trip_id,start_time,end_time,headway_secs\nV4,08:00:00,09:00:00,1200\n";
    ASSERT_TRUE(Importar(f)) << Erro();
    // The 5 timetabled trips plus V4's runs at 08:00, 08:20 and 08:40 make 8; 09:00 is not before
    // the end time.
    EXPECT_EQ(prog_.viagens, 8);
    int expresso = 0;
    for (const VeiculoVei& v : prog_.veiculos) {
        for (const RegistroVei& r : v.registros) {
            // Records starting or ending at point 0 are the garage legs, so only V4's runs are
            // counted. Each run keeps V4's 45 minutes and starts a multiple of 20 after 480
            // (08:00).
            if (r.linha == 1001 && r.pIni != 0 && r.pFim != 0) {
                EXPECT_EQ(r.hFim - r.hIni, 45);
                EXPECT_EQ((r.hIni - 480) % 20, 0);
                ++expresso;
            }
        }
    }
    EXPECT_EQ(expresso, 3);
    ASSERT_EQ(prog_.avisos.size(), 3u);  // the runs, their approximate times, the vehicles
    EXPECT_NE(prog_.avisos[0].find("1 viagens do dia são dadas por frequencies.txt; viraram 3 viagens"), std::string::npos);
}

// A frequencies.txt that gives no run of the day (header only, or rows of
// another day's or an unknown trip) leaves every trip of the day in place.
TEST_F(TesteGtfs, FrequenciasSemViagemDoDiaMantemTodasAsViagens) {
    // A header alone, then rows for V5, which does not run on Tuesday, and for X9, which is in no
    // table.
    const char* casos[] = {
        "trip_id,start_time,end_time,headway_secs\n",
        "trip_id,start_time,end_time,headway_secs\nV5,08:00:00,09:00:00,1200\nX9,08:00:00,09:00:00,600\n",
    };
    ASSERT_TRUE(Importar(FeedBase())) << Erro();
    const std::string esperado = TextoVei(prog_);
    for (const char* freq : casos) {
        SCOPED_TRACE(freq);
        Feed f = FeedBase();
        f["frequencies.txt"] = freq;
        ASSERT_TRUE(Importar(f)) << Erro();
        EXPECT_EQ(prog_.viagens, 6);
        EXPECT_EQ(TextoVei(prog_), esperado);
    }
}

// Identical or overlapping rows of one trip give each run once, with a
// warning; exact_times 0 (or no column) says that the times are approximate.
TEST_F(TesteGtfs, FrequenciasRepetidasEHorariosAproximados) {
    Feed f = FeedBase();
    f["frequencies.txt"] =
        "trip_id,start_time,end_time,headway_secs,exact_times\n"
        "V4,08:00:00,09:00:00,1200,1\nV4,08:00:00,09:00:00,1200,1\nV4,08:40:00,09:20:00,1200,1\n";
    ASSERT_TRUE(Importar(f)) << Erro();
    // The two identical rows each give 08:00, 08:20 and 08:40, and the third gives 08:40 and
    // 09:00. That is 8 runs but 4 distinct ones, so the 4 repeats named in the warning are
    // dropped.
    EXPECT_EQ(prog_.viagens, 5 + 4);  // 08:00, 08:20, 08:40, 09:00
    ASSERT_EQ(prog_.avisos.size(), 3u);
    EXPECT_NE(prog_.avisos[1].find("4 partidas repetidas foram contadas uma vez só"), std::string::npos) << prog_.avisos[1];
    // The same kind of row without an exact_times column, which the second warning must report.
    f["frequencies.txt"] = "trip_id,start_time,end_time,headway_secs\nV4,08:00:00,09:00:00,1200\n";
    ASSERT_TRUE(Importar(f)) << Erro();
    EXPECT_NE(prog_.avisos[1].find("1 linhas de frequencies.txt do dia não têm exact_times 1"), std::string::npos);
}

// Bytes that no feed should hold: refused with the place, never a partial read.
TEST_F(TesteGtfs, LinhasSoComCrCamposLongosEHorariosTrocados) {
    Feed cr = FeedBase();
    for (auto& [nome, texto] : cr) {
        for (char& c : texto) c = c == '\n' ? '\r' : c;
    }
    cr["stop_times.txt"].replace(cr["stop_times.txt"].find("V3,11:40:00,"), 12, "V3,11:4:00,");
    EXPECT_FALSE(Importar(cr));
    EXPECT_NE(Erro().find("stop_times.txt, linha 9, coluna arrival_time"), std::string::npos) << Erro();

    Feed longo = FeedBase();
    longo["routes.txt"] += "R9,9," + std::string(70 * 1024, 'x') + ",3\n";
    EXPECT_FALSE(Importar(longo));
    EXPECT_NE(Erro().find("campo de mais de 64 KiB em routes.txt, linha 5"), std::string::npos) << Erro();
    std::string campos;
    // Twenty fields of 60 KiB each stay under the 64 KiB field limit but add up to 1200 KiB, over
    // the 1 MiB record limit.
    for (int k = 0; k < 20; ++k) campos += std::string(60 * 1024, 'y') + ",";
    longo["routes.txt"] = FeedBase()["routes.txt"] + "R9,9," + campos + "3\n";
    EXPECT_FALSE(Importar(longo));
    EXPECT_NE(Erro().find("registro de mais de 1 MiB em routes.txt, linha 5"), std::string::npos) << Erro();

    Feed trocado = FeedBase();
    trocado["stop_times.txt"].replace(trocado["stop_times.txt"].find("V2,07:10:00,07:12:00"), 20, "V2,07:12:00,07:10:00");
    OpcoesGtfs op;
    op.pontos = PontosRendicao::TodosHorarios;
    EXPECT_FALSE(Importar(trocado, "2024-03-05", op));
    EXPECT_NE(Erro().find("a viagem V2 (trips.txt, linha 3) parte antes de chegar em stop_times.txt (stop_sequence 2: "
                          "chegada 07:12:00, partida 07:10:00)"),
              std::string::npos)
        << Erro();
}

TEST_F(TesteGtfs, SemColunaBlockIdAvisaEEncadeia) {
    Feed f = FeedBase();
    // The same trips, but with no block_id column at all.
    f["trips.txt"] = "route_id,service_id,trip_id\nR1,SEM,V1\nR1,SEM,V2\nR1,SEM,V3\nR2,SEM,V4\nR3,SAB,V5\nR1,SEM,V6\nR1,SEM,V7\n";
    ASSERT_TRUE(Importar(f)) << Erro();
    EXPECT_EQ(prog_.viagens, 6);
    EXPECT_EQ(prog_.blocos, 0);
    ASSERT_EQ(prog_.avisos.size(), 2u);
    EXPECT_NE(prog_.avisos[0].find("não tem a coluna block_id"), std::string::npos);
    // Two vehicles: V4 (to the airport, too far for a deadhead back) and
    // V1 -> V2 (T2x and T2 are one point) -> V3 -> 18 min deadhead -> V6 -> V7,
    // which the long gaps split into three garage blocks.
    EXPECT_EQ(prog_.frota, 2);
    ASSERT_EQ(prog_.veiculos.size(), 4u);
    EXPECT_EQ(prog_.veiculos[3].rotulo, "sem_bloco_1/3");
    EXPECT_EQ(prog_.deslocamento, 0);  // the deadhead fell in a garage return

    // Without garage returns the deadhead is a record of its own, on the
    // next trip's line; with a 10-minute cap there is none, and a third
    // vehicle; with a minimum layover of 11 min V2 cannot follow V1, which
    // deadheads to V4 instead.
    struct Caso {
        int32_t intervaloGaragem, deslocamentoMaximo, esperaMinima;
        int32_t frota, deslocamento;
    };
    // The fields are intervaloGaragem, deslocamentoMaximo and esperaMinima, followed by the
    // expected fleet and total deadhead minutes. The expected vehicle count equals the fleet
    // because no garage splits happen with intervaloGaragem 0.
    for (const Caso c : {Caso{0, 20, 0, 2, 18}, Caso{0, 10, 0, 3, 0}, Caso{0, 20, 11, 3, 36}}) {
        SCOPED_TRACE(std::to_string(c.deslocamentoMaximo) + " " + std::to_string(c.esperaMinima));
        OpcoesGtfs op;
        op.intervaloGaragem = c.intervaloGaragem;
        op.deslocamentoMaximo = c.deslocamentoMaximo;
        op.esperaMinima = c.esperaMinima;
        ASSERT_TRUE(Importar(f, "2024-03-05", op)) << Erro();
        EXPECT_EQ(prog_.frota, c.frota);
        EXPECT_EQ(static_cast<int32_t>(prog_.veiculos.size()), c.frota);
        EXPECT_EQ(prog_.deslocamento, c.deslocamento);
    }
    OpcoesGtfs op;
    op.intervaloGaragem = 0;
    ASSERT_TRUE(Importar(f, "2024-03-05", op)) << Erro();
    // V3 runs 660 to 700, then a deadhead runs from T2 to T1 from 700 to 718, which is 18 minutes.
    // Its espera of 692 reaches V6's start: 718 + 692 = 1410 (23:30).
    EXPECT_NE(Registros(prog_.veiculos[0]).find("1 2 660 3 700 0 101\n1 3 700 2 718 692 101\n1 2 1410 3 1450 10 101\n"),
              std::string::npos)
        << Registros(prog_.veiculos[0]);
}

// Tasks past tMT because a vehicle never stands for tTTrip where its task
// began: said with the count, the longest and the vehicles; nothing when
// every task fits.
TEST_F(TesteGtfs, AvisoDeTarefasLongas) {
    Feed f = FeedBase();
    f["trips.txt"] = "route_id,service_id,trip_id\nR1,SEM,V1\nR1,SEM,V2\nR1,SEM,V3\nR2,SEM,V4\nR3,SAB,V5\nR1,SEM,V6\nR1,SEM,V7\n";
    OpcoesGtfs op;
    op.intervaloGaragem = 0;
    ASSERT_TRUE(Importar(f, "2024-03-05", op)) << Erro();
    TParQztED par;
    // sem_bloco_1 runs from its pull-out at 345 (05:45) to its pull-in at 1515 (25:15). That is
    // 1170 minutes, the 19:30 in the warning, above tMT 600.
    par.tMT = 600;
    par.tTTrip = 5000;
    TProgVei pv;
    ASSERT_TRUE(MontarProgVei(prog_, par, pv, porta_));
    const std::string aviso = AvisoTarefasLongas(prog_, pv, par);
    EXPECT_NE(aviso.find("1 tarefa passa de tMT (600 min"), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("a mais longa tem 19:30, no veículo 1 (sem_bloco_1)"), std::string::npos) << aviso;
    EXPECT_NE(aviso.find("tTTrip (5000 min)"), std::string::npos) << aviso;
    par.tMT = 1200;
    // 1200 is above 1170, so no task passes tMT and the warning is empty.
    EXPECT_EQ(AvisoTarefasLongas(prog_, pv, par), "");
}

TEST_F(TesteGtfs, FeedsRecusadosDizemArquivoLinhaEColuna) {
    // trocar works on a copy and replaces only the first match. The EXPECT_NE catches a case whose
    // text is not in the table.
    auto trocar = [](Feed f, const std::string& arq, const std::string& de, const std::string& para) {
        const size_t p = f[arq].find(de);
        EXPECT_NE(p, std::string::npos) << de;
        f[arq].replace(p, de.size(), para);
        return f;
    };
    auto sem = [](Feed f, const std::string& arq) {
        f.erase(arq);
        return f;
    };
    struct Caso {
        const char* nome;
        Feed feed;
        std::string data;
        std::string mensagem;  // a part of the error
    };
    const Caso casos[] = {
        {"sem stop_times.txt", sem(FeedBase(), "stop_times.txt"), "2024-03-05", "não tem o arquivo stop_times.txt"},
        {"sem calendários", sem(sem(FeedBase(), "calendar.txt"), "calendar_dates.txt"), "2024-03-05",
         "não tem calendar.txt nem calendar_dates.txt"},
        {"não é um feed", sem(sem(sem(sem(FeedBase(), "calendar.txt"), "calendar_dates.txt"), "stops.txt"), "trips.txt"),
         "2024-03-05",
         "não é um feed GTFS: não tem os arquivos trips.txt e stops.txt, nem calendar.txt nem calendar_dates.txt"},
        {"coluna obrigatória", trocar(FeedBase(), "trips.txt", "trip_id", "viagem"), "2024-03-05",
         "trips.txt do feed GTFS não tem a coluna trip_id"},
        {"aspas no meio do campo", trocar(FeedBase(), "routes.txt", "R2,Expresso", "R2,Exp\"resso"), "2024-03-05",
         "routes.txt, linha 3, coluna route_short_name"},
        {"aspas abertas até o fim", trocar(FeedBase(), "routes.txt", "R3,7,Sete", "R3,7,\"Sete"), "2024-03-05",
         "routes.txt, linha 4, coluna route_long_name"},
        {"horário malformado", trocar(FeedBase(), "stop_times.txt", "V3,11:40:00,", "V3,11:4:00,"), "2024-03-05",
         "stop_times.txt, linha 9, coluna arrival_time: '11:4:00' não é um horário"},
        {"parada desconhecida", trocar(FeedBase(), "stop_times.txt", "V3,11:40:00,11:40:00,T2", "V3,11:40:00,11:40:00,T9"),
         "2024-03-05", "stop_times.txt, linha 9, coluna stop_id: a parada T9 não está em stops.txt"},
        {"rota desconhecida", trocar(FeedBase(), "trips.txt", "R2,SEM,V4", "R9,SEM,V4"), "2024-03-05",
         "trips.txt, linha 5, coluna route_id: a rota R9 não está em routes.txt"},
        {"viagem sem horários",
         trocar(trocar(FeedBase(), "stop_times.txt", "V4,07:45", "X4,07:45"), "stop_times.txt", "V4,07:00", "X4,07:00"),
         "2024-03-05",
         "a viagem V4 (trips.txt, linha 5) não tem horários em stop_times.txt"},
        {"sem horário na última parada", trocar(FeedBase(), "stop_times.txt", "V3,11:40:00,11:40:00", "V3,,"),
         "2024-03-05", "a viagem V3 (trips.txt, linha 4) não tem horário na última parada"},
        {"horários para trás", trocar(FeedBase(), "stop_times.txt", "V3,11:40:00,11:40:00", "V3,10:40:00,10:40:00"),
         "2024-03-05", "a viagem V3 (trips.txt, linha 4) tem horários que voltam no tempo"},
        {"viagens sobrepostas no bloco", trocar(FeedBase(), "stop_times.txt", "V2,06:50:00,06:50:00", "V2,06:39:59,06:39:59"),
         "2024-03-05",
         "no bloco B1, a viagem V2 (trips.txt, linha 3) parte às 06:39:59, antes de a viagem V1 (trips.txt, linha 2) "
         "chegar, às 06:40:50: viagens sobrepostas no mesmo bloco"},
        {"data sem serviço", FeedBase(), "2025-03-05", "não tem serviço na data 2025-03-05 (o calendário do feed vai de 2024-01-01 a 2024-12-31)"},
        {"domingo sem serviço", FeedBase(), "2024-03-10", "não tem serviço na data 2024-03-10"},
        {"data inválida", FeedBase(), "2024-02-30", "A data de serviço 2024-02-30 não é uma data válida"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        prog_ = ProgramacaoImportada{};
        // No import can produce -7, so finding it afterwards shows that prog_ was not written.
        prog_.viagens = -7;
        EXPECT_FALSE(Importar(c.feed, c.data));
        // Each refusal must give exactly one message, and it must be an error.
        ASSERT_EQ(porta_.registros.size(), 1u);
        EXPECT_EQ(porta_.registros[0].tipo, TipoMensagem::Erro);
        EXPECT_NE(Erro().find(c.mensagem), std::string::npos) << Erro();
        EXPECT_EQ(prog_.viagens, -7);  // untouched
    }
}

// What the dialog shows before an import: the period, the first day with
// service (after the exceptions) and the routes, numbers first by value.
TEST_F(TesteGtfs, ResumoDoFeed) {
    Feed f = FeedBase();
    // SEM is removed on 2024-01-01 and 01-02, a Monday and a Tuesday, and SAB runs only on
    // Saturdays. So the first day with service is Wednesday 2024-01-03, not the calendar's start.
    f["calendar_dates.txt"] += "SEM,20240101,2\nSEM,20240102,2\n";
    ResumoFeed r;
    ASSERT_TRUE(ResumirFeed(Gravar(f), r, porta_)) << Erro();
    EXPECT_EQ(r.inicio, "2024-01-01");
    EXPECT_EQ(r.fim, "2024-12-31");
    EXPECT_EQ(r.primeiroDia, "2024-01-03");
    // Numeric short names sort by value, 7 before 101, which a text sort would reverse. R2's
    // non-numeric Expresso comes after them.
    ASSERT_EQ(r.rotas.size(), 3u);
    EXPECT_EQ(r.rotas[0].nomeCurto, "7");
    EXPECT_EQ(r.rotas[1].nomeCurto, "101");
    EXPECT_EQ(r.rotas[2].routeId, "R2");
    // A refused date names the first day with service too.
    EXPECT_FALSE(Importar(f, "2024-01-01"));
    EXPECT_NE(Erro().find("O primeiro dia com serviço é 2024-01-03."), std::string::npos) << Erro();
}

TEST_F(TesteGtfs, CaminhoQueNaoEZipNemPasta) {
    // Two bad paths: text that is not a zip under a .zip name, and a path that does not exist at
    // all.
    pasta_.Escrever("falso.zip", "isto não é um zip\n");
    OpcoesGtfs op;
    op.data = "2024-03-05";
    for (const auto& [arq, msg] : {std::pair<std::string, std::string>{"falso.zip", "não é um arquivo zip válido"},
                                   {"nao_existe.zip", "não existe"}}) {
        SCOPED_TRACE(arq);
        porta_.registros.clear();
        op.feed = pasta_.Raiz() / arq;
        EXPECT_FALSE(ImportarGtfs(op, prog_, porta_));
        EXPECT_NE(Erro().find(msg), std::string::npos) << Erro();
    }
}

// The file written is read back by the vehicle schedule reader as the records
// say: with a crew change time beyond every layover each vehicle is one task.
TEST_F(TesteGtfs, ArquivoVeiLidoDeVoltaPeloLeitor) {
    Feed f = FeedBase();
    // The long name carries the word Linha, which the .vei file also uses to open a block (as in
    // Linha B1 below). Reading the file back therefore checks that record text is not taken for
    // that line.
    f["routes.txt"] += "R4,44,Linha 44 com a palavra do cabeçalho,3\n";
    f["trips.txt"] += "R4,SEM,V8,B4\n";
    f["stop_times.txt"] += "V8,05:00:00,05:00:00,T1,1,1\nV8,05:30:00,05:30:00,T2,2,1\n";
    ASSERT_TRUE(Importar(f)) << Erro();
    const fs::path vei = pasta_.Raiz() / "dia.vei";
    ASSERT_TRUE(GravarVei(prog_, vei, porta_));
    const std::string bytes = teste::LerBytes(vei);
    // Fields are tab-separated, times are HH:MM and lines end in CR LF. In this feed B1 is written
    // as vehicle 2.
    EXPECT_NE(bytes.find("Veiculo: 2\r\nLinha B1\r\n1\t0\t05:45\t2\t06:00\t0\t0\t101\r\n1\t2\t06:00\t3\t06:40\t0\t10\t101\r\n"),
              std::string::npos);
    // V7's pull-in keeps its time past midnight, 25:00 to 25:15, and the file ends with a dashed
    // line and FIM.
    EXPECT_NE(bytes.find("0\t2\t25:00\t0\t25:15\t0\t0\t101\tx\r\n----------------------------------------\r\nFIM\r\n"),
              std::string::npos);

    // For each tTTrip, the tasks read back from the file must equal the tasks built straight from
    // prog_, compared field by field.
    for (int32_t tTTrip : {0, 10, 5000}) {
        SCOPED_TRACE(tTTrip);
        TParQztED par;
        par.tTTrip = tTTrip;
        TProgVei doArquivo, montada;
        ASSERT_TRUE(LerProgVei(doArquivo, par, vei, porta_)) << Erro();
        ASSERT_TRUE(MontarProgVei(prog_, par, montada, porta_));
        ASSERT_EQ(doArquivo.tarefas.size(), montada.tarefas.size());
        for (size_t i = 0; i < montada.tarefas.size(); ++i) {
            const TTarefa &a = *doArquivo.tarefas[i], &b = *montada.tarefas[i];
            EXPECT_TRUE(a.hIni == b.hIni && a.hFim == b.hFim && a.nVei == b.nVei && a.pIni == b.pIni &&
                        a.pFim == b.pFim && a.fAcu == b.fAcu && a.lIni == b.lIni && a.lFim == b.lFim)
                << i;
        }
        if (tTTrip != 5000) continue;
        // With tTTrip 5000 each vehicle is one task from garage to garage (point 0). Its fAcu is
        // the sum of espera over every record except the last.
        ASSERT_EQ(montada.tarefas.size(), prog_.veiculos.size());
        for (size_t v = 0; v < prog_.veiculos.size(); ++v) {
            const auto& regs = prog_.veiculos[v].registros;
            const TTarefa& t = *montada.tarefas[v];
            int32_t soma = 0;
            for (size_t k = 0; k + 1 < regs.size(); ++k) soma += regs[k].espera;
            EXPECT_EQ(t.nVei, static_cast<int32_t>(v) + 1);
            EXPECT_EQ(t.hIni, regs.front().hIni);
            EXPECT_EQ(t.hFim, regs.back().hFim);
            EXPECT_EQ(t.pIni, 0);
            EXPECT_EQ(t.pFim, 0);
            EXPECT_EQ(t.fAcu, soma);
            EXPECT_EQ(t.lIni, std::to_string(regs.front().linha));
        }
    }
}

}  // namespace
}  // namespace qzt

#include "exportacao/exportacao.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "comum/fabrica_escalas.h"
#include "comum/pasta_teste.h"
#include "base/tempo.h"
#include "modelo/arqescmensal.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;

std::string MembroZip(const fs::path& arquivo, const std::string& nome) {
    int erro = 0;
    zip_t* z = zip_open(arquivo.string().c_str(), ZIP_RDONLY, &erro);
    if (!z) return "<não é zip>";
    std::string r;
    if (zip_file_t* f = zip_fopen(z, nome.c_str(), 0)) {
        char b[4096];
        zip_int64_t n;
        while ((n = zip_fread(f, b, sizeof b)) > 0) r.append(b, static_cast<size_t>(n));
        zip_fclose(f);
    } else {
        r = "<sem " + nome + ">";
    }
    zip_discard(z);
    return r;
}

TEST(Exportacao, DiariaEmCsv) {
    auto esc = teste::EscalaFixture();
    AvaliarEscala(*esc, teste::ParExemplo(), teste::PesosExemplo());
    auto planilhas = PlanilhasDiarias(*esc);
    ASSERT_EQ(planilhas.size(), 2u);
    EXPECT_EQ(planilhas[0].linhas.size(), 6u);  // one row per task
    EXPECT_EQ(planilhas[1].linhas.size(), 5u);  // one row per crew, empty ones too
    // A label that needs quoting.
    planilhas[0].linhas[0][8] = Celula::Txt("A;\"B\"");
    EXPECT_EQ(TextoCsv(planilhas[0]),
              "\xEF\xBB\xBFTripulação;Tarefa;Veículo;Início;Fim;Ponto inicial;Ponto final;Espera acumulada (min);"
              "Linha inicial;Linha final\r\n"
              "1;0;1;06:00;08:00;10;10;10;\"A;\"\"B\"\"\";101\r\n"
              "1;1;2;08:10;10:00;10;20;5;101;102\r\n"
              "1;2;2;10:20;14:30;30;10;0;205;205\r\n"
              "2;0;4;05:00;09:00;10;10;12;310;310\r\n"
              "2;1;4;13:00;17:00;20;20;0;311;311\r\n"
              "4;0;3;23:50;25:00;20;30;7;311;311\r\n");
    // The crew sheet carries the evaluation's figures.
    const auto& l1 = planilhas[1].linhas[1];
    EXPECT_EQ(l1[1].valor, 3);
    EXPECT_EQ(l1[2].valor, 360);
    EXPECT_EQ(l1[3].valor, 900);  // 15:00
    EXPECT_EQ(l1[4].valor, 540);
    EXPECT_EQ(l1.back().valor, 290);
}

TEST(Exportacao, PastaDeTrabalhoComHorasReaisCabecalhoEPainelCongelado) {
    teste::PastaTeste pasta(false);
    auto esc = teste::EscalaFixture();
    AvaliarEscala(*esc, teste::ParExemplo(), teste::PesosExemplo());
    PortaGravadora porta;
    const fs::path xlsx = pasta.Raiz() / "dia.XLSX";
    ASSERT_TRUE(Exportar(PlanilhasDiarias(*esc), xlsx, porta));
    EXPECT_TRUE(porta.registros.empty());
    const std::string livro = MembroZip(xlsx, "xl/workbook.xml");
    EXPECT_NE(livro.find("name=\"Tarefas\""), std::string::npos);
    EXPECT_NE(livro.find("name=\"Tripulações\""), std::string::npos);
    const std::string folha = MembroZip(xlsx, "xl/worksheets/sheet1.xml");
    EXPECT_NE(folha.find("ySplit=\"1\""), std::string::npos);
    EXPECT_NE(folha.find("state=\"frozen\""), std::string::npos);
    // 06:00 is a quarter of a day, 25:00 more than one, in the [h]:mm format.
    EXPECT_NE(folha.find("<c r=\"D2\" s=\"2\"><v>0.25</v>"), std::string::npos) << folha.substr(0, 3000);
    EXPECT_NE(folha.find("<v>1.0416666666666"), std::string::npos);
    EXPECT_NE(MembroZip(xlsx, "xl/styles.xml").find("[h]:mm"), std::string::npos);
    EXPECT_NE(MembroZip(xlsx, "xl/sharedStrings.xml").find("Espera acumulada (min)"), std::string::npos);
}

TEST(Exportacao, FalhaNaoDeixaArquivoPelaMetade) {
    teste::PastaTeste pasta(false);
    auto esc = teste::EscalaFixture();
    const auto planilhas = PlanilhasDiarias(*esc);
    struct Caso {
        fs::path caminho;
        std::string mensagem;
    };
    const Caso casos[] = {
        {pasta.Raiz() / "nao" / "existe" / "dia.csv", "não pode ser gravado"},
        {pasta.Raiz() / "nao" / "existe" / "dia.xlsx", "não pode ser gravado"},
        {pasta.Raiz() / "dia.ods", "a extensão deve ser .csv ou .xlsx"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caminho.string());
        PortaGravadora porta;
        EXPECT_FALSE(Exportar(planilhas, c.caminho, porta));
        ASSERT_EQ(porta.registros.size(), 1u);
        EXPECT_NE(porta.registros[0].texto.find(c.mensagem), std::string::npos) << porta.registros[0].texto;
        EXPECT_FALSE(fs::exists(c.caminho));
    }
    // An existing file (one anybody may write) in a read-only folder stays as
    // it was: the new one cannot be written beside it. Root is not bound by
    // the folder's bits, so the export runs as another user.
    const fs::path existente = pasta.Raiz() / "ro" / "dia.csv";
    pasta.Escrever("ro/dia.csv", "antigo");
    fs::permissions(pasta.Raiz() / "ro" / "dia.csv", fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
    const auto leituraEBusca = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(pasta.Raiz(), leituraEBusca | fs::perms::owner_write);
    fs::permissions(pasta.Raiz() / "ro", leituraEBusca);
    const std::string falha = teste::ComoUsuarioComum([&]() -> std::string {
        PortaGravadora porta;
        if (Exportar(planilhas, existente, porta)) return "gravou numa pasta somente leitura";
        if (porta.registros.size() != 1 || porta.registros[0].texto.find("não pode ser gravado") == std::string::npos) {
            return "sem a mensagem de falha";
        }
        return "";
    });
    fs::permissions(pasta.Raiz() / "ro", fs::perms::owner_all);
    EXPECT_EQ(falha, "");
    EXPECT_EQ(teste::LerBytes(existente), "antigo");
}

TEST(Exportacao, MensalUmaLinhaPorTripulacaoComOsDiasDoMes) {
    TEscMensal esc;
    TEstruturaMes est;
    PortaGravadora porta;
    ASSERT_TRUE(LerAux(esc, est, fs::path(QZT_TESTES_FONTE) / "dados" / "mensal" / "EscM.aux", porta));
    const auto planilhas = PlanilhasMensais(esc, est);
    ASSERT_EQ(planilhas.size(), 1u);
    const Planilha& p = planilhas[0];
    const int32_t dias = DiasDoMes(est.ano, est.mes);
    ASSERT_EQ(p.cabecalho.size(), static_cast<size_t>(1 + dias + 7));
    EXPECT_EQ(p.cabecalho[1], "01 Sáb");  // 1 November 2003
    ASSERT_EQ(p.linhas.size(), esc.tripulacoes.size());
    // Day by day, what each crew's plan gives that day: the day type's letter
    // and the duty, or a day off.
    const std::string csv = TextoCsv(p);
    EXPECT_EQ(csv.substr(csv.find("\r\n") + 2),
              "0;S0;Folga;U2;U2;U2;U2;U2;S0;Folga;U0;U0;U0;U0;U0;Folga;Folga;U0;U0;U0;Folga;U0;S0;Folga;U0;U0;U0;U0;U0;"
              "S0;Folga;00:00;00:00;0;0;0;00:00;0\r\n"
              "1;Folga;D0;U1;U1;U1;U1;U1;Folga;D0;U1;U1;U1;U1;U1;D0;D1;U1;U1;U1;D0;U1;Folga;D0;U1;U1;U1;U1;U1;Folga;"
              "D0;00:00;00:00;0;0;0;00:00;0\r\n"
              "2;Folga;D1;U0;U0;U0;U0;U0;Folga;D1;U2;U2;U2;U2;U2;D1;D0;U2;U2;U2;D1;U2;Folga;D1;U2;U2;U2;U2;U2;Folga;"
              "D1;00:00;00:00;0;0;0;00:00;0\r\n");

    // Holidays are marked in their headings (and shaded in the workbook):
    // 2 (a Sunday), 15 (a Saturday) and 20 November of that month.
    EXPECT_EQ(p.destacadas, (std::vector<size_t>{2, 15, 20}));
    EXPECT_EQ(p.cabecalho[2], "02 Dom feriado");
    EXPECT_EQ(p.cabecalho[15], "15 Sáb feriado");
    EXPECT_EQ(p.cabecalho[20], "20 Qui feriado");
    EXPECT_EQ(p.cabecalho[3], "03 Seg");
    // Every duration a time, the difference to the mean signed.
    const size_t dif = static_cast<size_t>(dias) + 2;
    ASSERT_EQ(p.cabecalho[dif], "Diferença do tempo médio");
    for (size_t i = 0; i < esc.tripulacoes.size(); ++i) {
        const Celula& c = p.linhas[i][dif];
        EXPECT_EQ(c.tipo, Celula::Tipo::Horario);
        EXPECT_EQ(c.valor, int64_t{esc.tripulacoes[i]->tTrab} - esc.tMedio);
    }
    // A crew below the mean: "-H:MM" in the CSV and as text in the workbook.
    Planilha abaixo;
    abaixo.nome = "x";
    abaixo.cabecalho = {"Diferença do tempo médio"};
    abaixo.linhas = {{Celula::Hora(-75)}, {Celula::Hora(1500)}};
    EXPECT_EQ(TextoCsv(abaixo), "\xEF\xBB\xBF" "Diferença do tempo médio\r\n-01:15\r\n25:00\r\n");
    teste::PastaTeste pasta(false);
    ASSERT_TRUE(Exportar({abaixo}, pasta.Raiz() / "m.xlsx", porta));
    EXPECT_NE(MembroZip(pasta.Raiz() / "m.xlsx", "xl/sharedStrings.xml").find("-01:15"), std::string::npos);
}

// The crew sheet opens with what a planner checks first: the rest until the
// next duty and the verdict, with the breaches that make a crew invalid.
TEST(Exportacao, TripulacoesComDescansoEVeredito) {
    auto esc = teste::EscalaFixture();
    const TParQztED par = teste::ParExemplo();
    AvaliarEscala(*esc, par, teste::PesosExemplo());
    const Planilha trips = PlanilhasDiarias(*esc, &par)[1];
    const auto coluna = [&](const std::string& nome) {
        const auto it = std::find(trips.cabecalho.begin(), trips.cabecalho.end(), nome);
        EXPECT_NE(it, trips.cabecalho.end()) << nome;
        return static_cast<size_t>(it - trips.cabecalho.begin());
    };
    const size_t descanso = coluna("Descanso entre jornadas"), veredito = coluna("Veredito");
    EXPECT_EQ(trips.cabecalho.back(), "Custo");
    bool valida = false, invalida = false;
    for (size_t i = 0; i < esc->tripulacoes.size(); ++i) {
        SCOPED_TRACE(i);
        const TTripED& t = *esc->tripulacoes[i];
        const auto& l = trips.linhas[i];
        if (t.tarefas.empty()) {
            EXPECT_EQ(l[veredito].texto, "");
            continue;
        }
        EXPECT_EQ(l[descanso].tipo, Celula::Tipo::Horario);
        EXPECT_EQ(l[descanso].valor, t.tEntreJorn);
        const bool boa = t.tSobrep == 0 && t.nTLPro == 0 && t.nTPPro == 0 && t.tTrab <= par.tMT && t.tEntreJorn >= par.tMEJ;
        EXPECT_EQ(l[veredito].texto == "Válida", boa) << l[veredito].texto;
        if (!boa) {
            EXPECT_EQ(l[veredito].texto.rfind("Inválida: ", 0), 0u) << l[veredito].texto;
        }
        (boa ? valida : invalida) = true;
    }
    EXPECT_TRUE(valida);
    EXPECT_TRUE(invalida);
    // Without the parameters there is no verdict column.
    const std::vector<std::string> semPar = PlanilhasDiarias(*esc)[1].cabecalho;
    EXPECT_EQ(std::count(semPar.begin(), semPar.end(), std::string("Veredito")), 0);
}

// The workbook is built in a private folder that is gone after the write;
// the folders of exports killed half-way are removed by the next one.
TEST(Exportacao, PastaDeTrabalhoNaoDeixaSobras) {
    teste::PastaTeste pasta(false);
    const fs::path tmp = pasta.Raiz() / "tmp";
    fs::create_directories(tmp / "qzt_xlsx_2147480000_abc123");  // a process that no longer exists
    pasta.Escrever("tmp/qzt_xlsx_2147480000_abc123/pasta.xlsx", "meio livro");
    fs::create_directories(tmp / ("qzt_xlsx_" + std::to_string(getppid()) + "_viva"));  // one still running
    const char* antes = std::getenv("TMPDIR");
    const std::string antigo = antes ? antes : "";
    setenv("TMPDIR", tmp.c_str(), 1);
    auto esc = teste::EscalaFixture();
    PortaGravadora porta;
    const bool ok = Exportar(PlanilhasDiarias(*esc), pasta.Raiz() / "dia.xlsx", porta);
    if (antes) setenv("TMPDIR", antigo.c_str(), 1);
    else unsetenv("TMPDIR");
    ASSERT_TRUE(ok);
    std::vector<std::string> restos;
    for (const auto& e : fs::directory_iterator(tmp)) restos.push_back(e.path().filename().string());
    EXPECT_EQ(restos, std::vector<std::string>{"qzt_xlsx_" + std::to_string(getppid()) + "_viva"});
    EXPECT_NE(MembroZip(pasta.Raiz() / "dia.xlsx", "xl/workbook.xml").find("Tarefas"), std::string::npos);
}

}  // namespace
}  // namespace qzt

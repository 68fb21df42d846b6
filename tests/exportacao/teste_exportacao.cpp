#include "exportacao/exportacao.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <string>

#include "comum/fabrica_escalas.h"
#include "comum/pasta_teste.h"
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
              "S0;Folga;00:00;0;0;0;0;00:00;0\r\n"
              "1;Folga;D0;U1;U1;U1;U1;U1;Folga;D0;U1;U1;U1;U1;U1;D0;D1;U1;U1;U1;D0;U1;Folga;D0;U1;U1;U1;U1;U1;Folga;"
              "D0;00:00;0;0;0;0;00:00;0\r\n"
              "2;Folga;D1;U0;U0;U0;U0;U0;Folga;D1;U2;U2;U2;U2;U2;D1;D0;U2;U2;U2;D1;U2;Folga;D1;U2;U2;U2;U2;U2;Folga;"
              "D1;00:00;0;0;0;0;00:00;0\r\n");
}

}  // namespace
}  // namespace qzt

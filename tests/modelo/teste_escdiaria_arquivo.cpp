/*
 * Tests for the daily schedule text file. GravarEscDiaria writes EsDU.txt, EsDF.txt or EsSab.txt,
 * by day type, into the results folder and then copies it to the target if one is given.
 * LerEscDiaria reads such a file back. The tests cover a reference file, the heading of each day
 * type, a round trip that keeps the objective, and edge cases such as empty crews, times out of
 * one day and write or copy failures. They also check that malformed files are refused whole.
 */
#include "modelo/escdiaria_arquivo.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/aleatorio.h"
#include "base/texto.h"
#include "comum/fabrica_escalas.h"
#include "comum/golden.h"
#include "comum/pasta_teste.h"
#include "modelo/grupos.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;
using teste::Tarefa;

TEST(GravarEscDiaria, ArquivoDeReferencia) {
    teste::PastaTeste pasta(false);
    auto esc = teste::EscalaFixture();
    AvaliarEscala(*esc, teste::ParExemplo(), teste::PesosExemplo());
    PortaGravadora porta;
    const fs::path alvo = pasta.Raiz() / "minha escala.esd";
    ASSERT_TRUE(GravarEscDiaria(*esc, alvo, porta));
    // A successful write reports nothing.
    EXPECT_TRUE(porta.registros.empty());
    const std::string bytes = teste::LerBytes(pasta.Resultados() / "EsDU.txt");
    // The bytes in the results folder are compared with the stored reference, and the copy at the
    // target must be identical.
    teste::CompararComGolden("EsDU.txt", bytes);
    EXPECT_EQ(teste::LerBytes(alvo), bytes);
}

// Each day type's heading: its title between two lines of as many '*' as the
// title has characters (accented letters count once).
TEST(GravarEscDiaria, TituloDeCadaTipoDeDia) {
    struct Caso {
        TipoDia tipo;
        const char* arquivo;
        const char* titulo;
        size_t estrelas;
    };
    const Caso casos[] = {
        {TipoDia::Util, "EsDU.txt", "*  ESCALA DIÁRIA - Dias úteis  *", 32},
        {TipoDia::DomingoFeriado, "EsDF.txt", "*  ESCALA DIÁRIA - Domingos e feriados  *", 41},
        {TipoDia::Sabado, "EsSab.txt", "*  ESCALA DIÁRIA - Sábados  *", 29},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.arquivo);
        teste::PastaTeste pasta(false);
        PortaGravadora porta;
        TEscDiaria esc;
        esc.tipoDia = c.tipo;
        // An empty path writes only the file in the results folder.
        ASSERT_TRUE(GravarEscDiaria(esc, {}, porta));
        // The count is in characters, not bytes: "*  ESCALA DIÁRIA - Dias úteis  *" is 32
        // characters but 34 bytes in UTF-8.
        const std::string estrelas(c.estrelas, '*');
        const std::string cabecalho = "\r\n\t\t\t\t\t\t" + estrelas + "\r\n\t\t\t\t\t\t" + c.titulo +
                                      "\r\n\t\t\t\t\t\t" + estrelas + "\r\n";
        // The file is stored in Windows-1252, so it is turned into UTF-8 before it is compared
        // with the literal heading.
        EXPECT_EQ(Windows1252ParaUtf8(teste::LerBytes(pasta.Resultados() / c.arquivo)).substr(0, cabecalho.size()),
                  cabecalho);
    }
}

// Read back and grouped the same way, a schedule has the objective it had.
TEST(LerEscDiaria, IdaEVoltaMantemFObj) {
    struct Caso {
        const char* nome;
        std::unique_ptr<TEscDiaria> esc;
        std::vector<std::vector<std::string>> grupos;
    };
    RestaurarEstadoAleatorio(99);
    Caso casos[] = {
        {"escala de referência", teste::EscalaFixture(), {{"101", "102"}, {"205"}}},
        {"escala aleatória", teste::EscalaAleatoria(400, 60, 'D'), {{"101", "102", "311"}}},
    };
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        teste::PastaTeste pasta(false);
        AvaliarEscala(*c.esc, par, pesos);
        PortaGravadora porta;
        ASSERT_TRUE(GravarEscDiaria(*c.esc, pasta.Raiz() / "e.esd", porta));
        TEscDiaria lida;
        ASSERT_TRUE(LerEscDiaria(lida, pasta.Raiz() / "e.esd", porta));
        EXPECT_TRUE(porta.registros.empty());
        EXPECT_EQ(lida.tipoDia, c.esc->tipoDia);
        // Only used crews are written, so the file holds nTripUsadas crews.
        EXPECT_EQ(lida.tripulacoes.size(), static_cast<size_t>(c.esc->nTripUsadas));
        EXPECT_EQ(ContarTarefas(lida), ContarTarefas(*c.esc));
        SufixarGrupoZero(lida);
        int g = 1;
        // The groups are numbered from 1 and applied to the read-back schedule before it is
        // evaluated.
        for (const auto& grupo : c.grupos) AplicarGrupo(lida, grupo, g++);
        AvaliarEscala(lida, par, pesos);
        EXPECT_EQ(lida.fObj, c.esc->fObj);
        EXPECT_EQ(lida.somaCustos, c.esc->somaCustos);
    }
}

TEST(GravarEscDiaria, CasosDeBorda) {
    teste::PastaTeste pasta(false);
    PortaGravadora porta;
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();

    // Empty crews are not written; the first written crew is number 0.
    TEscDiaria esc;
    esc.tipoDia = TipoDia::Sabado;
    CriarTripulacoes(esc, 3);
    esc.tripulacoes[2]->tarefas.push_back(Tarefa(300, 400, 1, 10, 10, 0, "101.2", "205.0"));
    esc.tripulacoes[2]->tarefas.push_back(Tarefa(410, 500, 1, 10, 10, 0, "205.0", "205.0"));
    AvaliarEscala(esc, par, pesos);
    // hFimTV is 0, so no virtual-task line is expected below.
    ASSERT_EQ(esc.tripulacoes[2]->hFimTV, 0);
    ASSERT_TRUE(GravarEscDiaria(esc, {}, porta));
    const std::string texto = Windows1252ParaUtf8(teste::LerBytes(pasta.Resultados() / "EsSab.txt"));
    EXPECT_NE(texto.find("*  ESCALA DIÁRIA - Sábados  *"), std::string::npos);
    EXPECT_NE(texto.find("TRIPULAÇÃO 0\r\n"), std::string::npos);
    EXPECT_EQ(texto.find("TRIPULAÇÃO 1"), std::string::npos);
    EXPECT_EQ(texto.find("T.virtual!"), std::string::npos);
    // Times are written as hours:minutes (300 → 05:00, 400 → 06:40). The locations are written
    // without the part after the dot: "101.2" → "101".
    EXPECT_NE(texto.find("Tarefa 0\t\t1\t\t05:00\t\t06:40\t\t10\t\t10\t\t0\t\t101\t\t205\r\n"), std::string::npos);
    TEscDiaria lida;
    ASSERT_TRUE(LerEscDiaria(lida, pasta.Resultados() / "EsSab.txt", porta));
    EXPECT_EQ(lida.tipoDia, TipoDia::Sabado);
    ASSERT_EQ(lida.tripulacoes.size(), 1u);
    // What is read back is the location as written, without its suffix.
    EXPECT_EQ(lida.tripulacoes[0]->tarefas[0]->lIni, "101");
    EXPECT_EQ(lida.tripulacoes[0]->tarefas[0]->lFim, "205");

    // Each day type has its own file.
    for (auto [tipo, arquivo] : {std::tuple{TipoDia::DomingoFeriado, "EsDF.txt"},
                                 std::tuple{TipoDia::Sabado, "EsSab.txt"}, std::tuple{TipoDia::Util, "EsDU.txt"}}) {
        SCOPED_TRACE(arquivo);
        // No task at all: the banner and FIM; read back, no crew.
        TEscDiaria vazia;
        vazia.tipoDia = tipo;
        CriarTripulacoes(vazia, 2);
        ASSERT_TRUE(GravarEscDiaria(vazia, {}, porta));
        const std::string bytes = teste::LerBytes(pasta.Resultados() / arquivo);
        // The last 9 bytes are three CRLF pairs and FIM, with no line break after FIM.
        EXPECT_EQ(bytes.substr(bytes.size() - 9), "\r\n\r\n\r\nFIM");
        TEscDiaria l;
        ASSERT_TRUE(LerEscDiaria(l, pasta.Resultados() / arquivo, porta));
        EXPECT_EQ(l.tipoDia, tipo);
        EXPECT_TRUE(l.tripulacoes.empty());
    }

    // Times before midnight's zero and past 24 hours survive.
    TEscDiaria horas;
    CriarTripulacoes(horas, 1);
    // −90 minutes is before midnight and 6000 minutes is 100:00. Both have to be written and read
    // back exactly.
    horas.tripulacoes[0]->tarefas.push_back(Tarefa(-90, 30, 1, 10, 10, 0, "1.0", "1.0"));
    horas.tripulacoes[0]->tarefas.push_back(Tarefa(1500, 6000, 1, 10, 10, 0, "1.0", "1.0"));
    AvaliarEscala(horas, par, pesos);
    ASSERT_TRUE(GravarEscDiaria(horas, {}, porta));
    TEscDiaria lh;
    ASSERT_TRUE(LerEscDiaria(lh, pasta.Resultados() / "EsDU.txt", porta));
    ASSERT_EQ(lh.tripulacoes.size(), 1u);
    EXPECT_EQ(lh.tripulacoes[0]->tarefas[0]->hIni, -90);
    EXPECT_EQ(lh.tripulacoes[0]->tarefas[1]->hFim, 6000);
    EXPECT_EQ(lh.tripulacoes[0]->hFimTV, horas.tripulacoes[0]->hFimTV);
    EXPECT_TRUE(porta.registros.empty());
}

TEST(GravarEscDiaria, FalhasDeGravacaoECopia) {
    teste::PastaTeste pasta(false);
    auto esc = teste::EscalaFixture();
    AvaliarEscala(*esc, teste::ParExemplo(), teste::PesosExemplo());

    // The copy fails: reported, the report itself is written.
    PortaGravadora porta;
    // A target in a folder that doesn't exist makes only the copy fail. The report in the results
    // folder is still written.
    const fs::path alvo = pasta.Raiz() / "nao existe" / "e.esd";
    EXPECT_FALSE(GravarEscDiaria(*esc, alvo, porta));
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{"Não foi possível copiar o arquivo EsDU.txt para " +
                                                        alvo.string() + "!"});
    EXPECT_TRUE(fs::exists(pasta.Resultados() / "EsDU.txt"));

    // No Resultados folder: nothing written, nothing copied.
    fs::remove_all(pasta.Resultados());
    PortaGravadora porta2;
    EXPECT_FALSE(GravarEscDiaria(*esc, pasta.Raiz() / "e.esd", porta2));
    EXPECT_EQ(porta2.Textos(), std::vector<std::string>{"O arquivo EsDU.txt não pode ser aberto!"});
    EXPECT_FALSE(fs::exists(pasta.Raiz() / "e.esd"));
}

// Malformed or truncated files are refused whole, with the file and line.
TEST(LerEscDiaria, ArquivosRecusados) {
    teste::PastaTeste pasta(false);
    auto esc = teste::EscalaFixture();
    AvaliarEscala(*esc, teste::ParExemplo(), teste::PesosExemplo());
    // The valid text is turned into UTF-8 so that the cases below can cut it and replace parts of
    // it as plain strings.
    const std::string bom = Windows1252ParaUtf8(TextoEscDiaria(*esc));
    auto trocar = [&](const std::string& de, const std::string& para) {
        std::string s = bom;
        // Only the first occurrence is replaced.
        s.replace(s.find(de), de.size(), para);
        return s;
    };
    struct Caso {
        const char* nome;
        std::string texto;
        std::string trecho;
    };
    const std::vector<Caso> casos = {
        {"sem FIM", bom.substr(0, bom.size() - 3), "termina antes de \"FIM\""},
        {"cortado numa linha de tarefa", bom.substr(0, bom.find("Tarefa 1") + 10), "termina antes de \"FIM\""},
        {"cortado antes do resumo", bom.substr(0, bom.find("Tempo trabalhado")), "termina antes de \"FIM\""},
        {"cortado no cabeçalho", bom.substr(0, 40), "termina antes de \"FIM\""},
        {"horário inválido", trocar("08:10", "08h10"), "linha de tarefa inválida na linha 15"},
        {"linha de tarefa com campo a menos", trocar("\t\t205\t\t205\r\n", "\t\t205\r\n"),
         "linha de tarefa inválida na linha 17"},
        {"tarefa virtual inválida", trocar("T.virtual!\t\tTV!\t\t14:30", "T.virtual!\t\tTV!\t\tx"),
         "linha inválida na linha 19"},
        {"horário depois de 168:00", trocar("08:10", "168:01"),
         "tem um valor fora da faixa de -168:00 a 168:00 na linha 15: '168:01'!"},
        {"espera antes de -10080 minutos", trocar("\t\t5\t\t101\t\t102", "\t\t-10081\t\t101\t\t102"),
         "tem um valor fora da faixa de -168:00 a 168:00 na linha 15: '-10081'!"},
        {"mais de 50000 tarefas",
         [&] {
             std::string t;
             // 50,001 task lines are put before the first one, one more than the limit.
             for (int i = 0; i < 50001; ++i) t += "Tarefa 0 1 05:00 06:00 1 1 0 3 3 -\n";
             std::string s = bom;
             s.insert(s.find("Tarefa 0"), t);
             return s;
         }(),
         "tem mais de 50000 tarefas (linha 50013)!"},
        {"outro tipo de arquivo", "\x89PNG\r\n\x1a\n - x", "termina antes de \"FIM\""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        pasta.Escrever("e.esd", c.texto);
        TEscDiaria lida;
        lida.tipoDia = TipoDia::DomingoFeriado;
        PortaGravadora porta;
        EXPECT_FALSE(LerEscDiaria(lida, pasta.Raiz() / "e.esd", porta));
        ASSERT_EQ(porta.registros.size(), 1u);
        EXPECT_NE(porta.registros[0].texto.find("e.esd"), std::string::npos) << porta.registros[0].texto;
        EXPECT_NE(porta.registros[0].texto.find(c.trecho), std::string::npos) << porta.registros[0].texto;
        // A refused file leaves the schedule empty and its day type as set before the call.
        EXPECT_TRUE(lida.tripulacoes.empty());
        EXPECT_EQ(lida.tipoDia, TipoDia::DomingoFeriado);
    }
    TEscDiaria lida;
    PortaGravadora porta;
    // A file that can't be opened gives its own fixed message.
    EXPECT_FALSE(LerEscDiaria(lida, pasta.Raiz() / "nao existe.esd", porta));
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{kMsgEsdNaoAbre});
}

}  // namespace
}  // namespace qzt

/*
 * Tests the writers and the reader of the monthly roster's files. GravarTxt and GravarAux write
 * EscM.txt and EscM.aux into the PastaTeste's Resultados folder and, given a non-empty
 * destination, copy the result there. LerAux parses an auxiliary file back into a TEscMensal and a
 * TEstruturaMes. The tests compare outputs with stored reference files, write and read files back,
 * and feed in damaged inputs that must be refused. Every call reports through a PortaGravadora,
 * whose registros must stay empty on success and hold exactly one message for each single failing
 * call checked here.
 */
#include "modelo/arqescmensal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "base/arquivos.h"
#include "base/mensagens.h"
#include "comum/pasta_teste.h"
#include "mensal/escalas_teste.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;
using teste::LerBytes;
using teste::PastaTeste;

// Maps a reference file's name to dados/mensal below the folder that QZT_TESTES_FONTE names.
fs::path Dourado(const char* nome) { return fs::path(QZT_TESTES_FONTE) / "dados" / "mensal" / nome; }

// With QZT_ATUALIZAR_DOURADOS set, the golden file is rewritten instead.
void CompararComDourado(const fs::path& escrito, const char* nome) {
    const std::string bytes = LerBytes(escrito);
    // An empty written file fails here first, so an update run can never store an empty reference.
    ASSERT_FALSE(bytes.empty());
    if (std::getenv("QZT_ATUALIZAR_DOURADOS")) {
        ASSERT_TRUE(GravarArquivoAtomico(Dourado(nome), bytes));
        return;
    }
    // The name is streamed with a mismatch so the two comparisons in one test can be told apart.
    EXPECT_EQ(bytes, LerBytes(Dourado(nome))) << nome;
}

TEST(ArquivosDaEscalaMensal, DouradosEscMTxtEAux) {
    PastaTeste pasta;
    auto m = teste::MesDourado();
    PortaGravadora porta;
    const fs::path destino = pasta.Raiz() / "novembro.esm";
    ASSERT_TRUE(GravarTxt(*m.esc, *m.est, destino, porta));
    ASSERT_TRUE(GravarAux(*m.esc, *m.est, pasta.Raiz() / "novembro.aux", porta));
    EXPECT_TRUE(porta.registros.empty());
    CompararComDourado(pasta.Resultados() / "EscM.txt", "EscM.txt");
    CompararComDourado(pasta.Resultados() / "EscM.aux", "EscM.aux");
    // Each copy at the given path must equal the file kept in Resultados, byte for byte.
    EXPECT_EQ(LerBytes(destino), LerBytes(pasta.Resultados() / "EscM.txt"));
    EXPECT_EQ(LerBytes(pasta.Raiz() / "novembro.aux"), LerBytes(pasta.Resultados() / "EscM.aux"));
}

// Everything the auxiliary file stores, compared field by field.
void EsperarMesmoMes(const TEstruturaMes& a, const TEstruturaMes& b) {
    EXPECT_EQ(a.nome, b.nome);
    EXPECT_EQ(a.mes, b.mes);
    EXPECT_EQ(a.ano, b.ano);
    EXPECT_EQ(a.dias, b.dias);
    // ASSERT_EQ in this void helper returns from the helper only, so a size mismatch stops the
    // element loop before it indexes past the shorter list, while the calling test goes on.
    for (TipoDia g : kTiposDia) {
        SCOPED_TRACE(Letra(g));
        ASSERT_EQ(a.Tarefas(g).size(), b.Tarefas(g).size());
        for (size_t i = 0; i < a.Tarefas(g).size(); ++i) {
            const TTar_Trip &x = *a.Tarefas(g)[i], &y = *b.Tarefas(g)[i];
            // All fields are folded into one boolean, so a mismatch reports only its index; the
            // trace above adds the group letter.
            EXPECT_TRUE(x.iTrip == y.iTrip && x.iTar == y.iTar && x.nVei == y.nVei && x.hIni == y.hIni &&
                        x.hFim == y.hFim && x.pIni == y.pIni && x.pFim == y.pFim && x.fAcu == y.fAcu &&
                        x.lIni == y.lIni && x.lFim == y.lFim)
                << "tarefa " << i;
        }
        ASSERT_EQ(a.Jornadas(g).size(), b.Jornadas(g).size());
        for (size_t i = 0; i < a.Jornadas(g).size(); ++i) {
            const TJornada &x = *a.Jornadas(g)[i], &y = *b.Jornadas(g)[i];
            EXPECT_TRUE(x.pegada == y.pegada && x.tTrab == y.tTrab && x.hExtra == y.hExtra && x.vIni == y.vIni &&
                        x.vFim == y.vFim && x.tOcioso == y.tOcioso && x.hIni == y.hIni && x.hFim == y.hFim &&
                        x.lIni == y.lIni && x.lFim == y.lFim)
                << "jornada " << i;
        }
    }
}

TEST(ArquivosDaEscalaMensal, AuxGravadoELidoDeVolta) {
    // A one-digit month, a two-digit month and December, each with its own holidays, so that the
    // month field is written and read back in both widths.
    const struct {
        const char* nome;
        int32_t mes, ano;
        std::vector<int32_t> feriados;
    } casos[] = {{"mês de um algarismo", 3, 2003, {12, 21}},
                 {"mês de dois algarismos", 11, 2003, {2, 15, 20}},
                 {"dezembro", 12, 2024, {25}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTeste pasta;
        auto est = teste::MesVariado(c.mes, c.ano, c.feriados, 4, 5);
        PortaGravadora porta;
        auto esc = CriarEscalaInicial(*est, porta);
        // Some exchanges so that the plans differ from the initial ones.
        TrocarDias(esc->tripulacoes[0]->dias, 2, esc->tripulacoes[7]->dias);
        TrocarDias(esc->tripulacoes[5]->dias, 1, esc->tripulacoes[8]->dias);
        // An empty destination writes only the Resultados file, which is the one LerAux reads
        // next.
        ASSERT_TRUE(GravarAux(*esc, *est, "", porta));

        TEscMensal lida;
        TEstruturaMes mes;
        ASSERT_TRUE(LerAux(lida, mes, pasta.Resultados() / "EscM.aux", porta));
        EXPECT_TRUE(porta.registros.empty());
        // The month read must match the structure it was written from, and each crew's plan must
        // come back in the same order.
        EsperarMesmoMes(mes, *est);
        ASSERT_EQ(lida.tripulacoes.size(), esc->tripulacoes.size());
        for (size_t i = 0; i < lida.tripulacoes.size(); ++i) {
            EXPECT_EQ(lida.tripulacoes[i]->dias, esc->tripulacoes[i]->dias) << i;
        }
        // Writing the read roster again gives identical text, so the round trip loses or reorders
        // nothing the file holds.
        EXPECT_EQ(TextoAux(lida, mes), TextoAux(*esc, *est));
    }
}

TEST(ArquivosDaEscalaMensal, RotulosLongosEFimDeLinhaLF) {
    // Labels beyond 11 characters are kept whole; a file with LF line ends
    // (edited elsewhere) reads the same.
    PastaTeste pasta;
    auto m = teste::MesDourado();
    std::string texto = TextoAux(*m.esc, *m.est);
    // Checks the premise: the reference month must hold a 13-character label, or the test would
    // not reach long labels.
    ASSERT_NE(texto.find("1234567890123"), std::string::npos);
    std::string lf;
    // Dropping every carriage return turns each CRLF line end into a bare LF.
    for (char ch : texto) {
        if (ch != '\r') lf += ch;
    }
    pasta.Escrever("lf.aux", lf);
    TEscMensal lida;
    TEstruturaMes mes;
    PortaGravadora porta;
    ASSERT_TRUE(LerAux(lida, mes, pasta.Raiz() / "lf.aux", porta));
    EXPECT_EQ(mes.jornadasDU[2]->lIni, "1234567890123");
    // The rewritten text equals the original with its CRLF ends, so TextoAux's output does not
    // depend on the line ends of the file read.
    EXPECT_EQ(TextoAux(lida, mes), texto);
}

TEST(ArquivosDaEscalaMensal, AuxDanificadoRecusadoSemMudarNada) {
    auto m = teste::MesDourado();
    const std::string bom = TextoAux(*m.esc, *m.est);
    // trocar edits the first occurrence of a pattern and trocarUltimo edits the last. A pattern
    // that is not found is flagged and the text is returned intact, so the case fails on its
    // message instead of silently testing the wrong damage.
    auto trocar = [&bom](const std::string& de, const std::string& para) {
        std::string s = bom;
        const size_t p = s.find(de);
        EXPECT_NE(p, std::string::npos) << de;
        if (p != std::string::npos) s.replace(p, de.size(), para);
        return s;
    };
    auto trocarUltimo = [&bom](const std::string& de, const std::string& para) {
        std::string s = bom;
        const size_t p = s.rfind(de);
        EXPECT_NE(p, std::string::npos) << de;
        if (p != std::string::npos) s.replace(p, de.size(), para);
        return s;
    };
    // Position of the first crew header; the text before it holds the month alone, so appending
    // FIM gives a file with no crews.
    const size_t inicioTrips = bom.find("Tripula\xE7\xE3o:");
    // Each case pairs a damaged text with the reason the message must give. Turning a 5-day period
    // into 4 leaves November 2003 at 29 of 30 days. Replacing it with two periods of 2147483647
    // days gives 30 − 5 + 2 × 2147483647 = 4294967319, reported in full, so the sum is kept wider
    // than 32 bits.
    const struct {
        const char* nome;
        std::string texto;
        const char* motivo;
    } casos[] = {
        {"termina antes de FIM", bom.substr(0, bom.size() - 30), "o arquivo termina antes de \"FIM\""},
        {"termina no meio das tarefas", bom.substr(0, bom.find("T  1 0")), "o arquivo termina antes de \"FIM\""},
        {"sem FIM", bom.substr(0, bom.size() - 3), "o arquivo termina antes de \"FIM\""},
        {"vazio", "", "o arquivo termina antes de \"FIM\""},
        {"palavra no lugar de um número", trocar("D  -1 U 5", "D  -1 U cinco"), "\"cinco\" não é um número inteiro"},
        {"tipo de dia inexistente", trocar("D  -1 U 5", "D  -1 X 5"), "\"X\" não é um tipo de dia"},
        {"jornada de 100 000 000 minutos", trocar("J  S 390 ", "J  S 100000000 "),
         "o valor 100000000 está fora da faixa de -168:00 a 168:00"},
        {"tarefa fora da faixa de horários", trocar("T  0 0 1 300 ", "T  0 0 1 -10081 "),
         "o valor -10081 está fora da faixa de -168:00 a 168:00"},
        {"tipo de pegada inexistente", trocar("J  S ", "J  Simples "), "\"Simples\" não é um tipo de pegada (S ou D)"},
        {"mês inválido", trocar("11/2003", "13/2003"), "\"13/2003\" não é um mês da forma M/AAAA"},
        {"dias que não somam o mês", trocar("D  -1 U 5", "D  -1 U 4"),
         "os períodos somam 29 dias, mas Novembro de 2003 tem 30"},
        {"dias que passam de 32 bits", trocar("D  -1 U 5", "D  -1 U 2147483647\r\nD  -1 U 2147483647"),
         "os períodos somam 4294967319 dias, mas Novembro de 2003 tem 30"},
        {"tarefa de jornada inexistente", trocar("T  1 0", "T  9 0"),
         "uma tarefa pertence à jornada 9, que não existe (o grupo tem 3 jornadas)"},
        {"jornada inexistente no plano", trocarUltimo("D  0 U 5", "D  5 U 5"),
         "a tripulação 2, período 2: a jornada 5 não existe (o grupo tem 3 jornadas)"},
        {"plano curto", trocarUltimo("D  -1 D 1\r\n", ""),
         "a tripulação 0 tem 15 períodos de dias, mas o mês tem 16"},
        {"sem tripulações", bom.substr(0, inicioTrips) + "FIM", "a escala não tem tripulações"},
        {"tripulação sem plano", trocarUltimo("Tripula\xE7\xE3o:  2\r\n", "Tripula\xE7\xE3o:  2\r\nX\r\n"),
         "a tripulação 2 não tem plano"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        PastaTeste pasta;
        pasta.Escrever("ruim.aux", c.texto);
        const fs::path caminho = pasta.Raiz() / "ruim.aux";
        TEscMensal esc;
        // The target starts with one crew, so a refusal can be seen to leave both outputs
        // untouched: one crew, month 0, no periods and no tasks.
        CriarTripulacoes(esc, 1);
        TEstruturaMes mes;
        PortaGravadora porta;
        EXPECT_FALSE(LerAux(esc, mes, caminho, porta));
        ASSERT_EQ(porta.registros.size(), 1u);
        const std::string& msg = porta.registros[0].texto;
        // Every refusal names the path and a line number; the reason follows "): " and ends with
        // "!".
        const std::string inicio = "O arquivo auxiliar da escala mensal \"" + caminho.string() + "\" é inválido (linha ";
        EXPECT_EQ(msg.substr(0, inicio.size()), inicio);
        EXPECT_NE(msg.find(std::string("): ") + c.motivo + "!"), std::string::npos) << msg;
        EXPECT_EQ(esc.tripulacoes.size(), 1u);
        EXPECT_EQ(mes.mes, 0);
        EXPECT_TRUE(mes.dias.empty());
        EXPECT_TRUE(mes.tarefasDU.empty());
    }
}

TEST(ArquivosDaEscalaMensal, LinhaDoErro) {
    auto m = teste::MesDourado();
    std::string s = TextoAux(*m.esc, *m.est);
    s.replace(s.find("D  -1 M 1"), 9, "D  -1 M um");  // line 4: an empty line comes first
    PastaTeste pasta;
    pasta.Escrever("ruim.aux", s);
    TEscMensal esc;
    TEstruturaMes mes;
    PortaGravadora porta;
    EXPECT_FALSE(LerAux(esc, mes, pasta.Raiz() / "ruim.aux", porta));
    ASSERT_EQ(porta.registros.size(), 1u);
    EXPECT_NE(porta.registros[0].texto.find("(linha 4): \"um\" não é um número inteiro!"), std::string::npos)
        << porta.registros[0].texto;
}

TEST(ArquivosDaEscalaMensal, FalhasDeGravacaoECopia) {
    auto m = teste::MesDourado();
    {
        SCOPED_TRACE("arquivo que não existe");
        TEscMensal esc;
        TEstruturaMes mes;
        PortaGravadora porta;
        // A file that cannot be opened gets a fixed message with neither path nor line.
        EXPECT_FALSE(LerAux(esc, mes, "/nao/existe.aux", porta));
        EXPECT_EQ(porta.Textos(), std::vector<std::string>{"O arquivo auxiliar da escala mensal não pode ser aberto!"});
    }
    {
        SCOPED_TRACE("sem a pasta Resultados");
        PastaTeste pasta;
        // Without Resultados, neither writer can open its file and each reports once, in call
        // order; no copy is attempted, so the destination never appears.
        fs::remove_all(pasta.Resultados());
        PortaGravadora porta;
        const fs::path destino = pasta.Raiz() / "x.esm";
        EXPECT_FALSE(GravarTxt(*m.esc, *m.est, destino, porta));
        EXPECT_FALSE(GravarAux(*m.esc, *m.est, pasta.Raiz() / "x.aux", porta));
        EXPECT_EQ(porta.Textos(), (std::vector<std::string>{"O arquivo da escala mensal não pode ser aberto!",
                                                             "O arquivo auxiliar da escala mensal não pode ser aberto!"}));
        EXPECT_FALSE(fs::exists(destino));
    }
    {
        SCOPED_TRACE("cópia para uma pasta que não existe");
        PastaTeste pasta;
        PortaGravadora porta;
        const fs::path destino = pasta.Raiz() / "nao" / "existe.esm";
        EXPECT_FALSE(GravarTxt(*m.esc, *m.est, destino, porta));
        ASSERT_EQ(porta.registros.size(), 1u);
        // Here EscM.txt is written first and then the copy fails: the call returns false and names
        // the destination, but the Resultados file stays.
        const std::string esperado = "O arquivo EscM.txt foi gravado, mas não pôde ser copiado para \"" + destino.string() + "\" (";
        EXPECT_EQ(porta.registros[0].texto.substr(0, esperado.size()), esperado);
        EXPECT_TRUE(fs::exists(pasta.Resultados() / "EscM.txt"));
    }
    {
        SCOPED_TRACE("sem destino, e duas vezes no mesmo destino");
        PastaTeste pasta;
        PortaGravadora porta;
        EXPECT_TRUE(GravarTxt(*m.esc, *m.est, "", porta));
        // With no destination, Raiz still holds only its two folders, so no copy was made.
        EXPECT_EQ(std::distance(fs::directory_iterator(pasta.Raiz()), fs::directory_iterator()), 2);  // the two folders
        const fs::path destino = pasta.Raiz() / "a.esm";
        // A stale file at the destination is overwritten, and a second write after nTTP changes
        // replaces it again, so the copy ends equal to TextoEscM of the current roster with no
        // message recorded.
        pasta.Escrever("a.esm", "antigo");
        EXPECT_TRUE(GravarTxt(*m.esc, *m.est, destino, porta));
        m.esc->tripulacoes[0]->nTTP = 7;
        EXPECT_TRUE(GravarTxt(*m.esc, *m.est, destino, porta));
        EXPECT_EQ(LerBytes(destino), TextoEscM(*m.esc, *m.est));
        EXPECT_TRUE(porta.registros.empty());
    }
}

}  // namespace
}  // namespace qzt

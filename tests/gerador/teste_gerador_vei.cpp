/*
 * Tests for the .vei generator, covering both the generated text and its command line.
 * GerarProgVei builds the text from options that InterpretarArgumentos fills in. Codificar turns
 * the text into the written bytes. Ler parses those bytes back into blocks on its own terms, and
 * Verificar and Tarefas then check those blocks, so Ler must succeed before either runs. The tests
 * cover byte-for-byte determinism per seed, block structure for several option sets, peak
 * vehicles, reproduction of the shipped sample, and acceptance and rejection of arguments.
 */
#include "base/aleatorio.h"
#include "base/escritor.h"
#include "comum/pasta_teste.h"
#include "gerador/gerador_vei.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace qzt {
namespace {

// The bytes qzt_gerar_vei writes for a generated text.
std::string Codificar(const std::string& texto) {
    // Going through the application's writer gives the exact bytes, line endings included, which
    // Ler then requires to be CRLF.
    EscritorTexto e;
    e << texto;
    return e.Bytes();
}

std::string Bytes(const OpcoesGerador& op) { return Codificar(GerarProgVei(op).texto); }

// A trip record as the file holds it.
struct Reg {
    // Fields hold the first eight tab-separated columns in order, with hIni and hFim in minutes.
    // Columns from the ninth on are joined without separators into resto.
    int marca, pIni, hIni, pFim, hFim, campo6, folga, linha;
    std::string resto;
};

struct Bloco {
    std::vector<Reg> regs;
};

// A small structural reading of a .vei, independent of the application's reader.
// Returns "" and fills `blocos`, or the first fault found.
std::string Ler(const std::string& bytes, std::vector<Bloco>& blocos) {
    std::vector<std::string> linhas;
    size_t p = 0;
    // Every line must end in CRLF. A final line without '\n' is rejected, and an empty line with
    // no CR fails the q == p test before bytes[q - 1] is read.
    while (p < bytes.size()) {
        const size_t q = bytes.find('\n', p);
        if (q == std::string::npos) return "última linha sem fim de linha";
        if (q == p || bytes[q - 1] != '\r') return "fim de linha sem CR: linha " + std::to_string(linhas.size() + 1);
        linhas.push_back(bytes.substr(p, q - 1 - p));
        p = q + 1;
    }
    for (const std::string& l : linhas) {
        // Once the terminators are stripped, any remaining CR is a stray one inside a line.
        if (l.find('\r') != std::string::npos) return "CR solto";
    }
    size_t i = 0;
    while (i < linhas.size() && linhas[i].rfind("Veiculo: ", 0) != 0) ++i;
    // The minutes must have exactly two digits, while the hours may exceed 24: "25:05" gives
    // 25*60+5 = 1505, and "5:7" is rejected.
    auto hora = [](const std::string& s, int& m) {
        const size_t dp = s.find(':');
        if (dp == std::string::npos || s.size() - dp != 3) return false;
        m = std::stoi(s.substr(0, dp)) * 60 + std::stoi(s.substr(dp + 1));
        return true;
    };
    // Blocks must be numbered 1, 2, 3… in order. Each one is a "Veiculo: n" line, then "Linha
    // <label>", then records up to a line of exactly 40 dashes.
    while (i < linhas.size() && linhas[i] != "FIM") {
        const std::string n = std::to_string(blocos.size() + 1);
        if (linhas[i] != "Veiculo: " + n) return "esperado Veiculo: " + n + ", lido " + linhas[i];
        // "Linha " is six characters, so requiring at least seven forces a non-empty label, and
        // searching from index 6 rejects a label containing a blank or tab.
        if (++i >= linhas.size() || linhas[i].rfind("Linha ", 0) != 0 || linhas[i].size() < 7 ||
            linhas[i].find_first_of(" \t", 6) != std::string::npos) {
            return "bloco " + n + " sem cabeçalho Linha <rótulo>";
        }
        Bloco b;
        for (++i; i < linhas.size() && linhas[i].rfind("---", 0) != 0; ++i) {
            std::vector<std::string> c;
            size_t a = 0;
            // A line without tabs yields a single column, which the size check below rejects.
            for (size_t t; (t = linhas[i].find('\t', a)) != std::string::npos; a = t + 1) {
                c.push_back(linhas[i].substr(a, t - a));
            }
            c.push_back(linhas[i].substr(a));
            Reg r{};
            if (c.size() < 8 || !hora(c[2], r.hIni) || !hora(c[4], r.hFim)) return "registro malformado: " + linhas[i];
            r.marca = std::stoi(c[0]);
            r.pIni = std::stoi(c[1]);
            r.pFim = std::stoi(c[3]);
            r.campo6 = std::stoi(c[5]);
            r.folga = std::stoi(c[6]);
            r.linha = std::stoi(c[7]);
            for (size_t k = 8; k < c.size(); ++k) r.resto += c[k];
            b.regs.push_back(r);
        }
        if (i >= linhas.size() || linhas[i] != std::string(40, '-')) return "bloco " + n + " sem linha de traços";
        ++i;
        blocos.push_back(b);
    }
    // After the loop, i must sit on FIM as the very last line. If FIM never appeared, i equals the
    // line count and this test fails.
    if (i + 1 != linhas.size()) return "o arquivo não termina em FIM";
    return {};
}

// The rules every generated block must keep. "" when they hold.
std::string Verificar(const std::vector<Bloco>& blocos) {
    for (size_t k = 0; k < blocos.size(); ++k) {
        const std::vector<Reg>& r = blocos[k].regs;
        const std::string onde = "bloco " + std::to_string(k + 1) + ": ";
        // A valid block needs at least a pull-out from the garage, one trip and the return to the
        // garage.
        if (r.size() < 3) return onde + "menos de três registros";
        if (r.front().pIni != 0 || r.front().pFim == 0) return onde + "não sai da garagem";
        const Reg& fim = r.back();
        // The return is the only record with marker 0. It ends at point 0, and its trailing
        // columns must read exactly "x".
        if (fim.marca != 0 || fim.pFim != 0 || fim.pIni == 0 || fim.resto != "x") {
            return onde + "não termina com o recolhimento (marca 0, ponto 0, palavra x)";
        }
        if (r[r.size() - 2].folga != 0) return onde + "folga antes do recolhimento";
        for (size_t j = 0; j < r.size(); ++j) {
            if (j + 1 < r.size() && r[j].marca == 0) return onde + "marca 0 antes do fim";
            // hFim must be strictly after hIni, so a zero-length record fails. The sixth column
            // must always be 0.
            if (r[j].hFim <= r[j].hIni || r[j].folga < 0 || r[j].campo6 != 0) return onde + "horário ou folga inválidos";
            // Every record between the pull-out and the return is a trip between two distinct,
            // non-zero terminals.
            if (j > 0 && j + 1 < r.size() && (r[j].pIni == 0 || r[j].pFim == 0 || r[j].pIni == r[j].pFim)) {
                return onde + "viagem sem dois terminais";
            }
            // Records must be continuous in place and time: ending at 08:10 (490) with a layover
            // of 5 means the next record starts at 495, at the same point.
            if (j > 0 && (r[j].pIni != r[j - 1].pFim || r[j].hIni != r[j - 1].hFim + r[j - 1].folga)) {
                return onde + "registro " + std::to_string(j + 1) + " não segue o anterior";
            }
        }
    }
    return {};
}

// Cuts the blocks into tasks the way the application does, for files without
// loop trips: a task ends at its reference point when the layover reaches
// tTTrip, or at the block's last record. Returns the task durations, or an empty
// list when the record with end marker 0 would start a task.
std::vector<int> Tarefas(const std::vector<Bloco>& blocos, int tTTrip) {
    std::vector<int> duracoes;
    for (const Bloco& b : blocos) {
        size_t j = 0;
        while (j < b.regs.size()) {
            const Reg& primeiro = b.regs[j];
            if (primeiro.marca == 0) return {};
            // The pull-out starts at point 0, so its task's reference is the point it drives to.
            const int ref = primeiro.pIni != 0 ? primeiro.pIni : primeiro.pFim;
            while (++j < b.regs.size()) {
                const Reg& r = b.regs[j];
                // A task closes on a record that returns to the reference with a layover of at
                // least tTTrip, or on the return record. For example, pulling out at 05:00 to
                // point 10 and coming back to 10 at 08:00 with a layover of 10 gives a 180-minute
                // task for tTTrip 5.
                if (r.marca == 0 || (r.pFim == ref && r.folga >= tTTrip)) break;
            }
            // Running past the block's end without a closing record makes the whole cut fail.
            if (j == b.regs.size()) return {};
            duracoes.push_back(b.regs[j].hFim - primeiro.hIni);
            ++j;
        }
    }
    return duracoes;
}

TEST(GeradorVei, MesmaSementeMesmosBytesSemTocarOSorteioDoProcesso) {
    // Generation must leave the process-wide random state where it was, give the same bytes for
    // the same seed, and give different bytes for another seed.
    const uint64_t estado = EstadoAleatorio();
    OpcoesGerador op;
    op.nVeiculos = 30;
    op.semente = 77;
    const std::string a = Bytes(op);
    EXPECT_EQ(EstadoAleatorio(), estado);
    EXPECT_EQ(Bytes(op), a);
    op.semente = 78;
    EXPECT_NE(Bytes(op), a);
}

struct Caso {
    const char* nome;
    std::vector<std::string> args;
};

// Makes gtest print the case name instead of the struct's raw bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nome; }

class GeradorVeiEstrutura : public testing::TestWithParam<Caso> {};

TEST_P(GeradorVeiEstrutura, BlocosCompletosECortaveis) {
    OpcoesGerador op;
    std::string saida;
    bool ajuda = false;
    std::string erro;
    ASSERT_TRUE(InterpretarArgumentos(GetParam().args, op, saida, ajuda, erro)) << erro;
    const ProgVeiGerada prog = GerarProgVei(op);
    std::vector<Bloco> blocos;
    ASSERT_EQ(Ler(Codificar(prog.texto), blocos), "");
    ASSERT_EQ(Verificar(blocos), "");
    EXPECT_EQ(static_cast<int32_t>(blocos.size()), prog.nBlocos);
    int32_t viagens = 0;
    // The pull-out and the return are not trips, so each block contributes its record count minus
    // two.
    for (const Bloco& b : blocos) viagens += static_cast<int32_t>(b.regs.size()) - 2;
    EXPECT_EQ(viagens, prog.nViagens);
    // The blocks must cut into tasks at each tested tTTrip.
    for (int tTTrip : {1, 5, 10}) EXPECT_FALSE(Tarefas(blocos, tTTrip).empty()) << "tTTrip " << tTTrip;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GeradorVeiEstrutura,
    testing::Values(Caso{"Padrao", {}}, Caso{"UmVeiculo", {"--veiculos", "1"}},
                    Caso{"UmaLinhaSemPico", {"--veiculos", "4", "--linhas", "1", "--intervalo-pico", "10",
                                             "--intervalo-fora-pico", "10"}},
                    Caso{"MuitaTrocaDeLinha", {"--veiculos", "120", "--terminais-comuns", "1", "--troca-linha", "100"}},
                    Caso{"AlemDaMeiaNoite", {"--veiculos", "20", "--fim", "26:15", "--folga", "0-30",
                                             "--folga-referencia", "0-0", "--troca", "1-3"}}),
    [](const testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// Morning-only blocks end before noon and afternoon-only blocks start after 14:00. Each count must
// equal nVeiculosPico, and with default options some block runs past midnight (1440).
TEST(GeradorVei, VeiculosDePicoRecolhemEntreOsPicos) {
    OpcoesGerador op;
    op.nVeiculos = 60;
    const ProgVeiGerada prog = GerarProgVei(op);
    ASSERT_GT(prog.nVeiculosPico, 0);
    std::vector<Bloco> blocos;
    ASSERT_EQ(Ler(Codificar(prog.texto), blocos), "");
    int manha = 0;
    int tarde = 0;
    bool passaMeiaNoite = false;
    for (const Bloco& b : blocos) {
        if (b.regs.back().hFim < 12 * 60) ++manha;
        if (b.regs.front().hIni > 14 * 60) ++tarde;
        passaMeiaNoite = passaMeiaNoite || b.regs.back().hFim >= 24 * 60;
    }
    EXPECT_EQ(manha, prog.nVeiculosPico);
    EXPECT_EQ(tarde, prog.nVeiculosPico);
    EXPECT_TRUE(passaMeiaNoite);
}

// The sample in dados/amostras is what its recorded command line makes (see the
// README there), and it suits the application: tasks of about one to four hours.
TEST(GeradorVei, AmostraReproduzidaPelaLinhaDeComando) {
    OpcoesGerador op;
    std::string saida;
    bool ajuda = false;
    std::string erro;
    ASSERT_TRUE(InterpretarArgumentos({"--veiculos", "80", "--semente", "2024", "--saida", "amostra_80_veiculos.vei"},
                                      op, saida, ajuda, erro))
        << erro;
    EXPECT_EQ(saida, "amostra_80_veiculos.vei");
    const std::string enviado = teste::LerBytes(teste::DadoFonte("amostras/amostra_80_veiculos.vei"));
    ASSERT_FALSE(enviado.empty());
    // The comparison is a plain bool, so a mismatch reports only the message below.
    EXPECT_TRUE(enviado == Bytes(op)) << "regerar a amostra com a linha de comando do README";

    std::vector<Bloco> blocos;
    ASSERT_EQ(Ler(enviado, blocos), "");
    // For tTTrip 5 and 10, the sample must cut into 500 to 700 tasks, each lasting 30 to 300
    // minutes.
    for (int tTTrip : {5, 10}) {
        const std::vector<int> d = Tarefas(blocos, tTTrip);
        EXPECT_GE(d.size(), 500u);
        EXPECT_LE(d.size(), 700u);
        for (int m : d) {
            EXPECT_GE(m, 30);
            EXPECT_LE(m, 5 * 60);
        }
    }
}

TEST(GeradorVei, LinhaDeComando) {
    OpcoesGerador op;
    std::string saida = "antes";
    bool ajuda = false;
    std::string erro;
    // Worked conversions: "4:30" becomes 270, "25:05" becomes 1505, "06:00-08:30" becomes 360 and
    // 510, and "17:00-19:45" becomes 1020 and 1185. The largest uint64 seed is accepted.
    ASSERT_TRUE(InterpretarArgumentos({"--veiculos", "12", "--linhas", "3", "--semente", "18446744073709551615",
                                       "--inicio", "4:30", "--fim", "25:05", "--pico-manha", "06:00-08:30",
                                       "--pico-tarde", "17:00-19:45", "--duracao", "20-30", "--folga", "3-9",
                                       "--folga-referencia", "0-2", "--troca", "6-12", "--tarefa", "50-200",
                                       "--terminais-comuns", "2", "--troca-linha", "0", "--intervalo-pico", "6",
                                       "--intervalo-fora-pico", "20"},
                                      op, saida, ajuda, erro))
        << erro;
    EXPECT_FALSE(ajuda);
    // Without --saida, the earlier "antes" is cleared to "".
    EXPECT_EQ(saida, "");
    EXPECT_EQ(op.nVeiculos, 12);
    EXPECT_EQ(op.nLinhas, 3);
    EXPECT_EQ(op.semente, 18446744073709551615ULL);
    EXPECT_EQ(op.hInicio, 270);
    EXPECT_EQ(op.hFim, 1505);
    EXPECT_EQ(op.hIniPicoManha, 360);
    EXPECT_EQ(op.hFimPicoManha, 510);
    EXPECT_EQ(op.hIniPicoTarde, 1020);
    EXPECT_EQ(op.hFimPicoTarde, 1185);
    EXPECT_EQ(op.duracaoMin, 20);
    EXPECT_EQ(op.duracaoMax, 30);
    EXPECT_EQ(op.folgaMin, 3);
    EXPECT_EQ(op.folgaMax, 9);
    EXPECT_EQ(op.folgaRefMin, 0);
    EXPECT_EQ(op.folgaRefMax, 2);
    EXPECT_EQ(op.trocaMin, 6);
    EXPECT_EQ(op.trocaMax, 12);
    EXPECT_EQ(op.tarefaMin, 50);
    EXPECT_EQ(op.tarefaMax, 200);
    EXPECT_EQ(op.nTerminaisComuns, 2);
    EXPECT_EQ(op.percTrocaLinha, 0);
    EXPECT_EQ(op.intervaloPico, 6);
    EXPECT_EQ(op.intervaloForaPico, 20);

    ASSERT_TRUE(InterpretarArgumentos({"--help"}, op, saida, ajuda, erro));
    EXPECT_TRUE(ajuda);
    EXPECT_NE(TextoAjuda().find("--semente"), std::string::npos);
}

TEST(GeradorVei, EntradaInvalidaRecusadaSemMudarAsOpcoes) {
    const std::vector<std::vector<std::string>> ruins = {
        {"--veiculos"},
        {"--veiculos", "x"},
        {"--veiculos", "0"},
        {"--veiculos", "5", "--linhas", "6"},
        {"--semente", "-1"},
        {"--opcao-que-nao-existe", "1"},
        {"--inicio", "5:7"},
        {"--fim", "25:60"},
        {"--pico-manha", "09:00-07:00"},
        {"--pico-tarde", "16:00"},
        {"--intervalo-pico", "20", "--intervalo-fora-pico", "10"},
        {"--duracao", "30-20"},
        {"--folga", "-1-5"},
        {"--troca", "4-20"},                 // not above the reference layovers (1-4)
        {"--tarefa", "0-10"},
        {"--linhas", "2", "--veiculos", "9", "--terminais-comuns", "3"},
        {"--troca-linha", "101"},
        {"--saida", ""},
    };
    // Each bad list must fail, fill erro, and leave the options untouched, so the preset 33
    // vehicles survives.
    for (const auto& args : ruins) {
        OpcoesGerador op;
        op.nVeiculos = 33;
        std::string saida;
        bool ajuda = false;
        std::string erro;
        EXPECT_FALSE(InterpretarArgumentos(args, op, saida, ajuda, erro)) << args[0];
        EXPECT_FALSE(erro.empty()) << args[0];
        EXPECT_EQ(op.nVeiculos, 33) << args[0];
    }
    OpcoesGerador op;
    // GerarProgVei itself throws when the minimum change time is not above the maximum reference
    // layover, the same rule the "--troca 4-20" case breaks.
    op.trocaMin = op.folgaRefMax;
    EXPECT_THROW(GerarProgVei(op), std::invalid_argument);
}

}  // namespace
}  // namespace qzt

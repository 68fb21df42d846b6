// What every reader of stored files takes and what the largest file it takes
// costs the evaluations.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/arquivos.h"
#include "base/mensagens.h"
#include "base/texto.h"
#include "comum/pasta_teste.h"
#include "modelo/arqescmensal.h"
#include "modelo/escdiaria_arquivo.h"
#include "modelo/progvei.h"
#include "parametros/parametros.h"
#include "resultados/resultadoed.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;
using teste::PastaTeste;

std::string SemCr(const std::string& s) {
    std::string r;
    for (char c : s) {
        if (c != '\r') r += c;
    }
    return r;
}

// A file written in Windows-1252 with CR LF, as the system writes, and the
// same file as another editor may save it: LF only, UTF-8, UTF-8 with a byte
// order mark. Each reader reads the same content from all of them.
TEST(Leitores, Windows1252OuUtf8ECrLfOuLf) {
    struct Caso {
        const char* nome;
        std::string original;  // Windows-1252, CR LF
        // Reads the file and describes what was read ("" when refused).
        std::function<std::string(const fs::path&, PortaMensagens&)> ler;
    };
    const std::vector<Caso> casos = {
        {"programação de veículos", teste::LerBytes(fs::path(QZT_TESTES_FONTE) / "dados" / "pequena.vei"),
         [](const fs::path& p, PortaMensagens& porta) {
             TProgVei pv;
             TParQztED par;
             par.tTTrip = 10;
             if (!LerProgVei(pv, par, p, porta)) return std::string();
             std::string r;
             for (const auto& t : pv.tarefas) {
                 r += std::to_string(t->nVei) + " " + std::to_string(t->hIni) + "-" + std::to_string(t->hFim) + " " +
                      std::to_string(t->fAcu) + " " + t->lIni + "-" + t->lFim + "\n";
             }
             return r;
         }},
        {"escala diária", teste::LerBytes(fs::path(QZT_TESTES_FONTE) / "dados" / "EsDU.txt"),
         [](const fs::path& p, PortaMensagens& porta) {
             TEscDiaria esc;
             return LerEscDiaria(esc, p, porta) ? TextoEscDiaria(esc) : std::string();
         }},
        // "MÊS:" and "Tripulação:" are keywords of this file.
        {"arquivo auxiliar da escala mensal",
         teste::LerBytes(fs::path(QZT_TESTES_FONTE) / "dados" / "mensal" / "EscM.aux"),
         [](const fs::path& p, PortaMensagens& porta) {
             TEscMensal esc;
             TEstruturaMes mes;
             return LerAux(esc, mes, p, porta) ? TextoAux(esc, mes) : std::string();
         }},
        {"arquivo de parâmetros", "Par\xE2metros da escala di\xE1ria (padr\xE3o)\r\nTED\t660\t150\t5\r\n20 60 30\t600\t420\t120",
         [](const fs::path& p, PortaMensagens& porta) {
             fs::copy_file(p, CaminhoArquivos("QZT_ED.par"), fs::copy_options::overwrite_existing);
             TParQztED par;
             if (!par.LerPar(porta)) return std::string();
             std::string r;
             par.ParaCadaCampo([&r](const char* nome, int32_t v) { r += std::string(nome) + "=" + std::to_string(v) + " "; });
             return r;
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_FALSE(c.original.empty());
        ASSERT_FALSE(Utf8Valido(c.original)) << "o original deve ter acentos em Windows-1252";
        PastaTeste pasta;
        PortaGravadora porta;
        pasta.Escrever("original", c.original);
        const std::string esperado = c.ler(pasta.Raiz() / "original", porta);
        ASSERT_FALSE(esperado.empty()) << (porta.registros.empty() ? "" : porta.registros[0].texto);

        const std::string utf8 = Windows1252ParaUtf8(c.original);
        const std::vector<std::pair<const char*, std::string>> variantes = {
            {"Windows-1252, LF", SemCr(c.original)},
            {"UTF-8, CR LF", utf8},
            {"UTF-8, LF", SemCr(utf8)},
            {"UTF-8 com BOM, CR LF", "\xEF\xBB\xBF" + utf8},
        };
        for (const auto& [nome, bytes] : variantes) {
            SCOPED_TRACE(nome);
            pasta.Escrever("variante", bytes);
            EXPECT_EQ(c.ler(pasta.Raiz() / "variante", porta), esperado);
        }
        EXPECT_TRUE(porta.registros.empty()) << porta.registros[0].texto;
    }
}

// The largest daily schedule that the readers let in: 50 000 tasks in one
// crew, at -168:00 and 168:00 with layovers of a week, arranged for the
// largest idle time (every task ends a fortnight before the next begins) and
// for the largest overlap (every task spans the whole fortnight, each on
// another vehicle). With parameters and weights at the largest values the
// dialogs take, the evaluation and the result statistics stay within 32 bits
// (the sanitizer build would stop at any overflow).
TEST(LimitesDosLeitores, MaiorEscalaAceitaAvaliaSemEstouro) {
    const int32_t n = static_cast<int32_t>(kTarefasMaximoArquivo);
    const int64_t L = kMinutosMaximoArquivo;
    TParQztED par;
    par.Atribuir({{"tMEJ", 5999}, {"nTrip", 9999}, {"tTTrip", 5999}, {"nMTDP", 9999}, {"iTRA", 5999}, {"sICRA", 5999},
                  {"tMT", 5999}, {"tNT", 5999}, {"tIDP", 5999}});
    TPesosED pesos;
    pesos.Atribuir({{"pFTEJ", 999999}, {"pNTrip", 999999}, {"pTO", 999999}, {"pETTT", 999999}, {"pHE", 999999},
                    {"pTS", 999999}, {"pTPPro", 999999}, {"pTPPer", 999999}, {"pTLPro", 999999}, {"pTLPer", 999999},
                    {"pTVei", 999999}, {"pETDP", 999999}});

    struct Caso {
        const char* nome;
        const char* tarefa;  // one task line, its vehicle aside
        bool trocaVeiculo;
    };
    for (const Caso& c : {Caso{"ociosidade", " 168:00 -168:00 1 1 10080 1 1 -\n", false},
                          Caso{"sobreposição", " -168:00 168:00 1 1 -10080 1 1 -\n", true}}) {
        SCOPED_TRACE(c.nome);
        PastaTeste pasta(false);
        std::string texto = "- Dias úteis\n" + std::string(107, '-') + "\n";
        for (int32_t i = 0; i < n; ++i) {
            texto += "Tarefa 0 " + std::to_string(c.trocaVeiculo ? 1 + i % 2 : 1) + c.tarefa;
        }
        texto += "Tempo\n" + std::string(38, '-') + "\nFIM";
        pasta.Escrever("maior.esd", texto);
        TEscDiaria esc;
        PortaGravadora porta;
        ASSERT_TRUE(LerEscDiaria(esc, pasta.Raiz() / "maior.esd", porta)) << porta.registros[0].texto;
        ASSERT_EQ(ContarTarefas(esc), n);
        CriarTripulacoes(esc, 1);
        AvaliarEscala(esc, par, pesos);
        TResultadoED r;
        r.Calcular(esc, par, TSimAnn{});
        const TTripED& t = *esc.tripulacoes[0];
        if (c.trocaVeiculo) {
            EXPECT_EQ(t.tSobrep, (n - 1) * (2 * L + par.tTTrip));
            EXPECT_EQ(r.tSobrep, t.tSobrep);
        } else {
            // Split at the first gap; the other gaps and every layover idle.
            EXPECT_EQ(t.tOcioso, (n - 2) * 2 * L + n * L + (par.tNT + 4 * L));
            EXPECT_EQ(r.tOcioso, t.tOcioso);
        }
        EXPECT_GT(esc.fObj, 0);
        EXPECT_FALSE(r.TextoRelatorio(esc, par, pesos, TSimAnn{}).empty());
        // What the system writes of it, it reads back (the virtual task of
        // the overlapping crew ends far beyond 168:00).
        ASSERT_TRUE(GravarEscDiaria(esc, {}, porta));
        TEscDiaria lida;
        ASSERT_TRUE(LerEscDiaria(lida, pasta.Resultados() / "EsDU.txt", porta)) << porta.registros[0].texto;
        AvaliarEscala(lida, par, pesos);
        EXPECT_EQ(lida.fObj, esc.fObj);
    }
}

// A word of a file quoted in a refusal reaches the user escaped: an input
// file cannot send terminal controls through a message.
TEST(Leitores, ControlesDoArquivoEscapadosNaMensagem) {
    PastaTeste pasta;
    pasta.Escrever("ruim.aux", "ESTRUTURA DO M\xCAS:  11/2003\r\nD  -1 U \x1B]0;x\x07\r\n");
    TEscMensal esc;
    TEstruturaMes mes;
    PortaGravadora porta;
    EXPECT_FALSE(LerAux(esc, mes, pasta.Raiz() / "ruim.aux", porta));
    ASSERT_EQ(porta.registros.size(), 1u);
    const std::string& msg = porta.registros[0].texto;
    EXPECT_NE(msg.find("\"\\x1B]0;x\\x07\" não é um número inteiro!"), std::string::npos) << msg;
    EXPECT_EQ(msg.find('\x1B'), std::string::npos);
}

}  // namespace
}  // namespace qzt

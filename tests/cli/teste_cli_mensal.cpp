/*
 * Tests the mensal and avaliar-mensal commands of the batch tool. Each test builds a base folder
 * with Ambiente, which writes three compatible daily schedules, and calls the tool through Rodar.
 * The tests cover the summary keys, the roster files copied from the fixed Resultados outputs,
 * runs that repeat with the same seed, the otimo method against its bound, saving the report and
 * auxiliary file together, usage errors with status 2, and refused runs with status 1.
 */
#include "cli/comandos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "comum/cli_teste.h"
#include "comum/pasta_teste.h"
#include "mensal/escalas_teste.h"
#include "modelo/arqescmensal.h"
#include "modelo/escdiaria_arquivo.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;

using teste::Rodar;
using teste::Saida;

// A daily schedule file of n varied crews, as the daily commands save it.
void EscreverEsd(const teste::PastaTeste& pasta, const char* nome, char tipo, int32_t n, int32_t semente) {
    // The generated crew labels get a ".0" group suffix on each task's start and end line.
    auto esc = teste::EscalaVariada(tipo, n, semente);
    for (auto& t : esc->tripulacoes) {
        for (auto& a : t->tarefas) {
            a->lIni += ".0";
            a->lFim += ".0";
        }
    }
    pasta.Escrever(nome, TextoEscDiaria(*esc));
}

// A base folder with the shipped parameter files, a short annealing and three
// compatible daily schedules: 10 working-day crews, 6 Saturday, 4 Sunday.
struct Ambiente {
    teste::PastaTeste pasta;
    // 10 + 6 + 4 crews: the working-day count must equal the Saturday and Sunday counts added
    // together for the schedules to fit one roster.
    Ambiente() {
        pasta.Escrever("Arquivos/SimAnn.par", "SAN\t2000\t0.8\t100\t1\t10\ttrue\tfalse");
        EscreverEsd(pasta, "du.esd", 'U', 10, 1);
        EscreverEsd(pasta, "sab.esd", 'S', 6, 2);
        EscreverEsd(pasta, "df.esd", 'D', 4, 3);
    }
    std::string Arq(const char* nome) const { return (pasta.Raiz() / nome).string(); }
    // The fixed arguments come first and any extra options are appended after them. The default
    // empty list gives a call with no --mes, which UsoIncorreto uses.
    std::vector<std::string> Mensal(std::vector<std::string> extra = {}) const {
        std::vector<std::string> a = {"--pasta", pasta.Raiz().string(), "mensal", "--du", Arq("du.esd"), "--sab",
                                      Arq("sab.esd"), "--df", Arq("df.esd")};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
};

TEST(QztCliMensal, MensalGravaOsTresArquivosEAvaliarMensalConfere) {
    Ambiente amb;
    const Saida s = Rodar(amb.Mensal({"--mes", "11/2003", "--feriados", "2,15,20", "--saida", amb.Arq("nov.esm"),
                                      "--resultado", amb.Arq("nov.rem"), "--semente", "7"}));
    ASSERT_EQ(s.status, 0) << s.erro;
    // Each of these keys must appear in the summary whatever its value.
    for (const char* k : {"fObjInicial", "fObj", "iteracoes", "segundos", "viavel", "nTrip"}) {
        EXPECT_TRUE(s.chaves.count(k)) << k;
    }
    // With the same seed, the annealing must end below the starting objective.
    EXPECT_LT(std::stoll(s.chaves.at("fObj")), std::stoll(s.chaves.at("fObjInicial")));
    EXPECT_GT(std::stoll(s.chaves.at("iteracoes")), 0);
    // The roster has one crew per working-day duty, 10 here.
    EXPECT_EQ(s.chaves.at("nTrip"), "10");
    const fs::path res = amb.pasta.Resultados();
    // Only --saida and --resultado were given, yet nov.aux is compared too: the auxiliary copy
    // takes the report's name with a .aux extension. Each named file must match its fixed
    // counterpart in Resultados byte for byte.
    EXPECT_EQ(teste::LerBytes(amb.Arq("nov.esm")), teste::LerBytes(res / "EscM.txt"));
    EXPECT_EQ(teste::LerBytes(amb.Arq("nov.aux")), teste::LerBytes(res / "EscM.aux"));
    EXPECT_EQ(teste::LerBytes(amb.Arq("nov.rem")), teste::LerBytes(res / "ResEM.txt"));
    const std::string resEM = teste::LerBytes(res / "ResEM.txt");
    // The result report states the total objective on a line ending in "\r\n", with the same
    // number the summary printed.
    EXPECT_NE(resEM.find("Fun\xE7\xE3o objetivo total.....................: " + s.chaves.at("fObj") + "\r\n"),
              std::string::npos);

    // The same seed gives the same roster.
    const std::string aux = teste::LerBytes(res / "EscM.aux");
    // A rerun without --saida still rewrites the fixed EscM.aux, so comparing it with the saved
    // bytes tests that the same seed gives the same result.
    ASSERT_EQ(Rodar(amb.Mensal({"--mes", "11/2003", "--feriados", "2,15,20", "--semente", "7"})).status, 0);
    EXPECT_EQ(teste::LerBytes(res / "EscM.aux"), aux);

    // The saved roster, evaluated afresh, has the objective the run reported.
    const Saida a = Rodar({"--pasta", amb.pasta.Raiz().string(), "avaliar-mensal", "--aux", amb.Arq("nov.aux"),
                           "--resultado", amb.Arq("aval.rem")});
    ASSERT_EQ(a.status, 0) << a.erro;
    EXPECT_EQ(a.chaves.at("fObj"), s.chaves.at("fObj"));
    // Evaluating a saved roster runs no search steps.
    EXPECT_EQ(a.chaves.at("iteracoes"), "0");
    EXPECT_EQ(a.chaves.at("viavel"), s.chaves.at("viavel"));
    EXPECT_TRUE(fs::exists(amb.Arq("aval.rem")));
}

// --metodo otimo over many seeds: the roster saved works every duty once on
// each run, keeps the initial days off (Saturday crews off on Sundays and
// holidays, the others off on plain Saturdays), re-evaluates to the fObj
// printed, and is no better than the bound printed.
TEST(QztCliMensal, MetodoOtimoGravaEscalaIntegraComLimite) {
    Ambiente amb;
    // Twelve seeds give twelve different rosters, each checked for consistency and against the
    // bound.
    for (int semente = 1; semente <= 12; ++semente) {
        SCOPED_TRACE(semente);
        const std::string sem = std::to_string(semente);
        const Saida s = Rodar(amb.Mensal({"--mes", "11/2003", "--feriados", "2,15,20", "--saida", amb.Arq("o.esm"),
                                          "--metodo", "otimo", "--semente", sem}));
        ASSERT_EQ(s.status, 0) << s.erro;
        EXPECT_EQ(s.chaves.at("metodo"), "otimo");
        const int64_t fObj = std::stoll(s.chaves.at("fObj"));
        const int64_t limite = std::stoll(s.chaves.at("limiteInferior"));
        EXPECT_LT(fObj, std::stoll(s.chaves.at("fObjInicial")));
        EXPECT_LE(limite, fObj);
        // gap is the relative distance to the bound, (fObj - limite) / fObj. For example, fObj
        // 1000 and limite 950 give 0.05.
        EXPECT_NEAR(std::stod(s.chaves.at("gap")), static_cast<double>(fObj - limite) / static_cast<double>(fObj),
                    1e-6);

        TEscMensal esc;
        TEstruturaMes est;
        PortaGravadora porta;
        ASSERT_TRUE(LerAux(esc, est, amb.Arq("o.aux"), porta));
        // An empty string from InconsistenciaEscala means the roster read back has no
        // inconsistency.
        EXPECT_EQ(InconsistenciaEscala(esc, est), "");
        const auto nSab = static_cast<int32_t>(est.jornadasSab.size());
        for (size_t k = 0; k < est.dias.size(); ++k) {
            const TipoDiaMes tipo = est.dias[k].tipo;
            const TipoDia grupo = GrupoDoTipo(tipo);
            size_t trabalham = 0;
            for (size_t i = 0; i < esc.tripulacoes.size(); ++i) {
                const bool folga = esc.tripulacoes[i]->dias[k].iJornada == -1;
                // The first nSab crews (6 here) work Saturdays and the rest work Sundays and
                // holidays. On a Saturday crews 6..9 are off; on a Sunday or holiday crews 0..5
                // are off; on a working day nobody is.
                const bool folgaInicial = grupo == TipoDia::Util ? false
                                          : grupo == TipoDia::Sabado ? static_cast<int32_t>(i) >= nSab
                                                                     : static_cast<int32_t>(i) < nSab;
                EXPECT_EQ(folga, folgaInicial) << "tripulação " << i << ", período " << k;
                trabalham += !folga;
            }
            // The number working in each period must equal the duty count of that day's group: 10,
            // 6 or 4 here.
            EXPECT_EQ(trabalham, est.Jornadas(grupo).size()) << "período " << k;
        }
        const Saida a = Rodar({"--pasta", amb.pasta.Raiz().string(), "avaliar-mensal", "--aux", amb.Arq("o.aux")});
        ASSERT_EQ(a.status, 0) << a.erro;
        EXPECT_EQ(a.chaves.at("fObj"), s.chaves.at("fObj"));
    }
    // The annealing stays the default, with its summary unchanged.
    const Saida sa = Rodar(amb.Mensal({"--mes", "11/2003", "--semente", "3"}));
    const std::string aux = teste::LerBytes(amb.pasta.Resultados() / "EscM.aux");
    const Saida saExplicito = Rodar(amb.Mensal({"--mes", "11/2003", "--semente", "3", "--metodo", "sa"}));
    EXPECT_EQ(teste::LerBytes(amb.pasta.Resultados() / "EscM.aux"), aux);
    EXPECT_EQ(sa.chaves.count("metodo"), 0u);
    EXPECT_EQ(sa.chaves.size(), saExplicito.chaves.size());
    EXPECT_EQ(sa.chaves.at("fObj"), saExplicito.chaves.at("fObj"));
    // An unknown method is a usage error, status 2.
    const Saida errado = Rodar(amb.Mensal({"--mes", "11/2003", "--metodo", "exato"}));
    EXPECT_EQ(errado.status, 2);
    EXPECT_NE(errado.erro.find("o método deve ser sa ou otimo"), std::string::npos) << errado.erro;
}

// The roster report and its auxiliary file are one save: when the auxiliary
// file cannot be replaced, the report keeps its former content too.
TEST(QztCliMensal, RelatorioEAuxiliarSaoUmaGravacao) {
    Ambiente amb;
    amb.pasta.Escrever("nov.esm", "anterior");
    // A folder named nov.aux cannot be overwritten by the auxiliary file, so the paired save
    // fails. nov.esm must then still hold "anterior".
    fs::create_directories(amb.pasta.Raiz() / "nov.aux");
    const Saida s = Rodar(amb.Mensal({"--mes", "11/2003", "--saida", amb.Arq("nov.esm")}));
    EXPECT_EQ(s.status, 1);
    EXPECT_NE(s.erro.find("não pôde ser copiado para \"" + amb.Arq("nov.aux") + "\""), std::string::npos) << s.erro;
    EXPECT_EQ(teste::LerBytes(amb.Arq("nov.esm")), "anterior");
    // The fixed pair is written together as well.
    amb.pasta.Escrever("Resultados/EscM.txt", "anterior");
    // The earlier run may have left EscM.aux as a file, and create_directories cannot turn an
    // existing file into a folder, so it is removed first.
    fs::remove(amb.pasta.Resultados() / "EscM.aux");
    fs::create_directories(amb.pasta.Resultados() / "EscM.aux");
    const Saida f = Rodar(amb.Mensal({"--mes", "11/2003"}));
    EXPECT_EQ(f.status, 1);
    // When the fixed auxiliary file cannot be opened, the fixed report EscM.txt is not replaced
    // either.
    EXPECT_NE(f.erro.find("O arquivo auxiliar da escala mensal não pode ser aberto!"), std::string::npos) << f.erro;
    EXPECT_EQ(teste::LerBytes(amb.pasta.Resultados() / "EscM.txt"), "anterior");
}

TEST(QztCliMensal, UsoIncorreto) {
    Ambiente amb;
    const struct {
        const char* nome;
        std::vector<std::string> extra;
        const char* mensagem;
    } casos[] = {
        {"sem mês", {}, "falta a opção --mes"},
        {"mês 13", {"--mes", "13/2003"}, "o mês deve ser dado como M/AAAA"},
        {"mês sem barra", {"--mes", "3-2003"}, "o mês deve ser dado como M/AAAA"},
        {"feriado além do fim do mês", {"--mes", "4/2003", "--feriados", "10,31"},
         "o feriado 31 não existe em Abril de 2003, que tem 30 dias"},
        {"feriado que não é número", {"--mes", "4/2003", "--feriados", "1,x"}, "dia de feriado inválido"},
        {"saída .aux", {"--mes", "4/2003", "--saida", "x.aux"}, "--saida não pode ter a extensão .aux"},
        {"semente inválida", {"--mes", "4/2003", "--semente", "-1"}, "a semente deve ser"},
    };
    // Every usage error must exit with status 2 and write nothing to standard output, not even a
    // partial summary.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const Saida s = Rodar(amb.Mensal(c.extra));
        EXPECT_EQ(s.status, 2);
        EXPECT_NE(s.erro.find(c.mensagem), std::string::npos) << s.erro;
        EXPECT_TRUE(s.saida.empty());
    }
    // avaliar-mensal needs --aux, and without it fails the same way.
    const Saida s = Rodar({"--pasta", amb.pasta.Raiz().string(), "avaliar-mensal"});
    EXPECT_EQ(s.status, 2);
    EXPECT_NE(s.erro.find("falta a opção --aux"), std::string::npos) << s.erro;
}

// Refused inputs and runs: the application's message, status 1, no summary,
// and no roster file written.
TEST(QztCliMensal, FalhasComStatus1) {
    // Every weekday of February 2010 a holiday: Saturday and Sunday crews
    // never work on the same run.
    std::string semanas;
    // The 20 weekdays of February 2010, which began on a Monday. With all of them holidays, the
    // month has only Saturday and Sunday-or-holiday periods.
    for (int d : {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26}) {
        semanas += (semanas.empty() ? "" : ",") + std::to_string(d);
    }
    // The text is a daily schedule header followed by FIM, with no crews in between.
    const std::string vazia = "\n\t\t\t\t\t\t****\n\t\t\t\t\t\t*  ESCALA DI\xC1RIA - Dias \xFAteis  *\n\t\t\t\t\t\t****\n\n\n\nFIM";
    struct Caso {
        const char* nome;
        std::function<void(Ambiente&)> preparar;
        std::vector<std::string> extra;
        std::string mensagem;
    };
    // Each case changes a fresh Ambiente before the run, so no case sees the files another one
    // left.
    const std::vector<Caso> casos = {
        {"escala de domingo inexistente", [](Ambiente& a) { fs::remove(a.pasta.Raiz() / "df.esd"); },
         {"--mes", "3/2003"}, "erro: O arquivo que contém a escala diária não pode ser aberto!"},
        {"jornadas incompatíveis", [](Ambiente& a) { EscreverEsd(a.pasta, "df.esd", 'D', 5, 3); }, {"--mes", "3/2003"},
         "aviso: O número de jornadas nas escalas diárias é incompatível!"},
        {"escalas sem tripulações",
         [vazia](Ambiente& a) {
             for (const char* n : {"du.esd", "sab.esd", "df.esd"}) a.pasta.Escrever(n, vazia);
         },
         {"--mes", "3/2003"}, "erro: A escala de dias úteis não tem jornadas: a escala mensal ficaria sem tripulações!"},
        {"uma tripulação só",
         [](Ambiente& a) {
             EscreverEsd(a.pasta, "du.esd", 'U', 1, 1);
             EscreverEsd(a.pasta, "sab.esd", 'S', 1, 2);
             // One working-day crew, one Saturday crew and no Sunday crew make a one-crew roster,
             // with nothing to swap.
             EscreverEsd(a.pasta, "df.esd", 'D', 0, 3);
         },
         {"--mes", "3/2003"}, "erro: A escala mensal tem uma só tripulação: não há troca possível!"},
        {"mês sem dia útil", [](Ambiente&) {}, {"--mes", "2/2010", "--feriados", semanas},
         "erro: As tripulações 0 e 6 não trabalham juntas em nenhum período do mês"},
        {"sem pasta Resultados", [](Ambiente& a) { fs::remove_all(a.pasta.Resultados()); }, {"--mes", "3/2003"},
         "erro: O arquivo da escala mensal não pode ser aberto!"},
        {"parâmetros mensais ausentes", [](Ambiente& a) { fs::remove(a.pasta.Arquivos() / "QZT_EM.par"); },
         {"--mes", "3/2003"}, "QZT_EM.par"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Ambiente amb;
        c.preparar(amb);
        const Saida s = Rodar(amb.Mensal(c.extra));
        EXPECT_EQ(s.status, 1);
        EXPECT_NE(s.erro.find(c.mensagem), std::string::npos) << s.erro;
        EXPECT_TRUE(s.saida.empty()) << s.saida;
        // No refused run leaves the fixed auxiliary file in Resultados.
        EXPECT_FALSE(fs::exists(amb.pasta.Resultados() / "EscM.aux"));
    }

    Ambiente amb;
    amb.pasta.Escrever("ruim.aux", "\nESTRUTURA DO M\xCAS:  3/2003\nD  -1 U x\n");
    // Both a missing and a malformed auxiliary file make avaliar-mensal exit with status 1 and
    // print no summary.
    for (const auto& [arquivo, mensagem] :
         {std::pair<std::string, std::string>{amb.Arq("nao.aux"),
                                              "erro: O arquivo auxiliar da escala mensal não pode ser aberto!"},
          {amb.Arq("ruim.aux"), "(linha 3): \"x\" não é um número inteiro!"}}) {
        SCOPED_TRACE(arquivo);
        const Saida s = Rodar({"--pasta", amb.pasta.Raiz().string(), "avaliar-mensal", "--aux", arquivo});
        EXPECT_EQ(s.status, 1);
        EXPECT_NE(s.erro.find(mensagem), std::string::npos) << s.erro;
        EXPECT_TRUE(s.saida.empty());
    }
}

}  // namespace
}  // namespace qzt

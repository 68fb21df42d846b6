/*
 * Runs the qzt_cli commands through teste::Rodar in a fresh base folder and checks the exit
 * status, the summary keys on standard output, standard error and the written files. Daily runs
 * are checked end to end: every task cut from the .vei appears once, avaliar-diaria reproduces the
 * objective, and one seed reproduces the file. Usage mistakes must exit 2 with the usage text,
 * while refused inputs and parameter files exit 1. Reports that cannot be written only warn when
 * the user named another copy.
 */
#include "cli/comandos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "base/texto.h"
#include "comum/cli_teste.h"
#include "comum/pasta_teste.h"
#include "modelo/escdiaria_arquivo.h"
#include "modelo/progvei.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;

// The small vehicle schedule from the test sources' dados folder, which most runs read.
const fs::path kVei = fs::path(QZT_TESTES_FONTE) / "dados" / "pequena.vei";

// A base folder with the shipped parameter files and a short annealing.
struct Ambiente {
    teste::PastaTeste pasta;
    // Replaces SimAnn.par so every run is short. The 2000 here shows up as moves per level in the
    // iteration count checked below, and the 100 as the level 0 temperature in the progress text.
    Ambiente() { pasta.Escrever("Arquivos/SimAnn.par", "SAN\t2000\t0.8\t100\t1\t10\ttrue\tfalse"); }
};

using teste::Rodar;
using teste::Saida;

// "--pasta ROOT" and `args`, with "@/x" standing for the file x under ROOT.
std::vector<std::string> Argumentos(const teste::PastaTeste& pasta, const std::vector<std::string>& args) {
    // Every argument list starts with the base folder, so cases list only the command and its
    // options.
    std::vector<std::string> v = {"--pasta", pasta.Raiz().string()};
    for (std::string a : args) {
        // rfind at position 0 tests for a prefix. For example, "@/m.vei" becomes ROOT/m.vei once
        // substr(2) drops the marker.
        if (a.rfind("@/", 0) == 0) a = (pasta.Raiz() / a.substr(2)).string();
        v.push_back(a);
    }
    return v;
}

TEST(QztCli, DiariaGravaEscalaEResultado) {
    Ambiente amb;
    const fs::path esd = amb.pasta.Raiz() / "dia.esd", red = amb.pasta.Raiz() / "dia.red";
    // The group is written as "101, 102" with a space and the day type as lowercase "u". The rerun
    // below uses "101,102" and "U" and must give the same file, so neither spelling changes the
    // run.
    const Saida s = Rodar({"--pasta", amb.pasta.Raiz().string(), "diaria", "--vei", kVei.string(), "--tipo", "u",
                           "--grupo", "101, 102", "--saida", esd.string(), "--resultado", red.string(), "--semente",
                           "7"});
    ASSERT_EQ(s.status, 0) << s.erro;
    // Each of these keys must appear in the summary.
    for (const char* k : {"fObjInicial", "fObj", "iteracoes", "segundos", "nTripUsadas", "nTripDP", "viavel"}) {
        EXPECT_TRUE(s.chaves.count(k)) << k;
    }
    // The annealing never ends worse than its starting objective.
    EXPECT_LE(std::stoll(s.chaves.at("fObj")), std::stoll(s.chaves.at("fObjInicial")));
    EXPECT_EQ(s.chaves.at("iteracoes"), "42000");  // 21 levels of 2000 moves
    // The user's --saida and --resultado copies must match the fixed reports the run also writes
    // under Resultados.
    EXPECT_EQ(teste::LerBytes(esd), teste::LerBytes(amb.pasta.Resultados() / "EsDU.txt"));
    EXPECT_EQ(teste::LerBytes(red), teste::LerBytes(amb.pasta.Resultados() / "ResDU.txt"));
    // Progress lines go to standard error, not to the summary on standard output.
    EXPECT_NE(s.erro.find("nível 0: temperatura 100"), std::string::npos) << s.erro;

    // Every task cut from the .vei is in the schedule once.
    PortaGravadora porta;
    TParQztED par;
    // The .vei is read again with tTTrip set to 5. The comparison below holds only if this cuts
    // the same tasks the run did.
    par.tTTrip = 5;
    TProgVei pv;
    ASSERT_TRUE(LerProgVei(pv, par, kVei, porta));
    TEscDiaria lida;
    ASSERT_TRUE(LerEscDiaria(lida, esd, porta));
    // Multisets of (vehicle, start, end) are used, so a task missing or scheduled twice breaks the
    // equality.
    std::multiset<std::tuple<int32_t, int32_t, int32_t>> cortadas, escaladas;
    for (const auto& t : pv.tarefas) cortadas.insert({t->nVei, t->hIni, t->hFim});
    for (const auto& c : lida.tripulacoes)
        for (const auto& t : c->tarefas) escaladas.insert({t->nVei, t->hIni, t->hFim});
    EXPECT_EQ(cortadas, escaladas);
    EXPECT_EQ(s.chaves.at("nTarefas"), std::to_string(pv.tarefas.size()));

    // The saved schedule evaluated with the same groups has the same objective.
    const Saida a = Rodar({"--pasta", amb.pasta.Raiz().string(), "avaliar-diaria", "--esd", esd.string(), "--grupo",
                           "101,102"});
    ASSERT_EQ(a.status, 0) << a.erro;
    EXPECT_EQ(a.chaves.at("fObj"), s.chaves.at("fObj"));
    // Evaluating a saved schedule does no search, so no iterations are counted.
    EXPECT_EQ(a.chaves.at("iteracoes"), "0");
    EXPECT_EQ(a.chaves.at("viavel"), s.chaves.at("viavel"));
    // Only the first 1500 bytes of the two reports are compared; anything after that may differ.
    EXPECT_EQ(teste::LerBytes(amb.pasta.Resultados() / "ResDU.txt").substr(0, 1500),
              teste::LerBytes(red).substr(0, 1500));

    // The same seed gives the same schedule.
    const std::string primeira = teste::LerBytes(esd);
    const Saida s2 = Rodar({"--pasta", amb.pasta.Raiz().string(), "diaria", "--vei", kVei.string(), "--tipo", "U",
                            "--grupo", "101,102", "--semente", "7"});
    // Without --saida, only the fixed report EsDU.txt holds the schedule, so that is the file
    // compared byte for byte.
    ASSERT_EQ(s2.status, 0);
    EXPECT_EQ(teste::LerBytes(amb.pasta.Resultados() / "EsDU.txt"), primeira);
}

// The fixed reports cannot be written (folders stand in their place, as a
// read-only Resultados/ would refuse them even to root): the run still writes
// the files the user named, warns about each fixed copy, and succeeds.
TEST(QztCli, ResultadosQueNaoGravaNaoPerdeAExecucao) {
    Ambiente amb;
    // Folders named like the reports make every write to them fail.
    fs::create_directories(amb.pasta.Resultados() / "EsDU.txt");
    fs::create_directories(amb.pasta.Resultados() / "ResDU.txt");
    const fs::path esd = amb.pasta.Raiz() / "dia.esd", red = amb.pasta.Raiz() / "dia.red";
    const Saida s = Rodar({"--pasta", amb.pasta.Raiz().string(), "diaria", "--vei", kVei.string(), "--tipo", "U",
                           "--saida", esd.string(), "--resultado", red.string()});
    ASSERT_EQ(s.status, 0) << s.erro;
    EXPECT_NE(s.erro.find("aviso: O arquivo EsDU.txt não pode ser aberto! ("), std::string::npos) << s.erro;
    // The warning also names the path the user chose, which was written.
    EXPECT_NE(s.erro.find("o arquivo escolhido foi gravado: \"" + esd.string() + "\"."), std::string::npos) << s.erro;
    EXPECT_NE(s.erro.find("aviso: O arquivo ResDU.txt não pode ser aberto! ("), std::string::npos) << s.erro;
    const Saida a = Rodar({"--pasta", amb.pasta.Raiz().string(), "avaliar-diaria", "--esd", esd.string(),
                           "--resultado", (amb.pasta.Raiz() / "aval.red").string()});
    ASSERT_EQ(a.status, 0) << a.erro;
    // The user's copy is complete: evaluating it gives the run's objective.
    EXPECT_EQ(a.chaves.at("fObj"), s.chaves.at("fObj"));
    EXPECT_FALSE(teste::LerBytes(red).empty());
    // Without a path of the user's nothing keeps the schedule: a failure.
    const Saida b = Rodar({"--pasta", amb.pasta.Raiz().string(), "diaria", "--vei", kVei.string(), "--tipo", "U"});
    // Without a user path the fixed report was the only copy, so its failure is an error and the
    // exit status is 1.
    EXPECT_EQ(b.status, 1);
    EXPECT_NE(b.erro.find("erro: O arquivo EsDU.txt não pode ser aberto!"), std::string::npos) << b.erro;
}

TEST(QztCli, UsoIncorreto) {
    Ambiente amb;
    const std::string raiz = amb.pasta.Raiz().string(), vei = kVei.string();
    // Each case pairs the arguments with a fragment of the expected message.
    const std::vector<std::pair<std::vector<std::string>, std::string>> casos = {
        {{}, "falta o comando"},
        {{"mensal-diaria"}, "comando desconhecido: mensal-diaria"},
        {{"--pasta", raiz, "diaria", "--tipo", "U"}, "falta a opção --vei"},
        {{"--pasta", raiz, "diaria", "--vei", vei}, "falta a opção --tipo"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo", "X"}, "o tipo de dia deve ser"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo", "U", "--velocidade", "1"}, "opção desconhecida"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo"}, "falta o valor da opção --tipo"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--vei", vei, "--tipo", "U"}, "mais de uma vez"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo", "U", "--semente", "-3"}, "a semente deve ser"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo", "U", "--grupo", "999"}, "a linha 999 de --grupo"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo", "U", "--grupo", "101", "--grupo", "205,101"},
         "a linha 101 foi posta em mais de um grupo"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo", "U", "--grupo", "1", "--grupo", "2", "--grupo", "3",
          "--grupo", "4", "--grupo", "5", "--grupo", "6", "--grupo", "7", "--grupo", "8", "--grupo", "9", "--grupo",
          "10"},
         "mais de 9 grupos"},
        {{"--pasta", raiz, "avaliar-diaria", "--esd", "x.esd", "--grupo", ""}, "linha vazia"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo", "U", "--metodo", "cg"}, "o método deve ser sa ou exato"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo", "U", "--tempo-limite", "10"},
         "valem só com --metodo exato"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo", "U", "--metodo", "sa", "--somente-validas"},
         "valem só com --metodo exato"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo", "U", "--metodo", "exato", "--tempo-limite", "0"},
         "o tempo limite deve ser"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo", "U", "--metodo", "exato", "--tempo-limite", "1.5"},
         "o tempo limite deve ser"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo", "U", "--metodo", "exato", "--somente-validas",
          "--somente-validas"},
         "mais de uma vez"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo", "U", "--linhas", "2"}, "--linhas vale só com"},
        {{"--pasta", raiz, "diaria", "--vei", vei, "--tipo", "U", "--metodo", "exato", "--linhas", "0"},
         "o número de linhas de execução deve ser"},
    };
    // Each mistake exits 2, shows the usage line and prints nothing on standard output.
    for (const auto& [args, trecho] : casos) {
        SCOPED_TRACE(trecho);
        const Saida s = Rodar(args);
        EXPECT_EQ(s.status, 2);
        EXPECT_NE(s.erro.find(trecho), std::string::npos) << s.erro;
        EXPECT_NE(s.erro.find("uso: qzt_cli"), std::string::npos);
        EXPECT_TRUE(s.saida.empty());
    }
    EXPECT_EQ(Rodar({"--help"}).status, 0);
    // The version text starts with the program name and a space.
    EXPECT_EQ(Rodar({"--version"}).saida.rfind("qzt_cli ", 0), 0u);
}

// The exact method after the annealing: the schedule written is the one
// reported, every task once, the bound below it, the added keys present.
TEST(QztCli, DiariaExata) {
    Ambiente amb;
    const fs::path esd = amb.pasta.Raiz() / "dia.esd";
    const std::string raiz = amb.pasta.Raiz().string();
    // A run without --metodo reports no metodo key.
    const Saida sa = Rodar({"--pasta", raiz, "diaria", "--vei", kVei.string(), "--tipo", "U"});
    ASSERT_EQ(sa.status, 0) << sa.erro;
    EXPECT_EQ(sa.chaves.count("metodo"), 0u);
    // Runs the exact method once without --somente-validas and once with it.
    for (const bool validas : {false, true}) {
        std::vector<std::string> args = {"--pasta", raiz, "diaria", "--vei", kVei.string(), "--tipo", "U",
                                         "--metodo", "exato", "--tempo-limite", "30", "--saida", esd.string()};
        if (validas) args.push_back("--somente-validas");
        const Saida s = Rodar(args);
        ASSERT_EQ(s.status, 0) << s.erro;
        EXPECT_EQ(s.chaves.at("metodo"), "exato");
        // fObjSA equals the plain run's objective, so the annealing without --semente repeats
        // itself between runs.
        EXPECT_EQ(s.chaves.at("fObjSA"), sa.chaves.at("fObj"));
        const int64_t fObj = std::stoll(s.chaves.at("fObj")), limite = std::stoll(s.chaves.at("limiteInferior"));
        // Not exceeding the annealing's objective is required only when the run is not limited to
        // valid schedules.
        if (!validas) {
            EXPECT_LE(fObj, std::stoll(sa.chaves.at("fObj")));
        }
        EXPECT_LE(limite, fObj);
        // The gap is (fObj - limite) / fObj, or 0 when fObj is 0. For example, fObj 200 with
        // limite 150 gives 0.25.
        EXPECT_NEAR(std::stod(s.chaves.at("gap")), fObj > 0 ? double(fObj - limite) / double(fObj) : 0.0, 1e-6);
        EXPECT_EQ(s.chaves.at("nTarefas"), sa.chaves.at("nTarefas"));

        // The file re-evaluates to the same objective.
        const Saida av = Rodar({"--pasta", raiz, "avaliar-diaria", "--esd", esd.string()});
        ASSERT_EQ(av.status, 0) << av.erro;
        EXPECT_EQ(av.chaves.at("fObj"), s.chaves.at("fObj"));
        EXPECT_EQ(av.chaves.at("viavel"), s.chaves.at("viavel"));
    }
}

// Refused inputs and runs: the application's message on standard error,
// status 1, no summary.
TEST(QztCli, FalhasComStatus1) {
    // One refused run: a label, a change made to the fresh folder before running, the command
    // arguments, and a fragment of the expected message.
    struct Caso {
        const char* nome;
        std::function<void(teste::PastaTeste&)> preparar;
        std::vector<std::string> args;
        std::string mensagem;
    };
    const std::string vei = kVei.string();
    // The third field of the TED record is nTrip. Zero crews or a single crew leave the annealing
    // nothing to do, and each gives its own message.
    std::vector<Caso> casos = {
        {"vei inexistente", [](teste::PastaTeste&) {}, {"diaria", "--vei", "nao.vei", "--tipo", "U"},
         "erro: O arquivo da programação de veículos (.vei) não pode ser aberto!"},
        {"vei malformado", [](teste::PastaTeste& p) { p.Escrever("m.vei", "Linha 1\n1 10 5:00 20 x 0 3 5\n"); },
         {"diaria", "--vei", "@/m.vei", "--tipo", "U"}, "registro de viagem inválido na linha 2"},
        {"nTrip zero",
         [](teste::PastaTeste& p) { p.Escrever("Arquivos/QZT_ED.par", "TED\t660\t0\t5\t20\t60\t30\t600\t420\t120"); },
         {"diaria", "--vei", vei, "--tipo", "U"}, kMsgSemTripulacoes},
        {"uma tripulação só",
         [](teste::PastaTeste& p) { p.Escrever("Arquivos/QZT_ED.par", "TED\t660\t1\t5\t20\t60\t30\t600\t420\t120"); },
         {"diaria", "--vei", vei, "--tipo", "U"}, "Nenhum movimento é possível"},
        {"arquivo de parâmetros ausente", [](teste::PastaTeste& p) { fs::remove(p.Arquivos() / "Pesos_ED.par"); },
         {"diaria", "--vei", vei, "--tipo", "U"}, "erro: O arquivo 'Pesos_ED.par' não pode ser aberto!"},
        {"sem pasta Resultados", [](teste::PastaTeste& p) { fs::remove_all(p.Resultados()); },
         {"diaria", "--vei", vei, "--tipo", "D"}, "erro: O arquivo EsDF.txt não pode ser aberto!"},
        {"esd inexistente", [](teste::PastaTeste&) {}, {"avaliar-diaria", "--esd", "nao.esd"},
         "erro: O arquivo que contém a escala diária não pode ser aberto!"},
        {"esd incompleto", [](teste::PastaTeste& p) { p.Escrever("c.esd", "\n*  ESCALA DIÁRIA - Dias úteis\n"); },
         {"avaliar-diaria", "--esd", "@/c.esd"}, "termina antes de \"FIM\""},
    };
#ifdef QZT_SEM_DESENHO
    // This case is checked only in builds compiled without drawing support.
    casos.push_back({"desenhar num build sem Qt", [](teste::PastaTeste&) {},
                     {"desenhar", "--esd", "a.esd", "--saida", "a.svg"},
                     "erro: O comando desenhar não está disponível nesta compilação (sem Qt)."});
#endif
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case gets its own folder, so one case's removed or rewritten files never reach the
        // next.
        Ambiente amb;
        c.preparar(amb.pasta);
        // Prepends the base folder and expands the "@/" paths of the case.
        const Saida s = Rodar(Argumentos(amb.pasta, c.args));
        EXPECT_EQ(s.status, 1);
        EXPECT_NE(s.erro.find(c.mensagem), std::string::npos) << s.erro;
        EXPECT_TRUE(s.saida.empty()) << s.saida;
    }
}


// A parameter file with a value the dialogs refuse stops every command before
// any work: exit 1 and a message naming the file and the field, nothing written.
// (nTrip 2147483647 once ended in std::bad_alloc; the annealing settings below
// once ran without end.)
TEST(QztCli, ParametrosForaDasRegrasSaoRecusadosAntesDeQualquerTrabalho) {
    const std::string vei = kVei.string();
    const std::vector<std::string> diaria = {"diaria", "--vei", vei, "--tipo", "U"};
    // x.esd never exists. The refusal comes before any input is read, so the file is never needed.
    const std::vector<std::string> mensal = {"mensal", "--du", "@/x.esd", "--sab", "@/x.esd", "--df", "@/x.esd",
                                             "--mes", "3/2003"};
    // One refused parameter file: its name under Arquivos, the whole content written there, the
    // command run, and a fragment of the message.
    const struct {
        const char* arquivo;
        const char* conteudo;
        std::vector<std::string> args;
        const char* mensagem;
    } casos[] = {
        {"QZT_ED.par", "TED\t660\t2147483647\t5\t20\t60\t30\t600\t420\t120", diaria,
         "erro: O arquivo 'QZT_ED.par' tem um valor não permitido para nTrip no registro TED: '2147483647'!"},
        {"SimAnn.par", "SAN\t2000\t1.5\t100\t1\t10\ttrue\tfalse", diaria, "'SimAnn.par' tem um valor não permitido para tR"},
        {"SimAnn.par", "SAN\t2000\t0.8\t100\t0\t10\ttrue\tfalse", diaria, "'SimAnn.par' tem um valor não permitido para tC"},
        {"SimAnn.par", "SAN\t2000\t0.8\t100\t1\t10\tfalse\tfalse", {"avaliar-diaria", "--esd", "@/x.esd"},
         "'SimAnn.par' tem um valor não permitido para cpTC, cpTMP"},
        {"Pesos_ED.par", "PED\t50\t400\t1\t50\t2\t100\t300\t5\t100\t2\t10\t-200", diaria, "para pETDP"},
        {"QZT_EM.par", "TEM\t660\t120\t1440", mensal, "'QZT_EM.par' tem um valor não permitido para hLTPT"},
        {"Pesos_EM.par", "PEM\t10\t2\t50\t100\t2147483647", mensal, "para pNTPT"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conteudo);
        Ambiente amb;
        amb.pasta.Escrever(std::string("Arquivos/") + c.arquivo, c.conteudo);
        const Saida s = Rodar(Argumentos(amb.pasta, c.args));
        EXPECT_EQ(s.status, 1);
        EXPECT_NE(s.erro.find(c.mensagem), std::string::npos) << s.erro;
        // Refused before reading the input: no second message.
        EXPECT_EQ(s.erro.find("erro:"), s.erro.rfind("erro:")) << s.erro;
        EXPECT_TRUE(s.saida.empty()) << s.saida;
        // Nothing at all reaches Resultados.
        EXPECT_TRUE(fs::is_empty(amb.pasta.Resultados()));
    }
}

}  // namespace
}  // namespace qzt

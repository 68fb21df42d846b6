#pragma once
// The batch tool's commands and what they share: the parsed options, the
// output streams with the message port, the exit statuses, and the pieces
// every command uses (parameter files, line groups, the run's progress).
#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/mensagens.h"
#include "modelo/escdiaria.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"
#include "otimizacao/simann.h"

namespace qzt::cli {

// Exit statuses.
inline constexpr int kSucesso = 0;
inline constexpr int kFalha = 1;         // input refused, run refused, report not written
inline constexpr int kUsoIncorreto = 2;  // wrong usage

// Wrong usage: the message is printed with the usage text, exit status 2.
class ErroUso : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options of one command, in the order given ("--vei" -> "a.vei").
class Opcoes {
public:
    std::vector<std::pair<std::string, std::string>> pares;

    // The value of an option given at most once; nullptr when absent.
    const std::string* Valor(std::string_view nome) const;
    // The value of a required option (ErroUso when absent).
    const std::string& Obrigatoria(std::string_view nome) const;
    // Every value of a repeatable option, in order.
    std::vector<std::string> Valores(std::string_view nome) const;
};

// Where a command writes: `saida` for the final `key: value` lines, `erro`
// for progress and messages (through `porta`, as the application shows them).
struct Contexto {
    std::ostream& saida;
    std::ostream& erro;
    PortaFluxo& porta;
};

// One command of the dispatch table.
struct Comando {
    const char* nome;
    const char* uso;                   // usage line, without the program name
    std::vector<const char*> opcoes;   // accepted options; a trailing '*' marks a repeatable one
    int (*executar)(const Opcoes&, Contexto&);
};

// The value of --semente as an unsigned integer (ErroUso when malformed).
uint64_t LerSemente(const std::string& texto);

// Prints the run's progress on `erro`: one line at the start of a temperature
// level, at most one a second.
class ObservadorCli : public ObservadorSA {
public:
    explicit ObservadorCli(std::ostream& erro) : erro_(erro) {}
    void MostrarAtual(int64_t) override {}
    void MostrarMelhor(int64_t) override {}
    void InicioNivel(int64_t nivel, long double T, int64_t fCur, int64_t fBest, double tExecDias) override;
    void MostrarFim(double, long double) override {}
    // Turns an interrupt request (Ctrl+C) into `interromper` of the run.
    void ProcessarEventos() override;
    void AcompanharInterrupcao(TSimAnn* sa) { sa_ = sa; }

private:
    std::ostream& erro_;
    double ultimo_ = -1;
    TSimAnn* sa_ = nullptr;
};

// Ctrl+C during a run: while an object of this class lives, the first press
// asks the run to stop (the best solution found is still written), the second
// ends the program. The previous handling is restored at the end.
class GuardaInterrupcao {
public:
    GuardaInterrupcao();
    ~GuardaInterrupcao();
    GuardaInterrupcao(const GuardaInterrupcao&) = delete;
    GuardaInterrupcao& operator=(const GuardaInterrupcao&) = delete;
    // Whether Ctrl+C came since the guard was set (for runs that poll).
    static bool Pedida();

private:
    void (*anterior_)(int);
};

// Loads the parameter sets from their .par files under Arquivos/, in the order
// given; each failure shows its own message. True when all were read.
template <class... Conj>
bool CarregarParametros(PortaMensagens& porta, Conj&... conjuntos) {
    bool ok = true;
    ((ok = conjuntos.LerPar(porta) && ok), ...);
    return ok;
}

// An evaluation command: the parameters, weights and run state from their .par
// files, then `ler` reads the schedule and evaluates it with them, the run
// state is reset and `relatar` writes the result report and the summary.
// kFalha when a step fails (its message already shown).
template <class Par, class Pesos, class Ler, class Relatar>
int AvaliarEscalaLida(PortaMensagens& porta, Ler ler, Relatar relatar) {
    Par par;
    Pesos pesos;
    TSimAnn sa;
    if (!CarregarParametros(porta, par, pesos, sa)) return kFalha;
    if (!ler(par, pesos)) return kFalha;
    sa.Reiniciar();
    return relatar(par, pesos, sa) ? kSucesso : kFalha;
}

// The path an optional option names; empty (the default place) without it.
inline std::filesystem::path Caminho(const std::string* s) {
    return s ? std::filesystem::path(*s) : std::filesystem::path();
}

// "12.345": seconds with three decimals and a '.' separator.
std::string TextoSegundos(double dias);

// The line groups of the --grupo options, checked for what can be checked
// before reading (ErroUso otherwise), and the grouping step: ".0" on every
// label, then groups 1, 2, ... in order (ErroUso for a line not in the schedule).
std::vector<std::vector<std::string>> LerGrupos(const Opcoes& op);
void AgruparLinhas(TEscDiaria& esc, const std::vector<std::vector<std::string>>& grupos);

// The daily parameters and weights of the base folder, and the daily schedule
// `esd` read and grouped (AgruparLinhas). False after the reader's message.
bool LerEscDiariaAgrupada(const std::string& esd, const std::vector<std::vector<std::string>>& grupos,
                          PortaMensagens& porta, TParQztED& par, TPesosED& pesos, TEscDiaria& esc);

// The monthly parameters and weights of the base folder, and the roster of
// the auxiliary file `aux` (comandos_mensais.cpp). False after the reader's
// message.
bool LerAuxComParametros(const std::string& aux, PortaMensagens& porta, TParQztEM& par, TPesosEM& pesos,
                         TEscMensal& esc, TEstruturaMes& estMes);

// The daily commands (comandos_diarios.cpp).
int ExecutarDiaria(const Opcoes& op, Contexto& ctx);
int ExecutarAvaliarDiaria(const Opcoes& op, Contexto& ctx);

// The monthly commands (comandos_mensais.cpp).
int ExecutarMensal(const Opcoes& op, Contexto& ctx);
int ExecutarAvaliarMensal(const Opcoes& op, Contexto& ctx);

// The exchange formats (comandos_gtfs.cpp): GTFS import, spreadsheet export.
int ExecutarImportarGtfs(const Opcoes& op, Contexto& ctx);
int ExecutarExportar(const Opcoes& op, Contexto& ctx);
// The pictures (comandos_desenho.cpp, in its own library: it needs Qt GUI).
int ExecutarDesenhar(const Opcoes& op, Contexto& ctx);

// The whole tool: `args` without the program name. Returns the exit status.
int ExecutarCli(const std::vector<std::string>& args, std::ostream& saida, std::ostream& erro);

}  // namespace qzt::cli

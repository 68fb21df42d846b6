// qzt_cli: the batch front end over the same core as the desktop application.
// Option parsing and the dispatch table; each command lives in its own file,
// main() in qzt_cli.cpp.
#include <csignal>
#include <iostream>
#include <string>
#include <vector>

#include "base/arquivos.h"
#include "base/formato.h"
#include "cli/comandos.h"

namespace qzt::cli {

namespace {

// The commands. A new command is one line here and a function elsewhere.
const std::vector<Comando>& Comandos() {
    // A function-local static, built on first call and shared by MostrarUso, AcharComando and
    // ExecutarCli. Each entry holds a name, a usage line, the accepted options and a handler. An
    // option ending in '*' may be repeated and one ending in '!' is a switch with no value;
    // LerOpcoes strips the suffix before comparing.
    static const std::vector<Comando> comandos = {
        {"diaria",
         "diaria --vei ARQ.vei --tipo U|D|S [--grupo L1,L2,...]... [--saida ARQ.esd] [--resultado ARQ.red] "
         "[--semente N] [--metodo sa|exato] [--tempo-limite SEGUNDOS] [--somente-validas] [--linhas N]",
         {"--vei", "--tipo", "--grupo*", "--saida", "--resultado", "--semente", "--metodo", "--tempo-limite",
          "--somente-validas!", "--linhas"},
         ExecutarDiaria},
        {"avaliar-diaria", "avaliar-diaria --esd ARQ.esd [--grupo L1,L2,...]... [--resultado ARQ.red]",
         {"--esd", "--grupo*", "--resultado"},
         ExecutarAvaliarDiaria},
        {"mensal",
         "mensal --du ARQ.esd --sab ARQ.esd --df ARQ.esd --mes M/AAAA [--feriados D,D,...] [--saida ARQ.esm] "
         "[--resultado ARQ.rem] [--semente N] [--metodo sa|otimo]",
         {"--du", "--sab", "--df", "--mes", "--feriados", "--saida", "--resultado", "--semente", "--metodo"},
         ExecutarMensal},
        {"avaliar-mensal", "avaliar-mensal --aux ARQ.aux [--resultado ARQ.rem]", {"--aux", "--resultado"},
         ExecutarAvaliarMensal},
        {"importar-gtfs",
         "importar-gtfs --feed FEED(.zip|pasta) --data AAAA-MM-DD [--rotas R1,R2,...] --saida ARQ.vei "
         "[--pontos terminais|horarios] [--raio METROS] [--saida-garagem MIN] [--recolhida MIN] "
         "[--intervalo-garagem MIN] [--blocos feed|otimizar] [--espera-minima MIN] [--deslocamento-max MIN] "
         "[--velocidade KMH]",
         {"--feed", "--data", "--rotas", "--saida", "--pontos", "--raio", "--saida-garagem", "--recolhida",
          "--intervalo-garagem", "--blocos", "--espera-minima", "--deslocamento-max", "--velocidade"},
         ExecutarImportarGtfs},
        {"exportar", "exportar (--esd ARQ.esd [--grupo L1,L2,...]... | --aux ARQ.aux) --saida ARQ.csv|ARQ.xlsx",
         {"--esd", "--aux", "--saida", "--grupo*"},
         ExecutarExportar},
        {"desenhar",
         "desenhar (--esd ARQ.esd [--grupo L1,L2,...]... [--visao tripulacao|veiculo] [--cor veiculo|linha] | "
         "--aux ARQ.aux) --saida ARQ.svg|ARQ.png|ARQ.pdf",
         {"--esd", "--aux", "--saida", "--grupo*", "--visao", "--cor"},
         ExecutarDesenhar},
    };
    return comandos;
}

// Prints one usage line per table entry, in table order, so the help text follows the table.
void MostrarUso(std::ostream& o) {
    o << "uso: qzt_cli [--pasta DIR] <comando> [opções]\n";
    for (const auto& c : Comandos()) o << "       qzt_cli [--pasta DIR] " << c.uso << "\n";
    o << "       qzt_cli --help | --version\n"
         "--pasta DIR: pasta com Arquivos/ (parâmetros) e Resultados/ (relatórios); padrão: a pasta do "
         "executável, ou $XDG_DATA_HOME/qzt (~/.local/share/qzt) no programa instalado.\n";
}

// Linear search by exact name. The pointer refers into the static table, so it stays valid for the
// whole program; an unknown name gives nullptr, which ExecutarCli turns into a usage error.
const Comando* AcharComando(const std::string& nome) {
    for (const auto& c : Comandos()) {
        if (nome == c.nome) return &c;
    }
    return nullptr;
}

// Splits the options of `cmd` into pairs, checking names, values and repeats.
Opcoes LerOpcoes(const Comando& cmd, const std::vector<std::string>& args, size_t inicio, std::string& pasta) {
    Opcoes op;
    // Walks the arguments after the command name. For example, with "diaria", "--grupo A --grupo
    // B" yields two pairs, while "--vei x --vei y" throws.
    for (size_t i = inicio; i < args.size(); ++i) {
        const std::string& nome = args[i];
        bool aceita = false, repetivel = false, semValor = false;
        for (std::string_view o : cmd.opcoes) {
            const bool rep = !o.empty() && o.back() == '*';
            const bool chave = !o.empty() && o.back() == '!';  // a switch: takes no value
            // Only the local string_view is shortened; the table entry itself is unchanged.
            if (rep || chave) o.remove_suffix(1);
            if (nome == o) {
                aceita = true;
                repetivel = rep;
                semValor = chave;
            }
        }
        // --pasta is accepted after the command even though no command lists it. Its value goes
        // into the caller's pasta rather than op, so a --pasta given before the command and
        // another after it count as a repeat.
        const bool ehPasta = nome == "--pasta";
        if (!aceita && !ehPasta) throw ErroUso("opção desconhecida para " + std::string(cmd.nome) + ": " + nome);
        if (semValor) {
            // A switch is stored with the value "1", so a second occurrence is found and rejected.
            if (op.Valor(nome)) throw ErroUso("a opção " + nome + " foi dada mais de uma vez");
            op.pares.emplace_back(nome, "1");
            continue;
        }
        // The next argument is taken verbatim as the value even when it starts with "--": "--saida
        // --vei" makes "--vei" the output file.
        if (i + 1 >= args.size()) throw ErroUso("falta o valor da opção " + nome);
        const std::string& valor = args[++i];
        if (ehPasta) {
            if (!pasta.empty()) throw ErroUso("a opção --pasta foi dada mais de uma vez");
            pasta = valor;
            continue;
        }
        if (!repetivel && op.Valor(nome)) throw ErroUso("a opção " + nome + " foi dada mais de uma vez");
        op.pares.emplace_back(nome, valor);
    }
    return op;
}

}  // namespace

// Reads any leading --pasta pair, then --help/-h/--version, then looks up the command, parses its
// options, sets the base folder and runs it. Only ErroUso is caught: it prints the message and the
// usage to erro and returns kUsoIncorreto, while other exceptions reach the caller.
int ExecutarCli(const std::vector<std::string>& args, std::ostream& saida, std::ostream& erro) {
    PortaFluxo porta(erro);
    try {
        std::string pasta;
        size_t i = 0;
        // The loop runs again only so that a second leading --pasta can be rejected.
        while (i < args.size() && args[i] == "--pasta") {
            if (i + 1 >= args.size()) throw ErroUso("falta o valor da opção --pasta");
            if (!pasta.empty()) throw ErroUso("a opção --pasta foi dada mais de uma vez");
            pasta = args[i + 1];
            i += 2;
        }
        // Empty arguments, or nothing but --pasta, end here.
        if (i >= args.size()) throw ErroUso("falta o comando");
        // Help is recognised only in the command position; after a command it would be an unknown
        // option.
        if (args[i] == "--help" || args[i] == "-h") {
            MostrarUso(saida);
            return kSucesso;
        }
        if (args[i] == "--version") {
            saida << "qzt_cli " << QZT_VERSAO << "\n";
            return kSucesso;
        }
        const Comando* cmd = AcharComando(args[i]);
        if (!cmd) throw ErroUso("comando desconhecido: " + args[i]);
        // Options are parsed before DefinirPastaBase, so a usage error leaves the base folder
        // unchanged.
        const Opcoes op = LerOpcoes(*cmd, args, i + 1, pasta);
        if (!pasta.empty()) DefinirPastaBase(pasta);
        // A run ends with its save: a Resultados/ that cannot take the fixed
        // reports does not cost the files the user named.
        GravarSemResultados(true);
        Contexto ctx{saida, erro, porta};
        // The command's return value becomes the process status.
        return cmd->executar(op, ctx);
    } catch (const ErroUso& e) {
        erro << "qzt_cli: " << e.what() << "\n";
        MostrarUso(erro);
        return kUsoIncorreto;
    }
}

}  // namespace qzt::cli

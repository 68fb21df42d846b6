// qzt_gerar_gtfs: writes a synthetic GTFS feed to a folder or a .zip archive.
// Exit status 0 on success, 1 when it cannot be written, 2 on a bad command line.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "gerador/gerador_gtfs.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    qzt::OpcoesGeradorGtfs op;
    std::string saida;
    // Usage text, printed to standard output for --help and to standard error after every
    // command-line error.
    auto uso = [] {
        return "uso: qzt_gerar_gtfs --saida PASTA|ARQ.zip [--rotas N (10)] [--paradas N (20)] [--semente N (1)]\n"
               "Viagens de dia útil: 2024-01-02 ... (serviço DU de segunda a sexta de 2024, exceto 2024-05-01).\n";
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << uso();
            return 0;
        }
        // Each option other than --help takes the next argument as its value, so an option in the
        // last position is an error with exit status 2.
        if (i + 1 >= args.size()) {
            std::cerr << "qzt_gerar_gtfs: falta o valor de " << a << "\n" << uso();
            return 2;
        }
        // Pre-increment consumes the value, so the loop resumes at the next option.
        const std::string& v = args[++i];
        char* fim = nullptr;
        const long long n = std::strtoll(v.c_str(), &fim, 10);
        // Only a whole decimal string in [0, 1000000] counts as a number. For example, "12x"
        // leaves `fim` on 'x' and "-3" fails `n >= 0`. The empty check is needed because strtoll
        // on "" leaves `fim` at the terminator.
        const bool numero = !v.empty() && *fim == '\0' && n >= 0 && n <= 1000000;
        // --saida takes any text. A numeric option whose value is not a number falls through to
        // the error branch.
        if (a == "--saida") {
            saida = v;
        } else if (numero && a == "--rotas") {
            op.nRotas = static_cast<int32_t>(n);
        } else if (numero && a == "--paradas") {
            op.paradas = static_cast<int32_t>(n);
        } else if (numero && a == "--semente") {
            op.semente = static_cast<uint64_t>(n);
        } else {
            std::cerr << "qzt_gerar_gtfs: opção ou valor inválido: " << a << " " << v << "\n" << uso();
            return 2;
        }
    }
    // Options are checked only after the whole line is read, so a repeated option keeps its last
    // value.
    const std::string motivo = qzt::ValidarOpcoes(op);
    // A missing --saida is reported before any reason from the validation.
    if (saida.empty() || !motivo.empty()) {
        std::cerr << "qzt_gerar_gtfs: " << (saida.empty() ? std::string("falta --saida") : motivo) << "\n" << uso();
        return 2;
    }
    const qzt::FeedGerado feed = qzt::GerarFeedGtfs(op);
    std::string erro;
    if (!qzt::GravarFeedGtfs(feed, saida, erro)) {
        std::cerr << "qzt_gerar_gtfs: " << erro << "\n";
        return 1;
    }
    std::cout << "viagensDiaUtil: " << feed.viagensDiaUtil << "\nblocosDiaUtil: " << feed.blocosDiaUtil << "\n";
    return 0;
}

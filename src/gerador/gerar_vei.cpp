// qzt_gerar_vei: writes a synthetic vehicle schedule (.vei) to a file or to
// standard output. Exit status 0 on success, 1 when the file cannot be written,
// 2 on a bad command line.
#include "base/escritor.h"
#include "gerador/gerador_vei.h"

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    qzt::OpcoesGerador op;
    std::string saida;
    bool ajuda = false;
    std::string erro;
    if (!qzt::InterpretarArgumentos(args, op, saida, ajuda, erro)) {
        std::cerr << "qzt_gerar_vei: " << erro << "\nUse --help para ver as opções.\n";
        return 2;
    }
    if (ajuda) {
        std::cout << qzt::TextoAjuda();
        return 0;
    }
    const qzt::ProgVeiGerada prog = qzt::GerarProgVei(op);
    qzt::EscritorTexto escritor;
    escritor << prog.texto;
    if (saida.empty()) {
        const std::string& bytes = escritor.Bytes();
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() || std::fflush(stdout) != 0) {
            std::cerr << "qzt_gerar_vei: não foi possível escrever na saída padrão\n";
            return 1;
        }
        return 0;
    }
    if (!escritor.Gravar(saida, &erro)) {
        std::cerr << "qzt_gerar_vei: não foi possível gravar " << saida << ": " << erro << "\n";
        return 1;
    }
    std::cerr << saida << ": " << prog.nVeiculos << " veículos (" << prog.nVeiculosPico << " só nos picos), "
              << prog.nBlocos << " blocos, " << prog.nLinhas << " linhas, " << prog.nViagens << " viagens\n";
    return 0;
}

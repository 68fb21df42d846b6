#pragma once
// Runs the batch tool in the test's process, as a user runs qzt_cli: its exit
// status, what it wrote to each stream, and its "key: value" lines.
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "cli/comandos.h"

namespace qzt::teste {

struct Saida {
    int status;
    std::string saida, erro;
    std::map<std::string, std::string> chaves;
};

inline Saida Rodar(const std::vector<std::string>& args) {
    std::ostringstream o, e;
    Saida s;
    s.status = cli::ExecutarCli(args, o, e);
    s.saida = o.str();
    s.erro = e.str();
    std::istringstream linhas(s.saida);
    std::string l;
    while (std::getline(linhas, l)) {
        const size_t p = l.find(": ");
        if (p != std::string::npos) s.chaves[l.substr(0, p)] = l.substr(p + 2);
    }
    return s;
}

}  // namespace qzt::teste

// qzt_cli's main(): the arguments to ExecutarCli (main.cpp), its status out.
#include <iostream>
#include <string>
#include <vector>

#include "cli/comandos.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int status = qzt::cli::ExecutarCli(args, std::cout, std::cerr);
    std::cout.flush();
    return status;
}

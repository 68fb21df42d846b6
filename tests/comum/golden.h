#pragma once
// Golden files: exact bytes kept under tests/dados. Setting QZT_ATUALIZAR_GOLDEN=1
// rewrites them from the current output (then review the diff by eye).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "comum/pasta_teste.h"

namespace qzt::teste {

inline std::filesystem::path CaminhoGolden(const std::string& nome) {
    return std::filesystem::path(QZT_TESTES_FONTE) / "dados" / nome;
}

// Compares `obtido` with the golden file `nome`, showing the first difference.
inline void CompararComGolden(const std::string& nome, const std::string& obtido) {
    const auto caminho = CaminhoGolden(nome);
    const char* atualizar = std::getenv("QZT_ATUALIZAR_GOLDEN");
    if (atualizar && std::string(atualizar) == "1") {
        std::ofstream(caminho, std::ios::binary | std::ios::trunc) << obtido;
    }
    const std::string esperado = LerBytes(caminho);
    ASSERT_FALSE(esperado.empty()) << "sem o arquivo " << caminho;
    if (esperado == obtido) return;
    size_t i = 0;
    while (i < esperado.size() && i < obtido.size() && esperado[i] == obtido[i]) ++i;
    ADD_FAILURE() << nome << " difere a partir do byte " << i << ":\n esperado: "
                  << esperado.substr(i > 40 ? i - 40 : 0, 80) << "\n obtido:   " << obtido.substr(i > 40 ? i - 40 : 0, 80);
}

}  // namespace qzt::teste

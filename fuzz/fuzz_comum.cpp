/*
 * Gives each fuzzing process its own base folder in the temporary directory, named by its process
 * id, and writes input bytes to files there; GravarEntrada goes through PastaFuzz, so the folder
 * exists before the first write.
 */
#include "fuzz_comum.h"

#include "base/arquivos.h"

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace qzt::fuzz {

namespace fs = std::filesystem;

const fs::path& PastaFuzz() {
    static const fs::path pasta = [] {
        fs::path p = fs::temp_directory_path() / ("qzt_fuzz_" + std::to_string(::getpid()));
        fs::create_directories(p / "Arquivos");
        fs::create_directories(p / "Resultados");
        DefinirPastaBase(p);
        // Removed when the process ends normally (a crash leaves it for a look).
        static const std::string* remover = new std::string(p.string());
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(*remover, ec);
        });
        return p;
    }();
    return pasta;
}

fs::path GravarEntrada(const char* relativo, const uint8_t* dados, size_t n) {
    const fs::path p = PastaFuzz() / relativo;
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(dados), static_cast<std::streamsize>(n));
    return p;
}

}  // namespace qzt::fuzz

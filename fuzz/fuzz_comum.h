#pragma once
// Shared by the fuzz targets: a private base folder (Arquivos/, Resultados/)
// made once per process, and a way to put the input into a file there.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace qzt::fuzz {

// The base folder of this process, created on first use and made current.
const std::filesystem::path& PastaFuzz();

// Writes the input bytes to PastaFuzz()/relativo and returns its path.
std::filesystem::path GravarEntrada(const char* relativo, const uint8_t* dados, size_t n);

}  // namespace qzt::fuzz

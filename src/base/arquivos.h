#pragma once
// Files: the base folder of the installation, whole-file reads, writes that are
// complete or not made at all, and the copy to a user's path.
#include <filesystem>
#include <string>
#include <string_view>

namespace qzt {

// The folder that holds Arquivos/ and Resultados/: the executable's folder,
// unless a front end (the batch tool's --pasta, a test) named another one.
std::filesystem::path PastaBase();
void DefinirPastaBase(const std::filesystem::path& pasta);

// PastaBase()/Arquivos/nome and PastaBase()/Resultados/nome.
std::filesystem::path CaminhoArquivos(std::string_view nome);
std::filesystem::path CaminhoResultados(std::string_view nome);

// Reads a whole file as bytes. False when it cannot be opened or read, or is
// not a regular file (a folder, a pipe, a device).
bool LerArquivoInteiro(const std::filesystem::path& caminho, std::string& bytes);

// Writes bytes to `caminho` through a temporary file in the same folder that is
// flushed to the disk and then renamed over the target: afterwards the target
// holds either the new content in full or what it held before, even after a
// failed write or a power cut. A symbolic link is written through (the file
// it names is replaced); a file that a plain write could not change (read
// only, for a user other than root) is not replaced; a replaced file keeps
// its permissions. False (with `erro` set to the system's reason) when any
// step fails; no temporary file is left behind.
bool GravarArquivoAtomico(const std::filesystem::path& caminho, std::string_view bytes,
                          std::string* erro = nullptr);

// Copies `origem` over `destino` (replacing it) the same way. Copying a file
// onto itself succeeds without touching it.
bool CopiarArquivo(const std::filesystem::path& origem, const std::filesystem::path& destino,
                   std::string* erro = nullptr);

}  // namespace qzt

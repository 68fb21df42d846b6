#pragma once
// Files: the base folder of the installation, whole-file reads, writes that are
// complete or not made at all, and the copy to a user's path.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace qzt {

// The folder that holds Arquivos/ and Resultados/, unless a front end (the
// batch tool's --pasta, a test) named another one: PastaBaseDe() of the
// executable's folder, worked out on the first call.
std::filesystem::path PastaBase();
void DefinirPastaBase(const std::filesystem::path& pasta);

// The base folder of a program in `pastaExecutavel`. A portable copy (an
// Arquivos/ beside the executable, as in a build's bin/) keeps its files
// there. An installed one (the shipped files in <prefix>/share/qzt beside
// <prefix>/bin, where the user cannot write) gets a folder per user,
// $XDG_DATA_HOME/qzt (~/.local/share/qzt when XDG_DATA_HOME is unset or not
// absolute), filled from the shipped folder: every shipped file the user does
// not have is copied (the user's parameter files and samples are never
// replaced), the help README.md and the factory values Arquivos/QZT.dft are
// brought up to the installed version, and an empty Resultados/ is made. New
// folders are private to the user (0700). Without either layout, the
// executable's folder.
std::filesystem::path PastaBaseDe(const std::filesystem::path& pastaExecutavel);

// PastaBase()/Arquivos/nome and PastaBase()/Resultados/nome.
std::filesystem::path CaminhoArquivos(std::string_view nome);
std::filesystem::path CaminhoResultados(std::string_view nome);

// The largest input file the readers take (256 MiB): a larger one is refused
// before it is read, instead of being read whole and copied.
inline constexpr uintmax_t kTamanhoMaximoEntrada = uintmax_t{256} << 20;

// Why a whole-file read failed.
enum class FalhaLeitura { Nenhuma, NaoAbre, Grande };

// Reads a whole file as bytes. False when it cannot be opened or read, is not
// a regular file (a folder, a pipe, a device) or is larger than
// kTamanhoMaximoEntrada; `falha` (when given) says which.
bool LerArquivoInteiro(const std::filesystem::path& caminho, std::string& bytes, FalhaLeitura* falha = nullptr);

// "O arquivo "<caminho>" tem mais de 256 MiB e não foi lido!"
std::string MensagemArquivoGrande(const std::filesystem::path& caminho);

// Writes files so that each holds either its new content in full or what it
// held before, even after a failed write, a kill or a power cut; with several
// files, either all of them or none get the new content (a failed rename puts
// back the files already replaced). Prepare every file, then confirm; an
// object destroyed unconfirmed leaves every target as it was.
//
// A target that is a symbolic link is written through (the file it names is
// replaced or, for a dangling link, created; the link stays). An existing
// regular target is replaced by a temporary file of the same folder, flushed
// to the disk and renamed over it; it keeps its permissions, and a file that
// a plain write could not change (read only, for a user other than root) is
// refused. A character device or a FIFO (/dev/null, a pipe with a reader) is
// written in place as a plain write would, since renaming over it would
// replace the device; a folder, a block device or a socket is refused. The
// temporary is anonymous where the file system offers it (O_TMPFILE) and gets
// a short name only for the rename, so a long target name fits and a killed
// process leaves nothing. Named temporaries are ".qzt-HHHHHHHH-XXXXXX" in the
// target's folder (HHHHHHHH: the 32-bit FNV-1a hash of the target's name in
// hex), locked while their writer lives; one that no live process holds was
// left by a killed writer and is removed by the next write to that target.
class GravacaoAtomica {
public:
    GravacaoAtomica();
    GravacaoAtomica(const GravacaoAtomica&) = delete;
    GravacaoAtomica& operator=(const GravacaoAtomica&) = delete;
    ~GravacaoAtomica();

    // Checks the target and writes the temporary; false (with `erro` set to
    // the system's reason) when it fails.
    bool Preparar(const std::filesystem::path& destino, std::string_view bytes, std::string* erro = nullptr);
    // Replaces every prepared target, in the order prepared; false (with
    // `erro`) after putting back the ones already replaced.
    bool Confirmar(std::string* erro = nullptr);

    struct Item;

private:
    std::vector<Item> itens_;
};

// Writes bytes to `caminho` completely or not at all (one GravacaoAtomica).
// False (with `erro` set to the system's reason) when any step fails; no
// temporary file is left behind.
bool GravarArquivoAtomico(const std::filesystem::path& caminho, std::string_view bytes,
                          std::string* erro = nullptr);

// Copies `origem` over `destino` (replacing it) the same way. Copying a file
// onto itself succeeds without touching it.
bool CopiarArquivo(const std::filesystem::path& origem, const std::filesystem::path& destino,
                   std::string* erro = nullptr);

}  // namespace qzt

#include "base/arquivos.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace qzt {

namespace fs = std::filesystem;

namespace {

fs::path& PastaDefinida() {
    static fs::path pasta;
    return pasta;
}

fs::path PastaDoExecutavel() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return fs::current_path(ec);
    return exe.parent_path();
}

std::string Motivo(int err) { return std::strerror(err); }

}  // namespace

fs::path PastaBase() {
    if (PastaDefinida().empty()) PastaDefinida() = PastaDoExecutavel();
    return PastaDefinida();
}

void DefinirPastaBase(const fs::path& pasta) { PastaDefinida() = pasta; }

fs::path CaminhoArquivos(std::string_view nome) { return PastaBase() / "Arquivos" / fs::path(nome); }

fs::path CaminhoResultados(std::string_view nome) { return PastaBase() / "Resultados" / fs::path(nome); }

bool LerArquivoInteiro(const fs::path& caminho, std::string& bytes) {
    // Only regular files: a folder cannot be read, and a pipe or a device
    // (/dev/zero) would never end.
    std::error_code ec;
    if (!fs::is_regular_file(caminho, ec)) return false;
    std::ifstream f(caminho, std::ios::binary);
    if (!f) return false;
    std::ostringstream ss;
    ss << f.rdbuf();
    if (f.bad()) return false;
    bytes = std::move(ss).str();
    return true;
}

bool GravarArquivoAtomico(const fs::path& destino, std::string_view bytes, std::string* erro) {
    auto falha = [&](const std::string& motivo) {
        if (erro) *erro = motivo;
        return false;
    };
    std::error_code ec;
    // A symbolic link is written through, as a plain write would: the file it
    // names is replaced and the link stays.
    fs::path caminho = destino;
    if (fs::is_symlink(destino, ec)) {
        caminho = fs::weakly_canonical(destino, ec);
        if (ec) return falha(ec.message());
    }
    if (fs::is_directory(caminho, ec)) return falha("o destino é uma pasta");
    // An existing file that a plain write could not change is not replaced
    // either; otherwise the new file takes over its permissions.
    struct stat anterior {};
    const bool existia = ::stat(caminho.c_str(), &anterior) == 0;
    if (existia && ::access(caminho.c_str(), W_OK) != 0) return falha(Motivo(errno));
    fs::path pasta = caminho.parent_path();
    if (pasta.empty()) pasta = ".";
    std::string modelo = (pasta / ("." + caminho.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(modelo.data());
    if (fd < 0) return falha(Motivo(errno));
    const std::string temp = modelo;
    size_t escrito = 0;
    while (escrito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + escrito, bytes.size() - escrito);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return falha(Motivo(err));
        }
        escrito += static_cast<size_t>(n);
    }
    // The permissions of the file replaced, or the usual ones of a new file
    // (mkstemp creates it 0600).
    if (existia) {
        ::fchmod(fd, anterior.st_mode & 07777);
    } else {
        const mode_t mascara = ::umask(0);
        ::umask(mascara);
        ::fchmod(fd, 0666 & ~mascara);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return falha(Motivo(err));
    }
    if (std::rename(temp.c_str(), caminho.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return falha(Motivo(err));
    }
    // Make the rename itself survive a power cut.
    const int fdPasta = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY);
    if (fdPasta >= 0) {
        ::fsync(fdPasta);
        ::close(fdPasta);
    }
    return true;
}

bool CopiarArquivo(const fs::path& origem, const fs::path& destino, std::string* erro) {
    std::error_code ec;
    if (fs::exists(destino, ec) && fs::equivalent(origem, destino, ec)) return true;
    std::string bytes;
    if (!LerArquivoInteiro(origem, bytes)) {
        if (erro) *erro = "não foi possível ler " + origem.string();
        return false;
    }
    return GravarArquivoAtomico(destino, bytes, erro);
}

}  // namespace qzt

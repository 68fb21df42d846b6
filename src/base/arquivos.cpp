#include "base/arquivos.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <cstdlib>
#include <fstream>
#include <pwd.h>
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

// $XDG_DATA_HOME/qzt, or ~/.local/share/qzt ("" without a home folder).
fs::path PastaDoUsuario() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "qzt";
    fs::path casa;
    if (const char* h = std::getenv("HOME"); h && *h) {
        casa = h;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        casa = pw->pw_dir;
    }
    if (casa.empty()) return {};
    return casa / ".local" / "share" / "qzt";
}

// Makes every missing folder of `pasta`, each private to the user (0700).
void CriarPastaPrivada(const fs::path& pasta) {
    fs::path parcial;
    for (const fs::path& parte : pasta) {
        parcial /= parte;
        std::error_code ec;
        if (!fs::exists(parcial, ec)) ::mkdir(parcial.c_str(), 0700);
    }
}

// Copies into `usuario` what the user lacks of the shipped folder `dados`.
void PrepararPastaDoUsuario(const fs::path& dados, const fs::path& usuario) {
    CriarPastaPrivada(usuario / "Resultados");
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dados, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const fs::path relativo = fs::relative(it->path(), dados);
        const fs::path destino = usuario / relativo;
        std::error_code e2;
        if (it->is_directory(e2)) {
            CriarPastaPrivada(destino);
        } else if (it->is_regular_file(e2)) {
            // The help and the factory values belong to the installed
            // version (the program never writes them); the rest is the user's.
            const bool daVersao = relativo == "README.md" || relativo == fs::path("Arquivos") / "QZT.dft";
            if (!fs::exists(destino, e2)) {
                CopiarArquivo(it->path(), destino);
            } else if (daVersao) {
                std::string novo, atual;
                if (LerArquivoInteiro(it->path(), novo) && (!LerArquivoInteiro(destino, atual) || atual != novo)) {
                    CopiarArquivo(it->path(), destino);
                }
            }
        }
    }
}

}  // namespace

fs::path PastaBaseDe(const fs::path& pastaExecutavel) {
    std::error_code ec;
    if (fs::is_directory(pastaExecutavel / "Arquivos", ec)) return pastaExecutavel;
    const fs::path dados = pastaExecutavel.parent_path() / "share" / "qzt";
    if (!fs::is_directory(dados / "Arquivos", ec)) return pastaExecutavel;
    const fs::path usuario = PastaDoUsuario();
    if (usuario.empty()) return pastaExecutavel;
    PrepararPastaDoUsuario(dados, usuario);
    return usuario;
}

fs::path PastaBase() {
    if (PastaDefinida().empty()) PastaDefinida() = PastaBaseDe(PastaDoExecutavel());
    return PastaDefinida();
}

void DefinirPastaBase(const fs::path& pasta) { PastaDefinida() = pasta; }

fs::path CaminhoArquivos(std::string_view nome) { return PastaBase() / "Arquivos" / fs::path(nome); }

fs::path CaminhoResultados(std::string_view nome) { return PastaBase() / "Resultados" / fs::path(nome); }

bool LerArquivoInteiro(const fs::path& caminho, std::string& bytes, FalhaLeitura* falha) {
    auto falhou = [&](FalhaLeitura f) {
        if (falha) *falha = f;
        return false;
    };
    // Only regular files: a folder cannot be read, and a pipe or a device
    // (/dev/zero) would never end.
    std::error_code ec;
    if (!fs::is_regular_file(caminho, ec)) return falhou(FalhaLeitura::NaoAbre);
    std::ifstream f(caminho, std::ios::binary);
    if (!f) return falhou(FalhaLeitura::NaoAbre);
    // The size of the file opened (not of the name, which may change since).
    f.seekg(0, std::ios::end);
    const std::streamoff tamanho = f.tellg();
    if (tamanho < 0) return falhou(FalhaLeitura::NaoAbre);
    if (static_cast<uintmax_t>(tamanho) > kTamanhoMaximoEntrada) return falhou(FalhaLeitura::Grande);
    f.seekg(0, std::ios::beg);
    std::string lidos(static_cast<size_t>(tamanho), '\0');
    f.read(lidos.data(), tamanho);
    if (f.bad() || f.gcount() != tamanho) return falhou(FalhaLeitura::NaoAbre);
    // A file that grew since: the rest, up to the limit.
    char resto[4096];
    while (f.read(resto, sizeof resto) || f.gcount() > 0) {
        lidos.append(resto, static_cast<size_t>(f.gcount()));
        if (lidos.size() > kTamanhoMaximoEntrada) return falhou(FalhaLeitura::Grande);
    }
    if (f.bad()) return falhou(FalhaLeitura::NaoAbre);
    bytes = std::move(lidos);
    if (falha) *falha = FalhaLeitura::Nenhuma;
    return true;
}

std::string MensagemArquivoGrande(const fs::path& caminho) {
    return "O arquivo \"" + caminho.string() + "\" tem mais de " + std::to_string(kTamanhoMaximoEntrada >> 20) +
           " MiB e não foi lido!";
}

namespace {

// The file a path names once every symbolic link on its last component is
// followed (relative links from the link's folder), whether that file exists
// or not. False on a loop or a link that cannot be read.
bool SeguirLigacoes(const fs::path& destino, fs::path& caminho, std::string& motivo) {
    caminho = destino;
    for (int saltos = 0; saltos < 40; ++saltos) {
        struct stat st {};
        if (::lstat(caminho.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        std::error_code ec;
        const fs::path alvo = fs::read_symlink(caminho, ec);
        if (ec) {
            motivo = ec.message();
            return false;
        }
        caminho = alvo.is_absolute() ? alvo : caminho.parent_path() / alvo;
    }
    motivo = Motivo(ELOOP);
    return false;
}

// The prefix of the temporaries of a target: ".qzt-" and eight hex digits of
// a hash of its name, so that the name stays short and a stale temporary can
// be told apart from the temporaries of other targets.
std::string PrefixoTemporario(const fs::path& alvo) {
    uint32_t h = 2166136261u;
    for (const char c : alvo.filename().string()) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    char s[16];
    std::snprintf(s, sizeof s, ".qzt-%08x-", h);
    return s;
}

// Removes the temporaries of this target that no live process holds (each
// writer keeps a lock on its temporary while it exists).
void LimparTemporariosAntigos(const fs::path& pasta, const std::string& prefixo) {
    std::error_code ec;
    for (fs::directory_iterator it(pasta, ec), fim; !ec && it != fim; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        if (nome.size() != prefixo.size() + 6 || nome.compare(0, prefixo.size(), prefixo) != 0) continue;
        const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(it->path().c_str());
        }
        ::close(fd);
    }
}

// A fresh short name in `pasta` for the temporary of a target.
std::string NomeLivre(const fs::path& pasta, const std::string& prefixo) {
    static const char kLetras[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static uint64_t contador = 0;
    uint64_t x = (static_cast<uint64_t>(::getpid()) << 32) ^
                 static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^ ++contador;
    std::string nome = prefixo;
    for (int i = 0; i < 6; ++i) {
        x = x * 6364136223846793005u + 1442695040888963407u;
        nome += kLetras[(x >> 33) % 62];
    }
    return (pasta / nome).string();
}

bool EscreverTudo(int fd, std::string_view bytes, int& err) {
    size_t escrito = 0;
    while (escrito < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + escrito, bytes.size() - escrito);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        escrito += static_cast<size_t>(n);
    }
    return true;
}

void SincronizarPasta(const fs::path& pasta) {
    const int fd = ::open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

struct GravacaoAtomica::Item {
    fs::path alvo;           // the file written (symbolic links followed)
    fs::path pasta;          // its folder
    bool noLugar = false;    // a device or a FIFO: written in place at confirmation
    std::string bytes;       // what is written in place
    int fd = -1;             // the temporary, locked while it exists
    std::string temporario;  // its name once linked ("" while anonymous)
    std::string reserva;     // a second name of the former target, to put it back
    int fdReserva = -1;
    bool existia = false;
    bool trocado = false;    // renamed over the target

    void Descartar() {
        if (!temporario.empty()) ::unlink(temporario.c_str());
        temporario.clear();
        if (fd >= 0) ::close(fd);
        fd = -1;
        if (!reserva.empty()) ::unlink(reserva.c_str());
        reserva.clear();
        if (fdReserva >= 0) ::close(fdReserva);
        fdReserva = -1;
    }
};

GravacaoAtomica::GravacaoAtomica() = default;

GravacaoAtomica::~GravacaoAtomica() {
    for (auto& item : itens_) item.Descartar();
}

bool GravacaoAtomica::Preparar(const fs::path& destino, std::string_view bytes, std::string* erro) {
    auto falha = [&](const std::string& motivo) {
        if (erro) *erro = motivo;
        return false;
    };
    Item item;
    std::string motivo;
    if (!SeguirLigacoes(destino, item.alvo, motivo)) return falha(motivo);
    item.pasta = item.alvo.parent_path();
    if (item.pasta.empty()) item.pasta = ".";
    struct stat anterior {};
    item.existia = ::stat(item.alvo.c_str(), &anterior) == 0;
    if (item.existia) {
        if (S_ISDIR(anterior.st_mode)) return falha("o destino é uma pasta");
        if (S_ISCHR(anterior.st_mode) || S_ISFIFO(anterior.st_mode)) {
            // Written in place at confirmation: renaming over a device or a
            // pipe would replace it with a regular file.
            if (::access(item.alvo.c_str(), W_OK) != 0) return falha(Motivo(errno));
            item.noLugar = true;
            item.bytes.assign(bytes);
            itens_.push_back(std::move(item));
            return true;
        }
        if (!S_ISREG(anterior.st_mode)) return falha("o destino não é um arquivo comum");
        // An existing file that a plain write could not change is not
        // replaced either.
        if (::access(item.alvo.c_str(), W_OK) != 0) return falha(Motivo(errno));
    } else if (errno != ENOENT) {
        return falha(Motivo(errno));
    }
    const std::string prefixo = PrefixoTemporario(item.alvo);
    LimparTemporariosAntigos(item.pasta, prefixo);

    // The permissions of the file replaced, or those a plain write gives a
    // new file.
    const mode_t mascara = ::umask(0);
    ::umask(mascara);
    const mode_t modo = item.existia ? (anterior.st_mode & 07777) : (0666 & ~mascara);
#ifdef O_TMPFILE
    item.fd = ::open(item.pasta.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
#endif
    if (item.fd < 0) {
        // No anonymous file here: a named one, locked at once.
        for (int tentativa = 0; tentativa < 100 && item.fd < 0; ++tentativa) {
            item.temporario = NomeLivre(item.pasta, prefixo);
            item.fd = ::open(item.temporario.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
            if (item.fd < 0 && errno != EEXIST) break;
        }
        if (item.fd < 0) {
            item.temporario.clear();
            return falha(Motivo(errno));
        }
    }
    ::flock(item.fd, LOCK_EX);
    int err = 0;
    if (!EscreverTudo(item.fd, bytes, err) || ::fchmod(item.fd, modo) != 0 || ::fsync(item.fd) != 0) {
        if (err == 0) err = errno;
        item.Descartar();
        return falha(Motivo(err));
    }
    itens_.push_back(std::move(item));
    return true;
}

bool GravacaoAtomica::Confirmar(std::string* erro) {
    const bool varios = itens_.size() > 1;
    int err = 0;
    size_t i = 0;
    for (; i < itens_.size(); ++i) {
        Item& it = itens_[i];
        if (it.noLugar) {
            // O_NONBLOCK: a FIFO nobody reads is refused instead of waiting.
            const int fd = ::open(it.alvo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
            if (fd < 0) {
                err = errno;
                break;
            }
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            const bool ok = EscreverTudo(fd, it.bytes, err);
            ::close(fd);
            if (!ok) break;
            continue;
        }
        // Give the anonymous temporary its short name, still locked.
        if (it.temporario.empty()) {
            const std::string proprio = "/proc/self/fd/" + std::to_string(it.fd);
            const std::string prefixo = PrefixoTemporario(it.alvo);
            bool ligado = false;
            for (int tentativa = 0; tentativa < 100; ++tentativa) {
                it.temporario = NomeLivre(it.pasta, prefixo);
                if (::linkat(AT_FDCWD, proprio.c_str(), AT_FDCWD, it.temporario.c_str(), AT_SYMLINK_FOLLOW) == 0) {
                    ligado = true;
                    break;
                }
                if (errno != EEXIST) break;
            }
            if (!ligado) {
                err = errno;
                it.temporario.clear();
                break;
            }
        }
        // With several files, a second name of each former target, so that a
        // later failure can put it back.
        if (varios && it.existia) {
            const std::string prefixo = PrefixoTemporario(it.alvo);
            bool ligado = false;
            for (int tentativa = 0; tentativa < 100; ++tentativa) {
                it.reserva = NomeLivre(it.pasta, prefixo);
                if (::link(it.alvo.c_str(), it.reserva.c_str()) == 0) {
                    ligado = true;
                    break;
                }
                if (errno != EEXIST) break;
            }
            if (!ligado) {
                err = errno;
                it.reserva.clear();
                break;
            }
            it.fdReserva = ::open(it.reserva.c_str(), O_RDONLY | O_CLOEXEC);
            if (it.fdReserva >= 0) ::flock(it.fdReserva, LOCK_EX);
        }
        if (std::rename(it.temporario.c_str(), it.alvo.c_str()) != 0) {
            err = errno;
            break;
        }
        it.temporario.clear();
        it.trocado = true;
    }
    if (i < itens_.size()) {
        // Put back what was replaced, last first.
        for (size_t j = i; j-- > 0;) {
            Item& it = itens_[j];
            if (!it.trocado) continue;
            if (!it.reserva.empty()) {
                if (std::rename(it.reserva.c_str(), it.alvo.c_str()) == 0) it.reserva.clear();
            } else if (!it.existia) {
                ::unlink(it.alvo.c_str());
            }
            SincronizarPasta(it.pasta);
        }
        for (auto& it : itens_) it.Descartar();
        itens_.clear();
        if (erro) *erro = Motivo(err);
        return false;
    }
    // Make the renames themselves survive a power cut.
    for (auto& it : itens_) {
        if (!it.noLugar) SincronizarPasta(it.pasta);
        it.Descartar();
    }
    itens_.clear();
    return true;
}

bool GravarArquivoAtomico(const fs::path& destino, std::string_view bytes, std::string* erro) {
    GravacaoAtomica g;
    return g.Preparar(destino, bytes, erro) && g.Confirmar(erro);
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

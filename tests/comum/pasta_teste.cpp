/*
 * Builds and removes a throw-away base folder for each test, and reads test data files. The
 * PastaTeste constructor makes a uniquely named folder under the system temp directory, can copy
 * the shipped parameter files into it, and points the process's base folder at it after saving the
 * previous one. The destructor restores that saved folder and deletes the tree. ComoUsuarioComum
 * runs a check in a forked child that first gives up root, and reads the child's answer back
 * through a pipe.
 */
#include "comum/pasta_teste.h"

#include "base/arquivos.h"

#include <atomic>
#include <fstream>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qzt::teste {

namespace fs = std::filesystem;

PastaTeste::PastaTeste(bool comArquivosPadrao) {
    // The pid plus a per-process counter keeps names apart across parallel test processes and
    // across objects in one process, e.g. qzt_teste_4321_0 then qzt_teste_4321_1.
    static std::atomic<int> contador{0};
    raiz_ = fs::temp_directory_path() /
            ("qzt_teste_" + std::to_string(::getpid()) + "_" + std::to_string(contador++));
    // Clears anything left by an earlier run that had the same pid and counter.
    fs::remove_all(raiz_);
    fs::create_directories(raiz_ / "Arquivos");
    fs::create_directories(raiz_ / "Resultados");
    if (comArquivosPadrao) {
        for (const auto& e : fs::directory_iterator(DadoFonte("Arquivos"))) {
            fs::copy_file(e.path(), raiz_ / "Arquivos" / e.path().filename());
        }
    }
    anterior_ = PastaBase();
    DefinirPastaBase(raiz_);
}

PastaTeste::~PastaTeste() {
    DefinirPastaBase(anterior_);
    std::error_code ec;
    // Owner permissions are added back first because a test may have locked files or folders,
    // which would make remove_all fail; the error_code overloads keep the destructor from
    // throwing.
    fs::permissions(raiz_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& e : fs::recursive_directory_iterator(raiz_, ec)) {
        fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
    fs::remove_all(raiz_, ec);
}

void PastaTeste::Escrever(const fs::path& relativo, std::string_view bytes) const {
    const fs::path p = raiz_ / relativo;
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string LerBytes(const fs::path& caminho) {
    std::string b;
    if (!LerArquivoInteiro(caminho, b)) return {};
    return b;
}

fs::path DadoFonte(std::string_view relativo) { return fs::path(QZT_DADOS_FONTE) / fs::path(relativo); }

std::string ComoUsuarioComum(const std::function<std::string()>& f) {
    // When not running as root, permission bits already apply, so f runs in this process.
    if (::geteuid() != 0) return f();
    int canal[2];
    if (::pipe(canal) != 0) return "pipe falhou";
    const pid_t filho = ::fork();
    if (filho == 0) {
        ::close(canal[0]);
        const bool deixou = ::setgroups(0, nullptr) == 0 && ::setgid(65534) == 0 && ::setuid(65534) == 0;
        std::string r = deixou ? f() : "não deixou de ser root";
        // An empty answer is sent as "ok", so the parent can tell success apart from a child that
        // wrote nothing; the return below maps "ok" back to "".
        if (r.empty()) r = "ok";
        [[maybe_unused]] const ssize_t n = ::write(canal[1], r.data(), r.size());
        ::_exit(0);
    }
    ::close(canal[1]);
    std::string r;
    char buf[512];
    ssize_t n;
    while ((n = ::read(canal[0], buf, sizeof buf)) > 0) r.append(buf, static_cast<size_t>(n));
    ::close(canal[0]);
    int estado = 0;
    ::waitpid(filho, &estado, 0);
    return r == "ok" ? "" : (r.empty() ? "o processo filho falhou" : r);
}

}  // namespace qzt::teste

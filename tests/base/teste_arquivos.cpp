#include "base/arquivos.h"
#include "base/leitor.h"
#include "comum/pasta_teste.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <cstdio>
#include <thread>
#include <vector>

namespace qzt {
namespace {

namespace fs = std::filesystem;
using teste::LerBytes;
using teste::PastaTeste;

TEST(Arquivos, PastaBaseGuardaArquivosEResultados) {
    PastaTeste pasta(false);
    EXPECT_EQ(PastaBase(), pasta.Raiz());
    EXPECT_EQ(CaminhoArquivos("QZT.dft"), pasta.Raiz() / "Arquivos" / "QZT.dft");
    EXPECT_EQ(CaminhoResultados("EsDU.txt"), pasta.Raiz() / "Resultados" / "EsDU.txt");
}

// Sets an environment variable for the life of the object.
class Ambiente {
public:
    Ambiente(const char* nome, const char* valor) : nome_(nome) {
        if (const char* v = std::getenv(nome)) anterior_ = v;
        if (valor) {
            ::setenv(nome, valor, 1);
        } else {
            ::unsetenv(nome);
        }
    }
    ~Ambiente() {
        if (anterior_) {
            ::setenv(nome_, anterior_->c_str(), 1);
        } else {
            ::unsetenv(nome_);
        }
    }
    Ambiente(const Ambiente&) = delete;
    Ambiente& operator=(const Ambiente&) = delete;

private:
    const char* nome_;
    std::optional<std::string> anterior_;
};

// The three layouts: a portable copy keeps its folder; an installed one gets
// a folder per user (XDG_DATA_HOME, or HOME when that is unset or relative),
// filled from <prefix>/share/qzt without replacing what the user changed.
TEST(Arquivos, PastaBasePortatilOuPorUsuario) {
    PastaTeste raiz(false);
    const fs::path portatil = raiz.Raiz() / "portatil" / "bin";
    raiz.Escrever("portatil/bin/Arquivos/QZT.dft", "portatil");
    const fs::path instalado = raiz.Raiz() / "usr" / "bin";
    fs::create_directories(instalado);
    raiz.Escrever("usr/share/qzt/Arquivos/QZT.dft", "fabrica 1");
    raiz.Escrever("usr/share/qzt/Arquivos/QZT_ED.par", "padrao 1");
    raiz.Escrever("usr/share/qzt/Amostras/a.vei", "amostra");
    raiz.Escrever("usr/share/qzt/README.md", "ajuda 1");
    const fs::path casa = raiz.Raiz() / "casa";
    const fs::path xdg = raiz.Raiz() / "xdg";
    Ambiente home("HOME", casa.c_str());

    EXPECT_EQ(PastaBaseDe(portatil), portatil);
    EXPECT_EQ(PastaBaseDe(raiz.Raiz() / "solto"), raiz.Raiz() / "solto");
    EXPECT_FALSE(fs::exists(casa));

    struct Caso {
        const char* xdgDataHome;
        fs::path esperada;
    };
    for (const Caso& c : {Caso{nullptr, casa / ".local" / "share" / "qzt"}, Caso{"relativa", casa / ".local" / "share" / "qzt"},
                          Caso{xdg.c_str(), xdg / "qzt"}}) {
        SCOPED_TRACE(c.esperada.string());
        Ambiente dados("XDG_DATA_HOME", c.xdgDataHome);
        const fs::path u = PastaBaseDe(instalado);
        ASSERT_EQ(u, c.esperada);
        EXPECT_EQ(LerBytes(u / "Arquivos" / "QZT_ED.par"), "padrao 1");
        EXPECT_EQ(LerBytes(u / "Amostras" / "a.vei"), "amostra");
        EXPECT_EQ(LerBytes(u / "README.md"), "ajuda 1");
        EXPECT_TRUE(fs::is_directory(u / "Resultados"));
        EXPECT_EQ(fs::status(u).permissions() & fs::perms::all, fs::perms::owner_all);

        // The user's standard values stay; a new version's help and factory
        // values replace the old ones; a file the user removed comes back.
        raiz.Escrever(fs::relative(u / "Arquivos" / "QZT_ED.par", raiz.Raiz()), "meu");
        raiz.Escrever("usr/share/qzt/Arquivos/QZT_ED.par", "padrao 2");
        raiz.Escrever("usr/share/qzt/Arquivos/QZT.dft", "fabrica 2");
        raiz.Escrever("usr/share/qzt/README.md", "ajuda 2");
        fs::remove(u / "Amostras" / "a.vei");
        EXPECT_EQ(PastaBaseDe(instalado), u);
        EXPECT_EQ(LerBytes(u / "Arquivos" / "QZT_ED.par"), "meu");
        EXPECT_EQ(LerBytes(u / "Arquivos" / "QZT.dft"), "fabrica 2");
        EXPECT_EQ(LerBytes(u / "README.md"), "ajuda 2");
        EXPECT_EQ(LerBytes(u / "Amostras" / "a.vei"), "amostra");
        raiz.Escrever("usr/share/qzt/Arquivos/QZT_ED.par", "padrao 1");
        raiz.Escrever("usr/share/qzt/Arquivos/QZT.dft", "fabrica 1");
        raiz.Escrever("usr/share/qzt/README.md", "ajuda 1");
        fs::remove_all(casa);
    }
}

TEST(Arquivos, GravacaoAtomicaSubstituiOuNadaMuda) {
    PastaTeste pasta(false);
    const fs::path alvo = pasta.Resultados() / "r.txt";
    ASSERT_TRUE(GravarArquivoAtomico(alvo, "primeiro"));
    ASSERT_TRUE(GravarArquivoAtomico(alvo, "segundo"));
    EXPECT_EQ(LerBytes(alvo), "segundo");

    std::string erro;
    EXPECT_FALSE(GravarArquivoAtomico(pasta.Raiz() / "nao_existe" / "r.txt", "x", &erro));
    EXPECT_FALSE(erro.empty());
    EXPECT_FALSE(GravarArquivoAtomico(pasta.Resultados(), "x", &erro));
    // No temporary file is left behind.
    int n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(pasta.Resultados())) ++n;
    EXPECT_EQ(n, 1);
}

TEST(Arquivos, CopiaSubstituiEReportaFalha) {
    PastaTeste pasta(false);
    pasta.Escrever("Resultados/EsDU.txt", "novo");
    pasta.Escrever("copia.esd", "velho");
    EXPECT_TRUE(CopiarArquivo(pasta.Resultados() / "EsDU.txt", pasta.Raiz() / "copia.esd"));
    EXPECT_EQ(LerBytes(pasta.Raiz() / "copia.esd"), "novo");
    // Onto itself: nothing changes.
    EXPECT_TRUE(CopiarArquivo(pasta.Raiz() / "copia.esd", pasta.Raiz() / "copia.esd"));
    EXPECT_EQ(LerBytes(pasta.Raiz() / "copia.esd"), "novo");
    EXPECT_FALSE(CopiarArquivo(pasta.Raiz() / "falta.txt", pasta.Raiz() / "x.esd"));
    EXPECT_FALSE(fs::exists(pasta.Raiz() / "x.esd"));
    EXPECT_FALSE(CopiarArquivo(pasta.Raiz() / "copia.esd", pasta.Raiz() / "sem" / "x.esd"));
}

TEST(Arquivos, LeitorDecodificaWindows1252EUtf8) {
    PastaTeste pasta(false);
    pasta.Escrever("a.txt", "ESCALA DI\xC1RIA - S\xE1""bados\r\n");
    pasta.Escrever("b.txt", "ESCALA DIÁRIA - Sábados\n");
    for (const char* nome : {"a.txt", "b.txt"}) {
        LeitorPalavras l;
        ASSERT_TRUE(l.Abrir(pasta.Raiz() / nome));
        ASSERT_TRUE(l.PularAte("-"));
        std::string w;
        ASSERT_TRUE(l.Palavra(w));
        EXPECT_EQ(w, "Sábados");
    }
    LeitorPalavras l;
    EXPECT_FALSE(l.Abrir(pasta.Raiz() / "falta.txt"));
    EXPECT_FALSE(l.Abrir(pasta.Raiz()));
}

// Names in a folder, hidden temporaries included.
std::vector<std::string> Nomes(const fs::path& pasta) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta)) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

// A target that is not a regular file is never renamed over: a character
// device or a FIFO with a reader is written in place, a socket, a FIFO nobody
// reads and a folder are refused, and each stays what it was.
TEST(Arquivos, DestinoQueNaoEArquivoComum) {
    std::string erro;
    ASSERT_TRUE(GravarArquivoAtomico("/dev/null", "x", &erro)) << erro;
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    PastaTeste pasta(false);
    const fs::path fifo = pasta.Raiz() / "canal";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(GravarArquivoAtomico(fifo, "sem leitor", &erro));
    std::string lido;
    std::thread leitor([&] {
        const int fd = ::open(fifo.c_str(), O_RDONLY);
        char buf[64];
        ssize_t n;
        while ((n = ::read(fd, buf, sizeof buf)) > 0) lido.append(buf, static_cast<size_t>(n));
        ::close(fd);
    });
    // Opened for writing only once the reader has it open.
    bool gravou = false;
    for (int i = 0; i < 2000 && !gravou; ++i) {
        gravou = GravarArquivoAtomico(fifo, "pelo canal", &erro);
        if (!gravou) ::usleep(1000);
    }
    leitor.join();
    EXPECT_TRUE(gravou) << erro;
    EXPECT_EQ(lido, "pelo canal");
    EXPECT_TRUE(fs::is_fifo(fifo));

    const fs::path soquete = pasta.Raiz() / "s";
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un endereco{};
    endereco.sun_family = AF_UNIX;
    std::snprintf(endereco.sun_path, sizeof endereco.sun_path, "%s", soquete.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&endereco), sizeof endereco), 0);
    EXPECT_FALSE(GravarArquivoAtomico(soquete, "x", &erro));
    EXPECT_TRUE(fs::is_socket(soquete));
    ::close(s);
    EXPECT_EQ(Nomes(pasta.Raiz()), (std::vector<std::string>{"Arquivos", "Resultados", "canal", "s"}));
}

// A dangling symbolic link is written through: the file it names is created
// (relative links from the link's folder) and the link stays.
TEST(Arquivos, LinkSimbolicoPendenteCriaOAlvo) {
    PastaTeste pasta(false);
    fs::create_directories(pasta.Raiz() / "real");
    fs::create_symlink("real/novo.txt", pasta.Raiz() / "atalho.txt");
    ASSERT_TRUE(GravarArquivoAtomico(pasta.Raiz() / "atalho.txt", "conteudo"));
    EXPECT_TRUE(fs::is_symlink(pasta.Raiz() / "atalho.txt"));
    EXPECT_EQ(LerBytes(pasta.Raiz() / "real" / "novo.txt"), "conteudo");
    // A loop of links is refused.
    fs::create_symlink("b", pasta.Raiz() / "a");
    fs::create_symlink("a", pasta.Raiz() / "b");
    EXPECT_FALSE(GravarArquivoAtomico(pasta.Raiz() / "a", "x"));
    EXPECT_TRUE(fs::is_symlink(pasta.Raiz() / "a"));
}

// Any name a plain write takes (up to 255 bytes) can be written and replaced:
// the temporary's name does not grow with the target's.
TEST(Arquivos, NomeLongoDoDestino) {
    PastaTeste pasta(false);
    for (size_t tamanho : {248u, 251u, 255u}) {
        SCOPED_TRACE(tamanho);
        const fs::path alvo = pasta.Raiz() / std::string(tamanho, 'n');
        ASSERT_TRUE(GravarArquivoAtomico(alvo, "primeiro"));
        ASSERT_TRUE(GravarArquivoAtomico(alvo, "segundo"));
        EXPECT_EQ(LerBytes(alvo), "segundo");
    }
    EXPECT_EQ(Nomes(pasta.Raiz()).size(), 5u);
}

// The name of a target's temporaries, as the header states it.
std::string PrefixoTemporario(const std::string& nome) {
    uint32_t h = 2166136261u;
    for (unsigned char c : nome) h = (h ^ c) * 16777619u;
    char s[16];
    std::snprintf(s, sizeof s, ".qzt-%08x-", h);
    return s;
}

// A save killed with SIGKILL leaves no temporary behind; a temporary that a
// killed writer left under a name is removed by the next write to the same
// target, while one that a live writer holds, or that belongs to another
// target, stays.
TEST(Arquivos, GravacaoMortaNaoDeixaRestos) {
    PastaTeste pasta(false);
    const fs::path alvo = pasta.Raiz() / "r.txt";
    ASSERT_TRUE(GravarArquivoAtomico(alvo, "anterior"));
    int canal[2];
    ASSERT_EQ(::pipe(canal), 0);
    const pid_t filho = ::fork();
    if (filho == 0) {
        GravacaoAtomica g;
        const bool ok = g.Preparar(alvo, std::string(1 << 20, 'x'));
        [[maybe_unused]] const ssize_t n = ::write(canal[1], ok ? "1" : "0", 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(canal[0], &ok, 1), 1);
    ::kill(filho, SIGKILL);
    ::waitpid(filho, nullptr, 0);
    ::close(canal[0]);
    ::close(canal[1]);
    EXPECT_EQ(ok, '1');
    EXPECT_EQ(Nomes(pasta.Raiz()), (std::vector<std::string>{"Arquivos", "Resultados", "r.txt"}));
    EXPECT_EQ(LerBytes(alvo), "anterior");

    const std::string morto = PrefixoTemporario("r.txt") + "abc123";
    const std::string vivo = PrefixoTemporario("r.txt") + "def456";
    const std::string outro = PrefixoTemporario("s.txt") + "abc123";
    for (const auto& n : {morto, vivo, outro}) pasta.Escrever(n, "resto");
    const int fd = ::open((pasta.Raiz() / vivo).c_str(), O_RDONLY);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    ASSERT_TRUE(GravarArquivoAtomico(alvo, "novo"));
    ::close(fd);
    EXPECT_EQ(Nomes(pasta.Raiz()), (std::vector<std::string>{outro, vivo, "Arquivos", "Resultados", "r.txt"}));
}

// Several files are one save: when a later file cannot be replaced, the files
// already replaced get their former content back (a new one goes away).
TEST(Arquivos, GravacaoDeVariosArquivosTudoOuNada) {
    PastaTeste pasta(false);
    const fs::path a = pasta.Raiz() / "a.txt", b = pasta.Raiz() / "b.txt", c = pasta.Raiz() / "c.txt";
    pasta.Escrever("a.txt", "a velho");
    {
        GravacaoAtomica g;
        ASSERT_TRUE(g.Preparar(a, "a novo"));
        ASSERT_TRUE(g.Preparar(c, "c novo"));
        ASSERT_TRUE(g.Preparar(b, "b novo"));
        // b becomes a folder that holds a file before the confirmation: its
        // rename fails.
        fs::create_directories(b / "dentro");
        std::string erro;
        EXPECT_FALSE(g.Confirmar(&erro));
        EXPECT_FALSE(erro.empty());
    }
    EXPECT_EQ(LerBytes(a), "a velho");
    EXPECT_FALSE(fs::exists(c));
    EXPECT_EQ(Nomes(pasta.Raiz()), (std::vector<std::string>{"Arquivos", "Resultados", "a.txt", "b.txt"}));
    fs::remove_all(b);
    pasta.Escrever("b.txt", "b velho");
    {
        GravacaoAtomica g;
        ASSERT_TRUE(g.Preparar(a, "a novo"));
        ASSERT_TRUE(g.Preparar(b, "b novo"));
        ASSERT_TRUE(g.Confirmar());
    }
    EXPECT_EQ(LerBytes(a), "a novo");
    EXPECT_EQ(LerBytes(b), "b novo");
    // Unconfirmed: nothing changes, nothing is left.
    {
        GravacaoAtomica g;
        ASSERT_TRUE(g.Preparar(a, "descartado"));
    }
    EXPECT_EQ(LerBytes(a), "a novo");
    EXPECT_EQ(Nomes(pasta.Raiz()), (std::vector<std::string>{"Arquivos", "Resultados", "a.txt", "b.txt"}));
}

// A file above the input limit is refused before it is read, and says so.
TEST(Arquivos, EntradaAcimaDoLimite) {
    PastaTeste pasta(false);
    const fs::path grande = pasta.Raiz() / "grande.vei";
    {
        std::FILE* f = std::fopen(grande.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Sparse: no disk space used.
        ASSERT_EQ(::ftruncate(::fileno(f), static_cast<off_t>(kTamanhoMaximoEntrada + 1)), 0);
        std::fclose(f);
    }
    std::string bytes = "antes";
    FalhaLeitura falha = FalhaLeitura::Nenhuma;
    EXPECT_FALSE(LerArquivoInteiro(grande, bytes, &falha));
    EXPECT_EQ(falha, FalhaLeitura::Grande);
    EXPECT_EQ(bytes, "antes");
    EXPECT_EQ(MensagemArquivoGrande(grande), "O arquivo \"" + grande.string() + "\" tem mais de 256 MiB e não foi lido!");
}

}  // namespace
}  // namespace qzt

// Saving never loses data: every writer of the system writes its fixed file
// and the user's copy completely or not at all, keeps the previous files when
// it fails, and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "base/arquivos.h"
#include "comum/fabrica_escalas.h"
#include "comum/pasta_teste.h"
#include "mensal/escalas_teste.h"
#include "modelo/arqescmensal.h"
#include "modelo/escdiaria_arquivo.h"
#include "parametros/parametros.h"
#include "resultados/resultadoed.h"
#include "resultados/resultadoem.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;
using teste::ComoUsuarioComum;
using teste::LerBytes;
using teste::PastaTeste;

// While it lives, every write to a file beyond its first `bytes` bytes fails
// (EFBIG), as on a full disk: a save is cut short. Root is bound by it too,
// unlike by permission bits.
class LimiteDeTamanho {
public:
    explicit LimiteDeTamanho(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &antes_);
        sinal_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit r = antes_;
        r.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &r);
    }
    ~LimiteDeTamanho() {
        setrlimit(RLIMIT_FSIZE, &antes_);
        std::signal(SIGXFSZ, sinal_);
    }
    LimiteDeTamanho(const LimiteDeTamanho&) = delete;
    LimiteDeTamanho& operator=(const LimiteDeTamanho&) = delete;

private:
    rlimit antes_{};
    void (*sinal_)(int) = SIG_DFL;
};

// Names in a folder, temporary files (".name.XXXXXX") included.
std::vector<std::string> Conteudo(const fs::path& pasta) {
    std::vector<std::string> r;
    for (const auto& e : fs::directory_iterator(pasta)) r.push_back(e.path().filename().string());
    std::sort(r.begin(), r.end());
    return r;
}

struct Gravador {
    const char* nome;
    fs::path fixo;                // the fixed file, relative to the base folder
    std::string msgFixo;          // shown when the fixed file cannot be written
    // Writes the fixed file and copies it to `destino` (empty: no copy).
    std::function<bool(const fs::path& destino, PortaMensagens&)> gravar;
    bool copia = true;            // false: parameter files have no user's copy
};

std::vector<Gravador> Gravadores() {
    static auto escDiaria = [] {
        auto e = teste::EscalaFixture();
        AvaliarEscala(*e, teste::ParExemplo(), teste::PesosExemplo());
        return e;
    }();
    static auto mes = teste::MesDourado();
    static TResultadoED resDiario = [] {
        TResultadoED r;
        r.Calcular(*escDiaria, teste::ParExemplo(), TSimAnn{});
        return r;
    }();
    static TResultadoEM resMensal = [] {
        TResultadoEM r;
        r.Calcular(*mes.esc, TSimAnn{});
        return r;
    }();
    return {
        {"escala diária", "Resultados/EsDU.txt", "O arquivo EsDU.txt não pode ser aberto!",
         [](const fs::path& d, PortaMensagens& p) { return GravarEscDiaria(*escDiaria, d, p); }},
        {"resultado diário", "Resultados/ResDU.txt", "O arquivo ResDU.txt não pode ser aberto!",
         [](const fs::path& d, PortaMensagens& p) {
             return resDiario.GravarRelatorio(*escDiaria, teste::ParExemplo(), teste::PesosExemplo(), TSimAnn{}, d, p);
         }},
        {"escala mensal", "Resultados/EscM.txt", "O arquivo da escala mensal não pode ser aberto!",
         [](const fs::path& d, PortaMensagens& p) { return GravarTxt(*mes.esc, *mes.est, d, p); }},
        {"arquivo auxiliar", "Resultados/EscM.aux", "O arquivo auxiliar da escala mensal não pode ser aberto!",
         [](const fs::path& d, PortaMensagens& p) { return GravarAux(*mes.esc, *mes.est, d, p); }},
        {"resultado mensal", "Resultados/ResEM.txt", "O arquivo ResEM.txt não pode ser aberto!",
         [](const fs::path& d, PortaMensagens& p) { return resMensal.GravarRelatorio(mes.par, mes.pesos, TSimAnn{}, d, p); }},
        {"parâmetros", "Arquivos/QZT_EM.par", "O arquivo 'QZT_EM.par' não pode ser aberto!",
         [](const fs::path&, PortaMensagens& p) {
             TParQztEM par;
             par.Atribuir({{"tMEJ", 660}, {"dMTMT", 120}, {"hLTPT", 720}});
             return par.Gravar(p);
         },
         false},
    };
}

// A save cut short (here by a full disk) leaves the fixed file and the user's
// copy as they were, and no temporary file; the failure is shown.
TEST(Gravacao, InterrompidaMantemOsArquivosAnteriores) {
    for (const auto& g : Gravadores()) {
        SCOPED_TRACE(g.nome);
        PastaTeste pasta(false);
        pasta.Escrever(g.fixo, "anterior");
        pasta.Escrever("copia", "copia anterior");
        const auto antes = Conteudo(pasta.Raiz() / g.fixo.parent_path());
        PortaGravadora porta;
        bool ok;
        {
            LimiteDeTamanho limite(4);
            ok = g.gravar(g.copia ? pasta.Raiz() / "copia" : fs::path(), porta);
        }
        EXPECT_FALSE(ok);
        EXPECT_EQ(porta.Textos(), std::vector<std::string>{g.msgFixo});
        EXPECT_EQ(LerBytes(pasta.Raiz() / g.fixo), "anterior");
        EXPECT_EQ(LerBytes(pasta.Raiz() / "copia"), "copia anterior");
        EXPECT_EQ(Conteudo(pasta.Raiz() / g.fixo.parent_path()), antes);
    }
}

// The user's copy goes to a folder that cannot take it: a folder of the
// kernel's (read-only even for root), a folder that does not exist, or a
// folder standing in the file's place. The fixed file is written; the copy
// fails with a message naming the user's path, and what stood there stays.
TEST(Gravacao, CopiaQueFalhaEInformada) {
    for (const auto& g : Gravadores()) {
        if (!g.copia) continue;
        SCOPED_TRACE(g.nome);
        PastaTeste pasta(false);
        pasta.Escrever("pasta no lugar/dentro", "intacto");
        for (const fs::path& destino : {fs::path("/proc/qzt_escala.txt"), pasta.Raiz() / "nao existe" / "x.txt",
                                        pasta.Raiz() / "pasta no lugar"}) {
            SCOPED_TRACE(destino.string());
            fs::remove(pasta.Raiz() / g.fixo);
            PortaGravadora porta;
            EXPECT_FALSE(g.gravar(destino, porta));
            ASSERT_EQ(porta.registros.size(), 1u);
            EXPECT_NE(porta.registros[0].texto.find(destino.string()), std::string::npos) << porta.registros[0].texto;
            EXPECT_FALSE(LerBytes(pasta.Raiz() / g.fixo).empty());
        }
        EXPECT_FALSE(fs::exists("/proc/qzt_escala.txt"));
        EXPECT_EQ(LerBytes(pasta.Raiz() / "pasta no lugar" / "dentro"), "intacto");
    }
}

// The fixed file cannot be written (a folder stands in its place): nothing is
// copied, and the user's previous copy stays.
TEST(Gravacao, ArquivoFixoQueFalhaNaoCopia) {
    for (const auto& g : Gravadores()) {
        SCOPED_TRACE(g.nome);
        PastaTeste pasta(false);
        fs::create_directories(pasta.Raiz() / g.fixo);
        pasta.Escrever("copia", "copia anterior");
        PortaGravadora porta;
        EXPECT_FALSE(g.gravar(g.copia ? pasta.Raiz() / "copia" : fs::path(), porta));
        EXPECT_EQ(porta.Textos(), std::vector<std::string>{g.msgFixo});
        EXPECT_EQ(LerBytes(pasta.Raiz() / "copia"), "copia anterior");
        EXPECT_TRUE(fs::is_directory(pasta.Raiz() / g.fixo));
    }
}

// Read-only folders and files, for a user bound by them: a read-only
// Resultados stops the report (nothing copied); a read-only user's file, or
// one in a read-only folder, is not replaced. Each failure is shown, and every
// file keeps what it held.
TEST(Gravacao, PastaEArquivoSomenteLeitura) {
    PastaTeste pasta(false);
    auto esc = teste::EscalaFixture();
    AvaliarEscala(*esc, teste::ParExemplo(), teste::PesosExemplo());
    const fs::path raiz = pasta.Raiz();
    const auto leitura = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto pastaLeitura = leitura | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    pasta.Escrever("Resultados/EsDU.txt", "anterior");
    fs::permissions(raiz / "Resultados", pastaLeitura);
    pasta.Escrever("b/Resultados/.keep", "");
    fs::permissions(raiz / "b" / "Resultados", fs::perms::all);
    pasta.Escrever("livre/copia.esd", "copia anterior");
    fs::permissions(raiz / "livre", fs::perms::all);
    fs::permissions(raiz / "livre" / "copia.esd", leitura);
    pasta.Escrever("fechada/copia.esd", "copia anterior");
    fs::permissions(raiz / "fechada" / "copia.esd", leitura | fs::perms::owner_write | fs::perms::group_write |
                                                        fs::perms::others_write);
    fs::permissions(raiz / "fechada", pastaLeitura);

    const std::string falhas = ComoUsuarioComum([&]() -> std::string {
        std::string f;
        auto esperar = [&f](bool ok, const std::string& o) { if (!ok) f += o + "; "; };
        PortaGravadora porta;
        DefinirPastaBase(raiz);
        esperar(!GravarEscDiaria(*esc, raiz / "livre" / "nova.esd", porta), "gravou em Resultados somente leitura");
        esperar(porta.Textos() == std::vector<std::string>{"O arquivo EsDU.txt não pode ser aberto!"},
                "mensagem do relatório");
        esperar(!fs::exists(raiz / "livre" / "nova.esd"), "copiou sem relatório");
        DefinirPastaBase(raiz / "b");
        for (const char* alvo : {"livre/copia.esd", "fechada/copia.esd"}) {
            PortaGravadora p;
            esperar(!GravarEscDiaria(*esc, raiz / alvo, p), std::string("substituiu ") + alvo);
            esperar(p.Textos() == std::vector<std::string>{"Não foi possível copiar o arquivo EsDU.txt para " +
                                                           (raiz / alvo).string() + "!"},
                    std::string("mensagem da cópia para ") + alvo);
        }
        return f;
    });
    DefinirPastaBase(raiz);
    EXPECT_EQ(falhas, "");
    EXPECT_EQ(LerBytes(raiz / "Resultados" / "EsDU.txt"), "anterior");
    EXPECT_EQ(LerBytes(raiz / "livre" / "copia.esd"), "copia anterior");
    EXPECT_EQ(LerBytes(raiz / "fechada" / "copia.esd"), "copia anterior");
    EXPECT_EQ(Conteudo(raiz / "livre"), std::vector<std::string>{"copia.esd"});
    EXPECT_EQ(Conteudo(raiz / "fechada"), std::vector<std::string>{"copia.esd"});
    EXPECT_EQ(Conteudo(raiz / "Resultados"), std::vector<std::string>{"EsDU.txt"});
}

// A replaced file keeps its permissions.
TEST(Gravacao, ArquivoSubstituidoMantemPermissoes) {
    PastaTeste pasta(false);
    pasta.Escrever("escala.esd", "anterior");
    const auto modo = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(pasta.Raiz() / "escala.esd", modo);
    ASSERT_TRUE(GravarArquivoAtomico(pasta.Raiz() / "escala.esd", "nova"));
    EXPECT_EQ(LerBytes(pasta.Raiz() / "escala.esd"), "nova");
    EXPECT_EQ(fs::status(pasta.Raiz() / "escala.esd").permissions(), modo);
}

// A user's path that is a symbolic link: the file it names gets the copy, and
// the link stays a link.
TEST(Gravacao, CopiaPorLinkSimbolico) {
    PastaTeste pasta(false);
    pasta.Escrever("real/escala.esd", "anterior");
    fs::create_symlink(pasta.Raiz() / "real" / "escala.esd", pasta.Raiz() / "atalho.esd");
    PortaGravadora porta;
    auto esc = teste::EscalaFixture();
    ASSERT_TRUE(GravarEscDiaria(*esc, pasta.Raiz() / "atalho.esd", porta));
    EXPECT_TRUE(fs::is_symlink(pasta.Raiz() / "atalho.esd"));
    EXPECT_EQ(LerBytes(pasta.Raiz() / "real" / "escala.esd"), LerBytes(pasta.Resultados() / "EsDU.txt"));
    EXPECT_EQ(Conteudo(pasta.Raiz() / "real"), std::vector<std::string>{"escala.esd"});
}

}  // namespace
}  // namespace qzt

/*
 * Tests of TAplicacao built over a recording message port and the fake window port, so no real
 * window ever appears. They check that startup reads six parameter sets and reports each missing
 * file, and that each dialog command opens its dialog on the matching working object. They also
 * check that the colours command resets the main window background, that help only informs, and
 * that Executar turns an escaping exception into an error message. Each test declares its
 * PastaTeste before the application, because the application reads its parameter files while it is
 * being constructed.
 */
#include "app/aplicacao.h"
#include "comum/pasta_teste.h"
#include "janelas_falsas.h"
#include "modelo/grupos.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qzt {
namespace {

using teste::PastaTeste;

using JanelasGravadoras = teste::JanelasFalsas;

// With PastaTeste(false) all six files are missing. This checks the order of the six reads and
// that each failure is a beeping error that does not stop the rest.
TEST(Aplicacao, CriaOsSeisConjuntosNaOrdemDadaEAvisaCadaArquivoQueFalta) {
    PastaTeste pasta(false);
    PortaGravadora porta;
    JanelasGravadoras janelas;
    TAplicacao app(porta, janelas);
    const std::vector<std::string> esperadas = {
        "O arquivo 'QZT_ED.par' não pode ser aberto!",   "O arquivo 'QZT_EM.par' não pode ser aberto!",
        "O arquivo 'Pesos_ED.par' não pode ser aberto!", "O arquivo 'Pesos_EM.par' não pode ser aberto!",
        "O arquivo 'SimAnn.par' não pode ser aberto!",   "O arquivo 'QZT.par' não pode ser aberto!",
    };
    EXPECT_EQ(porta.Textos(), esperadas);
    for (const auto& r : porta.registros) {
        EXPECT_EQ(r.tipo, TipoMensagem::Erro);
        EXPECT_TRUE(r.bipe);
    }
    // The sets still exist with default values: counts stay 0 while reaquecer is true. No progress
    // flag is set and no window has been opened.
    EXPECT_EQ(app.parQztED->nTrip, 0);
    EXPECT_EQ(app.simAnn->nMI, 0);
    EXPECT_TRUE(app.simAnn->reaquecer);
    EXPECT_FALSE(app.progVeiLida || app.linhasAgrupadas || app.escDiariasLidas || app.mesDefinido);
    EXPECT_TRUE(janelas.chamadas.empty());
}

TEST(Aplicacao, UmArquivoQueFaltaNaoImpedeOsOutros) {
    PastaTeste pasta;
    // Only Pesos_EM.par is removed. The other sets keep their file values (400, 150,
    // clAppWorkSpace) while pesosEM stays at 0.
    std::filesystem::remove(pasta.Arquivos() / "Pesos_EM.par");
    PortaGravadora porta;
    JanelasGravadoras janelas;
    TAplicacao app(porta, janelas);
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{"O arquivo 'Pesos_EM.par' não pode ser aberto!"});
    EXPECT_EQ(app.pesosEM->pNTPT, 0);
    EXPECT_EQ(app.pesosED->pNTrip, 400);
    EXPECT_EQ(app.parQztED->nTrip, 150);
    EXPECT_EQ(CorParaTexto(app.sistema->cFTPrinc), "clAppWorkSpace");
}

TEST(Aplicacao, CadaComandoAbreSeuDialogoSobreOObjetoDeTrabalho) {
    PastaTeste pasta;
    PortaGravadora porta;
    JanelasGravadoras janelas;
    TAplicacao app(porta, janelas);
    struct Caso {
        const char* nome;
        std::function<void()> comando;
        const void* objeto;
    };
    // Each case pairs a command with the name that JanelasFalsas::Registrar records and the object
    // pointer it stores. The two dialogs with no object record nullptr.
    const Caso casos[] = {
        {"ParED", [&] { app.ParED(); }, app.parQztED.get()},
        {"ParEM", [&] { app.ParEM(); }, app.parQztEM.get()},
        {"PesED", [&] { app.PesED(); }, app.pesosED.get()},
        {"PesEM", [&] { app.PesEM(); }, app.pesosEM.get()},
        {"SimAnn", [&] { app.SimAnn(); }, app.simAnn.get()},
        {"AltValPad", [&] { app.AlterarPadrao(); }, nullptr},
        {"Sobre", [&] { app.Sobre(); }, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Clearing the records before each command makes the check exact: exactly one call and one
        // object, both from this command only.
        janelas.chamadas.clear();
        janelas.objetos.clear();
        c.comando();
        EXPECT_EQ(janelas.chamadas, std::vector<std::string>{c.nome});
        ASSERT_EQ(janelas.objetos.size(), 1u);
        EXPECT_EQ(janelas.objetos[0], c.objeto);
    }
    // None of these commands writes a message.
    EXPECT_TRUE(porta.registros.empty());
}

TEST(Aplicacao, CoresDevolvemOFundoDaJanelaPrincipalAoFecharODialogo) {
    PastaTeste pasta;
    PortaGravadora porta;
    JanelasGravadoras janelas;
    TAplicacao app(porta, janelas);
    // aoAbrir runs inside the fake dialog, as a user changing the colour would. Sistema must then
    // pass the new cFTPrinc to DefinirCorFundo after the dialog closes, which gives the order
    // Sistema then CorFundo.
    janelas.aoAbrir = [&] { app.sistema->cFTPrinc = 0x00123456; };
    app.Sistema();
    EXPECT_EQ(janelas.chamadas, (std::vector<std::string>{"Sistema", "CorFundo"}));
    EXPECT_EQ(janelas.objetos[0], app.sistema.get());
    EXPECT_EQ(janelas.corFundo, 0x00123456u);
}

TEST(Aplicacao, AjudaEComandosAindaNaoOferecidosMostramSoAInformacao) {
    PastaTeste pasta;
    PortaGravadora porta;
    JanelasGravadoras janelas;
    TAplicacao app(porta, janelas);
    // Each entry must give exactly one beeping informational message and open no window.
    const std::function<void()> comandos[] = {
        [&] { app.Ajuda(); },
    };
    for (const auto& c : comandos) {
        porta.registros.clear();
        c();
        ASSERT_EQ(porta.registros.size(), 1u);
        EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Informacao);
        EXPECT_EQ(porta.registros[0].texto, "Esse recurso não está disponível nesta versão!");
        EXPECT_TRUE(porta.registros[0].bipe);
    }
    EXPECT_TRUE(janelas.chamadas.empty());
}

TEST(Aplicacao, ErroQueEscapaDeUmComandoEhMostradoEAAplicacaoSegue) {
    PastaTeste pasta;
    PortaGravadora porta;
    JanelasGravadoras janelas;
    TAplicacao app(porta, janelas);
    // Both of the first two calls throw. A standard exception shows its what() text, and a
    // non-standard value such as 42 still yields an error message. The third call shows that
    // commands keep running afterwards.
    app.Executar([] { throw std::runtime_error("falha no comando"); });
    app.Executar([] { throw 42; });
    app.Executar([&] { app.ParED(); });
    ASSERT_EQ(porta.registros.size(), 2u);
    EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Erro);
    EXPECT_EQ(porta.registros[0].texto, "falha no comando");
    EXPECT_EQ(porta.registros[1].tipo, TipoMensagem::Erro);
    EXPECT_EQ(janelas.chamadas, std::vector<std::string>{"ParED"});
}

}  // namespace
}  // namespace qzt

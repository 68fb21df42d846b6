#include "comum/pasta_teste.h"
#include "base/texto.h"
#include "parametros/parametros.h"

#include <gtest/gtest.h>

namespace qzt {
namespace {

using teste::LerBytes;
using teste::PastaTeste;

TEST(Parametros, ConstrutoresLeemOsArquivosPadrao) {
    PastaTeste pasta;
    PortaGravadora porta;
    TParQztED ed(porta);
    TParQztEM em(porta);
    TPesosED ped(porta);
    TPesosEM pem(porta);
    TSimAnn sa(porta);
    TSistema sis(porta);
    EXPECT_TRUE(porta.registros.empty());
    EXPECT_EQ(ed.tMEJ, 660); EXPECT_EQ(ed.nTrip, 150); EXPECT_EQ(ed.tTTrip, 5); EXPECT_EQ(ed.nMTDP, 20);
    EXPECT_EQ(ed.iTRA, 60); EXPECT_EQ(ed.sICRA, 30); EXPECT_EQ(ed.tMT, 600); EXPECT_EQ(ed.tNT, 420);
    EXPECT_EQ(ed.tIDP, 120);
    EXPECT_EQ(em.tMEJ, 660); EXPECT_EQ(em.dMTMT, 120); EXPECT_EQ(em.hLTPT, 720);
    EXPECT_EQ(ped.pFTEJ, 50); EXPECT_EQ(ped.pNTrip, 400); EXPECT_EQ(ped.pTO, 1); EXPECT_EQ(ped.pETTT, 50);
    EXPECT_EQ(ped.pHE, 2); EXPECT_EQ(ped.pTS, 100); EXPECT_EQ(ped.pTPPro, 300); EXPECT_EQ(ped.pTPPer, 5);
    EXPECT_EQ(ped.pTLPro, 100); EXPECT_EQ(ped.pTLPer, 2); EXPECT_EQ(ped.pTVei, 10); EXPECT_EQ(ped.pETDP, 200);
    EXPECT_EQ(pem.pFTEJ, 10); EXPECT_EQ(pem.pEDTMT, 2); EXPECT_EQ(pem.pNJD, 50); EXPECT_EQ(pem.pNTTP, 100);
    EXPECT_EQ(pem.pNTPT, 100);
    EXPECT_EQ(sa.nMI, 50000); EXPECT_DOUBLE_EQ(sa.tR, 0.95); EXPECT_DOUBLE_EQ(sa.tI, 1000);
    EXPECT_DOUBLE_EQ(sa.tC, 0.1); EXPECT_EQ(sa.tMP, 10); EXPECT_TRUE(sa.cpTC); EXPECT_TRUE(sa.cpTMP);
    EXPECT_TRUE(sa.reaquecer);
    EXPECT_EQ(CorParaTexto(sis.cFTPrinc), "clAppWorkSpace");
    EXPECT_EQ(CorParaTexto(sis.cCCTab), "clWindow");
    EXPECT_EQ(CorParaTexto(sis.cCFTab), "clBtnFace");
    EXPECT_EQ(CorParaTexto(sis.cFTab), "clWindowText");
    EXPECT_TRUE(ed.Verificar() && em.Verificar() && ped.Verificar() && pem.Verificar() && sa.Verificar() &&
                sis.Verificar());
}

TEST(Parametros, DefaultsEmQualquerOrdemEComQualquerBranco) {
    PastaTeste pasta;
    pasta.Escrever("Arquivos/QZT.dft",
                   "coment\xE1rio SANx SAN\n 1\n0,5  2 1e-3 7 TRUE False\r\n"
                   "QZT $00FF8040 clRed clGreen clGradientInactiveCaption "
                   "TEM 1 2 3 PEM 1 2 3 4 5\tTED 1 2 3 4 5 6 7 8 9 PED 1 2 3 4 5 6 7 8 9 10 11 12");
    PortaGravadora porta;
    TSimAnn sa;
    ASSERT_TRUE(sa.LerDft(porta));
    EXPECT_EQ(sa.nMI, 1); EXPECT_DOUBLE_EQ(sa.tR, 0.5); EXPECT_DOUBLE_EQ(sa.tI, 2); EXPECT_DOUBLE_EQ(sa.tC, 0.001);
    EXPECT_EQ(sa.tMP, 7); EXPECT_TRUE(sa.cpTC); EXPECT_FALSE(sa.cpTMP);
    TSistema sis;
    ASSERT_TRUE(sis.LerDft(porta));
    EXPECT_EQ(sis.cFTPrinc, 0x00FF8040u);
    EXPECT_EQ(CorParaTexto(sis.cFTab), "clGradientInactiveCaption");
    TParQztEM em;
    ASSERT_TRUE(em.LerDft(porta));
    EXPECT_EQ(em.hLTPT, 3);
    TPesosEM pem;
    ASSERT_TRUE(pem.LerDft(porta));
    EXPECT_EQ(pem.pNTPT, 5);
    TParQztED ed;
    ASSERT_TRUE(ed.LerDft(porta));
    EXPECT_EQ(ed.tIDP, 9);
    TPesosED ped;
    ASSERT_TRUE(ped.LerDft(porta));
    EXPECT_EQ(ped.pETDP, 12);
    EXPECT_TRUE(porta.registros.empty());
}

TEST(Parametros, GravarEscreveUmaLinhaSemQuebraEReleIgual) {
    PastaTeste pasta;
    PortaGravadora porta;
    const char antes = SeparadorDecimal();
    DefinirSeparadorDecimal(',');
    TSimAnn sa;
    sa.Atribuir(1234, 0.987654321012345, 1500.5, 0.01, 90, false, true);
    ASSERT_TRUE(sa.Gravar(porta));
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "SimAnn.par"),
              "SAN\t1234\t0,987654321012345\t1500,5\t0,01\t90\tfalse\ttrue");
    TSimAnn lido;
    lido.tAtual = 77;
    ASSERT_TRUE(lido.LerPar(porta));
    EXPECT_EQ(lido.nMI, 1234); EXPECT_DOUBLE_EQ(lido.tR, 0.987654321012345); EXPECT_DOUBLE_EQ(lido.tI, 1500.5);
    EXPECT_DOUBLE_EQ(lido.tC, 0.01); EXPECT_EQ(lido.tMP, 90); EXPECT_FALSE(lido.cpTC); EXPECT_TRUE(lido.cpTMP);
    EXPECT_EQ(lido.tAtual, 77);  // the run state is not part of the record
    DefinirSeparadorDecimal(antes);

    TPesosED p;
    p.Atribuir(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12);
    ASSERT_TRUE(p.Gravar(porta));
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "Pesos_ED.par"), "PED\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12");
    TSistema s;
    s.Atribuir(0x00123456u, 0xFF00000Fu, 0x1FFFFFFFu, 0x000000FFu);
    ASSERT_TRUE(s.Gravar(porta));
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "QZT.par"), "QZT\t$00123456\tclBtnFace\tclNone\tclRed");
    TParQztEM em;
    em.Atribuir(1, 2, 3);
    ASSERT_TRUE(em.Gravar(porta));
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "QZT_EM.par"), "TEM\t1\t2\t3");
    EXPECT_TRUE(porta.registros.empty());
}

TEST(Parametros, ArquivoAusenteDaMensagemExataEZeros) {
    struct Caso {
        const char* arquivo;
        const char* mensagemLer;
        const char* mensagemGravar;
    };
    const Caso casos[] = {
        {"Pesos_ED.par", "O arquivo 'Pesos_ED.par' não pode ser aberto!", "O arquivo Pesos_ED.par não pode ser aberto!"},
        {"Pesos_EM.par", "O arquivo 'Pesos_EM.par' não pode ser aberto!", "O arquivo 'Pesos_EM.par' não pode ser aberto!"},
        {"QZT_ED.par", "O arquivo 'QZT_ED.par' não pode ser aberto!", "O arquivo QZT_ED.par não pode ser aberto!"},
        {"QZT_EM.par", "O arquivo 'QZT_EM.par' não pode ser aberto!", "O arquivo 'QZT_EM.par' não pode ser aberto!"},
        {"SimAnn.par", "O arquivo 'SimAnn.par' não pode ser aberto!", "O arquivo 'SimAnn.par' não pode ser aberto!"},
        {"QZT.par", "O arquivo 'QZT.par' não pode ser aberto!", "O arquivo 'QZT.par' não pode ser aberto!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.arquivo);
        PastaTeste pasta;
        std::filesystem::remove(pasta.Arquivos() / c.arquivo);
        // A folder in the file's place makes the write fail too.
        std::filesystem::create_directory(pasta.Arquivos() / c.arquivo);
        PortaGravadora porta;
        const std::string nome = c.arquivo;
        if (nome == "Pesos_ED.par") { TPesosED s(porta); EXPECT_EQ(s.pNTrip, 0); s.Gravar(porta); }
        if (nome == "Pesos_EM.par") { TPesosEM s(porta); EXPECT_EQ(s.pNJD, 0); s.Gravar(porta); }
        if (nome == "QZT_ED.par") { TParQztED s(porta); EXPECT_EQ(s.nTrip, 0); s.Gravar(porta); }
        if (nome == "QZT_EM.par") { TParQztEM s(porta); EXPECT_EQ(s.hLTPT, 0); s.Gravar(porta); }
        if (nome == "SimAnn.par") { TSimAnn s(porta); EXPECT_EQ(s.nMI, 0); EXPECT_TRUE(s.reaquecer); s.Gravar(porta); }
        if (nome == "QZT.par") { TSistema s(porta); s.Gravar(porta); }
        ASSERT_EQ(porta.registros.size(), 2u);
        EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Erro);
        EXPECT_TRUE(porta.registros[0].bipe);
        EXPECT_EQ(porta.registros[0].texto, c.mensagemLer);
        EXPECT_EQ(porta.registros[1].texto, c.mensagemGravar);
    }
    PastaTeste pasta;
    std::filesystem::remove(pasta.Arquivos() / "QZT.dft");
    PortaGravadora porta;
    TPesosED p(porta);
    EXPECT_FALSE(p.LerDft(porta));
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{"O arquivo 'QZT.dft' não pode ser aberto!"});
    EXPECT_EQ(p.pNTrip, 400);
}

TEST(Parametros, RegistroAusenteOuValorRuimNaoMudaNada) {
    const struct { const char* conteudo; const char* mensagem; } casos[] = {
        {"", "O arquivo 'QZT_ED.par' não contém o registro TED!"},
        {"TEDX 1 2 3 4 5 6 7 8 9", "O arquivo 'QZT_ED.par' não contém o registro TED!"},
        {"TED 1 2 3 4 5 6 7 8", "O arquivo 'QZT_ED.par' termina antes do valor de tIDP no registro TED!"},
        {"TED 1 2 3 4 5 6 7 8 9x", "O arquivo 'QZT_ED.par' tem um valor inválido para tIDP na linha 1: '9x'!"},
        {"TED\n1\n2,5 3 4 5 6 7 8 9", "O arquivo 'QZT_ED.par' tem um valor inválido para nTrip na linha 3: '2,5'!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conteudo);
        PastaTeste pasta;
        PortaGravadora porta;
        TParQztED ed(porta);
        pasta.Escrever("Arquivos/QZT_ED.par", c.conteudo);
        EXPECT_FALSE(ed.LerPar(porta));
        EXPECT_EQ(porta.Textos(), std::vector<std::string>{c.mensagem});
        EXPECT_EQ(ed.tMEJ, 660);
        EXPECT_EQ(ed.nTrip, 150);
        EXPECT_EQ(ed.tIDP, 120);
    }
    PastaTeste pasta;
    PortaGravadora porta;
    TSimAnn sa(porta);
    for (const char* ruim : {"SAN 1 0.5 2 3 4 sim true", "SAN 1 0.5 abc 3 4 true true", "SAN 1 0.5 2 3 4 true"}) {
        pasta.Escrever("Arquivos/SimAnn.par", ruim);
        EXPECT_FALSE(sa.LerPar(porta));
        EXPECT_EQ(sa.nMI, 50000);
        EXPECT_DOUBLE_EQ(sa.tR, 0.95);
    }
    TSistema sis(porta);
    pasta.Escrever("Arquivos/QZT.par", "QZT clWindow clNaoExiste clRed clBlue");
    EXPECT_FALSE(sis.LerPar(porta));
    EXPECT_EQ(CorParaTexto(sis.cCCTab), "clWindow");
}

TEST(Parametros, Verificar) {
    auto ed = [] { TParQztED p; p.Atribuir(660, 150, 5, 20, 60, 30, 600, 420, 120); return p; };
    auto em = [] { TParQztEM p; p.Atribuir(660, 120, 720); return p; };
    auto sa = [] { TSimAnn p; p.Atribuir(50000, 0.95, 1000, 0.1, 10, true, true); return p; };
    EXPECT_TRUE(ed().Verificar());
    EXPECT_TRUE(em().Verificar());
    EXPECT_TRUE(sa().Verificar());

    const struct { const char* nome; bool ok; TParQztED p; } casosED[] = {
        {"nTrip 0", false, [&] { auto p = ed(); p.nTrip = 0; return p; }()},
        {"tMEJ -1", false, [&] { auto p = ed(); p.tMEJ = -1; return p; }()},
        {"tTTrip 0", true, [&] { auto p = ed(); p.tTTrip = 0; return p; }()},
        {"nMTDP 0", true, [&] { auto p = ed(); p.nMTDP = 0; return p; }()},
        {"sICRA -1", false, [&] { auto p = ed(); p.sICRA = -1; return p; }()},
        {"tMT 0", false, [&] { auto p = ed(); p.tMT = 0; return p; }()},
        {"tNT 0", false, [&] { auto p = ed(); p.tNT = 0; return p; }()},
        {"tIDP 0", false, [&] { auto p = ed(); p.tIDP = 0; return p; }()},
        {"tIDP 1", true, [&] { auto p = ed(); p.tIDP = 1; return p; }()},
    };
    for (const auto& c : casosED) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.p.Verificar(), c.ok);
    }
    const struct { int32_t hLTPT; bool ok; } casosEM[] = {{0, false}, {1, true}, {1439, true}, {1440, false}};
    for (const auto& c : casosEM) {
        auto p = em();
        p.hLTPT = c.hLTPT;
        EXPECT_EQ(p.Verificar(), c.ok) << c.hLTPT;
    }
    auto p = em();
    p.dMTMT = -1;
    EXPECT_FALSE(p.Verificar());

    const struct { const char* nome; bool ok; TSimAnn s; } casosSA[] = {
        {"tR 1", false, [&] { auto s = sa(); s.tR = 1; return s; }()},
        {"tR 0.999", true, [&] { auto s = sa(); s.tR = 0.999; return s; }()},
        {"tR 0", false, [&] { auto s = sa(); s.tR = 0; return s; }()},
        {"tI 0", false, [&] { auto s = sa(); s.tI = 0; return s; }()},
        {"tC 0", false, [&] { auto s = sa(); s.tC = 0; return s; }()},
        {"tI < tC", true, [&] { auto s = sa(); s.tI = 0.01; return s; }()},
        {"nMI 0", false, [&] { auto s = sa(); s.nMI = 0; return s; }()},
        {"tMP 0", false, [&] { auto s = sa(); s.tMP = 0; return s; }()},
        {"sem critério", false, [&] { auto s = sa(); s.cpTC = s.cpTMP = false; return s; }()},
        {"só tempo", true, [&] { auto s = sa(); s.cpTC = false; return s; }()},
        {"só congelamento", true, [&] { auto s = sa(); s.cpTMP = false; return s; }()},
    };
    for (const auto& c : casosSA) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(c.s.Verificar(), c.ok);
    }

    TPesosED ped;
    EXPECT_TRUE(ped.Verificar());
    ped.pTVei = -1;
    EXPECT_FALSE(ped.Verificar());
    TPesosEM pem;
    pem.pNJD = -1;
    EXPECT_FALSE(pem.Verificar());

    TSistema s;
    s.Atribuir(0xFF000005u, 0xFF000005u, 0xFF00000Fu, 0xFF000008u);  // background equals a table colour
    EXPECT_TRUE(s.Verificar());
    s.Atribuir(0, 1, 1, 2);
    EXPECT_FALSE(s.Verificar());
    s.Atribuir(0, 1, 2, 1);
    EXPECT_FALSE(s.Verificar());
    s.Atribuir(0, 2, 1, 1);
    EXPECT_FALSE(s.Verificar());
}

TEST(Parametros, ReiniciarEDefinirTemperatura) {
    TSimAnn sa;
    sa.Atribuir(10, 0.9, 500, 1, 5, true, false);
    sa.tExec = 3;
    sa.reaquecer = false;
    sa.Reiniciar();
    EXPECT_EQ(sa.tAtual, 500);
    EXPECT_EQ(sa.tExec, 0);
    EXPECT_TRUE(sa.reaquecer);
    sa.DefinirTemperatura(12.5L);
    EXPECT_EQ(sa.tAtual, 12.5L);
}

}  // namespace
}  // namespace qzt

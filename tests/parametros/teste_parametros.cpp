/*
 * Tests the six parameter sets, which read their .par files from a test folder when they are built
 * with a message port. LerDft reads the factory file QZT.dft, where tagged records may come in any
 * order and with any whitespace. Gravar writes one tab-separated line with no line break. Atribuir
 * sets fields by name and checks every name and kind before assigning any of them. A missing file,
 * a missing record, a value that does not parse or a value outside Verificar's rules each leave
 * the set unchanged and post exactly one error to the port, and Recusa names the refused field.
 */
#include "comum/pasta_teste.h"
#include "base/texto.h"
#include "parametros/parametros.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

namespace qzt {
namespace {

using teste::LerBytes;
using teste::PastaTeste;

// The six sets, loaded from their parameter files.
struct Conjuntos {
    // Each set reads its shipped file inside its constructor, so any load failure is already in
    // porta by the time a test inspects it.
    explicit Conjuntos(PortaMensagens& porta)
        : ed(porta), em(porta), ped(porta), pem(porta), sa(porta), sis(porta) {}
    TParQztED ed;
    TParQztEM em;
    TPesosED ped;
    TPesosEM pem;
    TSimAnn sa;
    TSistema sis;
};

TEST(Parametros, ConstrutoresLeemOsArquivosPadrao) {
    PastaTeste pasta;
    PortaGravadora porta;
    Conjuntos conjuntos(porta);
    auto& [ed, em, ped, pem, sa, sis] = conjuntos;
    // Loading all six shipped files must post no message at all.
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
    // Text before the first tag is skipped, and "SANx" does not count as the SAN tag. Newlines, CR
    // LF, tabs and double spaces all separate values. The decimal comma in "0,5" and the exponent
    // in "1e-3" both parse, and booleans are read in any letter case.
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
    // The comma separator makes the expected line below show "0,987654321012345"; the previous
    // separator is put back after the round trip.
    DefinirSeparadorDecimal(',');
    TSimAnn sa;
    sa.Atribuir({{"nMI", 1234}, {"tR", 0.987654321012345}, {"tI", 1500.5}, {"tC", 0.01}, {"tMP", 90}, {"cpTC", false},
                 {"cpTMP", true}});
    ASSERT_TRUE(sa.Gravar(porta));
    // Fifteen significant digits are written unchanged, booleans are written as lowercase words,
    // and the line ends without a newline.
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "SimAnn.par"),
              "SAN\t1234\t0,987654321012345\t1500,5\t0,01\t90\tfalse\ttrue");
    TSimAnn lido;
    // Preset so the check below shows that LerPar leaves the run temperature alone.
    lido.tAtual = 77;
    ASSERT_TRUE(lido.LerPar(porta));
    EXPECT_EQ(lido.nMI, 1234); EXPECT_DOUBLE_EQ(lido.tR, 0.987654321012345); EXPECT_DOUBLE_EQ(lido.tI, 1500.5);
    EXPECT_DOUBLE_EQ(lido.tC, 0.01); EXPECT_EQ(lido.tMP, 90); EXPECT_FALSE(lido.cpTC); EXPECT_TRUE(lido.cpTMP);
    EXPECT_EQ(lido.tAtual, 77);  // the run state is not part of the record
    DefinirSeparadorDecimal(antes);

    TPesosED p;
    p.Atribuir({{"pFTEJ", 1}, {"pNTrip", 2}, {"pTO", 3}, {"pETTT", 4}, {"pHE", 5}, {"pTS", 6}, {"pTPPro", 7},
                {"pTPPer", 8}, {"pTLPro", 9}, {"pTLPer", 10}, {"pTVei", 11}, {"pETDP", 12}});
    ASSERT_TRUE(p.Gravar(porta));
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "Pesos_ED.par"), "PED\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12");
    TSistema s;
    s.Atribuir({{"cFTPrinc", 0x00123456u}, {"cCCTab", 0xFF00000Fu}, {"cCFTab", 0x1FFFFFFFu}, {"cFTab", 0x000000FFu}});
    ASSERT_TRUE(s.Gravar(porta));
    // A colour with a name is written by name; any other colour is written as a dollar sign with
    // eight hex digits.
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "QZT.par"), "QZT\t$00123456\tclBtnFace\tclNone\tclRed");
    TParQztEM em;
    em.Atribuir({{"tMEJ", 1}, {"dMTMT", 2}, {"hLTPT", 3}});
    ASSERT_TRUE(em.Gravar(porta));
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "QZT_EM.par"), "TEM\t1\t2\t3");
    EXPECT_TRUE(porta.registros.empty());
}

// Values set by name: the named ones at once, the others kept; an unknown name
// or a value of another kind changes nothing.
TEST(Parametros, AtribuirPeloNome) {
    TSimAnn sa;
    sa.tAtual = 5;
    sa.Atribuir({{"nMI", 7}, {"tR", 0.5}, {"tI", 100}, {"cpTMP", true}});
    EXPECT_EQ(sa.nMI, 7); EXPECT_DOUBLE_EQ(sa.tR, 0.5); EXPECT_DOUBLE_EQ(sa.tI, 100); EXPECT_TRUE(sa.cpTMP);
    // Fields not named keep what they held before; a TSimAnn built without a port starts with tC 0
    // and cpTC off.
    EXPECT_DOUBLE_EQ(sa.tC, 0); EXPECT_FALSE(sa.cpTC); EXPECT_EQ(sa.tAtual, 5);

    TSistema sis;
    sis.Atribuir({{"cFTab", 0xFF}, {"cCCTab", 0x1FFFFFFFu}});
    EXPECT_EQ(CorParaTexto(sis.cFTab), "clRed");
    EXPECT_EQ(CorParaTexto(sis.cCCTab), "clNone");

    struct Caso {
        const char* nome;
        std::function<void(TSimAnn&)> atribuir;
    };
    const Caso recusados[] = {
        {"nome desconhecido", [](TSimAnn& s) { s.Atribuir({{"nMI", 9}, {"tAtual", 1.0}}); }},
        {"decimal num inteiro", [](TSimAnn& s) { s.Atribuir({{"nMI", 9}, {"tMP", 1.5}}); }},
        {"inteiro numa marca", [](TSimAnn& s) { s.Atribuir({{"nMI", 9}, {"cpTC", 1}}); }},
    };
    // Each refused call also lists nMI 9 first, yet nMI stays 7, which shows that Atribuir checks
    // the whole list before it assigns anything.
    for (const Caso& c : recusados) {
        SCOPED_TRACE(c.nome);
        TSimAnn s = sa;
        EXPECT_THROW(c.atribuir(s), std::invalid_argument);
        EXPECT_EQ(s.nMI, 7);
    }
    TSistema s = sis;
    // A negative number is not a colour, so the call throws and cFTab keeps its value.
    EXPECT_THROW(s.Atribuir({{"cFTab", -1}}), std::invalid_argument);
    EXPECT_EQ(s.cFTab, sis.cFTab);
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
        // Even with nothing loaded, the reheat flag starts set.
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
    // A missing factory file fails with one message, and values already read from the shipped
    // Pesos_ED.par, such as pNTrip 400, stay.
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
        // The set keeps the values loaded from the shipped file.
        EXPECT_EQ(ed.tMEJ, 660);
        EXPECT_EQ(ed.nTrip, 150);
        EXPECT_EQ(ed.tIDP, 120);
    }
    PastaTeste pasta;
    PortaGravadora porta;
    TSimAnn sa(porta);
    // The cases are a word that is not a boolean, a temperature that is not a number, and a record
    // one value short.
    for (const char* ruim : {"SAN 1 0.5 2 3 4 sim true", "SAN 1 0.5 abc 3 4 true true", "SAN 1 0.5 2 3 4 true"}) {
        pasta.Escrever("Arquivos/SimAnn.par", ruim);
        EXPECT_FALSE(sa.LerPar(porta));
        EXPECT_EQ(sa.nMI, 50000);
        EXPECT_DOUBLE_EQ(sa.tR, 0.95);
    }
    TSistema sis(porta);
    // An unknown colour name refuses the whole record, so the colours loaded earlier, such as
    // clWindow, remain.
    pasta.Escrever("Arquivos/QZT.par", "QZT clWindow clNaoExiste clRed clBlue");
    EXPECT_FALSE(sis.LerPar(porta));
    EXPECT_EQ(CorParaTexto(sis.cCCTab), "clWindow");
}

TEST(Parametros, Verificar) {
    // The valid base values for each set; each case below changes one field of a fresh copy.
    auto ed = [] { TParQztED p; p.Atribuir({{"tMEJ", 660}, {"nTrip", 150}, {"tTTrip", 5}, {"nMTDP", 20}, {"iTRA", 60},
                                            {"sICRA", 30}, {"tMT", 600}, {"tNT", 420}, {"tIDP", 120}}); return p; };
    auto em = [] { TParQztEM p; p.Atribuir({{"tMEJ", 660}, {"dMTMT", 120}, {"hLTPT", 720}}); return p; };
    auto sa = [] { TSimAnn p; p.Atribuir({{"nMI", 50000}, {"tR", 0.95}, {"tI", 1000}, {"tC", 0.1}, {"tMP", 10},
                                          {"cpTC", true}, {"cpTMP", true}}); return p; };
    EXPECT_TRUE(ed().Verificar());
    EXPECT_TRUE(em().Verificar());
    EXPECT_TRUE(sa().Verificar());

    // The counts and times here must be positive, except tTTrip and nMTDP, which may be 0, and
    // tMEJ and sICRA, which may be 0 but not negative.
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
    // The accepted range is 1 to 1439; 1440 already falls outside it.
    const struct { int32_t hLTPT; bool ok; } casosEM[] = {{0, false}, {1, true}, {1439, true}, {1440, false}};
    for (const auto& c : casosEM) {
        auto p = em();
        p.hLTPT = c.hLTPT;
        EXPECT_EQ(p.Verificar(), c.ok) << c.hLTPT;
    }
    auto p = em();
    p.dMTMT = -1;
    EXPECT_FALSE(p.Verificar());

    // tR must lie strictly between 0 and 1, tI and tC must be positive, and tI may be below tC.
    // nMI and tMP must be positive, and at least one stop criterion must be marked.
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

    // A default-constructed weights set passes, and any negative weight fails.
    TPesosED ped;
    EXPECT_TRUE(ped.Verificar());
    ped.pTVei = -1;
    EXPECT_FALSE(ped.Verificar());
    TPesosEM pem;
    pem.pNJD = -1;
    EXPECT_FALSE(pem.Verificar());

    TSistema s;
    // The background may repeat a table colour, but the three table colours cCCTab, cCFTab and
    // cFTab must all differ; each failing case below makes exactly one pair of them equal.
    s.Atribuir({{"cFTPrinc", 0xFF000005u}, {"cCCTab", 0xFF000005u}, {"cCFTab", 0xFF00000Fu}, {"cFTab", 0xFF000008u}});  // background equals a table colour
    EXPECT_TRUE(s.Verificar());
    s.Atribuir({{"cFTPrinc", 0}, {"cCCTab", 1}, {"cCFTab", 1}, {"cFTab", 2}});
    EXPECT_FALSE(s.Verificar());
    s.Atribuir({{"cFTPrinc", 0}, {"cCCTab", 1}, {"cCFTab", 2}, {"cFTab", 1}});
    EXPECT_FALSE(s.Verificar());
    s.Atribuir({{"cFTPrinc", 0}, {"cCCTab", 2}, {"cCFTab", 1}, {"cFTab", 1}});
    EXPECT_FALSE(s.Verificar());
}

// A value the forms cannot take (outside a field's range, or against a set's
// own rule) in a hand-edited file is refused like one that does not parse: one
// message naming the file, the field and the rule, and the set unchanged.
TEST(Parametros, ValorForaDasRegrasNoArquivoERecusadoENaoMudaNada) {
    const struct {
        const char* arquivo;
        const char* conteudo;
        // A substring of the message, matched with find, so a case can check only the field name
        // or only the rule.
        const char* mensagem;  // a part of it
    } casos[] = {
        {"QZT_ED.par", "TED 660 2147483647 5 20 60 30 600 420 120",
         "O arquivo 'QZT_ED.par' tem um valor não permitido para nTrip no registro TED: '2147483647'! O número de "
         "tripulações deve ser no máximo 9999! Corrija os parâmetros da escala diária."},
        {"QZT_ED.par", "TED 660 0 5 20 60 30 600 420 120",
         "para nTrip no registro TED: '0'! O número de tripulações deve ser pelo menos 1! Corrija os parâmetros "
         "da escala diária."},
        {"QZT_ED.par", "TED 660 150 5 20 60 30 2147483647 420 120",
         "para tMT no registro TED: '2147483647'! O tempo máximo de trabalho deve ser no máximo 99:59!"},
        {"QZT_ED.par", "TED 6000 150 5 20 60 30 600 420 120", "para tMEJ"},
        {"QZT_ED.par", "TED 660 150 -2147483648 20 60 30 600 420 120",
         "O tempo de troca de tripulação deve ser pelo menos 00:00!"},
        {"QZT_EM.par", "TEM 660 120 1440", "O horário limite para troca do período de trabalho deve ser no máximo 23:59!"},
        {"QZT_EM.par", "TEM 660 -1 720", "para dMTMT no registro TEM: '-1'!"},
        {"Pesos_ED.par", "PED 50 400 1 50 2 100 300 5 100 2 10 1000000",
         "O peso para excesso de tripulações com dupla pegada deve ser no máximo 999999! Corrija os pesos da "
         "escala diária."},
        {"Pesos_EM.par", "PEM 10 2 -50 100 100", "para pNJD no registro PEM: '-50'!"},
        {"SimAnn.par", "SAN 50000 1.5 1000 0.1 10 true true",
         "para tR no registro SAN: '1.5'! A taxa de resfriamento deve ser menor que 1! Corrija os parâmetros do "
         "Simulated Annealing."},
        {"SimAnn.par", "SAN 50000 0.95 1000 0 10 true false", "A temperatura de congelamento deve ser maior que 0!"},
        {"SimAnn.par", "SAN 50000 0.9999999999999999 1000 0.1 10 true true", "para tR"},  // written as 1
        {"SimAnn.par", "SAN 50000 0.95 inf 0.1 10 true true", "para tI"},
        {"SimAnn.par", "SAN 50000 0.95 1e999 0.1 10 true true", "para tI"},
        {"SimAnn.par", "SAN 50000 0.95 1000 -0.1 10 true true", "A temperatura de congelamento deve ser maior que 0!"},
        {"SimAnn.par", "SAN 50000 0.95 1000 0.1 0 false true", "para tMP"},
        {"SimAnn.par", "SAN 0 0.95 1000 0.1 10 true true", "para nMI"},
        {"SimAnn.par", "SAN 50000 0.95 1000 0.1 10 false false",
         "para cpTC, cpTMP no registro SAN: 'false false'! Pelo menos um critério de parada deve estar marcado!"},
        {"QZT.par", "QZT clRed clBlue clBlue clBlack",
         "para cCCTab, cCFTab no registro QZT: 'clBlue clBlue'! As cores devem ser todas diferentes!"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.conteudo);
        PastaTeste pasta;
        PortaGravadora porta;
        Conjuntos conjuntos(porta);
        auto& [ed, em, ped, pem, sa, sis] = conjuntos;
        ASSERT_TRUE(porta.registros.empty());
        // The shipped bytes are saved before the file is overwritten, so the end of the loop can
        // check that the unchanged sets write them back exactly.
        const std::string antes = LerBytes(pasta.Arquivos() / c.arquivo);
        pasta.Escrever(std::string("Arquivos/") + c.arquivo, c.conteudo);
        // The chain stops at the first set that fails, but every set was already loaded from its
        // shipped file by the constructor, so each one still writes its shipped contents.
        const bool lido = ed.LerPar(porta) && em.LerPar(porta) && ped.LerPar(porta) && pem.LerPar(porta) &&
                          sa.LerPar(porta) && sis.LerPar(porta);
        EXPECT_FALSE(lido);
        ASSERT_EQ(porta.registros.size(), 1u);
        EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Erro);
        EXPECT_NE(porta.registros[0].texto.find(c.mensagem), std::string::npos) << porta.registros[0].texto;
        // Every set still writes the shipped file.
        for (bool ok : {ed.Gravar(porta), em.Gravar(porta), ped.Gravar(porta), pem.Gravar(porta), sa.Gravar(porta),
                        sis.Gravar(porta)}) {
            EXPECT_TRUE(ok);
        }
        EXPECT_EQ(LerBytes(pasta.Arquivos() / c.arquivo), antes);
    }

    // The factory file goes through the same rules.
    PastaTeste pasta;
    // Both stop criteria are false, which breaks SimAnn's own rule, so cpTC keeps the true read
    // from the shipped file.
    pasta.Escrever("Arquivos/QZT.dft", "SAN 50000 0.95 1000 0.1 10 false false");
    PortaGravadora porta;
    TSimAnn sa(porta);
    EXPECT_FALSE(sa.LerDft(porta));
    EXPECT_NE(porta.Textos().at(0).find("O arquivo 'QZT.dft' tem um valor não permitido para cpTC, cpTMP"),
              std::string::npos);
    EXPECT_TRUE(sa.cpTC);
}

// The upper ends of the ranges are what the forms' boxes hold.
TEST(Parametros, VerificarAceitaOsExtremosDasFaixas) {
    // Times top out at 5999 minutes, which is 99:59 since 99 * 60 + 59 = 5999, counts at 9999,
    // weights at 999999 and nMI at 99999999.
    TParQztED ed;
    ed.Atribuir({{"tMEJ", 5999}, {"nTrip", 9999}, {"tTTrip", 5999}, {"nMTDP", 9999}, {"iTRA", 5999}, {"sICRA", 5999},
                 {"tMT", 5999}, {"tNT", 5999}, {"tIDP", 5999}});
    EXPECT_TRUE(ed.Verificar());
    TPesosED ped;
    ped.Atribuir({{"pFTEJ", 999999}, {"pNTrip", 999999}, {"pTO", 999999}, {"pETTT", 999999}, {"pHE", 999999},
                  {"pTS", 999999}, {"pTPPro", 999999}, {"pTPPer", 999999}, {"pTLPro", 999999}, {"pTLPer", 999999},
                  {"pTVei", 999999}, {"pETDP", 999999}});
    EXPECT_TRUE(ped.Verificar());
    TSimAnn sa;
    sa.Atribuir({{"nMI", 99999999}, {"tR", 0.999999}, {"tI", 1e300}, {"tC", 1e-300}, {"tMP", 5999}, {"cpTC", true},
                 {"cpTMP", false}});
    EXPECT_TRUE(sa.Verificar());
    const struct { const char* nome; std::function<void()> mudar; } acima[] = {
        {"nTrip", [&] { ed.nTrip = 10000; }},   {"tIDP", [&] { ed.tIDP = 6000; }},
        {"pTLPer", [&] { ped.pTLPer = 1000000; }}, {"nMI", [&] { sa.nMI = 100000000; }},
    };
    for (const auto& c : acima) {
        // Each step pushes one field one past its maximum; Recusa of the first set that fails must
        // then name that field.
        c.mudar();
        const bool ok = ed.Verificar() && ped.Verificar() && sa.Verificar();
        EXPECT_FALSE(ok) << c.nome;
        std::optional<RecusaParametros> r = ed.Recusa() ? ed.Recusa() : ped.Recusa() ? ped.Recusa() : sa.Recusa();
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(r->campo, c.nome);
        // Resetting to the valid extremes before the next step makes each step refuse only its own
        // field.
        ed.Atribuir({{"tMEJ", 5999}, {"nTrip", 9999}, {"tTTrip", 5999}, {"nMTDP", 9999}, {"iTRA", 5999}, {"sICRA", 5999},
                     {"tMT", 5999}, {"tNT", 5999}, {"tIDP", 5999}});
        ped.pTLPer = 0;
        sa.nMI = 1;
    }
}

TEST(Parametros, ReiniciarEDefinirTemperatura) {
    TSimAnn sa;
    sa.Atribuir({{"nMI", 10}, {"tR", 0.9}, {"tI", 500}, {"tC", 1}, {"tMP", 5}, {"cpTC", true}, {"cpTMP", false}});
    sa.tExec = 3;
    sa.reaquecer = false;
    // Reiniciar sets tAtual to tI, clears tExec and sets the reheat flag again.
    sa.Reiniciar();
    EXPECT_EQ(sa.tAtual, 500);
    EXPECT_EQ(sa.tExec, 0);
    EXPECT_TRUE(sa.reaquecer);
    // DefinirTemperatura sets tAtual directly and leaves tI as it was.
    sa.DefinirTemperatura(12.5L);
    EXPECT_EQ(sa.tAtual, 12.5L);
}

}  // namespace
}  // namespace qzt

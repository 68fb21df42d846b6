/*
 * Tests the default-values dialog, which writes the shipped parameter files rather than the
 * working objects built from them. Each test first creates a PastaTeste, whose Arquivos() folder
 * holds the files read back with LerBytes. The dialog is opened over a recording port, and
 * MostrarFolha brings forward the sheet holding the boxes. Each test then types and clicks, and
 * compares the file bytes and the recorded messages. The dialog reads the files when it is
 * constructed, so any change to the folder must come before it.
 */
#include "apoio.h"
#include "comum/pasta_teste.h"
#include "janelas/frmaltvalpad.h"
#include "parametros/parametros.h"

#include <QPushButton>
#include <QTabWidget>

namespace qzt {
namespace {

using namespace teste;

// Brings a sheet to the front, as clicking its tabs does.
void MostrarFolha(QDialog* d, int aba, const char* interna = nullptr, int folha = 0) {
    // The outer sheet always changes; the inner tab widget changes only when one is named.
    Filho<QTabWidget>(d, "PgCtrlValPad")->setCurrentIndex(aba);
    if (interna) Filho<QTabWidget>(d, interna)->setCurrentIndex(folha);
}

TEST(DialogoValoresPadrao, AlterarGravaOArquivoENaoTocaOsObjetosDeTrabalho) {
    PastaTeste pasta;
    PortaGravadora porta;
    // Loaded from the file before the change. Its pTS is checked afterwards to show the dialog
    // leaves working objects alone.
    TPesosED pesosED(porta);
    TFrmAltValPad d(nullptr, porta);
    Abrir(&d);
    EXPECT_EQ(Filho<QTabWidget>(&d, "PgCtrlValPad")->currentIndex(), 0);
    EXPECT_EQ(Filho<QLineEdit>(&d, "EdtNMI")->text(), QStringLiteral("50000"));
    EXPECT_EQ(Filho<QLineEdit>(&d, "MEdtTNT")->text(), QStringLiteral("07:00"));
    EXPECT_EQ(Filho<QLineEdit>(&d, "EdtPNTPT")->text(), QStringLiteral("100"));

    MostrarFolha(&d, 2, "PgCtrlPesos", 0);
    Digitar(Filho<QLineEdit>(&d, "EdtPTS"), QStringLiteral("77"));
    Clicar(Filho<QPushButton>(&d, "BBtnAltPesED"));
    EXPECT_TRUE(porta.registros.empty());
    // The written line matches the shipped values, with 77 in the field that was typed.
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "Pesos_ED.par"), "PED\t50\t400\t1\t50\t2\t77\t300\t5\t100\t2\t10\t200");
    EXPECT_EQ(pesosED.pTS, 100);
    // Alterar writes the file but keeps the dialog open; only Fechar hides it.
    EXPECT_TRUE(d.isVisible());
    Clicar(Filho<QPushButton>(&d, "BBtnFechar"));
    EXPECT_FALSE(d.isVisible());
}

TEST(DialogoValoresPadrao, EntradaRuimOuInvalidaNaoGravaNada) {
    PastaTeste pasta;
    PortaGravadora porta;
    // Snapshot taken so the test can show that neither rejected attempt rewrote the file.
    const std::string antes = LerBytes(pasta.Arquivos() / "SimAnn.par");
    TFrmAltValPad d(nullptr, porta);
    Abrir(&d);
    // "x" does not convert to an integer, so the dialog reports an error without a beep.
    Digitar(Filho<QLineEdit>(&d, "EdtNMI"), QStringLiteral("x"));
    Clicar(Filho<QPushButton>(&d, "BBtnAltSA"));
    ASSERT_EQ(porta.registros.size(), 1u);
    EXPECT_EQ(porta.registros[0].texto,
              "O NÚMERO DE ITERAÇÕES e o TEMPO DE PROCESSAMENTO devem ser números INTEIROS e os demais parâmetros, "
              "números REAIS!");
    EXPECT_FALSE(porta.registros[0].bipe);

    porta.registros.clear();
    Digitar(Filho<QLineEdit>(&d, "EdtNMI"), QStringLiteral("100"));
    // 1.5 converts but fails the range rule, which gives a beeping Aviso while the file stays as
    // it was.
    Digitar(Filho<QLineEdit>(&d, "EdtTR"), QStringLiteral("1.5"));
    Clicar(Filho<QPushButton>(&d, "BBtnAltSA"));
    ASSERT_EQ(porta.registros.size(), 1u);
    EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Aviso);
    EXPECT_TRUE(porta.registros[0].bipe);
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "SimAnn.par"), antes);

    porta.registros.clear();
    MostrarFolha(&d, 1, "PgCtrlParametros", 1);
    // 2400 converts to a time of 24:00, which the range rule rejects with a beeping Erro. The file
    // stays equal to its shipped source.
    Digitar(Filho<QLineEdit>(&d, "MEdtHLTPT"), QStringLiteral("2400"));
    Clicar(Filho<QPushButton>(&d, "BBtnAltParEM"));
    ASSERT_EQ(porta.registros.size(), 1u);
    EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Erro);
    EXPECT_TRUE(porta.registros[0].bipe);
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "QZT_EM.par"), LerBytes(DadoFonte("Arquivos/QZT_EM.par")));
}

TEST(DialogoValoresPadrao, DefaultGravaOsValoresDeFabricaEOsMostra) {
    PastaTeste pasta;
    // The factory file holds a TEM line. Default copies that line verbatim into QZT_EM.par.
    pasta.Escrever("Arquivos/QZT.dft", "TEM\t1\t2\t3");
    PortaGravadora porta;
    TParQztEM parQztEM(porta);
    TFrmAltValPad d(nullptr, porta);
    Abrir(&d);
    MostrarFolha(&d, 1, "PgCtrlParametros", 1);
    Clicar(Filho<QPushButton>(&d, "BBtnDefParEM"));
    EXPECT_TRUE(porta.registros.empty());
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "QZT_EM.par"), "TEM\t1\t2\t3");
    // The values are shown as minutes in hh:mm form, so 1 becomes 00:01 and 3 becomes 00:03.
    EXPECT_EQ(Filho<QLineEdit>(&d, "MEdtTMEJM")->text(), QStringLiteral("00:01"));
    EXPECT_EQ(Filho<QLineEdit>(&d, "MEdtHLTPT")->text(), QStringLiteral("00:03"));
    // parQztEM was loaded before Default ran and keeps the 720 it read.
    EXPECT_EQ(parQztEM.hLTPT, 720);
}

TEST(DialogoValoresPadrao, ArquivoQueFaltaMostraZerosEAlterarOCria) {
    PastaTeste pasta;
    // Removed before the dialog is built, so the dialog's constructor reports that the file cannot
    // be opened.
    std::filesystem::remove(pasta.Arquivos() / "QZT_ED.par");
    PortaGravadora porta;
    TFrmAltValPad d(nullptr, porta);
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{"O arquivo 'QZT_ED.par' não pode ser aberto!"});
    Abrir(&d);
    MostrarFolha(&d, 1, "PgCtrlParametros", 0);
    // A file that could not be read shows as zeros in every box.
    EXPECT_EQ(Filho<QLineEdit>(&d, "EdtNTrip")->text(), QStringLiteral("0"));
    EXPECT_EQ(Filho<QLineEdit>(&d, "MEdtTMEJD")->text(), QStringLiteral("00:00"));
    Digitar(Filho<QLineEdit>(&d, "EdtNTrip"), QStringLiteral("80"));
    // "0100" typed into each masked time box is read as 01:00, or 60 minutes. Those are the last
    // three values of the line written below.
    for (const char* c : {"MEdtTMT", "MEdtTIDP", "MEdtTNT"}) Digitar(Filho<QLineEdit>(&d, c), QStringLiteral("0100"));
    porta.registros.clear();
    Clicar(Filho<QPushButton>(&d, "BBtnAltParED"));
    // The temporary object reports the missing file once more, then the file is made.
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{"O arquivo 'QZT_ED.par' não pode ser aberto!"});
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "QZT_ED.par"), "TED\t0\t80\t0\t0\t0\t0\t60\t60\t60");
}

}  // namespace
}  // namespace qzt

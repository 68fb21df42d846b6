// The two dialogs that prepare a monthly run: the daily schedule loading
// dialog and the month definition dialog, driven as a user would.
#include "apoio.h"
#include "app/janelas_falsas.h"
#include "comum/pasta_teste.h"
#include "janelas/frmleresdiarias.h"
#include "janelas/frmmesescmensal.h"
#include "mensal/escalas_teste.h"

#include <QCalendarWidget>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QToolButton>

namespace qzt {
namespace {

using namespace teste;
namespace fs = std::filesystem;

TEST(LerEscDiarias, CadaEscolhaEhGravadaNaHoraEConfirmarPedeAsTres) {
    JanelasFalsas janelas;
    PortaGravadora porta;
    // Only du starts with a path; df and sab are empty. The dialog writes its choices through
    // these references, which the checks below read.
    fs::path du = "antiga_du.esd", df, sab;
    TFrmLerEscDiarias dlg(nullptr, du, df, sab, janelas, porta);
    Abrir(&dlg);
    EXPECT_EQ(dlg.windowTitle(), QString::fromUtf8("QZT Solver v2.0 - Ler escalas diárias"));
    for (const char* r : {"LblTEDU", "LblTESab", "LblTEDF"}) EXPECT_TRUE(Filho<QLabel>(&dlg, r)->font().bold());
    EXPECT_EQ(Filho<QLabel>(&dlg, "LblTEDF")->text(), QString::fromUtf8("Escala para domingos e feriados..:"));

    // Confirming at once: the warning, the dialog stays open.
    Clicar(Filho<QAbstractButton>(&dlg, "BBtnConfirmar"));
    // Textos() gives the text of each recorded message in order; here it is one warning from the
    // first confirm.
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{"Você deve selecionar as três escalas primeiro!"});
    EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Aviso);
    EXPECT_TRUE(dlg.isVisible());

    // A cancelled file dialog changes nothing; the working-day file chosen
    // twice keeps the second path.
    Clicar(Filho<QAbstractButton>(&dlg, "BBtnDEDU"));
    EXPECT_EQ(du, fs::path("antiga_du.esd"));
    // The fake file dialog hands out these answers one per opening, in order: two go to the
    // working-day button and the third to the Sunday and holiday button.
    janelas.respostasAbrir = {{fs::path("/dados/primeira.esd")}, {fs::path("/dados/segunda.esd")}, {fs::path("/dados/df.esd")}};
    Clicar(Filho<QAbstractButton>(&dlg, "BBtnDEDU"));
    Clicar(Filho<QAbstractButton>(&dlg, "BBtnDEDU"));
    Clicar(Filho<QAbstractButton>(&dlg, "BBtnDEDF"));
    EXPECT_EQ(du, fs::path("/dados/segunda.esd"));
    EXPECT_EQ(df, fs::path("/dados/df.esd"));
    EXPECT_EQ(Filho<QLineEdit>(&dlg, "EdtDEDU")->text(), QStringLiteral("/dados/segunda.esd"));
    EXPECT_EQ(Filho<QLineEdit>(&dlg, "EdtDEDF")->text(), QStringLiteral("/dados/df.esd"));
    EXPECT_TRUE(Filho<QLineEdit>(&dlg, "EdtDESab")->text().isEmpty());
    Clicar(Filho<QAbstractButton>(&dlg, "BBtnConfirmar"));
    // A second record: the confirm with the Saturday file still empty warns again.
    EXPECT_EQ(porta.registros.size(), 2u);
    EXPECT_TRUE(dlg.isVisible());

    janelas.respostasAbrir = {{fs::path("/dados/sab.esd")}};
    Clicar(Filho<QAbstractButton>(&dlg, "BBtnDESab"));
    Clicar(Filho<QAbstractButton>(&dlg, "BBtnConfirmar"));
    // Still two: with all three files chosen, confirming records nothing and accepts.
    EXPECT_EQ(porta.registros.size(), 2u);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(sab, fs::path("/dados/sab.esd"));
    // Every filter asked of the fake file dialog, whichever button opened it, must be the daily
    // schedule filter.
    for (const std::string& f : janelas.filtrosPedidos) {
        EXPECT_EQ(f, "Arquivos de escala diária(*.esd)|*.esd|Todos os arquivos(*.*)|*.*");
    }
}

// A path already chosen stays in the caller's variable even when the dialog is rejected.
TEST(LerEscDiarias, CancelarGuardaOsCaminhosJaEscolhidos) {
    JanelasFalsas janelas;
    PortaGravadora porta;
    fs::path du, df, sab;
    TFrmLerEscDiarias dlg(nullptr, du, df, sab, janelas, porta);
    Abrir(&dlg);
    janelas.respostasAbrir = {{fs::path("/dados/du.esd")}};
    Clicar(Filho<QAbstractButton>(&dlg, "BBtnDEDU"));
    // Escape rejects the dialog, just like a cancel.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    EXPECT_EQ(du, fs::path("/dados/du.esd"));
    EXPECT_TRUE(porta.registros.empty());
}

// The month dialog over three small daily schedules (5 = 3 + 2 crews).
struct Mes {
    // Members are built in declaration order, so the three schedules and the port exist before dlg
    // takes them, and calendario and lista are looked up only after dlg has made its children;
    // moving these lines above dlg would break both.
    std::unique_ptr<TEscDiaria> du = EscalaVariada('U', 5, 1);
    std::unique_ptr<TEscDiaria> df = EscalaVariada('D', 2, 2);
    std::unique_ptr<TEscDiaria> sab = EscalaVariada('S', 3, 3);
    PortaGravadora porta;
    TFrmMesEscMensal dlg{nullptr, *du, *df, *sab, porta};
    QCalendarWidget* calendario = Filho<QCalendarWidget>(&dlg, "MntClrMesEscM");
    QListWidget* lista = Filho<QListWidget>(&dlg, "LstBFeriados");

    // The dialog is shown when the fixture is built, so the clicks and keys of each test reach a
    // visible window.
    Mes() { Abrir(&dlg); }
    // A double click on a date: the user selects it and activates it.
    void DuploClique(const QDate& d) {
        calendario->setSelectedDate(d);
        // Return on the calendar's inner table view activates the selected date, which is what the
        // dialog handles as the double click.
        QTest::keyClick(calendario->findChild<QTableView*>(), Qt::Key_Return);
    }
    // The holiday texts in the order the list shows them.
    QStringList Feriados() const {
        QStringList l;
        for (int i = 0; i < lista->count(); ++i) l << lista->item(i)->text();
        return l;
    }
    void Clique(const char* botao) { Clicar(Filho<QAbstractButton>(&dlg, botao)); }
};

TEST(MesEscMensal, AbreEmJaneiroDe2003EConfirmarSemFeriadosMontaEsseMes) {
    Mes m;
    EXPECT_EQ(m.dlg.windowTitle(), QString::fromUtf8("QZT Solver v2.0 - Mês da escala mensal"));
    EXPECT_EQ(m.calendario->selectedDate(), QDate(2003, 1, 6));
    EXPECT_EQ(m.calendario->monthShown(), 1);
    EXPECT_EQ(Filho<QLabel>(&m.dlg, "LblInfo")->text(),
              QString::fromUtf8("Dê um duplo clique no calendário para selecionar os feriados!"));
    m.Clique("BBtnOK");
    EXPECT_EQ(m.dlg.result(), QDialog::Accepted);
    ASSERT_TRUE(m.dlg.estMes);
    EXPECT_EQ(m.dlg.estMes->mes, 1);
    EXPECT_EQ(m.dlg.estMes->ano, 2003);
    // 1 January 2003 was a Wednesday; no holiday letters.
    EXPECT_EQ(TextoDias(m.dlg.estMes->dias), "U3 S1 D1 U5 S1 D1 U5 S1 D1 U5 S1 D1 U5");
    EXPECT_EQ(m.dlg.estMes->jornadasDU.size(), 5u);
    EXPECT_TRUE(m.porta.registros.empty());
}

TEST(MesEscMensal, FeriadosListadosUmaVezEmOrdemEDoMesDoPrimeiro) {
    Mes m;
    // Dates are given out of order and one is repeated, to check that the list sorts them, drops
    // the repeat and shows two-digit days.
    m.DuploClique(QDate(2003, 1, 12));
    m.DuploClique(QDate(2003, 1, 5));
    m.DuploClique(QDate(2003, 1, 5));
    EXPECT_EQ(m.Feriados(), QStringList({"05", "12"}));
    EXPECT_TRUE(m.lista->font().bold());

    // Another month: the warning, the list unchanged.
    m.DuploClique(QDate(2003, 2, 3));
    // The February date is refused because the list already holds January days.
    EXPECT_EQ(m.porta.Textos(), std::vector<std::string>{"Os feriados devem pertencer ao mesmo mês!"});
    EXPECT_EQ(m.porta.registros[0].tipo, TipoMensagem::Aviso);
    EXPECT_EQ(m.Feriados(), QStringList({"05", "12"}));

    // "&Corrigir": the next holiday may be in any month.
    m.Clique("BBtnCorrigir");
    // Corrigir empties the list, so the month of the next holiday is free again.
    EXPECT_TRUE(m.Feriados().isEmpty());
    m.DuploClique(QDate(2003, 3, 20));
    m.DuploClique(QDate(2003, 3, 3));
    EXPECT_EQ(m.Feriados(), QStringList({"03", "20"}));
    // Still only the February warning: the March dates after Corrigir raise none.
    EXPECT_EQ(m.porta.registros.size(), 1u);

    m.Clique("BBtnOK");
    ASSERT_TRUE(m.dlg.estMes);
    // Each holiday is an F1 run taken out of the working days. The 3rd turns U5 into F1 U4, and
    // the 20th cuts the third week into U3 F1 U1. The runs still add up to 31.
    EXPECT_EQ(m.dlg.estMes->mes, 3);
    // 1 March 2003 was a Saturday; holidays on Monday the 3rd and Thursday the 20th.
    EXPECT_EQ(TextoDias(m.dlg.estMes->dias), "S1 D1 F1 U4 S1 D1 U5 S1 D1 U3 F1 U1 S1 D1 U5 S1 D1 U1");
}

// The holidays are in March while the calendar is moved to April before confirming.
TEST(MesEscMensal, FeriadosDeOutroMesQueOCalendarioSaoRecusadosAoConfirmar) {
    Mes m;
    m.DuploClique(QDate(2003, 3, 20));
    // The user moves on to April: the selected date follows the month shown.
    m.calendario->showNextMonth();
    EXPECT_EQ(m.calendario->selectedDate().month(), 4);
    m.Clique("BBtnOK");
    EXPECT_EQ(m.porta.Textos(),
              std::vector<std::string>{"Os feriados marcados são de Março de 2003, mas o calendário está em Abril de "
                                       "2003! Volte ao mês dos feriados ou pressione Corrigir para marcá-los de novo."});
    EXPECT_EQ(m.porta.registros[0].tipo, TipoMensagem::Aviso);
    EXPECT_TRUE(m.dlg.isVisible());
    // After the refusal no month is built, and the dialog stays open for another try.
    EXPECT_FALSE(m.dlg.estMes);

    // Back in the holidays' month, the same confirm is accepted.
    m.calendario->showPreviousMonth();
    m.Clique("BBtnOK");
    ASSERT_TRUE(m.dlg.estMes);
    EXPECT_EQ(m.dlg.estMes->mes, 3);
    // Only the 20th is a holiday here, so the first working week stays a full U5.
    EXPECT_EQ(TextoDias(m.dlg.estMes->dias), "S1 D1 U5 S1 D1 U5 S1 D1 U3 F1 U1 S1 D1 U5 S1 D1 U1");
}

TEST(MesEscMensal, MesQueComecaNoDomingoECancelar) {
    {
        Mes m;
        // Moving the page alone, with no date activated and no holiday, sets the month that OK
        // builds. Its runs add up to June's 30 days, starting with D1.
        m.calendario->setCurrentPage(2003, 6);  // 1 June 2003 was a Sunday
        m.Clique("BBtnOK");
        ASSERT_TRUE(m.dlg.estMes);
        EXPECT_EQ(TextoDias(m.dlg.estMes->dias), "D1 U5 S1 D1 U5 S1 D1 U5 S1 D1 U5 S1 D1 U1");
    }
    {
        Mes m;
        // A holiday was marked, but Escape still leaves estMes empty.
        m.DuploClique(QDate(2003, 1, 1));
        QTest::keyClick(&m.dlg, Qt::Key_Escape);
        EXPECT_EQ(m.dlg.result(), QDialog::Rejected);
        EXPECT_FALSE(m.dlg.estMes);
    }
    {
        Mes m;
        // Cancelar hides the dialog without building a month.
        m.Clique("BBtnCancelar");
        EXPECT_FALSE(m.dlg.isVisible());
        EXPECT_FALSE(m.dlg.estMes);
    }
}

}  // namespace
}  // namespace qzt

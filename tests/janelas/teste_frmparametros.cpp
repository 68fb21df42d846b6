/*
 * Table-driven tests for the five parameter dialogs, plus tests for the colour dialog. Each Caso
 * pairs a dialog factory with a bad, an invalid and a good Passo and the messages they must raise.
 * Campo lambdas read the bound field back as a string, so integer and real fields compare the same
 * way. The main test gives every case a fresh PastaTeste and Objetos, so the working objects load
 * from the shipped files before the dialog is built. It then drives focus order, width, conversion
 * errors, range errors, Cancelar, Restaurar padrão with Escape, and Enter on good input. Separate
 * tests cover the annealing stop-criterion rule and the colour dialog's rule that table colours
 * must differ.
 */
#include "apoio.h"
#include "comum/pasta_teste.h"
#include "janelas/frmparametros.h"
#include "janelas/frmsistema.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLayout>
#include <QPushButton>

namespace qzt {
namespace {

using namespace teste;

// The working objects, loaded from the shipped parameter files.
struct Objetos {
    // Loads every object from the parameter files, so it must be built after the PastaTeste that
    // provides them. Members initialise in declaration order, which the initialiser list follows.
    explicit Objetos(PortaMensagens& porta)
        : parQztED(porta), parQztEM(porta), pesosED(porta), pesosEM(porta), simAnn(porta), sistema(porta) {}
    TParQztED parQztED;
    TParQztEM parQztEM;
    TPesosED pesosED;
    TPesosEM pesosEM;
    TSimAnn simAnn;
    TSistema sistema;
};

using Campo = std::function<std::string(Objetos&)>;

// Typing `texto` into `caixa` and pressing OK must leave `esperado` in the field.
struct Passo {
    const char* caixa;
    const char* texto;
    // Read after the step, so a test can tell a value that was stored from one that was left
    // alone.
    Campo campo;
    std::string esperado;
};

struct Caso {
    const char* nome;
    // Called up to three times per case. Each call builds a fresh dialog over the same objects, so
    // values stored earlier carry into the next dialog.
    std::function<std::unique_ptr<QDialog>(Objetos&, PortaMensagens&)> criar;
    // The box that must take focus after the three buttons in the tab order.
    const char* primeiraCaixa;
    const char* msgConversao;
    Passo ruim;      // does not convert: no beep, nothing changes
    Passo invalido;  // fails the test: beep, stored, the dialog stays open
    TipoMensagem tipoInvalido;
    const char* msgInvalido;
    std::string padrao;  // the field's value in its parameter file
    Passo bom;           // accepted with Enter
    const char* reaberto;  // what the good box shows when the dialog opens again
};

template <class T>
std::string S(T v) {
    return std::to_string(v);
}

const char* kInteiros = "Todos os valores devem ser números INTEIROS!";

// One entry per dialog. The expected strings are the field values after each step, written as the
// integer or six-decimal text that S produces.
std::vector<Caso> Casos() {
    // Time boxes store minutes: "8:75" is read as 8·60 + 75 = 555, which reopens as 09:15. "2400"
    // stores 1440 and is rejected, while "2359" stores 1439 and shows 23:59. The SimAnn rate
    // accepts a comma, so "0,5" stores 0.5 and reopens as 0.5.
    return {
        {"ParED", [](Objetos& o, PortaMensagens& p) { return std::make_unique<TFrmParED>(nullptr, o.parQztED, p); },
         "EdtNTrip", kInteiros,
         {"EdtNTrip", "12a", [](Objetos& o) { return S(o.parQztED.nTrip); }, "150"},
         {"EdtNTrip", "0", [](Objetos& o) { return S(o.parQztED.nTrip); }, "0"},
         TipoMensagem::Erro,
         "Todos os valores devem ser maiores ou iguais a zero, exceto o n° de tripulações, que deve ser maior que "
         "zero!",
         "150",
         {"MEdtTMEJ", "8:75", [](Objetos& o) { return S(o.parQztED.tMEJ); }, "555"},
         "09:15"},
        {"ParEM", [](Objetos& o, PortaMensagens& p) { return std::make_unique<TFrmParEM>(nullptr, o.parQztEM, p); },
         "MEdtTMEJ", kInteiros,
         {"MEdtHLTPT", "", [](Objetos& o) { return S(o.parQztEM.hLTPT); }, "720"},
         {"MEdtHLTPT", "2400", [](Objetos& o) { return S(o.parQztEM.hLTPT); }, "1440"},
         TipoMensagem::Erro,
         "Todos os valores devem ser maiores ou iguais a zero, exceto o horário limite, que deve ser maior que zero e "
         "menor do que 24:00!",
         "720",
         {"MEdtHLTPT", "2359", [](Objetos& o) { return S(o.parQztEM.hLTPT); }, "1439"},
         "23:59"},
        {"PesED", [](Objetos& o, PortaMensagens& p) { return std::make_unique<TFrmPesED>(nullptr, o.pesosED, p); },
         "EdtPFTEJ", kInteiros,
         {"EdtPTS", "x", [](Objetos& o) { return S(o.pesosED.pTS); }, "100"},
         {"EdtPTS", "-1", [](Objetos& o) { return S(o.pesosED.pTS); }, "-1"},
         TipoMensagem::Erro, "Todos os valores devem ser maiores ou iguais a zero!", "100",
         {"EdtPTS", "7", [](Objetos& o) { return S(o.pesosED.pTS); }, "7"},
         "7"},
        {"PesEM", [](Objetos& o, PortaMensagens& p) { return std::make_unique<TFrmPesEM>(nullptr, o.pesosEM, p); },
         "EdtPFTEJ", kInteiros,
         {"EdtPNTPT", "1.5", [](Objetos& o) { return S(o.pesosEM.pNTPT); }, "100"},
         {"EdtPNTPT", "-5", [](Objetos& o) { return S(o.pesosEM.pNTPT); }, "-5"},
         TipoMensagem::Erro, "Todos os valores devem ser maiores ou iguais a zero!", "100",
         {"EdtPEDTMT", "9", [](Objetos& o) { return S(o.pesosEM.pEDTMT); }, "9"},
         "9"},
        {"SimAnn", [](Objetos& o, PortaMensagens& p) { return std::make_unique<TFrmSimAnn>(nullptr, o.simAnn, p); },
         "EdtNMI",
         "O NÚMERO DE ITERAÇÕES e o TEMPO DE PROCESSAMENTO devem ser números INTEIROS e os demais parâmetros, "
         "números REAIS!",
         {"EdtTR", "abc", [](Objetos& o) { return S(o.simAnn.tR); }, S(0.95)},
         {"EdtTR", "1", [](Objetos& o) { return S(o.simAnn.tR); }, S(1.0)},
         TipoMensagem::Aviso,
         "Todos os valores devem ser maiores do que zero, exceto a TAXA DE RESFRIAMENTO, que deve ser maior que ZERO "
         "e menor que UM!",
         S(0.95),
         {"EdtTR", "0,5", [](Objetos& o) { return S(o.simAnn.tR); }, S(0.5)},
         "0.5"},
    };
}

// displayText returns the text as the box shows it, so masked time boxes compare in hh:mm form.
QString Texto(QDialog* d, const char* caixa) { return Filho<QLineEdit>(d, caixa)->displayText(); }

void ClicarOK(QDialog* d) { Clicar(Filho<QPushButton>(d, "BBtnOK")); }

TEST(DialogosDeParametros, EntradaRuimInvalidaRestaurarECancelar) {
    for (const Caso& c : Casos()) {
        SCOPED_TRACE(c.nome);
        // A fresh folder per case lets Restaurar padrão reload the shipped value rather than
        // anything an earlier case stored.
        PastaTeste pasta;
        PortaGravadora porta;
        Objetos o(porta);
        // Loading the shipped files raises no message, so every record below comes from the
        // dialog.
        ASSERT_TRUE(porta.registros.empty());

        // OK has the focus; the buttons come before the boxes in the tab order.
        auto d = c.criar(o, porta);
        Abrir(d.get());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("BBtnOK"));
        QStringList ordem;
        // Three Tab presses from OK must reach Restaurar padrão, Cancelar and then the first input
        // box.
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ordem << QApplication::focusWidget()->objectName();
        }
        EXPECT_EQ(ordem, QStringList({"BBtnResPad", "BBtnCancelar", QString::fromLatin1(c.primeiraCaixa)}));
        // Wide enough for the whole caption beside a window manager's
        // buttons, and still so after the layout is asked again.
        d->layout()->activate();
        // The caption is measured in the bold title-bar font plus 140 pixels. The layout is
        // activated first so that a layout pass cannot leave the dialog narrower than that.
        QFont negrito = QApplication::font("QMdiSubWindowTitleBar");
        negrito.setBold(true);
        EXPECT_GE(d->width(), QFontMetrics(negrito).horizontalAdvance(d->windowTitle()) + 140);

        // Text that does not convert: message without beep, nothing changes.
        Digitar(Filho<QLineEdit>(d.get(), c.ruim.caixa), QString::fromUtf8(c.ruim.texto));
        ClicarOK(d.get());
        ASSERT_EQ(porta.registros.size(), 1u);
        EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Erro);
        EXPECT_EQ(porta.registros[0].texto, c.msgConversao);
        EXPECT_FALSE(porta.registros[0].bipe);
        EXPECT_TRUE(d->isVisible());
        // The field still holds its file value, so the bad text was not stored.
        EXPECT_EQ(c.ruim.campo(o), c.ruim.esperado);

        // A value that fails the test: beep and message; stored; still open.
        porta.registros.clear();
        Digitar(Filho<QLineEdit>(d.get(), c.invalido.caixa), QString::fromUtf8(c.invalido.texto));
        ClicarOK(d.get());
        ASSERT_EQ(porta.registros.size(), 1u);
        EXPECT_EQ(porta.registros[0].tipo, c.tipoInvalido);
        EXPECT_EQ(porta.registros[0].texto, c.msgInvalido);
        EXPECT_TRUE(porta.registros[0].bipe);
        EXPECT_TRUE(d->isVisible());
        // The rejected value is stored anyway; for example, the crew count ends at 0.
        EXPECT_EQ(c.invalido.campo(o), c.invalido.esperado);

        // Cancelar undoes nothing.
        Clicar(Filho<QPushButton>(d.get(), "BBtnCancelar"));
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Rejected);
        // The value stored by the rejected OK survives Cancelar.
        EXPECT_EQ(c.invalido.campo(o), c.invalido.esperado);

        // "Restaurar padrão" reloads the file at once; Escape then keeps it.
        porta.registros.clear();
        // Reassigning the pointer destroys the previous dialog before the new one opens.
        d = c.criar(o, porta);
        Abrir(d.get());
        // The typed 3 is never stored: Restaurar padrão reloads the file straight into the object,
        // so the field equals padrao.
        Digitar(Filho<QLineEdit>(d.get(), c.invalido.caixa), QStringLiteral("3"));
        Clicar(Filho<QPushButton>(d.get(), "BBtnResPad"));
        EXPECT_EQ(c.invalido.campo(o), c.padrao);
        EXPECT_TRUE(d->isVisible());
        // Escape rejects the dialog but does not undo the reload.
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(c.invalido.campo(o), c.padrao);
        EXPECT_TRUE(porta.registros.empty());

        // Good input, confirmed with Enter, and shown so when opened again.
        d = c.criar(o, porta);
        Abrir(d.get());
        QLineEdit* boa = Filho<QLineEdit>(d.get(), c.bom.caixa);
        Digitar(boa, QString::fromUtf8(c.bom.texto));
        // Return in the box accepts the dialog just as OK does.
        QTest::keyClick(boa, Qt::Key_Return);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(c.bom.campo(o), c.bom.esperado);
        EXPECT_TRUE(porta.registros.empty());
        // Opened again without showing, because the boxes are filled from the object at
        // construction.
        d = c.criar(o, porta);
        EXPECT_EQ(Texto(d.get(), c.bom.caixa), QString::fromUtf8(c.reaberto));
    }
}

// Annealing needs at least one stop criterion. Both boxes start ticked from the shipped file, so
// one click each clears them. OK then warns, stores both flags as false and stays open. Ticking
// one box again lets OK close the dialog.
TEST(DialogosDeParametros, SemCriterioDeParadaOSimAnnNaoAceita) {
    PastaTeste pasta;
    PortaGravadora porta;
    TSimAnn simAnn(porta);
    TFrmSimAnn d(nullptr, simAnn, porta);
    Abrir(&d);
    EXPECT_EQ(Filho<QCheckBox>(&d, "ChkBCPTMP")->text(), QStringLiteral("Tempo máximo de processamento"));
    Clicar(Filho<QCheckBox>(&d, "ChkBCPTMP"));
    Clicar(Filho<QCheckBox>(&d, "ChkBCPTC"));
    ClicarOK(&d);
    ASSERT_EQ(porta.registros.size(), 1u);
    EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Aviso);
    EXPECT_TRUE(d.isVisible());
    EXPECT_FALSE(simAnn.cpTC || simAnn.cpTMP);
    Clicar(Filho<QCheckBox>(&d, "ChkBCPTC"));
    ClicarOK(&d);
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(simAnn.cpTC);
    EXPECT_FALSE(simAnn.cpTMP);
}

// Selects by visible colour name. An ASSERT failure in this void helper returns only from the
// helper, so the calling test goes on.
void Escolher(QDialog* d, const char* caixa, const char* cor) {
    auto* c = Filho<QComboBox>(d, caixa);
    const int i = c->findText(QString::fromLatin1(cor));
    ASSERT_GE(i, 0) << cor;
    c->setCurrentIndex(i);
}

// The table colours must all differ from one another, while the main background may equal one of
// them.
TEST(DialogoDeCores, CoresDasTabelasDevemDiferirOFundoNao) {
    PastaTeste pasta;
    PortaGravadora porta;
    TSistema sistema(porta);
    const std::string antes = LerBytes(pasta.Arquivos() / "QZT.par");
    TFrmSistema d(nullptr, sistema, porta);
    Abrir(&d);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ClrBFTPrinc"));
    EXPECT_EQ(Filho<QComboBox>(&d, "ClrBCFTab")->currentText(), QStringLiteral("BtnFace"));

    // Window matches the common-cell colour, so Alterar refuses with a beeping message.
    Escolher(&d, "ClrBCFTab", "Window");  // same as the common cells
    Clicar(Filho<QPushButton>(&d, "BBtnAlterar"));
    ASSERT_EQ(porta.registros.size(), 1u);
    EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Informacao);
    EXPECT_EQ(porta.registros[0].texto, "As cores devem ser todas diferentes!");
    EXPECT_TRUE(porta.registros[0].bipe);
    EXPECT_TRUE(d.isVisible());
    // The clashing colour is stored in the object even though the file is not rewritten.
    EXPECT_EQ(CorParaTexto(sistema.cCFTab), "clWindow");  // stored all the same
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "QZT.par"), antes);

    porta.registros.clear();
    Escolher(&d, "ClrBCFTab", "Silver");
    Escolher(&d, "ClrBFTPrinc", "Window");  // the background may equal a table colour
    // Return in a combo box accepts the dialog. The file is then written with the four colours in
    // the order the line shows.
    QTest::keyClick(Filho<QComboBox>(&d, "ClrBFTab"), Qt::Key_Return);
    EXPECT_TRUE(porta.registros.empty());
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "QZT.par"), "QZT\tclWindow\tclWindow\tclSilver\tclWindowText");
}

TEST(DialogoDeCores, DefaultGravaAsCoresDeFabricaEFechar) {
    PastaTeste pasta;
    // The last factory colour is a raw value with no name, and it is shown in its box as that same
    // text.
    pasta.Escrever("Arquivos/QZT.dft", "QZT\tclTeal\tclCream\tclMoneyGreen\t$00102030");
    PortaGravadora porta;
    TSistema sistema(porta);
    TFrmSistema d(nullptr, sistema, porta);
    Abrir(&d);
    QStringList ordem;
    // Six Tab presses from the first box pass the other three colour boxes and then the three
    // buttons.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ordem << QApplication::focusWidget()->objectName();
    }
    EXPECT_EQ(ordem, QStringList({"ClrBCCTab", "ClrBCFTab", "ClrBFTab", "BBtnAlterar", "BBtnDefault", "BBtnFechar"}));
    // Default writes the factory line to QZT.par straight away and keeps the dialog open. Fechar
    // then closes it without any message.
    Clicar(Filho<QPushButton>(&d, "BBtnDefault"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Filho<QComboBox>(&d, "ClrBFTPrinc")->currentText(), QStringLiteral("Teal"));
    EXPECT_EQ(Filho<QComboBox>(&d, "ClrBFTab")->currentText(), QStringLiteral("$00102030"));
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "QZT.par"), "QZT\tclTeal\tclCream\tclMoneyGreen\t$00102030");
    Clicar(Filho<QPushButton>(&d, "BBtnFechar"));
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(porta.registros.empty());
}

}  // namespace
}  // namespace qzt

// Both run windows on a 1024 x 768 screen: every control inside the screen,
// the grid showing every column; then, made larger, the grid takes the room.
#include <QAbstractScrollArea>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <functional>

#include "apoio.h"
#include "janela_execucao_teste.h"
#include "comum/fabrica_escalas.h"
#include "janelas/frmescdiaria.h"
#include "janelas/frmescmensal.h"
#include "janelas/grade.h"
#include "mensal/escalas_teste.h"
#include "modelo/grupos.h"

namespace qzt {
namespace {

using namespace teste;

// Sum of the widths of the grid's data columns.
int LarguraColunas(const TGrade* g) {
    int soma = 0;
    // The last column is left out of the sum, and a grid with at most one column gives 0.
    for (int c = 0; c + 1 < g->Colunas(); ++c) soma += g->columnWidth(c);
    return soma;
}

// Checks that the window and its controls fit on the primary screen's available area.
void ConferirNaTela(QWidget* janela) {
    const QScreen* tela = QGuiApplication::primaryScreen();
    ASSERT_NE(tela, nullptr);
    const QRect area = tela->availableGeometry();
    // Stops here unless the available area is exactly 1024 x 768, so the later checks run only on
    // that screen.
    ASSERT_EQ(area.size(), QSize(1024, 768));
    EXPECT_LE(janela->minimumSize().width(), area.width());
    EXPECT_LE(janela->minimumSize().height(), area.height());
    EXPECT_TRUE(area.contains(janela->frameGeometry())) << janela->frameGeometry().x() << "," << janela->frameGeometry().y()
                                                       << " " << janela->frameGeometry().width() << "x"
                                                       << janela->frameGeometry().height();
    // Every control (the grid's own parts aside) is inside the screen and
    // not squeezed below its least size.
    int vistos = 0;
    for (QWidget* w : janela->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(janela)) continue;
        bool parteDeGrade = false;
        // Walks up the ancestors as far as the window; any scroll area on the way marks the widget
        // as an inner part of a grid.
        for (QWidget* p = w->parentWidget(); p && p != janela; p = p->parentWidget()) {
            if (qobject_cast<QAbstractScrollArea*>(p)) parteDeGrade = true;
        }
        if (parteDeGrade) continue;
        // Only buttons, labels, progress bars and grids are counted; containers and other widgets
        // are skipped.
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QLabel*>(w) && !qobject_cast<QProgressBar*>(w) &&
            !qobject_cast<TGrade*>(w))
            continue;
        // Global coordinates, to match availableGeometry.
        const QRect r(w->mapToGlobal(QPoint(0, 0)), w->size());
        EXPECT_TRUE(area.contains(r)) << w->objectName().toStdString();
        // One pixel of tolerance below the size hint.
        EXPECT_GE(w->width(), w->minimumSizeHint().width() - 1) << w->objectName().toStdString();
        ++vistos;
    }
    // More than 20 controls must be checked, so that a filter which skips too much fails.
    EXPECT_GT(vistos, 20);
    // These controls must exist and be visible.
    for (const char* nome : {"BBtnFechar", "LblTFOSC", "LblTExec", "BBtnExecutarSA", "BBtnSalvarEsc"}) {
        QWidget* w = janela->findChild<QWidget*>(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr) << nome;
        EXPECT_TRUE(w->isVisibleTo(janela)) << nome;
    }
}

// The grid shows its last column without scrolling sideways.
void ConferirColunas(TGrade* g) {
    // The last column counted by LarguraColunas: with 5 columns, index 3.
    const int ultima = g->Colunas() - 2;
    EXPECT_LE(g->columnViewportPosition(ultima) + g->columnWidth(ultima), g->viewport()->width());
    // A maximum of 0 means the grid cannot scroll sideways at all.
    EXPECT_EQ(g->horizontalScrollBar()->maximum(), 0);
}

// Resized by the user (or maximised), the window lets the grid take the room.
void ConferirCrescimento(QWidget* janela, TGrade* g) {
    EXPECT_TRUE(janela->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_LT(janela->minimumSize().width(), janela->maximumSize().width());
    const int larguraAntes = g->width(), colunasAntes = LarguraColunas(g), alturaAntes = g->height();
    // Grows the window by 556 x 192 from 1024 x 768; processEvents lets the layout settle before
    // measuring.
    janela->resize(1580, 960);
    QApplication::processEvents();
    EXPECT_GT(g->width(), larguraAntes + 400);
    EXPECT_GT(g->height(), alturaAntes + 100);
    EXPECT_GT(LarguraColunas(g), colunasAntes + 300);
    ConferirColunas(g);
}

struct Diaria : JanelaDeExecucao<TFrmEscDiaria> {
    TParQztED par = ParExemplo();
    TPesosED pesos = PesosExemplo();
    std::unique_ptr<TEscDiaria> esc = EscalaAleatoria(400, 60);
    // The constructor body runs after par, pesos and esc are initialised, so the schedule is ready
    // to evaluate.
    Diaria() : JanelaDeExecucao("BBtnAltED") {
        SufixarGrupoZero(*esc);
        AvaliarEscala(*esc, par, pesos);
        // The annealing parameters are set before the window is built.
        sa.Atribuir({{"nMI", 500}, {"tR", 0.95}, {"tI", 1000}, {"tC", 0.1}, {"tMP", 10}, {"cpTC", true}, {"cpTMP", true}});
        janela = std::make_unique<TFrmEscDiaria>(nullptr, *esc, par, pesos, sa, sistema, porta, janelas);
        Abrir(janela.get());
    }
};

struct Mensal : JanelaDeExecucao<TFrmEscMensal> {
    MesComEscala m = MesDourado();
    Mensal() : JanelaDeExecucao("BBtnAltEM") {
        sa.Atribuir({{"nMI", 2000}, {"tR", 0.95}, {"tI", 1000}, {"tC", 0.1}, {"tMP", 30}, {"cpTC", true}, {"cpTMP", true}});
        janela = std::make_unique<TFrmEscMensal>(nullptr, m.esc, *m.est, m.par, m.pesos, sa, sistema, porta, janelas);
        Abrir(janela.get());
    }
};

TEST(Tela1024x768, JanelaDiariaCabeECresce) {
    Diaria j;
    ConferirNaTela(j.janela.get());
    ConferirColunas(j.Grade());
    // Only the daily window is checked for the timeline button.
    EXPECT_NE(j.janela->findChild<QWidget*>(QStringLiteral("BBtnLinhaTempo")), nullptr);
    ConferirCrescimento(j.janela.get(), j.Grade());
}

TEST(Tela1024x768, JanelaMensalCabeECresce) {
    Mensal j;
    ConferirNaTela(j.janela.get());
    ConferirColunas(j.Grade());
    ConferirCrescimento(j.janela.get(), j.Grade());
}

}  // namespace
}  // namespace qzt

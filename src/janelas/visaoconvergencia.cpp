/*
 * Keeps a run window's convergence curve and draws it. Acompanhar adds every point but requests a
 * repaint only once 250 ms have passed since the last one, while Concluir adds the final point and
 * repaints at once. paintEvent draws the curve scaled to the widget, or a hint while it is empty.
 * The popup menu redraws the same curve at a fixed 900 by 420 size for printing or saving.
 */
#include "janelas/visaoconvergencia.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

#include "janelas/visaofigura.h"

namespace qzt {

namespace {
constexpr qint64 kIntervaloPinturaMs = 250;
}

TVisaoConvergencia::TVisaoConvergencia(QWidget* pai, PortaMensagens& porta) : QWidget(pai), porta_(porta) {
    setObjectName(QStringLiteral("VisaoConvergencia"));
    setToolTip(QString::fromUtf8("Convergência: objetivo atual e melhor ao longo do tempo de execução"));
    desdePintura_.start();
}

void TVisaoConvergencia::Acompanhar(double segundos, int64_t atual, int64_t melhor) {
    curva_.Adicionar(segundos, atual, melhor);
    // With the last repaint at 0 ms, calls at 100 and 260 ms both store their points, but only the
    // one at 260 ms requests a repaint and restarts the timer.
    if (desdePintura_.elapsed() >= kIntervaloPinturaMs) {
        desdePintura_.restart();
        update();
    }
}

void TVisaoConvergencia::Concluir(double segundos, int64_t atual, int64_t melhor) {
    curva_.Adicionar(segundos, atual, melhor);
    // Restarted so that the next Acompanhar waits a full interval after this repaint.
    desdePintura_.restart();
    update();
}

void TVisaoConvergencia::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (curva_.Vazia()) {
        p.fillRect(rect(), palette().base());
        p.setPen(palette().text().color());
        p.drawText(rect(), Qt::AlignCenter, QString::fromUtf8("Convergência: execute para ver o gráfico"));
        return;
    }
    const GraficoConvergencia g(curva_, QSizeF(size()), {}, QString::fromUtf8("Convergência"));
    g.Desenhar(p, QRectF(rect()));
}

void TVisaoConvergencia::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    QAction* imprimir = menu.addAction(QString::fromUtf8("Imprimir..."));
    QAction* salvar = menu.addAction(QString::fromUtf8("Salvar figura..."));
    QAction* escolhida = menu.exec(e->globalPos());
    const GraficoConvergencia g(curva_, QSizeF(900, 420), {}, QString::fromUtf8("Convergência"));
    if (escolhida == imprimir) ImprimirFigura(this, g, QString::fromUtf8("Convergência"));
    if (escolhida == salvar) SalvarFiguraComo(this, g, QString::fromUtf8("Convergência"), porta_);
}

}  // namespace qzt

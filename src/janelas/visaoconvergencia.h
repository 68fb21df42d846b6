#pragma once
// The live convergence chart of a run window: the current and the best
// objective against the time spent in runs, fed by the run control at the
// moments it already lets the window serve its events (Acompanhar), and
// repainted at most every 250 ms, so that it costs the run next to nothing.
// The curve is kept after the run, and a later run continues it. Its popup
// menu prints or saves the chart.
#include <QElapsedTimer>
#include <QWidget>
#include <cstdint>

#include "base/mensagens.h"
#include "desenho/convergencia.h"

namespace qzt {

class TVisaoConvergencia : public QWidget {
public:
    TVisaoConvergencia(QWidget* pai, PortaMensagens& porta);

    // A point of the run: seconds spent in runs since the window opened.
    void Acompanhar(double segundos, int64_t atual, int64_t melhor);
    // The end of a run: the last point, painted now.
    void Concluir(double segundos, int64_t atual, int64_t melhor);
    const CurvaConvergencia& Curva() const { return curva_; }
    CurvaConvergencia& Curva() { return curva_; }

    QSize sizeHint() const override { return {420, 150}; }
    QSize minimumSizeHint() const override { return {240, 80}; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    PortaMensagens& porta_;
    CurvaConvergencia curva_;
    QElapsedTimer desdePintura_;
};

}  // namespace qzt

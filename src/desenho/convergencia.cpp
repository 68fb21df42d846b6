/*
 * Keeps a bounded time series of the current and best objective values and draws it as a line
 * chart. Adicionar appends points and, when the store is full, halves it in place by merging
 * neighbours, so the chart receives at most maxPontos points covering the whole run.
 * GraficoConvergencia keeps a reference to the curve, so the curve must outlive the chart. Its
 * value range and time span are fixed in its constructor, so points added later are drawn against
 * that earlier range. Desenhar maps values through Y, which uses a log axis when the values span
 * more than a factor of ten.
 */
#include "desenho/convergencia.h"

#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "desenho/paleta.h"
#include "desenho/pintura.h"

namespace qzt {

using namespace pintura;

// The minimum of 4 leaves room to merge; for example, a request for 0 points gives 4.
CurvaConvergencia::CurvaConvergencia(size_t maxPontos) : maxPontos_(std::max<size_t>(maxPontos, 4)) {
    pontos_.reserve(maxPontos_);
}

void CurvaConvergencia::Adicionar(double segundos, int64_t atual, int64_t melhor) {
    // Keeps time non-decreasing, so the polylines never step back along x.
    if (!pontos_.empty()) segundos = std::max(segundos, pontos_.back().segundos);
    if (pontos_.size() >= maxPontos_) {
        // Keep the first point; merge the others two by two.
        size_t j = 1;
        // Example: p0 to p3 becomes p0, then p1 merged with p2 (taking p2's time and atual and the
        // lower melhor), then p3 alone, so three remain before the push. j never passes i, so no
        // unread point is overwritten.
        for (size_t i = 1; i < pontos_.size(); i += 2, ++j) {
            PontoConvergencia p = pontos_[i];
            if (i + 1 < pontos_.size()) {
                const PontoConvergencia& q = pontos_[i + 1];
                p.segundos = q.segundos;
                p.atual = q.atual;
                p.melhor = std::min(p.melhor, q.melhor);
            }
            pontos_[j] = p;
        }
        pontos_.resize(j);
    }
    pontos_.push_back({segundos, atual, melhor});
}

// Clears the points, the bound and its flag; maxPontos_ is kept.
void CurvaConvergencia::Limpar() {
    pontos_.clear();
    limite_.reset();
    limiteDeValidas_ = false;
}

GraficoConvergencia::GraficoConvergencia(const CurvaConvergencia& curva, QSizeF tamanho, CoresDesenho cores,
                                         QString titulo)
    : curva_(curva), tamanho_(tamanho), cores_(cores), titulo_(std::move(titulo)) {
    bool primeiro = true;
    auto incluir = [&](double v) {
        // The first value sets both ends of the range.
        if (primeiro) vMin_ = vMax_ = v;
        vMin_ = std::min(vMin_, v);
        vMax_ = std::max(vMax_, v);
        primeiro = false;
    };
    for (const PontoConvergencia& p : curva_.Pontos()) {
        incluir(static_cast<double>(p.atual));
        incluir(static_cast<double>(p.melhor));
        tMax_ = std::max(tMax_, p.segundos);
    }
    // The bound is included in the range, so its dashed line falls inside the plot.
    if (curva_.Limite()) incluir(static_cast<double>(*curva_.Limite()));
    // An empty curve with no bound gets the range 0 to 1.
    if (primeiro) vMin_ = 0, vMax_ = 1;
    // Decided before the range is widened below. For example, 50 to 1000 is logarithmic, while 0
    // to 1000 is not, because vMin_ is not positive.
    log_ = vMin_ > 0 && vMax_ / vMin_ > 10;
    // Equal values, such as all 700, become 700 to 701, which avoids dividing by zero in Y.
    if (vMax_ <= vMin_) vMax_ = vMin_ + 1;
}

// Gives the fraction of the range measured up from the bottom; in linear mode with 0 to 100, the
// value 25 sits a quarter of the way up. In log mode, values below vMin_ are clamped to it before
// the logarithm is taken.
double GraficoConvergencia::Y(double valor, const QRectF& area) const {
    double f;
    if (log_) {
        f = (std::log10(std::max(valor, vMin_)) - std::log10(vMin_)) / (std::log10(vMax_) - std::log10(vMin_));
    } else {
        f = (valor - vMin_) / (vMax_ - vMin_);
    }
    return area.bottom() - f * area.height();
}

namespace {

// 2,500,000 gives "2.50 M", 12,345 gives "12.3 k" and 9,999 gives "9999".
QString Numero(double v) {
    if (std::fabs(v) >= 1e6) return QString::number(v / 1e6, 'f', 2) + QStringLiteral(" M");
    if (std::fabs(v) >= 1e4) return QString::number(v / 1e3, 'f', 1) + QStringLiteral(" k");
    return QString::number(static_cast<int64_t>(std::llround(v)));
}

}  // namespace

// The region is ignored; the whole chart is always redrawn.
void GraficoConvergencia::Desenhar(QPainter& p, const QRectF&) const {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    Area(p, QRectF(QPointF(0, 0), tamanho_), Cor(cores_.fundo));
    p.setFont(Fonte(11));
    // A low chart (a run window on a small screen) keeps only the plot, the
    // axis values and the legend, with the title in the legend.
    const bool compacto = tamanho_.height() < 130;
    const double topo = titulo_.isEmpty() || compacto ? 8 : 26;
    const double base = compacto ? 20 : 40;
    // The 64-unit left margin holds the value labels; the plot is never narrower or lower than 10.
    const QRectF area(64, topo, std::max(10.0, tamanho_.width() - 76), std::max(10.0, tamanho_.height() - topo - base));
    const int marcas = compacto ? 2 : 4;
    p.setPen(Cor(cores_.texto));
    if (!titulo_.isEmpty() && !compacto) {
        p.setFont(Fonte(12, true));
        p.drawText(QRectF(8, 4, tamanho_.width() - 16, 20), Qt::AlignLeft | Qt::AlignVCenter, titulo_);
        p.setFont(Fonte(11));
    }
    // Axes with a few labelled ticks.
    p.setPen(QPen(Cor(cores_.texto), 1));
    p.drawLine(area.bottomLeft(), area.bottomRight());
    p.drawLine(area.bottomLeft(), area.topLeft());
    for (int i = 0; i <= marcas; ++i) {
        const double f = static_cast<double>(i) / marcas;
        // On a log axis the ticks are evenly spaced in log space: with 4 marks from 10 to 1000
        // they fall at 10, 31.6, 100, 316 and 1000.
        const double v = log_ ? std::pow(10.0, std::log10(vMin_) + f * (std::log10(vMax_) - std::log10(vMin_)))
                              : vMin_ + f * (vMax_ - vMin_);
        const double y = Y(v, area);
        p.setPen(QPen(QColor(200, 200, 200), 0.6, Qt::DotLine));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        p.setPen(Cor(cores_.texto));
        p.drawText(QRectF(0, y - 8, area.left() - 4, 16), Qt::AlignRight | Qt::AlignVCenter, Numero(v));
        const double t = f * tMax_;
        const double x = area.left() + f * area.width();
        // Times under 10 s are shown with one decimal.
        p.drawText(QRectF(x - 30, area.bottom() + 2, 60, 16), Qt::AlignCenter, QString::number(t, 'f', t < 10 ? 1 : 0));
    }
    if (!compacto) {
        p.drawText(QRectF(area.left(), area.bottom() + 16, area.width(), 16), Qt::AlignCenter,
                   QString::fromUtf8("tempo (s)") +
                       (log_ ? QString::fromUtf8(" — objetivo em escala logarítmica") : QString()));
    }

    // tMax_ starts at 1, so the divisor is never zero, and a run shorter than a second is drawn
    // across a one-second axis.
    auto x = [&](double s) { return area.left() + s / tMax_ * area.width(); };
    QPolygonF atual, melhor;
    for (const PontoConvergencia& pt : curva_.Pontos()) {
        atual << QPointF(x(pt.segundos), Y(static_cast<double>(pt.atual), area));
        melhor << QPointF(x(pt.segundos), Y(static_cast<double>(pt.melhor), area));
    }
    p.setPen(QPen(Cor(kCorAtual), 1.0));
    p.drawPolyline(atual);
    p.setPen(QPen(Cor(kCorMelhor), 2.0));
    p.drawPolyline(melhor);
    if (curva_.Limite()) {
        const double y = Y(static_cast<double>(*curva_.Limite()), area);
        p.setPen(QPen(Cor(kCorLimite), 1.5, Qt::DashLine));
        p.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
        // Only a bound proven for valid schedules gets a caption.
        if (curva_.LimiteDeValidas()) {
            p.setPen(Cor(kCorLimite));
            p.drawText(QRectF(area.left() + 4, y - 17, 260, 16), Qt::AlignLeft | Qt::AlignBottom,
                       QString::fromUtf8("Limite inferior (escalas válidas)"));
        }
    }
    // Legend at the top right.
    double lx = area.right() - (compacto && !titulo_.isEmpty() ? 360 : 250), ly = area.top() + 2;
    auto entrada = [&](uint32_t cor, Qt::PenStyle estilo, const QString& texto) {
        p.setPen(QPen(Cor(cor), 2, estilo));
        p.drawLine(QPointF(lx, ly + 8), QPointF(lx + 18, ly + 8));
        p.setPen(Cor(cores_.texto));
        p.drawText(QRectF(lx + 22, ly, 70, 16), Qt::AlignLeft | Qt::AlignVCenter, texto);
        lx += 84;
    };
    if (compacto && !titulo_.isEmpty()) {
        p.setPen(Cor(cores_.texto));
        p.setFont(Fonte(11, true));
        p.drawText(QRectF(lx, ly, 104, 16), Qt::AlignLeft | Qt::AlignVCenter, titulo_);
        p.setFont(Fonte(11));
        lx += 110;
    }
    entrada(kCorAtual, Qt::SolidLine, QString::fromUtf8("Atual"));
    entrada(kCorMelhor, Qt::SolidLine, QString::fromUtf8("Melhor"));
    if (curva_.Limite()) entrada(kCorLimite, Qt::DashLine, QString::fromUtf8("Limite"));
    p.restore();
}

}  // namespace qzt

#pragma once
// Small painting helpers shared by the pictures. Fills other than a task's
// (or a worked day's) go through paths, so that in an SVG file the only
// rectangles are the tasks and worked days.
#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <string>

#include "base/tempo.h"

namespace qzt::pintura {

// The frame every picture shares: the margin, the column of row labels and
// the title block (title and subtitle) above the axis.
constexpr double kMargem = 8;
constexpr double kColRotulo = 92;
constexpr double kAlturaTitulo = 40;

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline QString Hora(int32_t minutos) { return Q(MinutosParaTexto(minutos)); }

inline QColor Cor(uint32_t rgb) { return QColor::fromRgb(static_cast<QRgb>(rgb)); }

// A filled area that is not a task: drawn as a path.
inline void Area(QPainter& p, const QRectF& r, const QBrush& pincel, const QPen& caneta = Qt::NoPen) {
    QPainterPath c;
    c.addRect(r);
    p.save();
    p.setPen(caneta);
    p.setBrush(pincel);
    p.drawPath(c);
    p.restore();
}

// Diagonal lines over `r` every `passo` pixels ('/' or, with `cruzada`, also
// '\'), drawn as lines, so that no file format needs a pattern fill.
void Hachura(QPainter& p, const QRectF& r, const QColor& cor, double passo = 5, bool cruzada = false);

// A breach mark: dark red cross hatch over a light red wash, outlined.
void MarcaViolacao(QPainter& p, const QRectF& r);

// A task or worked day: the one rectangle of the part.
void Barra(QPainter& p, const QRectF& r, uint32_t cor);

// Text centred in `r` when it fits its width; nothing otherwise.
void TextoCentrado(QPainter& p, const QRectF& r, const QString& texto, uint32_t cor);

// A sans-serif font of `px` pixels (picture units, so it scales with the
// picture on every device).
QFont Fonte(int px, bool negrito = false);

// One legend entry at (x, y): a swatch drawn by `amostra` and the text;
// returns the x after it.
template <class Amostra>
double EntradaLegenda(QPainter& p, double x, double y, const QString& texto, uint32_t corTexto, Amostra amostra) {
    amostra(QRectF(x, y + 3, 22, 12));
    p.setPen(Cor(corTexto));
    const QRectF t(x + 26, y, 400, 18);
    QRectF usado;
    p.drawText(t, Qt::AlignLeft | Qt::AlignVCenter, texto, &usado);
    return x + 26 + usado.width() + 16;
}

}  // namespace qzt::pintura

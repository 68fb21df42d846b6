/*
 * Paints breach marks, hatching, task bars, centred text and fonts; each helper that changes the
 * painter's pen, brush or clip saves and restores it, so calls can follow one another in any
 * order.
 */
#include "desenho/pintura.h"

#include "desenho/paleta.h"

namespace qzt::pintura {

// Layers go in this order: the translucent wash, then the cross hatch over it, then the outline
// last so the hatch does not cover it.
void MarcaViolacao(QPainter& p, const QRectF& r) {
    QColor lavagem = Cor(kCorViolacao);
    lavagem.setAlpha(70);
    Area(p, r, lavagem);
    Hachura(p, r, Cor(kCorViolacao), 4, true);
    Area(p, r, Qt::NoBrush, QPen(Cor(kCorViolacao), 1.5));
}

void Hachura(QPainter& p, const QRectF& r, const QColor& cor, double passo, bool cruzada) {
    p.save();
    p.setClipRect(r, Qt::IntersectClip);
    p.setPen(QPen(cor, 1));
    const double h = r.height();
    // Lines start one height left of the area so the first 45-degree line reaches the bottom-left
    // corner; the clip cuts the overhang.
    for (double x = r.left() - h; x < r.right(); x += passo) {
        p.drawLine(QPointF(x, r.bottom()), QPointF(x + h, r.top()));
        if (cruzada) p.drawLine(QPointF(x, r.top()), QPointF(x + h, r.bottom()));
    }
    p.restore();
}

void Barra(QPainter& p, const QRectF& r, uint32_t cor) {
    p.save();
    p.setPen(QPen(QColor(40, 40, 40), 0.8));
    p.setBrush(Cor(cor));
    p.drawRect(r);
    p.restore();
}

void TextoCentrado(QPainter& p, const QRectF& r, const QString& texto, uint32_t cor) {
    if (texto.isEmpty()) return;
    const QFontMetricsF m(p.font());
    if (m.horizontalAdvance(texto) + 2 > r.width() || m.height() > r.height() + 4) return;
    p.save();
    p.setPen(Cor(cor));
    p.drawText(r, Qt::AlignCenter, texto);
    p.restore();
}

QFont Fonte(int px, bool negrito) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(px);
    f.setBold(negrito);
    return f;
}

}  // namespace qzt::pintura

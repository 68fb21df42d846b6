/*
 * Renders the SVG pictures compiled into the program as transparent pixmaps and two-size icons,
 * registering the resource bundle on first use.
 */
#include "janelas/imagens.h"

#include <QPainter>
#include <QSvgRenderer>

static void CarregarRecursos() { Q_INIT_RESOURCE(imagens); }

namespace qzt {

QPixmap Imagem(const QString& nome, QSize tamanho) {
    // The static initialiser runs Q_INIT_RESOURCE once, on the first call, before any path under
    // ":/imagens/" is read.
    static const bool carregado = (CarregarRecursos(), true);
    (void)carregado;
    QSvgRenderer svg(QStringLiteral(":/imagens/") + nome + QStringLiteral(".svg"));
    QPixmap p(tamanho);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    svg.render(&pintor);
    return p;
}

QIcon Icone(const QString& nome) {
    QIcon icone;
    icone.addPixmap(Imagem(nome, QSize(32, 32)));
    icone.addPixmap(Imagem(nome, QSize(64, 64)));
    return icone;
}

}  // namespace qzt

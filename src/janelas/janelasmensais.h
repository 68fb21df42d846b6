#pragma once
// Small pieces of the monthly windows: the title, bold and coloured text,
// and buttons that Enter does not press.
#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace qzt {

inline void NegritoEM(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

inline void ColorirEM(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    w->setPalette(p);
}

// The centred title ("LblTitulo"): Times New Roman bold 24 pixels, or the
// closest serif font installed.
inline QLabel* NovoTituloEM(const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QStringLiteral("LblTitulo"));
    QFont f(QStringLiteral("Times New Roman"));
    f.setStyleHint(QFont::Serif);
    f.setBold(true);
    f.setPixelSize(24);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

inline void SemBotaoPadraoEM(QWidget* janela) {
    for (QPushButton* b : janela->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

}  // namespace qzt

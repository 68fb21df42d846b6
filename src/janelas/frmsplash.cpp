/*
 * Builds the borderless start-up window: the splash picture inside an 8-pixel black margin,
 * centred on the screen. MostrarJa exists so that the window appears even before the application's
 * event loop runs.
 */
#include "janelas/frmsplash.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWindow>

#include "app/aplicacao.h"
#include "janelas/dialogos.h"
#include "janelas/imagens.h"

namespace qzt {

TFrmSplash::TFrmSplash(QWidget* pai) : QWidget(pai, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FrmSplash"));
    setWindowTitle(QString::fromUtf8(kTituloAplicacao));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    // Without auto-fill, the black palette colour would not be painted behind the picture.
    setAutoFillBackground(true);
    auto* caixa = new QVBoxLayout(this);
    caixa->setContentsMargins(8, 8, 8, 8);
    auto* imagem = new QLabel(this);
    imagem->setObjectName(QStringLiteral("ImgSplash"));
    imagem->setPixmap(Imagem(QStringLiteral("splash"), QSize(354, 212)));
    imagem->setFixedSize(354, 212);
    caixa->addWidget(imagem);
    // The window's size follows the layout: 354 + 16 by 212 + 16, that is, 370 by 228 pixels.
    caixa->setSizeConstraint(QLayout::SetFixedSize);
    CentrarNaTela(this);
}

void TFrmSplash::MostrarJa() {
    show();
    // Let the window system map the window, then paint it now.
    QElapsedTimer relogio;
    relogio.start();
    // Events are pumped in slices of at most 20 ms until the window is exposed. The loop gives up
    // after one second, so a window system that never exposes the window delays start-up by one
    // second at most.
    while (!(windowHandle() && windowHandle()->isExposed()) && relogio.elapsed() < 1000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // repaint paints at once, instead of queueing an update, and sync pushes it to the window
    // system.
    repaint();
    QGuiApplication::sync();
}

}  // namespace qzt

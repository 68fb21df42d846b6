/*
 * Start-up steps of the desktop application: the splash followed by the maximised main window, the
 * decimal separator taken from the system locale, and the toolkit's Portuguese translation.
 */
#include "janelas/inicio.h"

#include <QGuiApplication>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QThread>
#include <QTranslator>

#include "base/texto.h"
#include "janelas/frmprincipal.h"
#include "janelas/frmsplash.h"

namespace qzt {

std::unique_ptr<TFrmPrincipal> Iniciar(TFrmSplash& splash, PortaMensagens& porta, int msSplash) {
    splash.MostrarJa();
    if (msSplash > 0) QThread::msleep(static_cast<unsigned long>(msSplash));
    auto janela = std::make_unique<TFrmPrincipal>(porta);
    splash.hide();
    // Without a window manager "maximised" is only a wish: start from the
    // whole available screen as well.
    if (QScreen* tela = QGuiApplication::primaryScreen()) janela->setGeometry(tela->availableGeometry());
    janela->showMaximized();
    return janela;
}

void DefinirSeparadorDoSistema() {
    const QString ponto = QLocale::system().decimalPoint();
    // Any separator other than a comma becomes a point, including an empty one; a locale with ","
    // gives ',', and one with "." or "'" gives '.'.
    const char c = ponto.isEmpty() ? '.' : ponto.at(0).toLatin1();
    DefinirSeparadorDecimal(c == ',' ? ',' : '.');
}

void TraduzirDialogosPadrao() {
    // Static because the application keeps only a pointer to an installed translator, so the
    // object must outlive this function.
    static QTranslator traducao;
    if (traducao.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&traducao);
    }
}

}  // namespace qzt

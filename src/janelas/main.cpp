// The desktop application: splash, main window, event loop.
#include <QApplication>
#include <QMessageBox>
#include <exception>

#include "app/aplicacao.h"
#include "janelas/frmprincipal.h"
#include "janelas/frmsplash.h"
#include "janelas/imagens.h"
#include "janelas/inicio.h"
#include "janelas/portamensagensqt.h"

int main(int argc, char** argv) {
    // Created outside the try block, so the message boxes in the handlers still have an
    // application to run in.
    QApplication aplicacao(argc, argv);
    try {
        QApplication::setApplicationName(QStringLiteral("QZT Solver"));
        // The installed desktop entry, so that a desktop shows its icon.
        QApplication::setDesktopFileName(QStringLiteral("org.qzt.Solver"));
        QApplication::setWindowIcon(qzt::Icone(QStringLiteral("icone")));
        // Set before the splash and the main window exist, because creating the main window
        // already reads the parameter files.
        qzt::DefinirSeparadorDoSistema();
    qzt::TraduzirDialogosPadrao();
        qzt::PortaMensagensQt porta;
        qzt::TFrmSplash splash;
        // Declared after porta and splash, so it is destroyed before them and the main window
        // never outlives the objects it was built with.
        const auto principal = qzt::Iniciar(splash, porta, 3000);
        return QApplication::exec();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QString::fromUtf8(qzt::kTituloAplicacao), QString::fromUtf8(e.what()));
    } catch (...) {
        QMessageBox::critical(nullptr, QString::fromUtf8(qzt::kTituloAplicacao), QStringLiteral("Erro inesperado!"));
    }
    // Reached only after an exception has been reported in a message box.
    return 1;
}

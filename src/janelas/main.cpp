// Start-up of the desktop application.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow janela;
    janela.setWindowTitle(QStringLiteral("QZT - Escalas de tripulações"));
    janela.resize(800, 600);
    janela.showMaximized();
    return app.exec();
}

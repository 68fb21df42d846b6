// main of the GUI tests: the offscreen platform unless another one is asked
// for, a private runtime folder, and one QApplication for every test.
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir execucao;  // created with mode 0700
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", execucao.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication aplicacao(argc, argv);
    // Closing a main window in a test must not end the event loops of later tests.
    QApplication::setQuitOnLastWindowClosed(false);
    return RUN_ALL_TESTS();
}

// main of the picture tests: one QGuiApplication on the offscreen platform
// (fonts need it), a private runtime folder.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir execucao;
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) qputenv("XDG_RUNTIME_DIR", execucao.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication aplicacao(argc, argv);
    return RUN_ALL_TESTS();
}

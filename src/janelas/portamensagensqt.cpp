/*
 * Shows each message of the message port as a modal box with an icon that matches its kind.
 */
#include "janelas/portamensagensqt.h"

#include <QApplication>
#include <QMessageBox>

#include "app/aplicacao.h"

namespace qzt {

void PortaMensagensQt::Mostrar(TipoMensagem tipo, const std::string& texto, bool bipe) {
    if (bipe) QApplication::beep();
    const QMessageBox::Icon icone = tipo == TipoMensagem::Erro    ? QMessageBox::Critical
                                    : tipo == TipoMensagem::Aviso ? QMessageBox::Warning
                                                                  : QMessageBox::Information;
    // An open modal dialog is preferred as parent so that the box appears over it rather than
    // behind it; when there is neither, the box has no parent.
    QWidget* pai = QApplication::activeModalWidget();
    if (!pai) pai = QApplication::activeWindow();
    QMessageBox caixa(icone, QString::fromUtf8(kTituloAplicacao), QString::fromStdString(texto), QMessageBox::Ok,
                      pai);
    caixa.setObjectName(QStringLiteral("CaixaMensagem"));
    caixa.exec();
}

}  // namespace qzt

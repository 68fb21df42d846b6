#pragma once
// The about dialog: the product's name, version and scope, its licence when
// it states one, and a link to the help (the README beside the executable)
// that opens with the desktop's application. It reads and changes no
// application state.
#include <QDialog>
#include <QLabel>

namespace qzt {

// A label that reports a click of the left mouse button.
class TLblLink : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void Clicado();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// Opens the help file beside the executable with the desktop's application
// for it. Nothing is reported when that fails.
void AbrirAjuda();

class TFrmSobre : public QDialog {
public:
    explicit TFrmSobre(QWidget* pai = nullptr);
};

}  // namespace qzt

#pragma once
// The about dialog: the system's name and version, its makers and two contact
// links that open in the default browser. It reads and changes no application
// state.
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

// Opens "http://" followed by `endereco` with the desktop's default browser.
// Nothing is reported when that fails.
void AbrirEndereco(const QString& endereco);

class TFrmSobre : public QDialog {
public:
    explicit TFrmSobre(QWidget* pai = nullptr);
};

}  // namespace qzt

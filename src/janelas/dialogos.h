#pragma once
// Pieces shared by the dialogs: captions, the fixed-size frame, the title block
// and centring on the screen.
#include <QString>

class QDialog;
class QLayout;
class QPushButton;
class QWidget;

namespace qzt {

// "QZT Solver v2.0 - " followed by `titulo`.
QString Legenda(const char* titulo);

// A dialog that keeps the size of its contents, with only the close box.
void PrepararDialogoFixo(QDialog* dlg, const char* titulo);

// The large bold title with a ruled line under it.
QLayout* NovoCabecalho(const QString& titulo);

// A horizontal ruled line.
QWidget* NovaLinha();

// A push button with its object name.
QPushButton* NovoBotao(const char* nome, const QString& legenda, QWidget* pai = nullptr);

// Moves a top-level window to the centre of its screen (after laying it out).
void CentrarNaTela(QWidget* w);

}  // namespace qzt

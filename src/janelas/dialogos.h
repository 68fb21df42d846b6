#pragma once
// Pieces shared by the dialogs: captions, the fixed-size frame, the title block
// and centring on the screen.
#include <QColor>
#include <QFont>
#include <QString>

class QDialog;
class QLabel;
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

// A label with its object name.
QLabel* NovoRotulo(const char* nome, const QString& texto, QWidget* pai = nullptr);

// The text colour of a label (or of a group box's title).
void Colorir(QWidget* w, const QColor& cor);

// Bold text.
void Negrito(QWidget* w);

// Times New Roman bold, or the closest serif font installed, `pixels` high.
QFont FonteSerifada(int pixels);

// The centred title of a window ("LblTitulo"), Times New Roman bold 24 pixels.
QLabel* NovoTitulo(const QString& texto, QWidget* pai = nullptr);

// Buttons that Enter does not press unless they have the focus.
void SemBotaoPadrao(QWidget* janela);

// Moves a top-level window to the centre of its screen (after laying it out).
// A window narrower than its caption beside a window manager's buttons is
// widened to it (a fixed-size dialog through its title label).
void CentrarNaTela(QWidget* w);

// The folder a file dialog opens in: that of the last file chosen in a file
// dialog of this run of the program; at first the sample folder beside the
// program (Amostras/), else the program's folder.
QString PastaDosDialogos();
// Remembers the folder of `arquivo` (a file chosen in a file dialog).
void LembrarPasta(const QString& arquivo);

}  // namespace qzt

#pragma once
// The undo and redo buttons of an editing window ("Desfazer", "Refazer"),
// with Ctrl+Z and Ctrl+Shift+Z (Ctrl+Y too) anywhere in the window. Each
// button is enabled when there is something to act on and says in its tooltip
// what that is. After an undo or a redo `depois` runs with what was done
// ("Desfeito: mover a tarefa ..."), for the window to show the solution
// again; a window calls Atualizar() after its own edits.
#include <QString>
#include <functional>

#include "app/edicao.h"

class QPushButton;
class QWidget;

namespace qzt {

class TBotoesDesfazer {
public:
    TBotoesDesfazer(QWidget* janela, HistoricoEdicao& historico, std::function<void(const QString&)> depois);
    QPushButton* Desfazer() const { return desfazer_; }
    QPushButton* Refazer() const { return refazer_; }
    // Enables the buttons and writes their tooltips from the history.
    void Atualizar();
    // A popup menu on `w` (right button) with "Desfazer ..." and "Refazer ...".
    void MenuEm(QWidget* w);

private:
    void Agir(bool desfazer);

    HistoricoEdicao& historico_;
    std::function<void(const QString&)> depois_;
    QPushButton* desfazer_;
    QPushButton* refazer_;
};

}  // namespace qzt

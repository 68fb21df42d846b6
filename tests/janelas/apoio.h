#pragma once
// Helpers of the GUI tests: finding widgets by name, typing and clicking as a
// user would, and acting on a modal window that the code under test opens.
#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace qzt::teste {

template <class W>
W* Filho(const QObject* pai, const char* nome) {
    W* w = pai->findChild<W*>(QString::fromLatin1(nome));
    EXPECT_NE(w, nullptr) << "sem o filho " << nome;
    return w;
}

// Replaces the box's text by typing, as a user does (Ctrl+A, then the keys;
// an empty text clears the box).
inline void Digitar(QLineEdit* caixa, const QString& texto) {
    QTest::keyClick(caixa, Qt::Key_A, Qt::ControlModifier);
    if (texto.isEmpty()) QTest::keyClick(caixa, Qt::Key_Backspace);
    else QTest::keyClicks(caixa, texto);
}

inline void Clicar(QAbstractButton* botao) { QTest::mouseClick(botao, Qt::LeftButton); }

// Runs `acao` on the modal window that is about to be opened by exec(), once
// it is open (it gives up after about five seconds). Keep the returned guard
// alive while the window may open: once it is gone `acao` never runs, so it
// may capture locals by reference.
class ModalAgendado {
public:
    explicit ModalAgendado(std::shared_ptr<bool> ativo) : ativo_(std::move(ativo)) {}
    ModalAgendado(ModalAgendado&&) = default;
    ~ModalAgendado() {
        if (ativo_) *ativo_ = false;
    }

private:
    std::shared_ptr<bool> ativo_;
};

namespace detalhe {
inline void TentarModal(std::shared_ptr<bool> ativo, std::function<void(QWidget*)> acao, int tentativas) {
    QTimer::singleShot(tentativas == 500 ? 0 : 10, [ativo, acao, tentativas] {
        if (!*ativo) return;
        if (QWidget* w = QApplication::activeModalWidget()) {
            *ativo = false;
            acao(w);
        } else if (tentativas > 0) {
            TentarModal(ativo, acao, tentativas - 1);
        }
    });
}
}  // namespace detalhe

[[nodiscard]] inline ModalAgendado QuandoAbrirModal(std::function<void(QWidget*)> acao) {
    auto ativo = std::make_shared<bool>(true);
    detalhe::TentarModal(ativo, std::move(acao), 500);
    return ModalAgendado(ativo);
}

// Shows a dialog that a test drives without exec().
inline void Abrir(QWidget* w) {
    w->show();
    QApplication::setActiveWindow(w);
    (void)QTest::qWaitForWindowExposed(w);
}

}  // namespace qzt::teste

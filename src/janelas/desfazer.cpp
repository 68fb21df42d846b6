/*
 * Undo and redo controls for an editing window, driven by a shared HistoricoEdicao. The
 * constructor makes two buttons and three window-wide shortcuts, and all of them lead to Agir.
 * Agir asks the history to undo or redo, refreshes the buttons through Atualizar and passes a
 * message to the `depois` callback. MenuEm adds the same two actions as a right-click menu on any
 * widget. The buttons only track the history through Atualizar, so edits made elsewhere need a
 * call to it afterwards.
 */
#include "janelas/desfazer.h"

#include <QCursor>
#include <QKeySequence>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>

#include "janelas/dialogos.h"

namespace qzt {

TBotoesDesfazer::TBotoesDesfazer(QWidget* janela, HistoricoEdicao& historico, std::function<void(const QString&)> depois)
    : historico_(historico), depois_(std::move(depois)),
      desfazer_(NovoBotao("BBtnDesfazer", QStringLiteral("Desfazer"), janela)),
      refazer_(NovoBotao("BBtnRefazer", QStringLiteral("Refazer"), janela)) {
    // Enter must not trigger undo or redo. The minimum width of 0 drops the floor of at least 90
    // pixels that NovoBotao sets, so the pair can sit in a tight row.
    for (QPushButton* b : {desfazer_, refazer_}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(0);
    }
    // The window is the connection context, so these connections end with the window. The lambdas
    // hold `this`, so this object has to stay alive as long as the window's signals can fire.
    QObject::connect(desfazer_, &QPushButton::clicked, janela, [this] { Agir(true); });
    QObject::connect(refazer_, &QPushButton::clicked, janela, [this] { Agir(false); });
    // Each shortcut is a child of the window. With WindowShortcut context it fires while any
    // widget in that window has focus, not only the buttons.
    const auto atalho = [janela](const QKeySequence& teclas, std::function<void()> f) {
        auto* s = new QShortcut(teclas, janela);
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, janela, std::move(f));
    };
    atalho(QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key_Z)), [this] { Agir(true); });
    // Redo has two key combinations, Ctrl+Shift+Z and Ctrl+Y, and both call the same Agir(false).
    atalho(QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)), [this] { Agir(false); });
    atalho(QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key_Y)), [this] { Agir(false); });
    // Sets the starting enabled states and tooltips from the history as it is now.
    Atualizar();
}

void TBotoesDesfazer::Agir(bool desfazer) {
    // The label has to be read before acting. Once Desfazer succeeds, ProximaDesfazer names a
    // different, older edit.
    const std::string edicao = desfazer ? historico_.ProximaDesfazer() : historico_.ProximaRefazer();
    // If the history reports that nothing was done, the buttons are left as they are and `depois_`
    // is not called.
    if (!(desfazer ? historico_.Desfazer() : historico_.Refazer())) return;
    Atualizar();
    // For example, undoing an edit labelled "mover a tarefa 3" sends "Desfeito: mover a tarefa 3".
    // An empty `depois_` is skipped.
    if (depois_) depois_((desfazer ? QStringLiteral("Desfeito: ") : QStringLiteral("Refeito: ")) + QString::fromStdString(edicao));
}

void TBotoesDesfazer::MenuEm(QWidget* w) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is rebuilt on every request, so its labels and enabled states match the history at
    // that moment.
    QObject::connect(w, &QWidget::customContextMenuRequested, w, [this, w] {
        QMenu menu(w);
        const auto item = [&menu](const QString& rotulo, const std::string& edicao, const char* teclas) {
            // An empty label means there is nothing to act on. The item then shows only "Desfazer"
            // or "Refazer" and is disabled.
            QAction* a = menu.addAction(edicao.empty() ? rotulo : rotulo + QStringLiteral(": ") + QString::fromStdString(edicao));
            a->setShortcut(QKeySequence(QString::fromLatin1(teclas)));
            a->setEnabled(!edicao.empty());
            return a;
        };
        QAction* desfazer = item(QStringLiteral("Desfazer"), historico_.ProximaDesfazer(), "Ctrl+Z");
        QAction* refazer = item(QStringLiteral("Refazer"), historico_.ProximaRefazer(), "Ctrl+Shift+Z");
        // exec blocks until the menu closes. It returns nullptr when the menu is dismissed, which
        // matches neither action, so nothing happens.
        QAction* escolhida = menu.exec(QCursor::pos());
        if (escolhida == desfazer) Agir(true);
        if (escolhida == refazer) Agir(false);
    });
}

void TBotoesDesfazer::Atualizar() {
    desfazer_->setEnabled(historico_.PodeDesfazer());
    refazer_->setEnabled(historico_.PodeRefazer());
    // A tooltip reads, for example, "Desfazer: mover a tarefa 3 (Ctrl+Z)", or "Nada a desfazer"
    // when the history is empty.
    desfazer_->setToolTip(historico_.PodeDesfazer()
                              ? QStringLiteral("Desfazer: ") + QString::fromStdString(historico_.ProximaDesfazer()) +
                                    QStringLiteral(" (Ctrl+Z)")
                              : QStringLiteral("Nada a desfazer"));
    refazer_->setToolTip(historico_.PodeRefazer()
                             ? QStringLiteral("Refazer: ") + QString::fromStdString(historico_.ProximaRefazer()) +
                                   QStringLiteral(" (Ctrl+Shift+Z)")
                             : QStringLiteral("Nada a refazer"));
}

}  // namespace qzt

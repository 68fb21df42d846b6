/*
 * Shared building blocks for the program's dialogs. One part remembers, for the rest of the run,
 * the folder that file dialogs should open in: LembrarPasta writes it and PastaDosDialogos reads
 * it, with fallbacks. Other helpers make captions, fixed-size dialog frames, title blocks, named
 * buttons and labels, fonts and colours. CentrarNaTela lays a window out, widens it to fit its
 * caption and centres it on the screen. It finds the title through the object name "LblTitulo"
 * that NovoTitulo gives.
 */
#include "janelas/dialogos.h"

#include <QApplication>
#include <QFontMetrics>

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "app/aplicacao.h"
#include "base/arquivos.h"

namespace qzt {

namespace {
// The only state shared in this file. Only LembrarPasta writes it and only PastaDosDialogos reads
// it.
QString pastaDosDialogos;  // empty until a file is chosen
}  // namespace

QString PastaDosDialogos() {
    // A remembered folder is used only while it still exists as a directory. After it is deleted
    // or renamed, the fallback applies again.
    if (!pastaDosDialogos.isEmpty() && QFileInfo(pastaDosDialogos).isDir()) return pastaDosDialogos;
    const QString base = QString::fromStdString(PastaBase().string());
    const QString amostras = QDir(base).filePath(QStringLiteral("Amostras"));
    // The fallback is PastaBase()/Amostras if that directory exists, and PastaBase() itself
    // otherwise.
    return QFileInfo(amostras).isDir() ? amostras : base;
}

void LembrarPasta(const QString& arquivo) {
    // An empty name, as from a cancelled file dialog, keeps the previously remembered folder.
    if (!arquivo.isEmpty()) pastaDosDialogos = QFileInfo(arquivo).absolutePath();
}

QString Legenda(const char* titulo) {
    return QString::fromUtf8(kTituloAplicacao) + QStringLiteral(" - ") + QString::fromUtf8(titulo);
}

void PrepararDialogoFixo(QDialog* dlg, const char* titulo) {
    dlg->setWindowTitle(Legenda(titulo));
    dlg->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                        Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The size constraint is set only when the dialog already has a layout, so this has to be
    // called after the layout is installed.
    if (dlg->layout()) dlg->layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Returns a layout that has no parent yet. The caller takes ownership by adding it to another
// layout.
QLayout* NovoCabecalho(const QString& titulo) {
    auto* caixa = new QVBoxLayout;
    auto* rotulo = new QLabel(titulo);
    rotulo->setObjectName(QStringLiteral("LblTitulo"));
    QFont f = rotulo->font();
    f.setBold(true);
    // The title is scaled from the label's own font, so 9 points becomes 14.4.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    rotulo->setFont(f);
    caixa->addWidget(rotulo);
    caixa->addWidget(NovaLinha());
    return caixa;
}

QWidget* NovaLinha() {
    auto* linha = new QFrame;
    linha->setFrameShape(QFrame::HLine);
    linha->setFrameShadow(QFrame::Sunken);
    return linha;
}

QPushButton* NovoBotao(const char* nome, const QString& legenda, QWidget* pai) {
    auto* b = new QPushButton(legenda, pai);
    b->setObjectName(QString::fromLatin1(nome));
    // The width is the text width plus 28 pixels, but never less than 90. A 50-pixel caption gives
    // 90, and an 80-pixel caption gives 108.
    b->setMinimumWidth(std::max(90, b->fontMetrics().horizontalAdvance(legenda) + 28));
    return b;
}

QLabel* NovoRotulo(const char* nome, const QString& texto, QWidget* pai) {
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

void Colorir(QWidget* w, const QColor& cor) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, cor);
    w->setPalette(p);
}

void Negrito(QWidget* w) {
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

QFont FonteSerifada(int pixels) {
    QFont f(QStringLiteral("Times New Roman"));
    // The serif style hint lets font matching substitute a serif face when the named family is not
    // installed.
    f.setStyleHint(QFont::Serif);
    f.setBold(true);
    f.setPixelSize(pixels);
    return f;
}

QLabel* NovoTitulo(const QString& texto, QWidget* pai) {
    // The object name "LblTitulo" is what CentrarNaTela searches for when it has to widen a
    // fixed-size window.
    QLabel* l = NovoRotulo("LblTitulo", texto, pai);
    l->setFont(FonteSerifada(24));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

void SemBotaoPadrao(QWidget* janela) {
    // Only buttons that already exist are changed. Buttons created after this call keep their
    // defaults, so call it once the window is built.
    for (QPushButton* b : janela->findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void CentrarNaTela(QWidget* w) {
    // The window is laid out first, so the width compared below is the real one.
    w->adjustSize();
    // Wide enough for its caption beside a window manager's buttons.
    const QFont fonte = QApplication::font("QMdiSubWindowTitleBar");
    QFont negrito = fonte;
    negrito.setBold(true);
    // The 140 pixels leave room for a window manager's buttons. A 300-pixel title gives a required
    // width of 440.
    const int caption = QFontMetrics(negrito).horizontalAdvance(w->windowTitle()) + 140;
    if (w->width() < caption) {
        // A layout that fixes the size would take a fixed width back at its
        // next activation: the title label asks for the room instead.
        QLayout* l = w->layout();
        auto* titulo = w->findChild<QLabel*>(QStringLiteral("LblTitulo"));
        if (l && l->sizeConstraint() == QLayout::SetFixedSize && titulo) {
            // The label grows by the missing width. For a 380-pixel window, a 200-pixel label
            // becomes 260, and the fixed-size layout then settles at the larger size.
            titulo->setMinimumWidth(titulo->width() + caption - w->width());
            l->activate();
            w->adjustSize();
        }
        if (w->width() < caption) {
            // When the minimum and maximum width are equal, a plain resize would be clamped back,
            // so the width is fixed at the caption width instead.
            if (w->minimumWidth() == w->maximumWidth()) w->setFixedWidth(caption);
            else w->resize(caption, w->height());
        }
    }
    // A window that is not yet placed on a screen is centred on the primary one. With no screen at
    // all it is left where it is.
    QScreen* tela = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    if (!tela) return;
    const QRect area = tela->availableGeometry();
    // Before the window is shown, its frame geometry can be smaller than the client size, so the
    // larger of the two is centred.
    const QSize tamanho = w->frameGeometry().size().expandedTo(w->size());
    w->move(area.center() - QPoint(tamanho.width() / 2, tamanho.height() / 2));
}

}  // namespace qzt

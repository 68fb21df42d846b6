/*
 * Builds the about dialog and its clickable help link. The dialog shows the product texts from the
 * sobre namespace beside the logo, with an institution panel below and an OK button. TLblLink
 * turns a left click into the Clicado signal, which runs AbrirAjuda. AbrirAjuda hands the help
 * file's path to the desktop for opening.
 */
#include "janelas/frmsobre.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/sobre.h"
#include "base/arquivos.h"
#include "janelas/dialogos.h"
#include "janelas/imagens.h"

namespace qzt {

// The base handler runs first. Clicado is emitted only when the left button is released inside the
// label, so a press that is dragged off the label and released elsewhere opens nothing.
void TLblLink::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Clicado();
}

void AbrirAjuda() {
    // The path is the base folder joined with sobre::kAjuda; the result of openUrl is ignored.
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString((PastaBase() / sobre::kAjuda).string())));
}

TFrmSobre::TFrmSobre(QWidget* pai) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmSobre"));
    auto* coluna = new QVBoxLayout(this);

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("PnlSobre"));
    painel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    painel->setLineWidth(2);
    auto* conteudo = new QVBoxLayout(painel);

    auto* topo = new QHBoxLayout;
    auto* logo = NovoRotulo("ImgLogo", QString(), painel);
    // The picture is requested at 81 by 177 and the label is fixed to that same size, so the text
    // column beside it starts at a constant offset.
    logo->setPixmap(Imagem(QStringLiteral("logo"), QSize(81, 177)));
    logo->setFixedSize(81, 177);
    topo->addWidget(logo, 0, Qt::AlignTop);

    auto* textos = new QVBoxLayout;
    auto* titulo = NovoRotulo("LblTitulo", QString::fromUtf8(sobre::kProduto), painel);
    titulo->setFont(FonteSerifada(27));
    Colorir(titulo, Qt::darkBlue);
    auto* versao = NovoRotulo("LblVersao", QString::fromUtf8(sobre::kVersao), painel);
    Colorir(versao, Qt::darkRed);
    textos->addWidget(titulo);
    textos->addWidget(versao);
    textos->addSpacing(8);
    auto* descricao = NovoRotulo("LblDescricao", QString::fromUtf8(sobre::kDescricao), painel);
    descricao->setWordWrap(true);
    textos->addWidget(descricao);
    // The licence line exists only when kLicenca is not empty, that is, when its first character
    // is not the terminating zero.
    if (*sobre::kLicenca != '\0') {
        auto* licenca = NovoRotulo("LblLicenca", QStringLiteral("Licença: ") + QString::fromUtf8(sobre::kLicenca),
                                   painel);
        licenca->setWordWrap(true);
        textos->addWidget(licenca);
    }
    textos->addSpacing(6);
    textos->addWidget(NovaLinha());
    auto* ajuda = NovoRotulo("LblAjuda", QStringLiteral("Ajuda:"), painel);
    Negrito(ajuda);
    textos->addWidget(ajuda);
    // The link shows only the help file's name; the tooltip below shows its full path.
    auto* leia = new TLblLink(QString::fromUtf8(sobre::kAjuda), painel);
    leia->setObjectName(QStringLiteral("LblLeiaMe"));
    QFont f = leia->font();
    f.setBold(true);
    f.setUnderline(true);
    leia->setFont(f);
    Colorir(leia, Qt::blue);
    leia->setCursor(Qt::PointingHandCursor);
    leia->setToolTip(QString::fromStdString((PastaBase() / sobre::kAjuda).string()));
    // The lambda captures nothing, so a click only opens the file and touches no dialog state.
    connect(leia, &TLblLink::Clicado, this, [] { AbrirAjuda(); });
    textos->addWidget(leia);
    textos->addStretch();
    topo->addLayout(textos, 1);
    conteudo->addLayout(topo);
    conteudo->addWidget(NovaLinha());

    auto* inst = new QFrame(painel);
    inst->setObjectName(QStringLiteral("PnlInst"));
    inst->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* caixaInst = new QVBoxLayout(inst);
    auto* lblInst = NovoRotulo("LblInst", QString::fromUtf8(sobre::kInstituicao), inst);
    lblInst->setWordWrap(true);
    lblInst->setAlignment(Qt::AlignCenter);
    auto* lblPrj = NovoRotulo("LblPrj", QString::fromUtf8(sobre::kProjeto), inst);
    lblPrj->setFont(FonteSerifada(16));
    lblPrj->setAlignment(Qt::AlignCenter);
    Colorir(lblPrj, Qt::darkBlue);
    caixaInst->addWidget(lblInst);
    caixaInst->addWidget(lblPrj);
    conteudo->addWidget(inst);
    coluna->addWidget(painel);

    auto* ok = NovoBotao("BBtnOK", QStringLiteral("OK"), this);
    ok->setMinimumWidth(75);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    coluna->addWidget(ok, 0, Qt::AlignHCenter);

    setWindowTitle(Legenda("Sobre"));
    // Caption and close button only: there are no minimise or maximise buttons on this dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Client area of 298 by 342 pixels, grown if the contents need more.
    adjustSize();
    // For example, contents needing 310 by 330 give a fixed size of 310 by 342.
    setFixedSize(size().expandedTo(QSize(298, 342)));
    // The focus goes to OK, so Enter or Space closes the dialog at once.
    ok->setFocus();
    CentrarNaTela(this);
}

}  // namespace qzt

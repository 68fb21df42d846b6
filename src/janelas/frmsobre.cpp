#include "janelas/frmsobre.h"

#include <QDesktopServices>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

#include "app/sobre.h"
#include "janelas/dialogos.h"
#include "janelas/imagens.h"

namespace qzt {

namespace {

TLblLink* NovoLink(const char* nome, const char* endereco, QWidget* pai) {
    auto* l = new TLblLink(QString::fromUtf8(endereco), pai);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    f.setBold(true);
    f.setUnderline(true);
    l->setFont(f);
    Colorir(l, Qt::blue);
    l->setCursor(Qt::PointingHandCursor);
    const QString e = QString::fromUtf8(endereco);
    QObject::connect(l, &TLblLink::Clicado, l, [e] { AbrirEndereco(e); });
    return l;
}

}  // namespace

void TLblLink::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Clicado();
}

void AbrirEndereco(const QString& endereco) { QDesktopServices::openUrl(QUrl(QStringLiteral("http://") + endereco)); }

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
    logo->setPixmap(Imagem(QStringLiteral("logo"), QSize(81, 177)));
    logo->setFixedSize(81, 177);
    topo->addWidget(logo, 0, Qt::AlignTop);

    auto* textos = new QVBoxLayout;
    auto* titulo = NovoRotulo("LblTitulo", QStringLiteral("QZT Solver"), painel);
    titulo->setFont(FonteSerifada(27));
    Colorir(titulo, Qt::darkBlue);
    auto* versao = NovoRotulo("LblVersao", QStringLiteral("Versão 2.0 (Escala diária e mensal)"), painel);
    Colorir(versao, Qt::darkRed);
    textos->addWidget(titulo);
    textos->addWidget(versao);
    textos->addSpacing(8);
    auto* nomes = new QGridLayout;
    auto* autor = NovoRotulo("LblAutor", QStringLiteral("Autor:"), painel);
    auto* orientador = NovoRotulo("LblOrientador", QStringLiteral("Orientador:"), painel);
    Negrito(autor);
    Negrito(orientador);
    auto* na = NovoRotulo("LblNA", QString::fromUtf8(sobre::kAutor), painel);
    auto* no = NovoRotulo("LblNO", QString::fromUtf8(sobre::kOrientador), painel);
    Colorir(na, Qt::darkBlue);
    Colorir(no, Qt::darkBlue);
    nomes->addWidget(autor, 0, 0, Qt::AlignTop);
    nomes->addWidget(na, 0, 1);
    nomes->addWidget(orientador, 1, 0, Qt::AlignTop);
    nomes->addWidget(no, 1, 1);
    nomes->setColumnStretch(1, 1);
    textos->addLayout(nomes);
    textos->addSpacing(6);
    textos->addWidget(NovaLinha());
    auto* contato = NovoRotulo("LblContato", QStringLiteral("Contato:"), painel);
    Negrito(contato);
    textos->addWidget(contato);
    textos->addWidget(NovoLink("LblPag", sobre::kEndereco1, painel));
    textos->addWidget(NovoLink("LblSite", sobre::kEndereco2, painel));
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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // Client area of 298 by 342 pixels, grown if the contents need more.
    adjustSize();
    setFixedSize(size().expandedTo(QSize(298, 342)));
    ok->setFocus();
    CentrarNaTela(this);
}

}  // namespace qzt

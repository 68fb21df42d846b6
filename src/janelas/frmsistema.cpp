/*
 * Builds the colours dialog from the form description of the Sistema form. A TGradeCampos shows
 * one box per described field, and the form object (formulario_) holds the working values.
 * "Alterar" hands the boxes' contents to the form, "Default" asks the form for its defaults and
 * shows them again, and any message goes through the porta_ passed in.
 */
#include "janelas/frmsistema.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "janelas/dialogos.h"
#include "janelas/gradecampos.h"

namespace qzt {

TFrmSistema::TFrmSistema(QWidget* pai, TSistema& sistema, PortaMensagens& porta)
    : QDialog(pai), formulario_(NovoFormulario(IdFormulario::Sistema, sistema)), porta_(porta) {
    const DescricaoFormulario& d = formulario_->Descricao();
    setObjectName(QStringLiteral("FrmSistema"));
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(NovoCabecalho(QString::fromUtf8(d.titulo)));
    grade_ = new TGradeCampos(d, this);
    coluna->addWidget(grade_);
    coluna->addSpacing(6);

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("PnlBotoes"));
    painel->setFrameShape(QFrame::StyledPanel);
    auto* botoes = new QHBoxLayout(painel);
    QPushButton* alterar = NovoBotao("BBtnAlterar", QStringLiteral("&Alterar"), painel);
    QPushButton* padrao = NovoBotao("BBtnDefault", QStringLiteral("&Default"), painel);
    QPushButton* fechar = NovoBotao("BBtnFechar", QStringLiteral("&Fechar"), painel);
    alterar->setDefault(true);
    botoes->addStretch();
    botoes->addWidget(alterar);
    botoes->addWidget(padrao);
    botoes->addWidget(fechar);
    botoes->addStretch();
    coluna->addWidget(painel);

    connect(alterar, &QPushButton::clicked, this, [this] {
        // The dialog closes with accept only when Confirmar returns true; otherwise it stays open
        // with the user's entries still in the boxes.
        if (formulario_->Confirmar(grade_->Conteudo(), porta_)) accept();
    });
    connect(padrao, &QPushButton::clicked, this, [this] {
        // After Default the boxes must be refilled from the form, or they would keep showing the
        // old colours.
        formulario_->Default(porta_);
        grade_->Mostrar(formulario_->Conteudo());
    });
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    // The pickers first, then the buttons.
    QWidget* anterior = nullptr;
    // Chains the boxes in their grid order, then the three buttons, so Tab walks the fields first.
    for (QWidget* c : grade_->Caixas()) {
        if (anterior) QWidget::setTabOrder(anterior, c);
        anterior = c;
    }
    QWidget::setTabOrder(anterior, alterar);
    QWidget::setTabOrder(alterar, padrao);
    QWidget::setTabOrder(padrao, fechar);
    // Relies on the form describing at least one box; the first one gets the focus.
    grade_->Caixas().front()->setFocus();

    PrepararDialogoFixo(this, d.titulo);
    // The boxes are filled from the form's current values before the dialog is centred.
    grade_->Mostrar(formulario_->Conteudo());
    CentrarNaTela(this);
}

TFrmSistema::~TFrmSistema() = default;

}  // namespace qzt

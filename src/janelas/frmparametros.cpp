#include "janelas/frmparametros.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "janelas/dialogos.h"
#include "janelas/gradecampos.h"

namespace qzt {

TFrmParametros::TFrmParametros(QWidget* pai, std::unique_ptr<Formulario> formulario, PortaMensagens& porta)
    : QDialog(pai), formulario_(std::move(formulario)), porta_(porta) {
    const DescricaoFormulario& d = formulario_->Descricao();
    setObjectName(QStringLiteral("FrmParametros"));
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(NovoCabecalho(QString::fromUtf8(d.titulo)));
    grade_ = new TGradeCampos(d, this);
    coluna->addWidget(grade_);
    coluna->addSpacing(6);

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("PnlBotoes"));
    painel->setFrameShape(QFrame::StyledPanel);
    auto* botoes = new QHBoxLayout(painel);
    QPushButton* ok = NovoBotao("BBtnOK", QStringLiteral("&OK"), painel);
    QPushButton* resPad = NovoBotao("BBtnResPad", QStringLiteral("&Restaurar padrão"), painel);
    QPushButton* cancelar = NovoBotao("BBtnCancelar", QStringLiteral("&Cancelar"), painel);
    ok->setDefault(true);
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(resPad);
    botoes->addWidget(cancelar);
    botoes->addStretch();
    coluna->addWidget(painel);

    connect(ok, &QPushButton::clicked, this, [this] { BBtnOKClick(); });
    connect(resPad, &QPushButton::clicked, this, [this] { BBtnResPadClick(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    // The buttons come first in the tab order, so OK has the focus on opening.
    QWidget::setTabOrder(ok, resPad);
    QWidget::setTabOrder(resPad, cancelar);
    QWidget* anterior = cancelar;
    for (QWidget* c : grade_->Caixas()) {
        QWidget::setTabOrder(anterior, c);
        anterior = c;
    }
    ok->setFocus();

    PrepararDialogoFixo(this, d.titulo);
    grade_->Mostrar(formulario_->Conteudo());
    CentrarNaTela(this);
}

TFrmParametros::~TFrmParametros() = default;

void TFrmParametros::BBtnOKClick() {
    if (formulario_->Confirmar(grade_->Conteudo(), porta_)) accept();
}

void TFrmParametros::BBtnResPadClick() {
    formulario_->LerPar(porta_);
    grade_->Mostrar(formulario_->Conteudo());
}

TFrmParED::TFrmParED(QWidget* pai, TParQztED& parQztED, PortaMensagens& porta)
    : TFrmParametros(pai, NovoFormulario(IdFormulario::ParED, parQztED), porta) {
    setObjectName(QStringLiteral("FrmParED"));
}

TFrmParEM::TFrmParEM(QWidget* pai, TParQztEM& parQztEM, PortaMensagens& porta)
    : TFrmParametros(pai, NovoFormulario(IdFormulario::ParEM, parQztEM), porta) {
    setObjectName(QStringLiteral("FrmParEM"));
}

TFrmPesED::TFrmPesED(QWidget* pai, TPesosED& pesosED, PortaMensagens& porta)
    : TFrmParametros(pai, NovoFormulario(IdFormulario::PesED, pesosED), porta) {
    setObjectName(QStringLiteral("FrmPesED"));
}

TFrmPesEM::TFrmPesEM(QWidget* pai, TPesosEM& pesosEM, PortaMensagens& porta)
    : TFrmParametros(pai, NovoFormulario(IdFormulario::PesEM, pesosEM), porta) {
    setObjectName(QStringLiteral("FrmPesEM"));
}

TFrmSimAnn::TFrmSimAnn(QWidget* pai, TSimAnn& simAnn, PortaMensagens& porta)
    : TFrmParametros(pai, NovoFormulario(IdFormulario::SimAnn, simAnn), porta) {
    setObjectName(QStringLiteral("FrmSimAnn"));
}

}  // namespace qzt

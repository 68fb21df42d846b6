#include "janelas/frmparametros.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "janelas/dialogos.h"
#include "janelas/gradecampos.h"

namespace qzt {

namespace {

// What tells the colours dialog from the five parameter dialogs.
struct Estilo {
    const char* botoes[3][2];  // object name and caption: confirm (default), second, close
    bool caixasPrimeiro;       // tab order: the boxes before the buttons
    bool segundoRestaura;      // the second button reloads the parameter file ("Default" otherwise)
};

constexpr Estilo kEstiloParametros{
    {{"BBtnOK", "&OK"}, {"BBtnResPad", "&Restaurar padrão"}, {"BBtnCancelar", "&Cancelar"}}, false, true};
constexpr Estilo kEstiloCores{
    {{"BBtnAlterar", "&Alterar"}, {"BBtnDefault", "&Default"}, {"BBtnFechar", "&Fechar"}}, true, false};

// Object names of the dialogs, in the order of IdFormulario.
constexpr const char* kNomes[] = {"FrmParED", "FrmParEM", "FrmPesED", "FrmPesEM", "FrmSimAnn", "FrmSistema"};

}  // namespace

TFrmParametros::TFrmParametros(QWidget* pai, std::unique_ptr<Formulario> formulario, PortaMensagens& porta)
    : QDialog(pai), formulario_(std::move(formulario)), porta_(porta) {
    const DescricaoFormulario& d = formulario_->Descricao();
    const Estilo& estilo = d.id == IdFormulario::Sistema ? kEstiloCores : kEstiloParametros;
    setObjectName(QString::fromLatin1(kNomes[static_cast<size_t>(d.id)]));
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(NovoCabecalho(QString::fromUtf8(d.titulo)));
    grade_ = new TGradeCampos(d, this);
    coluna->addWidget(grade_);
    coluna->addSpacing(6);

    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("PnlBotoes"));
    painel->setFrameShape(QFrame::StyledPanel);
    auto* linha = new QHBoxLayout(painel);
    std::vector<QWidget*> botoes;
    linha->addStretch();
    for (const auto& [nome, legenda] : estilo.botoes) {
        QPushButton* b = NovoBotao(nome, QString::fromUtf8(legenda), painel);
        linha->addWidget(b);
        botoes.push_back(b);
    }
    linha->addStretch();
    coluna->addWidget(painel);
    auto* confirmar = static_cast<QPushButton*>(botoes[0]);
    confirmar->setDefault(true);

    connect(confirmar, &QPushButton::clicked, this, [this] {
        if (formulario_->Confirmar(grade_->Conteudo(), porta_)) accept();
    });
    connect(static_cast<QPushButton*>(botoes[1]), &QPushButton::clicked, this, [this, &estilo] {
        if (estilo.segundoRestaura) formulario_->LerPar(porta_);
        else formulario_->Default(porta_);
        grade_->Mostrar(formulario_->Conteudo());
    });
    connect(static_cast<QPushButton*>(botoes[2]), &QPushButton::clicked, this, &QDialog::reject);

    // The parameter dialogs put the buttons first in the tab order, so that
    // OK has the focus on opening; the colours dialog starts at its pickers.
    std::vector<QWidget*> ordem = grade_->Caixas();
    ordem.insert(estilo.caixasPrimeiro ? ordem.end() : ordem.begin(), botoes.begin(), botoes.end());
    EncadearTabulacao(ordem);
    ordem.front()->setFocus();

    PrepararDialogoFixo(this, d.titulo);
    grade_->Mostrar(formulario_->Conteudo());
    CentrarNaTela(this);
}

TFrmParametros::~TFrmParametros() = default;

}  // namespace qzt

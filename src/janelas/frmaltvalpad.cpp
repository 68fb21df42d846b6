/*
 * Builds a dialog that edits the stored standard values of five sets. The annealing sheet sits
 * directly in the outer tabs, while the parameter and weight tabs each nest a daily and a monthly
 * sheet. NovaFolha builds every sheet alike, from a field grid described by the set's IdFormulario
 * plus two buttons. Each button click asks NovoFormularioTemporario for a fresh object of the set,
 * so an action starts from the set's stored values rather than from an earlier click.
 */
#include "janelas/frmaltvalpad.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/formularios.h"
#include "janelas/dialogos.h"
#include "janelas/gradecampos.h"

namespace qzt {

namespace {

// One sheet: the boxes of a set with its "Alterar" and "Default" buttons.
QWidget* NovaFolha(IdFormulario id, const char* nomeAlterar, const char* nomeDefault, PortaMensagens& porta) {
    auto* folha = new QWidget;
    // The sheet's name takes the button name from its eighth character on: "BBtnAltParED" gives
    // "TbShtParED", and "BBtnAltSA" gives "TbShtSA".
    folha->setObjectName(QStringLiteral("TbSht") + QString::fromLatin1(nomeAlterar).mid(7));
    auto* coluna = new QVBoxLayout(folha);
    auto* grade = new TGradeCampos(Descricao(id), folha);
    coluna->addWidget(grade);
    coluna->addStretch();
    auto* botoes = new QHBoxLayout;
    QPushButton* alterar = NovoBotao(nomeAlterar, QStringLiteral("&Alterar"), folha);
    QPushButton* padrao = NovoBotao(nomeDefault, QStringLiteral("&Default"), folha);
    // With autoDefault off, neither button becomes the dialog's default when it gets focus, so
    // Enter typed in a box presses neither.
    alterar->setAutoDefault(false);
    padrao->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(alterar);
    botoes->addWidget(padrao);
    coluna->addLayout(botoes);
    // Tab goes through the grid's boxes in their order, then to "Alterar" and "Default".
    std::vector<QWidget*> ordem = grade->Caixas();
    ordem.push_back(alterar);
    ordem.push_back(padrao);
    EncadearTabulacao(ordem);

    // On show: the values of the set's parameter file.
    grade->Mostrar(NovoFormularioTemporario(id, porta)->Conteudo());

    // The lambdas hold `porta` by reference, so the PortaMensagens given to the dialog must
    // outlive it.
    QObject::connect(alterar, &QPushButton::clicked, folha, [id, grade, &porta] {
        NovoFormularioTemporario(id, porta)->Confirmar(grade->Conteudo(), porta);
    });
    QObject::connect(padrao, &QPushButton::clicked, folha, [id, grade, &porta] {
        auto temporario = NovoFormularioTemporario(id, porta);
        // Default runs before Conteudo is read, so the grid is refilled with the reset values of
        // this same temporary object.
        temporario->Default(porta);
        grade->Mostrar(temporario->Conteudo());
    });
    return folha;
}

QTabWidget* NovasAbas(const char* nome) {
    auto* abas = new QTabWidget;
    abas->setObjectName(QString::fromLatin1(nome));
    return abas;
}

// A sheet and the object names of its two buttons.
struct Folha {
    IdFormulario id;
    const char* alterar;
    const char* padrao;
};

// A tab of the daily and the monthly sheet of one kind of set.
QTabWidget* AbasDiariaEMensal(const char* nome, Folha diaria, Folha mensal, PortaMensagens& porta) {
    QTabWidget* abas = NovasAbas(nome);
    // Daily comes first, then monthly, following the argument order; each tab's title is the set's
    // title decoded as UTF-8.
    for (const Folha& f : {diaria, mensal}) {
        abas->addTab(NovaFolha(f.id, f.alterar, f.padrao, porta), QString::fromUtf8(Descricao(f.id).titulo));
    }
    return abas;
}

}  // namespace

TFrmAltValPad::TFrmAltValPad(QWidget* pai, PortaMensagens& porta) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmAltValPad"));
    auto* coluna = new QVBoxLayout(this);
    coluna->addLayout(NovoCabecalho(QStringLiteral("Alterar valores padrão")));

    // The sheets are filled in this order: annealing, daily and monthly
    // parameters, daily and monthly weights.
    QTabWidget* abas = NovasAbas("PgCtrlValPad");
    abas->addTab(NovaFolha(IdFormulario::PadraoSimAnn, "BBtnAltSA", "BBtnDefSA", porta),
                 QString::fromUtf8(Descricao(IdFormulario::PadraoSimAnn).titulo));
    abas->addTab(AbasDiariaEMensal("PgCtrlParametros", {IdFormulario::PadraoParED, "BBtnAltParED", "BBtnDefParED"},
                                   {IdFormulario::PadraoParEM, "BBtnAltParEM", "BBtnDefParEM"}, porta),
                 QStringLiteral("Parâmetros"));
    abas->addTab(AbasDiariaEMensal("PgCtrlPesos", {IdFormulario::PadraoPesED, "BBtnAltPesED", "BBtnDefPesED"},
                                   {IdFormulario::PadraoPesEM, "BBtnAltPesEM", "BBtnDefPesEM"}, porta),
                 QStringLiteral("Pesos"));
    // The dialog opens on the annealing sheet.
    abas->setCurrentIndex(0);
    coluna->addWidget(abas);

    auto* botoes = new QHBoxLayout;
    QPushButton* fechar = NovoBotao("BBtnFechar", QStringLiteral("&Fechar"), this);
    fechar->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(fechar);
    botoes->addStretch();
    coluna->addLayout(botoes);
    // Closing only rejects: each "Alterar" click has already handed its values over, so there is
    // no OK step.
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    PrepararDialogoFixo(this, "Alterar valores padrão");
    CentrarNaTela(this);
}

}  // namespace qzt

#include "janelas/frmtarefas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/escdiaria_janela.h"
#include "janelas/dialogos.h"
#include "janelas/grade.h"

namespace qzt {

TFrmTarefas::TFrmTarefas(QWidget* pai, const TSistema& sistema) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmTarefas"));
    auto* coluna = new QVBoxLayout(this);
    lblTitulo_ = NovoTitulo(QStringLiteral("Tarefas da tripulação"), this);
    coluna->addWidget(lblTitulo_);
    coluna->addWidget(NovaLinha());
    strGTarefas_ = new TGrade(this);
    strGTarefas_->setObjectName(QStringLiteral("StrGTarefas"));
    strGTarefas_->Preencher(CabecalhosTarefas(), {});
    strGTarefas_->DefinirLarguras({70, 70, 70, 70, 70, 70, 70, 70, 66});
    strGTarefas_->DefinirCores(sistema);
    coluna->addWidget(strGTarefas_, 1);

    auto* base = new QHBoxLayout;
    lblFO_ = NovoRotulo("LblFO", QStringLiteral("Função objetivo: 00000000000000"), this);
    Negrito(lblFO_);
    Colorir(lblFO_, Qt::red);
    QPushButton* fechar = NovoBotao("BBtnFechar", QStringLiteral("&Fechar"), this);
    base->addWidget(lblFO_, 1);
    base->addWidget(fechar);
    base->addStretch(1);
    coluna->addLayout(base);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    setWindowTitle(Legenda("Tarefas da tripulação"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The designed 630 x 425, widened to show every column.
    setFixedSize(QSize(strGTarefas_->LarguraNecessaria() + 24, 425).expandedTo(QSize(630, 425)).expandedTo(minimumSizeHint()));
    CentrarNaTela(this);
}

void TFrmTarefas::PreencherTarefas(const TTripED& trip, int i) {
    strGTarefas_->Preencher(CabecalhosTarefas(), LinhasTarefas(trip));
    const QString n = QString::number(i);
    setWindowTitle(Legenda("Tarefas da tripulação ") + n);
    lblTitulo_->setText(QStringLiteral("Tarefas da tripulação ") + n);
    lblFO_->setText(QStringLiteral("Função objetivo: ") + QString::number(trip.custo));
}

}  // namespace qzt

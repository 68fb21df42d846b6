#include "janelas/frmjornadas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/escmensal_janela.h"
#include "janelas/dialogos.h"
#include "janelas/grade.h"

namespace qzt {

TFrmJornadas::TFrmJornadas(QWidget* pai, const TEstruturaMes& estMes, const TSistema& sistema)
    : QDialog(pai), estMes_(estMes) {
    setObjectName(QStringLiteral("FrmJornadas"));
    auto* coluna = new QVBoxLayout(this);
    lblTitulo_ = NovoTitulo(QString::fromUtf8("Jornadas da tripulação"), this);
    coluna->addWidget(lblTitulo_);
    coluna->addWidget(NovaLinha());
    strGJornadas_ = new TGrade(this);
    strGJornadas_->setObjectName(QStringLiteral("StrGJornadas"));
    strGJornadas_->Preencher(CabecalhosJornadas(), {});
    strGJornadas_->DefinirLarguras(std::vector<int>(13, 70));
    strGJornadas_->DefinirCores(sistema);
    coluna->addWidget(strGJornadas_, 1);

    auto* base = new QHBoxLayout;
    lblFO_ = NovoRotulo("LblFO", QString::fromUtf8("Função objetivo: 00000000000000"), this);
    Negrito(lblFO_);
    Colorir(lblFO_, Qt::red);
    QPushButton* fechar = NovoBotao("BBtnFechar", QStringLiteral("&Fechar"), this);
    base->addWidget(lblFO_, 1);
    base->addWidget(fechar);
    base->addStretch(1);
    coluna->addLayout(base);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    setWindowTitle(Legenda("Jornadas da tripulação 000"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The designed 629 x 425, widened to show every column.
    setFixedSize(QSize(strGJornadas_->LarguraNecessaria() + 24, 425)
                     .expandedTo(QSize(629, 425))
                     .expandedTo(minimumSizeHint()));
    CentrarNaTela(this);
}

void TFrmJornadas::PreencherJornadas(const TTripEM& trip, int i) {
    strGJornadas_->Preencher(CabecalhosJornadas(), LinhasJornadas(trip, estMes_));
    const QString n = QString::number(i);
    setWindowTitle(Legenda("Jornadas da tripulação ") + n);
    lblTitulo_->setText(QString::fromUtf8("Jornadas da tripulação ") + n);
    lblFO_->setText(QString::fromUtf8("Função objetivo: ") + QString::number(trip.custo));
}

void TFrmJornadas::done(int resultado) {
    strGJornadas_->Preencher(CabecalhosJornadas(), {});
    QDialog::done(resultado);
}

}  // namespace qzt

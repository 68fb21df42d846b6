/*
 * Edits an OpcoesExato held by reference: the time limit in whole seconds and the valid-runs-only
 * flag. The spin box and the check box start from the current options, Confirmar writes both back
 * only on OK, and Cancel leaves the options untouched.
 */
#include "janelas/frmexato.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "janelas/dialogos.h"

namespace qzt {

TFrmExato::TFrmExato(QWidget* pai, OpcoesExato& opcoes) : QDialog(pai), opcoes_(opcoes) {
    setObjectName(QStringLiteral("FrmExato"));
    setWindowTitle(QStringLiteral("Método exato"));
    auto* forma = new QFormLayout;
    edtTempo_ = new QSpinBox(this);
    edtTempo_->setObjectName(QStringLiteral("EdtTempoLimite"));
    edtTempo_->setRange(1, 86400);
    // The stored limit is clamped to the box's range and then rounded: 0.4 becomes 1, and 90.6
    // becomes 91.
    edtTempo_->setValue(static_cast<int>(std::lround(std::clamp(opcoes.tempoLimite, 1.0, 86400.0))));
    forma->addRow(QStringLiteral("Tempo limite (segundos):"), edtTempo_);
    chkValidas_ = new QCheckBox(QStringLiteral("Somente jornadas válidas"), this);
    chkValidas_->setObjectName(QStringLiteral("ChkSomenteValidas"));
    chkValidas_->setChecked(opcoes.somenteValidas);
    forma->addRow(chkValidas_);

    auto* botoes = new QHBoxLayout;
    QPushButton* ok = NovoBotao("BBtnOK", QStringLiteral("&OK"), this);
    QPushButton* cancelar = NovoBotao("BBtnCancelar", QStringLiteral("&Cancelar"), this);
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto* caixa = new QVBoxLayout(this);
    caixa->addLayout(forma);
    caixa->addLayout(botoes);
    connect(ok, &QPushButton::clicked, this, [this] { Confirmar(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // OK is the default button, so Enter confirms.
    ok->setDefault(true);
}

void TFrmExato::Confirmar() {
    // Writes back whole seconds, so any fraction in the earlier limit is dropped once OK is
    // pressed.
    opcoes_.tempoLimite = edtTempo_->value();
    opcoes_.somenteValidas = chkValidas_->isChecked();
    accept();
}

}  // namespace qzt

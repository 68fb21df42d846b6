/*
 * Builds the reheat dialog: an editable list of temperatures and the buttons "&Confirmar" and
 * "&Cancelar". "&Confirmar" parses the typed text with LerTemperaturaReaquecimento, which reports
 * through porta_, and leaves the dialog open when the text is refused. On success it sets the
 * temperature on the SA object, sets reaquecer and accepts. Cancel, Escape and the close request
 * all pass through reject, which clears reaquecer. Both ways out clear the edit text.
 */
#include "janelas/frmreaquecersa.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "janelas/dialogos.h"

namespace qzt {

TFrmReaquecerSA::TFrmReaquecerSA(QWidget* pai, TSimAnn& sa, PortaMensagens& porta)
    : QDialog(pai), sa_(sa), porta_(porta) {
    setObjectName(QStringLiteral("FrmReaquecerSA"));
    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(NovoTitulo(QStringLiteral("Reaquecer o SA"), this));
    coluna->addWidget(NovaLinha());
    QLabel* texto = NovoRotulo("LblTexto",
                               QStringLiteral("O sistema congelou, se você quiser reaquecêlo, selecione uma "
                                              "temperatura e pressione o botão confirmar!"),
                               this);
    texto->setWordWrap(true);
    texto->setAlignment(Qt::AlignCenter);
    Negrito(texto);
    coluna->addWidget(texto);

    cbxTemperatura_ = new QComboBox(this);
    cbxTemperatura_->setObjectName(QStringLiteral("CbxTemperatura"));
    cbxTemperatura_->setEditable(true);
    // Typed values are never added to the list.
    cbxTemperatura_->setInsertPolicy(QComboBox::NoInsert);
    // Without a completer, typing "100" is not completed to "10000000".
    cbxTemperatura_->setCompleter(nullptr);
    cbxTemperatura_->addItems({QStringLiteral("10000000"), QStringLiteral("1000000"), QStringLiteral("100000"),
                               QStringLiteral("10000"), QStringLiteral("1000"), QStringLiteral("100"),
                               QStringLiteral("10"), QStringLiteral("1")});
    // Eight characters is the length of the largest entry, 10000000.
    cbxTemperatura_->lineEdit()->setMaxLength(8);
    cbxTemperatura_->setCurrentIndex(-1);
    // The dialog opens with no entry chosen and an empty edit text.
    cbxTemperatura_->clearEditText();
    coluna->addWidget(cbxTemperatura_, 0, Qt::AlignHCenter);
    cbxTemperatura_->setMinimumWidth(120);

    auto* botoes = new QHBoxLayout;
    QPushButton* confirmar = NovoBotao("BBtnReaquecer", QStringLiteral("&Confirmar"), this);
    QPushButton* cancelar = NovoBotao("BBtnCancelar", QStringLiteral("&Cancelar"), this);
    botoes->addStretch();
    botoes->addWidget(confirmar);
    botoes->addWidget(cancelar);
    botoes->addStretch();
    coluna->addLayout(botoes);
    SemBotaoPadrao(this);
    connect(confirmar, &QPushButton::clicked, this, [this] { BBtnReaquecerClick(); });
    connect(cancelar, &QPushButton::clicked, this, [this] { reject(); });

    setWindowTitle(Legenda("Reaquecer o SA"));
    // No border icons: only the title.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    adjustSize();
    // The dialog is fixed at its natural size, but never smaller than 276×199.
    setFixedSize(size().expandedTo(QSize(276, 199)));
    cbxTemperatura_->setFocus();
    CentrarNaTela(this);
}

void TFrmReaquecerSA::BBtnReaquecerClick() {
    double t = 0;
    // When the text is refused, the dialog stays open with the text as typed.
    if (!LerTemperaturaReaquecimento(cbxTemperatura_->currentText().toStdString(), porta_, t)) return;
    sa_.DefinirTemperatura(t);
    sa_.reaquecer = true;
    // The text is cleared only on acceptance, so a refused value can still be corrected.
    cbxTemperatura_->clearEditText();
    accept();
}

void TFrmReaquecerSA::reject() {
    // The flag is cleared before closing, so the caller sees it off however the dialog was
    // dismissed.
    sa_.reaquecer = false;
    cbxTemperatura_->clearEditText();
    QDialog::reject();
}

}  // namespace qzt

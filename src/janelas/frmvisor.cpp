/*
 * Implements the shared crew viewer: a title, a TGrade and the cost label, with a Fechar button.
 * The constructor fixes the size from the grid's needs. Mostrar refills the grid, the title and
 * the cost for one crew, and only ever widens the window. done empties the grid whenever the
 * viewer closes.
 */
#include "janelas/frmvisor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "janelas/dialogos.h"
#include "janelas/grade.h"

namespace qzt {

TFrmVisor::TFrmVisor(QWidget* pai, const char* nome, const char* titulo, const char* legenda, const char* nomeGrade,
                     const std::vector<std::string>& cabecalhos, const std::vector<int>& larguras, int largura,
                     const TSistema& sistema)
    : QDialog(pai), titulo_(titulo), cabecalhos_(cabecalhos), largura_(largura) {
    setObjectName(QString::fromLatin1(nome));
    auto* coluna = new QVBoxLayout(this);
    lblTitulo_ = NovoTitulo(QString::fromUtf8(titulo), this);
    coluna->addWidget(lblTitulo_);
    coluna->addWidget(NovaLinha());
    grade_ = new TGrade(this);
    grade_->setObjectName(QString::fromLatin1(nomeGrade));
    // Only the headings are set at first, so the grid shows one blank row and its column widths
    // can be measured before any crew is shown.
    grade_->Preencher(cabecalhos_, {});
    grade_->DefinirLarguras(larguras);
    grade_->DefinirCores(sistema);
    coluna->addWidget(grade_, 1);

    auto* base = new QHBoxLayout;
    // The placeholder is shown only until Mostrar writes the crew's cost.
    lblFO_ = NovoRotulo("LblFO", QStringLiteral("Função objetivo: 00000000000000"), this);
    Negrito(lblFO_);
    Colorir(lblFO_, Qt::red);
    QPushButton* fechar = NovoBotao("BBtnFechar", QStringLiteral("&Fechar"), this);
    base->addWidget(lblFO_, 1);
    base->addWidget(fechar);
    base->addStretch(1);
    coluna->addLayout(base);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);

    setWindowTitle(Legenda(legenda));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    // The designed width x 425, widened to show every column.
    setFixedSize(QSize(grade_->LarguraNecessaria() + 24, 425)
                     .expandedTo(QSize(largura_, 425))
                     .expandedTo(minimumSizeHint()));
    CentrarNaTela(this);
}

// The rows replace the previous crew's rows in one model reset. The crew number goes into both the
// caption and the title.
void TFrmVisor::Mostrar(int i, const LinhasGrade& linhas, int64_t custo) {
    grade_->Preencher(cabecalhos_, linhas);
    const QString n = QString::number(i);
    setWindowTitle(Legenda(titulo_) + QLatin1Char(' ') + n);
    lblTitulo_->setText(QString::fromUtf8(titulo_) + QLatin1Char(' ') + n);
    lblFO_->setText(QStringLiteral("Função objetivo: ") + QString::number(custo));
    // Columns grow to their texts ("Tarefa virtual!", "T. virtual!"): so does the window.
    const int largura = grade_->LarguraNecessaria() + 24;
    // The width only grows and the height is kept. For example, a window 630 wide whose grid now
    // needs 700 becomes 700 wide and is centred again; if a later crew needs only 650, the window
    // stays at 700.
    if (largura > width()) {
        setFixedSize(QSize(largura, height()));
        CentrarNaTela(this);
    }
}

void TFrmVisor::done(int resultado) {
    // Accept, reject and the close button all pass through done, so the rows of the last crew
    // shown never outlive the viewer's display.
    grade_->Preencher(cabecalhos_, {});
    QDialog::done(resultado);
}

}  // namespace qzt

/*
 * Builds the three-row dialog from a table that ties each row to one Escolha and one of the
 * caller's paths. A row's button calls Escolher, which writes the chosen file at once into the
 * caller's path and marks that row as chosen. Confirmar accepts only when all three rows were
 * chosen in this dialog; otherwise it warns and the dialog stays open.
 */
#include "janelas/frmleresdiarias.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/aplicacao.h"
#include "app/escmensal_janela.h"
#include "janelas/dialogos.h"

namespace qzt {

TFrmLerEscDiarias::TFrmLerEscDiarias(QWidget* pai, std::filesystem::path& arqEscDU, std::filesystem::path& arqEscDF,
                                     std::filesystem::path& arqEscSab, PortaJanelas& janelas, PortaMensagens& porta)
    : QDialog(pai), janelas_(janelas), porta_(porta) {
    setObjectName(QStringLiteral("FrmLerEscDiarias"));
    auto* coluna = new QVBoxLayout(this);
    auto* painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("PnlLerEscDiarias"));
    painel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* conteudo = new QVBoxLayout(painel);
    conteudo->addWidget(NovoTitulo(QString::fromUtf8("Ler escalas diárias"), painel));
    conteudo->addWidget(NovaLinha());

    auto* grade = new QGridLayout;
    // The table order sets the row order on screen: working days, Saturdays, then Sundays and
    // holidays.
    const struct {
        const char* rotulo;
        const char* nomeRotulo;
        const char* nomeEdt;
        const char* nomeBtn;
        Escolha* escolha;
        std::filesystem::path* arquivo;
    } linhas[] = {
        {"Escala para dias úteis.................:", "LblTEDU", "EdtDEDU", "BBtnDEDU", &escolhaDU_, &arqEscDU},
        {"Escala para sábados..................:", "LblTESab", "EdtDESab", "BBtnDESab", &escolhaSab_, &arqEscSab},
        {"Escala para domingos e feriados..:", "LblTEDF", "EdtDEDF", "BBtnDEDF", &escolhaDF_, &arqEscDF},
    };
    int r = 0;
    for (const auto& l : linhas) {
        auto* rotulo = new QLabel(QString::fromUtf8(l.rotulo), painel);
        rotulo->setObjectName(QString::fromLatin1(l.nomeRotulo));
        Negrito(rotulo);
        auto* edt = new QLineEdit(painel);
        edt->setObjectName(QString::fromLatin1(l.nomeEdt));
        edt->setFrame(false);
        edt->setReadOnly(true);  // shows the path chosen; typing would not choose a file
        edt->setMinimumWidth(240);
        auto* btn = new QToolButton(painel);
        btn->setObjectName(QString::fromLatin1(l.nomeBtn));
        btn->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
        btn->setToolTip(QString::fromUtf8("Escolher o arquivo"));
        // The Escolha keeps a pointer to the caller's path, which must outlive the dialog because
        // Escolher writes through it.
        l.escolha->arquivo = l.arquivo;
        l.escolha->edt = edt;
        Escolha* e = l.escolha;
        // Captures a pointer to the member Escolha, which lives as long as the dialog that owns
        // the connection.
        connect(btn, &QToolButton::clicked, this, [this, e] { Escolher(*e); });
        grade->addWidget(rotulo, r, 0);
        grade->addWidget(edt, r, 1);
        grade->addWidget(btn, r, 2);
        ++r;
    }
    grade->setColumnStretch(1, 1);
    conteudo->addLayout(grade);
    coluna->addWidget(painel);

    auto* botoes = new QFrame(this);
    botoes->setObjectName(QStringLiteral("PnlBotoes"));
    botoes->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* linhaBotoes = new QHBoxLayout(botoes);
    QPushButton* confirmar = NovoBotao("BBtnConfirmar", QStringLiteral("&Confirmar"), botoes);
    QPushButton* cancelar = NovoBotao("BBtnCancelar", QStringLiteral("&Cancelar"), botoes);
    linhaBotoes->addStretch();
    linhaBotoes->addWidget(confirmar);
    linhaBotoes->addWidget(cancelar);
    linhaBotoes->addStretch();
    coluna->addWidget(botoes);
    connect(confirmar, &QPushButton::clicked, this, [this] { BBtnConfirmarClick(); });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    SemBotaoPadrao(this);

    PrepararDialogoFixo(this, "Ler escalas diárias");
    CentrarNaTela(this);
}

// A cancelled file dialog leaves the path, the text and the flag as they were.
void TFrmLerEscDiarias::Escolher(Escolha& e) {
    int filtro = 1;
    const auto arquivo = janelas_.EscolherArquivoAbrir(kFiltroCarregarEsd, filtro);
    if (!arquivo) return;
    *e.arquivo = *arquivo;
    e.edt->setText(QString::fromStdString(arquivo->string()));
    e.escolheu = true;
}

void TFrmLerEscDiarias::BBtnConfirmarClick() {
    // The flags are set only by Escolher, so paths the caller passed in already filled do not
    // count as chosen.
    if (escolhaDU_.escolheu && escolhaDF_.escolheu && escolhaSab_.escolheu) {
        accept();
        return;
    }
    porta_.Aviso(kMsgTresEscalas);
}

}  // namespace qzt

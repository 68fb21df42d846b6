/*
 * Builds the body of a result dialog. MontarJanelaResultado stacks three groups made by
 * NovoGrupoResultado (costs titled in blue, infeasibilities in red, others in green), then adds a
 * row with the verdict, an optional timeline button and the close button, and finally fixes the
 * dialog's size and centres it. TextoNumero and TextoMinutos turn raw values into the strings that
 * the rows carry.
 */
#include "janelas/gruporesultado.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/tempo.h"
#include "janelas/dialogos.h"

namespace qzt {

QGroupBox* NovoGrupoResultado(const char* titulo, const QColor& cor, const std::vector<LinhaResultado>& linhas,
                              QWidget* pai) {
    auto* grupo = new QGroupBox(QString::fromUtf8(titulo), pai);
    Negrito(grupo);
    Colorir(grupo, cor);
    auto* grade = new QGridLayout(grupo);
    int r = 0;
    for (const LinhaResultado& l : linhas) {
        QLabel* rotulo = NovoRotulo("", QString::fromUtf8(l.rotulo), grupo);
        Negrito(rotulo);
        Colorir(rotulo, Qt::black);
        QLabel* valor = NovoRotulo(l.nome, l.valor, grupo);
        Negrito(valor);
        valor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Reserves the width of eleven digits in the label's own font, so a short value never
        // narrows its column below that.
        valor->setMinimumWidth(valor->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")));
        // Red only when both flags hold; an infeasibility row whose value is zero, or any row that
        // is not an infeasibility, stays green.
        Colorir(valor, l.inviabilidade && l.diferenteDeZero ? QColor(Qt::red) : kVerdeResultado);
        grade->addWidget(rotulo, r, 0);
        grade->addWidget(valor, r, 1);
        ++r;
    }
    // Column 0 takes all the spare width, so the captions stretch and the values stay against the
    // right edge.
    grade->setColumnStretch(0, 1);
    return grupo;
}

QString TextoNumero(int64_t v) { return QString::number(v); }

QString TextoMinutos(int32_t m) { return QString::fromStdString(MinutosParaTexto(m)); }

void MontarJanelaResultado(QDialog* janela, const char* nome, const char* titulo,
                           const std::vector<LinhaResultado>& custos,
                           const std::vector<LinhaResultado>& inviabilidades,
                           const std::vector<LinhaResultado>& outros, bool viavel, const char* valida,
                           const char* invalida, const std::function<void()>& abrirLinhaTempo) {
    janela->setObjectName(QString::fromLatin1(nome));
    auto* coluna = new QVBoxLayout(janela);
    coluna->addWidget(NovoGrupoResultado("  Custos:  ", Qt::blue, custos, janela));
    coluna->addWidget(NovoGrupoResultado("  Inviabilidades:  ", Qt::red, inviabilidades, janela));
    coluna->addWidget(NovoGrupoResultado("  Outros:  ", kVerdeResultado, outros, janela));

    auto* painel = new QHBoxLayout;
    QLabel* veredito = NovoRotulo("LblResult", QString::fromUtf8(viavel ? valida : invalida), janela);
    Negrito(veredito);
    Colorir(veredito, viavel ? kVerdeResultado : QColor(Qt::red));
    QPushButton* fechar = NovoBotao("BBtnFechar", QStringLiteral("&Fechar"), janela);
    QObject::connect(fechar, &QPushButton::clicked, janela, &QDialog::accept);
    painel->addWidget(veredito, 1);
    // An empty std::function leaves the timeline button out, and "&Fechar" then follows the
    // verdict directly.
    if (abrirLinhaTempo) {
        QPushButton* linhaTempo = NovoBotao("BBtnLinhaTempo", QStringLiteral("Linha do &tempo"), janela);
        // The lambda holds its own copy of the function, because the caller's reference does not
        // outlive this call.
        QObject::connect(linhaTempo, &QPushButton::clicked, janela, [abrirLinhaTempo] { abrirLinhaTempo(); });
        painel->addWidget(linhaTempo);
    }
    painel->addWidget(fechar);
    coluna->addLayout(painel);

    // Called after every widget is in the layout, since the fixed size and the centred position
    // depend on the finished contents.
    PrepararDialogoFixo(janela, titulo);
    CentrarNaTela(janela);
}

}  // namespace qzt

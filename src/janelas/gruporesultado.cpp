#include "janelas/gruporesultado.h"

#include <QGridLayout>
#include <QLabel>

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
        valor->setMinimumWidth(valor->fontMetrics().horizontalAdvance(QStringLiteral("00000000000")));
        Colorir(valor, l.inviabilidade && l.diferenteDeZero ? QColor(Qt::red) : kVerdeResultado);
        grade->addWidget(rotulo, r, 0);
        grade->addWidget(valor, r, 1);
        ++r;
    }
    grade->setColumnStretch(0, 1);
    return grupo;
}

}  // namespace qzt

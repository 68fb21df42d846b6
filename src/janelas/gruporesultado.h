#pragma once
// The groups of the result windows: a titled box of rows, each a bold black
// caption on the left and a bold, right-aligned value on the right, green,
// or red for an infeasibility that is not zero.
#include <QColor>
#include <QGroupBox>
#include <QString>
#include <vector>

namespace qzt {

inline const QColor kVerdeResultado(0, 128, 0);

struct LinhaResultado {
    const char* rotulo;
    const char* nome;  // object name of the value label
    QString valor;
    bool inviabilidade;  // red when not zero
    bool diferenteDeZero;
};

// The box titled `titulo` (bold, in `cor`) with one row per line.
QGroupBox* NovoGrupoResultado(const char* titulo, const QColor& cor, const std::vector<LinhaResultado>& linhas,
                              QWidget* pai);

}  // namespace qzt

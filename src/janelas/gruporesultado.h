#pragma once
// The groups of the result windows: a titled box of rows, each a bold black
// caption on the left and a bold, right-aligned value on the right, green,
// or red for an infeasibility that is not zero.
#include <QColor>
#include <QGroupBox>
#include <QString>
#include <cstdint>
#include <string>
#include <functional>
#include <vector>

class QDialog;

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

// Texts of a value: a whole number, minutes as "HH:MM".
QString TextoNumero(int64_t v);
QString TextoMinutos(int32_t m);

// The body of a result window: the "Custos:", "Inviabilidades:" and "Outros:"
// boxes, the verdict (`valida` in green, or `invalida` in red) with
// "&Fechar" (and "Linha do &tempo" before it when `abrirLinhaTempo` is
// given), the caption "... - `titulo`", a fixed size, centred.
void MontarJanelaResultado(QDialog* janela, const char* nome, const char* titulo,
                           const std::vector<LinhaResultado>& custos,
                           const std::vector<LinhaResultado>& inviabilidades,
                           const std::vector<LinhaResultado>& outros, bool viavel, const char* valida,
                           const char* invalida, const std::function<void()>& abrirLinhaTempo = {});

}  // namespace qzt

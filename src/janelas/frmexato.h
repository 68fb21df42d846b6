#pragma once
// "Métodos" > "Método exato": the settings of the exact daily method (time
// limit in seconds, only valid duties). "&OK" keeps them for this run of the
// application; "&Cancelar" leaves them as they were.
#include <QDialog>

#include "otimizacao/colunas.h"

class QCheckBox;
class QSpinBox;

namespace qzt {

class TFrmExato : public QDialog {
public:
    TFrmExato(QWidget* pai, OpcoesExato& opcoes);

private:
    void Confirmar();

    OpcoesExato& opcoes_;
    QSpinBox* edtTempo_;
    QCheckBox* chkValidas_;
};

}  // namespace qzt

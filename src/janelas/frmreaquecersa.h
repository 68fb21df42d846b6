#pragma once
// The reheat dialog, offered when a run froze before its time was up:
// "&Confirmar" sets the typed temperature as the current one and keeps the
// reheat flag on; "&Cancelar" (or Escape) turns the flag off, so that the run
// that follows goes on until its time is up. Either way the run window starts
// a new run when the dialog closes.
#include <QDialog>

#include "base/mensagens.h"
#include "parametros/parametros.h"

class QComboBox;

namespace qzt {

inline constexpr const char* kMsgTemperaturaReal = "A temperatura deve ser um número REAL!";
inline constexpr const char* kMsgTemperaturaPositiva = "O valor da temperatura deve ser maior do que zero!";

class TFrmReaquecerSA : public QDialog {
public:
    TFrmReaquecerSA(QWidget* pai, TSimAnn& sa, PortaMensagens& porta);

    // Escape and the window manager's close: as "&Cancelar".
    void reject() override;

private:
    void BBtnReaquecerClick();

    TSimAnn& sa_;
    PortaMensagens& porta_;
    QComboBox* cbxTemperatura_;
};

}  // namespace qzt

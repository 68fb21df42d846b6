#pragma once
// The reheat dialog, offered when a run froze before its time was up:
// "&Confirmar" sets the typed temperature as the current one and keeps the
// reheat flag on; "&Cancelar" (or Escape) turns the flag off, so that the run
// that follows goes on until its time is up. Either way the run window starts
// a new run when the dialog closes. The temperature used is the text typed:
// the list does not complete it ("100" stays 100).
#include <QDialog>

#include "app/execucao.h"
#include "base/mensagens.h"
#include "parametros/parametros.h"

class QComboBox;

namespace qzt {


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

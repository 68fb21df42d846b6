#pragma once
// The colours dialog: four colour pickers on the working TSistema. "Alterar"
// stores the colours and, when the three table colours differ, writes QZT.par
// and closes; "Default" loads the factory colours, writes them and shows them;
// "Fechar" (or Escape) closes.
#include <QDialog>
#include <memory>

#include "app/formularios.h"

namespace qzt {

class TGradeCampos;

class TFrmSistema : public QDialog {
public:
    TFrmSistema(QWidget* pai, TSistema& sistema, PortaMensagens& porta);
    ~TFrmSistema() override;

private:
    std::unique_ptr<Formulario> formulario_;
    PortaMensagens& porta_;
    TGradeCampos* grade_;
};

}  // namespace qzt

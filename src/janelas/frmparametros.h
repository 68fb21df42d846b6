#pragma once
// The five parameter dialogs: one dialog class driven by the form description,
// and one named class per dialog that binds it to its working object.
// OK stores the boxes into the object (closing only when the values pass the
// test), "Restaurar padrão" reloads the object from its parameter file,
// "Cancelar" (or Escape) closes without undoing anything.
#include <QDialog>
#include <memory>

#include "app/formularios.h"

class QPushButton;

namespace qzt {

class TGradeCampos;

class TFrmParametros : public QDialog {
public:
    TFrmParametros(QWidget* pai, std::unique_ptr<Formulario> formulario, PortaMensagens& porta);
    ~TFrmParametros() override;

private:
    void BBtnOKClick();
    void BBtnResPadClick();

    std::unique_ptr<Formulario> formulario_;
    PortaMensagens& porta_;
    TGradeCampos* grade_;
};

class TFrmParED : public TFrmParametros {
public:
    TFrmParED(QWidget* pai, TParQztED& parQztED, PortaMensagens& porta);
};

class TFrmParEM : public TFrmParametros {
public:
    TFrmParEM(QWidget* pai, TParQztEM& parQztEM, PortaMensagens& porta);
};

class TFrmPesED : public TFrmParametros {
public:
    TFrmPesED(QWidget* pai, TPesosED& pesosED, PortaMensagens& porta);
};

class TFrmPesEM : public TFrmParametros {
public:
    TFrmPesEM(QWidget* pai, TPesosEM& pesosEM, PortaMensagens& porta);
};

class TFrmSimAnn : public TFrmParametros {
public:
    TFrmSimAnn(QWidget* pai, TSimAnn& simAnn, PortaMensagens& porta);
};

}  // namespace qzt

#pragma once
// The six parameter dialogs: one dialog class driven by the form description,
// bound to its working object by the form's identity.
//
// The five parameter dialogs: OK stores the boxes into the object (closing
// only when the values pass the test), "Restaurar padrão" reloads the object
// from its parameter file, "Cancelar" (or Escape) closes without undoing
// anything. The colours dialog (frmsistema.h) has "Alterar", "Default" and
// "Fechar" instead.
#include <QDialog>
#include <memory>

#include "app/formularios.h"

namespace qzt {

class TGradeCampos;

class TFrmParametros : public QDialog {
public:
    TFrmParametros(QWidget* pai, std::unique_ptr<Formulario> formulario, PortaMensagens& porta);
    ~TFrmParametros() override;

private:
    std::unique_ptr<Formulario> formulario_;
    PortaMensagens& porta_;
    TGradeCampos* grade_;
};

// The dialog of form `Id` on a working object of its set.
template <IdFormulario Id, class C>
class TFrmParametrosDe final : public TFrmParametros {
public:
    TFrmParametrosDe(QWidget* pai, C& obj, PortaMensagens& porta)
        : TFrmParametros(pai, NovoFormulario(Id, obj), porta) {}
};

using TFrmParED = TFrmParametrosDe<IdFormulario::ParED, TParQztED>;
using TFrmParEM = TFrmParametrosDe<IdFormulario::ParEM, TParQztEM>;
using TFrmPesED = TFrmParametrosDe<IdFormulario::PesED, TPesosED>;
using TFrmPesEM = TFrmParametrosDe<IdFormulario::PesEM, TPesosEM>;
using TFrmSimAnn = TFrmParametrosDe<IdFormulario::SimAnn, TSimAnn>;

}  // namespace qzt

#pragma once
// The colours dialog: four colour pickers on the working TSistema. "Alterar"
// stores the colours and, when the three table colours differ, writes QZT.par
// and closes; "Default" loads the factory colours, writes them and shows them;
// "Fechar" (or Escape) closes.
#include "janelas/frmparametros.h"

namespace qzt {

using TFrmSistema = TFrmParametrosDe<IdFormulario::Sistema, TSistema>;

}  // namespace qzt

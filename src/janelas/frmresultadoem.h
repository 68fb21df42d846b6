#pragma once
// The monthly result window: the result statistics of the current monthly
// roster, computed when the window is made, the lacking rest in red when
// there is any, and the verdict. Nothing is written to disk; the roster's
// feasibility flag is set.
#include <QDialog>

#include "modelo/escmensal.h"
#include "parametros/parametros.h"

namespace qzt {

inline constexpr const char* kEscalaMensalValida = "Escala mensal válida!";
inline constexpr const char* kEscalaMensalInvalida = "Escala mensal inválida!";

class TFrmResultadoEM : public QDialog {
public:
    TFrmResultadoEM(QWidget* pai, TEscMensal& esc, const TSimAnn& simAnn);
};

}  // namespace qzt

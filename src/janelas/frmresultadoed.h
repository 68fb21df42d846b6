#pragma once
// The daily result window: the result statistics of the current daily
// schedule, computed when the window is made, with every breach that is not
// zero in red and the verdict. Nothing is written to disk; the schedule's
// feasibility flag is set.
#include <QDialog>
#include <functional>

#include "modelo/escdiaria.h"
#include "parametros/parametros.h"

namespace qzt {

inline constexpr const char* kEscalaValida = "Escala diária válida!";
inline constexpr const char* kEscalaInvalida = "Escala diária inválida!";

class TFrmResultadoED : public QDialog {
public:
    // With `abrirLinhaTempo`, a "Linha do tempo" button opens the schedule's
    // timeline (where the breaches counted here lie).
    TFrmResultadoED(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED, const TSimAnn& simAnn,
                    std::function<void()> abrirLinhaTempo = {});
};

}  // namespace qzt

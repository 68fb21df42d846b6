#pragma once
// The duty viewer of the monthly roster window: one crew's duties, run by run
// (TFrmVisor).
#include "janelas/frmvisor.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"

namespace qzt {

class TFrmJornadas : public TFrmVisor {
public:
    TFrmJornadas(QWidget* pai, const TEstruturaMes& estMes, const TSistema& sistema);

    // Shows the runs of crew number `i` (`trip`), the captions and its cost.
    void PreencherJornadas(const TTripEM& trip, int i);

private:
    const TEstruturaMes& estMes_;
};

}  // namespace qzt

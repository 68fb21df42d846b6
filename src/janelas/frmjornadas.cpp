/*
 * Shows one crew's duties in the TFrmVisor grid: PreencherJornadas turns the crew's runs into rows
 * through LinhasJornadas, using the month structure held by reference.
 */
#include "janelas/frmjornadas.h"

#include "app/escmensal_janela.h"

namespace qzt {

TFrmJornadas::TFrmJornadas(QWidget* pai, const TEstruturaMes& estMes, const TSistema& sistema)
    : TFrmVisor(pai, "FrmJornadas", "Jornadas da tripulação", "Jornadas da tripulação 000", "StrGJornadas",
                CabecalhosJornadas(), std::vector<int>(13, 70), 629, sistema),
      estMes_(estMes) {}

void TFrmJornadas::PreencherJornadas(const TTripEM& trip, int i) {
    Mostrar(i, LinhasJornadas(trip, estMes_), trip.custo);
}

}  // namespace qzt

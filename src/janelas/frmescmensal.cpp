#include "janelas/frmescmensal.h"

#include "app/escmensal_janela.h"
#include "janelas/frmaltescmensal.h"
#include "janelas/frmfigura.h"
#include "janelas/frmjornadas.h"
#include "janelas/frmresultadoem.h"

namespace qzt {

TFrmEscMensal::TFrmEscMensal(QWidget* pai, std::unique_ptr<TEscMensal>& esc, const TEstruturaMes& estMes,
                             const TParQztEM& parQztEM, const TPesosEM& pesosEM, TSimAnn& simAnn,
                             const TSistema& sistema, PortaMensagens& porta, PortaJanelas& janelas)
    : TFrmExecucao(pai, DescricaoEscMensal(esc, estMes, parQztEM, pesosEM, simAnn, janelas, porta), simAnn,
                   sistema, porta, janelas),
      esc_(esc), estMes_(estMes), parQztEM_(parQztEM), pesosEM_(pesosEM), simAnn_(simAnn) {
    AcompanharConvergencia(*this, porta);
    // Runs are exchanged on the calendar by dragging; the window shows the
    // roster again afterwards, as after "&Alterar".
    AdicionarVista("BBtnCalendario", QString::fromUtf8("&Calendário"), [this] {
        Editar([this] {
            Avaliar(*esc_, estMes_, parQztEM_, pesosEM_);
            SessaoEdicaoMensal sessao(*esc_, estMes_, parQztEM_, pesosEM_);
            TFrmCalendario dlg(this, *esc_, estMes_, parQztEM_, pesosEM_, sistema_, porta_, &sessao);
            dlg.exec();
        });
    });
    Iniciar();
}

void TFrmEscMensal::AbrirEditor() {
    Avaliar(*esc_, estMes_, parQztEM_, pesosEM_);
    TFrmAltEscMensal dlg(this, *esc_, parQztEM_, pesosEM_, estMes_, sistema_, porta_);
    dlg.exec();
}

void TFrmEscMensal::AbrirResultado() {
    TFrmResultadoEM dlg(this, *esc_, simAnn_);
    dlg.exec();
}

void TFrmEscMensal::AbrirTripulacao(int i) {
    TFrmJornadas dlg(this, estMes_, sistema_);
    dlg.PreencherJornadas(*esc_->tripulacoes[static_cast<size_t>(i)], i);
    dlg.exec();
}

}  // namespace qzt

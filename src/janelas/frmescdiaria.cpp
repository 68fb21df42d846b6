#include "janelas/frmescdiaria.h"

#include "app/escdiaria_janela.h"
#include "janelas/frmaltescdiaria.h"
#include "janelas/frmfigura.h"
#include "janelas/frmresultadoed.h"
#include "janelas/frmtarefas.h"

namespace qzt {

TFrmEscDiaria::TFrmEscDiaria(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED, const TPesosED& pesosED,
                             TSimAnn& simAnn, const TSistema& sistema, PortaMensagens& porta,
                             PortaJanelas& janelas)
    : TFrmExecucao(pai, DescricaoEscDiaria(esc, parQztED, pesosED, simAnn, janelas, porta), simAnn, sistema, porta,
                   janelas),
      esc_(esc), parQztED_(parQztED), pesosED_(pesosED), simAnn_(simAnn) {
    AcompanharConvergencia(*this, porta);
    AdicionarVista("BBtnLinhaTempo", QStringLiteral("Linha do &tempo"), [this] { AbrirLinhaTempo(true); });
    Iniciar();
}

void TFrmEscDiaria::AbrirLinhaTempo(bool comEditor) {
    std::function<void(int32_t)> editar;
    if (comEditor) {
        editar = [this](int32_t trip) {
            Editar([this, trip] { AbrirEditorNaTripulacao(this, esc_, parQztED_, pesosED_, sistema_, porta_, trip); });
        };
    }
    TFrmLinhaTempo dlg(this, esc_, parQztED_, pesosED_, sistema_, porta_, editar);
    dlg.exec();
}

void TFrmEscDiaria::AbrirEditor() {
    TFrmAltEscDiaria dlg(this, esc_, parQztED_, pesosED_, sistema_, porta_);
    dlg.exec();
}

void TFrmEscDiaria::AbrirResultado() {
    TFrmResultadoED dlg(this, esc_, parQztED_, simAnn_, [this] { AbrirLinhaTempo(false); });
    dlg.exec();
}

void TFrmEscDiaria::AbrirTripulacao(int i) {
    TFrmTarefas dlg(this, sistema_);
    dlg.PreencherTarefas(*esc_.tripulacoes[static_cast<size_t>(i)], i);
    dlg.exec();
}

}  // namespace qzt

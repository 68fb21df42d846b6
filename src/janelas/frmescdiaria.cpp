#include "janelas/frmescdiaria.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <chrono>
#include <cstdio>

#include "app/escdiaria_janela.h"
#include "janelas/frmaltescdiaria.h"
#include "janelas/frmexato.h"
#include "janelas/frmfigura.h"
#include "janelas/frmresultadoed.h"
#include "janelas/frmtarefas.h"
#include "janelas/visaoconvergencia.h"
#include "janelas/controlesa.h"

namespace qzt {

TFrmEscDiaria::TFrmEscDiaria(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED, const TPesosED& pesosED,
                             TSimAnn& simAnn, const TSistema& sistema, PortaMensagens& porta,
                             PortaJanelas& janelas, OpcoesExato opcoesExato)
    : TFrmExecucao(pai, DescricaoEscDiaria(esc, parQztED, pesosED, simAnn, janelas, porta), simAnn, sistema, porta,
                   janelas),
      opcoesExato_(opcoesExato), esc_(esc), parQztED_(parQztED), pesosED_(pesosED), simAnn_(simAnn) {
    Controle().AdicionarMetodo("BBtnExato", QStringLiteral("Otimizar (e&xato)"),
                               [this](ObservadorSA& obs) { return ExecutarExato(obs); });
    // The exact method's settings, from the window that runs it.
    Controle().AdicionarBotao("BBtnOpcoesExato", QString::fromUtf8("Opções do exato..."),
                              [this] { TFrmExato(this, opcoesExato_).exec(); });
    lblLimite_ = Controle().AdicionarFigura("LblLimite", QStringLiteral("Limite inferior:"), "LblLimiteValor");
    lblGap_ = Controle().AdicionarFigura("LblGap", QStringLiteral("Gap:"), "LblGapValor");
    grafico_ = AcompanharConvergencia(*this, porta);
    AdicionarVista("BBtnLinhaTempo", QStringLiteral("Linha do &tempo"), [this] { AbrirLinhaTempo(true); });
    Iniciar();
}

namespace {

QString TextoGap(double gap) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f %%", 100.0 * gap);
    return QString::fromUtf8(b);
}

// The exact method's progress in the run panel: the best schedule as the
// objectives, the bound and the gap in their labels, and the window's events
// at most every 15 ms.
class ObservadorExatoJanela : public ObservadorExato {
public:
    ObservadorExatoJanela(ObservadorSA& painel, QLabel* limite, QLabel* gap, TVisaoConvergencia* grafico)
        : painel_(painel), limite_(limite), gap_(gap), grafico_(grafico) {}
    void Progresso(int64_t incumbente, int64_t limite, double gap, double) override {
        painel_.MostrarAtual(incumbente);
        painel_.MostrarMelhor(incumbente);
        if (grafico_ && limite > 0) grafico_->Curva().DefinirLimite(limite);
        limite_->setText(limite > 0 ? QString::number(limite) : QString());
        gap_->setText(limite > 0 ? TextoGap(gap) : QString());
        ProcessarEventos();
    }
    void ProcessarEventos() override {
        const auto agora = std::chrono::steady_clock::now();
        if (agora < proximo_) return;
        // The panel looks at the clock once in a few hundred calls.
        for (int i = 0; i < 256; ++i) painel_.ProcessarEventos();
        proximo_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(15);
    }

private:
    ObservadorSA& painel_;
    QLabel* limite_;
    QLabel* gap_;
    TVisaoConvergencia* grafico_;
    std::chrono::steady_clock::time_point proximo_{};
};

}  // namespace

ExecucaoUnica TFrmEscDiaria::ExecutarExato(ObservadorSA& obs) {
    simAnn_.interromper = 0;
    ObservadorExatoJanela adaptador(obs, lblLimite_, lblGap_, grafico_);
    const ResultadoExato r = qzt::ExecutarExato(parQztED_, pesosED_, esc_, opcoesExato_, &adaptador,
                                                &simAnn_.interromper);
    simAnn_.interromper = 0;
    ExecucaoUnica e;
    if (!r.ok) {
        porta_.Erro(r.erro);
        return e;
    }
    if (!r.tarefasInvalidas.empty()) {
        std::string texto = "Tarefas que não podem ser válidas nem sozinhas (cada uma ficou numa jornada própria):";
        for (const auto& t : r.tarefasInvalidas) texto += "\n" + t;
        porta_.Aviso(texto);
    }
    obs.MostrarAtual(r.fObj);
    obs.MostrarMelhor(r.fObj);
    lblLimite_->setText(r.limiteProvado ? QString::number(r.limiteInferior) : QString());
    if (grafico_ && r.limiteProvado) {
        grafico_->Curva().DefinirLimite(r.limiteInferior);
        grafico_->update();
    }
    lblGap_->setText(r.limiteProvado ? TextoGap(r.gap) : QString());
    e.fim = r.interrompido ? FimSA::Interrompido : FimSA::CriterioDeParada;
    return e;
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

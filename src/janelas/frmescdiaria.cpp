#include "janelas/frmescdiaria.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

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
    lblTituloLimite_ = findChild<QLabel*>(QStringLiteral("LblLimite"));
    lblGap_ = Controle().AdicionarFigura("LblGap", QStringLiteral("Gap:"), "LblGapValor");
    grafico_ = AcompanharConvergencia(*this, porta);
    AdicionarVista("BBtnLinhaTempo", QStringLiteral("Linha do &tempo"), [this] { AbrirLinhaTempo(true); });
    Iniciar();
}

namespace {

QString Qs(const std::string& s) { return QString::fromStdString(s); }

// The exact method's progress in the run panel: the run's best schedule as the
// current objective, the best seen (the starting schedule included) as the
// best, the bound and the gap in their labels, and the window's events at the
// panel's pace.
class ObservadorExatoJanela : public ObservadorExato {
public:
    ObservadorExatoJanela(TControleSA& painel, int64_t inicial, bool somenteValidas, QLabel* titulo, QLabel* limite,
                          QLabel* gap, TVisaoConvergencia* grafico)
        : painel_(painel), inicial_(inicial), somenteValidas_(somenteValidas), titulo_(titulo), limite_(limite),
          gap_(gap), grafico_(grafico) {}
    void Progresso(int64_t incumbente, int64_t limite, double gap, double) override {
        painel_.MostrarAtual(incumbente);
        painel_.MostrarMelhor(std::min(incumbente, inicial_));
        if (limite > 0) {
            if (grafico_) grafico_->Curva().DefinirLimite(limite, somenteValidas_);
            LimiteMostrado l;
            l.provado = true;
            l.somenteValidas = somenteValidas_;
            titulo_->setText(Qs(l.Titulo()));
            limite_->setText(QString::number(limite));
            gap_->setText(Qs(TextoGap(gap)));
        }
        ProcessarEventos();
    }
    void ProcessarEventos() override { painel_.ProcessarEventosPeloRelogio(); }

private:
    TControleSA& painel_;
    int64_t inicial_;
    bool somenteValidas_;
    QLabel* titulo_;
    QLabel* limite_;
    QLabel* gap_;
    TVisaoConvergencia* grafico_;
};

}  // namespace

ExecucaoUnica TFrmEscDiaria::ExecutarExato(ObservadorSA& obs) {
    (void)obs;
    ObservadorExatoJanela adaptador(Controle(), esc_.fObj, opcoesExato_.somenteValidas, lblTituloLimite_, lblLimite_,
                                    lblGap_, grafico_);
    const ResultadoExato r =
        ExecutarComandoExato(parQztED_, pesosED_, esc_, simAnn_, opcoesExato_, &adaptador, porta_);
    Controle().MostrarFim(simAnn_.tExec, simAnn_.tAtual);
    ExecucaoUnica e;
    if (!r.ok) return e;
    limite_.Registrar(r, opcoesExato_.somenteValidas);
    if (grafico_ && limite_.provado) {
        grafico_->Curva().DefinirLimite(limite_.limite, limite_.somenteValidas);
        grafico_->update();
    }
    e.fim = r.interrompido ? FimSA::Interrompido : FimSA::CriterioDeParada;
    return e;
}

void TFrmEscDiaria::SolucaoMostrada() {
    // The figures of the schedule shown: the bound proven for its tasks, the
    // gap recomputed for its objective.
    if (!lblLimite_) return;
    lblTituloLimite_->setText(Qs(limite_.Titulo()));
    lblLimite_->setText(Qs(limite_.TextoLimite()));
    lblGap_->setText(Qs(limite_.TextoGap(esc_, parQztED_)));
}

void TFrmEscDiaria::AbrirLinhaTempo(bool comEditor) {
    if (!comEditor) {
        TFrmLinhaTempo dlg(this, esc_, parQztED_, pesosED_, sistema_, porta_);
        dlg.exec();
        return;
    }
    // One editing session for the timeline and the editor it opens: the drags
    // and the editor's moves are undone together. The window shows the
    // schedule again afterwards, as after "&Alterar".
    Editar([this] {
        AvaliarEscala(esc_, parQztED_, pesosED_);
        SessaoEdicaoDiaria sessao(esc_, parQztED_, pesosED_);
        const auto editar = [this, &sessao](int32_t trip) {
            AbrirEditorNaTripulacao(this, esc_, parQztED_, pesosED_, sistema_, porta_, trip, &sessao);
        };
        TFrmLinhaTempo dlg(this, esc_, parQztED_, pesosED_, sistema_, porta_, editar, &sessao);
        dlg.exec();
    });
}

void TFrmEscDiaria::AbrirEditor() {
    // The totals are kept current by every edit, for the timeline it opens.
    AvaliarEscala(esc_, parQztED_, pesosED_);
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

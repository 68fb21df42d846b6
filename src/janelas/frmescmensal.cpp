/*
 * Runs the monthly roster window: the run window gains an "&Otimizar" command, bound and gap
 * labels, a convergence chart and a calendar view. Otimizar refuses a roster for which
 * MotivoSemMovimento gives a reason; otherwise it runs OtimizarEM and records the bound with a
 * snapshot of the crews' work masks from Folgas. SolucaoMostrada compares the current masks with
 * that snapshot and clears both labels once they differ. Because esc_ refers to the caller's
 * unique_ptr, every use dereferences it anew and sees a roster that a run has replaced.
 */
#include "janelas/frmescmensal.h"

#include <QLabel>
#include <cstdio>

#include "app/escmensal_janela.h"
#include "janelas/controlesa.h"
#include "janelas/frmaltescmensal.h"
#include "janelas/frmfigura.h"
#include "janelas/frmjornadas.h"
#include "janelas/frmresultadoem.h"
#include "otimizacao/otimoem.h"
#include "otimizacao/saem.h"

namespace qzt {

namespace {

// The optimiser's progress in the run panel. A neighbourhood costs up to a
// few milliseconds, far more than an annealing move, so the panel serves the
// window's events by its clock rather than by a count of calls.
class ObservadorOtimoJanela : public ObservadorSA {
public:
    explicit ObservadorOtimoJanela(TControleSA& painel) : painel_(painel) {}
    void MostrarAtual(int64_t f) override { painel_.MostrarAtual(f); }
    void MostrarMelhor(int64_t f) override { painel_.MostrarMelhor(f); }
    void MostrarFim(double tExecDias, long double T) override { painel_.MostrarFim(tExecDias, T); }
    void ProcessarEventos() override { painel_.ProcessarEventosPeloRelogio(); }

private:
    TControleSA& painel_;
};

}  // namespace

TFrmEscMensal::TFrmEscMensal(QWidget* pai, std::unique_ptr<TEscMensal>& esc, const TEstruturaMes& estMes,
                             const TParQztEM& parQztEM, const TPesosEM& pesosEM, TSimAnn& simAnn,
                             const TSistema& sistema, PortaMensagens& porta, PortaJanelas& janelas)
    : TFrmExecucao(pai, DescricaoEscMensal(esc, estMes, parQztEM, pesosEM, simAnn, janelas, porta), simAnn,
                   sistema, porta, janelas),
      esc_(esc), estMes_(estMes), parQztEM_(parQztEM), pesosEM_(pesosEM), simAnn_(simAnn) {
    // The observer handed in is ignored; Otimizar builds its own adapter over the run panel.
    Controle().AdicionarMetodo("BBtnOtimizar", QStringLiteral("&Otimizar"),
                               [this](ObservadorSA& obs) { return Otimizar(obs); });
    lblLimite_ = Controle().AdicionarFigura("LblLimite", QStringLiteral("Limite inferior:"), "LblLimiteValor");
    lblGap_ = Controle().AdicionarFigura("LblGap", QStringLiteral("Gap:"), "LblGapValor");
    AcompanharConvergencia(*this, porta);
    // Runs are exchanged on the calendar by dragging; the window shows the
    // roster again afterwards, as after "&Alterar".
    AdicionarVista("BBtnCalendario", QString::fromUtf8("&Calendário"), [this] {
        Editar([this] {
            // The roster is evaluated first so the session starts from current totals; the session
            // lives on the stack only until the calendar dialog closes.
            Avaliar(*esc_, estMes_, parQztEM_, pesosEM_);
            SessaoEdicaoMensal sessao(*esc_, estMes_, parQztEM_, pesosEM_);
            TFrmCalendario dlg(this, *esc_, estMes_, parQztEM_, pesosEM_, sistema_, porta_, &sessao);
            dlg.exec();
        });
    });
    Iniciar();
}

std::vector<uint64_t> TFrmEscMensal::Folgas() const {
    std::vector<uint64_t> f;
    for (const auto& t : esc_->tripulacoes) {
        uint64_t m = 0;
        // Each crew gets one mask with bit k set when day k has a duty (iJornada not -1); days
        // past the 64th are left out. For example, iJornada values 3, -1, 5 give bits 0 and 2, a
        // mask of 5.
        for (size_t k = 0; k < t->dias.size() && k < 64; ++k) {
            if (t->dias[k].iJornada != -1) m |= uint64_t{1} << k;
        }
        f.push_back(m);
    }
    return f;
}

ExecucaoUnica TFrmEscMensal::Otimizar(ObservadorSA&) {
    // A non-empty reason ends the run at once as SemMovimento, with no optimisation.
    const std::string motivo = MotivoSemMovimento(*esc_, estMes_);
    ExecucaoUnica e;
    if (!motivo.empty()) {
        porta_.Aviso(motivo);
        e.fim = FimSA::SemMovimento;
        return e;
    }
    ObservadorOtimoJanela adaptador(Controle());
    const ResultadoOtimoEM r = OtimizarEM(simAnn_, esc_, estMes_, parQztEM_, pesosEM_, adaptador);
    // Clears the stop request so it does not carry over into the next run.
    simAnn_.interromper = 0;
    // The bound and the mask snapshot are taken after OtimizarEM, since it receives the unique_ptr
    // and the roster read here is the one it left.
    temLimite_ = true;
    limite_ = r.limite.limite;
    folgasDoLimite_ = Folgas();
    e.fim = r.fim;
    e.iteracoes = r.vizinhancas;
    return e;
}

void TFrmEscMensal::SolucaoMostrada() {
    if (!lblLimite_) return;
    // The bound holds for every roster with the same days off: it stays, and
    // the gap follows the roster shown.
    if (temLimite_ && Folgas() != folgasDoLimite_) temLimite_ = false;
    // Once cleared, the flag stays down until the next Otimizar, even if the days off return to
    // the snapshot.
    if (!temLimite_) {
        lblLimite_->clear();
        lblGap_->clear();
        return;
    }
    char b[32];
    // GapEM scaled to a percentage with two decimals: a gap of 0.0123 shows as "1.23 %".
    std::snprintf(b, sizeof b, "%.2f %%", 100.0 * GapEM(esc_->fObj, limite_));
    lblLimite_->setText(QString::number(limite_));
    lblGap_->setText(QString::fromUtf8(b));
}

void TFrmEscMensal::AbrirEditor() {
    Avaliar(*esc_, estMes_, parQztEM_, pesosEM_);
    // No session is passed, so the editor creates its own.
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

#pragma once
// The daily run: the annealing scheme on a daily schedule. Its only move gives
// one task of one crew to another crew; the objective is the schedule's fObj,
// kept by re-evaluating the two crews touched.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "modelo/escdiaria.h"
#include "otimizacao/simann.h"

namespace qzt {

// A move: the task at position k of crew o went to crew d, where it stands at
// position j.
struct MovimentoED {
    int32_t o = 0, d = 0, k = 0, j = 0;
};

// Draws a move on `w`, in this order: the origin o = Aleatorio(crews) until
// crew o has a task; the destination d = Aleatorio(crews) until d != o; the
// task k = Aleatorio(tasks of o). `w` must have a task and two crews.
inline MovimentoED SortearMovimento(const TEscDiaria& w) {
    const int32_t n = static_cast<int32_t>(w.tripulacoes.size());
    MovimentoED m;
    do m.o = Aleatorio(n); while (w.tripulacoes[static_cast<size_t>(m.o)]->tarefas.empty());
    do m.d = Aleatorio(n); while (m.d == m.o);
    m.k = Aleatorio(static_cast<int32_t>(w.tripulacoes[static_cast<size_t>(m.o)]->tarefas.size()));
    return m;
}

// A task as the run evaluates it: its six numbers and its two labels as codes
// (equal codes for equal texts; the low 9 bits hold the last character, or 256
// for an empty label). 32 bytes, kept in one array per crew, so that a crew's
// evaluation reads a few consecutive cache lines.
struct TarefaCompacta {
    int32_t hIni, hFim, nVei, pIni, pFim, fAcu, lIni, lFim;
};

// Whether a relief from a task ending on label code `fim` to one starting on
// code `ini` stays in a line group: the same last character, and not an empty
// label (the rule MesmoGrupo gives on the texts).
inline bool MesmoGrupoCodigos(int32_t fim, int32_t ini) { return ((fim ^ ini) & 0x1FF) == 0 && (fim & 0x100) == 0; }

// The crew rules' label tests on compact tasks (regras_tripulacao.h).
inline bool MesmaLinha(const TarefaCompacta& a, const TarefaCompacta& b) { return b.lIni == a.lFim; }
inline bool MesmoGrupo(const TarefaCompacta& a, const TarefaCompacta& b) { return MesmoGrupoCodigos(a.lFim, b.lIni); }

// The code of a label: `codigos` numbers the texts in the order first seen.
int32_t Codigo(std::unordered_map<std::string, int32_t>& codigos, const std::string& rotulo);

// The compact form of a task, its labels coded through `codigos`.
TarefaCompacta Compactar(const TTarefa& t, std::unordered_map<std::string, int32_t>& codigos);

// The daily instance of the engine's problem (see simann.h). The best solution
// is the caller's schedule; W is a working copy owned here, with a compact
// copy of its tasks (crew by crew, in the same order) on which the crews are
// evaluated by the same rules as AvaliarTripulacao. An undo puts the task back
// at its original position in crew o (and crew d in its former order) and
// restores the saved figures of both crews and the schedule's counters, so W
// is exactly as before the move: the state that moving the task back and
// ReavaliarDuas give, with the order of equal-start tasks kept.
class ProblemaSAED {
public:
    ProblemaSAED(TEscDiaria& melhor, const TParQztED& par, const TPesosED& pesos)
        : melhor_(melhor), par_(par), pesos_(pesos) {}

    int64_t AvaliarMelhor() {
        AvaliarEscala(melhor_, par_, pesos_);
        return melhor_.fObj;
    }
    bool MovimentoPossivel() const { return melhor_.tripulacoes.size() >= 2 && ContarTarefas(melhor_) > 0; }
    void CriarTrabalho();
    void LiberarTrabalho();
    int64_t ObjetivoTrabalho() const { return w_->fObj; }
    void Mover();
    void Desfazer();
    void Refazer();
    // Copies into the best, in place, only the crews of W changed since the
    // last copy (the others are equal already), and the counters.
    void CopiarTrabalhoParaMelhor();
    static bool Aceita(long double r, int64_t fCur, int64_t fNew, long double T) {
        return AceitaEstendida(r, fCur, fNew, T);
    }

    // Moves drawn so far.
    int64_t Movimentos() const { return movimentos_; }
    // The working copy (between CriarTrabalho and LiberarTrabalho).
    TEscDiaria& Trabalho() { return *w_; }
    const MovimentoED& UltimoMovimento() const { return mov_; }

private:
    void Deslocar();  // the task of mov_ from o to d, in W and in its compact copy
    void ReconstruirCompacta(int32_t c);
    void Reavaliar();
    void MarcarAlteradas();  // crews o and d of mov_ differ from the best

    TEscDiaria& melhor_;
    const TParQztED& par_;
    const TPesosED& pesos_;
    std::unique_ptr<TEscDiaria> w_;
    std::vector<std::vector<TarefaCompacta>> compactas_;  // W's tasks, crew by crew
    std::unordered_map<std::string, int32_t> codigos_;    // label -> code
    MovimentoED mov_;
    FigurasED antesO_, antesD_;  // figures of crews o and d before the move
    TotaisED antesTotais_;       // the schedule's figures before the move
    int64_t movimentos_ = 0;
    // Crews of W changed since W and the best were last equal.
    std::vector<char> alterada_;
    std::vector<int32_t> alteradas_;
    // Crew d out of start-time order before the move (only a hand-made file
    // holds such a crew): its former order, restored by the undo.
    bool dForaDeOrdem_ = false;
    std::vector<TTarefa*> ordemD_;
};

// How a daily run ended and how many moves it tried.
struct ResultadoSAED {
    FimSA fim = FimSA::CriterioDeParada;
    int64_t iteracoes = 0;
};

// Runs the daily annealing on `esc` (the current schedule) with the settings
// and run state of `sa`; `esc` ends holding the best schedule found, evaluated.
// A schedule without tasks or with fewer than two crews has no move: the run
// ends at once (SemMovimento) with the evaluated objective shown.
ResultadoSAED ExecutarSAED(TSimAnn& sa, const TParQztED& par, const TPesosED& pesos, TEscDiaria& esc,
                           ObservadorSA& obs);

}  // namespace qzt

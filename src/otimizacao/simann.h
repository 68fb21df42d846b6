#pragma once
// The annealing engine shared by the daily and the monthly runs.
//
// A run works on a problem that owns two solutions: the best one (the object
// the rest of the system sees) and a working copy W that only the run sees.
// The problem type supplies:
//
//   int64_t AvaliarMelhor();          full evaluation of the best; its objective
//   bool MovimentoPossivel() const;   false when no move exists (the run then
//                                     ends at once, as frozen, with no move)
//   void CriarTrabalho();             W := copy of the best
//   void LiberarTrabalho();           frees W
//   int64_t ObjetivoTrabalho() const; W's objective
//   void Mover();                     a random move on W, with its draws
//   void Desfazer();                  undoes the last move exactly
//   void Refazer();                   redoes the move just undone (no draws)
//   void CopiarTrabalhoParaMelhor();  the best := a copy of W
//   static bool Aceita(long double r, int64_t fCur, int64_t fNew, long double T);
//                                     Metropolis test r < exp((fCur - fNew) / T)
//                                     in the precision of the run
//
// The best is copied lazily: a new best is only remembered, and W is copied
// into the best when it is about to leave that state (an accepted move that
// does not improve the best) or when the run ends. Since Desfazer restores W
// exactly, the best holds the same state as if it had been copied at once.
#include <cmath>
#include <cstdint>

#include "base/aleatorio.h"
#include "base/datahora.h"
#include "parametros/parametros.h"

namespace qzt {

// What a run window (or the batch tool) shows of a run.
class ObservadorSA {
public:
    virtual ~ObservadorSA() = default;
    virtual void MostrarAtual(int64_t fObj) = 0;
    virtual void MostrarMelhor(int64_t fObj) = 0;
    // Start of a temperature level (the batch tool prints progress here).
    virtual void InicioNivel(int64_t nivel, long double T, int64_t fCur, int64_t fBest, double tExecDias) {
        (void)nivel; (void)T; (void)fCur; (void)fBest; (void)tExecDias;
    }
    // End of the run: processing time used (days) and the temperature.
    virtual void MostrarFim(double tExecDias, long double T) = 0;
    // Called before every move: let the window system process pending events.
    // Implementations keep it cheap (a counter, real work every few ms).
    virtual void ProcessarEventos() {}
};

// How a run ended.
enum class FimSA {
    CriterioDeParada,  // the stop test ended it
    Interrompido,      // "interromper" was set
    SemMovimento,      // no move was possible; ended at once
};

// The stop test: true while the run may go on. `prazo` and `agora` in days.
inline bool ContinuarSA(const TSimAnn& sa, double prazo, long double T, double agora) {
    const bool noPrazo = agora < prazo;
    const bool quente = T > sa.tC;
    if (!sa.cpTMP) return quente;
    if (sa.cpTC || sa.reaquecer) return noPrazo && quente;
    return noPrazo;
}

inline bool ContinuarSA(const TSimAnn& sa, double prazo, long double T) {
    return ContinuarSA(sa, prazo, T, AgoraDias());
}

// The uniform real draw of the acceptance rule: Aleatorio(2^31-1) / (2^31-1).
inline long double SortearReal() {
    return static_cast<long double>(Aleatorio(2147483647)) * (1.0L / 2147483647.0L);
}

// Below this exponent exp() is smaller than the least non-zero draw
// (1 / (2^31 - 1)), so only a draw of exactly 0 can accept.
constexpr long double kExpoenteSemChance = -22.0L;

// Runs the annealing scheme on `p` with the settings and run state of `sa`.
template <class Problema>
FimSA ExecutarSA(TSimAnn& sa, Problema& p, ObservadorSA& obs) {
    sa.interromper = 0;
    long double T = sa.tAtual;
    sa.tExec = AgoraDias() - sa.tExec;
    const double prazo = SomarMinutos(sa.tExec, sa.tMP);

    int64_t fBest = p.AvaliarMelhor();
    obs.MostrarAtual(fBest);
    obs.MostrarMelhor(fBest);

    FimSA fim = FimSA::CriterioDeParada;
    if (!p.MovimentoPossivel()) {
        fim = FimSA::SemMovimento;
    } else {
        p.CriarTrabalho();
        int64_t fCur = fBest;
        bool melhorPendente = false;  // W holds a best state not yet copied
        int64_t nivel = 0;
        while (ContinuarSA(sa, prazo, T)) {
            obs.MostrarAtual(fCur);
            obs.InicioNivel(nivel++, T, fCur, fBest, AgoraDias() - sa.tExec);
            for (int32_t i = 0; i < sa.nMI; ++i) {
                obs.ProcessarEventos();
                if (sa.interromper == 1) {
                    fim = FimSA::Interrompido;
                    break;
                }
                fCur = p.ObjetivoTrabalho();
                p.Mover();
                const int64_t fNew = p.ObjetivoTrabalho();
                if (fNew < fCur) {
                    fCur = fNew;
                    if (fCur < fBest) {
                        fBest = fCur;
                        obs.MostrarMelhor(fBest);
                        melhorPendente = true;
                    }
                    // With W at the best, any improvement is a new best.
                } else if (Problema::Aceita(SortearReal(), fCur, fNew, T)) {
                    if (melhorPendente) {
                        p.Desfazer();
                        p.CopiarTrabalhoParaMelhor();
                        p.Refazer();
                        melhorPendente = false;
                    }
                    fCur = fNew;
                } else {
                    p.Desfazer();
                }
            }
            if (fim == FimSA::Interrompido) break;
            T *= sa.tR;
        }
        if (melhorPendente) p.CopiarTrabalhoParaMelhor();
        p.LiberarTrabalho();
    }

    sa.tAtual = T;
    sa.tExec = AgoraDias() - sa.tExec;
    obs.MostrarFim(sa.tExec, T);
    return fim;
}

// Acceptance tests of the two runs. Both give exactly the decisions of
// r < exp(q) with q = (fCur - fNew) / T formed in extended precision; the
// daily run takes the exponential in extended precision, the monthly run in
// double precision. exp() is skipped where its value cannot beat any non-zero
// draw.
inline bool AceitaEstendida(long double r, int64_t fCur, int64_t fNew, long double T) {
    const long double q = static_cast<long double>(fCur - fNew) / T;
    if (q < kExpoenteSemChance && r != 0.0L) return false;
    return r < std::exp(q);
}

inline bool AceitaDupla(long double r, int64_t fCur, int64_t fNew, long double T) {
    const long double q = static_cast<long double>(fCur - fNew) / T;
    if (q < kExpoenteSemChance && r != 0.0L) return false;
    return r < static_cast<long double>(std::exp(static_cast<double>(q)));
}

// Whole minutes of processing time used, whole days included (the reheat offer
// compares it with tMP).
inline int64_t MinutosDeProcessamento(const TSimAnn& sa) { return MinutosInteiros(sa.tExec); }

// The reheat offer after a run: freezing criterion off, temperature below the
// freezing one, time left, and the reheat flag still on.
inline bool OferecerReaquecimento(const TSimAnn& sa) {
    return !sa.cpTC && sa.tAtual < sa.tC && MinutosDeProcessamento(sa) < sa.tMP && sa.reaquecer;
}

}  // namespace qzt

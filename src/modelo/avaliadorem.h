#pragma once
// The monthly evaluation prepared for one month structure and one set of
// parameters and weights, for the annealing's inner loop.
//
// It gives exactly the figures of Avaliar and ReavaliarDuas (escmensal.h) but
// reads the duties from compact tables built once. Trocar goes further: it
// updates the two crews of an exchange from what changes around the exchanged
// run only, so an iteration of the annealing costs the same whatever the
// number of crews and nearly whatever the number of runs. The structure,
// parameters and weights must not change while the evaluator is in use, and
// the rosters it evaluates must fit the structure (InconsistenciaEscala gives
// "").
#include <cstdint>
#include <vector>

#include "modelo/escmensal.h"

namespace qzt {

class AvaliadorEM {
public:
    AvaliadorEM(const TEstruturaMes& estMes, const TParQztEM& par, const TPesosEM& pesos);

    // A crew's tTrab and then its tEntreJorn, nJD, nTTP, nTPT and custo with the
    // mean worked time tMedio.
    void Avaliar(TTripEM& trip, int32_t tMedio);

    // Full evaluation of a roster, as Avaliar of a roster.
    void Avaliar(TEscMensal& esc);

    // After an exchange between crews a and b (a != b), as ReavaliarDuas.
    void ReavaliarDuas(TEscMensal& esc, int32_t a, int32_t b) {
        TTripEM& ta = *esc.tripulacoes[static_cast<size_t>(a)];
        TTripEM& tb = *esc.tripulacoes[static_cast<size_t>(b)];
        const int64_t antes = ta.custo + tb.custo;
        Avaliar(ta, esc.tMedio);
        Avaliar(tb, esc.tMedio);
        esc.somaCustos += ta.custo + tb.custo - antes;
        esc.fObj = esc.somaCustos;
    }

    // Exchanges run k between crews a and b (a != b, both working on run k)
    // and brings their figures, somaCustos and fObj up to date, with the
    // roster's tMedio (which an exchange does not change). The figures of a
    // and b must be current before the call.
    void Trocar(TEscMensal& esc, int32_t a, int32_t b, int32_t k);

private:
    // What an exchange changes in a crew's figures.
    struct Delta {
        int64_t tTrab, tEntreJorn;
        int32_t nJD, nTTP, nTPT;
    };
    // The change in crew `trip` when its duty on run k goes from table entry
    // x to table entry y (computed before the exchange).
    Delta Variacao(const TTripEM& trip, int32_t k, size_t x, size_t y) const;
    int64_t Custo(const TTripEM& trip, int32_t tMedio) const;
    int64_t Falta(int32_t hFim, int32_t hIni) const {
        const int64_t r = 1440 - int64_t{hFim} + hIni;
        if (r <= 0) return tMEJ_;
        return tMEJ_ - r > 0 ? tMEJ_ - r : 0;
    }

    struct Jornada {
        int32_t hIni;
        int32_t hFim;
        int32_t tTrab;
        TipoPegada pegada;
        bool segundoPeriodo;  // hIni >= hLTPT
    };
    struct Periodo {
        int32_t base;   // offset of the run's group in jornadas_
        int32_t nDias;
        bool util;      // a working-day run
        int32_t utilAnterior;  // previous working-day run, -1 for none
        int32_t utilSeguinte;  // next working-day run, -1 for none
    };

    std::vector<Jornada> jornadas_;  // the three groups one after the other
    std::vector<Periodo> periodos_;
    std::vector<int32_t> mesmoGrupo_;  // per run: the runs of its group, in order
    std::vector<int32_t> inicioGrupo_; // per run: where that list starts in mesmoGrupo_
    std::vector<int32_t> fimGrupo_;    // ... and ends
    std::vector<uint32_t> marca_;    // per duty: last evaluation that saw it
    uint32_t geracao_ = 0;
    int64_t tMEJ_, dMTMT_;
    int64_t pFTEJ_, pEDTMT_, pNJD_, pNTTP_, pNTPT_;
};

}  // namespace qzt

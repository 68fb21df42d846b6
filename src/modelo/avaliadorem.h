#pragma once
// The monthly evaluation prepared for one month structure and one set of
// parameters and weights, for the annealing's inner loop.
//
// It gives exactly the figures of Avaliar and ReavaliarDuas (escmensal.h) but
// reads the duties from compact tables built once, so the re-evaluation after
// an exchange costs one pass over the plans of the two crews involved,
// whatever the number of crews. The structure, parameters and weights must not
// change while the evaluator is in use, and the rosters it evaluates must fit
// the structure (InconsistenciaEscala gives "").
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

private:
    struct Jornada {
        int32_t hIni;
        int32_t hFim;
        int32_t tTrab;
        char pegada;
        bool segundoPeriodo;  // hIni >= hLTPT
    };
    struct Periodo {
        int32_t base;   // offset of the run's group in jornadas_
        int32_t nDias;
        bool util;      // a working-day run
    };

    std::vector<Jornada> jornadas_;  // the three groups one after the other
    std::vector<Periodo> periodos_;
    std::vector<uint32_t> marca_;    // per duty: last evaluation that saw it
    uint32_t geracao_ = 0;
    int64_t tMEJ_, dMTMT_;
    int64_t pFTEJ_, pEDTMT_, pNJD_, pNTTP_, pNTPT_;
};

}  // namespace qzt

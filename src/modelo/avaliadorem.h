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
#include <algorithm>
#include <cstdint>
#include <vector>

#include "modelo/escmensal.h"

namespace qzt {

// Rest lacking (minutes) between a duty ending at hFim and one starting at
// hIni the next day, against the least rest tMEJ: all of it when the rest is
// not positive. It grows with hFim and falls with hIni.
inline int64_t FaltaDescanso(int32_t hFim, int32_t hIni, int64_t tMEJ) {
    const int64_t r = 1440 - int64_t{hFim} + hIni;
    if (r <= 0) return tMEJ;
    return tMEJ - r > 0 ? tMEJ - r : 0;
}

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

    // Hand-rounds over a set of runs S (bit k for run k) among `trips`, crews
    // of `esc` that work the same runs of S, with current figures. After
    // PrepararConjunto, LinhaConjunto(r, custos) gives custos[s] = the cost
    // crew trips[r] would have with the entries that crew trips[s] holds on S
    // and its own elsewhere (its days off are then its own), exactly as
    // Avaliar gives it with the roster's tMedio; custos[r] is its own cost.
    //
    // The crew with another's entries on S works the same runs, so its cost
    // splits into what depends on its own runs outside S (pairs of runs both
    // outside S, the duties and worked time outside S), what depends on the
    // other crew's entries on S alone (pairs of runs both in S that are next
    // to each other in every plan with these runs of S worked: none of the
    // runs between them lies outside S), and the joins: pairs with one run on
    // each side, and pairs in S that other runs outside S may separate. The
    // first two are tabulated once per crew, so an entry costs one step per
    // join and per distinct duty of the other crew on S, not a pass over the
    // month. Returns the work of the preparation and of the whole table in
    // those steps (one per crew and run, two per entry, one per join or
    // distinct duty of an entry): a count, the same for the same roster.
    int64_t PrepararConjunto(const TEscMensal& esc, const std::vector<int32_t>& trips, uint64_t S);
    void LinhaConjunto(size_t r, int64_t* custos);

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
    int64_t Falta(int32_t hFim, int32_t hIni) const { return FaltaDescanso(hFim, hIni, tMEJ_); }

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
    uint32_t ProximaGeracao() {
        if (++geracao_ == 0) {
            std::fill(marca_.begin(), marca_.end(), 0u);
            std::fill(marcaDentro_.begin(), marcaDentro_.end(), 0u);
            geracao_ = 1;
        }
        return geracao_;
    }

    // What PrepararConjunto tabulates per crew. Positions are those of the
    // runs of S, in order.
    enum class TipoJuncao : uint8_t { Periodo, Pegada };
    struct Juncao {      // a pair of runs of S that runs outside S may separate
        int32_t a, b;    // positions
        TipoJuncao tipo;
    };
    // Rest between a run of S and an adjacent run outside it: the rest is
    // base + the other crew's entry `celula` of its times on S.
    struct Descanso {
        int32_t celula;  // 2 x position, + 1 when the run of S comes first
        int32_t base;    // 1440 - the crew's own end before it, or 1440 + its own start after it
    };
    struct ParteConjunto {
        int64_t custo;        // the crew's own cost
        int64_t fixoFora;     // weighted terms of the pairs outside S, and pNJD x (1 + distinct duties outside S)
        int64_t fixoDentro;   // weighted terms of the pairs in S that hold for every plan, pNJD x distinct duties in S
        int64_t trabFora, trabDentro;  // worked minutes outside S and in S
        // Its duties on S: second work period, split shift (bit per position).
        uint32_t periodo, pegada;
        // Pairs with one end on S and the other its own, per kind and per
        // side ([0]: its own end first): the positions (mascara) and its own
        // end's value there (bit of fixo).
        uint32_t mPeriodo[2], fPeriodo[2], mPegada[2], fPegada[2];
        int32_t iDescanso, nDescanso;  // in descansos_
        int32_t iJuncao, nJuncao;      // in juncoes_
        int32_t iFora, nFora;          // distinct duties outside S, in distintas_
        int32_t iDentro, nDentro;      // distinct duties in S, in distintas_
        int32_t iRuns;                 // its duties' times on S in dentro_: start, minus end, per position
    };
    std::vector<ParteConjunto> partes_;
    std::vector<Descanso> descansos_;
    std::vector<Juncao> juncoes_;
    std::vector<int32_t> distintas_;
    std::vector<int32_t> dentro_;
    std::vector<uint32_t> marcaDentro_;
    int32_t tMedioConjunto_ = 0;
    std::vector<int32_t> fora_, dentroDistintas_;  // one crew's, while tabulating
    int64_t tMEJ_, dMTMT_;
    int64_t pFTEJ_, pEDTMT_, pNJD_, pNTTP_, pNTPT_;
};

}  // namespace qzt

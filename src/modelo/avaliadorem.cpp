#include "modelo/avaliadorem.h"

#include <algorithm>

namespace qzt {

AvaliadorEM::AvaliadorEM(const TEstruturaMes& estMes, const TParQztEM& par, const TPesosEM& pesos)
    : tMEJ_(par.tMEJ), dMTMT_(par.dMTMT), pFTEJ_(pesos.pFTEJ), pEDTMT_(pesos.pEDTMT), pNJD_(pesos.pNJD),
      pNTTP_(pesos.pNTTP), pNTPT_(pesos.pNTPT) {
    int32_t base[3] = {0, 0, 0};
    const char grupos[3] = {'U', 'D', 'S'};
    for (int g = 0; g < 3; ++g) {
        base[g] = static_cast<int32_t>(jornadas_.size());
        for (const auto& j : estMes.Jornadas(grupos[g])) {
            jornadas_.push_back(Jornada{j->hIni, j->hFim, j->tTrab, j->pegada, j->hIni >= par.hLTPT});
        }
    }
    for (const TDias& d : estMes.dias) {
        const char g = GrupoDoTipo(d.tipo);
        periodos_.push_back(Periodo{base[g == 'U' ? 0 : (g == 'D' ? 1 : 2)], d.nDias, d.tipo == 'U'});
    }
    marca_.assign(jornadas_.size(), 0);
}

void AvaliadorEM::Avaliar(TTripEM& trip, int32_t tMedio) {
    if (++geracao_ == 0) {
        std::fill(marca_.begin(), marca_.end(), 0u);
        geracao_ = 1;
    }
    const TDias* dias = trip.dias.data();
    const size_t n = trip.dias.size();
    int64_t tTrab = 0, tEntreJorn = 0;
    int32_t nJD = 1, nTTP = 0, nTPT = 0;
    const Jornada* anterior = nullptr;  // duty of the previous run, if worked
    const Jornada* ultima = nullptr;    // last duty seen, across days off
    char referencia = 0;                // shift type of the last working-day duty
    for (size_t k = 0; k < n; ++k) {
        const int32_t i = dias[k].iJornada;
        if (i < 0) {
            anterior = nullptr;
            continue;
        }
        const Periodo& p = periodos_[k];
        const size_t idx = static_cast<size_t>(p.base + i);
        const Jornada& j = jornadas_[idx];
        tTrab += int64_t{j.tTrab} * p.nDias;
        if (anterior) {
            const int64_t r = 1440 - int64_t{anterior->hFim} + j.hIni;
            if (r > 0) {
                if (tMEJ_ - r > 0) tEntreJorn += tMEJ_ - r;
            } else {
                tEntreJorn += tMEJ_;
            }
        }
        if (ultima && ultima->segundoPeriodo != j.segundoPeriodo) ++nTPT;
        if (p.util) {
            if (referencia != 0 && j.pegada != referencia) ++nTTP;
            referencia = j.pegada;
        }
        if (marca_[idx] != geracao_) {
            marca_[idx] = geracao_;
            ++nJD;
        }
        anterior = &j;
        ultima = &j;
    }
    trip.tTrab = static_cast<int32_t>(tTrab);
    trip.tEntreJorn = static_cast<int32_t>(tEntreJorn);
    trip.nJD = nJD;
    trip.nTTP = nTTP;
    trip.nTPT = nTPT;
    const int64_t d = tMedio >= trip.tTrab ? int64_t{tMedio} - trip.tTrab : int64_t{trip.tTrab} - tMedio;
    const int64_t e = d > dMTMT_ ? d - dMTMT_ : 0;
    trip.custo = pNJD_ * nJD + pNTTP_ * nTTP + pFTEJ_ * trip.tEntreJorn + pEDTMT_ * e + pNTPT_ * nTPT;
}

void AvaliadorEM::Avaliar(TEscMensal& esc) {
    int64_t soma = 0;
    for (auto& t : esc.tripulacoes) {
        Avaliar(*t, 0);
        soma += t->tTrab;
    }
    const auto n = static_cast<int64_t>(esc.tripulacoes.size());
    esc.tMedio = n == 0 ? 0 : static_cast<int32_t>(soma / n);
    esc.somaCustos = 0;
    for (auto& t : esc.tripulacoes) {
        Avaliar(*t, esc.tMedio);
        esc.somaCustos += t->custo;
    }
    esc.fObj = esc.somaCustos;
}

}  // namespace qzt

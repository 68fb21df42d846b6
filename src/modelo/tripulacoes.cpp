#include "modelo/tripulacoes.h"

#include <algorithm>

namespace qzt {

namespace {

// Both labels end in the same group digit. Labels made by the readers are
// never empty; an empty one matches nothing.
inline bool MesmoGrupo(const std::string& a, const std::string& b) {
    return !a.empty() && !b.empty() && a.back() == b.back();
}

}  // namespace

void CopiarFiguras(const TTripED& de, TTripED& para) {
    para.tTrab = de.tTrab;
    para.tEntreJorn = de.tEntreJorn;
    para.custo = de.custo;
    para.fAcuTotal = de.fAcuTotal;
    para.hExtra = de.hExtra;
    para.tOcioso = de.tOcioso;
    para.tSobrep = de.tSobrep;
    para.nTarefas = de.nTarefas;
    para.duplaPegada = de.duplaPegada;
    para.nTPPro = de.nTPPro;
    para.nTPPer = de.nTPPer;
    para.nTLPro = de.nTLPro;
    para.nTLPer = de.nTLPer;
    para.nTVei = de.nTVei;
    para.intDP = de.intDP;
    para.hFimTV = de.hFimTV;
}

void AvaliarTripulacao(TTripED& trip, const TParQztED& par, const TPesosED& pesos) {
    const ListaTarefas& t = trip.tarefas;
    const int32_t n = static_cast<int32_t>(t.size());

    trip.nTarefas = n;
    if (n == 0) {
        trip.tTrab = trip.tEntreJorn = 0;
        trip.custo = 0;
        trip.fAcuTotal = trip.hExtra = trip.tOcioso = trip.tSobrep = 0;
        trip.duplaPegada = trip.nTPPro = trip.nTPPer = trip.nTLPro = trip.nTLPer = trip.nTVei = 0;
        trip.intDP = trip.hFimTV = 0;
        return;
    }

    const TTarefa& primeira = *t.front();
    const TTarefa& ultima = *t.back();

    // One pass over the pairs: split break (the longest gap above tIDP),
    // accumulated layover, overlap and missing vehicle-change time, vehicle
    // changes, positive gaps, room for a continuous rest, line changes.
    int32_t intDP = 0;
    int32_t duplaPegada = 0;
    int32_t fAcuTotal = primeira.fAcu;
    int32_t tSobrep = 0;
    int32_t nTVei = 0;
    int32_t somaIntervalos = 0;
    bool temEspaco = false;
    int32_t nTLPro = 0, nTLPer = 0;
    int32_t nTrocasPonto = 0;
    for (int32_t i = 0; i + 1 < n; ++i) {
        const TTarefa& a = *t[static_cast<size_t>(i)];
        const TTarefa& b = *t[static_cast<size_t>(i) + 1];
        const int32_t intervalo = b.hIni - a.hFim;
        if (intervalo > intDP && intervalo > par.tIDP) {
            duplaPegada = 1;
            intDP = intervalo;
        }
        fAcuTotal += b.fAcu;
        const bool trocaVeiculo = a.nVei != b.nVei;
        if (b.hIni < a.hFim) {
            tSobrep += a.hFim - b.hIni;
            if (trocaVeiculo) tSobrep += par.tTTrip;
        } else if (trocaVeiculo && par.tTTrip - intervalo > 0) {
            tSobrep += par.tTTrip - intervalo;
        }
        if (trocaVeiculo) ++nTVei;
        if (intervalo > 0) somaIntervalos += intervalo;
        if (intervalo >= par.sICRA) temEspaco = true;
        if (a.pFim != b.pIni) ++nTrocasPonto;
        if (b.lIni != a.lFim) {
            if (MesmoGrupo(a.lFim, b.lIni)) ++nTLPer;
            else ++nTLPro;
        }
    }

    // Rest to the same duty on the next day.
    int32_t tEntreJorn = 1440 - ultima.hFim + primeira.hIni;
    if (tEntreJorn < 0) tEntreJorn = 0;

    int32_t tTrab = ultima.hFim - primeira.hIni - intDP;
    int32_t tOcioso = duplaPegada == 0
                          ? somaIntervalos + fAcuTotal + std::max(0, par.tNT + par.iTRA - tTrab)
                          : somaIntervalos + fAcuTotal - intDP + std::max(0, par.tNT - tTrab);

    // Meal and rest break of a single-spell duty; a split duty has it in its
    // split. Where the gaps cannot hold it, a virtual task extends the duty.
    int32_t hFimTV = 0;
    if (duplaPegada == 0) {
        if (tTrab <= par.tNT) {
            tTrab += par.iTRA;
            tOcioso -= par.iTRA;
        } else {
            const int32_t L = ultima.hFim;
            if (temEspaco) {
                if (tOcioso >= par.iTRA) {
                    tOcioso -= par.iTRA;
                } else {
                    hFimTV = L + par.iTRA - tOcioso;
                    tTrab += hFimTV - L;
                    tOcioso = 0;
                }
            } else if (tOcioso >= par.iTRA) {
                hFimTV = L + par.sICRA;
                tTrab += par.sICRA;
                tOcioso -= par.iTRA;
            } else {
                tOcioso += par.sICRA;
                hFimTV = L + par.sICRA + std::max(0, par.iTRA - tOcioso);
                tTrab += hFimTV - L;
                tOcioso = std::max(0, tOcioso - par.iTRA);
            }
        }
    }

    const int32_t hExtra =
        duplaPegada == 0 ? std::max(0, tTrab - (par.tNT + par.iTRA)) : std::max(0, tTrab - par.tNT);

    // Relief-point changes: only one change at the split break is allowed.
    int32_t nTPPro = 0, nTPPer = 0;
    if (nTrocasPonto > 0) {
        if (n == 2) {
            if (par.tIDP < intDP) ++nTPPer;
            else ++nTPPro;
        } else {
            bool permitidaUsada = false;
            for (int32_t i = 0; i + 1 < n; ++i) {
                const TTarefa& a = *t[static_cast<size_t>(i)];
                const TTarefa& b = *t[static_cast<size_t>(i) + 1];
                if (a.pFim == b.pIni) continue;
                const int32_t intervalo = b.hIni - a.hFim;
                if (intervalo != intDP || par.tIDP >= intDP || permitidaUsada) {
                    ++nTPPro;
                } else {
                    ++nTPPer;
                    permitidaUsada = true;
                }
            }
        }
    }

    const int64_t custo = int64_t{pesos.pTO} * tOcioso + int64_t{pesos.pHE} * hExtra +
                          int64_t{pesos.pETTT} * std::max(0, tTrab - par.tMT) + int64_t{pesos.pTS} * tSobrep +
                          int64_t{pesos.pTPPro} * nTPPro + int64_t{pesos.pTPPer} * nTPPer +
                          int64_t{pesos.pTVei} * nTVei +
                          int64_t{pesos.pFTEJ} * std::max(0, par.tMEJ - tEntreJorn) +
                          int64_t{pesos.pTLPro} * nTLPro + int64_t{pesos.pTLPer} * nTLPer;

    trip.tTrab = tTrab;
    trip.tEntreJorn = tEntreJorn;
    trip.custo = custo;
    trip.fAcuTotal = fAcuTotal;
    trip.hExtra = hExtra;
    trip.tOcioso = tOcioso;
    trip.tSobrep = tSobrep;
    trip.duplaPegada = duplaPegada;
    trip.nTPPro = nTPPro;
    trip.nTPPer = nTPPer;
    trip.nTLPro = nTLPro;
    trip.nTLPer = nTLPer;
    trip.nTVei = nTVei;
    trip.intDP = intDP;
    trip.hFimTV = hFimTV;
}

}  // namespace qzt

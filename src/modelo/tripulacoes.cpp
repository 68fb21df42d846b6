#include "modelo/tripulacoes.h"

#include <algorithm>
#include <cstdint>

namespace qzt {

namespace {

// Both labels end in the same group digit. Labels made by the readers are
// never empty; an empty one matches nothing.
inline bool MesmoGrupo(const std::string& a, const std::string& b) {
    return !a.empty() && !b.empty() && a.back() == b.back();
}

// Text equality of two short labels without a library call.
inline bool MesmoRotulo(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    for (size_t i = n; i-- > 0;) {  // the group digit, at the end, differs first
        if (x[i] != y[i]) return false;
    }
    return true;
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

void CopiarTripulacaoEm(const TTripED& de, TTripED& para) {
    if (&de == &para) return;
    CopiarFiguras(de, para);
    para.tarefas.resize(de.tarefas.size());
    for (size_t j = 0; j < de.tarefas.size(); ++j) {
        if (para.tarefas[j]) {
            *para.tarefas[j] = *de.tarefas[j];
        } else {
            para.tarefas[j] = std::make_unique<TTarefa>(*de.tarefas[j]);
        }
    }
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
    const int32_t tIDP = par.tIDP, tTTrip = par.tTTrip, sICRA = par.sICRA;

    // One pass over the pairs: split break (the longest gap above tIDP),
    // accumulated layover, overlap and missing vehicle-change time, vehicle
    // changes, positive gaps, room for a continuous rest, line changes, and
    // what the relief-point rule needs. Written with few branches: the data
    // of random crews defeats branch prediction.
    int32_t intDP = 0;
    int32_t fAcuTotal = primeira.fAcu;
    int32_t tSobrep = 0;
    int32_t nTVei = 0;
    int32_t somaIntervalos = 0;
    bool temEspaco = false;
    int32_t nTLPro = 0, nTLPer = 0;
    int32_t nTrocasPonto = 0;
    int32_t maiorIntervaloTroca = INT32_MIN;  // longest gap at a relief-point change
    bool trocaSemIntervalo = false;           // a relief-point change at a gap of 0
    for (int32_t i = 0; i + 1 < n; ++i) {
        const TTarefa& a = *t[static_cast<size_t>(i)];
        const TTarefa& b = *t[static_cast<size_t>(i) + 1];
        const int32_t intervalo = b.hIni - a.hFim;
        // A gap above tIDP longer than the split so far becomes the split
        // (intDP is never negative, so a gap of tIDP or less changes nothing).
        intDP = std::max(intDP, intervalo & -static_cast<int32_t>(intervalo > tIDP));
        fAcuTotal += b.fAcu;
        // Overlap: its length, plus tTTrip at a vehicle change. Otherwise, at
        // a vehicle change, the time missing to tTTrip.
        const bool trocaVeiculo = a.nVei != b.nVei;
        const bool sobrepoe = intervalo < 0;
        const int32_t faltaTroca = tTTrip - intervalo;
        const int32_t piso = INT32_MIN & -static_cast<int32_t>(sobrepoe);  // no floor of 0 on an overlap
        const int32_t somaTroca = std::max(piso, faltaTroca);
        tSobrep += trocaVeiculo ? somaTroca : std::max(0, -intervalo);
        nTVei += static_cast<int32_t>(trocaVeiculo);
        somaIntervalos += std::max(0, intervalo);
        temEspaco |= intervalo >= sICRA;
        const bool trocaPonto = a.pFim != b.pIni;
        nTrocasPonto += static_cast<int32_t>(trocaPonto);
        maiorIntervaloTroca = trocaPonto ? std::max(maiorIntervaloTroca, intervalo) : maiorIntervaloTroca;
        trocaSemIntervalo |= trocaPonto & (intervalo == 0);
        if (!MesmoRotulo(b.lIni, a.lFim)) {
            const bool permitida = MesmoGrupo(a.lFim, b.lIni);
            nTLPer += static_cast<int32_t>(permitida);
            nTLPro += static_cast<int32_t>(!permitida);
        }
    }

    // The split grows only from 0, so the duty is split when it has one.
    const int32_t duplaPegada = intDP > 0 ? 1 : 0;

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
                hFimTV = L + sICRA;
                tTrab += sICRA;
                tOcioso -= par.iTRA;
            } else {
                tOcioso += sICRA;
                hFimTV = L + sICRA + std::max(0, par.iTRA - tOcioso);
                tTrab += hFimTV - L;
                tOcioso = std::max(0, tOcioso - par.iTRA);
            }
        }
    }

    const int32_t hExtra =
        duplaPegada == 0 ? std::max(0, tTrab - (par.tNT + par.iTRA)) : std::max(0, tTrab - par.tNT);

    // Relief-point changes: one change at the split break is allowed, every
    // other is forbidden. With two tasks the one pair is allowed when the duty
    // is split (tIDP < intDP); otherwise the first change whose gap is intDP
    // is allowed when tIDP < intDP. intDP, when not 0, is the longest gap of
    // all, so a change at a gap of intDP is the longest change.
    int32_t nTPPer = 0;
    if (nTrocasPonto > 0 && tIDP < intDP) {
        const bool trocaNoIntervalo = intDP != 0 ? maiorIntervaloTroca == intDP : trocaSemIntervalo;
        nTPPer = (n == 2 || trocaNoIntervalo) ? 1 : 0;
    }
    const int32_t nTPPro = nTrocasPonto - nTPPer;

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

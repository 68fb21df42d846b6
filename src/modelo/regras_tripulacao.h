#pragma once
// The daily crew rules over any sequence of tasks: the one body of the crew
// evaluation, used by AvaliarTripulacao on a crew's task list and by the daily
// run on its compact copy of the tasks.
//
// `tarefa(i)` gives, for positions 0..n-1, the i-th task: a TTarefa, or any
// record of the same six numbers hIni, hFim, nVei, pIni, pFim, fAcu and two
// labels lIni, lFim. For a pair (a, b) of such records, MesmaLinha(a, b) tells
// whether the end label of a equals the start label of b, and MesmoGrupo(a, b)
// whether both labels end in the same character (an empty label matches none);
// each record type declares the two beside it.
#include <algorithm>
#include <cstdint>

#include "modelo/tripulacoes.h"
#include "parametros/parametros.h"

namespace qzt {

// Computes every figure of `trip` but its task list from the n tasks of `t`
// (see AvaliarTripulacao).
template <class Tarefa>
void AvaliarSequencia(const Tarefa& tarefa, int32_t n, const TParQztED& par, const TPesosED& pesos, TTripED& trip) {
    if (n == 0) {
        trip.Figuras() = FigurasED{};
        return;
    }
    trip.nTarefas = n;

    const int32_t hIniPrimeira = tarefa(0).hIni;
    const int32_t hFimUltima = tarefa(n - 1).hFim;
    const int32_t tIDP = par.tIDP, tTTrip = par.tTTrip, sICRA = par.sICRA;

    // One pass over the pairs: split break (the longest gap above tIDP),
    // accumulated layover, overlap and missing vehicle-change time, vehicle
    // changes, positive gaps, room for a continuous rest, line changes, and
    // what the relief-point rule needs. Written with few branches: the data
    // of random crews defeats branch prediction.
    int32_t intDP = 0;
    int32_t fAcuTotal = tarefa(0).fAcu;
    int32_t tSobrep = 0;
    int32_t nTVei = 0;
    int32_t somaIntervalos = 0;
    bool temEspaco = false;
    int32_t nTLPro = 0, nTLPer = 0;
    int32_t nTrocasPonto = 0;
    int32_t maiorIntervaloTroca = INT32_MIN;  // longest gap at a relief-point change
    bool trocaSemIntervalo = false;           // a relief-point change at a gap of 0
    for (int32_t i = 0; i + 1 < n; ++i) {
        const auto& a = tarefa(i);
        const auto& b = tarefa(i + 1);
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
        if (!MesmaLinha(a, b)) {
            const bool permitida = MesmoGrupo(a, b);
            nTLPer += static_cast<int32_t>(permitida);
            nTLPro += static_cast<int32_t>(!permitida);
        }
    }

    // The split grows only from 0, so the duty is split when it has one.
    const int32_t duplaPegada = intDP > 0 ? 1 : 0;

    // Rest to the same duty on the next day.
    int32_t tEntreJorn = 1440 - hFimUltima + hIniPrimeira;
    if (tEntreJorn < 0) tEntreJorn = 0;

    int32_t tTrab = hFimUltima - hIniPrimeira - intDP;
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
            const int32_t L = hFimUltima;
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

#include "modelo/avaliadorem.h"

#include <algorithm>

namespace qzt {

AvaliadorEM::AvaliadorEM(const TEstruturaMes& estMes, const TParQztEM& par, const TPesosEM& pesos)
    : tMEJ_(par.tMEJ), dMTMT_(par.dMTMT), pFTEJ_(pesos.pFTEJ), pEDTMT_(pesos.pEDTMT), pNJD_(pesos.pNJD),
      pNTTP_(pesos.pNTTP), pNTPT_(pesos.pNTPT) {
    // Each group's duties follow a blank entry that stands for a day off
    // (index -1), so that a day off is read like a duty that counts nothing.
    int32_t base[3] = {0, 0, 0};
    for (int g = 0; g < 3; ++g) {
        jornadas_.push_back(Jornada{0, 0, 0, TipoPegada::Simples, false});
        base[g] = static_cast<int32_t>(jornadas_.size());
        for (const auto& j : estMes.Jornadas(kTiposDia[g])) {
            jornadas_.push_back(Jornada{j->hIni, j->hFim, j->tTrab, j->pegada, j->hIni >= par.hLTPT});
        }
    }
    for (const TDias& d : estMes.dias) {
        const TipoDia g = GrupoDoTipo(d.tipo);
        const int32_t b = base[g == TipoDia::Util ? 0 : (g == TipoDia::DomingoFeriado ? 1 : 2)];
        periodos_.push_back(Periodo{b, d.nDias, d.tipo == TipoDiaMes::Util, -1, -1});
    }
    int32_t ultimo = -1;
    for (size_t k = 0; k < periodos_.size(); ++k) {
        periodos_[k].utilAnterior = ultimo;
        if (periodos_[k].util) ultimo = static_cast<int32_t>(k);
    }
    ultimo = -1;
    for (size_t k = periodos_.size(); k-- > 0;) {
        periodos_[k].utilSeguinte = ultimo;
        if (periodos_[k].util) ultimo = static_cast<int32_t>(k);
    }
    for (int32_t b : {base[0], base[1], base[2]}) {
        const auto ini = static_cast<int32_t>(mesmoGrupo_.size());
        for (size_t k = 0; k < periodos_.size(); ++k) {
            if (periodos_[k].base == b) mesmoGrupo_.push_back(static_cast<int32_t>(k));
        }
        const auto fim = static_cast<int32_t>(mesmoGrupo_.size());
        for (int32_t i = ini; i < fim; ++i) {
            inicioGrupo_.resize(periodos_.size());
            fimGrupo_.resize(periodos_.size());
            inicioGrupo_[static_cast<size_t>(mesmoGrupo_[static_cast<size_t>(i)])] = ini;
            fimGrupo_[static_cast<size_t>(mesmoGrupo_[static_cast<size_t>(i)])] = fim;
        }
    }
    marca_.assign(jornadas_.size(), 0);
    marcaDentro_.assign(jornadas_.size(), 0);
}

// One pass over the plan without data-dependent branches: every term is
// added under a mask, so the cost does not depend on where the days off and
// the changes fall.
void AvaliadorEM::Avaliar(TTripEM& trip, int32_t tMedio) {
    const uint32_t geracao = ProximaGeracao();
    const TDias* dias = trip.dias.data();
    const size_t n = trip.dias.size();
    const Jornada* jornadas = jornadas_.data();
    const Periodo* periodos = periodos_.data();
    uint32_t* marca = marca_.data();
    int64_t tTrab = 0, tEntreJorn = 0;
    int32_t nJD = 1, nTTP = 0, nTPT = 0;
    int32_t hFimAnterior = 0;
    bool anteriorTrabalha = false;  // the previous run has a duty
    bool temUltima = false;         // some earlier run has a duty
    bool periodoUltima = false;     // work period of the last duty seen
    bool temReferencia = false;     // some earlier working-day run
    TipoPegada referencia = TipoPegada::Simples;  // shift type of the last working-day duty
    for (size_t k = 0; k < n; ++k) {
        const Periodo& p = periodos[k];
        const int32_t i = dias[k].iJornada;
        const bool trabalha = i >= 0;
        const size_t idx = static_cast<size_t>(p.base + i);
        const Jornada& j = jornadas[idx];

        tTrab += int64_t{j.tTrab} * p.nDias;

        const int64_t r = 1440 - int64_t{hFimAnterior} + j.hIni;
        const int64_t curto = tMEJ_ - r > 0 ? tMEJ_ - r : 0;
        const int64_t falta = r > 0 ? curto : tMEJ_;
        tEntreJorn += (trabalha && anteriorTrabalha) ? falta : 0;

        nTPT += static_cast<int32_t>(trabalha & temUltima & (periodoUltima != j.segundoPeriodo));
        periodoUltima = trabalha ? j.segundoPeriodo : periodoUltima;
        temUltima |= trabalha;

        const bool util = trabalha & p.util;
        nTTP += static_cast<int32_t>(util & temReferencia & (referencia != j.pegada));
        referencia = util ? j.pegada : referencia;
        temReferencia |= util;

        nJD += static_cast<int32_t>(trabalha & (marca[idx] != geracao));
        marca[idx] = geracao;

        hFimAnterior = j.hFim;
        anteriorTrabalha = trabalha;
    }
    trip.tTrab = static_cast<int32_t>(tTrab);
    trip.tEntreJorn = static_cast<int32_t>(tEntreJorn);
    trip.nJD = nJD;
    trip.nTTP = nTTP;
    trip.nTPT = nTPT;
    trip.custo = Custo(trip, tMedio);
}

int64_t AvaliadorEM::Custo(const TTripEM& trip, int32_t tMedio) const {
    const int64_t d = tMedio >= trip.tTrab ? int64_t{tMedio} - trip.tTrab : int64_t{trip.tTrab} - tMedio;
    const int64_t e = d > dMTMT_ ? d - dMTMT_ : 0;
    return pNJD_ * trip.nJD + pNTTP_ * trip.nTTP + pFTEJ_ * trip.tEntreJorn + pEDTMT_ * e + pNTPT_ * trip.nTPT;
}

// Every term of a crew's cost is a sum over neighbouring pairs of runs (rest:
// adjacent runs both worked; work period: consecutive duties across days off;
// shift type: consecutive working-day runs) or a count of distinct duties, so
// a change on run k touches only the pairs that contain k and the counts of
// the two duties involved.
AvaliadorEM::Delta AvaliadorEM::Variacao(const TTripEM& trip, int32_t k, size_t x, size_t y) const {
    const TDias* dias = trip.dias.data();
    const auto n = static_cast<int32_t>(trip.dias.size());
    const Periodo& p = periodos_[static_cast<size_t>(k)];
    const Jornada& X = jornadas_[x];
    const Jornada& Y = jornadas_[y];
    auto jornada = [&](int32_t r) -> const Jornada& {
        return jornadas_[static_cast<size_t>(periodos_[static_cast<size_t>(r)].base + dias[r].iJornada)];
    };
    Delta d{(int64_t{Y.tTrab} - X.tTrab) * p.nDias, 0, 0, 0, 0};

    if (k > 0 && dias[k - 1].iJornada >= 0) {
        const Jornada& A = jornada(k - 1);
        d.tEntreJorn += Falta(A.hFim, Y.hIni) - Falta(A.hFim, X.hIni);
    }
    if (k + 1 < n && dias[k + 1].iJornada >= 0) {
        const Jornada& S = jornada(k + 1);
        d.tEntreJorn += Falta(Y.hFim, S.hIni) - Falta(X.hFim, S.hIni);
    }

    if (X.segundoPeriodo != Y.segundoPeriodo) {
        int32_t r = k - 1;
        while (r >= 0 && dias[r].iJornada < 0) --r;
        if (r >= 0) d.nTPT += jornada(r).segundoPeriodo == X.segundoPeriodo ? 1 : -1;
        r = k + 1;
        while (r < n && dias[r].iJornada < 0) ++r;
        if (r < n) d.nTPT += jornada(r).segundoPeriodo == X.segundoPeriodo ? 1 : -1;
    }

    if (p.util && X.pegada != Y.pegada) {
        for (int32_t r : {p.utilAnterior, p.utilSeguinte}) {
            if (r < 0) continue;
            const TipoPegada v = jornada(r).pegada;
            d.nTTP += static_cast<int32_t>(v != Y.pegada) - static_cast<int32_t>(v != X.pegada);
        }
    }

    // Other runs of the same group with duty x or y (a day off, -1, is
    // neither).
    const int32_t ix = dias[k].iJornada;
    const auto iy = static_cast<int32_t>(y - x) + ix;
    int32_t outrosX = 0, outrosY = 0;
    const int32_t* grupo = mesmoGrupo_.data();
    for (int32_t g = inicioGrupo_[static_cast<size_t>(k)], fim = fimGrupo_[static_cast<size_t>(k)]; g < fim; ++g) {
        const int32_t j = dias[grupo[g]].iJornada;
        outrosX += static_cast<int32_t>(j == ix);
        outrosY += static_cast<int32_t>(j == iy);
    }
    outrosX -= 1;  // run k itself
    d.nJD = static_cast<int32_t>(outrosY == 0) - static_cast<int32_t>(outrosX == 0);
    return d;
}

void AvaliadorEM::Trocar(TEscMensal& esc, int32_t a, int32_t b, int32_t k) {
    TTripEM& ta = *esc.tripulacoes[static_cast<size_t>(a)];
    TTripEM& tb = *esc.tripulacoes[static_cast<size_t>(b)];
    const auto base = static_cast<size_t>(periodos_[static_cast<size_t>(k)].base);
    const size_t x = base + static_cast<size_t>(ta.dias[static_cast<size_t>(k)].iJornada);
    const size_t y = base + static_cast<size_t>(tb.dias[static_cast<size_t>(k)].iJornada);
    const Delta da = Variacao(ta, k, x, y);
    const Delta db = Variacao(tb, k, y, x);
    TrocarDias(ta.dias, k, tb.dias);
    const int64_t antes = ta.custo + tb.custo;
    for (auto [t, d] : {std::pair<TTripEM*, const Delta*>{&ta, &da}, {&tb, &db}}) {
        t->tTrab = static_cast<int32_t>(t->tTrab + d->tTrab);
        t->tEntreJorn = static_cast<int32_t>(t->tEntreJorn + d->tEntreJorn);
        t->nJD += d->nJD;
        t->nTTP += d->nTTP;
        t->nTPT += d->nTPT;
        t->custo = Custo(*t, esc.tMedio);
    }
    esc.somaCustos += ta.custo + tb.custo - antes;
    esc.fObj = esc.somaCustos;
}

int64_t AvaliadorEM::PrepararConjunto(const TEscMensal& esc, const std::vector<int32_t>& trips, uint64_t S) {
    const size_t m = trips.size();
    const size_t n = periodos_.size();
    tMedioConjunto_ = esc.tMedio;
    partes_.resize(m);
    descansos_.clear();
    juncoes_.clear();
    distintas_.clear();
    dentro_.clear();
    // Position of each run of S among them (a month has at most 31 runs).
    int32_t pos[64];
    int32_t nS = 0;
    for (size_t k = 0; k < n; ++k) pos[k] = (S >> k) & 1 ? nS++ : -1;
    int64_t trabalho = static_cast<int64_t>(m * n) + 2 * static_cast<int64_t>(m * m);
    int64_t somaJuncoes = 0, somaDentro = 0;
    for (size_t c = 0; c < m; ++c) {
        const TTripEM& t = *esc.tripulacoes[static_cast<size_t>(trips[c])];
        const TDias* dias = t.dias.data();
        ParteConjunto& pc = partes_[c];
        pc = ParteConjunto{};
        pc.custo = t.custo;
        pc.iDescanso = static_cast<int32_t>(descansos_.size());
        pc.iJuncao = static_cast<int32_t>(juncoes_.size());
        pc.iRuns = static_cast<int32_t>(dentro_.size());
        dentro_.resize(dentro_.size() + 2 * static_cast<size_t>(nS), 0);
        const uint32_t geracao = ProximaGeracao();
        // Per term kind: outside S, in S for every plan.
        int64_t descanso[2] = {0, 0}, periodo[2] = {0, 0}, pegada[2] = {0, 0};
        int64_t trab[2] = {0, 0};
        std::vector<int32_t>& fora = fora_;
        std::vector<int32_t>& dentroD = dentroDistintas_;
        fora.clear();
        dentroD.clear();
        int32_t ultimo = -1, ultimoUtil = -1;  // last worked run, last worked working-day run
        bool foraEntre = false, foraUtilEntre = false;  // a run outside S lies between it and the current run
        // A pair of runs a < k with crew c's duties A and J there: outside S,
        // in S for every plan, a join with one end in S (a bit of the masks
        // for work period and shift type), or one with both (listed).
        auto par = [&](int32_t a, const Jornada& A, size_t k, const Jornada& J, bool paraTodos, TipoJuncao tipo) {
            const bool aEmS = pos[a] >= 0, kEmS = pos[k] >= 0;
            const bool difere = tipo == TipoJuncao::Periodo ? A.segundoPeriodo != J.segundoPeriodo : A.pegada != J.pegada;
            int64_t* soma = tipo == TipoJuncao::Periodo ? periodo : pegada;
            if (!aEmS && !kEmS) {
                soma[0] += difere;
            } else if (aEmS && kEmS) {
                if (paraTodos) {
                    soma[1] += difere;
                } else {
                    juncoes_.push_back(Juncao{pos[a], pos[k], tipo});
                }
            } else {
                // The end outside S is the crew's own: the bit of the other
                // end's position says which value it holds.
                const int32_t p = aEmS ? pos[a] : pos[k];
                const Jornada& F = aEmS ? J : A;
                const bool valor = tipo == TipoJuncao::Periodo ? F.segundoPeriodo : F.pegada == TipoPegada::Dupla;
                uint32_t* mascara = tipo == TipoJuncao::Periodo ? pc.mPeriodo : pc.mPegada;
                uint32_t* fixo = tipo == TipoJuncao::Periodo ? pc.fPeriodo : pc.fPegada;
                const int lado = aEmS ? 1 : 0;  // 0: the fixed end comes first
                mascara[lado] |= uint32_t{1} << p;
                fixo[lado] |= static_cast<uint32_t>(valor) << p;
            }
        };
        for (size_t k = 0; k < n; ++k) {
            const Periodo& p = periodos_[k];
            const bool emS = pos[k] >= 0;
            const int32_t i = dias[k].iJornada;
            if (i < 0) {
                if (!emS) {
                    foraEntre = true;
                    foraUtilEntre |= p.util;
                }
                continue;
            }
            const int32_t idx = p.base + i;
            const Jornada& J = jornadas_[static_cast<size_t>(idx)];
            trab[emS] += int64_t{J.tTrab} * p.nDias;
            if (emS) {
                dentro_[static_cast<size_t>(pc.iRuns + 2 * pos[k])] = J.hIni;
                dentro_[static_cast<size_t>(pc.iRuns + 2 * pos[k] + 1)] = -J.hFim;
                pc.periodo |= static_cast<uint32_t>(J.segundoPeriodo) << pos[k];
                pc.pegada |= static_cast<uint32_t>(J.pegada == TipoPegada::Dupla) << pos[k];
                if (marcaDentro_[static_cast<size_t>(idx)] != geracao) dentroD.push_back(idx);
                marcaDentro_[static_cast<size_t>(idx)] = geracao;
            } else {
                if (marca_[static_cast<size_t>(idx)] != geracao) fora.push_back(idx);
                marca_[static_cast<size_t>(idx)] = geracao;
            }
            // Rest between the run before and this one: adjacent runs are
            // next to each other in every plan.
            if (ultimo >= 0 && static_cast<size_t>(ultimo) + 1 == k) {
                const auto a = static_cast<size_t>(ultimo);
                const Jornada& A = jornadas_[static_cast<size_t>(periodos_[a].base + dias[a].iJornada)];
                if ((pos[a] >= 0) == emS) {
                    descanso[emS] += Falta(A.hFim, J.hIni);
                } else if (emS) {
                    descansos_.push_back(Descanso{2 * pos[k], 1440 - A.hFim});
                } else {
                    descansos_.push_back(Descanso{2 * pos[a] + 1, 1440 + J.hIni});
                }
            }
            // Work period against the last duty worked.
            if (ultimo >= 0) {
                const auto a = static_cast<size_t>(ultimo);
                par(ultimo, jornadas_[static_cast<size_t>(periodos_[a].base + dias[a].iJornada)], k, J, !foraEntre,
                    TipoJuncao::Periodo);
            }
            // Shift type against the last working-day duty worked.
            if (p.util) {
                if (ultimoUtil >= 0) {
                    const auto a = static_cast<size_t>(ultimoUtil);
                    par(ultimoUtil, jornadas_[static_cast<size_t>(periodos_[a].base + dias[a].iJornada)], k, J,
                        !foraUtilEntre, TipoJuncao::Pegada);
                }
                ultimoUtil = static_cast<int32_t>(k);
                foraUtilEntre = false;
            }
            ultimo = static_cast<int32_t>(k);
            foraEntre = false;
        }
        pc.nDescanso = static_cast<int32_t>(descansos_.size()) - pc.iDescanso;
        pc.nJuncao = static_cast<int32_t>(juncoes_.size()) - pc.iJuncao;
        pc.iFora = static_cast<int32_t>(distintas_.size());
        pc.nFora = static_cast<int32_t>(fora.size());
        distintas_.insert(distintas_.end(), fora.begin(), fora.end());
        pc.iDentro = static_cast<int32_t>(distintas_.size());
        pc.nDentro = static_cast<int32_t>(dentroD.size());
        distintas_.insert(distintas_.end(), dentroD.begin(), dentroD.end());
        pc.fixoFora = pFTEJ_ * descanso[0] + pNTPT_ * periodo[0] + pNTTP_ * pegada[0] + pNJD_ * (1 + pc.nFora);
        pc.fixoDentro = pFTEJ_ * descanso[1] + pNTPT_ * periodo[1] + pNTTP_ * pegada[1] + pNJD_ * pc.nDentro;
        pc.trabFora = trab[0];
        pc.trabDentro = trab[1];
        somaJuncoes += pc.nDescanso + pc.nJuncao;
        somaDentro += pc.nDentro;
    }
    return trabalho + static_cast<int64_t>(m) * (somaJuncoes + somaDentro);
}

void AvaliadorEM::LinhaConjunto(size_t r, int64_t* custos) {
    const size_t m = partes_.size();
    const ParteConjunto& pr = partes_[r];
    // The duties crew r works outside S.
    const uint32_t geracao = ProximaGeracao();
    for (int32_t i = 0; i < pr.nFora; ++i) marca_[static_cast<size_t>(distintas_[static_cast<size_t>(pr.iFora + i)])] = geracao;
    const Descanso* descansos = descansos_.data() + pr.iDescanso;
    const Juncao* juncoes = juncoes_.data() + pr.iJuncao;
    for (size_t s = 0; s < m; ++s) {
        if (s == r) {
            custos[s] = pr.custo;
            continue;
        }
        const ParteConjunto& ps = partes_[s];
        const int32_t* horas = dentro_.data() + ps.iRuns;
        int32_t repetidas = 0;
        for (int32_t i = 0; i < ps.nDentro; ++i) {
            repetidas += marca_[static_cast<size_t>(distintas_[static_cast<size_t>(ps.iDentro + i)])] == geracao;
        }
        int64_t falta = 0;
        for (int32_t i = 0; i < pr.nDescanso; ++i) {
            // As Falta: the whole minimum when the rest is not positive.
            const int64_t resto = std::max<int64_t>(descansos[i].base + horas[descansos[i].celula], 0);
            falta += std::max<int64_t>(tMEJ_ - resto, 0);
        }
        // Both sides in one word, counted without the popcount instruction
        // (not in the baseline instruction set).
        auto trocas = [&](const uint32_t* mascara, const uint32_t* fixo, uint32_t valores) {
            uint64_t x = uint64_t{(valores ^ fixo[0]) & mascara[0]} | uint64_t{(valores ^ fixo[1]) & mascara[1]} << 32;
            x -= (x >> 1) & 0x5555555555555555ULL;
            x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
            x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
            return static_cast<int64_t>((x * 0x0101010101010101ULL) >> 56);
        };
        int64_t nTPT = trocas(pr.mPeriodo, pr.fPeriodo, ps.periodo);
        int64_t nTTP = trocas(pr.mPegada, pr.fPegada, ps.pegada);
        for (int32_t i = 0; i < pr.nJuncao; ++i) {
            const Juncao& j = juncoes[i];
            const uint32_t v = j.tipo == TipoJuncao::Periodo ? ps.periodo : ps.pegada;
            const int64_t difere = ((v >> j.a) ^ (v >> j.b)) & 1;
            (j.tipo == TipoJuncao::Periodo ? nTPT : nTTP) += difere;
        }
        const int64_t tTrab = pr.trabFora + ps.trabDentro;
        const int64_t d = tTrab > tMedioConjunto_ ? tTrab - tMedioConjunto_ : tMedioConjunto_ - tTrab;
        custos[s] = pr.fixoFora + ps.fixoDentro - pNJD_ * repetidas + pFTEJ_ * falta + pNTPT_ * nTPT +
                    pNTTP_ * nTTP + (d > dMTMT_ ? pEDTMT_ * (d - dMTMT_) : 0);
    }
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

// The monthly optimiser and its bound on tiny months: the bytes describe the
// runs of days (day type and length), the duties of the three groups (start,
// end, shift type, worked minutes), the parameters, the weights and a seed.
// Every roster with the initial roster's days off is enumerated (when there
// are few enough); then
//
// - the bound never exceeds the least objective of them all;
// - the optimiser's roster keeps every day off and works every duty once on
//   each run, evaluates afresh to the objective it reported, is no better
//   than that least objective and no worse than where it started, and no
//   hand-round was priced otherwise than the evaluation found;
// - on the initial roster and the optimiser's, for every set of runs and
//   every group of crews that work the same runs of it, the evaluator's
//   hand-round table gives each crew's cost with another's entries exactly
//   as a full evaluation of that plan.
//
// Any disagreement aborts.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "fuzz_comum.h"
#include "observador_fuzz.h"

#include "../tests/mensal/todas_escalas.h"
#include "base/aleatorio.h"
#include "base/mensagens.h"
#include "modelo/avaliadorem.h"
#include "modelo/escmensal.h"
#include "otimizacao/limiteem.h"
#include "otimizacao/otimoem.h"
#include "otimizacao/saem.h"

#define EXIGIR(condicao)                                                                      \
    do {                                                                                      \
        if (!(condicao)) {                                                                    \
            std::fprintf(stderr, "fuzz_otimoem: falhou '%s' (linha %d)\n", #condicao, __LINE__); \
            std::abort();                                                                     \
        }                                                                                     \
    } while (0)

namespace {

using namespace qzt;

class Bytes {
public:
    Bytes(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    int32_t U8() { return i_ < n_ ? d_[i_++] : 0; }
    int32_t U16() { return U8() | (U8() << 8); }

private:
    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

int64_t Fatorial(int64_t n) { return n <= 1 ? 1 : n * Fatorial(n - 1); }

void ConferirTabelas(const TEscMensal& esc, const TEstruturaMes& est, const TParQztEM& par, const TPesosEM& pesos) {
    AvaliadorEM aval(est, par, pesos);
    const size_t nPer = est.dias.size();
    const size_t n = esc.tripulacoes.size();
    auto mascara = [&](size_t i) {
        uint64_t x = 0;
        for (size_t k = 0; k < nPer; ++k) x |= uint64_t{esc.tripulacoes[i]->dias[k].iJornada >= 0} << k;
        return x;
    };
    std::vector<int64_t> linha(n);
    for (uint64_t S = 1; S < (uint64_t{1} << nPer); ++S) {
        std::vector<char> visto(n, 0);
        for (size_t c0 = 0; c0 < n; ++c0) {
            if (visto[c0]) continue;
            std::vector<int32_t> trips;
            for (size_t i = 0; i < n; ++i) {
                if ((mascara(i) & S) == (mascara(c0) & S)) {
                    trips.push_back(static_cast<int32_t>(i));
                    visto[i] = 1;
                }
            }
            aval.PrepararConjunto(esc, trips, S);
            for (size_t r = 0; r < trips.size(); ++r) {
                aval.LinhaConjunto(r, linha.data());
                for (size_t s = 0; s < trips.size(); ++s) {
                    TTripEM plano = *esc.tripulacoes[static_cast<size_t>(trips[r])];
                    for (size_t k = 0; k < nPer; ++k) {
                        if ((S >> k) & 1) plano.dias[k] = esc.tripulacoes[static_cast<size_t>(trips[s])]->dias[k];
                    }
                    plano.tTrab = TempoTrabalhado(plano, est);
                    Avaliar(plano, esc.tMedio, est, par, pesos);
                    EXIGIR(linha[s] == plano.custo);
                }
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    Bytes b(dados, n);
    static const TipoDiaMes kTipos[] = {TipoDiaMes::Util,    TipoDiaMes::Sabado,        TipoDiaMes::Domingo,
                                        TipoDiaMes::Feriado, TipoDiaMes::FeriadoSabado, TipoDiaMes::FeriadoDomingo};
    TEstruturaMes est(3, 2003);
    const int32_t nPer = 1 + b.U8() % 6;
    for (int32_t k = 0; k < nPer; ++k) {
        TipoDiaMes t = kTipos[b.U8() % 6];
        if (!est.dias.empty() && est.dias.back().tipo == t) t = t == TipoDiaMes::Util ? TipoDiaMes::Sabado : TipoDiaMes::Util;
        est.dias.push_back(TDias{-1, t, 1 + b.U8() % 5});
    }
    const int32_t nSab = b.U8() % 3;
    const int32_t nDF = std::max(1 - nSab, 0) + b.U8() % (4 - nSab);
    auto jornadas = [&](ListaJornadas& l, int32_t quantas) {
        for (int32_t i = 0; i < quantas; ++i) {
            const int32_t ini = 180 + b.U8() * 5;
            const int32_t fim = ini + 120 + b.U8() * 4;
            const auto pegada = b.U8() % 3 == 0 ? TipoPegada::Dupla : TipoPegada::Simples;
            l.push_back(std::make_unique<TJornada>(ini, fim, "1", "2", pegada, 60 + b.U8() * 3, 0, 1, 1, 0));
        }
    };
    jornadas(est.jornadasDU, nSab + nDF);
    jornadas(est.jornadasDF, nDF);
    jornadas(est.jornadasSab, nSab);
    TParQztEM par;
    par.Atribuir({{"tMEJ", b.U16() % 1000}, {"dMTMT", b.U16() % 600}, {"hLTPT", b.U16() % 1440}});
    TPesosEM pesos;
    pesos.Atribuir({{"pFTEJ", b.U8() % 30}, {"pEDTMT", b.U8() % 10}, {"pNJD", b.U8()}, {"pNTTP", b.U8()},
                    {"pNTPT", b.U8()}});
    DefinirSemente(static_cast<uint64_t>(b.U16()));

    PortaGravadora porta;
    std::unique_ptr<TEscMensal> esc = CriarEscalaInicial(est, porta);
    if (!esc) return 0;
    Avaliar(*esc, est, par, pesos);
    const auto inicial = CopiarEscala(*esc);
    ConferirTabelas(*esc, est, par, pesos);

    // Few enough rosters to enumerate.
    int64_t rosters = 1;
    for (size_t k = 0; k < est.dias.size(); ++k) {
        int64_t trabalham = 0;
        for (const auto& t : esc->tripulacoes) trabalham += t->dias[k].iJornada >= 0;
        rosters *= Fatorial(trabalham);
    }
    if (rosters > 20000) return 0;
    int64_t menor = INT64_MAX;
    {
        auto copia = CopiarEscala(*esc);
        auto visitar = [&](const TEscMensal& e) { menor = std::min(menor, e.fObj); };
        teste::TodasAsEscalas(*copia, est, par, pesos, 0, visitar);
    }
    const LimiteEM limite = LimiteInferiorEM(*esc, est, par, pesos);
    EXIGIR(limite.limite <= menor);
    EXIGIR(limite.base >= 0 && limite.constantes >= 0 && limite.trocas >= 0 && limite.constantesComTrocas >= 0);

    TSimAnn sa;
    sa.Atribuir({{"nMI", 100}, {"tR", 0.9}, {"tI", 100}, {"tC", 1}, {"tMP", 60}, {"cpTC", true}, {"cpTMP", true}});
    sa.Reiniciar();
    fuzz::ObservadorInterrompivel obs(sa);
    obs.limite = b.U8() % 4 == 0 ? 1 + b.U8() : 0;
    OpcoesOtimoEM op;
    op.vizinhancasSemMelhora = 50;
    const ResultadoOtimoEM r = OtimizarEM(sa, esc, est, par, pesos, obs, op);
    EXIGIR(r.divergencias == 0);
    EXIGIR(esc->fObj == r.fObj);
    EXIGIR(r.fObj >= menor && r.fObj <= inicial->fObj);
    EXIGIR(InconsistenciaEscala(*esc, est).empty());
    for (size_t k = 0; k < est.dias.size(); ++k) {
        std::vector<int32_t> antes, depois;
        for (size_t i = 0; i < esc->tripulacoes.size(); ++i) {
            const int32_t a = inicial->tripulacoes[i]->dias[k].iJornada;
            const int32_t d = esc->tripulacoes[i]->dias[k].iJornada;
            EXIGIR((a == -1) == (d == -1));
            if (a >= 0) antes.push_back(a);
            if (d >= 0) depois.push_back(d);
        }
        std::sort(antes.begin(), antes.end());
        std::sort(depois.begin(), depois.end());
        EXIGIR(antes == depois);
    }
    auto reavaliada = CopiarEscala(*esc);
    Avaliar(*reavaliada, est, par, pesos);
    EXIGIR(reavaliada->fObj == r.fObj);
    ConferirTabelas(*reavaliada, est, par, pesos);
    return 0;
}

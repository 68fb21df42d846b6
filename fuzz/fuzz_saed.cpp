// The daily annealing engine: the bytes describe a small daily schedule (tasks,
// labels with groups, the crew each task starts in, crews left out of
// start-time order as a hand-made file may hold them), the annealing settings,
// a seed and a plan of runs (each interrupted after a number of event calls or
// left to end, then continued). Two phases:
//
// 1. The working copy driven by hand: moves, undos, redos and copies into the
//    best, in the order the bytes give. After every step the working copy's
//    figures (computed on its compact copy with label codes) equal a full
//    evaluation of its task objects, and after every copy the best holds the
//    working copy's state exactly.
// 2. Whole runs through ExecutarSAED (lazy copy of the best, redo after an
//    accepted move with a best pending, interrupt, continue). After every run
//    the best holds every task of the input exactly once and evaluates to the
//    objective the run reported.
//
// Any disagreement aborts.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "fuzz_comum.h"
#include "observador_fuzz.h"

#include "base/aleatorio.h"
#include "modelo/escdiaria.h"
#include "otimizacao/saed.h"

// Aborts, naming the check that failed.
#define EXIGIR(condicao)                                                                  \
    do {                                                                                  \
        if (!(condicao)) {                                                                \
            std::fprintf(stderr, "fuzz_saed: falhou '%s' (linha %d)\n", #condicao, __LINE__); \
            std::abort();                                                                 \
        }                                                                                 \
    } while (0)

namespace {

using namespace qzt;

// Bytes taken one at a time; zeros after the end.
class Bytes {
public:
    Bytes(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    uint32_t U8() { return i_ < n_ ? d_[i_++] : 0u; }
    uint32_t U16() { return U8() | (U8() << 8); }
    bool Fim() const { return i_ >= n_; }

private:
    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

using Chave = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, std::string, std::string>;

std::vector<Chave> Tarefas(const TEscDiaria& esc) {
    std::vector<Chave> v;
    for (const auto& t : esc.tripulacoes) {
        for (const auto& x : t->tarefas) v.emplace_back(x->hIni, x->hFim, x->nVei, x->pIni, x->pFim, x->fAcu, x->lIni, x->lFim);
    }
    std::sort(v.begin(), v.end());
    return v;
}

bool MesmasFiguras(const TTripED& a, const TTripED& b) {
    return a.tTrab == b.tTrab && a.tEntreJorn == b.tEntreJorn && a.custo == b.custo && a.fAcuTotal == b.fAcuTotal &&
           a.hExtra == b.hExtra && a.tOcioso == b.tOcioso && a.tSobrep == b.tSobrep && a.nTarefas == b.nTarefas &&
           a.duplaPegada == b.duplaPegada && a.nTPPro == b.nTPPro && a.nTPPer == b.nTPPer && a.nTLPro == b.nTLPro &&
           a.nTLPer == b.nTLPer && a.nTVei == b.nTVei && a.intDP == b.intDP && a.hFimTV == b.hFimTV;
}

bool MesmaTarefa(const TTarefa& a, const TTarefa& b) {
    return a.hIni == b.hIni && a.hFim == b.hFim && a.nVei == b.nVei && a.pIni == b.pIni && a.pFim == b.pFim &&
           a.fAcu == b.fAcu && a.lIni == b.lIni && a.lFim == b.lFim;
}

// Same crews, same tasks in the same order, same figures and counters.
bool MesmaEscala(const TEscDiaria& a, const TEscDiaria& b) {
    if (a.fObj != b.fObj || a.somaCustos != b.somaCustos || a.nTripUsadas != b.nTripUsadas ||
        a.nTripDP != b.nTripDP || a.tripulacoes.size() != b.tripulacoes.size()) {
        return false;
    }
    for (size_t c = 0; c < a.tripulacoes.size(); ++c) {
        const TTripED& ta = *a.tripulacoes[c];
        const TTripED& tb = *b.tripulacoes[c];
        if (!MesmasFiguras(ta, tb) || ta.tarefas.size() != tb.tarefas.size()) return false;
        for (size_t i = 0; i < ta.tarefas.size(); ++i) {
            if (!MesmaTarefa(*ta.tarefas[i], *tb.tarefas[i])) return false;
        }
    }
    return true;
}

// A copy of `esc` evaluated whole must be `esc` itself, figures included.
void ExigirAvaliada(const TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos) {
    auto copia = CopiarEscala(esc);
    AvaliarEscala(*copia, par, pesos);
    EXIGIR(MesmaEscala(*copia, esc));
}


const char* const kRotulos[] = {"101.0", "102.0", "101.1", "103.1", "104.2", "201.2", "105.0", "", "11.1", "101.9"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    Bytes b(dados, n);
    TParQztED par;
    par.Atribuir({{"tMEJ", 660}, {"nTrip", 150}, {"tTTrip", 5}, {"nMTDP", 20}, {"iTRA", 60}, {"sICRA", 30}, {"tMT", 600},
                  {"tNT", 420}, {"tIDP", 120}});
    TPesosED pesos;
    pesos.Atribuir({{"pFTEJ", 50}, {"pNTrip", 400}, {"pTO", 1}, {"pETTT", 50}, {"pHE", 2}, {"pTS", 100}, {"pTPPro", 300},
                    {"pTPPer", 5}, {"pTLPro", 100}, {"pTLPer", 2}, {"pTVei", 10}, {"pETDP", 200}});

    TEscDiaria esc;
    esc.tipoDia = kTiposDia[b.U8() % 3];
    const int32_t nTrip = 1 + static_cast<int32_t>(b.U8() % 12);
    const int32_t nTarefas = static_cast<int32_t>(b.U8() % 48);
    CriarTripulacoes(esc, nTrip);
    for (int32_t i = 0; i < nTarefas; ++i) {
        const auto hIni = static_cast<int32_t>(b.U16() % 1800) - 60;
        const auto dur = static_cast<int32_t>(b.U8() % 240);
        const auto veiPontos = b.U8();
        const auto rotulos = b.U8();
        const auto fAcu = static_cast<int32_t>(b.U8() % 40);
        auto t = std::make_unique<TTarefa>(hIni, hIni + dur, kRotulos[rotulos % 10], kRotulos[(rotulos / 10) % 10],
                                           1 + static_cast<int32_t>(veiPontos % 6),
                                           static_cast<int32_t>((veiPontos / 6) % 4),
                                           static_cast<int32_t>((veiPontos / 24) % 4), fAcu);
        esc.tripulacoes[b.U8() % static_cast<uint32_t>(nTrip)]->tarefas.push_back(std::move(t));
    }
    // Crews in start-time order, as every reader and the deal leave them,
    // unless the bytes ask to keep some out of order.
    const uint32_t foraDeOrdem = b.U8();
    for (int32_t c = 0; c < nTrip; ++c) {
        if (c < 8 && ((foraDeOrdem >> c) & 1) && foraDeOrdem >= 0x80) continue;
        auto& l = esc.tripulacoes[static_cast<size_t>(c)]->tarefas;
        std::stable_sort(l.begin(), l.end(), [](const auto& x, const auto& y) { return x->hIni < y->hIni; });
    }
    const std::vector<Chave> original = Tarefas(esc);
    DefinirSemente(b.U16());

    // Phase 1: the problem's operations in the order the bytes give.
    AvaliarEscala(esc, par, pesos);
    {
        auto melhor = CopiarEscala(esc);
        ProblemaSAED p(*melhor, par, pesos);
        if (p.MovimentoPossivel()) {
            p.CriarTrabalho();
            enum { Nada, Movido, Desfeito } ultimo = Nada;
            const uint32_t passos = b.U8() % 64;
            for (uint32_t i = 0; i < passos; ++i) {
                const uint32_t op = b.U8() % 4;
                if (op == 0 || op == 3) {
                    p.Mover();
                    ultimo = Movido;
                } else if (op == 1 && ultimo == Movido) {
                    p.Desfazer();
                    ultimo = Desfeito;
                } else if (op == 2 && ultimo == Desfeito) {
                    p.Refazer();
                    ultimo = Movido;
                } else {
                    p.CopiarTrabalhoParaMelhor();
                    EXIGIR(MesmaEscala(*melhor, p.Trabalho()));
                }
                ExigirAvaliada(p.Trabalho(), par, pesos);
                EXIGIR(p.Trabalho().fObj == p.ObjetivoTrabalho());
                EXIGIR(Tarefas(p.Trabalho()) == original);
            }
            p.CopiarTrabalhoParaMelhor();
            EXIGIR(MesmaEscala(*melhor, p.Trabalho()));
            p.LiberarTrabalho();
        }
    }

    // Phase 2: whole runs, interrupted and continued.
    TSimAnn sa;
    const int32_t nMI = 1 + static_cast<int32_t>(b.U8() % 120);
    const double tR = 0.5 + static_cast<double>(b.U8() % 45) / 100.0;
    const double tI = static_cast<double>(1 + b.U16() % 20000);
    const double tC = 0.05 + static_cast<double>(b.U8() % 50);
    sa.Atribuir({{"nMI", nMI}, {"tR", tR}, {"tI", tI}, {"tC", tC}, {"tMP", 1000}, {"cpTC", true}, {"cpTMP", false}});
    sa.Reiniciar();
    fuzz::ObservadorInterrompivel obs(sa);
    const uint32_t execucoes = 1 + b.U8() % 4;
    for (uint32_t e = 0; e < execucoes; ++e) {
        obs.eventos = 0;
        obs.limite = b.U16() % 4096;
        const ResultadoSAED r = ExecutarSAED(sa, par, pesos, esc, obs);
        EXIGIR(Tarefas(esc) == original);
        EXIGIR(esc.fObj == obs.melhor);
        ExigirAvaliada(esc, par, pesos);
        if (r.fim != FimSA::Interrompido) {
            // A run that ended cold: the next one starts warm again.
            sa.tAtual = tI;
        }
        if (b.Fim()) break;
    }
    return 0;
}

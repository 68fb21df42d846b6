#include "exato_diferencial.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include "modelo/escdiaria.h"
#include "otimizacao/colunas.h"
#include "otimizacao/precificacao.h"

namespace qzt::fuzz {

// The least fObj over every partition of the tasks, each part at the least
// cost its subset has as an unsplit (custo[0]) or split (custo[1]) duty
// (kInf: none), the split-duty term exact: a dynamic program over (tasks
// covered, split duties).
int64_t MelhorParticao(const InstanciaJornadas& inst, const std::vector<int64_t> (&custo)[2]) {
    constexpr int64_t kInf = std::numeric_limits<int64_t>::max() / 4;
    const int n = inst.Tamanho();
    const uint32_t total = (1u << n) - 1;
    std::vector<std::vector<int64_t>> f(size_t{1} << n, std::vector<int64_t>(static_cast<size_t>(n) + 1, kInf));
    f[0][0] = 0;
    for (uint32_t m = 0; m < total; ++m) {
        const uint32_t resto = total & ~m;
        const uint32_t menor = resto & (~resto + 1);
        for (uint32_t sub = resto; sub != 0; sub = (sub - 1) & resto) {
            if (!(sub & menor)) continue;
            for (int dp = 0; dp < 2; ++dp) {
                const int64_t c = custo[dp][sub];
                if (c >= kInf) continue;
                for (int k = 0; k + dp <= n; ++k) {
                    if (f[m][static_cast<size_t>(k)] >= kInf) continue;
                    int64_t& alvo = f[m | sub][static_cast<size_t>(k + dp)];
                    alvo = std::min(alvo, f[m][static_cast<size_t>(k)] + c + inst.pesos.pNTrip);
                }
            }
        }
    }
    int64_t melhor = kInf;
    for (int k = 0; k <= n; ++k) {
        if (f[total][static_cast<size_t>(k)] >= kInf) continue;
        melhor = std::min(melhor, f[total][static_cast<size_t>(k)] +
                                      int64_t{inst.pesos.pETDP} * std::max(0, k - inst.par.nMTDP));
    }
    return melhor;
}

namespace {

constexpr int64_t kInf = std::numeric_limits<int64_t>::max() / 4;

// Bytes taken one at a time; zeros after the end.
class Bytes {
public:
    Bytes(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    uint32_t U8() { return i_ < n_ ? d_[i_++] : 0u; }
    uint32_t U16() { return U8() | (U8() << 8); }
    int32_t Entre(int32_t a, int32_t b) { return a + static_cast<int32_t>(U16() % static_cast<uint32_t>(b - a + 1)); }

private:
    const uint8_t* d_;
    size_t n_;
    size_t i_ = 0;
};

// Every duty of the instance: each subset of tasks in each order a crew may
// hold them (start-time order, equal starts in any order), with its cost,
// split flag and validity.
struct JornadaEnumerada {
    std::vector<int32_t> seq;
    uint32_t mascara;
    int64_t custo;
    bool dp;
    bool valida;
};

// The next order of `seq` that keeps it in start-time order (equal starts
// permuted among themselves, last group fastest); false after the last.
bool ProximaOrdem(const InstanciaJornadas& inst, std::vector<int32_t>& seq) {
    size_t fim = seq.size();
    while (fim > 0) {
        size_t ini = fim - 1;
        const int32_t h = inst.t[static_cast<size_t>(seq[ini])].hIni;
        while (ini > 0 && inst.t[static_cast<size_t>(seq[ini - 1])].hIni == h) --ini;
        if (std::next_permutation(seq.begin() + static_cast<std::ptrdiff_t>(ini),
                                  seq.begin() + static_cast<std::ptrdiff_t>(fim))) {
            return true;
        }
        fim = ini;
    }
    return false;
}

std::vector<JornadaEnumerada> TodasAsJornadas(const InstanciaJornadas& inst) {
    const int n = inst.Tamanho();
    std::vector<JornadaEnumerada> r;
    for (uint32_t m = 1; m < (1u << n); ++m) {
        std::vector<int32_t> seq;
        for (int i = 0; i < n; ++i) {
            if (m & (1u << i)) seq.push_back(i);
        }
        // Instance positions are in start order, equal starts by position:
        // seq starts as the first order.
        do {
            TTripED fig;
            const int64_t c = AvaliarJornada(inst, seq, fig);
            r.push_back({seq, m, c, fig.duplaPegada != 0, JornadaValida(fig, inst.par, inst.tipoDia)});
        } while (ProximaOrdem(inst, seq));
    }
    return r;
}

// The least fObj over every partition whose parts are duties of `d` (valid
// ones with `validas`; a task with no valid duty of its own may stand alone
// anyway, as the method keeps it): a dynamic program over (tasks covered,
// split duties: MelhorParticao).
int64_t OtimoPorForcaBruta(const InstanciaJornadas& inst, const std::vector<JornadaEnumerada>& d, bool validas) {
    const int n = inst.Tamanho();
    std::vector<int64_t> custo[2];
    custo[0].assign(size_t{1} << n, kInf);
    custo[1].assign(size_t{1} << n, kInf);
    for (const JornadaEnumerada& x : d) {
        if (validas && !x.valida) continue;
        custo[x.dp][x.mascara] = std::min(custo[x.dp][x.mascara], x.custo);
    }
    if (validas) {
        for (const JornadaEnumerada& x : d) {
            const bool sozinha = (x.mascara & (x.mascara - 1)) == 0;
            if (sozinha && !x.valida) custo[x.dp][x.mascara] = std::min(custo[x.dp][x.mascara], x.custo);
        }
    }
    return MelhorParticao(inst, custo);
}

double CustoReduzido(const JornadaEnumerada& x, const TPesosED& pesos, const std::vector<double>& duais, double nu) {
    double r = static_cast<double>(x.custo) + pesos.pNTrip - (x.dp ? nu : 0.0);
    for (int32_t i : x.seq) r -= duais[static_cast<size_t>(i)];
    return r;
}

std::string Texto(const std::vector<int32_t>& v) {
    std::ostringstream o;
    for (int32_t x : v) o << x << ' ';
    return o.str();
}

// The reduced costs of the columns of each first task, least first, in
// millionths (the searches compare them up to rounding).
std::vector<std::vector<int64_t>> MelhoresPorInicio(const ResultadoPrecificacao& r, int n) {
    std::vector<std::vector<int64_t>> v(static_cast<size_t>(n));
    for (const auto& c : r.colunas) {
        v[static_cast<size_t>(c.tarefas.front())].push_back(std::llround(c.custoReduzido * 1e6));
    }
    for (auto& x : v) std::sort(x.begin(), x.end());
    return v;
}

std::vector<const TTarefa*> Ponteiros(const TEscDiaria& esc) {
    std::vector<const TTarefa*> v;
    for (const auto& trip : esc.tripulacoes) {
        for (const auto& t : trip->tarefas) v.push_back(t.get());
    }
    return v;
}

const char* const kRotulos[] = {"101.0", "101.1", "102.1", "103.0", "104.2"};

}  // namespace

std::string VerificarExato(const uint8_t* dados, size_t tamanho) {
    Bytes b(dados, tamanho);
    std::ostringstream falha;

    // Rules near the factory values, tight split limits.
    TParQztED par;
    const int32_t tNT = b.Entre(300, 420);
    par.Atribuir({{"tMEJ", b.Entre(600, 700)}, {"nTrip", 10}, {"tTTrip", b.Entre(0, 10)}, {"nMTDP", b.Entre(0, 2)},
                  {"iTRA", b.Entre(30, 60)}, {"sICRA", b.Entre(15, 30)}, {"tMT", tNT + b.Entre(60, 180)}, {"tNT", tNT},
                  {"tIDP", b.Entre(60, 150)}});
    // Weights: the point-change pair small or large, either order.
    // The time weights often 0, where labels compare most freely.
    auto ponto = [&] { return (b.U8() & 1) ? b.Entre(200, 5000) : b.Entre(0, 10); };
    auto talvez = [&](int32_t maximo) { return (b.U8() & 1) ? b.Entre(0, maximo) : 0; };
    TPesosED pesos;
    pesos.Atribuir({{"pFTEJ", talvez(60)}, {"pNTrip", b.Entre(0, 800)}, {"pTO", talvez(5)}, {"pETTT", talvez(60)},
                    {"pHE", talvez(10)}, {"pTS", b.Entre(0, 100)}, {"pTPPro", ponto()}, {"pTPPer", ponto()},
                    {"pTLPro", b.Entre(0, 100)}, {"pTLPer", b.Entre(0, 10)}, {"pTVei", b.Entre(0, 20)},
                    {"pETDP", b.Entre(0, 3000)}});
    const uint32_t opcoes = b.U8();
    const char tipo = "UUSD"[opcoes & 3];
    const bool validas = (opcoes >> 2) & 1;
    const int32_t largura = ((opcoes >> 3) & 1) ? 2 : 64;
    const bool negativos = (opcoes >> 4) & 1;
    const bool comoGrande = (opcoes >> 6) & 1;  // the run as on a large schedule
    const int n = 1 + static_cast<int>(b.U8() % 9);

    auto esc = std::make_unique<TEscDiaria>();
    esc->tipoDia = *TipoDiaDe(tipo);
    const int nTrip = 1 + static_cast<int>(b.U8() % 4);
    CriarTripulacoes(*esc, nTrip);
    int32_t anterior = 0;
    for (int i = 0; i < n; ++i) {
        const uint32_t forma = b.U8();
        int32_t ini = 5 * b.Entre(60, 220);
        if (i > 0 && (forma & 3) == 0) ini = anterior;  // a start shared with the previous task
        anterior = ini;
        const int32_t dur = (forma & 0x1C) == 0 ? 0 : (forma & 0x40) ? b.Entre(20, 90) : b.Entre(20, 320);
        const int32_t fAcu = negativos && (forma & 0x20) ? -b.Entre(1, 40) : b.Entre(0, 15);
        // Two relief points in most instances: point changes, often at a break.
        const int32_t pontos = (opcoes >> 5) & 1 ? 3 : 2;
        auto t = std::make_unique<TTarefa>(ini, ini + dur, kRotulos[b.U8() % 5], kRotulos[b.U8() % 5],
                                           b.Entre(1, 3), b.Entre(1, pontos), b.Entre(1, pontos), fAcu);
        esc->tripulacoes[b.U8() % static_cast<uint32_t>(nTrip)]->tarefas.push_back(std::move(t));
    }
    for (auto& trip : esc->tripulacoes) {
        std::stable_sort(trip->tarefas.begin(), trip->tarefas.end(),
                         [](const auto& x, const auto& y) { return x->hIni < y->hIni; });
    }
    AvaliarEscala(*esc, par, pesos);

    InstanciaJornadas inst;
    std::vector<int32_t> ordem;
    MontarInstancia(Ponteiros(*esc), par, pesos, tipo, validas, inst, ordem);
    inst.larguraMascara = largura;
    const std::vector<JornadaEnumerada> todas = TodasAsJornadas(inst);
    auto admitida = [&](const JornadaEnumerada& x) { return !validas || x.valida; };

    // 1 and 2: pricing and enumeration with random duals.
    const int rodadas = 1 + static_cast<int>(b.U8() % 3);
    for (int rodada = 0; rodada < rodadas; ++rodada) {
        std::vector<double> duais;
        for (int i = 0; i < n; ++i) duais.push_back(b.Entre(0, 2500) + 0.25 * (b.U8() % 4));
        const double nu = -static_cast<double>(b.U16() % (static_cast<uint32_t>(pesos.pETDP) + 1));
        double esperado = 0;
        for (const JornadaEnumerada& x : todas) {
            if (admitida(x)) esperado = std::min(esperado, CustoReduzido(x, pesos, duais, nu));
        }
        OpcoesPrecificacao op;
        op.maxColunas = 1 << 20;
        const ResultadoPrecificacao r = Precificar(inst, duais, nu, op);
        if (!r.completa) falha << "precificação incompleta; ";
        if (std::fabs(r.menorCustoReduzido - esperado) > 1e-6) {
            falha << "rodada " << rodada << ": menor custo reduzido " << r.menorCustoReduzido << ", esperado "
                  << esperado << "; ";
        }
        if (r.divergencias != 0) falha << "divergências " << r.divergencias << "; ";
        // By first task: the least itself from a whole search, a bound never
        // above it from one stopped after its first column (the completion
        // bound of the first tasks it left).
        std::vector<double> porInicio(static_cast<size_t>(n), 0.0);
        for (const JornadaEnumerada& x : todas) {
            if (!admitida(x)) continue;
            double& alvo = porInicio[static_cast<size_t>(x.seq.front())];
            alvo = std::min(alvo, CustoReduzido(x, pesos, duais, nu));
        }
        // A first task's search cut at the largest of its best k columns so
        // far keeps the same k best (their reduced costs) as the search that
        // keeps every label.
        OpcoesPrecificacao ok = op;
        ok.maxPorInicio = 1 + rodada;
        OpcoesPrecificacao okSem = ok;
        okSem.podarPorInicio = false;
        const ResultadoPrecificacao rk = Precificar(inst, duais, nu, ok);
        const ResultadoPrecificacao rkSem = Precificar(inst, duais, nu, okSem);
        if (MelhoresPorInicio(rk, n) != MelhoresPorInicio(rkSem, n) || rk.menorPorInicio != rkSem.menorPorInicio) {
            falha << "rodada " << rodada << ": melhores " << ok.maxPorInicio << " por tarefa diferentes com o corte; ";
        }
        // The first tasks shared among threads: the same columns in the same
        // order and the same least of every first task; stopped at a small
        // cap on labels, bounds never above the least.
        OpcoesPrecificacao opl = op;
        opl.linhas = 2 + rodada;
        opl.tarefasPorLinha = 1;
        const ResultadoPrecificacao rl = Precificar(inst, duais, nu, opl);
        bool iguais = rl.completa && rl.colunas.size() == r.colunas.size() && rl.menorPorInicio == r.menorPorInicio &&
                      rl.rotulos == r.rotulos && rl.menorCustoReduzido == r.menorCustoReduzido;
        for (size_t j = 0; iguais && j < r.colunas.size(); ++j) {
            iguais = rl.colunas[j].tarefas == r.colunas[j].tarefas &&
                     rl.colunas[j].custoReduzido == r.colunas[j].custoReduzido;
        }
        if (!iguais) falha << "rodada " << rodada << ": busca em " << opl.linhas << " linhas diferente da de uma; ";
        opl.maxRotulos = 1 + 3 * rodada;
        const ResultadoPrecificacao rc = Precificar(inst, duais, nu, opl);
        if (!rc.completa && (rc.proximoInicio < 0 || rc.proximoInicio >= n)) {
            falha << "busca em linhas parou em " << rc.proximoInicio << "; ";
        }
        for (int f = 0; f < n; ++f) {
            if (rc.menorPorInicio.size() != static_cast<size_t>(n) ||
                rc.menorPorInicio[static_cast<size_t>(f)] > porInicio[static_cast<size_t>(f)] + 1e-6) {
                falha << "busca em linhas parada: limite da tarefa " << f << " acima do menor; ";
            }
        }
        OpcoesPrecificacao op1 = op;
        op1.parcial = true;
        op1.maxColunas = 1;
        op1.inicio = rodada % n;
        const ResultadoPrecificacao p1 = Precificar(inst, duais, nu, op1);
        for (int f = 0; f < n; ++f) {
            const double v = porInicio[static_cast<size_t>(f)];
            if (r.menorPorInicio.size() != static_cast<size_t>(n) ||
                std::fabs(r.menorPorInicio[static_cast<size_t>(f)] - v) > 1e-6) {
                falha << "menor da tarefa " << f << " diferente de " << v << "; ";
            }
            if (p1.menorPorInicio.size() != static_cast<size_t>(n) || p1.menorPorInicio[static_cast<size_t>(f)] > v + 1e-6) {
                falha << "limite da tarefa " << f << " acima do menor " << v << "; ";
            }
        }

        // The threshold sits between multiples of 0.25, away from any tie.
        OpcoesPrecificacao oe;
        oe.enumerar = true;
        oe.limiar = esperado + b.Entre(0, 1500) + 0.125;
        oe.maxColunas = 1 << 22;
        const ResultadoPrecificacao e = Precificar(inst, duais, nu, oe);
        std::set<std::vector<int32_t>> achadas, devidas;
        for (const auto& c : e.colunas) {
            if (!achadas.insert(c.tarefas).second) falha << "jornada repetida " << Texto(c.tarefas) << "; ";
        }
        for (const JornadaEnumerada& x : todas) {
            if (admitida(x) && CustoReduzido(x, pesos, duais, nu) <= oe.limiar) devidas.insert(x.seq);
        }
        if (!e.completa) falha << "enumeração incompleta; ";
        if (achadas != devidas) {
            falha << "enumeração: " << achadas.size() << " duties, esperadas " << devidas.size();
            for (const auto& s : devidas) {
                if (!achadas.count(s)) {
                    falha << " (falta " << Texto(s) << ")";
                    break;
                }
            }
            for (const auto& s : achadas) {
                if (!devidas.count(s)) {
                    falha << " (sobra " << Texto(s) << ")";
                    break;
                }
            }
            falha << "; ";
        }
    }

    // 3: a whole run against the optimum over every partition.
    const int64_t otimo = OtimoPorForcaBruta(inst, todas, validas);
    std::multiset<const TTarefa*> antes;
    for (const TTarefa* t : Ponteiros(*esc)) antes.insert(t);
    const int64_t fObjAntes = esc->fObj;
    OpcoesExato oex;
    oex.tempoLimite = 60;
    oex.somenteValidas = validas;
    if (comoGrande) oex.tarefasGrande = 1;
    const ResultadoExato r = ExecutarExato(par, pesos, *esc, oex, nullptr, nullptr);
    if (!r.ok) {
        falha << "execução recusada: " << r.erro << "; ";
        return falha.str();
    }
    std::multiset<const TTarefa*> depois;
    for (const TTarefa* t : Ponteiros(*esc)) depois.insert(t);
    if (depois != antes) falha << "tarefas perdidas ou repetidas; ";
    const int64_t informado = esc->fObj;
    AvaliarEscala(*esc, par, pesos);
    if (esc->fObj != informado || esc->fObj != r.fObj) {
        falha << "fObj " << r.fObj << " reavaliado a " << esc->fObj << "; ";
    }
    if (r.limiteProvado && r.limiteInferior > otimo) {
        falha << "limite " << r.limiteInferior << " acima do ótimo " << otimo << "; ";
    }
    if (r.fObj < otimo) falha << "fObj " << r.fObj << " abaixo do ótimo " << otimo << "; ";
    if (!validas && r.fObj > fObjAntes) falha << "pior que o início: " << r.fObj << " > " << fObjAntes << "; ";
    if (r.fObj != otimo) falha << "fObj " << r.fObj << ", ótimo " << otimo << "; ";
    if (!r.limiteProvado || r.gap != 0 || r.limiteInferior != r.fObj) {
        falha << "ótimo não provado: limite " << r.limiteInferior << ", gap " << r.gap << "; ";
    }
    return falha.str();
}

}  // namespace qzt::fuzz

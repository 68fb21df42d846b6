#include "otimizacao/precificacao.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <thread>
#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "base/datahora.h"
#include "modelo/regras_tripulacao.h"

namespace qzt {

namespace {

// What a pair (v, w) adds to a duty.
struct Arco {
    int64_t custo;      // overlap, vehicle, point and line changes at their weights
    int32_t intervalo;  // hIni(w) - hFim(v)
    bool trocaPonto;
    bool linhaProibida;
    int32_t sobrep;
};

inline Arco CalcularArco(const InstanciaJornadas& inst, int32_t v, int32_t w) {
    const TarefaCompacta& a = inst.t[static_cast<size_t>(v)];
    const TarefaCompacta& b = inst.t[static_cast<size_t>(w)];
    const TParQztED& par = inst.par;
    const TPesosED& p = inst.pesos;
    Arco r{};
    r.intervalo = b.hIni - a.hFim;
    const bool trocaVeiculo = a.nVei != b.nVei;
    if (trocaVeiculo) {
        r.sobrep = r.intervalo < 0 ? par.tTTrip - r.intervalo : std::max(0, par.tTTrip - r.intervalo);
    } else {
        r.sobrep = std::max(0, -r.intervalo);
    }
    r.trocaPonto = a.pFim != b.pIni;
    int64_t linha = 0;
    if (b.lIni != a.lFim) {
        const bool grupo = MesmoGrupoCodigos(a.lFim, b.lIni);
        r.linhaProibida = !grupo;
        linha = grupo ? p.pTLPer : p.pTLPro;
    }
    r.custo = int64_t{p.pTS} * r.sobrep + (trocaVeiculo ? int64_t{p.pTVei} : 0) +
              (r.trocaPonto ? int64_t{p.pTPPro} : 0) + linha;
    return r;
}

struct Rotulo {
    int32_t v;        // last task
    int32_t pai;      // previous label, -1 at the first task
    double A;         // pairs' cost less the duals of the tasks
    int32_t I;        // idle sum
    int32_t D;        // split break (0: not split)
    uint64_t mascara; // tasks taken from the group of v's start
    uint8_t E, P, nTrocas;
    bool morto;
    int32_t f;        // first task (heuristic search)
};

}  // namespace

int64_t CustoFechamento(const TParQztED& par, const TPesosED& pesos, int32_t S, int32_t I, int32_t D, bool E,
                        bool P) {
    const int32_t duplaPegada = D > 0 ? 1 : 0;
    int32_t tEntreJorn = 1440 - S;
    if (tEntreJorn < 0) tEntreJorn = 0;
    int32_t tTrab = S - D;
    int32_t tOcioso = duplaPegada == 0 ? I + std::max(0, par.tNT + par.iTRA - tTrab)
                                       : I - D + std::max(0, par.tNT - tTrab);
    if (duplaPegada == 0) {
        if (tTrab <= par.tNT) {
            tTrab += par.iTRA;
            tOcioso -= par.iTRA;
        } else if (E) {
            if (tOcioso >= par.iTRA) {
                tOcioso -= par.iTRA;
            } else {
                tTrab += par.iTRA - tOcioso;
                tOcioso = 0;
            }
        } else if (tOcioso >= par.iTRA) {
            tTrab += par.sICRA;
            tOcioso -= par.iTRA;
        } else {
            tOcioso += par.sICRA;
            tTrab += par.sICRA + std::max(0, par.iTRA - tOcioso);
            tOcioso = std::max(0, tOcioso - par.iTRA);
        }
    }
    const int32_t hExtra =
        duplaPegada == 0 ? std::max(0, tTrab - (par.tNT + par.iTRA)) : std::max(0, tTrab - par.tNT);
    const int64_t bonus = (duplaPegada != 0 && P) ? int64_t{pesos.pTPPer} - pesos.pTPPro : 0;
    return int64_t{pesos.pTO} * tOcioso + int64_t{pesos.pHE} * hExtra +
           int64_t{pesos.pETTT} * std::max(0, tTrab - par.tMT) +
           int64_t{pesos.pFTEJ} * std::max(0, par.tMEJ - tEntreJorn) + bonus;
}

bool MontarInstancia(const std::vector<const TTarefa*>& tarefas, const TParQztED& par, const TPesosED& pesos,
                     char tipoDia, bool somenteValidas, InstanciaJornadas& inst, std::vector<int32_t>& ordem) {
    const int32_t n = static_cast<int32_t>(tarefas.size());
    ordem.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) ordem[static_cast<size_t>(i)] = i;
    std::stable_sort(ordem.begin(), ordem.end(), [&](int32_t a, int32_t b) {
        return tarefas[static_cast<size_t>(a)]->hIni < tarefas[static_cast<size_t>(b)]->hIni;
    });
    InstanciaJornadas r;
    r.par = par;
    r.pesos = pesos;
    r.tipoDia = tipoDia;
    r.somenteValidas = somenteValidas;
    std::unordered_map<std::string, int32_t> codigos;
    for (int32_t k : ordem) r.t.push_back(Compactar(*tarefas[static_cast<size_t>(k)], codigos));
    r.bloco.resize(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        if (i == 0 || r.t[static_cast<size_t>(i)].hIni != r.t[static_cast<size_t>(i - 1)].hIni) {
            r.inicioBloco.push_back(i);
        }
        r.bloco[static_cast<size_t>(i)] = static_cast<int32_t>(r.inicioBloco.size()) - 1;
    }
    r.inicioBloco.push_back(n);
    for (const auto& t : r.t) r.acumuloNegativo += std::min(0, t.fAcu);
    inst = std::move(r);
    return true;
}

int64_t AvaliarJornada(const InstanciaJornadas& inst, const std::vector<int32_t>& jornada, TTripED& figuras) {
    const auto tarefa = [&](int32_t i) -> const TarefaCompacta& {
        return inst.t[static_cast<size_t>(jornada[static_cast<size_t>(i)])];
    };
    AvaliarSequencia(tarefa, static_cast<int32_t>(jornada.size()), inst.par, inst.pesos, figuras);
    return figuras.custo;
}

bool JornadaValida(const TTripED& f, const TParQztED& par, char tipoDia) {
    return f.tEntreJorn >= par.tMEJ && f.tSobrep == 0 && f.nTPPro == 0 && f.nTLPro == 0 && f.tTrab <= par.tMT &&
           (tipoDia == 'U' || f.duplaPegada == 0);
}

namespace {

// A whole exact search spread over threads: the first tasks in search order,
// cut into groups (one slice of start times each, which share their
// completion bounds), taken one group at a time by whichever thread is free.
// Each first task's result is kept apart and merged in search order, so a
// search that ends gives what one thread gives.
struct TrabalhoParalelo {
    std::vector<int32_t> ordem;        // first tasks, in search order
    std::vector<int32_t> inicioGrupo;  // first position of each group in `ordem`, plus the end
    std::atomic<int32_t> proximoGrupo{0};
    std::atomic<bool> parar{false};
    std::atomic<int32_t> esgotadoEm{std::numeric_limits<int32_t>::max()};  // position that filled the label cap
    std::vector<char> feito;                      // by first task
    std::vector<double> menor;                    // by first task: min(0, least)
    std::vector<std::vector<ColunaJornada>> colunas;  // by first task: its best columns
};

class Pesquisa {
public:
    Pesquisa(const InstanciaJornadas& inst, const std::vector<double>& duais, double dualDP,
             const OpcoesPrecificacao& op)
        : inst_(inst), pi_(duais), dualDP_(dualDP), op_(op), n_(inst.Tamanho()) {
        const TPesosED& p = inst.pesos;
        bonusMin_ = std::min<int64_t>(0, int64_t{p.pTPPer} - p.pTPPro);
        // Slopes of the line under the work-time cost for the completion
        // bounds (see CalcularFuturo): 0 and pHE, each with its intercept.
        lambdas_ = {0.0};
        if (p.pHE > 0) lambdas_.push_back(static_cast<double>(p.pHE));
        for (double l : lambdas_) {
            const double h1 = inst.par.tNT + inst.par.iTRA, h2 = inst.par.tMT;
            constantes_.push_back(std::max(l * h1 - CustoTrabalho(h1), l * h2 - CustoTrabalho(h2)));
        }
        largura_ = std::clamp(inst.larguraMascara, 1, 64);
        penP_ = static_cast<double>(std::llabs(int64_t{p.pTPPer} - p.pTPPro));
        pGood_ = p.pTPPer <= p.pTPPro;
        iSat_ = inst.par.iTRA;
        kD_ = static_cast<double>(p.pTO) + p.pHE + p.pETTT;
        kI_ = kD_;
        for (const auto& t : inst.t) {
            if (t.fAcu < 0) iSat_ = std::numeric_limits<int32_t>::max();
        }
        porNo_.assign(static_cast<size_t>(n_), {});
        if (op_.exata) {
            cobertura_.assign(static_cast<size_t>(n_), Cobertura{});
            candidatos_.assign(static_cast<size_t>(n_), {});
        }
        MontarSucessores();
        MontarArcos();
    }

    ResultadoPrecificacao Executar() {
        ResultadoPrecificacao res;
        res.completa = op_.exata;
        if (!op_.exata) {
            ExecutarHeuristica(res);
            return res;
        }
        const int32_t inicio = n_ > 0 ? ((op_.inicio % n_) + n_) % n_ : 0;
        res.menorPorInicio.assign(static_cast<size_t>(n_), 0.0);
        std::vector<char> feito(static_cast<size_t>(n_), 0);
        for (int32_t k = 0; k < n_; ++k) {
            const int32_t f = (inicio + k) % n_;
            bool parar = (k & 7) == 0 && Parar();
            if (!parar) {
                ExecutarDe(f, res);
                parar = parou_;
            }
            if (parar) {
                res.completa = false;
                res.proximoInicio = f;
                break;
            }
            feito[static_cast<size_t>(f)] = 1;
            if (op_.parcial && static_cast<int32_t>(candidatas_.size()) >= op_.maxColunas && k + 1 < n_) {
                res.completa = false;
                res.proximoInicio = (f + 1) % n_;
                break;
            }
        }
        Concluir(res, feito);
        return res;
    }

    // One thread of a search spread over threads (TrabalhoParalelo): groups
    // of first tasks until none is left or the search stops; a stop (time,
    // interruption, the label cap) stops every thread. `res` gathers the
    // labels and divergences of this thread.
    void Trabalhar(TrabalhoParalelo& tr, ResultadoPrecificacao& res) {
        pararTodos_ = &tr.parar;
        res.menorPorInicio.assign(static_cast<size_t>(n_), 0.0);
        const int32_t grupos = static_cast<int32_t>(tr.inicioGrupo.size()) - 1;
        for (;;) {
            const int32_t g = tr.proximoGrupo.fetch_add(1);
            if (g >= grupos) return;
            for (int32_t k = tr.inicioGrupo[static_cast<size_t>(g)]; k < tr.inicioGrupo[static_cast<size_t>(g) + 1];
                 ++k) {
                const int32_t f = tr.ordem[static_cast<size_t>(k)];
                bool parar = Parar();
                const bool esgotadosAntes = res.rotulosEsgotados;
                if (!parar) {
                    menor_ = 0;
                    ExecutarDe(f, res);
                    parar = parou_;
                }
                if (parar) {
                    if (res.rotulosEsgotados && !esgotadosAntes) {
                        int32_t atual = tr.esgotadoEm.load();
                        while (k < atual && !tr.esgotadoEm.compare_exchange_weak(atual, k)) {
                        }
                    }
                    tr.parar.store(true);
                    return;
                }
                const size_t iff = static_cast<size_t>(f);
                tr.feito[iff] = 1;
                tr.menor[iff] = res.menorPorInicio[iff];
                tr.colunas[iff] = std::move(candidatas_);
                candidatas_.clear();
            }
        }
    }

    // The merge of a search spread over threads, by the thread that made the
    // work: each finished first task's columns in search order, then as
    // Concluir.
    void Reunir(TrabalhoParalelo& tr, ResultadoPrecificacao& res) {
        res.completa = true;
        res.menorPorInicio.assign(static_cast<size_t>(n_), 0.0);
        candidatas_.clear();
        menor_ = 0;
        std::vector<char> feito(static_cast<size_t>(n_), 0);
        for (size_t k = 0; k < tr.ordem.size(); ++k) {
            const size_t f = static_cast<size_t>(tr.ordem[k]);
            if (!tr.feito[f]) {
                if (res.completa) res.proximoInicio = tr.ordem[k];
                res.completa = false;
                continue;
            }
            feito[f] = 1;
            res.menorPorInicio[f] = tr.menor[f];
            menor_ = std::min(menor_, tr.menor[f]);
            for (auto& c : tr.colunas[f]) candidatas_.push_back(std::move(c));
        }
        // A first task that filled the label cap is where the search stopped
        // (the caller goes on past it).
        const int32_t esgotado = tr.esgotadoEm.load();
        if (esgotado < static_cast<int32_t>(tr.ordem.size())) res.proximoInicio = tr.ordem[static_cast<size_t>(esgotado)];
        Concluir(res, feito);
    }

    // The end of an exact search: the best columns, and for the first tasks
    // not searched to the end the completion bound of their first label.
    void Concluir(ResultadoPrecificacao& res, const std::vector<char>& feito) {
        std::stable_sort(candidatas_.begin(), candidatas_.end(),
                  [](const ColunaJornada& a, const ColunaJornada& b) { return a.custoReduzido < b.custoReduzido; });
        if (op_.enumerar && static_cast<int32_t>(candidatas_.size()) > op_.maxColunas) res.completa = false;
        if (static_cast<int32_t>(candidatas_.size()) > op_.maxColunas) {
            candidatas_.resize(static_cast<size_t>(op_.maxColunas));
        }
        res.colunas = std::move(candidatas_);
        res.menorCustoReduzido = std::min(0.0, menor_);
        // A first task the search did not finish: the completion bound of
        // its first label bounds every duty it starts (the test of Podar).
        // Wide slices keep this to a few passes over the arcs.
        larguraFatia_ = 120;
        fatiaFuturo_ = std::numeric_limits<int32_t>::min();
        for (int32_t f = 0; f < n_; ++f) {
            if (feito[static_cast<size_t>(f)]) continue;
            CalcularFuturo(f);
            const double lb = LimiteCompletar(f, -pi_[static_cast<size_t>(f)], inst_.t[static_cast<size_t>(f)].fAcu, 0);
            res.menorPorInicio[static_cast<size_t>(f)] = std::min(0.0, lb);
        }
        // A listing records only the duties under its threshold.
        res.limitePorInicio = !op_.enumerar;
    }

private:
    bool Parar() {
        if (pararTodos_ != nullptr && pararTodos_->load(std::memory_order_relaxed)) return parou_ = true;
        if (op_.eventos) op_.eventos();
        if (op_.interromper != nullptr && *op_.interromper != 0) return parou_ = true;
        if (op_.prazoDias > 0 && AgoraDias() > op_.prazoDias) return parou_ = true;
        return false;
    }

    // The mask bit of task w in its group of equal starts.
    uint64_t Bit(int32_t w) const {
        const int32_t ini = inst_.inicioBloco[static_cast<size_t>(inst_.bloco[static_cast<size_t>(w)])];
        return uint64_t{1} << ((w - ini) % largura_);
    }
    // Does the group hold more tasks than the mask holds exactly?
    bool GrupoLargo(int32_t w) const {
        const int32_t b = inst_.bloco[static_cast<size_t>(w)];
        return inst_.inicioBloco[static_cast<size_t>(b) + 1] - inst_.inicioBloco[static_cast<size_t>(b)] > largura_;
    }
    // Has the label `id` (ending in w's group) taken task w?
    bool Tomada(int32_t id, int32_t w) const {
        if ((rot_[static_cast<size_t>(id)].mascara & Bit(w)) == 0) return false;
        if (!GrupoLargo(w)) return true;
        const int32_t b = inst_.bloco[static_cast<size_t>(w)];
        for (int32_t k = id; k >= 0 && inst_.bloco[static_cast<size_t>(rot_[static_cast<size_t>(k)].v)] == b;
             k = rot_[static_cast<size_t>(k)].pai) {
            if (rot_[static_cast<size_t>(k)].v == w) return true;
        }
        return false;
    }
    // Is the arc v -> w open to the search (the order of the tasks is checked
    // by the caller)?
    bool ArcoAberto(const Arco& a, int32_t v, int32_t w) const {
        if (!inst_.somenteValidas) return true;
        const TParQztED& par = inst_.par;
        (void)v;
        if (a.sobrep > 0 || a.linhaProibida) return false;
        if (inst_.tipoDia != 'U' && a.intervalo > par.tIDP) return false;
        (void)w;
        return true;
    }

    void MontarSucessores() {
        if (op_.exata) return;
        // Heuristic: from each task, the next few tasks that start after it
        // ends, and the next few after a split break.
        const int32_t K = 15;
        suc_.assign(static_cast<size_t>(n_), {});
        for (int32_t v = 0; v < n_; ++v) {
            const int32_t fim = inst_.t[static_cast<size_t>(v)].hFim;
            int32_t c1 = 0, c2 = 0;
            for (int32_t w = inst_.inicioBloco[static_cast<size_t>(inst_.bloco[static_cast<size_t>(v)]) + 1];
                 w < n_ && (c1 < K || c2 < K); ++w) {
                const int32_t gap = inst_.t[static_cast<size_t>(w)].hIni - fim;
                if (gap < 0) continue;
                const Arco a = CalcularArco(inst_, v, w);
                if (!ArcoAberto(a, v, w)) continue;
                if (gap <= inst_.par.tIDP) {
                    if (c1 < K) {
                        suc_[static_cast<size_t>(v)].push_back(w);
                        ++c1;
                    }
                } else if (c2 < K) {
                    suc_[static_cast<size_t>(v)].push_back(w);
                    ++c2;
                }
            }
        }
    }

    // The reduced arc costs (arc cost less the dual of w; +inf when closed)
    // of the exact search, kept in a matrix while it fits in a few tens of MB.
    void MontarArcos() {
        if (!op_.exata || n_ > 3000) return;
        arcos_.assign(static_cast<size_t>(n_) * static_cast<size_t>(n_), kFechado);
        for (int32_t v = 0; v < n_; ++v) {
            const int32_t ini = inst_.inicioBloco[static_cast<size_t>(inst_.bloco[static_cast<size_t>(v)])];
            for (int32_t w = ini; w < n_; ++w) {
                if (w == v) continue;
                arcos_[Pos(v, w)] = ArcoReduzido(v, w);
            }
        }
    }
    size_t Pos(int32_t v, int32_t w) const { return static_cast<size_t>(v) * static_cast<size_t>(n_) + static_cast<size_t>(w); }
    double ArcoReduzido(int32_t v, int32_t w) const {
        const Arco a = CalcularArco(inst_, v, w);
        if (!ArcoAberto(a, v, w)) return kFechado;
        return static_cast<double>(a.custo) - pi_[static_cast<size_t>(w)];
    }
    double Reduzido(int32_t v, int32_t w) const { return arcos_.empty() ? ArcoReduzido(v, w) : arcos_[Pos(v, w)]; }

    // Completion bounds, for duties that start with task f: for a label at v,
    // lower bounds on what the arcs and duals after v and the closing term
    // add. The closing term is bounded below by parts that add up along the
    // duty (I: idle sum, S: spread, D: split break, W: work time):
    //   - idle: pTO * (I - iTRA) for a duty that is not split, pTO * (I - D)
    //     for a split one (its break is one of its gaps);
    //   - work: W >= S without a split, W = S - D with one; the overtime and
    //     excess-work costs, a nondecreasing convex function of W, are paid
    //     exactly at the last task without a split and, with one, never below
    //     the line lambda * W - c(lambda) for each slope lambda of lambdas_;
    //   - the rest lacking between duties at the last task, and the
    //     point-change bonus at its least; the other terms are never below 0.
    // A duty's break is a gap of the label's past or of its rest; so each
    // label at v takes the least of
    //   fU_[v]            no break (idle and work charged in full, the work
    //                     cost exact at the last task), less pTO * iTRA;
    //   f1_[k][v]         the break behind (idle charged in full, the work on
    //                     the line k), less (pTO + lambda) * D;
    //   f0_[k][v]         the break ahead: any one later gap free of idle and
    //                     work.
    // The first task counts only through its start S, which a later start
    // never raises: the bounds are made once per slice of start times (ten
    // minutes) with the slice's latest start, and serve every first task of
    // the slice. Tasks that start together may follow one another in any
    // order: each other one of them is entered at its cheapest arc from the
    // group at least.
    void CalcularFuturo(int32_t f) {
        const size_t nn = static_cast<size_t>(n_);
        const size_t K = lambdas_.size();
        if (fU_.size() != nn) {
            fU_.assign(nn, 0.0);
            f1_.assign(K, std::vector<double>(nn, 0.0));
            f0_.assign(K, std::vector<double>(nn, 0.0));
            f0Max_.assign(nn, 0.0);
            sU_.assign(nn, 0.0);
            s1_.assign(K, std::vector<double>(nn, 0.0));
            s0_.assign(K, std::vector<double>(nn, 0.0));
            entrada_.assign(nn, 0.0);
        }
        auto fatia = [&](int32_t i) {
            const int32_t h = inst_.t[static_cast<size_t>(i)].hIni;
            return h >= 0 ? h / larguraFatia_ : -((larguraFatia_ - 1 - h) / larguraFatia_);
        };
        const int32_t essa = fatia(f);
        if (essa == fatiaFuturo_ && inst_.bloco[static_cast<size_t>(f)] >= blocoFuturo_) return;
        int32_t ultima = f;
        while (ultima + 1 < n_ && fatia(ultima + 1) == essa) ++ultima;
        fatiaFuturo_ = essa;
        blocoFuturo_ = inst_.bloco[static_cast<size_t>(f)];
        const int32_t h0 = inst_.t[static_cast<size_t>(ultima)].hIni;
        const TParQztED& par = inst_.par;
        const double pTO = inst_.pesos.pTO;
        auto descanso = [&](int32_t S) {
            const int32_t tEJ = std::max(0, 1440 - S);
            return static_cast<double>(inst_.pesos.pFTEJ) * std::max(0, par.tMEJ - tEJ);
        };
        const int32_t nb = static_cast<int32_t>(inst_.inicioBloco.size()) - 1;
        const int32_t bf = inst_.bloco[static_cast<size_t>(f)];
        double m1[2], m0[2], melhor1[2], melhor0[2];
        for (int32_t b = nb - 1; b >= bf; --b) {
            const int32_t ini = inst_.inicioBloco[static_cast<size_t>(b)];
            const int32_t fimB = inst_.inicioBloco[static_cast<size_t>(b) + 1];
            double melhorU = std::numeric_limits<double>::infinity(), somaEntrada = 0;
            for (size_t k = 0; k < K; ++k) melhor1[k] = melhor0[k] = melhorU;
            for (int32_t v = ini; v < fimB; ++v) {
                const TarefaCompacta& tv = inst_.t[static_cast<size_t>(v)];
                const int32_t S = tv.hFim - h0;
                const double fim = descanso(S);
                double mU = fim + CustoTrabalho(S);
                for (size_t k = 0; k < K; ++k) m1[k] = m0[k] = fim + lambdas_[k] * S - constantes_[k];
                for (int32_t w = fimB; w < n_; ++w) {
                    const double a = Reduzido(v, w);
                    if (a >= kFechado) continue;
                    const TarefaCompacta& tw = inst_.t[static_cast<size_t>(w)];
                    const int32_t folga = std::max(0, tw.hIni - tv.hFim);
                    const double semIntervalo = a + pTO * tw.fAcu;
                    const double cheio = semIntervalo + pTO * folga;
                    const size_t iw = static_cast<size_t>(w);
                    mU = std::min(mU, cheio + fU_[iw]);
                    for (size_t k = 0; k < K; ++k) {
                        m1[k] = std::min(m1[k], cheio + f1_[k][iw]);
                        m0[k] = std::min(m0[k], std::min(cheio + f0_[k][iw],
                                                         semIntervalo - lambdas_[k] * folga + f1_[k][iw]));
                    }
                }
                const size_t iv = static_cast<size_t>(v);
                sU_[iv] = mU;
                melhorU = std::min(melhorU, mU);
                for (size_t k = 0; k < K; ++k) {
                    s1_[k][iv] = m1[k];
                    s0_[k][iv] = m0[k];
                    melhor1[k] = std::min(melhor1[k], m1[k]);
                    melhor0[k] = std::min(melhor0[k], m0[k]);
                }
                if (fimB - ini > 1) {
                    // The cheapest way into v from another task of the group.
                    double e = kFechado;
                    for (int32_t u = ini; u < fimB; ++u) {
                        if (u != v) e = std::min(e, Reduzido(u, v));
                    }
                    entrada_[iv] = e >= kFechado ? 0.0 : std::min(0.0, e + pTO * tv.fAcu);
                    somaEntrada += entrada_[iv];
                }
            }
            for (int32_t v = ini; v < fimB; ++v) {
                const size_t iv = static_cast<size_t>(v);
                if (fimB - ini == 1) {
                    fU_[iv] = sU_[iv];
                    for (size_t k = 0; k < K; ++k) {
                        f1_[k][iv] = s1_[k][iv];
                        f0_[k][iv] = s0_[k][iv];
                    }
                } else {
                    const double outros = somaEntrada - entrada_[iv];
                    fU_[iv] = std::min(sU_[iv], outros + melhorU);
                    for (size_t k = 0; k < K; ++k) {
                        f1_[k][iv] = std::min(s1_[k][iv], outros + melhor1[k]);
                        f0_[k][iv] = std::min(s0_[k][iv], outros + melhor0[k]);
                    }
                }
                double m = f0_[0][iv];
                for (size_t k = 1; k < K; ++k) m = std::max(m, f0_[k][iv]);
                f0Max_[iv] = m;
            }
        }
    }

    // The overtime and excess-work costs of a work time W.
    double CustoTrabalho(double W) const {
        const TParQztED& par = inst_.par;
        return static_cast<double>(inst_.pesos.pHE) * std::max(0.0, W - (par.tNT + par.iTRA)) +
               static_cast<double>(inst_.pesos.pETTT) * std::max(0.0, W - par.tMT);
    }

    // A lower bound on the reduced cost of every duty that extends a label at
    // v with pairs' cost less duals A, idle sum I and split break D (0: not
    // split), from the completion bounds of CalcularFuturo.
    double LimiteCompletar(int32_t v, double A, int32_t I, int32_t D) const {
        const double pTO = inst_.pesos.pTO;
        return A + static_cast<double>(inst_.pesos.pNTrip) + static_cast<double>(bonusMin_) + pTO * I +
               Resto(v, D);
    }
    // The part of LimiteCompletar after the label's own figures: the rest of
    // the day from v with a split break D (0: none); never higher for a
    // larger break.
    double Resto(int32_t v, int32_t D) const {
        const size_t iv = static_cast<size_t>(v);
        const double pTO = inst_.pesos.pTO;
        if (D <= 0) return std::min(fU_[iv] - pTO * inst_.par.iTRA, f0Max_[iv]);
        double resto = -std::numeric_limits<double>::infinity();
        for (size_t k = 0; k < lambdas_.size(); ++k) {
            resto = std::max(resto, std::min(f1_[k][iv] - (pTO + lambdas_[k]) * D, f0_[k][iv]));
        }
        return resto;
    }

    // The arcs worth trying from the labels at v of one block's pass. A
    // label at v passes the arc test to w only when
    //     a(v, w) + pTO * (gap + layover of w) + pNTrip + bonus + Resto(w, D')
    //         < Corte - A - pTO * I,
    // whose right side is the label's limiar; the break D' it would carry is
    // its own or the gap, whichever is larger (a gap that splits). Over the
    // labels at v at the start of the pass, the largest limiar, the largest
    // break and whether any is unsplit bound that left side from below for
    // each w (Resto falls with the break), so the w that pass for no such
    // label are left out of the list: a label they cover scans only the list,
    // in the same order, and makes the same labels. The cut only falls during
    // a first task's search; a label made later in the pass (a tied task) that
    // they do not cover scans every arc.
    void PrepararBloco(const std::vector<int32_t>& fila) {
        ++passo_;
        const double pTO = inst_.pesos.pTO;
        const double corte = Corte();
        for (int32_t id : fila) {
            const Rotulo& r = rot_[static_cast<size_t>(id)];
            if (r.morto) continue;
            const size_t iv = static_cast<size_t>(r.v);
            Cobertura& c = cobertura_[iv];
            if (c.passo != passo_) c = Cobertura{passo_, -1, -std::numeric_limits<double>::infinity(), 0, false, false};
            c.limiar = std::max(c.limiar, corte - r.A - pTO * r.I);
            if (r.D > 0) {
                c.comPausa = true;
                c.pausaMax = std::max(c.pausaMax, r.D);
            } else {
                c.semPausa = true;
            }
        }
    }
    // Is label r at v covered by its pass's list (see PrepararBloco)?
    bool Coberto(const Rotulo& r) const {
        const Cobertura& c = cobertura_[static_cast<size_t>(r.v)];
        if (c.passo != passo_) return false;
        if (Corte() - r.A - static_cast<double>(inst_.pesos.pTO) * r.I > c.limiar) return false;
        return r.D > 0 ? c.comPausa && r.D <= c.pausaMax : c.semPausa;
    }
    // The list of the arcs from v that pass for some label its pass covers
    // (with a margin for the rounding of the other order of the sums).
    const std::vector<int32_t>& Candidatos(int32_t v) {
        const size_t iv = static_cast<size_t>(v);
        Cobertura& c = cobertura_[iv];
        std::vector<int32_t>& lista = candidatos_[iv];
        if (c.montada == passo_) return lista;
        c.montada = passo_;
        lista.clear();
        const double pTO = inst_.pesos.pTO;
        const double fixo = static_cast<double>(inst_.pesos.pNTrip) + static_cast<double>(bonusMin_);
        const int32_t fimV = inst_.t[iv].hFim;
        const int32_t fimBv = inst_.inicioBloco[static_cast<size_t>(inst_.bloco[iv]) + 1];
        for (int32_t w = fimBv; w < n_; ++w) {
            const double a = Reduzido(v, w);
            if (a >= kFechado) continue;
            const TarefaCompacta& tw = inst_.t[static_cast<size_t>(w)];
            const int32_t intervalo = tw.hIni - fimV;
            const int32_t pausa = intervalo > inst_.par.tIDP ? intervalo : 0;
            double resto = std::numeric_limits<double>::infinity();
            if (c.semPausa) resto = Resto(w, pausa);
            if (c.comPausa) resto = std::min(resto, Resto(w, std::max(c.pausaMax, pausa)));
            const double lado = a + pTO * (std::max(0, intervalo) + tw.fAcu) + fixo + resto;
            if (lado < c.limiar + 1e-7 * (1.0 + std::fabs(lado) + std::fabs(c.limiar))) lista.push_back(w);
        }
        return lista;
    }

    // The heuristic search: one pass over the tasks in order with the labels
    // of every first task together, at most a few labels per task (the ones
    // that would close cheapest), along the short arcs only.
    void ExecutarHeuristica(ResultadoPrecificacao& res) {
        constexpr size_t kPorTarefa = 12;
        rot_.clear();
        std::vector<std::vector<std::pair<double, int32_t>>> noh(static_cast<size_t>(n_));
        std::vector<std::pair<double, int32_t>> fechadas;
        auto colocar = [&](const Rotulo& r) {
            const double fecha = Fechar(r, r.f);
            auto& l = noh[static_cast<size_t>(r.v)];
            if (l.size() >= kPorTarefa) {
                auto pior = std::max_element(l.begin(), l.end());
                if (pior->first <= fecha) return;
                *pior = {fecha, static_cast<int32_t>(rot_.size())};
            } else {
                l.emplace_back(fecha, static_cast<int32_t>(rot_.size()));
            }
            rot_.push_back(r);
        };
        for (int32_t v = 0; v < n_; ++v) {
            if ((v & 63) == 0 && Parar()) break;
            const TarefaCompacta& tv = inst_.t[static_cast<size_t>(v)];
            Rotulo r0{v, -1, -pi_[static_cast<size_t>(v)], tv.fAcu, 0, 0, 0, 0, 0, false, v};
            colocar(r0);
            const auto daTarefa = noh[static_cast<size_t>(v)];
            for (const auto& [fecha, id] : daTarefa) {
                if (fecha < -1e-6) fechadas.emplace_back(fecha, id);
                for (int32_t w : suc_[static_cast<size_t>(v)]) {
                    Rotulo n{};
                    const Rotulo r = rot_[static_cast<size_t>(id)];
                    if (!Extensao(r, id, w, r.f, n)) continue;
                    colocar(n);
                }
            }
        }
        std::sort(fechadas.begin(), fechadas.end());
        std::vector<int32_t> porInicio(static_cast<size_t>(n_), 0);
        for (const auto& [fecha, id] : fechadas) {
            if (static_cast<int32_t>(candidatas_.size()) >= op_.maxColunas) break;
            const int32_t f = rot_[static_cast<size_t>(id)].f;
            if (porInicio[static_cast<size_t>(f)] >= op_.maxPorInicio) continue;
            std::vector<int32_t> jornada = Caminho(id);
            TTripED fig;
            ColunaJornada c;
            c.custo = AvaliarJornada(inst_, jornada, fig);
            if (inst_.somenteValidas && !JornadaValida(fig, inst_.par, inst_.tipoDia)) continue;
            c.duplaPegada = fig.duplaPegada != 0;
            c.custoReduzido = static_cast<double>(c.custo) + inst_.pesos.pNTrip - SomaDuais(jornada) -
                              (c.duplaPegada ? dualDP_ : 0.0);
            if (std::fabs(c.custoReduzido - fecha) > 1e-6 * (1.0 + std::fabs(fecha))) ++res.divergencias;
            if (c.custoReduzido >= -1e-6) continue;
            c.tarefas = std::move(jornada);
            ++porInicio[static_cast<size_t>(f)];
            menor_ = std::min(menor_, c.custoReduzido);
            candidatas_.push_back(std::move(c));
        }
        res.rotulos = static_cast<int64_t>(rot_.size());
        res.colunas = std::move(candidatas_);
        res.menorCustoReduzido = std::min(0.0, menor_);
    }

    // The label that extends label r (index id, first task f) to task w;
    // false when the arc is closed.
    bool Extensao(const Rotulo& r, int32_t id, int32_t w, int32_t f, Rotulo& n) const {
        const int32_t v = r.v;
        const Arco a = CalcularArco(inst_, v, w);
        if (!ArcoAberto(a, v, w)) return false;
        const TarefaCompacta& tw = inst_.t[static_cast<size_t>(w)];
        const int32_t h0 = inst_.t[static_cast<size_t>(f)].hIni;
        if (inst_.somenteValidas && tw.hFim - h0 > 1440 - inst_.par.tMEJ) return false;
        n.v = w;
        n.pai = id;
        n.A = r.A + static_cast<double>(a.custo) - pi_[static_cast<size_t>(w)];
        n.I = r.I + std::max(0, a.intervalo) + tw.fAcu;
        n.D = r.D;
        n.P = r.P;
        if (a.intervalo > inst_.par.tIDP) {
            if (a.intervalo > r.D) {
                n.D = a.intervalo;
                n.P = a.trocaPonto;
            } else if (a.intervalo == r.D) {
                n.P = static_cast<uint8_t>(r.P | a.trocaPonto);
            }
        }
        n.E = static_cast<uint8_t>(r.E | (a.intervalo >= inst_.par.sICRA));
        n.nTrocas = static_cast<uint8_t>(std::min(2, r.nTrocas + (a.trocaPonto ? 1 : 0)));
        if (inst_.somenteValidas && n.nTrocas > 1) return false;
        const int32_t bv = inst_.bloco[static_cast<size_t>(v)];
        const int32_t bw = inst_.bloco[static_cast<size_t>(w)];
        n.mascara = bw == bv ? (r.mascara | Bit(w)) : Bit(w);
        n.morto = false;
        n.f = r.f;
        return true;
    }

    // Does label a cost no more than label b after every extension? (a and
    // b are labels ia and ib; b may not be stored yet: ib = -1, its tied
    // tasks those of its parent plus its own task.)
    bool Domina(const Rotulo& a, int32_t ia, const Rotulo& b, int32_t ib) const {
        if ((a.mascara & ~b.mascara) != 0) return false;
        if (GrupoLargo(a.v)) {
            const int32_t g = inst_.bloco[static_cast<size_t>(a.v)];
            auto deB = [&](int32_t w) {
                if (ib >= 0) return Tomada(ib, w);
                return w == b.v || (b.pai >= 0 && inst_.bloco[static_cast<size_t>(rot_[static_cast<size_t>(b.pai)].v)] == g &&
                                    Tomada(b.pai, w));
            };
            for (int32_t k = ia; k >= 0 && inst_.bloco[static_cast<size_t>(rot_[static_cast<size_t>(k)].v)] == g;
                 k = rot_[static_cast<size_t>(k)].pai) {
                if (!deB(rot_[static_cast<size_t>(k)].v)) return false;
            }
        }
        if (a.E < b.E) return false;
        const bool sa = a.D > 0, sb = b.D > 0;
        if (sa != sb) return false;
        if (inst_.somenteValidas && a.nTrocas != b.nTrocas) return false;
        double extra = 0;
        if (sa) {
            if (inst_.somenteValidas) {
                // Validity depends on the work time (S - D) and on where the
                // point change sits: only a larger break is surely no worse.
                if (a.D < b.D) return false;
                if (a.nTrocas > 0 && (a.D != b.D || a.P != b.P)) return false;
            }
            // The split cost falls with the break by at most kD a minute; the
            // break only grows, to the same value for both once an extension
            // passes it.
            if (a.D < b.D) extra += kD_ * (b.D - a.D);
            // The bonus at the break: a later gap between the two breaks
            // resets a's value, so a's favourable value only counts with a
            // break at least as large as b's.
            const bool favoravel = pGood_ ? a.P != 0 : a.P == 0;
            if (!((a.D >= b.D && favoravel) || (a.D == b.D && a.P == b.P))) extra += penP_;
            extra += static_cast<double>(inst_.pesos.pTO) * (a.I - b.I);
        } else if (a.I >= iSat_ && b.I >= iSat_) {
            extra += static_cast<double>(inst_.pesos.pTO) * (a.I - b.I);
        } else if (a.I != b.I) {
            // Below iTRA the unsplit closing cost moves with the idle sum by at
            // most kI a minute, plus one step of pTO * sICRA where the virtual
            // task stops taking the continuous rest; a validity that may
            // depend on it is not compared.
            if (inst_.somenteValidas || iSat_ == std::numeric_limits<int32_t>::max()) return false;
            extra += kI_ * std::abs(a.I - b.I) + static_cast<double>(inst_.pesos.pTO) * inst_.par.sICRA;
        }
        return a.A + extra <= b.A;
    }

    // Inserts label `r` at its task unless dominated; returns its index or -1.
    // The labels at a task are kept in order of A + pTO * I: a label that
    // dominates another never has a larger one (every case of Domina adds at
    // least pTO times the difference of the idle sums to A), so only the
    // labels up to the new one's figure are tried against it, and only those
    // from it on are tried for it to dominate (with a margin for rounding).
    int32_t Inserir(const Rotulo& r) {
        auto& lista = porNo_[static_cast<size_t>(r.v)];
        if (op_.enumerar) {
            // Every duty below the threshold is wanted: no dominance, and so
            // no list.
            const int32_t id = static_cast<int32_t>(rot_.size());
            rot_.push_back(r);
            return id;
        }
        const double chave = Chave(r);
        const double folga = 1e-7 * (1.0 + std::fabs(chave));
        for (const Entrada& e : lista) {
            if (e.chave > chave + folga) break;
            if (Domina(e.r, e.id, r, -1)) return -1;
        }
        const int32_t id = static_cast<int32_t>(rot_.size());
        rot_.push_back(r);  // stored first: the dominance walks its path
        const auto desde = std::lower_bound(lista.begin(), lista.end(), chave - folga,
                                            [](const Entrada& e, double c) { return e.chave < c; });
        size_t j = static_cast<size_t>(desde - lista.begin());
        for (size_t k = j; k < lista.size(); ++k) {
            if (Domina(r, id, lista[k].r, lista[k].id)) {
                rot_[static_cast<size_t>(lista[k].id)].morto = true;
                continue;
            }
            lista[j++] = lista[k];
        }
        lista.resize(j);
        if (!op_.exata && static_cast<int32_t>(lista.size()) >= 6) {
            // Heuristic: keep the cheapest few.
            size_t pior = 0;
            for (size_t k = 1; k < lista.size(); ++k) {
                if (lista[k].r.A > lista[pior].r.A) pior = k;
            }
            if (lista[pior].r.A <= r.A) {
                rot_.pop_back();
                return -1;
            }
            rot_[static_cast<size_t>(lista[pior].id)].morto = true;
            lista.erase(lista.begin() + static_cast<std::ptrdiff_t>(pior));
        }
        const auto onde = std::upper_bound(lista.begin(), lista.end(), chave,
                                           [](double c, const Entrada& e) { return c < e.chave; });
        lista.insert(onde, Entrada{r, chave, id});
        tocados_.push_back(r.v);
        return id;
    }
    double Chave(const Rotulo& r) const { return r.A + static_cast<double>(inst_.pesos.pTO) * r.I; }

    // The reduced cost of closing label r as a duty.
    double Fechar(const Rotulo& r, int32_t f) const {
        const int32_t S = inst_.t[static_cast<size_t>(r.v)].hFim - inst_.t[static_cast<size_t>(f)].hIni;
        const int64_t c = CustoFechamento(inst_.par, inst_.pesos, S, r.I, r.D, r.E != 0, r.P != 0);
        return r.A + static_cast<double>(c) + static_cast<double>(inst_.pesos.pNTrip) - (r.D > 0 ? dualDP_ : 0.0);
    }

    bool Podar(const Rotulo& r) const { return LimiteCompletar(r.v, r.A, r.I, r.D) >= Corte(); }
    // Reduced costs below this lead somewhere: 0, or the enumeration's threshold.
    double Limiar() const { return op_.enumerar ? op_.limiar + 1e-6 : 0.0; }
    // A label whose completion bound reaches this leads to no duty that
    // matters: the threshold, or, once the search of the current first task
    // holds maxPorInicio columns, the largest reduced cost among them. Only
    // those columns are kept of that first task, and a duty priced at or above
    // the largest of them would not displace it; the least of the first task
    // is among them, so it stays exact.
    double Corte() const { return std::min(Limiar() - 1e-9, corteInicio_); }
    // A column of reduced cost rc joins the current first task's best.
    void AnotarMelhor(double rc) {
        if (op_.enumerar || !op_.podarPorInicio || op_.maxPorInicio <= 0) return;
        const size_t k = static_cast<size_t>(op_.maxPorInicio);
        if (melhoresInicio_.size() < k) {
            melhoresInicio_.push_back(rc);
            std::push_heap(melhoresInicio_.begin(), melhoresInicio_.end());
        } else if (rc < melhoresInicio_.front()) {
            std::pop_heap(melhoresInicio_.begin(), melhoresInicio_.end());
            melhoresInicio_.back() = rc;
            std::push_heap(melhoresInicio_.begin(), melhoresInicio_.end());
        }
        if (melhoresInicio_.size() == k) corteInicio_ = melhoresInicio_.front();
    }

    // Closes label `id` (first task f) as a duty: a listing keeps every duty
    // at most its threshold, a pricing the duties below zero (evaluating the
    // others too when only valid duties count, so that the least is a valid
    // one).
    void Registrar(int32_t id, int32_t f, ResultadoPrecificacao& res, int32_t& noInicio) {
        const double rc = Fechar(rot_[static_cast<size_t>(id)], f);
        if (op_.enumerar ? rc > op_.limiar + 1e-6 : (!inst_.somenteValidas && rc >= -1e-6)) {
            if (!op_.enumerar) menor_ = std::min(menor_, rc);
            return;
        }
        // A duty no cheaper than the first task's best few so far would not
        // be kept (see Corte): only its reduced cost counts.
        if (!op_.enumerar && !inst_.somenteValidas && rc >= corteInicio_) {
            menor_ = std::min(menor_, rc);
            return;
        }
        ColunaJornada c;
        c.tarefas = Caminho(id);
        TTripED fig;
        c.custo = AvaliarJornada(inst_, c.tarefas, fig);
        if (inst_.somenteValidas && !JornadaValida(fig, inst_.par, inst_.tipoDia)) return;
        menor_ = std::min(menor_, rc);
        if (!op_.enumerar && rc >= -1e-6) return;
        c.duplaPegada = fig.duplaPegada != 0;
        c.custoReduzido = rc;
        if (!op_.enumerar) {
            // The crew rules' figure, held against the search's.
            c.custoReduzido = static_cast<double>(c.custo) + inst_.pesos.pNTrip - SomaDuais(c.tarefas) -
                              (c.duplaPegada ? dualDP_ : 0.0);
            if (std::fabs(c.custoReduzido - rc) > 1e-6 * (1.0 + std::fabs(rc))) ++res.divergencias;
        }
        ++noInicio;
        AnotarMelhor(rc);
        doInicio_.push_back(std::move(c));
    }

    // The tasks of the duty that label `id` ends, from its first.
    std::vector<int32_t> Caminho(int32_t id) const {
        std::vector<int32_t> jornada;
        for (int32_t k = id; k >= 0; k = rot_[static_cast<size_t>(k)].pai) {
            jornada.push_back(rot_[static_cast<size_t>(k)].v);
        }
        std::reverse(jornada.begin(), jornada.end());
        return jornada;
    }

    double SomaDuais(const std::vector<int32_t>& d) const {
        double s = 0;
        for (int32_t k : d) s += pi_[static_cast<size_t>(k)];
        return s;
    }

    void ExecutarDe(int32_t f, ResultadoPrecificacao& res) {
        doInicio_.clear();
        melhoresInicio_.clear();
        corteInicio_ = std::numeric_limits<double>::infinity();
        const double antes = menor_;
        menor_ = 0;
        BuscarDe(f, res);
        res.menorPorInicio[static_cast<size_t>(f)] = std::min(0.0, menor_);
        menor_ = std::min(antes, menor_);
        // The best few duties that start with f.
        std::sort(doInicio_.begin(), doInicio_.end(),
                  [](const ColunaJornada& a, const ColunaJornada& b) { return a.custoReduzido < b.custoReduzido; });
        if (!op_.enumerar && static_cast<int32_t>(doInicio_.size()) > op_.maxPorInicio) {
            doInicio_.resize(static_cast<size_t>(op_.maxPorInicio));
        }
        for (auto& c : doInicio_) candidatas_.push_back(std::move(c));
    }

    void BuscarDe(int32_t f, ResultadoPrecificacao& res) {
        CalcularFuturo(f);
        for (int32_t v : tocados_) porNo_[static_cast<size_t>(v)].clear();
        tocados_.clear();
        rot_.clear();
        const TarefaCompacta& tf = inst_.t[static_cast<size_t>(f)];
        const int32_t bf = inst_.bloco[static_cast<size_t>(f)];
        Rotulo r0{f, -1, -pi_[static_cast<size_t>(f)], tf.fAcu, 0, Bit(f), 0, 0, 0, false, f};
        int32_t noInicio = 0;
        const int32_t id0 = Inserir(r0);
        Registrar(id0, f, res, noInicio);
        // Labels are extended block by block; within a block, in the order made.
        const int32_t nb = static_cast<int32_t>(inst_.inicioBloco.size()) - 1;
        std::vector<std::vector<int32_t>>& pend = pendentes_;
        if (static_cast<int32_t>(pend.size()) < nb) pend.resize(static_cast<size_t>(nb));
        pend[static_cast<size_t>(bf)].push_back(id0);
        int64_t passos = 0;
        for (int32_t b = bf; b < nb; ++b) {
            auto& fila = pend[static_cast<size_t>(b)];
            PrepararBloco(fila);
            for (size_t q = 0; q < fila.size(); ++q) {
                const int32_t id = fila[q];
                if (rot_[static_cast<size_t>(id)].morto) continue;
                if ((((++passos) & 1023) == 0 && Parar()) || Esgotado(res)) {
                    for (int32_t bb = b; bb < nb; ++bb) pend[static_cast<size_t>(bb)].clear();
                    return;
                }
                Estender(id, f, res, noInicio);
            }
            fila.clear();
        }
        res.rotulos += static_cast<int64_t>(rot_.size());
    }

    // The cap on labels (or, enumerating, on columns) reached: the search
    // stops incomplete.
    bool Esgotado(ResultadoPrecificacao& res) {
        const bool rotulos = static_cast<int64_t>(rot_.size()) >= op_.maxRotulos;
        const bool colunas = op_.enumerar && static_cast<int64_t>(candidatas_.size() + doInicio_.size()) >
                                                 static_cast<int64_t>(op_.maxColunas);
        if (!rotulos && !colunas) return false;
        res.rotulosEsgotados = res.rotulosEsgotados || rotulos;
        return parou_ = true;
    }

    void Estender(int32_t id, int32_t f, ResultadoPrecificacao& res, int32_t& noInicio) {
        const int32_t v = rot_[static_cast<size_t>(id)].v;
        const int32_t bv = inst_.bloco[static_cast<size_t>(v)];
        const int32_t iniBv = inst_.inicioBloco[static_cast<size_t>(bv)];
        const int32_t fimBv = inst_.inicioBloco[static_cast<size_t>(bv) + 1];
        auto tentar = [&](int32_t w) {
            Rotulo n{};
            if (!Extensao(rot_[static_cast<size_t>(id)], id, w, f, n)) return;
            const int32_t bw = inst_.bloco[static_cast<size_t>(w)];
            if (Podar(n)) {
                return;
            }
            const int32_t nid = Inserir(n);
            if (nid < 0) return;
            Registrar(nid, f, res, noInicio);
            pendentes_[static_cast<size_t>(bw)].push_back(nid);
        };
        if (op_.exata) {
            // An arc whose best completion cannot go below the threshold is
            // not taken (the test of Podar, before the label is made).
            const Rotulo r = rot_[static_cast<size_t>(id)];  // a copy: tentar adds labels
            const int32_t fimV = inst_.t[static_cast<size_t>(v)].hFim;
            auto promissor = [&](int32_t w) {
                const double a = Reduzido(v, w);
                if (a >= kFechado) return false;
                // The label Extensao would make: its idle sum and break.
                const TarefaCompacta& tw = inst_.t[static_cast<size_t>(w)];
                const int32_t intervalo = tw.hIni - fimV;
                const int32_t D = intervalo > inst_.par.tIDP && intervalo > r.D ? intervalo : r.D;
                return LimiteCompletar(w, r.A + a, r.I + std::max(0, intervalo) + tw.fAcu, D) < Corte();
            };
            for (int32_t w = iniBv; w < fimBv; ++w) {
                if (!Tomada(id, w) && promissor(w)) tentar(w);
            }
            if (Coberto(r)) {
                const std::vector<int32_t>& lista = Candidatos(v);
                for (size_t q = 0; q < lista.size(); ++q) {
                    if (promissor(lista[q])) tentar(lista[q]);
                }
            } else {
                for (int32_t w = fimBv; w < n_; ++w) {
                    if (promissor(w)) tentar(w);
                }
            }
        } else {
            for (int32_t w : suc_[static_cast<size_t>(v)]) tentar(w);
        }
    }

    const InstanciaJornadas& inst_;
    const std::vector<double>& pi_;
    double dualDP_;
    const OpcoesPrecificacao& op_;
    int32_t n_;
    int64_t bonusMin_ = 0;
    int32_t largura_ = 64;
    double penP_ = 0;
    bool pGood_ = true;
    int32_t iSat_ = 0;
    double kD_ = 0, kI_ = 0;
    bool parou_ = false;
    double menor_ = 0;
    std::vector<Rotulo> rot_;
    // A live label at a task, a copy of it beside its index, so that the
    // dominance tests read the list alone.
    struct Entrada {
        Rotulo r;
        double chave;  // A + pTO * I
        int32_t id;
    };
    std::vector<std::vector<Entrada>> porNo_;  // the live labels at each task, by chave
    std::vector<int32_t> tocados_;
    std::vector<std::vector<int32_t>> pendentes_;
    std::vector<std::vector<int32_t>> suc_;
    std::vector<double> lambdas_, constantes_;  // at most two
    std::vector<double> fU_, f0Max_, sU_, entrada_;
    std::vector<std::vector<double>> f1_, f0_, s1_, s0_;
    int32_t larguraFatia_ = 10;
    int32_t fatiaFuturo_ = std::numeric_limits<int32_t>::min(), blocoFuturo_ = 0;
    std::vector<double> arcos_;
    static constexpr double kFechado = 1e300;
    std::vector<ColunaJornada> candidatas_;
    std::vector<ColunaJornada> doInicio_;
    std::vector<double> melhoresInicio_;  // the best reduced costs of the first task, a max-heap
    double corteInicio_ = std::numeric_limits<double>::infinity();
    const std::atomic<bool>* pararTodos_ = nullptr;  // a search spread over threads: another one stopped
    // The labels at a task at the start of a block's pass (PrepararBloco).
    struct Cobertura {
        int64_t passo = -1;     // the pass they are of
        int64_t montada = -1;   // the pass its list of arcs was made for
        double limiar = 0;      // the largest limiar
        int32_t pausaMax = 0;   // the largest break of a split one
        bool semPausa = false, comPausa = false;
    };
    std::vector<Cobertura> cobertura_;
    std::vector<std::vector<int32_t>> candidatos_;
    int64_t passo_ = 0;
};

// The ten-minute slice of a start time (as CalcularFuturo groups them).
int32_t FatiaDe(int32_t h) { return h >= 0 ? h / 10 : -((9 - h) / 10); }

ResultadoPrecificacao PrecificarEmParalelo(const InstanciaJornadas& inst, const std::vector<double>& duais,
                                           double dualDP, const OpcoesPrecificacao& op, int32_t linhas) {
    const int32_t n = inst.Tamanho();
    TrabalhoParalelo tr;
    const int32_t inicio = ((op.inicio % n) + n) % n;
    for (int32_t k = 0; k < n; ++k) {
        const int32_t f = (inicio + k) % n;
        const bool novo = k == 0 || f == 0 ||
                          FatiaDe(inst.t[static_cast<size_t>(f)].hIni) !=
                              FatiaDe(inst.t[static_cast<size_t>(tr.ordem.back())].hIni);
        if (novo) tr.inicioGrupo.push_back(k);
        tr.ordem.push_back(f);
    }
    tr.inicioGrupo.push_back(n);
    tr.feito.assign(static_cast<size_t>(n), 0);
    tr.menor.assign(static_cast<size_t>(n), 0.0);
    tr.colunas.resize(static_cast<size_t>(n));

    // The other threads neither process window events nor touch the caller's
    // state (nor read its interruption flag, which the window's thread
    // writes); the first one runs here, does both, and stops the others
    // through `tr.parar`.
    OpcoesPrecificacao opOutras = op;
    opOutras.eventos = nullptr;
    opOutras.interromper = nullptr;
    std::vector<ResultadoPrecificacao> parciais(static_cast<size_t>(linhas));
    std::vector<std::exception_ptr> falhas(static_cast<size_t>(linhas));
    auto trabalhar = [&](int32_t i) {
        try {
            Pesquisa p(inst, duais, dualDP, opOutras);
            p.Trabalhar(tr, parciais[static_cast<size_t>(i)]);
        } catch (...) {
            falhas[static_cast<size_t>(i)] = std::current_exception();
            tr.parar.store(true);
        }
    };
    ResultadoPrecificacao res;
    {
        std::vector<std::jthread> outras;
        try {
            for (int32_t i = 1; i < linhas; ++i) outras.emplace_back(trabalhar, i);
            Pesquisa p(inst, duais, dualDP, op);
            p.Trabalhar(tr, parciais[0]);
            for (auto& t : outras) t.join();
            for (const auto& x : falhas) {
                if (x) std::rethrow_exception(x);
            }
            p.Reunir(tr, res);
        } catch (...) {
            tr.parar.store(true);
            throw;  // the other threads are joined on the way out
        }
    }
    for (const auto& pr : parciais) {
        res.rotulos += pr.rotulos;
        res.divergencias += pr.divergencias;
        res.rotulosEsgotados = res.rotulosEsgotados || pr.rotulosEsgotados;
    }
    return res;
}

}  // namespace

double SomaMenoresCustosReduzidos(const ResultadoPrecificacao& res, double k) {
    const double kInteiro = std::floor(std::max(0.0, k));
    if (!res.limitePorInicio) return kInteiro * res.menorCustoReduzido;
    return SomaDosMenores(res.menorPorInicio, kInteiro);
}

double SomaDosMenores(std::vector<double> v, double k) {
    const double kInteiro = std::floor(std::max(0.0, k));
    const size_t quantos = kInteiro < static_cast<double>(v.size()) ? static_cast<size_t>(kInteiro) : v.size();
    std::partial_sort(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(quantos), v.end());
    double soma = 0;
    for (size_t i = 0; i < quantos; ++i) soma += std::min(0.0, v[i]);
    return soma;
}

ResultadoPrecificacao Precificar(const InstanciaJornadas& inst, const std::vector<double>& duais, double dualDP,
                                 const OpcoesPrecificacao& op) {
    const int32_t linhas = std::min(op.linhas, inst.Tamanho() / std::max(1, op.tarefasPorLinha));
    if (op.exata && !op.enumerar && !op.parcial && linhas > 1) {
        return PrecificarEmParalelo(inst, duais, dualDP, op, linhas);
    }
    Pesquisa p(inst, duais, dualDP, op);
    return p.Executar();
}

}  // namespace qzt

/*
 * Improves a crew schedule in place by repeatedly cutting out a few duties and re-solving their
 * tasks exactly. Busca keeps per-duty figures (cost, split-duty flag, time span) and each task's
 * duty, rebuilt by Refazer after every accepted change. Executar draws a neighbourhood, either
 * around a random duty (shared vehicles, then similar hours) or along the master relaxation from a
 * task it disagrees with. Resolver then runs column generation and an integer solve on a
 * sub-instance of those tasks. A result is kept only when it is a partition that is strictly
 * cheaper. Well-priced duties met along the way are collected for the caller even when nothing is
 * kept.
 */
#include "otimizacao/lns_exato.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>

#include "base/aleatorio.h"
#include "base/datahora.h"
#include "otimizacao/colunas_geradas.h"
#include "otimizacao/solvermestre.h"

namespace qzt {

namespace {

// Seconds per day, used to turn the per-neighbourhood budget in seconds into the day units of
// AgoraDias.
constexpr double kDia = 86400.0;


struct FigurasJornada {
    // Includes the fixed per-duty weight pNTrip, so summing custo over the duties gives fObj apart
    // from the split-duty surplus term.
    int64_t custo = 0;  // crew cost plus pNTrip
    bool dp = false;
    int32_t ini = 0, fim = 0;
};

class Busca {
public:
    Busca(const InstanciaJornadas& inst, std::vector<std::vector<int32_t>>& jornadas, const OpcoesVizinhancas& op)
        : inst_(inst), jornadas_(jornadas), op_(op), n_(inst.Tamanho()) {
        // The first neighbourhood size is never below 8 tasks, whatever the caller asks.
        alvo_ = std::max(8, op.tarefasIniciais);
        int32_t maxVei = 0;
        for (const auto& t : inst_.t) maxVei = std::max(maxVei, t.nVei);
        // Vehicles are indexed directly by nVei, so the table has the largest vehicle number plus
        // one slots; tasks with a negative nVei belong to no vehicle.
        tarefasDoVeiculo_.assign(static_cast<size_t>(maxVei) + 1, {});
        for (int32_t i = 0; i < n_; ++i) {
            const int32_t v = inst_.t[static_cast<size_t>(i)].nVei;
            if (v >= 0) tarefasDoVeiculo_[static_cast<size_t>(v)].push_back(i);
        }
        // The relaxation indexes must exist before Refazer, which reads suporte_ when a reserve is
        // given.
        if (op_.reserva != nullptr) IndexarReserva();
        Refazer();
    }

    ResultadoVizinhancas Executar() {
        ResultadoVizinhancas r;
        r.fObjInicial = r.fObj = Valor();
        int64_t semGanho = 0;
        while (!Parar()) {
            const int64_t nd = static_cast<int64_t>(jornadas_.size());
            const auto limiteSemGanho =
                std::max<int64_t>(20, static_cast<int64_t>(std::ceil(op_.rodadasSemGanho * static_cast<double>(nd))));
            if (nd < 2 || semGanho >= limiteSemGanho) break;
            // When some task disagrees with the relaxation, a fair coin picks between the two
            // kinds of neighbourhood.
            std::vector<int32_t> escolhidas =
                !discordantes_.empty() && Aleatorio(2) == 0 ? VizinhancaDaRelaxacao() : Vizinhanca();
            // A neighbourhood of fewer than two duties cannot be reshuffled, so it counts as a try
            // without gain but is not solved.
            if (escolhidas.size() < 2) {
                ++semGanho;
                continue;
            }
            ++r.vizinhancas;
            if (Resolver(escolhidas, r)) {
                ++r.ganhos;
                semGanho = 0;
                r.fObj = Valor();
                if (op_.melhorou) op_.melhorou(r.fObj);
            } else {
                ++semGanho;
            }
        }
        r.fObj = Valor();
        return r;
    }

private:
    bool Parar() const {
        // The event callback runs on every check, so Parar is also what keeps the caller's window
        // responsive between neighbourhoods.
        if (op_.eventos) op_.eventos();
        if (op_.interromper != nullptr && *op_.interromper != 0) return true;
        return op_.prazoDias > 0 && AgoraDias() >= op_.prazoDias;
    }

    // The master's duties by first task, and the ones its relaxation uses
    // by task.
    void IndexarReserva() {
        const ColunasGeradas& c = *op_.reserva;
        porInicio_.assign(static_cast<size_t>(n_), {});
        suporte_.assign(static_cast<size_t>(n_), {});
        for (int32_t j = 0; j < c.Tamanho(); ++j) {
            const std::vector<int32_t>& d = c.Tarefas(j);
            // Single-task duties are skipped here because Resolver always adds every singleton
            // column itself.
            if (d.size() < 2) continue;
            // Each master duty is filed under its first task only, so Resolver meets it once,
            // while scanning that task's position.
            porInicio_[static_cast<size_t>(d.front())].push_back(j);
            // Only duties with a listed relaxation value above kUsada count as used; duties beyond
            // the end of valoresReserva are never in the support.
            if (static_cast<size_t>(j) < op_.valoresReserva.size() &&
                op_.valoresReserva[static_cast<size_t>(j)] > kUsada) {
                for (int32_t k : d) suporte_[static_cast<size_t>(k)].push_back(j);
            }
        }
    }

    // Figures of every duty and the duty of every task; with a master's
    // relaxation, the tasks whose duty it does not take whole.
    void Refazer() {
        fig_.assign(jornadas_.size(), {});
        dutyDe_.assign(static_cast<size_t>(n_), -1);
        for (size_t d = 0; d < jornadas_.size(); ++d) {
            TTripED f;
            auto& g = fig_[d];
            g.custo = AvaliarJornada(inst_, jornadas_[d], f) + inst_.pesos.pNTrip;
            g.dp = f.duplaPegada != 0;
            g.ini = std::numeric_limits<int32_t>::max();
            g.fim = std::numeric_limits<int32_t>::min();
            for (int32_t k : jornadas_[d]) {
                dutyDe_[static_cast<size_t>(k)] = static_cast<int32_t>(d);
                g.ini = std::min(g.ini, inst_.t[static_cast<size_t>(k)].hIni);
                g.fim = std::max(g.fim, inst_.t[static_cast<size_t>(k)].hFim);
            }
        }
        discordantes_.clear();
        if (op_.reserva == nullptr) return;
        for (int32_t i = 0; i < n_; ++i) {
            const auto& dut = jornadas_[static_cast<size_t>(dutyDe_[static_cast<size_t>(i)])];
            bool inteira = false;
            for (int32_t j : suporte_[static_cast<size_t>(i)]) {
                // A task agrees with the relaxation when some duty the relaxation takes at about 1
                // has exactly the task list of its scheduled duty.
                if (op_.valoresReserva[static_cast<size_t>(j)] >= 1 - kUsada && op_.reserva->Tarefas(j) == dut) {
                    inteira = true;
                    break;
                }
            }
            // Tasks the relaxation does not touch at all are never discordant, even though no used
            // duty matches them.
            if (!inteira && !suporte_[static_cast<size_t>(i)].empty()) discordantes_.push_back(i);
        }
    }

    // A neighbourhood along the relaxation: from a task it covers otherwise
    // than the schedule, the schedule's duties of the tasks reached through
    // the duties the relaxation uses, breadth first, until about alvo_ tasks.
    std::vector<int32_t> VizinhancaDaRelaxacao() {
        const int32_t nd = static_cast<int32_t>(jornadas_.size());
        std::vector<char> dentro(static_cast<size_t>(nd), 0), visto(static_cast<size_t>(n_), 0);
        // The search starts from one discordant task drawn at random and its own duty.
        std::vector<int32_t> r, fila{discordantes_[static_cast<size_t>(Aleatorio(static_cast<int32_t>(discordantes_.size())))]};
        visto[static_cast<size_t>(fila[0])] = 1;
        int32_t tarefas = 0;
        // The size test comes before each duty is added, so the last duty can push the total past
        // alvo_.
        for (size_t q = 0; q < fila.size() && tarefas < alvo_; ++q) {
            const int32_t d = dutyDe_[static_cast<size_t>(fila[q])];
            if (!dentro[static_cast<size_t>(d)]) {
                dentro[static_cast<size_t>(d)] = 1;
                r.push_back(d);
                tarefas += static_cast<int32_t>(jornadas_[static_cast<size_t>(d)].size());
                for (int32_t k : jornadas_[static_cast<size_t>(d)]) {
                    if (!visto[static_cast<size_t>(k)]) {
                        visto[static_cast<size_t>(k)] = 1;
                        fila.push_back(k);
                    }
                }
            }
            // The walk also crosses the relaxation's used duties through this task, so tasks it
            // groups with this one pull their scheduled duties in next.
            for (int32_t j : suporte_[static_cast<size_t>(fila[q])]) {
                for (int32_t k : op_.reserva->Tarefas(j)) {
                    if (!visto[static_cast<size_t>(k)]) {
                        visto[static_cast<size_t>(k)] = 1;
                        fila.push_back(k);
                    }
                }
            }
        }
        return r;
    }

    int64_t Valor() const {
        int64_t v = 0;
        int32_t dp = 0;
        for (const auto& g : fig_) {
            v += g.custo;
            dp += g.dp ? 1 : 0;
        }
        // Split duties up to nMTDP are free, and each one beyond costs pETDP: for example 7 split
        // duties with nMTDP 5 and pETDP 1000 add 2000.
        return v + int64_t{inst_.pesos.pETDP} * std::max(0, dp - inst_.par.nMTDP);
    }

    // A neighbourhood: duties around a random one, until about alvo_ tasks.
    std::vector<int32_t> Vizinhanca() {
        const int32_t nd = static_cast<int32_t>(jornadas_.size());
        const int32_t s = Aleatorio(nd);
        std::vector<char> dentro(static_cast<size_t>(nd), 0);
        std::vector<int32_t> r{s};
        dentro[static_cast<size_t>(s)] = 1;
        int32_t tarefas = static_cast<int32_t>(jornadas_[static_cast<size_t>(s)].size());
        if (Aleatorio(2) == 0) {
            // The crews that work on the same vehicles, spreading over the
            // vehicles they bring in: the most tasks on those vehicles first.
            std::vector<int32_t> nota(static_cast<size_t>(nd), 0);
            std::vector<char> veiculo(tarefasDoVeiculo_.size(), 0);
            auto trazer = [&](int32_t d) {
                for (int32_t k : jornadas_[static_cast<size_t>(d)]) {
                    const int32_t v = inst_.t[static_cast<size_t>(k)].nVei;
                    if (v < 0 || veiculo[static_cast<size_t>(v)]) continue;
                    veiculo[static_cast<size_t>(v)] = 1;
                    for (int32_t i : tarefasDoVeiculo_[static_cast<size_t>(v)]) {
                        ++nota[static_cast<size_t>(dutyDe_[static_cast<size_t>(i)])];
                    }
                }
            };
            trazer(s);
            while (tarefas < alvo_) {
                int32_t melhor = -1;
                for (int32_t d = 0; d < nd; ++d) {
                    if (dentro[static_cast<size_t>(d)] || nota[static_cast<size_t>(d)] == 0) continue;
                    // The strict comparison keeps the lowest-indexed duty on ties.
                    if (melhor < 0 || nota[static_cast<size_t>(d)] > nota[static_cast<size_t>(melhor)]) melhor = d;
                }
                if (melhor < 0) break;
                dentro[static_cast<size_t>(melhor)] = 1;
                r.push_back(melhor);
                tarefas += static_cast<int32_t>(jornadas_[static_cast<size_t>(melhor)].size());
                trazer(melhor);
            }
        }
        if (tarefas < alvo_) {
            // The crews whose day is like the seed's, or that could take over
            // where it ends or hand over where it starts.
            const FigurasJornada& a = fig_[static_cast<size_t>(s)];
            std::vector<std::pair<int64_t, int32_t>> dist;
            for (int32_t d = 0; d < nd; ++d) {
                if (dentro[static_cast<size_t>(d)]) continue;
                const FigurasJornada& b = fig_[static_cast<size_t>(d)];
                // With the seed at ini 100 and fim 500 and a duty at 510 to 900, parecida is 810,
                // depois is 2*10+60 = 80 and antes is 2*800+60 = 1660. The distance is therefore
                // 80.
                const int64_t parecida = std::abs(int64_t{b.ini} - a.ini) + std::abs(int64_t{b.fim} - a.fim);
                const int64_t depois = 2 * std::abs(int64_t{b.ini} - a.fim) + 60;
                const int64_t antes = 2 * std::abs(int64_t{b.fim} - a.ini) + 60;
                // Multiplying by 4 leaves room for a random 0 to 3 that only reorders duties at
                // equal distance, since a distance step of 1 already moves the key by 4.
                dist.emplace_back(std::min({parecida, depois, antes}) * 4 + Aleatorio(4), d);
            }
            std::sort(dist.begin(), dist.end());
            for (const auto& [chave, d] : dist) {
                if (tarefas >= alvo_) break;
                (void)chave;
                r.push_back(d);
                tarefas += static_cast<int32_t>(jornadas_[static_cast<size_t>(d)].size());
            }
        }
        return r;
    }

    // Solves the neighbourhood of duties `escolhidas`; true when the schedule
    // got cheaper (then `duties_` holds the new one).
    bool Resolver(const std::vector<int32_t>& escolhidas, ResultadoVizinhancas& res) {
        std::vector<int32_t> pos;
        // Split duties outside the neighbourhood stay fixed and use up part of the allowance
        // nMTDP.
        int32_t dpFora = 0;
        std::vector<char> dentro(jornadas_.size(), 0);
        for (int32_t d : escolhidas) {
            dentro[static_cast<size_t>(d)] = 1;
            for (int32_t k : jornadas_[static_cast<size_t>(d)]) pos.push_back(k);
        }
        for (size_t d = 0; d < jornadas_.size(); ++d) {
            if (!dentro[d] && fig_[d].dp) ++dpFora;
        }
        // Sorting keeps the sub-instance's tasks in instance order, which SubInstancia needs to
        // build its blocks.
        std::sort(pos.begin(), pos.end());
        std::vector<int32_t> local(static_cast<size_t>(n_), -1);
        // local maps an instance position to its sub-instance index, or -1 outside the
        // neighbourhood.
        for (size_t i = 0; i < pos.size(); ++i) local[static_cast<size_t>(pos[i])] = static_cast<int32_t>(i);
        const InstanciaJornadas sub = SubInstancia(inst_, pos);
        const int32_t m = sub.Tamanho();
        // limiteDP can be negative when the fixed duties already exceed nMTDP.
        const int32_t limiteDP = inst_.par.nMTDP - dpFora;

        ColunasGeradas colunas(sub);
        std::vector<ColunaMestre> novas;
        std::vector<int32_t> atual;
        for (int32_t d : escolhidas) {
            std::vector<int32_t> jornada;
            for (int32_t k : jornadas_[static_cast<size_t>(d)]) jornada.push_back(local[static_cast<size_t>(k)]);
            // atual records the column index Adicionar returns for each current duty, giving the
            // incumbent used by the valuation and as the start of the integer solve.
            atual.push_back(colunas.Adicionar(jornada, novas));
        }
        // A column for each task alone makes the restricted master always feasible, whatever the
        // current duties.
        for (int32_t i = 0; i < m; ++i) colunas.Adicionar({i}, novas);
        // The master's duties that lie inside.
        if (op_.reserva != nullptr) {
            std::vector<int32_t> jornada;
            for (int32_t k : pos) {
                for (int32_t j : porInicio_[static_cast<size_t>(k)]) {
                    jornada.clear();
                    for (int32_t t : op_.reserva->Tarefas(j)) {
                        const int32_t l = local[static_cast<size_t>(t)];
                        // A master duty reaching a task outside the neighbourhood is dropped, and
                        // the size check below keeps only the duties lying wholly inside.
                        if (l < 0) break;
                        jornada.push_back(l);
                    }
                    if (jornada.size() == op_.reserva->Tarefas(j).size()) colunas.Adicionar(jornada, novas);
                }
            }
        }
        // The incumbent is valued with the same split-duty room as any candidate, so the
        // comparison at the end is like for like.
        const int64_t valorAtual = colunas.Valor(atual, limiteDP);

        auto solver = CriarSolverCoin();
        solver->Iniciar(m, limiteDP, inst_.pesos.pETDP);
        solver->AdicionarColunas(novas);
        novas.clear();

        // Each neighbourhood gets a few seconds at most, so that one hard
        // neighbourhood does not eat the search.
        const double agora = AgoraDias();
        double prazo = agora + kOrcamentoSegundos / kDia;
        if (op_.prazoDias > 0) prazo = std::min(prazo, op_.prazoDias);
        auto fora = [&] {
            if (op_.eventos) op_.eventos();
            return (op_.interromper != nullptr && *op_.interromper != 0) || AgoraDias() >= prazo;
        };

        bool convergiu = false;
        bool lpOk = false;
        int32_t inicioExato = 0;
        for (int32_t rodada = 0; rodada < kMaxRodadas && !fora(); ++rodada) {
            lpOk = solver->ResolverLP();
            if (!lpOk) return false;
            std::vector<double> y = solver->Duais();
            // The entry past the m task duals is used as the split-duty row's dual, clamped to
            // [-pETDP, 0] before pricing.
            const double nu = std::clamp(y[static_cast<size_t>(m)], -static_cast<double>(inst_.pesos.pETDP), 0.0);
            y.resize(static_cast<size_t>(m));
            OpcoesPrecificacao opp;
            opp.exata = false;
            opp.prazoDias = prazo;
            opp.interromper = op_.interromper;
            opp.eventos = op_.eventos;
            ResultadoPrecificacao p = Precificar(sub, y, nu, opp);
            // Fast heuristic pricing comes first. Only when it finds nothing does exact pricing
            // run, in slices of at most 200 columns resumed from inicioExato.
            if (p.colunas.empty() && !fora()) {
                opp.exata = true;
                opp.maxColunas = 200;
                opp.parcial = true;
                opp.inicio = inicioExato;
                p = Precificar(sub, y, nu, opp);
                inicioExato = p.proximoInicio;
                // Column generation has converged only when a complete exact pass finds no column.
                if (p.completa && p.colunas.empty()) {
                    convergiu = true;
                    break;
                }
            }
            for (const auto& c : p.colunas) colunas.Adicionar(c.tarefas, novas);
            // Every priced column may already be present, and then no new column can change the
            // LP.
            if (novas.empty()) break;
            solver->AdicionarColunas(novas);
            novas.clear();
            // New columns make the last LP stale, so it must be re-solved before the integer step.
            lpOk = false;
        }
        // The LP is solved again when the loop ended after adding columns, or stopped before its
        // first solve.
        if (!lpOk && !solver->ResolverLP()) return false;

        // The integer choice among the duties made, from the current one.
        std::vector<int32_t> escolha;
        bool otimo = false;
        double limiteInteiro = 0;
        const std::function<bool()> continuar = [&] { return !fora(); };
        // The integer solve gets whatever time is left before prazo, at least half a second.
        const double resta = std::max(0.5, (prazo - AgoraDias()) * kDia);
        bool ganho = false;
        std::vector<int32_t> nova = atual;
        // The integer search starts from the current duties. Its answer is taken only if it is an
        // exact partition and strictly cheaper.
        if (!fora() && solver->ResolverInteiro(atual, {}, resta, continuar, escolha, otimo, limiteInteiro) &&
            colunas.Particao(escolha) && colunas.Valor(escolha, limiteDP) < valorAtual) {
            nova = escolha;
            ganho = true;
        }
        // Size: grow while neighbourhoods solve to the end, shrink when not.
        if (convergiu && otimo) {
            alvo_ = std::min(op_.maxTarefas, alvo_ + 4);
        } else {
            alvo_ = std::max(12, alvo_ - 8);
        }

        // The duties the relaxation priced well, for the caller's master.
        const std::vector<double> rc = solver->CustosReduzidos();
        std::vector<std::pair<double, int32_t>> boas;
        for (size_t j = 0; j < rc.size(); ++j) {
            // Singleton columns are never reported, and the rest are ranked by reduced cost,
            // lowest first.
            if (colunas.Tarefas(static_cast<int32_t>(j)).size() > 1) boas.emplace_back(rc[j], static_cast<int32_t>(j));
        }
        const size_t quantas = std::min(boas.size(), kColunasPorVizinhanca);
        std::partial_sort(boas.begin(), boas.begin() + static_cast<std::ptrdiff_t>(quantas), boas.end());
        boas.resize(quantas);
        auto global = [&](int32_t j) {
            std::vector<int32_t> d;
            // Sub-instance indices go back to instance positions through pos.
            for (int32_t k : colunas.Tarefas(j)) d.push_back(pos[static_cast<size_t>(k)]);
            return d;
        };
        // The columns are reported whether or not the neighbourhood gains.
        for (const auto& [v, j] : boas) {
            (void)v;
            res.colunas.push_back(global(j));
        }
        if (!ganho) return false;

        // The new schedule: the fixed duties, then the neighbourhood's.
        std::vector<std::vector<int32_t>> novo;
        for (size_t d = 0; d < jornadas_.size(); ++d) {
            // Fixed duties are moved, not copied; the moved-from entries are discarded when
            // jornadas_ is replaced.
            if (!dentro[d]) novo.push_back(std::move(jornadas_[d]));
        }
        for (int32_t j : nova) novo.push_back(global(j));
        jornadas_ = std::move(novo);
        // Duty indexes have all changed, so every figure, the task-to-duty map and the discordant
        // tasks are rebuilt.
        Refazer();
        return true;
    }

    static constexpr double kOrcamentoSegundos = 6.0;
    static constexpr int32_t kMaxRodadas = 200;
    static constexpr size_t kColunasPorVizinhanca = 40;
    // A master's duty at more than this value in its relaxation is used.
    static constexpr double kUsada = 1e-6;

    const InstanciaJornadas& inst_;
    // The caller's schedule is edited in place, and holds every kept improvement even when the
    // search is interrupted.
    std::vector<std::vector<int32_t>>& jornadas_;
    const OpcoesVizinhancas& op_;
    int32_t n_;
    // Overwritten by the constructor, then adapted by each Resolver.
    int32_t alvo_ = 50;
    // Indexed like jornadas_.
    std::vector<FigurasJornada> fig_;
    // Per task: the index of its duty in jornadas_.
    std::vector<int32_t> dutyDe_;
    std::vector<std::vector<int32_t>> tarefasDoVeiculo_;
    std::vector<std::vector<int32_t>> porInicio_;  // the master's duties by first task
    std::vector<std::vector<int32_t>> suporte_;    // the ones its relaxation uses, by task
    std::vector<int32_t> discordantes_;            // tasks whose duty the relaxation does not take whole
};

}  // namespace

// Values a schedule from scratch with the same formula as Busca::Valor, evaluating every duty
// again.
int64_t ValorJornadas(const InstanciaJornadas& inst, const std::vector<std::vector<int32_t>>& jornadas) {
    int64_t v = 0;
    int32_t dp = 0;
    for (const auto& d : jornadas) {
        TTripED f;
        v += AvaliarJornada(inst, d, f) + inst.pesos.pNTrip;
        dp += f.duplaPegada != 0 ? 1 : 0;
    }
    return v + int64_t{inst.pesos.pETDP} * std::max(0, dp - inst.par.nMTDP);
}

InstanciaJornadas SubInstancia(const InstanciaJornadas& inst, const std::vector<int32_t>& pos) {
    InstanciaJornadas s;
    s.par = inst.par;
    s.pesos = inst.pesos;
    s.tipoDia = inst.tipoDia;
    s.somenteValidas = inst.somenteValidas;
    const int32_t m = static_cast<int32_t>(pos.size());
    s.t.reserve(pos.size());
    for (int32_t p : pos) s.t.push_back(inst.t[static_cast<size_t>(p)]);
    s.bloco.resize(pos.size());
    for (int32_t i = 0; i < m; ++i) {
        // Tasks with equal hIni next to each other form a block. For hIni 10, 10, 20, inicioBloco
        // is {0, 2, 3} and bloco is {0, 0, 1}.
        if (i == 0 || s.t[static_cast<size_t>(i)].hIni != s.t[static_cast<size_t>(i - 1)].hIni) {
            s.inicioBloco.push_back(i);
        }
        s.bloco[static_cast<size_t>(i)] = static_cast<int32_t>(s.inicioBloco.size()) - 1;
    }
    // A final entry at m closes the last block.
    s.inicioBloco.push_back(m);
    return s;
}

ResultadoVizinhancas MelhorarPorVizinhancas(const InstanciaJornadas& inst, std::vector<std::vector<int32_t>>& jornadas,
                                            const OpcoesVizinhancas& op) {
    Busca b(inst, jornadas, op);
    return b.Executar();
}

}  // namespace qzt

#include "otimizacao/colunas.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "base/datahora.h"
#include "base/tempo.h"
#include "otimizacao/colunas_geradas.h"
#include "otimizacao/lns_exato.h"
#include "otimizacao/precificacao.h"
#include "otimizacao/solvermestre.h"

namespace qzt {

namespace {

constexpr double kDia = 86400.0;

int64_t Arredondar(double limite) {
    const double folga = 1e-6 * (1.0 + std::fabs(limite));
    return static_cast<int64_t>(std::ceil(limite - folga));
}

// (fObj - limite) / fObj; 0 only when the bound reaches fObj (an objective
// that is not positive, possible with negative layovers, divides by 1).
double Gap(int64_t fObj, int64_t limite) {
    if (limite >= fObj) return 0;
    return static_cast<double>(fObj - limite) / static_cast<double>(std::max<int64_t>(1, fObj));
}

}  // namespace

bool OpcoesExatoValidas(const OpcoesExato& op) {
    return op.tempoLimite > 0 && op.tempoLimite <= kDia && op.linhas >= 0 && op.linhas <= kMaxLinhasExato;
}

int32_t LinhasExato(const OpcoesExato& op) {
    if (op.linhas > 0) return op.linhas;
    const auto nucleos = static_cast<int32_t>(std::thread::hardware_concurrency());
    return std::clamp(nucleos, 1, kMaxLinhasExato);
}

std::string NomeTarefa(const TTarefa& t) {
    return "veículo " + std::to_string(t.nVei) + ", " + MinutosParaTexto(t.hIni) + "-" + MinutosParaTexto(t.hFim) +
           ", " + t.lIni + "-" + t.lFim;
}

namespace {

// One run of the exact method, phase by phase: Montar (the instance, the
// incumbent, the first columns), GerarColunas (column generation with the
// bound), BuscarInteiro (a dive and the integer search over the columns, or
// on a large schedule neighbourhoods solved along the relaxation) and
// Aplicar (the best schedule into the caller's). The master is the caller's.
class ExecucaoExata {
public:
    ExecucaoExata(const TParQztED& par, const TPesosED& pesos, const OpcoesExato& op, ObservadorExato* obs,
                  const volatile int32_t* interromper, SolverMestre& mestre)
        : par_(par), pesos_(pesos), op_(op), obs_(obs), interromper_(interromper), mestre_(mestre),
          inicio_(AgoraDias()), prazo_(inicio_ + op.tempoLimite / kDia) {}

    ResultadoExato& Resultado() { return r_; }

    // Settings, weights and tasks that admit a run; false: r.erro says why.
    bool Admitir(const TEscDiaria& esc) {
        if (op_.linhas < 0 || op_.linhas > kMaxLinhasExato) {
            r_.erro = "O método exato usa de 1 a " + std::to_string(kMaxLinhasExato) + " linhas de execução!";
            return false;
        }
        if (!OpcoesExatoValidas(op_)) {
            r_.erro = "O tempo limite do método exato deve estar entre 1 segundo e 24 horas!";
            return false;
        }
        if (!par_.Verificar() || !pesos_.Verificar()) {
            r_.erro =
                "Os parâmetros ou os pesos da escala diária são inválidos! Corrija-os antes de executar o método "
                "exato.";
            return false;
        }
        if (ContarTarefas(esc) == 0) {
            r_.erro = "A escala diária não tem tarefas!";
            return false;
        }
        return true;
    }

    // Phase 1: the instance from the tasks of `esc`, crew by crew; the
    // incumbent's duties and every task alone as the first columns.
    void Montar(const TEscDiaria& esc) {
        std::vector<std::vector<int32_t>> tripulacaoDe;  // task indices of each non-empty crew
        for (const auto& trip : esc.tripulacoes) {
            if (trip->tarefas.empty()) continue;
            tripulacaoDe.emplace_back();
            for (const auto& t : trip->tarefas) {
                tripulacaoDe.back().push_back(static_cast<int32_t>(tarefas_.size()));
                tarefas_.push_back(t.get());
            }
        }
        const char tipo = Letra(esc.tipoDia);
        MontarInstancia(tarefas_, par_, pesos_, tipo, op_.somenteValidas, inst_, ordem_);
        n_ = inst_.Tamanho();
        std::vector<int32_t> posicao(static_cast<size_t>(n_));
        for (int32_t i = 0; i < n_; ++i) posicao[static_cast<size_t>(ordem_[static_cast<size_t>(i)])] = i;

        colunas_ = std::make_unique<ColunasGeradas>(inst_);
        // The incumbent's duties (in their crews' order).
        std::vector<int32_t> incumbente;
        bool incumbenteValido = true;
        for (const auto& crew : tripulacaoDe) {
            std::vector<int32_t> jornada;
            for (int32_t k : crew) jornada.push_back(posicao[static_cast<size_t>(k)]);
            TTripED fig;
            AvaliarJornada(inst_, jornada, fig);
            if (op_.somenteValidas && !JornadaValida(fig, par_, tipo)) {
                incumbenteValido = false;
                continue;
            }
            incumbente.push_back(colunas_->Adicionar(jornada, novas_));
        }
        if (!incumbenteValido) incumbente.clear();
        // Every task alone: the master is always feasible.
        sozinhas_.resize(static_cast<size_t>(n_));
        for (int32_t i = 0; i < n_; ++i) {
            const std::vector<int32_t> jornada{i};
            TTripED fig;
            AvaliarJornada(inst_, jornada, fig);
            if (op_.somenteValidas && !JornadaValida(fig, par_, tipo)) {
                r_.tarefasInvalidas.push_back(NomeTarefa(*tarefas_[static_cast<size_t>(ordem_[static_cast<size_t>(i)])]));
            }
            sozinhas_[static_cast<size_t>(i)] = colunas_->Adicionar(jornada, novas_);
        }
        // Without a valid starting schedule, every task alone stands in for
        // one; a run interrupted before anything better was found leaves the
        // schedule as it was.
        semIncumbente_ = op_.somenteValidas && incumbente.empty();
        if (semIncumbente_) incumbente = sozinhas_;

        melhorValor_ = colunas_->Valor(incumbente, par_.nMTDP);
        r_.fObjInicial = esc.fObj;
        melhor_ = incumbente;

        mestre_.Iniciar(n_, par_.nMTDP, pesos_.pETDP);
        mestre_.AdicionarColunas(novas_);
        novas_.clear();
    }

    // Phase 1b: on a large schedule, the large-neighbourhood search from the
    // incumbent for a share of the time: a better incumbent, and its duties
    // as columns.
    void MelhorarPorVizinhancas() {
        if (op_.fracaoVizinhancas <= 0 || n_ < kMinVizinhancas || Interrompido()) return;
        OpcoesVizinhancas ov;
        ov.prazoDias = inicio_ + op_.fracaoVizinhancas * op_.tempoLimite / kDia;
        ov.melhorou = [this](int64_t v) {
            if (obs_ != nullptr) obs_->Progresso(v, 0, 1.0, Segundos());
        };
        RodarVizinhancas(ov);
    }

    // The neighbourhood search from the best schedule: its columns join the
    // master, and its schedule is the best when cheaper.
    void RodarVizinhancas(OpcoesVizinhancas& ov) {
        std::vector<std::vector<int32_t>> atuais;
        for (int32_t j : melhor_) atuais.push_back(colunas_->Tarefas(j));
        ov.interromper = interromper_;
        ov.eventos = [this] { Eventos(); };
        const ResultadoVizinhancas rv = qzt::MelhorarPorVizinhancas(inst_, atuais, ov);
        for (const auto& c : rv.colunas) colunas_->Adicionar(c, novas_);
        std::vector<int32_t> nova;
        for (const auto& d : atuais) nova.push_back(colunas_->Adicionar(d, novas_));
        mestre_.AdicionarColunas(novas_);
        novas_.clear();
        Considerar(nova);
    }

    // Phase 2: column generation, for at most three quarters of the time (on
    // a large schedule, where a whole exact search is long and the integer
    // search gains little, nine tenths); the bound from every exact pricing
    // that ends. False when the LP solver fails.
    bool GerarColunas() {
        const bool grande = n_ >= op_.tarefasGrande;
        const double fracao = grande ? 0.9 : 0.75;
        const double prazoColunas = inicio_ + fracao * op_.tempoLimite / kDia;
        bool convergiu = false;
        int32_t inicioExato = 0;  // where the next exact search starts
        double duracaoPassada = 0;  // of the last whole exact search (days)
        while (!Interrompido() && AgoraDias() < prazoColunas) {
            if (!mestre_.ResolverLP()) {
                r_.erro = "O resolvedor de programação linear falhou! A escala não foi alterada.";
                return false;
            }
            ++r_.iteracoes;
            std::vector<double> y = mestre_.Duais();
            double nu = std::clamp(y[static_cast<size_t>(n_)], -static_cast<double>(pesos_.pETDP), 0.0);
            y.resize(static_cast<size_t>(n_));

            OpcoesPrecificacao opp;
            opp.exata = false;
            opp.prazoDias = prazoColunas;
            opp.interromper = interromper_;
            opp.eventos = [this] { Eventos(); };
            ResultadoPrecificacao res = Precificar(inst_, y, nu, opp);
            const bool exata = res.colunas.empty() && !Interrompido();
            if (exata && grande) {
                // A whole search is dear there: priced at duals inside the
                // relaxation's optimal ones rather than at a corner of them.
                y = mestre_.DuaisCentrais(kAmostrasDuais, kDesvioDuais);
                nu = std::clamp(y[static_cast<size_t>(n_)], -static_cast<double>(pesos_.pETDP), 0.0);
                y.resize(static_cast<size_t>(n_));
            }
            if (exata) {
                opp.exata = true;
                // A thousand columns; on a large schedule, where a whole
                // search is long and a master that gets few columns from it
                // needs more rounds, two per task, at most two per first task
                // (which also cuts each first task's search sooner).
                opp.maxColunas = grande ? 2 * n_ : 1000;
                if (grande) opp.maxPorInicio = 2;
                // The whole search every time (its best columns kept): a
                // search cut at its first thousand columns counts the first
                // tasks it left with their completion bounds, far below their
                // least at depot scale, and so proves little; a whole one
                // costs about twice as much and proves a bound near the
                // relaxation.
                opp.parcial = false;
                // At most half the time left to the generation, so that a
                // pass too long for it still hands over its columns; the next
                // one goes on from the first task this one did not reach. On
                // a large schedule, where only whole passes move the bound,
                // all the time left when the last whole pass took at most
                // four fifths of it.
                const auto prazoPassada = [&] {
                    const double resta = prazoColunas - AgoraDias();
                    const bool cabe = grande && duracaoPassada > 0 && 1.25 * duracaoPassada <= resta;
                    return AgoraDias() + (cabe ? 1.0 : 0.5) * resta;
                };
                opp.prazoDias = prazoPassada();
                opp.inicio = inicioExato;
                opp.linhas = LinhasExato(op_);
                // Priced at the duals smoothed toward those of the best bound
                // so far (the stability centre): the relaxation's own duals
                // swing from round to round, and an exact search proves a
                // bound at any duals. A search none of whose columns prices
                // below zero at the relaxation's duals (a mispricing) has
                // still moved the bound: by concavity it is at least
                // alfa * (best bound) + (1 - alfa) * (value of the
                // relaxation's duals), so it becomes the centre. The search
                // then goes again nearer the relaxation's duals: at them
                // directly, or on a large schedule, where a whole search is
                // dear and the relaxation's duals are a poor corner, with
                // alfa halved (the gap to the relaxation shrinks by alfa at
                // each mispricing), at them only once alfa is small.
                double alfa = kAlfa;
                bool alcancou = false;  // the bound reached the relaxation (or the best schedule)
                for (;;) {
                    std::vector<double> ys = y;
                    double nus = nu;
                    const bool suavizar = !prova_.duais.empty() && alfa > 0;
                    if (suavizar) {
                        for (size_t i = 0; i < ys.size(); ++i) ys[i] = alfa * prova_.duais[i] + (1 - alfa) * y[i];
                        nus = alfa * prova_.nu + (1 - alfa) * nu;
                    }
                    if (grande) opp.prazoDias = prazoPassada();
                    const double antes = AgoraDias();
                    res = Precificar(inst_, ys, nus, opp);
                    if (res.completa) duracaoPassada = AgoraDias() - antes;
                    ProvarLimite(res, ys, nus);
                    if (!suavizar || Interrompido() || MelhoraARelaxacao(res, y, nu)) break;
                    if (grande) {
                        alcancou = res.completa && (LimiteInteiro() >= melhorValor_ ||
                                                    limite_ >= mestre_.ValorLP() -
                                                                  kFolgaRelaxacao * (1 + std::fabs(mestre_.ValorLP())));
                        if (alcancou || !res.completa || AgoraDias() >= prazoColunas) break;
                        alfa = alfa / 2 >= kAlfaMinimo ? alfa / 2 : 0;
                    } else {
                        alfa = 0;
                    }
                }
                // (Past a first task that filled the label cap.)
                inicioExato = res.completa ? 0 : (res.proximoInicio + (res.rotulosEsgotados ? 1 : 0)) % n_;
                if (res.rotulosEsgotados) AvisarRotulos(opp.maxRotulos);
                if (res.completa && (res.colunas.empty() || alcancou)) convergiu = true;
                // The incumbent follows the relaxation: a dive after every
                // exact round (cheap beside the search; on a large schedule
                // it is not, and the neighbourhood search has left the
                // schedule near the relaxation: there the integer phase dives).
                std::vector<int32_t> escolha;
                if (!convergiu && !grande && mestre_.Mergulhar([&] { return !Interrompido() && AgoraDias() < prazoColunas; }, escolha)) {
                    Considerar(escolha);
                }
            }
            for (const auto& c : res.colunas) colunas_->Adicionar(c.tarefas, novas_);
            const bool nada = novas_.empty();
            mestre_.AdicionarColunas(novas_);
            novas_.clear();
            Relatar();
            Eventos();
            if (convergiu || nada) break;
        }
        return true;
    }

    // Phase 3: integer duties over the columns made, from the incumbent: a
    // dive first (a good schedule fast), then the integer search; on a large
    // schedule the neighbourhood search along the relaxation instead.
    void BuscarInteiro() {
        if (Interrompido()) return;
        std::vector<int32_t> escolha;
        bool otimo = false;
        double limiteInteiro = 0;
        std::function<bool()> continuar = [this] {
            Eventos();
            return !Interrompido() && AgoraDias() < prazo_;
        };
        if (n_ >= op_.tarefasGrande && n_ >= kMinVizinhancas) {
            // On a large schedule neither a dive nor an integer search over
            // the columns made moves the schedule in the time left, and the
            // neighbourhoods solved along the relaxation do (each of them
            // starting with the columns made inside it).
            MelhorarComARelaxacao(prazo_);
            Fechar(continuar);
            return;
        }
        if (mestre_.Mergulhar(continuar, escolha)) Considerar(escolha);
        if (std::isfinite(limite_) && LimiteInteiro() >= melhorValor_) return;
        // The columns the LP prices lowest (and every task alone), so that
        // the search stays small.
        std::vector<int32_t> permitidas;
        if (mestre_.ResolverLP()) {
            const std::vector<double> rc = mestre_.CustosReduzidos();
            std::vector<int32_t> idx(rc.size());
            for (size_t j = 0; j < idx.size(); ++j) idx[j] = static_cast<int32_t>(j);
            constexpr size_t kMaxInteiro = 4000;
            if (idx.size() > kMaxInteiro) {
                std::stable_sort(idx.begin(), idx.end(), [&](int32_t a, int32_t b) {
                    return rc[static_cast<size_t>(a)] < rc[static_cast<size_t>(b)];
                });
                idx.resize(kMaxInteiro);
                permitidas = idx;
                permitidas.insert(permitidas.end(), sozinhas_.begin(), sozinhas_.end());
            }
        }
        // The search gets the time left as it is (its first relaxation does
        // not look at the clock): none when too little is left.
        const double resta = (prazo_ - AgoraDias()) * kDia;
        if (resta > kMinInteiro && mestre_.ResolverInteiro(melhor_, permitidas, resta, continuar, escolha, otimo, limiteInteiro)) {
            Considerar(escolha, false);
        }
        Fechar(continuar);
    }

    // The neighbourhood search again from the best schedule, until
    // `prazoDias`, each neighbourhood's master starting with the columns made
    // inside it and half of them drawn along the relaxation over all of them.
    void MelhorarComARelaxacao(double prazoDias) {
        if (Interrompido() || AgoraDias() >= prazoDias || !mestre_.ResolverLP()) return;
        OpcoesVizinhancas ov;
        ov.prazoDias = prazoDias;
        ov.melhorou = [this](int64_t v) {
            if (obs_ == nullptr) return;
            const int64_t li = std::isfinite(limite_) ? LimiteInteiro() : 0;
            obs_->Progresso(v, li, std::isfinite(limite_) ? Gap(v, li) : 1.0, Segundos());
        };
        ov.reserva = colunas_.get();
        ov.valoresReserva = mestre_.Primal();
        // Neighbourhoods that start with the columns made inside them solve
        // larger ones in the same time.
        ov.tarefasIniciais = kTarefasVizinhancaRelaxacao;
        RodarVizinhancas(ov);
    }

    // Closes the gap when it can: every duty whose reduced cost (at the duals
    // of the best bound) is at most fObj of the best - the rest of the bound,
    // then the integer program over the columns with them. A schedule at
    // least as good as the best uses only such duties (each duty of a
    // schedule adds its reduced cost to the bound, and no reduced cost is
    // below the least found), so an integer search that ends proves the
    // optimum. True when the optimum is proven.
    bool Fechar(const std::function<bool()>& continuar) {
        if (!std::isfinite(limite_) || LimiteInteiro() >= melhorValor_) return std::isfinite(limite_);
        if (Interrompido() || AgoraDias() >= prazo_) return false;
        double k = n_;
        if (pesos_.pNTrip > 0 && inst_.acumuloNegativo == 0) {
            k = std::min(k, std::floor(static_cast<double>(melhorValor_) / pesos_.pNTrip));
        }
        OpcoesPrecificacao ope;
        ope.enumerar = true;
        // The other duties of a schedule start with other tasks.
        ope.limiar = static_cast<double>(melhorValor_) - prova_.soma -
                     (prova_.porInicioOk ? SomaDosMenores(prova_.porInicio, k - 1) : std::max(0.0, k - 1) * prova_.menor);
        ope.maxColunas = kMaxEnumeradas;
        ope.maxRotulos = 2'000'000;
        // A large gap makes the list too long to be of use: the listing gets
        // a share of the time left, the integer search the rest.
        ope.prazoDias = AgoraDias() + 0.7 * (prazo_ - AgoraDias());
        ope.interromper = interromper_;
        ope.eventos = [this] { Eventos(); };
        const ResultadoPrecificacao e = Precificar(inst_, prova_.duais, prova_.nu, ope);
        if (!e.completa) return false;
        // Only the listed duties (and the best's) can make a better schedule.
        std::vector<int32_t> permitidas = melhor_;
        for (const auto& c : e.colunas) permitidas.push_back(colunas_->Adicionar(c.tarefas, novas_));
        permitidas.insert(permitidas.end(), sozinhas_.begin(), sozinhas_.end());
        mestre_.AdicionarColunas(novas_);
        novas_.clear();
        std::vector<int32_t> escolha;
        bool otimo = false;
        double limiteInteiro = 0;
        const double resta = (prazo_ - AgoraDias()) * kDia;
        if (resta <= kMinInteiro) return false;
        if (!mestre_.ResolverInteiro(melhor_, permitidas, resta, continuar, escolha, otimo, limiteInteiro)) return false;
        Considerar(escolha, false);
        // A search that ended on a partition as good as the best: every
        // schedule no worse than the best at the listing was one of its
        // choices. (The search's
        // own bound when cut short is not taken: a search stopped before its
        // first relaxation reports the start as its bound.)
        const bool provado = otimo && colunas_->Particao(escolha) && colunas_->Valor(escolha, par_.nMTDP) == melhorValor_;
        if (provado) limite_ = std::max(limite_, static_cast<double>(melhorValor_));
        Relatar();
        return provado;
    }

    // Phase 4: the best schedule into `esc`: the chosen duties as crews in
    // order of their first task, then empty crews up to the former number,
    // evaluated. Left as it was when nothing better than an invalid start was
    // found before an interrupt.
    void Aplicar(TEscDiaria& esc) {
        r_.interrompido = Interrompido();
        if (semIncumbente_ && r_.interrompido && melhor_ == sozinhas_) {
            r_.ok = true;
            r_.fObj = esc.fObj;
            FecharLimite();
            return;
        }
        std::sort(melhor_.begin(), melhor_.end(), [&](int32_t a, int32_t b) {
            return colunas_->Tarefas(a).front() < colunas_->Tarefas(b).front();
        });
        // Everything allocated before the first task moves, so that a lack
        // of memory leaves the schedule as it was.
        const size_t nTripAntes = esc.tripulacoes.size();
        std::vector<std::unique_ptr<TTarefa>> donas(tarefas_.size());
        std::vector<std::unique_ptr<TTripED>> novasTrip;
        novasTrip.reserve(std::max(nTripAntes, melhor_.size()));
        for (size_t j = 0; j < std::max(nTripAntes, melhor_.size()); ++j) {
            novasTrip.push_back(std::make_unique<TTripED>());
            if (j < melhor_.size()) novasTrip.back()->tarefas.reserve(colunas_->Tarefas(melhor_[j]).size());
        }
        {
            size_t k = 0;
            for (auto& trip : esc.tripulacoes) {
                for (auto& t : trip->tarefas) donas[k++] = std::move(t);
                trip->tarefas.clear();
            }
        }
        for (size_t j = 0; j < melhor_.size(); ++j) {
            for (int32_t p : colunas_->Tarefas(melhor_[j])) {
                novasTrip[j]->tarefas.push_back(std::move(donas[static_cast<size_t>(ordem_[static_cast<size_t>(p)])]));
            }
        }
        esc.tripulacoes = std::move(novasTrip);
        AvaliarEscala(esc, par_, pesos_);

        r_.ok = true;
        r_.fObj = esc.fObj;
        FecharLimite();
    }

private:
    // The bound an exact search proves at the duals it priced with (y for
    // the task rows, nu for the split row).
    void ProvarLimite(const ResultadoPrecificacao& res, const std::vector<double>& y, double nu) {
        if (!res.completa && !res.limitePorInicio) return;
        double soma = nu * par_.nMTDP;
        for (double v : y) soma += v;
        // Every duty costs at least pNTrip unless a layover is negative; then
        // only the number of tasks bounds the duties.
        double k = n_;
        if (pesos_.pNTrip > 0 && inst_.acumuloNegativo == 0) {
            k = std::min(k, std::floor(static_cast<double>(melhorValor_) / pesos_.pNTrip));
        }
        const double limite = soma + SomaMenoresCustosReduzidos(res, k);
        if (limite > limite_) {
            limite_ = limite;
            prova_ = {y, nu, soma, res.menorCustoReduzido, res.limitePorInicio, res.menorPorInicio};
        }
        if (res.limitePorInicio && pesos_.pNTrip > 0 && inst_.acumuloNegativo == 0) {
            GuardarPassada(y, nu, soma, res.menorPorInicio);
            Combinar(k);
        }
    }

    // A whole search at duals p bounds, for every first task f, the least
    // reduced cost of the duties that start with f (l_f, menorPorInicio). At
    // a weighted mean of the duals of several searches and of zero duals
    // (weights w >= 0 adding to 1), a duty's reduced cost is the same mean of
    // its reduced costs there, and at zero duals it is its cost, at least
    // pNTrip when no layover is negative. So the least of f there is at
    // least sum_i w_i l_f(i) + w_0 pNTrip, and the bound at that point is at
    // least sum_i w_i soma(i) plus the k least of those (below zero): a
    // proof, found without a further search. Far from the end of the
    // generation, where many first tasks price below zero at every point
    // searched, such a mean (the searched duals scaled down, or between two
    // searches) proves much more than any of the points; the best mean found
    // becomes the stability centre.
    void GuardarPassada(const std::vector<double>& y, double nu, double soma, const std::vector<double>& menor) {
        if (passadas_.size() >= kMaxPassadas) {
            // The point of least weight in the best mean leaves.
            size_t sai = 0;
            for (size_t i = 1; i < passadas_.size(); ++i) {
                if (pesosMedia_[i + 1] < pesosMedia_[sai + 1]) sai = i;
            }
            pesosMedia_[0] += pesosMedia_[sai + 1];
            pesosMedia_.erase(pesosMedia_.begin() + static_cast<std::ptrdiff_t>(sai) + 1);
            passadas_.erase(passadas_.begin() + static_cast<std::ptrdiff_t>(sai));
        }
        passadas_.push_back({y, nu, soma, menor});
        if (pesosMedia_.empty()) pesosMedia_.push_back(1.0);  // zero duals alone: the bound 0
        pesosMedia_.push_back(0.0);
    }

    // The best mean over the points searched and zero duals (see above), by
    // moves of weight between two points; a better bound than the best so
    // far becomes the bound and the stability centre.
    void Combinar(double k) {
        const size_t m = passadas_.size() + 1;  // point 0: zero duals
        const double custoMinimo = pesos_.pNTrip;
        const size_t nf = static_cast<size_t>(n_);
        auto menorEm = [&](size_t ponto, size_t f) {
            return ponto == 0 ? custoMinimo : passadas_[ponto - 1].menor[f];
        };
        auto somaEm = [&](size_t ponto) { return ponto == 0 ? 0.0 : passadas_[ponto - 1].soma; };
        auto valor = [&](const std::vector<double>& v, double soma) { return soma + SomaDosMenores(v, k); };
        std::vector<double> w = pesosMedia_;
        std::vector<double> v(nf, 0.0);
        double soma = 0;
        auto montar = [&](const std::vector<double>& pesos) {
            std::fill(v.begin(), v.end(), 0.0);
            soma = 0;
            for (size_t p = 0; p < m; ++p) {
                if (pesos[p] <= 0) continue;
                soma += pesos[p] * somaEm(p);
                for (size_t f = 0; f < nf; ++f) v[f] += pesos[p] * menorEm(p, f);
            }
        };
        montar(w);
        double melhor = valor(v, soma);
        // The newest search scaled down: the mean of it and zero duals.
        {
            std::vector<double> u(m, 0.0), vu(nf);
            for (int32_t i = 0; i < kPassosEscala; ++i) {
                const double t = 1.0 - static_cast<double>(i) / kPassosEscala;
                for (size_t f = 0; f < nf; ++f) vu[f] = t * menorEm(m - 1, f) + (1 - t) * custoMinimo;
                const double val = valor(vu, t * somaEm(m - 1));
                if (val > melhor) {
                    melhor = val;
                    std::fill(u.begin(), u.end(), 0.0);
                    u[m - 1] = t;
                    u[0] = 1 - t;
                    w = u;
                    v = vu;
                    soma = t * somaEm(m - 1);
                }
            }
        }
        std::vector<double> vn(nf);
        for (int32_t volta = 0; volta < kVoltasMedia; ++volta) {
            bool melhorou = false;
            for (size_t i = 0; i < m; ++i) {
                for (size_t j = 0; j < m; ++j) {
                    if (i == j) continue;
                    for (int32_t e = 0; e < kPassosMedia && w[i] > 0; ++e) {
                        const double d = std::ldexp(w[i], -e);
                        for (size_t f = 0; f < nf; ++f) vn[f] = v[f] + d * (menorEm(j, f) - menorEm(i, f));
                        const double sn = soma + d * (somaEm(j) - somaEm(i));
                        const double val = valor(vn, sn);
                        if (val > melhor + 1e-9 * (1 + std::fabs(melhor))) {
                            melhor = val;
                            w[i] -= d;
                            w[j] += d;
                            if (w[i] < 1e-12) w[i] = 0;
                            v.swap(vn);
                            soma = sn;
                            melhorou = true;
                            break;
                        }
                    }
                }
            }
            if (!melhorou) break;
        }
        pesosMedia_ = w;
        if (melhor <= limite_) return;
        // Recomputed from the weights, so that the centre's figures agree.
        montar(w);
        std::vector<double> duais(nf, 0.0);
        double nu = 0;
        for (size_t p = 1; p < m; ++p) {
            if (w[p] <= 0) continue;
            nu += w[p] * passadas_[p - 1].nu;
            for (size_t f = 0; f < nf; ++f) duais[f] += w[p] * passadas_[p - 1].duais[f];
        }
        nu = std::clamp(nu, -static_cast<double>(pesos_.pETDP), 0.0);
        double menor = 0;
        for (double& x : v) {
            x = std::min(0.0, x);
            menor = std::min(menor, x);
        }
        limite_ = std::max(limite_, soma + SomaDosMenores(v, k));
        prova_ = {std::move(duais), nu, soma, menor, true, std::move(v)};
    }

    // Does a column found price below zero at the relaxation's duals?
    bool MelhoraARelaxacao(const ResultadoPrecificacao& res, const std::vector<double>& y, double nu) const {
        for (const auto& c : res.colunas) {
            double rc = static_cast<double>(c.custo + pesos_.pNTrip) - (c.duplaPegada ? nu : 0.0);
            for (int32_t t : c.tarefas) rc -= y[static_cast<size_t>(t)];
            if (rc < -1e-6) return true;
        }
        return false;
    }

    void AvisarRotulos(int64_t maxRotulos) {
        if (avisouRotulos_) return;
        avisouRotulos_ = true;
        r_.avisos.push_back("A busca de jornadas atingiu o limite de " + std::to_string(maxRotulos) +
                            " rótulos: a busca dessa rodada ficou incompleta e o limite inferior dela é mais fraco.");
    }

    bool Interrompido() const { return interromper_ != nullptr && *interromper_ != 0; }
    double Segundos() const { return (AgoraDias() - inicio_) * kDia; }
    void Eventos() {
        if (obs_ != nullptr) obs_->ProcessarEventos();
    }

    // A choice of columns from the master: the new best when it is a
    // partition cheaper than the best so far.
    void Considerar(const std::vector<int32_t>& escolha, bool relatar = true) {
        if (!colunas_->Particao(escolha)) return;
        const int64_t v = colunas_->Valor(escolha, par_.nMTDP);
        if (v >= melhorValor_) return;
        melhorValor_ = v;
        melhor_ = escolha;
        if (relatar) Relatar();
    }

    void MarcarGap(double gap) {
        if (gap <= 0.01 && r_.segundosGap1 < 0) r_.segundosGap1 = Segundos();
        if (gap <= 0.005 && r_.segundosGap05 < 0) r_.segundosGap05 = Segundos();
    }
    // The bound rounded up; not below 0 while every duty costs at least 0.
    int64_t LimiteInteiro() const {
        const int64_t li = Arredondar(limite_);
        return inst_.acumuloNegativo == 0 ? std::max<int64_t>(0, li) : li;
    }
    void Relatar() {
        const int64_t li = std::isfinite(limite_) ? LimiteInteiro() : 0;
        const double gap = std::isfinite(limite_) ? Gap(melhorValor_, li) : 1.0;
        MarcarGap(gap);
        if (obs_ != nullptr) obs_->Progresso(melhorValor_, li, gap, Segundos());
    }
    void FecharLimite() {
        r_.limiteProvado = std::isfinite(limite_);
        r_.limiteInferior = r_.limiteProvado ? LimiteInteiro() : 0;
        r_.gap = r_.limiteProvado ? Gap(r_.fObj, r_.limiteInferior) : 1.0;
        r_.segundos = Segundos();
        r_.colunas = colunas_->Tamanho();
        MarcarGap(r_.gap);
        if (obs_ != nullptr) obs_->Progresso(r_.fObj, r_.limiteInferior, r_.gap, r_.segundos);
    }

    const TParQztED& par_;
    const TPesosED& pesos_;
    const OpcoesExato& op_;
    ObservadorExato* obs_;
    const volatile int32_t* interromper_;
    SolverMestre& mestre_;
    const double inicio_, prazo_;
    ResultadoExato r_;

    std::vector<const TTarefa*> tarefas_;  // the schedule's tasks, crew by crew
    InstanciaJornadas inst_;
    std::vector<int32_t> ordem_;  // instance position -> index in tarefas_
    int32_t n_ = 0;
    std::unique_ptr<ColunasGeradas> colunas_;
    std::vector<ColunaMestre> novas_;  // columns made, not yet in the master
    std::vector<int32_t> sozinhas_;   // the column of every task alone
    bool semIncumbente_ = false;
    int64_t melhorValor_ = 0;
    std::vector<int32_t> melhor_;
    double limite_ = -std::numeric_limits<double>::infinity();
    // The duals of the best bound: limite_ = soma + the sum of the k least
    // of porInicio (porInicioOk), or soma + k * menor.
    struct Prova {
        std::vector<double> duais;
        double nu = 0, soma = 0, menor = 0;
        bool porInicioOk = false;
        std::vector<double> porInicio;
    } prova_;
    // The searches the bound may take a mean of (see Combinar), and the
    // weights of the best mean (zero duals first).
    struct Passada {
        std::vector<double> duais;
        double nu = 0, soma = 0;
        std::vector<double> menor;
    };
    std::vector<Passada> passadas_;
    std::vector<double> pesosMedia_;
    bool avisouRotulos_ = false;
    // Weight of the best bound's duals in the smoothed duals.
    static constexpr double kAlfa = 0.5;
    // Below this weight a large schedule prices at the relaxation's duals.
    static constexpr double kAlfaMinimo = 0.05;
    // A bound this close (relative) to the relaxation's value: converged.
    static constexpr double kFolgaRelaxacao = 1e-7;
    static constexpr int32_t kMaxEnumeradas = 30000;
    static constexpr int32_t kAmostrasDuais = 6;
    // The mean of searched duals for the bound: scalings tried (t = 1 -
    // i / kPassosEscala), points kept, sweeps of moves and halvings a move.
    static constexpr int32_t kPassosEscala = 200;
    static constexpr size_t kMaxPassadas = 8;
    static constexpr int32_t kVoltasMedia = 8;
    static constexpr int32_t kPassosMedia = 8;
    static constexpr double kDesvioDuais = 0.02;
    // Seconds left below which no integer search starts.
    static constexpr double kMinInteiro = 0.2;
    // First size (tasks) of a neighbourhood solved along the relaxation
    // (at 2,083 tasks, 60 s: 80 to 120 gained 0.3 to 0.4 % more than 50).
    static constexpr int32_t kTarefasVizinhancaRelaxacao = 80;
    // Below this many tasks the whole problem solves fast enough on its own.
    static constexpr int32_t kMinVizinhancas = 120;
};

}  // namespace

ResultadoExato ExecutarExato(const TParQztED& par, const TPesosED& pesos, TEscDiaria& esc, const OpcoesExato& op,
                             ObservadorExato* obs, const volatile int32_t* interromper, SolverMestre& mestre) {
    ExecucaoExata e(par, pesos, op, obs, interromper, mestre);
    if (!e.Admitir(esc)) return e.Resultado();
    // A failure of the solver or a lack of memory ends the run with its
    // message and the schedule as it was.
    auto falhar = [&](const std::string& erro) {
        ResultadoExato r;
        r.erro = erro;
        r.fObj = r.fObjInicial = esc.fObj;
        return r;
    };
    try {
        e.Montar(esc);
        e.MelhorarPorVizinhancas();
        if (!e.GerarColunas()) return e.Resultado();
        e.BuscarInteiro();
        e.Aplicar(esc);
    } catch (const std::bad_alloc&) {
        return falhar("Memória insuficiente para o método exato! A escala não foi alterada.");
    } catch (const std::exception& x) {
        return falhar(std::string("O resolvedor de programação linear falhou (") + x.what() +
                      ")! A escala não foi alterada.");
    }
    return e.Resultado();
}

ResultadoExato ExecutarExato(const TParQztED& par, const TPesosED& pesos, TEscDiaria& esc, const OpcoesExato& op,
                             ObservadorExato* obs, const volatile int32_t* interromper) {
    const auto mestre = CriarSolverCoin();
    return ExecutarExato(par, pesos, esc, op, obs, interromper, *mestre);
}

}  // namespace qzt

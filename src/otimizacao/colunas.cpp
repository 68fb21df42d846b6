#include "otimizacao/colunas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "base/datahora.h"
#include "base/tempo.h"
#include "otimizacao/lns_exato.h"
#include "otimizacao/precificacao.h"
#include "otimizacao/solvermestre.h"

namespace qzt {

namespace {

constexpr double kDia = 86400.0;

// The duties generated so far, each once, and their place in the master.
class Colunas {
public:
    explicit Colunas(const InstanciaDuties& inst) : inst_(inst) {}

    // Adds the duty unless known; returns its index.
    int32_t Adicionar(const std::vector<int32_t>& duty, std::vector<ColunaMestre>& novas) {
        const auto it = indice_.find(duty);
        if (it != indice_.end()) return it->second;
        TTripED fig;
        const int64_t custo = AvaliarDuty(inst_, duty, fig);
        const int32_t id = static_cast<int32_t>(duties_.size());
        indice_.emplace(duty, id);
        duties_.push_back(duty);
        custos_.push_back(custo);
        dp_.push_back(fig.duplaPegada != 0);
        novas.push_back({static_cast<double>(custo + inst_.pesos.pNTrip), duty, fig.duplaPegada != 0});
        return id;
    }

    // fObj of a choice of duties.
    int64_t Valor(const std::vector<int32_t>& escolha) const {
        int64_t v = 0;
        int32_t dp = 0;
        for (int32_t j : escolha) {
            v += custos_[static_cast<size_t>(j)] + inst_.pesos.pNTrip;
            dp += dp_[static_cast<size_t>(j)] ? 1 : 0;
        }
        return v + int64_t{inst_.pesos.pETDP} * std::max(0, dp - inst_.par.nMTDP);
    }

    // True when the choice covers every task exactly once.
    bool Particao(const std::vector<int32_t>& escolha) const {
        std::vector<int32_t> vezes(static_cast<size_t>(inst_.Tamanho()), 0);
        for (int32_t j : escolha) {
            for (int32_t k : duties_[static_cast<size_t>(j)]) ++vezes[static_cast<size_t>(k)];
        }
        return std::all_of(vezes.begin(), vezes.end(), [](int32_t x) { return x == 1; });
    }

    const std::vector<int32_t>& Duty(int32_t j) const { return duties_[static_cast<size_t>(j)]; }
    int32_t Tamanho() const { return static_cast<int32_t>(duties_.size()); }

private:
    const InstanciaDuties& inst_;
    std::map<std::vector<int32_t>, int32_t> indice_;
    std::vector<std::vector<int32_t>> duties_;
    std::vector<int64_t> custos_;
    std::vector<bool> dp_;
};

int64_t Arredondar(double limite) {
    const double folga = 1e-6 * (1.0 + std::fabs(limite));
    return static_cast<int64_t>(std::ceil(limite - folga));
}

double Gap(int64_t fObj, int64_t limite) {
    if (fObj <= 0) return 0;
    return std::max(0.0, static_cast<double>(fObj - limite) / static_cast<double>(fObj));
}

// Below this many tasks the whole problem solves fast enough on its own.
constexpr int32_t kMinVizinhancas = 120;

// The large-neighbourhood search from the incumbent `melhor`: its better
// schedule becomes the incumbent, and its duties join the master's columns.
template <class Segundos>
void MelhorarIncumbente(const InstanciaDuties& inst, double prazo, ObservadorExato* obs,
                        const volatile int32_t* interromper, Colunas& colunas, std::vector<ColunaMestre>& novas,
                        std::vector<int32_t>& melhor, int64_t& melhorValor, const Segundos& segundos) {
    std::vector<std::vector<int32_t>> atuais;
    for (int32_t j : melhor) atuais.push_back(colunas.Duty(j));
    OpcoesVizinhancas ov;
    ov.prazoDias = prazo;
    ov.interromper = interromper;
    if (obs != nullptr) {
        ov.eventos = [obs] { obs->ProcessarEventos(); };
        ov.melhorou = [obs, &segundos](int64_t v) { obs->Progresso(v, 0, 1.0, segundos()); };
    }
    const ResultadoVizinhancas rv = MelhorarPorVizinhancas(inst, atuais, ov);
    for (const auto& c : rv.colunas) colunas.Adicionar(c, novas);
    std::vector<int32_t> nova;
    for (const auto& d : atuais) nova.push_back(colunas.Adicionar(d, novas));
    if (colunas.Particao(nova) && colunas.Valor(nova) < melhorValor) {
        melhor = std::move(nova);
        melhorValor = colunas.Valor(melhor);
    }
}

}  // namespace

bool OpcoesExatoValidas(const OpcoesExato& op) { return op.tempoLimite > 0 && op.tempoLimite <= kDia; }

std::string NomeTarefa(const TTarefa& t) {
    return "veículo " + std::to_string(t.nVei) + ", " + MinutosParaTexto(t.hIni) + "-" + MinutosParaTexto(t.hFim) +
           ", " + t.lIni + "-" + t.lFim;
}

ResultadoExato ExecutarExato(const TParQztED& par, const TPesosED& pesos, TEscDiaria& esc, const OpcoesExato& op,
                             ObservadorExato* obs, const volatile int32_t* interromper) {
    ResultadoExato r;
    const double inicio = AgoraDias();
    const double prazo = inicio + op.tempoLimite / kDia;
    auto prazoDe = [&](double fracao) { return inicio + fracao * op.tempoLimite / kDia; };
    auto segundos = [&] { return (AgoraDias() - inicio) * kDia; };
    auto interrompido = [&] { return interromper != nullptr && *interromper != 0; };

    if (!OpcoesExatoValidas(op)) {
        r.erro = "O tempo limite do método exato deve estar entre 1 segundo e 24 horas!";
        return r;
    }
    if (!par.Verificar() || !pesos.Verificar()) {
        r.erro = "Os parâmetros ou os pesos da escala diária são inválidos! Corrija-os antes de executar o método exato.";
        return r;
    }

    // The tasks, crew by crew, and the incumbent's duties.
    std::vector<const TTarefa*> tarefas;
    std::vector<std::vector<int32_t>> tripulacaoDe;  // task indices of each non-empty crew
    for (const auto& trip : esc.tripulacoes) {
        if (trip->tarefas.empty()) continue;
        tripulacaoDe.emplace_back();
        for (const auto& t : trip->tarefas) {
            tripulacaoDe.back().push_back(static_cast<int32_t>(tarefas.size()));
            tarefas.push_back(t.get());
        }
    }
    if (tarefas.empty()) {
        r.erro = "A escala diária não tem tarefas!";
        return r;
    }
    InstanciaDuties inst;
    std::vector<int32_t> ordem;
    if (!MontarInstancia(tarefas, par, pesos, Letra(esc.tipoDia), op.somenteValidas, inst, ordem)) {
        r.erro = "Mais de 64 tarefas começam no mesmo horário: o método exato não trata essa escala.";
        return r;
    }
    const int32_t n = inst.Tamanho();
    std::vector<int32_t> posicao(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) posicao[static_cast<size_t>(ordem[static_cast<size_t>(i)])] = i;

    Colunas colunas(inst);
    std::vector<ColunaMestre> novas;
    // The incumbent's duties (in their crews' order).
    std::vector<int32_t> incumbente;
    bool incumbenteValido = true;
    for (const auto& crew : tripulacaoDe) {
        std::vector<int32_t> duty;
        for (int32_t k : crew) duty.push_back(posicao[static_cast<size_t>(k)]);
        TTripED fig;
        AvaliarDuty(inst, duty, fig);
        if (op.somenteValidas && !DutyValida(fig, par, Letra(esc.tipoDia))) {
            incumbenteValido = false;
            continue;
        }
        incumbente.push_back(colunas.Adicionar(duty, novas));
    }
    if (!incumbenteValido) incumbente.clear();
    // Every task alone: the master is always feasible.
    std::vector<int32_t> sozinhas(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        const std::vector<int32_t> duty{i};
        TTripED fig;
        AvaliarDuty(inst, duty, fig);
        if (op.somenteValidas && !DutyValida(fig, par, Letra(esc.tipoDia))) {
            r.tarefasInvalidas.push_back(NomeTarefa(*tarefas[static_cast<size_t>(ordem[static_cast<size_t>(i)])]));
        }
        sozinhas[static_cast<size_t>(i)] = colunas.Adicionar(duty, novas);
    }
    // Without a valid starting schedule, every task alone stands in for one;
    // a run interrupted before anything better was found leaves the schedule
    // as it was.
    const bool semIncumbente = op.somenteValidas && incumbente.empty();
    if (semIncumbente) incumbente = sozinhas;

    int64_t melhorValor = colunas.Valor(incumbente);
    r.fObjInicial = esc.fObj;
    std::vector<int32_t> melhor = incumbente;
    if (op.fracaoVizinhancas > 0 && n >= kMinVizinhancas && !interrompido()) {
        MelhorarIncumbente(inst, prazoDe(op.fracaoVizinhancas), obs, interromper, colunas, novas, melhor,
                           melhorValor, segundos);
    }

    auto solver = CriarSolverCoin();
    solver->Iniciar(n, par.nMTDP, pesos.pETDP);
    solver->AdicionarColunas(novas);
    novas.clear();

    double limite = -std::numeric_limits<double>::infinity();
    auto marcarGap = [&](double gap) {
        if (gap <= 0.01 && r.segundosGap1 < 0) r.segundosGap1 = segundos();
        if (gap <= 0.005 && r.segundosGap05 < 0) r.segundosGap05 = segundos();
    };
    auto relatar = [&] {
        const int64_t li = std::isfinite(limite) ? std::max<int64_t>(0, Arredondar(limite)) : 0;
        const double gap = std::isfinite(limite) ? Gap(melhorValor, li) : 1.0;
        marcarGap(gap);
        if (obs != nullptr) obs->Progresso(melhorValor, li, gap, segundos());
    };
    std::function<void()> eventos = [&] {
        if (obs != nullptr) obs->ProcessarEventos();
    };

    // Column generation, for at most three quarters of the time.
    const double prazoColunas = inicio + 0.75 * op.tempoLimite / kDia;
    bool convergiu = false;
    int32_t inicioExato = 0;  // where the next exact search starts
    while (!interrompido() && AgoraDias() < prazoColunas) {
        if (!solver->ResolverLP()) {
            r.erro = "O resolvedor de programação linear falhou! A escala não foi alterada.";
            return r;
        }
        ++r.iteracoes;
        std::vector<double> y = solver->Duais();
        const double nu = std::clamp(y[static_cast<size_t>(n)], -static_cast<double>(pesos.pETDP), 0.0);
        y.resize(static_cast<size_t>(n));

        OpcoesPrecificacao opp;
        opp.exata = false;
        opp.prazoDias = prazoColunas;
        opp.interromper = interromper;
        opp.eventos = eventos;
        ResultadoPrecificacao res = Precificar(inst, y, nu, opp);
        if (res.colunas.empty() && !interrompido()) {
            opp.exata = true;
            opp.maxColunas = 1000;
            opp.parcial = true;
            opp.inicio = inicioExato;
            res = Precificar(inst, y, nu, opp);
            inicioExato = res.proximoInicio;
            if (res.completa || res.limitePorInicio) {
                double soma = nu * par.nMTDP;
                for (double v : y) soma += v;
                double k = n;
                if (pesos.pNTrip > 0) k = std::min(k, std::floor(static_cast<double>(melhorValor) / pesos.pNTrip));
                limite = std::max(limite, soma + SomaMenoresCustosReduzidos(res, k));
                if (res.completa && res.colunas.empty()) convergiu = true;
            }
        }
        for (const auto& c : res.colunas) colunas.Adicionar(c.tarefas, novas);
        const bool nada = novas.empty();
        solver->AdicionarColunas(novas);
        novas.clear();
        relatar();
        eventos();
        if (convergiu || nada) break;
    }

    // Integer duties over the columns made, from the incumbent.
    if (!interrompido()) {
        std::vector<int32_t> escolha;
        bool otimo = false;
        double limiteInteiro = 0;
        std::function<bool()> continuar = [&] {
            eventos();
            return !interrompido() && AgoraDias() < prazo;
        };
        // A dive first: a good schedule fast, the start of the integer search.
        if (solver->Mergulhar(continuar, escolha) && colunas.Particao(escolha)) {
            const int64_t v = colunas.Valor(escolha);
            if (v < melhorValor) {
                melhorValor = v;
                melhor = escolha;
                relatar();
            }
        }
        // The columns the LP prices lowest (and every task alone), so that
        // the search stays small.
        std::vector<int32_t> permitidas;
        if (solver->ResolverLP()) {
            const std::vector<double> rc = solver->CustosReduzidos();
            std::vector<int32_t> idx(rc.size());
            for (size_t j = 0; j < idx.size(); ++j) idx[j] = static_cast<int32_t>(j);
            constexpr size_t kMaxInteiro = 4000;
            if (idx.size() > kMaxInteiro) {
                std::stable_sort(idx.begin(), idx.end(), [&](int32_t a, int32_t b) {
                    return rc[static_cast<size_t>(a)] < rc[static_cast<size_t>(b)];
                });
                idx.resize(kMaxInteiro);
                permitidas = idx;
                permitidas.insert(permitidas.end(), sozinhas.begin(), sozinhas.end());
            }
        }
        const double resta = std::max(1.0, (prazo - AgoraDias()) * kDia);
        if (solver->ResolverInteiro(melhor, permitidas, resta, continuar, escolha, otimo, limiteInteiro)) {
            if (colunas.Particao(escolha)) {
                const int64_t v = colunas.Valor(escolha);
                if (v < melhorValor) {
                    melhorValor = v;
                    melhor = escolha;
                }
            }
        }
    }
    r.interrompido = interrompido();
    auto fecharLimite = [&] {
        r.limiteProvado = std::isfinite(limite);
        r.limiteInferior = r.limiteProvado ? std::max<int64_t>(0, Arredondar(limite)) : 0;
        r.gap = r.limiteProvado ? Gap(r.fObj, r.limiteInferior) : 1.0;
        r.segundos = segundos();
        r.colunas = colunas.Tamanho();
        marcarGap(r.gap);
        if (obs != nullptr) obs->Progresso(r.fObj, r.limiteInferior, r.gap, r.segundos);
    };
    if (semIncumbente && r.interrompido && melhor == sozinhas) {
        r.ok = true;
        r.fObj = esc.fObj;
        fecharLimite();
        return r;
    }

    // The schedule: the chosen duties as crews, in order of their first task.
    std::sort(melhor.begin(), melhor.end(), [&](int32_t a, int32_t b) {
        return colunas.Duty(a).front() < colunas.Duty(b).front();
    });
    std::vector<std::unique_ptr<TTarefa>> donas(tarefas.size());
    const size_t nTripAntes = esc.tripulacoes.size();
    {
        size_t k = 0;
        for (auto& trip : esc.tripulacoes) {
            for (auto& t : trip->tarefas) donas[k++] = std::move(t);
            trip->tarefas.clear();
        }
    }
    std::vector<std::unique_ptr<TTripED>> novasTrip;
    for (int32_t j : melhor) {
        auto trip = std::make_unique<TTripED>();
        for (int32_t p : colunas.Duty(j)) {
            trip->tarefas.push_back(std::move(donas[static_cast<size_t>(ordem[static_cast<size_t>(p)])]));
        }
        novasTrip.push_back(std::move(trip));
    }
    while (novasTrip.size() < nTripAntes) novasTrip.push_back(std::make_unique<TTripED>());
    esc.tripulacoes = std::move(novasTrip);
    AvaliarEscala(esc, par, pesos);

    r.ok = true;
    r.fObj = esc.fObj;
    fecharLimite();
    return r;
}

}  // namespace qzt

#include "otimizacao/limiteem_lagrange.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <vector>

#include <ClpSimplex.hpp>

#include "modelo/avaliadorem.h"

namespace qzt {

namespace {

constexpr int64_t kInf = std::numeric_limits<int64_t>::max() / 4;
// Constant plans of a class are tabulated up to this many.
constexpr size_t kMaxConstantes = 400'000;
// Costs are counted in 1/kEscala units inside, so that the multipliers can
// move by less than a unit of cost and stay whole numbers.
constexpr int64_t kEscala = 1000;
// Plans handed to the linear programme per class and round (by each way of
// pricing). Many plans per round matter on large months: the programme has a
// row per (group, duty), and few classes share them (two on a month whose
// crews follow two patterns of days off), so with 30 a month of 700 crews
// spent most of its rounds gathering the plans of a first good solution.
constexpr size_t kPlanosPorClasse = 150;
// Weight of the best multipliers so far in the point priced.
constexpr double kSuavizacao = 0.7;
// Work counted per column of the linear programme at each solve.
constexpr int64_t kTrabalhoPorColuna = 200;
// Every kRodadasLimpeza rounds, plans whose reduced cost exceeds
// kCustoLimpeza leave the linear programme, and so do those out of its basis
// for more than kRodadasForaDaBase rounds (most plans priced never return to
// it, and the simplex's time grows with the columns).
constexpr int64_t kRodadasLimpeza = 10;
constexpr double kCustoLimpeza = 100.0;
constexpr int64_t kRodadasForaDaBase = 30;
// Plans joining the programme at true costs per round (PlanosReais).
constexpr size_t kPlanosReaisPorRodada = 2000;
// Plans with two duties in a group are priced apart for groups of at most
// this many runs in the class (the sets of their runs are enumerated).
constexpr size_t kMaxRunsDuas = 8;
// Cells of worked time in the dynamic programme, at most (about).
constexpr int64_t kMaxCelulas = 1500;

// Groups as indices: 0 working day, 1 Sunday and holiday, 2 Saturday.
int Grupo(TipoDiaMes tipo) {
    const TipoDia g = GrupoDoTipo(tipo);
    return g == TipoDia::Util ? 0 : (g == TipoDia::DomingoFeriado ? 1 : 2);
}

struct Duty {
    int32_t tTrab;
    int32_t periodo;  // 1 when it starts at or after hLTPT
    int32_t pegada;   // 1 for a split duty
    int32_t hIni, hFim;
};

// A choice on one run for the dynamic programme: a work period, a shift
// type, a cell of worked time and the best multiplier among the run's duties
// that have them.
struct Chave {
    int32_t periodo, pegada, celula;
    int64_t valor;
    int32_t jornada;
    int32_t fim = 0;                                        // class of its end (see Programa)
    int32_t hIni = std::numeric_limits<int32_t>::max() / 2;  // latest start among the duties it stands for
};
// Classes of the end of a run's duty, for the rest lacking before the next
// run when that one is the next day.
constexpr int kClassesFim = 4;

// A plan of a class (a duty per worked run) and its price, cost - pi, in
// 1/kEscala units.
struct Plano {
    std::vector<int32_t> jornadas;
    int64_t valor;
};

// A plan met by the bound's run: its class and its duties.
using PlanoVisto = std::pair<size_t, std::vector<int32_t>>;

struct Classe {
    std::vector<int32_t> periodos;  // worked runs, in order
    int64_t n = 0;                  // crews
    uint64_t mascara = 0;
    int32_t grupos = 0;             // groups worked
    bool podeVariar = false;        // some group with two runs or more
    // Constant plans: for each group worked, the duties worked on all its
    // runs of the class; the table of their exact costs (empty when too
    // many, then a constant plan is priced as the others with one duty less).
    std::vector<int> gruposUsados;
    std::vector<std::vector<int32_t>> candidatos;
    std::vector<int64_t> custoConstante;
    std::vector<int32_t> runsPorGrupo;  // per group worked: its runs in the class
    std::vector<bool> blocoUtil;        // per group worked: some of its runs are working days
};

class Lagrange {
public:
    Lagrange(const TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par, const TPesosEM& pesos,
             int64_t trabalhoMax)
        : est_(estMes), par_(par), pesos_(pesos) {
        const auto nPer = static_cast<int32_t>(estMes.dias.size());
        const ListaJornadas* listas[3] = {&estMes.jornadasDU, &estMes.jornadasDF, &estMes.jornadasSab};
        for (int g = 0; g < 3; ++g) {
            for (const auto& j : *listas[g]) {
                duties_[g].push_back(Duty{j->tTrab, j->hIni >= par.hLTPT ? 1 : 0,
                                          j->pegada == TipoPegada::Simples ? 0 : 1, j->hIni, j->hFim});
            }
        }
        grupo_.resize(static_cast<size_t>(nPer));
        util_.resize(static_cast<size_t>(nPer));
        trabalhadas_.resize(static_cast<size_t>(nPer));
        for (int32_t k = 0; k < nPer; ++k) {
            grupo_[static_cast<size_t>(k)] = Grupo(estMes.dias[static_cast<size_t>(k)].tipo);
            util_[static_cast<size_t>(k)] = estMes.dias[static_cast<size_t>(k)].tipo == TipoDiaMes::Util;
        }
        std::map<uint64_t, int64_t> contagem;
        int64_t soma = 0;
        for (const auto& t : esc.tripulacoes) {
            uint64_t m = 0;
            for (int32_t k = 0; k < nPer; ++k) {
                const int32_t i = t->dias[static_cast<size_t>(k)].iJornada;
                if (i < 0) continue;
                m |= uint64_t{1} << k;
                trabalhadas_[static_cast<size_t>(k)].push_back(i);
                soma += int64_t{duties_[grupo_[static_cast<size_t>(k)]][static_cast<size_t>(i)].tTrab} *
                        estMes.dias[static_cast<size_t>(k)].nDias;
            }
            ++contagem[m];
        }
        for (auto& v : trabalhadas_) std::sort(v.begin(), v.end());
        tMedio_ = static_cast<int32_t>(soma / static_cast<int64_t>(esc.tripulacoes.size()));
        AvaliadorEM aval(estMes, par, pesos);
        for (const auto& [m, n] : contagem) {
            Classe c;
            c.n = n;
            c.mascara = m;
            int32_t porGrupo[3] = {0, 0, 0};
            for (int32_t k = 0; k < nPer; ++k) {
                if (!((m >> k) & 1)) continue;
                c.periodos.push_back(k);
                ++porGrupo[grupo_[static_cast<size_t>(k)]];
            }
            for (int g = 0; g < 3; ++g) {
                if (porGrupo[g] == 0) continue;
                ++c.grupos;
                c.podeVariar = c.podeVariar || porGrupo[g] >= 2;
                c.gruposUsados.push_back(g);
                c.runsPorGrupo.push_back(porGrupo[g]);
                bool util = false;
                for (int32_t k : c.periodos) {
                    util = util || (grupo_[static_cast<size_t>(k)] == g && util_[static_cast<size_t>(k)]);
                }
                c.blocoUtil.push_back(util);
                // Duties worked on every run of group g of the class.
                std::vector<int32_t> comuns;
                bool primeiro = true;
                for (int32_t k : c.periodos) {
                    if (grupo_[static_cast<size_t>(k)] != g) continue;
                    const auto& v = trabalhadas_[static_cast<size_t>(k)];
                    if (primeiro) {
                        comuns = v;
                        primeiro = false;
                    } else {
                        std::vector<int32_t> x;
                        std::set_intersection(comuns.begin(), comuns.end(), v.begin(), v.end(),
                                              std::back_inserter(x));
                        comuns.swap(x);
                    }
                }
                c.candidatos.push_back(std::move(comuns));
            }
            size_t total = 1;
            for (const auto& v : c.candidatos) total = v.empty() || total > kMaxConstantes ? 0 : total * v.size();
            // Tabulated within half the budget (a roster with many patterns
            // of days off has many classes).
            if (total > 0 && total <= kMaxConstantes &&
                trabalho_ + static_cast<int64_t>(total * c.periodos.size()) <= trabalhoMax / 2) {
                c.custoConstante.resize(total);
                TTripEM linha;
                linha.dias = estMes.dias;
                for (auto& d : linha.dias) d.iJornada = -1;
                for (size_t idx = 0; idx < total; ++idx) {
                    size_t r = idx;
                    for (size_t gi = 0; gi < c.candidatos.size(); ++gi) {
                        const auto& v = c.candidatos[gi];
                        const int32_t j = v[r % v.size()];
                        r /= v.size();
                        for (int32_t k : c.periodos) {
                            if (grupo_[static_cast<size_t>(k)] == c.gruposUsados[gi]) {
                                linha.dias[static_cast<size_t>(k)].iJornada = j;
                            }
                        }
                    }
                    aval.Avaliar(linha, tMedio_);
                    c.custoConstante[idx] = linha.custo;
                }
                trabalho_ += static_cast<int64_t>(total * c.periodos.size());
            }
            classes_.push_back(std::move(c));
        }
        // Multipliers, one per duty of each run (only the worked ones count).
        pi_.resize(static_cast<size_t>(nPer));
        piInt_.resize(static_cast<size_t>(nPer));
        for (int32_t k = 0; k < nPer; ++k) {
            const size_t nd = duties_[grupo_[static_cast<size_t>(k)]].size();
            pi_[static_cast<size_t>(k)].assign(nd, 0.0);
            piInt_[static_cast<size_t>(k)].assign(nd, 0);
        }
    }

    // The multipliers come from column generation over a linear programme
    // on the plans priced so far: a plan for each crew of its class, and each
    // duty of a group worked on as many days as the month's runs of that
    // group work it (the days summed over the group's runs; every row also
    // has a dear slack column, so the programme always has a solution). Its
    // dual y(g, d) gives pi(k, d) = days of k x y(g, d): fewer multipliers
    // than one per (k, d), so the programme is small and the ascent quick.
    // The bound is tried at a point between those duals and the multipliers
    // of the best bound so far (smoothing, against the duals' jumps), and
    // the plans priced there that are cheaper than the duals allow join the
    // programme. Whatever the programme does, each bound tried is the sum
    // above, so it is a bound; the best is kept.
    ResultadoLagrangianoEM Executar(int64_t trabalhoMax, const std::function<bool()>& continuar,
                                    std::vector<PlanoRelaxadoEM>* relaxados) {
        ResultadoLagrangianoEM r;
        // Every plan met (the starting rosters' and every one priced), for
        // the programme at true costs (PlanosReais).
        std::set<PlanoVisto> visto;
        const size_t nPer = est_.dias.size();
        // One row per (group, duty): the days that duty is worked in the
        // month; pi(k, d) = days of k x the row's dual.
        std::vector<int32_t> linhaGD[3];
        std::vector<double> dias;
        int32_t nLinhas = 0;
        for (int g = 0; g < 3; ++g) linhaGD[g].assign(duties_[g].size(), -1);
        for (size_t k = 0; k < nPer; ++k) {
            for (int32_t d : trabalhadas_[k]) {
                int32_t& l = linhaGD[grupo_[k]][static_cast<size_t>(d)];
                if (l < 0) {
                    l = nLinhas++;
                    dias.push_back(0);
                }
                dias[static_cast<size_t>(l)] += est_.dias[k].nDias;
            }
        }
        auto linhaDe = [&](size_t k, int32_t d) { return linhaGD[grupo_[k]][static_cast<size_t>(d)]; };
        const int32_t linhaClasse0 = nLinhas;
        nLinhas += static_cast<int32_t>(classes_.size());
        ClpSimplex lp;
        lp.setLogLevel(0);
        lp.resize(nLinhas, 0);
        for (int32_t i = 0; i < nLinhas; ++i) {
            const double v = i < linhaClasse0 ? dias[static_cast<size_t>(i)]
                                              : static_cast<double>(classes_[static_cast<size_t>(i - linhaClasse0)].n);
            lp.rowLower()[i] = v;
            lp.rowUpper()[i] = v;
        }
        const double folga = 2.0 * (pesos_.pNJD + pesos_.pNTPT + pesos_.pNTTP) + 100.0;
        double diasMes = 0;
        for (const TDias& d : est_.dias) diasMes += d.nDias;
        for (int32_t i = 0; i < nLinhas; ++i) {
            const double um = 1.0;
            lp.addColumn(1, &i, &um, 0.0, COIN_DBL_MAX, i < linhaClasse0 ? folga : folga * diasMes);
        }
        // Per column of the programme: its plan in `visto` (none for the
        // slack columns, or when no plans are asked for).
        std::vector<const PlanoVisto*> planoDaColuna(static_cast<size_t>(nLinhas), nullptr);
        // Rosters to start from: on each run, the crews of the classes in
        // order take the run's duties in order (by index, and by worked time
        // rising and falling on alternate runs, which evens out the worked
        // time). They read only the days off and the duties per run, so the
        // bound stays independent of the roster given; their crews' plans,
        // at their costs, make the programme feasible from the first round,
        // and its first duals are those of real rosters rather than of the
        // slack columns.
        {
            AvaliadorEM aval(est_, par_, pesos_);
            std::vector<size_t> classeDe;
            for (size_t c = 0; c < classes_.size(); ++c) classeDe.insert(classeDe.end(), static_cast<size_t>(classes_[c].n), c);
            TTripEM linha;
            linha.dias = est_.dias;
            std::vector<std::vector<int32_t>> planos(classeDe.size());
            for (int ordem = 0; ordem < 2; ++ordem) {
                for (auto& p : planos) p.clear();
                for (size_t k = 0; k < nPer; ++k) {
                    std::vector<int32_t> ds = trabalhadas_[k];
                    if (ordem == 1) {
                        const auto& dg = duties_[grupo_[k]];
                        const bool sobe = k % 2 == 0;
                        std::stable_sort(ds.begin(), ds.end(), [&](int32_t a, int32_t b) {
                            const int32_t ta = dg[static_cast<size_t>(a)].tTrab, tb = dg[static_cast<size_t>(b)].tTrab;
                            return sobe ? ta < tb : ta > tb;
                        });
                    }
                    size_t prox = 0;
                    for (size_t t = 0; t < classeDe.size(); ++t) {
                        if ((classes_[classeDe[t]].mascara >> k) & 1) planos[t].push_back(ds[prox++]);
                    }
                }
                for (size_t t = 0; t < classeDe.size(); ++t) {
                    const Classe& cl = classes_[classeDe[t]];
                    for (auto& d : linha.dias) d.iJornada = -1;
                    idxIni_.clear();
                    valIni_.clear();
                    coefIni_.clear();
                    for (size_t i = 0; i < cl.periodos.size(); ++i) {
                        const auto k = static_cast<size_t>(cl.periodos[i]);
                        linha.dias[k].iJornada = planos[t][i];
                        coefIni_.emplace_back(linhaDe(k, planos[t][i]), est_.dias[k].nDias);
                    }
                    aval.Avaliar(linha, tMedio_);
                    std::sort(coefIni_.begin(), coefIni_.end());
                    for (const auto& [l, v] : coefIni_) {
                        if (!idxIni_.empty() && idxIni_.back() == l) {
                            valIni_.back() += v;
                        } else {
                            idxIni_.push_back(l);
                            valIni_.push_back(v);
                        }
                    }
                    idxIni_.push_back(linhaClasse0 + static_cast<int32_t>(classeDe[t]));
                    valIni_.push_back(1.0);
                    lp.addColumn(static_cast<int>(idxIni_.size()), idxIni_.data(), valIni_.data(), 0.0, COIN_DBL_MAX,
                                 static_cast<double>(linha.custo));
                    planoDaColuna.push_back(relaxados != nullptr ? &*visto.emplace(classeDe[t], planos[t]).first
                                                                 : nullptr);
                }
            }
        }
        std::vector<std::vector<double>> centro(nPer);
        for (size_t k = 0; k < nPer; ++k) centro[k].assign(pi_[k].size(), 0.0);
        r.limite = Avaliar(nullptr);
        double alfa = kSuavizacao;
        std::vector<std::vector<Plano>> porClasse(classes_.size());
        std::vector<std::pair<int, double>> coef;
        std::vector<int> idx;
        std::vector<double> val;
        bool interrompido = false;
        // Per column of the programme: the last round it was in the basis.
        std::vector<int64_t> ultimaBase(static_cast<size_t>(lp.numberColumns()), 0);
        while (trabalho_ < trabalhoMax) {
            if (continuar && !continuar()) {
                interrompido = true;
                break;
            }
            try {
                lp.primal();
            } catch (const CoinError&) {
                break;
            }
            trabalho_ += static_cast<int64_t>(lp.numberColumns()) * kTrabalhoPorColuna;
            if (lp.status() != 0) break;
            for (int j = 0; j < lp.numberColumns(); ++j) {
                if (lp.getColumnStatus(j) == ClpSimplex::basic) ultimaBase[static_cast<size_t>(j)] = r.iteracoes;
            }
            const double* y = lp.dualRowSolution();
            for (size_t k = 0; k < nPer; ++k) {
                for (int32_t d : trabalhadas_[k]) {
                    const double yl = y[linhaDe(k, d)] * est_.dias[k].nDias;
                    pi_[k][static_cast<size_t>(d)] = alfa * centro[k][static_cast<size_t>(d)] + (1 - alfa) * yl;
                }
            }
            const int64_t valor = Avaliar(&porClasse);
            ++r.iteracoes;
            if (valor > r.limite) {
                r.limite = valor;
                centro = pi_;
            }
            int32_t novas = 0;
            for (size_t c = 0; c < classes_.size(); ++c) {
                const Classe& cl = classes_[c];
                const double mu = y[linhaClasse0 + static_cast<int32_t>(c)];
                for (const Plano& p : porClasse[c]) {
                    const PlanoVisto* chave = relaxados != nullptr ? &*visto.emplace(c, p.jornadas).first : nullptr;
                    int64_t custo = p.valor;  // cost - pi at the point priced, scaled
                    coef.clear();
                    for (size_t i = 0; i < p.jornadas.size(); ++i) {
                        const auto k = static_cast<size_t>(cl.periodos[i]);
                        custo += piInt_[k][static_cast<size_t>(p.jornadas[i])];
                        coef.emplace_back(linhaDe(k, p.jornadas[i]), est_.dias[k].nDias);
                    }
                    std::sort(coef.begin(), coef.end());
                    idx.clear();
                    val.clear();
                    double reduzido = static_cast<double>(custo) / kEscala - mu;
                    for (const auto& [l, v] : coef) {
                        reduzido -= y[l] * v;
                        if (!idx.empty() && idx.back() == l) {
                            val.back() += v;
                        } else {
                            idx.push_back(l);
                            val.push_back(v);
                        }
                    }
                    if (reduzido > -1e-6) continue;
                    idx.push_back(linhaClasse0 + static_cast<int32_t>(c));
                    val.push_back(1.0);
                    lp.addColumn(static_cast<int>(idx.size()), idx.data(), val.data(), 0.0, COIN_DBL_MAX,
                                 static_cast<double>(custo) / kEscala);
                    ultimaBase.push_back(r.iteracoes);
                    planoDaColuna.push_back(chave);
                    ++novas;
                }
            }
            if (novas == 0) {
                if (alfa == 0) break;
                alfa = 0;
            }
            // Plans far from entering the basis leave the programme (the
            // slack columns, the first nLinhas, stay), so that it stays small.
            if (r.iteracoes % kRodadasLimpeza == 0) {
                const double* dj = lp.dualColumnSolution();
                std::vector<int> fora;
                for (int j = nLinhas; j < lp.numberColumns() - novas; ++j) {
                    if (lp.getColumnStatus(j) == ClpSimplex::basic) continue;
                    const int64_t foraDaBase = r.iteracoes - ultimaBase[static_cast<size_t>(j)];
                    if (dj[j] > kCustoLimpeza || foraDaBase > kRodadasForaDaBase) fora.push_back(j);
                }
                lp.deleteColumns(static_cast<int>(fora.size()), fora.data());
                size_t fica = 0, f = 0;
                for (size_t j = 0; j < ultimaBase.size(); ++j) {
                    if (f < fora.size() && static_cast<size_t>(fora[f]) == j) {
                        ++f;
                    } else {
                        planoDaColuna[fica] = planoDaColuna[j];
                        ultimaBase[fica++] = ultimaBase[j];
                    }
                }
                ultimaBase.resize(fica);
                planoDaColuna.resize(fica);
            }
        }
        if (relaxados != nullptr && !interrompido)
            PlanosReais(lp, nLinhas, linhaClasse0, folga, diasMes, linhaDe, visto, planoDaColuna, continuar,
                        *relaxados);
        r.trabalho = trabalho_;
        return r;
    }

    // The plans for a roster (PlanoRelaxadoEM): the programme's rows over
    // every plan met during the run, each at its true cost rather than at the
    // price the bound gave it (which leaves out much of the rest lacking and
    // of the extra duties), so that its solution takes plans that whole crews
    // could work at that cost. Not part of the bound.
    template <class LinhaDe>
    void PlanosReais(const ClpSimplex& lp, int32_t nLinhas, int32_t linhaClasse0, double folga, double diasMes,
                     const LinhaDe& linhaDe, const std::set<PlanoVisto>& visto,
                     const std::vector<const PlanoVisto*>& planoDaColuna, const std::function<bool()>& continuar,
                     std::vector<PlanoRelaxadoEM>& relaxados) {
        // Every plan met, at its true cost: column j of the plans is
        // custos[j] over linhas/valores from inicios[j] to inicios[j + 1].
        std::vector<double> custos;
        std::vector<CoinBigIndex> inicios;
        std::vector<int> linhas;
        std::vector<double> valores;
        AvaliadorEM aval(est_, par_, pesos_);
        TTripEM linha;
        linha.dias = est_.dias;
        std::vector<std::pair<int, double>> coef;
        std::vector<const PlanoVisto*> lista;
        std::map<const PlanoVisto*, size_t> indice;
        for (const auto& e : visto) {
            const Classe& cl = classes_[e.first];
            for (auto& d : linha.dias) d.iJornada = -1;
            coef.clear();
            for (size_t i = 0; i < cl.periodos.size(); ++i) {
                const auto k = static_cast<size_t>(cl.periodos[i]);
                linha.dias[k].iJornada = e.second[i];
                coef.emplace_back(linhaDe(k, e.second[i]), est_.dias[k].nDias);
            }
            aval.Avaliar(linha, tMedio_);
            std::sort(coef.begin(), coef.end());
            const auto inicio = linhas.size();
            inicios.push_back(static_cast<CoinBigIndex>(inicio));
            for (const auto& [l, v] : coef) {
                if (linhas.size() > inicio && linhas.back() == l) {
                    valores.back() += v;
                } else {
                    linhas.push_back(l);
                    valores.push_back(v);
                }
            }
            linhas.push_back(linhaClasse0 + static_cast<int32_t>(e.first));
            valores.push_back(1.0);
            custos.push_back(static_cast<double>(linha.custo));
            indice.emplace(&e, lista.size());
            lista.push_back(&e);
        }
        inicios.push_back(static_cast<CoinBigIndex>(linhas.size()));
        // The programme starts with the slack columns and the plans of the
        // bound's last programme, from its last basis (the same rows, so the
        // primal simplex starts feasible); then, as long as some plan met has
        // a negative reduced cost, the most negative ones join (at most
        // kPlanosReaisPorRodada a round) and it is solved again. On a month
        // of 700 crews this solves some 3 000 columns a few times instead of
        // 100 000 at once.
        ClpSimplex real;
        real.setLogLevel(0);
        real.resize(nLinhas, 0);
        for (int32_t i = 0; i < nLinhas; ++i) {
            real.rowLower()[i] = lp.getRowLower()[i];
            real.rowUpper()[i] = lp.getRowUpper()[i];
            const double um = 1.0;
            real.addColumn(1, &i, &um, 0.0, COIN_DBL_MAX, i < linhaClasse0 ? folga : folga * diasMes);
        }
        std::vector<size_t> naColuna;  // per column after the slack ones: its plan
        std::vector<char> dentro(lista.size(), 0);
        auto juntar = [&](size_t j) {
            dentro[j] = 1;
            naColuna.push_back(j);
            const auto ini = static_cast<size_t>(inicios[j]), fim = static_cast<size_t>(inicios[j + 1]);
            real.addColumn(static_cast<int>(fim - ini), linhas.data() + ini, valores.data() + ini, 0.0, COIN_DBL_MAX,
                           custos[j]);
        };
        real.createStatus();
        for (int32_t i = 0; i < nLinhas; ++i) {
            real.setRowStatus(i, lp.getRowStatus(i));
            real.setColumnStatus(i, lp.getColumnStatus(i));
        }
        for (size_t c = static_cast<size_t>(nLinhas); c < planoDaColuna.size(); ++c) {
            const auto it = planoDaColuna[c] != nullptr ? indice.find(planoDaColuna[c]) : indice.end();
            if (it == indice.end() || dentro[it->second]) continue;
            juntar(it->second);
            real.setColumnStatus(real.numberColumns() - 1, lp.getColumnStatus(static_cast<int>(c)) == ClpSimplex::basic
                                                               ? ClpSimplex::basic
                                                               : ClpSimplex::atLowerBound);
        }
        std::vector<std::pair<double, size_t>> negativos;
        for (;;) {
            // A window processes its events between the solves too; ended
            // there, no plans are given.
            if (continuar && !continuar()) return;
            try {
                real.primal();
            } catch (const CoinError&) {
                return;
            }
            if (real.status() != 0) return;
            const double* y = real.dualRowSolution();
            negativos.clear();
            for (size_t j = 0; j < lista.size(); ++j) {
                if (dentro[j]) continue;
                double reduzido = custos[j];
                for (auto q = static_cast<size_t>(inicios[j]); q < static_cast<size_t>(inicios[j + 1]); ++q) {
                    reduzido -= y[linhas[q]] * valores[q];
                }
                if (reduzido < -1e-6) negativos.emplace_back(reduzido, j);
            }
            if (negativos.empty()) break;
            const size_t n = std::min(negativos.size(), kPlanosReaisPorRodada);
            std::partial_sort(negativos.begin(), negativos.begin() + static_cast<std::ptrdiff_t>(n), negativos.end());
            for (size_t q = 0; q < n; ++q) juntar(negativos[q].second);
        }
        const double* x = real.primalColumnSolution();
        for (size_t q = 0; q < naColuna.size(); ++q) {
            const double v = x[static_cast<size_t>(nLinhas) + q];
            const PlanoVisto* e = lista[naColuna[q]];
            if (v > 1e-9) relaxados.push_back({classes_[e->first].mascara, e->second, v});
        }
    }

    // The bound at pi_ (rounded to thousandths); the cheapest plans of each
    // class go to `planos` when given.
    int64_t Avaliar(std::vector<std::vector<Plano>>* planos) {
        const size_t nPer = est_.dias.size();
        int64_t valor = 0;
        for (size_t k = 0; k < nPer; ++k) {
            for (int32_t d : trabalhadas_[k]) {
                piInt_[k][static_cast<size_t>(d)] = std::llround(pi_[k][static_cast<size_t>(d)] * kEscala);
                valor += piInt_[k][static_cast<size_t>(d)];
            }
        }
        std::vector<Plano> aqui;
        for (size_t c = 0; c < classes_.size(); ++c) {
            aqui.clear();
            valor += classes_[c].n * Precificar(classes_[c], &aqui);
            if (planos != nullptr) (*planos)[c] = std::move(aqui);
        }
        // Scaled: fObj x kEscala >= valor, and fObj is a whole number.
        return valor >= 0 ? (valor + kEscala - 1) / kEscala : -((-valor) / kEscala);
    }

private:
    // The class of an end hFim among the earliest ends of classes 1, 2, ...
    static int32_t ClasseFim(const std::vector<int32_t>& limites, int32_t hFim) {
        int32_t b = 0;
        while (static_cast<size_t>(b) < limites.size() && hFim >= limites[static_cast<size_t>(b)]) ++b;
        return b;
    }

    // A lower bound of the least cost - pi over the plans of class c; the
    // cheapest plans met on the way go to `planos` (their price, cost - pi,
    // is the one the bound gives them, at most their cost - pi).
    int64_t Precificar(const Classe& c, std::vector<Plano>* planos) {
        int64_t melhor = kInf;
        // Constant plans, exactly.
        if (!c.custoConstante.empty()) {
            std::vector<std::vector<int64_t>> piGrupo(c.candidatos.size());
            for (size_t gi = 0; gi < c.candidatos.size(); ++gi) {
                for (int32_t j : c.candidatos[gi]) {
                    int64_t s = 0;
                    for (int32_t k : c.periodos) {
                        if (grupo_[static_cast<size_t>(k)] == c.gruposUsados[gi]) {
                            s += piInt_[static_cast<size_t>(k)][static_cast<size_t>(j)];
                        }
                    }
                    piGrupo[gi].push_back(s);
                }
            }
            std::vector<std::pair<int64_t, size_t>> valores(c.custoConstante.size());
            for (size_t idx = 0; idx < c.custoConstante.size(); ++idx) {
                size_t r = idx;
                int64_t v = c.custoConstante[idx] * kEscala;
                for (size_t gi = 0; gi < c.candidatos.size(); ++gi) {
                    const size_t n = c.candidatos[gi].size();
                    v -= piGrupo[gi][r % n];
                    r /= n;
                }
                valores[idx] = {v, idx};
            }
            trabalho_ += static_cast<int64_t>(c.custoConstante.size());
            const size_t nMelhores = std::min<size_t>(kPlanosPorClasse, valores.size());
            std::partial_sort(valores.begin(), valores.begin() + static_cast<std::ptrdiff_t>(nMelhores), valores.end());
            melhor = valores[0].first;
            for (size_t m = 0; m < nMelhores; ++m) {
                Plano p{std::vector<int32_t>(c.periodos.size(), 0), valores[m].first};
                size_t r = valores[m].second;
                std::vector<int32_t> escolha(c.candidatos.size());
                for (size_t gi = 0; gi < c.candidatos.size(); ++gi) {
                    escolha[gi] = c.candidatos[gi][r % c.candidatos[gi].size()];
                    r /= c.candidatos[gi].size();
                }
                for (size_t i = 0; i < c.periodos.size(); ++i) {
                    const int g = grupo_[static_cast<size_t>(c.periodos[i])];
                    for (size_t gi = 0; gi < c.gruposUsados.size(); ++gi) {
                        if (c.gruposUsados[gi] == g) p.jornadas[i] = escolha[gi];
                    }
                }
                planos->push_back(std::move(p));
            }
        }
        // Every other plan (or every plan, when the constant ones were not
        // tabulated): the dynamic programme. A plan that is not constant
        // varies in v >= 1 groups of two runs or more and pays pNJD at least
        // v times beyond part 1. With two such groups or more, the plans are
        // split: those that vary in one group g only, the others constant
        // (each constant group a block: one duty chosen for all its runs,
        // its work period and shift type tried in turn), pay one extra pNJD;
        // those that vary in two groups or more pay two. Every plan is in one
        // of these, priced at most at its cost.
        const bool todos = c.custoConstante.empty();
        if (todos || c.podeVariar) {
            const int64_t pNJD = int64_t{pesos_.pNJD} * kEscala;
            const int64_t base = pNJD * (1 + c.grupos);
            std::vector<size_t> variaveis;  // indices in gruposUsados of groups of two runs or more
            for (size_t gi = 0; gi < c.gruposUsados.size(); ++gi) {
                if (c.runsPorGrupo[gi] >= 2) variaveis.push_back(gi);
            }
            std::vector<Plano> dp;
            int64_t menorDP = kInf;
            // Plans with exactly two duties in the group they vary in are
            // priced apart where DuasJornadas can (see there); the others
            // then vary in two groups or work three duties or more in one,
            // and pay at least two extra pNJD.
            auto duas = [&](size_t gv) {
                return !todos && c.gruposUsados.size() <= 2 && static_cast<size_t>(c.runsPorGrupo[gv]) <= kMaxRunsDuas;
            };
            if (todos || variaveis.empty()) {
                menorDP = Programa(c, base + (todos ? 0 : pNJD), {-1, -1, -1}, &dp);
            } else if (variaveis.size() == 1) {
                if (duas(variaveis[0])) {
                    menorDP = std::min(Programa(c, base + 2 * pNJD, {-1, -1, -1}, &dp),
                                       DuasJornadas(c, variaveis[0], base + pNJD, &dp));
                } else {
                    menorDP = Programa(c, base + pNJD, {-1, -1, -1}, &dp);
                }
            } else {
                menorDP = Programa(c, base + 2 * pNJD, {-1, -1, -1}, &dp);
                for (size_t gv : variaveis) {
                    const bool apart = duas(gv);
                    if (apart) menorDP = std::min(menorDP, DuasJornadas(c, gv, base + pNJD, &dp));
                    // The other groups of two runs or more are blocks; their
                    // types (work period x shift type) in turn.
                    std::vector<size_t> blocos;
                    for (size_t gi : variaveis) {
                        if (gi != gv) blocos.push_back(gi);
                    }
                    bool vazio = false;
                    for (size_t gi : blocos) vazio = vazio || c.candidatos[gi].empty();
                    if (vazio) continue;
                    std::vector<int> tipo(blocos.size(), 0);
                    for (;;) {
                        std::array<int, 3> bloco = {-1, -1, -1};
                        for (size_t b = 0; b < blocos.size(); ++b) {
                            bloco[static_cast<size_t>(c.gruposUsados[blocos[b]])] = tipo[b];
                        }
                        menorDP = std::min(menorDP, Programa(c, base + (apart ? 2 : 1) * pNJD, bloco, &dp));
                        size_t b = 0;
                        for (; b < blocos.size(); ++b) {
                            tipo[b] += c.blocoUtil[blocos[b]] ? 1 : 2;
                            if (tipo[b] < 4) break;
                            tipo[b] = 0;
                        }
                        if (b == blocos.size()) break;
                    }
                }
            }
            melhor = std::min(melhor, menorDP);
            const size_t nMelhores = std::min(kPlanosPorClasse, dp.size());
            std::partial_sort(dp.begin(), dp.begin() + static_cast<std::ptrdiff_t>(nMelhores), dp.end(),
                              [](const Plano& a, const Plano& b) { return a.valor < b.valor; });
            for (size_t m = 0; m < nMelhores; ++m) planos->push_back(std::move(dp[m]));
        }
        return melhor;
    }

    // A lower bound of cost - pi over the plans of class c (of one or two
    // groups) that work exactly two duties a and b in group gv, each on a set
    // of its runs (X and the others), and one duty w on every run of the
    // other group; `fixo` is what they pay for nJD. With the types (work
    // period and, where the group has working days, shift type) of a, b and
    // w and the set X fixed, the changes of work period and shift type are
    // fixed, counted exactly, and rest lacking is a sum over the pairs of
    // runs on consecutive days of a cost of the two roles' duties (a then w,
    // w then a, b then w, ...). Either duty of a plan may be called a, so
    // only the sets X where a is next to w on at least as many such pairs as
    // b are taken. For each split of days (a on dx days of the group, b on
    // the others) the changes and the number of pairs of each kind count the
    // least over those sets X of dx days, and a's multipliers the most over
    // them (b's likewise over the other runs), so the price is at most the
    // plan's. What is left is the least of
    //   -pi(a) - pi(b) - pi(w) + rest lacking + excess(dx t_a + (D - dx) t_b + T_w)
    // over a, b and w of those types, rest lacking exact between a and w,
    // a and a, b and b, w and w, and between b and w (a and b) at least that
    // with the partner of the type that leaves the least. With the cheapest
    // pair (a, w) per minute of their worked time, in order, for each b the
    // excess is 0 on a window of them and linear on either side, so a sliding
    // minimum and prefix and suffix minima give it exactly. a and b may be
    // the same duty (a constant plan, dearer than its own price): the least
    // only falls.
    int64_t DuasJornadas(const Classe& c, size_t gv, int64_t fixo, std::vector<Plano>* planos) {
        const int g = c.gruposUsados[gv];
        const size_t nr = c.periodos.size();
        std::vector<size_t> pos;  // runs of group g among the class's
        for (size_t i = 0; i < nr; ++i) {
            if (grupo_[static_cast<size_t>(c.periodos[i])] == g) pos.push_back(i);
        }
        const size_t r = pos.size();
        const size_t gh = c.gruposUsados.size() == 2 ? 1 - gv : gv;  // the other group (gv: none)
        const bool temOutro = gh != gv;
        const int h = c.gruposUsados[gh];
        // Type of a duty: work period x 2 + shift type where its group has
        // working days.
        auto tipo = [&](int grupo, int32_t d, bool util) {
            const Duty& x = duties_[grupo][static_cast<size_t>(d)];
            return x.periodo * 2 + (util ? x.pegada : 0);
        };
        const bool utilG = c.blocoUtil[gv], utilH = temOutro && c.blocoUtil[gh];
        // Duties of g worked on some of its runs; duties of the other group
        // worked on all of its runs.
        std::vector<int32_t> dg;
        for (size_t i : pos) {
            const auto& v = trabalhadas_[static_cast<size_t>(c.periodos[i])];
            dg.insert(dg.end(), v.begin(), v.end());
        }
        std::sort(dg.begin(), dg.end());
        dg.erase(std::unique(dg.begin(), dg.end()), dg.end());
        std::vector<int32_t> dh = temOutro ? c.candidatos[gh] : std::vector<int32_t>{-1};
        if (dg.empty() || dh.empty()) return kInf;
        int64_t diasG = 0, diasH = 0;
        for (size_t i = 0; i < nr; ++i) {
            const auto k = static_cast<size_t>(c.periodos[i]);
            (grupo_[k] == g ? diasG : diasH) += est_.dias[k].nDias;
        }
        // Per split of days: the least changes per types, the set giving it,
        // and the most multipliers of each duty on X and on the others.
        // Rest lacking between runs on consecutive days: per set X, how
        // many such pairs hold each pair of roles (a, b or w, in order).
        // Every plan is one of these with a the duty next to w on at least
        // as many pairs as b (either of its two duties can be called a), so
        // only those sets are taken.
        enum { A, B, W };
        std::vector<uint32_t> conjuntos;
        std::vector<int64_t> splits;  // days of each set
        std::vector<std::array<int32_t, 9>> pares9;
        for (uint32_t X = 1; X + 1 < (1u << r); ++X) {
            int64_t dx = 0;
            std::array<int, 64> papel{};
            size_t j = 0;
            for (size_t i = 0; i < nr; ++i) {
                const auto k = static_cast<size_t>(c.periodos[i]);
                if (grupo_[k] == g) {
                    papel[i] = (X >> j) & 1 ? A : B;
                    if (papel[i] == A) dx += est_.dias[k].nDias;
                    ++j;
                } else {
                    papel[i] = W;
                }
            }
            std::array<int32_t, 9> n{};
            for (size_t i = 0; i + 1 < nr; ++i) {
                if (c.periodos[i + 1] == c.periodos[i] + 1) ++n[static_cast<size_t>(papel[i] * 3 + papel[i + 1])];
            }
            if (n[A * 3 + W] + n[W * 3 + A] < n[B * 3 + W] + n[W * 3 + B]) continue;
            conjuntos.push_back(X);
            splits.push_back(dx);
            pares9.push_back(n);
        }
        if (conjuntos.empty()) return kInf;
        std::vector<int64_t> dxs = splits;
        std::sort(dxs.begin(), dxs.end());
        dxs.erase(std::unique(dxs.begin(), dxs.end()), dxs.end());
        const size_t nx = dxs.size();
        constexpr size_t kT = 4;
        std::vector<int64_t> trocas(nx * kT * kT * kT, kInf);
        std::vector<uint32_t> conjunto(nx * kT * kT * kT, 0);
        std::vector<int64_t> piA(nx * dg.size(), -kInf), piB(nx * dg.size(), -kInf);
        std::vector<std::array<int32_t, 9>> nPares(nx);  // the least per split
        for (auto& v : nPares) v.fill(std::numeric_limits<int32_t>::max());
        const int64_t pNTPT = int64_t{pesos_.pNTPT} * kEscala, pNTTP = int64_t{pesos_.pNTTP} * kEscala;
        for (size_t iX = 0; iX < conjuntos.size(); ++iX) {
            const uint32_t X = conjuntos[iX];
            const size_t ix = static_cast<size_t>(std::lower_bound(dxs.begin(), dxs.end(), splits[iX]) - dxs.begin());
            for (size_t q = 0; q < 9; ++q) nPares[ix][q] = std::min(nPares[ix][q], pares9[iX][q]);
            for (size_t e = 0; e < dg.size(); ++e) {
                int64_t sa = 0, sb = 0;
                for (size_t j = 0; j < r; ++j) {
                    const int64_t v = piInt_[static_cast<size_t>(c.periodos[pos[j]])][static_cast<size_t>(dg[e])];
                    ((X >> j) & 1 ? sa : sb) += v;
                }
                piA[ix * dg.size() + e] = std::max(piA[ix * dg.size() + e], sa);
                piB[ix * dg.size() + e] = std::max(piB[ix * dg.size() + e], sb);
            }
            for (size_t ta = 0; ta < kT; ++ta) {
                for (size_t tb = 0; tb < kT; ++tb) {
                    for (size_t tw = 0; tw < kT; ++tw) {
                        int64_t custo = 0;
                        int ultimo = -1, ultimoUtil = -1;
                        size_t j = 0;
                        for (size_t i = 0; i < nr; ++i) {
                            const auto k = static_cast<size_t>(c.periodos[i]);
                            int t;
                            if (grupo_[k] == g) {
                                t = static_cast<int>((X >> j) & 1 ? ta : tb);
                                ++j;
                            } else {
                                t = static_cast<int>(tw);
                            }
                            if (ultimo >= 0 && ultimo / 2 != t / 2) custo += pNTPT;
                            ultimo = t;
                            if (util_[k]) {
                                if (ultimoUtil >= 0 && ultimoUtil % 2 != t % 2) custo += pNTTP;
                                ultimoUtil = t;
                            }
                        }
                        const size_t idx = ((ix * kT + ta) * kT + tb) * kT + tw;
                        if (custo < trocas[idx]) {
                            trocas[idx] = custo;
                            conjunto[idx] = X;
                        }
                    }
                }
            }
        }
        trabalho_ += static_cast<int64_t>(splits.size() * (dg.size() * r + kT * kT * kT * nr));
        // pi and worked time of the other group's duty.
        std::vector<int64_t> piW(dh.size(), 0), tW(dh.size(), 0);
        for (size_t e = 0; e < dh.size(); ++e) {
            if (dh[e] < 0) continue;
            for (int32_t k : c.periodos) {
                if (grupo_[static_cast<size_t>(k)] != h) continue;
                piW[e] += piInt_[static_cast<size_t>(k)][static_cast<size_t>(dh[e])];
                tW[e] += int64_t{duties_[h][static_cast<size_t>(dh[e])].tTrab} * est_.dias[static_cast<size_t>(k)].nDias;
            }
        }
        // Rest lacking: exact between a and w, a and a, b and b, w and w;
        // between b and w (and a and b) at least that with the partner of
        // the type that leaves the least (the latest start, the earliest
        // end).
        const int64_t pFTEJ = int64_t{pesos_.pFTEJ} * kEscala;
        auto falta = [&](int32_t hFim, int32_t hIni) { return FaltaDescanso(hFim, hIni, par_.tMEJ) * pFTEJ; };
        auto hIni = [&](int grupo, int32_t d) { return duties_[grupo][static_cast<size_t>(d)].hIni; };
        auto hFim = [&](int grupo, int32_t d) { return duties_[grupo][static_cast<size_t>(d)].hFim; };
        constexpr int32_t kSemIni = std::numeric_limits<int32_t>::max() / 2;
        std::array<int32_t, kT> maxIniG, minFimG, maxIniH, minFimH;
        maxIniG.fill(-kSemIni);
        minFimG.fill(kSemIni);
        maxIniH.fill(-kSemIni);
        minFimH.fill(kSemIni);
        for (int32_t d : dg) {
            const auto t = static_cast<size_t>(tipo(g, d, utilG));
            maxIniG[t] = std::max(maxIniG[t], hIni(g, d));
            minFimG[t] = std::min(minFimG[t], hFim(g, d));
        }
        for (int32_t d : dh) {
            if (d < 0) continue;
            const auto t = static_cast<size_t>(tipo(h, d, utilH));
            maxIniH[t] = std::max(maxIniH[t], hIni(h, d));
            minFimH[t] = std::min(minFimH[t], hFim(h, d));
        }
        const int64_t inclinacao = int64_t{pesos_.pEDTMT} * kEscala;
        const int64_t lo = int64_t{tMedio_} - par_.dMTMT, hi = int64_t{tMedio_} + par_.dMTMT;
        struct Par {
            int64_t t, v;
            size_t a, w;
        };
        struct Achado {
            int64_t valor;
            size_t ix, ta, tb, tw, a, b, w;
        };
        std::vector<Achado> achados;
        std::vector<Par> pares;
        std::vector<std::pair<int64_t, size_t>> prefixo, sufixo;  // (least, index in pares)
        std::vector<size_t> janela;
        // Duties by type; rest lacking between each a and w, each way.
        std::array<std::vector<size_t>, kT> porTipoG, porTipoH;
        for (size_t a = 0; a < dg.size(); ++a) porTipoG[static_cast<size_t>(tipo(g, dg[a], utilG))].push_back(a);
        for (size_t w = 0; w < dh.size(); ++w) {
            porTipoH[temOutro ? static_cast<size_t>(tipo(h, dh[w], utilH)) : 0].push_back(w);
        }
        std::vector<int64_t> fAW(temOutro ? dg.size() * dh.size() : 0), fWA(fAW.size()), fAA(dg.size()), fWW(dh.size(), 0);
        for (size_t a = 0; a < dg.size(); ++a) {
            fAA[a] = falta(hFim(g, dg[a]), hIni(g, dg[a]));
            for (size_t w = 0; temOutro && w < dh.size(); ++w) {
                fAW[a * dh.size() + w] = falta(hFim(g, dg[a]), hIni(h, dh[w]));
                fWA[a * dh.size() + w] = falta(hFim(h, dh[w]), hIni(g, dg[a]));
            }
        }
        for (size_t w = 0; temOutro && w < dh.size(); ++w) fWW[w] = falta(hFim(h, dh[w]), hIni(h, dh[w]));
        trabalho_ += static_cast<int64_t>(dg.size() * dh.size());
        // b by falling worked time, per split and type.
        std::vector<std::vector<std::pair<int64_t, size_t>>> bsPor(nx * kT);
        for (size_t ix = 0; ix < nx; ++ix) {
            for (size_t tb = 0; tb < kT; ++tb) {
                auto& v = bsPor[ix * kT + tb];
                for (size_t b : porTipoG[tb]) v.emplace_back((diasG - dxs[ix]) * duties_[g][static_cast<size_t>(dg[b])].tTrab, b);
                std::sort(v.begin(), v.end(), std::greater<>());
            }
        }
        // The cheapest pair per minute of worked time, then those in order.
        std::vector<int64_t> minutoV;
        std::vector<std::pair<uint32_t, uint32_t>> minutoP;
        for (size_t ix = 0; ix < nx; ++ix) {
            const int64_t dx = dxs[ix];
            const auto& n = nPares[ix];
            for (size_t ta = 0; ta < kT; ++ta) {
                if (porTipoG[ta].empty()) continue;
                int32_t tMinA = std::numeric_limits<int32_t>::max(), tMaxA = 0;
                for (size_t a : porTipoG[ta]) {
                    tMinA = std::min(tMinA, duties_[g][static_cast<size_t>(dg[a])].tTrab);
                    tMaxA = std::max(tMaxA, duties_[g][static_cast<size_t>(dg[a])].tTrab);
                }
                for (size_t tw = 0; tw < kT; ++tw) {
                    if (porTipoH[tw].empty()) continue;
                    int64_t tMinW = kInf, tMaxW = -kInf;
                    for (size_t w : porTipoH[tw]) {
                        tMinW = std::min(tMinW, tW[w]);
                        tMaxW = std::max(tMaxW, tW[w]);
                    }
                    const int64_t t0 = dx * tMinA + tMinW;
                    const auto nMin = static_cast<size_t>(dx * (tMaxA - tMinA) + (tMaxW - tMinW) + 1);
                    minutoV.assign(nMin, kInf);
                    minutoP.resize(nMin);
                    for (size_t a : porTipoG[ta]) {
                        const int64_t ta0 = dx * duties_[g][static_cast<size_t>(dg[a])].tTrab - t0;
                        const int64_t va = -piA[ix * dg.size() + a] + n[A * 3 + A] * fAA[a];
                        for (size_t w : porTipoH[tw]) {
                            int64_t v = va - piW[w];
                            if (temOutro) {
                                v += n[A * 3 + W] * fAW[a * dh.size() + w] + n[W * 3 + A] * fWA[a * dh.size() + w] +
                                     n[W * 3 + W] * fWW[w];
                            }
                            const auto m = static_cast<size_t>(ta0 + tW[w]);
                            if (v < minutoV[m]) {
                                minutoV[m] = v;
                                minutoP[m] = {static_cast<uint32_t>(a), static_cast<uint32_t>(w)};
                            }
                        }
                    }
                    pares.clear();
                    for (size_t m = 0; m < nMin; ++m) {
                        if (minutoV[m] < kInf) {
                            pares.push_back(Par{t0 + static_cast<int64_t>(m), minutoV[m], minutoP[m].first, minutoP[m].second});
                        }
                    }
                    trabalho_ += static_cast<int64_t>(porTipoG[ta].size() * porTipoH[tw].size() + nMin);
                    if (pares.empty()) continue;
                    const size_t np = pares.size();
                    prefixo.assign(np + 1, {kInf, 0});
                    sufixo.assign(np + 1, {kInf, 0});
                    for (size_t p = 0; p < np; ++p) {
                        prefixo[p + 1] = std::min(prefixo[p], std::pair<int64_t, size_t>{pares[p].v - inclinacao * pares[p].t, p});
                    }
                    for (size_t p = np; p-- > 0;) {
                        sufixo[p] = std::min(sufixo[p + 1], std::pair<int64_t, size_t>{pares[p].v + inclinacao * pares[p].t, p});
                    }
                    for (size_t tb = 0; tb < kT; ++tb) {
                        const int64_t tr = trocas[((ix * kT + ta) * kT + tb) * kT + tw];
                        if (tr >= kInf) continue;
                        // b by falling worked time: the window of pairs
                        // [lo - T_b, hi - T_b] moves right.
                        const auto& bs = bsPor[ix * kT + tb];
                        if (bs.empty()) continue;
                        janela.clear();
                        size_t frente = 0, iniJ = 0, fimJ = 0;  // window [iniJ, fimJ) of pares; janela[frente..] its minima
                        int64_t melhorV = kInf;
                        size_t melhorP = 0, melhorB = 0;
                        for (const auto& [tb0, b] : bs) {
                            const int64_t l = lo - tb0, u = hi - tb0;
                            while (fimJ < np && pares[fimJ].t <= u) {
                                while (janela.size() > frente && pares[janela.back()].v >= pares[fimJ].v) janela.pop_back();
                                janela.push_back(fimJ++);
                            }
                            while (iniJ < fimJ && pares[iniJ].t < l) ++iniJ;
                            while (frente < janela.size() && janela[frente] < iniJ) ++frente;
                            const int32_t db = dg[b];
                            int64_t vb = -piB[ix * dg.size() + b] + n[B * 3 + B] * falta(hFim(g, db), hIni(g, db));
                            if (temOutro) {
                                vb += n[B * 3 + W] * falta(hFim(g, db), maxIniH[tw]) +
                                      n[W * 3 + B] * falta(minFimH[tw], hIni(g, db));
                            }
                            vb += n[B * 3 + A] * falta(hFim(g, db), maxIniG[ta]) + n[A * 3 + B] * falta(minFimG[ta], hIni(g, db));
                            auto provar = [&](int64_t v, size_t p) {
                                if (v + vb < melhorV) {
                                    melhorV = v + vb;
                                    melhorP = p;
                                    melhorB = b;
                                }
                            };
                            if (frente < janela.size()) provar(pares[janela[frente]].v, janela[frente]);
                            // Below the window: excess (l - t) per minute; above: (t - u).
                            if (iniJ > 0) provar(prefixo[iniJ].first + inclinacao * l, prefixo[iniJ].second);
                            if (fimJ < np) provar(sufixo[fimJ].first - inclinacao * u, sufixo[fimJ].second);
                        }
                        trabalho_ += static_cast<int64_t>(np + bs.size());
                        if (melhorV >= kInf) continue;
                        achados.push_back(Achado{fixo + tr + melhorV, ix, ta, tb, tw, pares[melhorP].a, melhorB,
                                                 pares[melhorP].w});
                    }
                    trabalho_ += static_cast<int64_t>(np) * 4;
                }
            }
        }
        if (achados.empty()) return kInf;
        const size_t nMelhores = std::min(kPlanosPorClasse, achados.size());
        std::partial_sort(achados.begin(), achados.begin() + static_cast<std::ptrdiff_t>(nMelhores), achados.end(),
                          [](const Achado& x, const Achado& y) { return x.valor < y.valor; });
        for (size_t m = 0; m < nMelhores; ++m) {
            const Achado& f = achados[m];
            const uint32_t X = conjunto[((f.ix * kT + f.ta) * kT + f.tb) * kT + f.tw];
            Plano p{std::vector<int32_t>(nr, 0), f.valor};
            size_t j = 0;
            for (size_t i = 0; i < nr; ++i) {
                if (grupo_[static_cast<size_t>(c.periodos[i])] == g) {
                    p.jornadas[i] = (X >> j) & 1 ? dg[f.a] : dg[f.b];
                    ++j;
                } else {
                    p.jornadas[i] = dh[f.w];
                }
            }
            planos->push_back(std::move(p));
        }
        return achados[0].valor;
    }

    // The dynamic programme over the runs of class c; `fixo` is what every
    // plan it prices pays for nJD. bloco[g] >= 0 makes group g a block: one
    // duty on all its runs of the class, of work period bloco[g] / 2 and (on
    // working days) shift type bloco[g] % 2, chosen at its first run, which
    // also takes the multipliers and the worked time of the others; the
    // others then only carry the type.
    int64_t Programa(const Classe& c, int64_t fixo, const std::array<int, 3>& bloco, std::vector<Plano>* planos) {
        const size_t nr = c.periodos.size();
        // Per run: the duties it may take (with the runs and days they stand
        // for); an empty list for a block's later runs.
        std::vector<std::vector<int32_t>> opcoes(nr);
        std::vector<int64_t> diasOpcao(nr, 0);
        std::vector<int32_t> primeiroDoBloco(nr, -1);  // a block's later run: the block's first run
        int32_t primeiro[3] = {-1, -1, -1};
        int64_t diasBloco[3] = {0, 0, 0};
        for (size_t i = 0; i < nr; ++i) {
            const auto k = static_cast<size_t>(c.periodos[i]);
            diasBloco[grupo_[k]] += est_.dias[k].nDias;
        }
        for (size_t i = 0; i < nr; ++i) {
            const auto k = static_cast<size_t>(c.periodos[i]);
            const int g = grupo_[k];
            const int b = bloco[static_cast<size_t>(g)];
            if (b < 0) {
                opcoes[i] = trabalhadas_[k];
                diasOpcao[i] = est_.dias[k].nDias;
                continue;
            }
            if (primeiro[g] >= 0) {
                primeiroDoBloco[i] = primeiro[g];
                continue;
            }
            primeiro[g] = static_cast<int32_t>(i);
            diasOpcao[i] = diasBloco[g];
            size_t gi = 0;
            while (c.gruposUsados[gi] != g) ++gi;
            for (int32_t d : c.candidatos[gi]) {
                const Duty& x = duties_[g][static_cast<size_t>(d)];
                if (x.periodo == b / 2 && (!c.blocoUtil[gi] || x.pegada == b % 2)) opcoes[i].push_back(d);
            }
            if (opcoes[i].empty()) return kInf;
        }
        // Minutes per cell: 1 (exact) while the cells are few, else enough
        // to keep them under kMaxCelulas.
        int64_t faixa = 0;
        for (size_t i = 0; i < nr; ++i) {
            if (opcoes[i].empty()) continue;
            const auto k = static_cast<size_t>(c.periodos[i]);
            int32_t lo = std::numeric_limits<int32_t>::max(), hi = 0;
            for (int32_t d : opcoes[i]) {
                lo = std::min(lo, duties_[grupo_[k]][static_cast<size_t>(d)].tTrab);
                hi = std::max(hi, duties_[grupo_[k]][static_cast<size_t>(d)].tTrab);
            }
            faixa += diasOpcao[i] * (hi - lo);
        }
        const auto q = static_cast<int32_t>(std::max<int64_t>(1, (faixa + kMaxCelulas - 1) / kMaxCelulas));
        // Rest lacking between run i and run i + 1 when that is the next day
        // (both worked): the end of run i's duty goes into the state as a
        // class; class 0 ends early enough that no duty of run i + 1 lacks
        // rest after it, the others split the later ends; each class counts
        // its earliest end, so the rest lacking charged is at most the true
        // one.
        std::vector<std::vector<int32_t>> limitesFim(nr);  // per run: the earliest end of classes 1, 2, ...
        for (size_t i = 0; i + 1 < nr; ++i) {
            const auto k = static_cast<size_t>(c.periodos[i]);
            if (static_cast<size_t>(c.periodos[i + 1]) != k + 1 || opcoes[i].empty() || opcoes[i + 1].empty()) continue;
            const auto k1 = k + 1;
            int32_t hMin = std::numeric_limits<int32_t>::max();
            for (int32_t d : opcoes[i + 1]) hMin = std::min(hMin, duties_[grupo_[k1]][static_cast<size_t>(d)].hIni);
            const int64_t limiar = 1440 + int64_t{hMin} - par_.tMEJ;
            std::vector<int32_t> fins;
            for (int32_t d : opcoes[i]) {
                const int32_t h = duties_[grupo_[k]][static_cast<size_t>(d)].hFim;
                if (h > limiar) fins.push_back(h);
            }
            std::sort(fins.begin(), fins.end());
            fins.erase(std::unique(fins.begin(), fins.end()), fins.end());
            for (int b = 0; b < kClassesFim - 1; ++b) {
                const size_t pos = fins.size() * static_cast<size_t>(b) / (kClassesFim - 1);
                if (pos < fins.size() && (limitesFim[i].empty() || fins[pos] > limitesFim[i].back())) {
                    limitesFim[i].push_back(fins[pos]);
                }
            }
        }
        std::vector<std::vector<Chave>> chaves(nr);
        int64_t t0 = 0, nDiasTotal = 0;
        std::vector<int64_t> passoCelula(nr);
        int64_t celulas = 1;
        for (size_t i = 0; i < nr; ++i) {
            const auto k = static_cast<size_t>(c.periodos[i]);
            const int g = grupo_[k];
            const auto& ds = duties_[g];
            auto& ch = chaves[i];
            if (opcoes[i].empty()) {
                // A block's later run: its type only.
                const int b = bloco[static_cast<size_t>(g)];
                ch.push_back(Chave{b / 2, util_[k] ? b % 2 : 0, 0, 0, -1});
                passoCelula[i] = 0;
                continue;
            }
            int32_t tMin = std::numeric_limits<int32_t>::max();
            for (int32_t d : opcoes[i]) tMin = std::min(tMin, ds[static_cast<size_t>(d)].tTrab);
            const bool eBloco = bloco[static_cast<size_t>(g)] >= 0;
            for (int32_t d : opcoes[i]) {
                const Duty& x = ds[static_cast<size_t>(d)];
                int64_t valor = piInt_[k][static_cast<size_t>(d)];
                if (eBloco) {
                    valor = 0;
                    for (int32_t kb : c.periodos) {
                        if (grupo_[static_cast<size_t>(kb)] == g) {
                            valor += piInt_[static_cast<size_t>(kb)][static_cast<size_t>(d)];
                        }
                    }
                }
                ch.push_back(Chave{x.periodo, util_[k] ? x.pegada : 0, (x.tTrab - tMin) / q, valor, d});
            }
            for (Chave& x : ch) {
                const Duty& dx = ds[static_cast<size_t>(x.jornada)];
                x.hIni = dx.hIni;
                x.fim = ClasseFim(limitesFim[i], dx.hFim);
            }
            std::sort(ch.begin(), ch.end(), [](const Chave& a, const Chave& b) {
                if (a.periodo != b.periodo) return a.periodo < b.periodo;
                if (a.pegada != b.pegada) return a.pegada < b.pegada;
                if (a.celula != b.celula) return a.celula < b.celula;
                if (a.fim != b.fim) return a.fim < b.fim;
                if (a.valor != b.valor) return a.valor > b.valor;
                return a.jornada < b.jornada;
            });
            // One choice per key, the best multiplier; it starts at the
            // latest start among the duties of its key (the least rest
            // lacking of any of them).
            auto mesma = [](const Chave& a, const Chave& b) {
                return a.periodo == b.periodo && a.pegada == b.pegada && a.celula == b.celula && a.fim == b.fim;
            };
            for (size_t a = 0, b = 0; a < ch.size(); a = b) {
                int32_t h = ch[a].hIni;
                for (b = a + 1; b < ch.size() && mesma(ch[a], ch[b]); ++b) h = std::max(h, ch[b].hIni);
                ch[a].hIni = h;
            }
            ch.erase(std::unique(ch.begin(), ch.end(), mesma), ch.end());
            const int64_t nd = diasOpcao[i];
            int32_t maxCel = 0;
            for (const Chave& x : ch) maxCel = std::max(maxCel, x.celula);
            t0 += nd * tMin;
            nDiasTotal += nd;
            passoCelula[i] = nd;
            celulas += nd * maxCel;
        }
        // States: work period of the last duty (0, 1, 2 none) x shift type of
        // the last working-day duty (0, 1, 2 none) x class of the end of the
        // last duty (0 when the next run is not the next day).
        constexpr int kEstados = 9 * kClassesFim;
        const int64_t pNTPT = int64_t{pesos_.pNTPT} * kEscala, pNTTP = int64_t{pesos_.pNTTP} * kEscala;
        const auto nc = static_cast<size_t>(celulas);
        // Tables kept between calls (their storage is reused).
        std::vector<int64_t>& atual = atual_;
        std::vector<int64_t>& prox = prox_;
        atual.assign(kEstados * nc, kInf);
        prox.assign(kEstados * nc, kInf);
        if (volta_.size() < nr) volta_.resize(nr);
        auto& volta = volta_;
        for (size_t i = 0; i < nr; ++i) volta[i].assign(kEstados * nc, -1);
        atual[8 * kClassesFim * nc + 0] = 0;
        const int64_t pFTEJ = int64_t{pesos_.pFTEJ} * kEscala;
        int64_t alcance = 1;  // cells reached so far
        for (size_t i = 0; i < nr; ++i) {
            const auto k = static_cast<size_t>(c.periodos[i]);
            const bool u = util_[k];
            const int64_t nd = passoCelula[i];
            std::fill(prox.begin(), prox.end(), kInf);
            int64_t novoAlcance = alcance;
            const std::vector<int32_t>* fimAnterior = i > 0 ? &limitesFim[i - 1] : nullptr;
            for (int s = 0; s < kEstados; ++s) {
                const int pP = s / (3 * kClassesFim), pS = (s / kClassesFim) % 3, pF = s % kClassesFim;
                const int64_t* a = &atual[static_cast<size_t>(s) * nc];
                bool vivo = false;
                for (int64_t t = 0; t < alcance && !vivo; ++t) vivo = a[t] < kInf;
                if (!vivo) continue;
                for (size_t ci = 0; ci < chaves[i].size(); ++ci) {
                    const Chave& x = chaves[i][ci];
                    const int nS = u ? x.pegada : pS;
                    const int ns = (x.periodo * 3 + nS) * kClassesFim + x.fim;
                    int64_t falta = 0;
                    if (pF > 0 && fimAnterior != nullptr) {
                        falta = FaltaDescanso((*fimAnterior)[static_cast<size_t>(pF - 1)], x.hIni, par_.tMEJ) * pFTEJ;
                    }
                    const int64_t custo = -x.valor + (pP != 2 && pP != x.periodo ? pNTPT : 0) +
                                          (u && pS != 2 && pS != x.pegada ? pNTTP : 0) + falta;
                    const int64_t desl = nd * x.celula;
                    int64_t* b = &prox[static_cast<size_t>(ns) * nc + static_cast<size_t>(desl)];
                    int32_t* vb = &volta[i][static_cast<size_t>(ns) * nc + static_cast<size_t>(desl)];
                    const int32_t marca = static_cast<int32_t>(ci) * 64 + s;
                    for (int64_t t = 0; t < alcance; ++t) {
                        if (a[t] >= kInf) continue;
                        const int64_t v = a[t] + custo;
                        if (v < b[t]) {
                            b[t] = v;
                            vb[t] = marca;
                        }
                    }
                    novoAlcance = std::max(novoAlcance, alcance + desl);
                }
                trabalho_ += alcance * static_cast<int64_t>(chaves[i].size());
            }
            alcance = std::min<int64_t>(novoAlcance, celulas);
            atual.swap(prox);
        }
        // The excess of worked time: a cell stands for T in
        // [t0 + q cell, t0 + q cell + (q - 1) days].
        std::vector<std::pair<int64_t, int64_t>> finais;  // (price, state x cells + cell)
        for (int s = 0; s < kEstados; ++s) {
            for (int64_t t = 0; t < alcance; ++t) {
                const int64_t v = atual[static_cast<size_t>(s) * nc + static_cast<size_t>(t)];
                if (v >= kInf) continue;
                const int64_t lo = t0 + q * t, hi = lo + (q - 1) * nDiasTotal;
                int64_t d = 0;
                if (hi < tMedio_) d = tMedio_ - hi;
                if (lo > tMedio_) d = lo - tMedio_;
                const int64_t e = d > par_.dMTMT ? d - par_.dMTMT : 0;
                finais.emplace_back(v + int64_t{pesos_.pEDTMT} * e * kEscala + fixo,
                                    s * static_cast<int64_t>(nc) + t);
            }
        }
        if (finais.empty()) return kInf;
        const size_t nMelhores = std::min<size_t>(kPlanosPorClasse, finais.size());
        std::partial_sort(finais.begin(), finais.begin() + static_cast<std::ptrdiff_t>(nMelhores), finais.end());
        for (size_t m = 0; m < nMelhores; ++m) {
            Plano p{std::vector<int32_t>(nr, 0), finais[m].first};
            int s = static_cast<int>(finais[m].second / static_cast<int64_t>(nc));
            int64_t t = finais[m].second % static_cast<int64_t>(nc);
            for (size_t i = nr; i-- > 0;) {
                const int32_t marca = volta[i][static_cast<size_t>(s) * nc + static_cast<size_t>(t)];
                const Chave& x = chaves[i][static_cast<size_t>(marca / 64)];
                p.jornadas[i] = x.jornada;
                t -= passoCelula[i] * x.celula;
                s = marca % 64;
            }
            for (size_t i = 0; i < nr; ++i) {
                if (primeiroDoBloco[i] >= 0) p.jornadas[i] = p.jornadas[static_cast<size_t>(primeiroDoBloco[i])];
            }
            planos->push_back(std::move(p));
        }
        return finais[0].first;
    }

    const TEstruturaMes& est_;
    const TParQztEM& par_;
    const TPesosEM& pesos_;
    std::vector<Duty> duties_[3];
    std::vector<int> grupo_;
    std::vector<bool> util_;
    std::vector<std::vector<int32_t>> trabalhadas_;  // per run: the duties worked, sorted
    int32_t tMedio_ = 0;
    std::vector<Classe> classes_;
    std::vector<std::vector<double>> pi_;
    std::vector<std::vector<int64_t>> piInt_;
    int64_t trabalho_ = 0;
    std::vector<int64_t> atual_, prox_;
    std::vector<std::pair<int, double>> coefIni_;
    std::vector<int> idxIni_;
    std::vector<double> valIni_;
    std::vector<std::vector<int32_t>> volta_;
};

}  // namespace

ResultadoLagrangianoEM LimiteLagrangianoEM(const TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par,
                                           const TPesosEM& pesos, int64_t trabalhoMax,
                                           const std::function<bool()>& continuar,
                                           std::vector<PlanoRelaxadoEM>* planos) {
    if (planos != nullptr) planos->clear();
    if (esc.tripulacoes.empty() || estMes.dias.empty()) return {};
    Lagrange l(esc, estMes, par, pesos, trabalhoMax);
    return l.Executar(trabalhoMax, continuar, planos);
}

}  // namespace qzt

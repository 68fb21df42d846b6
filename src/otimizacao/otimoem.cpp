#include "otimizacao/otimoem.h"

#include <algorithm>
#include <bit>
#include <map>
#include <numeric>
#include <vector>

#include "base/datahora.h"
#include "modelo/avaliadorem.h"
#include "otimizacao/atribuicao.h"
#include "otimizacao/limiteem.h"
#include "otimizacao/saem.h"

namespace qzt {

int64_t MovimentosSA(const TSimAnn& sa) {
    if (!sa.cpTC || !(sa.tR > 0 && sa.tR < 1) || !(sa.tI > sa.tC) || !(sa.tC > 0) || sa.nMI <= 0) return 0;
    int64_t niveis = 0;
    for (long double T = sa.tI; T > sa.tC && niveis < 100000; T *= sa.tR) ++niveis;
    return niveis * sa.nMI;
}

double GapEM(int64_t fObj, int64_t limite) {
    if (fObj <= 0) return 0;
    return static_cast<double>(fObj - limite) / static_cast<double>(fObj);
}

namespace {
constexpr int64_t kTrabalhoUmPeriodo = 3;
constexpr int64_t kTrabalhoConjunto = 2;
constexpr int64_t kEscala = 4096;
constexpr int64_t kCrewsRuido = 100;  // hand-rounds over more crews get less noise per entry
// What a clash with a duty another crew already holds on a run takes off a
// relaxation plan's weight left when plans are given to crews.
constexpr double kPesoConflito = 1.0;

class BuscaEM {
public:
    BuscaEM(TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par, const TPesosEM& pesos)
        : esc_(esc), aval_(estMes, par, pesos), nPeriodos_(static_cast<int32_t>(estMes.dias.size())),
          tMEJ_(par.tMEJ), dMTMT_(par.dMTMT), pFTEJ_(pesos.pFTEJ), pEDTMT_(pesos.pEDTMT), pNJD_(pesos.pNJD),
          pNTTP_(pesos.pNTTP), pNTPT_(pesos.pNTPT) {
        aval_.Avaliar(esc_);
        melhor_ = esc_.fObj;
        const size_t n = esc_.tripulacoes.size();
        mascara_.assign(n, 0);
        for (size_t i = 0; i < n; ++i) {
            const auto& dias = esc_.tripulacoes[i]->dias;
            for (size_t k = 0; k < dias.size(); ++k) {
                if (dias[k].iJornada != -1) mascara_[i] |= uint64_t{1} << k;
            }
        }
        // The duties of the three groups one after the other, and each run's
        // place among them.
        int32_t* base = inicioGrupo_;
        const ListaJornadas* listas[3] = {&estMes.jornadasDU, &estMes.jornadasDF, &estMes.jornadasSab};
        for (int g = 0; g < 3; ++g) {
            base[g] = static_cast<int32_t>(jornadas_.size());
            for (const auto& j : *listas[g]) {
                jornadas_.push_back(Jornada{j->hIni, j->hFim, j->tTrab, j->pegada, j->hIni >= par.hLTPT});
            }
        }
        marca_.assign(jornadas_.size(), 0);
        int32_t utilAnterior = -1;
        for (const TDias& d : estMes.dias) {
            const TipoDia g = GrupoDoTipo(d.tipo);
            const int gi = g == TipoDia::Util ? 0 : (g == TipoDia::DomingoFeriado ? 1 : 2);
            periodos_.push_back(Periodo{base[gi], gi, d.nDias, d.tipo == TipoDiaMes::Util, utilAnterior, -1});
            if (d.tipo == TipoDiaMes::Util) utilAnterior = static_cast<int32_t>(periodos_.size()) - 1;
        }
        vJornada_.resize(periodos_.size());
        contagem_.assign(periodos_.size(), 0);
        for (size_t k = 0; k < periodos_.size(); ++k) {
            vJornada_[k].assign(static_cast<size_t>(listas[periodos_[k].grupo]->size()), 0);
            for (size_t i = 0; i < n; ++i) contagem_[k] += esc_.tripulacoes[i]->dias[k].iJornada >= 0;
        }
        int32_t utilSeguinte = -1;
        for (size_t k = periodos_.size(); k-- > 0;) {
            periodos_[k].utilSeguinte = utilSeguinte;
            if (periodos_[k].util) utilSeguinte = static_cast<int32_t>(k);
        }
    }

    // Draws a neighbourhood and solves it; true when the roster improved (it
    // may also have changed at the same cost).
    bool Passo() {
        const auto n = static_cast<int32_t>(esc_.tripulacoes.size());
        const int32_t tipo = Aleatorio(9);
        uint64_t S = 0;
        const int32_t c0 = Aleatorio(n);
        const uint64_t m0 = mascara_[static_cast<size_t>(c0)];
        if (tipo < 2) {
            // One run.
            for (int32_t t = 0; t < 64 && S == 0; ++t) {
                const int32_t k = Aleatorio(nPeriodos_);
                if ((m0 >> k) & 1) S |= uint64_t{1} << k;
            }
        } else if (tipo < 6) {
            // Two runs (more at once gained less per unit of work).
            const int32_t nRuns = 2;
            for (int32_t t = 0; t < 8 * nRuns && std::popcount(S) < nRuns; ++t) {
                const int32_t k = Aleatorio(nPeriodos_);
                if ((m0 >> k) & 1) S |= uint64_t{1} << k;
            }
        } else if (tipo == 8) {
            // Every run of one group that the crew works (its whole
            // working-day or weekend part of the month).
            const int g = periodos_[static_cast<size_t>(Aleatorio(nPeriodos_))].grupo;
            for (int32_t k = 0; k < nPeriodos_; ++k) {
                if (periodos_[static_cast<size_t>(k)].grupo == g) S |= uint64_t{1} << k;
            }
            S &= m0;
        } else {
            // The runs before a cut, or a stretch.
            int32_t a = Aleatorio(nPeriodos_), b = Aleatorio(nPeriodos_);
            if (tipo == 6) a = 0;
            if (a > b) std::swap(a, b);
            for (int32_t k = a; k <= b; ++k) S |= uint64_t{1} << k;
            S &= m0;
        }
        if (S == 0) return false;
        const uint64_t padrao = m0 & S;
        P_.clear();
        for (int32_t i = 0; i < n; ++i) {
            if ((mascara_[static_cast<size_t>(i)] & S) == padrao) P_.push_back(i);
        }
        if (P_.size() < 2) return false;
        // All of them (single runs 7 times in 10, several runs half of the
        // times), or a random part of at least two.
        const bool todos = Aleatorio(10) < (std::popcount(S) == 1 ? 7 : 5);
        if (!todos) {
            const auto m = static_cast<int32_t>(P_.size());
            const int32_t tam = std::min(m, 2 + Aleatorio(std::min(m, 60) - 1));
            for (int32_t i = 0; i < tam; ++i) {
                std::swap(P_[static_cast<size_t>(i)], P_[static_cast<size_t>(i + Aleatorio(m - i))]);
            }
            P_.resize(static_cast<size_t>(tam));
        }
        return Resolver(S);
    }

    int64_t fObj() const { return esc_.fObj; }
    int64_t Melhor() const { return melhor_; }

    // The noise of the hand-rounds' costs (0: none). A noisy search takes
    // the best hand-round for the noisy costs when it costs at most twice the
    // noise more than what the crews hold, so it can leave a local optimum;
    // the best roster seen is kept and Restaurar brings it back.
    void DefinirRuido(int64_t ruido) { ruido_ = ruido; }

    // Makes the roster the best seen, if it has left it.
    void Restaurar() {
        if (guardado_ < 0 || esc_.fObj <= guardado_) return;
        for (size_t i = 0; i < esc_.tripulacoes.size(); ++i) {
            esc_.tripulacoes[i]->dias = guardadoDias_[i];
            esc_.tripulacoes[i]->Figuras() = guardadoFiguras_[i];
        }
        esc_.somaCustos = guardado_;
        esc_.fObj = guardado_;
    }
    // Replaces the plans by a roster built from the relaxation's plans (see
    // EscalaDaRelaxacaoEM) and makes it the best seen; returns its work.
    int64_t PartirDosPlanos(const std::vector<PlanoRelaxadoEM>& planos, int32_t passagens) {
        const size_t n = esc_.tripulacoes.size();
        const int64_t trabalhoAntes = trabalho_;
        // Each run's duties, before any plan changes.
        std::vector<std::vector<int32_t>> duties(periodos_.size());
        for (size_t i = 0; i < n; ++i) {
            const auto& dias = esc_.tripulacoes[i]->dias;
            for (size_t k = 0; k < periodos_.size(); ++k) {
                if (dias[k].iJornada >= 0) duties[k].push_back(dias[k].iJornada);
            }
        }
        for (auto& d : duties) std::sort(d.begin(), d.end());

        // 1. A plan of its class for each crew, by weight left less clashes
        // (a plan that does not fit the month, a duty per worked run of its
        // group's list, is left out).
        auto cabe = [&](const PlanoRelaxadoEM& pl) {
            if (pl.jornadas.size() != static_cast<size_t>(std::popcount(pl.mascara))) return false;
            size_t j = 0;
            for (int32_t k = 0; k < nPeriodos_; ++k) {
                if (!((pl.mascara >> k) & 1)) continue;
                const Periodo& per = periodos_[static_cast<size_t>(k)];
                const int32_t d = pl.jornadas[j++];
                const auto fim = static_cast<size_t>(per.grupo + 1 < 3 ? inicioGrupo_[per.grupo + 1]
                                                                       : static_cast<int32_t>(jornadas_.size()));
                if (d < 0 || static_cast<size_t>(per.base + d) >= fim) return false;
            }
            return true;
        };
        std::map<uint64_t, std::vector<size_t>> porClasse;
        for (size_t p = 0; p < planos.size(); ++p) {
            if (cabe(planos[p])) porClasse[planos[p].mascara].push_back(p);
        }
        std::vector<double> resta(planos.size());
        for (size_t p = 0; p < planos.size(); ++p) resta[p] = planos[p].peso;
        std::vector<std::map<int32_t, int32_t>> tomadas(periodos_.size());  // per run: crews per duty so far
        auto conflitos = [&](const PlanoRelaxadoEM& pl) {
            int32_t c = 0;
            size_t j = 0;
            for (size_t k = 0; k < periodos_.size() && j < pl.jornadas.size(); ++k) {
                if (!((pl.mascara >> k) & 1)) continue;
                const auto it = tomadas[k].find(pl.jornadas[j++]);
                if (it != tomadas[k].end()) c += it->second;
            }
            return c;
        };
        for (size_t i = 0; i < n; ++i) {
            const auto it = porClasse.find(mascara_[i]);
            if (it == porClasse.end()) continue;
            size_t melhor = it->second.front();
            double melhorValor = -1e300;
            for (size_t p : it->second) {
                const double v = resta[p] - kPesoConflito * conflitos(planos[p]);
                if (v > melhorValor) {
                    melhorValor = v;
                    melhor = p;
                }
            }
            resta[melhor] -= 1.0;
            const PlanoRelaxadoEM& pl = planos[melhor];
            auto& dias = esc_.tripulacoes[i]->dias;
            size_t j = 0;
            for (size_t k = 0; k < dias.size() && j < pl.jornadas.size(); ++k) {
                if (dias[k].iJornada < 0) continue;
                dias[k].iJornada = pl.jornadas[j++];
                ++tomadas[k][dias[k].iJornada];
            }
        }
        // The roster's total worked time, so tMedio, is that of its duties
        // per run, which the repair gives back.
        for (auto& t : esc_.tripulacoes) aval_.Avaliar(*t, esc_.tMedio);

        // 2. Run by run, its duties handed to its crews exactly, the other
        // runs as they stand (the rows priced as in the search; a crew whose
        // own duty is not a column has no entry of its own).
        std::vector<int32_t> coluna;
        std::vector<char> usada;
        for (int32_t passagem = 0; passagem < std::max(1, passagens); ++passagem) {
            for (int32_t k = 0; k < nPeriodos_; ++k) {
                const auto& ds = duties[static_cast<size_t>(k)];
                const Periodo& p = periodos_[static_cast<size_t>(k)];
                P_.clear();
                for (size_t i = 0; i < n; ++i) {
                    if ((mascara_[i] >> k) & 1) P_.push_back(static_cast<int32_t>(i));
                }
                const size_t m = P_.size();
                if (m == 0) continue;
                // Columns in the order the crews hold them where they can.
                usada.assign(m, 0);
                coluna.assign(m, -1);
                for (size_t r = 0; r < m; ++r) {
                    const int32_t d =
                        esc_.tripulacoes[static_cast<size_t>(P_[r])]->dias[static_cast<size_t>(k)].iJornada;
                    const auto pos = static_cast<size_t>(std::lower_bound(ds.begin(), ds.end(), d) - ds.begin());
                    if (pos < m && ds[pos] == d && !usada[pos]) {
                        usada[pos] = 1;
                        coluna[r] = static_cast<int32_t>(pos);
                    }
                }
                size_t livre = 0;
                for (size_t r = 0; r < m; ++r) {
                    if (coluna[r] >= 0) continue;
                    while (usada[livre]) ++livre;
                    usada[livre] = 1;
                    coluna[r] = static_cast<int32_t>(livre);
                }
                jornadaDe_.resize(m);
                for (size_t s = 0; s < m; ++s) jornadaDe_[s] = p.base + ds[static_cast<size_t>(coluna[s])];
                custo_.resize(m * m);
                for (size_t r = 0; r < m; ++r) LinhaUmPeriodo(r, k);
                trabalho_ += static_cast<int64_t>(m * m) * kTrabalhoUmPeriodo;
                v_.assign(m, 0);
                int64_t total = 0, passos = 0;
                const std::vector<int32_t>& col =
                    atribuicao_.Resolver(custo_, static_cast<int32_t>(m), v_, &total, &passos);
                trabalho_ += passos * static_cast<int64_t>(m);
                for (size_t r = 0; r < m; ++r) {
                    TTripEM& t = *esc_.tripulacoes[static_cast<size_t>(P_[r])];
                    const int32_t d = ds[static_cast<size_t>(coluna[static_cast<size_t>(col[r])])];
                    if (t.dias[static_cast<size_t>(k)].iJornada == d) continue;
                    t.dias[static_cast<size_t>(k)].iJornada = d;
                    aval_.Avaliar(t, esc_.tMedio);
                }
            }
        }
        int64_t soma = 0;
        for (const auto& t : esc_.tripulacoes) soma += t->custo;
        esc_.somaCustos = soma;
        esc_.fObj = soma;
        melhor_ = soma;
        guardado_ = -1;
        return trabalho_ - trabalhoAntes;
    }

    int64_t Divergencias() const { return divergencias_; }
    int64_t Trabalho() const { return trabalho_; }

private:
    struct Jornada {
        int32_t hIni, hFim, tTrab;
        TipoPegada pegada;
        bool segundoPeriodo;
    };
    struct Periodo {
        int32_t base;  // the group's first duty in jornadas_
        int grupo;
        int32_t nDias;
        bool util;
        int32_t utilAnterior, utilSeguinte;  // neighbouring working-day runs, -1 for none
    };

    int64_t Falta(int32_t hFim, int32_t hIni) const { return FaltaDescanso(hFim, hIni, tMEJ_); }
    int64_t Custo(int64_t nJD, int64_t nTTP, int64_t tEntreJorn, int64_t tTrab, int64_t nTPT) const {
        const int64_t d = tTrab > esc_.tMedio ? tTrab - esc_.tMedio : esc_.tMedio - tTrab;
        const int64_t e = d > dMTMT_ ? d - dMTMT_ : 0;
        return pNJD_ * nJD + pNTTP_ * nTTP + pFTEJ_ * tEntreJorn + pEDTMT_ * e + pNTPT_ * nTPT;
    }
    const Jornada& JornadaDe(const TTripEM& t, int32_t k) const {
        const Periodo& p = periodos_[static_cast<size_t>(k)];
        return jornadas_[static_cast<size_t>(p.base + t.dias[static_cast<size_t>(k)].iJornada)];
    }

    // Row r of the table for one run k: the cost of crew P[r] with the duty
    // that crew P[s] works on k, for every s. Only the pairs of runs around k,
    // the count of different duties and the worked time change, so each
    // entry costs a few operations (the crew's figures are current).
    void LinhaUmPeriodo(size_t r, int32_t k) {
        const TTripEM& t = *esc_.tripulacoes[static_cast<size_t>(P_[r])];
        const Periodo& p = periodos_[static_cast<size_t>(k)];
        const int32_t x = t.dias[static_cast<size_t>(k)].iJornada;
        const auto nPer = static_cast<int32_t>(t.dias.size());
        const bool temAntes = k > 0 && t.dias[static_cast<size_t>(k - 1)].iJornada >= 0;
        const bool temDepois = k + 1 < nPer && t.dias[static_cast<size_t>(k + 1)].iJornada >= 0;
        const int32_t hFimAntes = temAntes ? JornadaDe(t, k - 1).hFim : 0;
        const int32_t hIniDepois = temDepois ? JornadaDe(t, k + 1).hIni : 0;
        int32_t ka = k - 1, kd = k + 1;
        while (ka >= 0 && t.dias[static_cast<size_t>(ka)].iJornada < 0) --ka;
        while (kd < nPer && t.dias[static_cast<size_t>(kd)].iJornada < 0) ++kd;
        const bool temTrabAntes = ka >= 0, temTrabDepois = kd < nPer;
        const bool perAntes = temTrabAntes && JornadaDe(t, ka).segundoPeriodo;
        const bool perDepois = temTrabDepois && JornadaDe(t, kd).segundoPeriodo;
        const bool pegAntesExiste = p.util && p.utilAnterior >= 0;
        const bool pegDepoisExiste = p.util && p.utilSeguinte >= 0;
        const TipoPegada pegAntes = pegAntesExiste ? JornadaDe(t, p.utilAnterior).pegada : TipoPegada::Simples;
        const TipoPegada pegDepois = pegDepoisExiste ? JornadaDe(t, p.utilSeguinte).pegada : TipoPegada::Simples;
        // The duties of the same group worked on the crew's other runs.
        if (++geracao_ == 0) {
            std::fill(marca_.begin(), marca_.end(), 0u);
            geracao_ = 1;
        }
        for (int32_t q = 0; q < nPer; ++q) {
            if (q == k || periodos_[static_cast<size_t>(q)].grupo != p.grupo) continue;
            const int32_t i = t.dias[static_cast<size_t>(q)].iJornada;
            if (i >= 0) marca_[static_cast<size_t>(p.base + i)] = geracao_;
        }
        auto local = [&](const Jornada& j, int64_t& falta, int64_t& tpt, int64_t& ttp) {
            falta = (temAntes ? Falta(hFimAntes, j.hIni) : 0) + (temDepois ? Falta(j.hFim, hIniDepois) : 0);
            tpt = (temTrabAntes && perAntes != j.segundoPeriodo) + (temTrabDepois && perDepois != j.segundoPeriodo);
            ttp = (pegAntesExiste && pegAntes != j.pegada) + (pegDepoisExiste && pegDepois != j.pegada);
        };
        const Jornada& X = jornadas_[static_cast<size_t>(p.base + x)];
        int64_t faltaX, tptX, ttpX;
        local(X, faltaX, tptX, ttpX);
        const int64_t nJD0 = t.nJD - (marca_[static_cast<size_t>(p.base + x)] != geracao_);
        const int64_t tEJ0 = t.tEntreJorn - faltaX, nTPT0 = t.nTPT - tptX, nTTP0 = t.nTTP - ttpX;
        const int64_t tTrab0 = t.tTrab - int64_t{X.tTrab} * p.nDias;
        const size_t m = P_.size();
        for (size_t s = 0; s < m; ++s) {
            if (s == r && jornadaDe_[s] == p.base + x) {
                custo_[r * m + s] = t.custo;
                continue;
            }
            const auto iy = static_cast<size_t>(jornadaDe_[s]);
            const Jornada& Y = jornadas_[iy];
            int64_t falta, tpt, ttp;
            local(Y, falta, tpt, ttp);
            custo_[r * m + s] = Custo(nJD0 + (marca_[iy] != geracao_), nTTP0 + ttp, tEJ0 + falta,
                                      tTrab0 + int64_t{Y.tTrab} * p.nDias, nTPT0 + tpt);
        }
    }

    // The best hand-round of the entries on S among the crews of P.
    bool Resolver(uint64_t S) {
        const auto m = static_cast<int32_t>(P_.size());
        const auto mm = static_cast<size_t>(m);
        custo_.resize(mm * mm);
        std::vector<int32_t> runs;
        for (int32_t k = 0; k < nPeriodos_; ++k) {
            if ((S >> k) & 1) runs.push_back(k);
        }
        // Work, in units of about the cost of one entry of an assignment
        // problem's column scan: an entry priced on one run counts 3; over
        // several runs, each step of the evaluator's table (PrepararConjunto)
        // counts kTrabalhoConjunto.
        if (runs.size() == 1) {
            trabalho_ += static_cast<int64_t>(mm * mm) * kTrabalhoUmPeriodo;
        } else {
            trabalho_ += aval_.PrepararConjunto(esc_, P_, S) * kTrabalhoConjunto;
        }
        if (runs.size() == 1) {
            // Each crew's duty on the run, read once.
            const Periodo& p = periodos_[static_cast<size_t>(runs[0])];
            jornadaDe_.resize(mm);
            for (size_t s = 0; s < mm; ++s) {
                jornadaDe_[s] = p.base + esc_.tripulacoes[static_cast<size_t>(P_[s])]->dias[static_cast<size_t>(runs[0])].iJornada;
            }
        }
        int64_t atual = 0;
        for (size_t r = 0; r < mm; ++r) {
            atual += esc_.tripulacoes[static_cast<size_t>(P_[r])]->custo;
            if (runs.size() == 1) {
                LinhaUmPeriodo(r, runs[0]);
            } else {
                aval_.LinhaConjunto(r, custo_.data() + r * mm);
            }
        }
        // The assignment starts from column potentials per duty of a single
        // run, kept from the last problem over all the crews of that run.
        const bool umPeriodo = runs.size() == 1;
        const bool completo = umPeriodo && mm == static_cast<size_t>(contagem_[static_cast<size_t>(runs[0])]);
        v_.assign(mm, 0);
        if (umPeriodo) {
            const auto& vd = vJornada_[static_cast<size_t>(runs[0])];
            for (size_t s = 0; s < mm; ++s) {
                v_[s] = vd[static_cast<size_t>(esc_.tripulacoes[static_cast<size_t>(P_[s])]->dias[static_cast<size_t>(runs[0])].iJornada)];
            }
        }
        // Ties are broken at random: each cost is scaled by kEscala and gets
        // a small mark, less than kEscala summed over any hand-round, so the
        // best hand-round for the marked costs is one of the best for the
        // true costs, drawn among them; equal-cost hand-rounds then move the
        // search along plateaus. While the search is noisy (ruido_ > 0), each
        // entry also gets a random noise of up to ruido_ units of cost: the
        // hand-round taken is then the best for the noisy costs, which may
        // cost more than what the crews hold (see Passo).
        const uint64_t nonce = static_cast<uint64_t>(ProximoAleatorio31()) << 1 | 1;
        const auto faixa = static_cast<uint64_t>(kEscala) / (mm + 1) + 1;
        // Over many crews the noise per entry is smaller, so that a noisy
        // hand-round does not move many more of them.
        const auto amplitude = static_cast<uint64_t>((m > kCrewsRuido ? ruido_ * kCrewsRuido / m : ruido_) * kEscala);
        auto marca = [&](size_t r, size_t s) {
            uint64_t h = (r * 0x9E3779B97F4A7C15ULL) ^ (s * 0xC2B2AE3D27D4EB4FULL) ^ nonce;
            h = (h ^ (h >> 29)) * 0xBF58476D1CE4E5B9ULL;
            // The mark in [0, faixa) from the high half, the noise from the
            // low half.
            return static_cast<int64_t>((((h >> 32) * faixa) >> 32) + (((h & 0xFFFFFFFFULL) * amplitude) >> 32));
        };
        for (size_t r = 0; r < mm; ++r) {
            for (size_t s = 0; s < mm; ++s) custo_[r * mm + s] = custo_[r * mm + s] * kEscala + marca(r, s);
        }
        int64_t total = 0, passos = 0;
        // Over many runs no potentials are kept: start from each column's
        // least cost (what is worth one scan of the table here).
        if (runs.size() > 4) {
            for (size_t s = 0; s < mm; ++s) v_[s] = custo_[s];
            for (size_t r = 1; r < mm; ++r) {
                for (size_t s = 0; s < mm; ++s) v_[s] = std::min(v_[s], custo_[r * mm + s]);
            }
            passos += static_cast<int64_t>(mm);
        }
        const std::vector<int32_t>& col = atribuicao_.Resolver(custo_, m, v_, &total, &passos);
        trabalho_ += passos * static_cast<int64_t>(mm);
        if (completo) {
            auto& vd = vJornada_[static_cast<size_t>(runs[0])];
            for (size_t s = 0; s < mm; ++s) {
                vd[static_cast<size_t>(esc_.tripulacoes[static_cast<size_t>(P_[s])]->dias[static_cast<size_t>(runs[0])].iJornada)] = v_[s];
            }
        }
        // A different hand-round of the same cost is taken as well: it moves
        // the search along a plateau at no cost.
        total = 0;
        for (size_t r = 0; r < mm; ++r) {
            const auto s = static_cast<size_t>(col[r]);
            total += (custo_[r * mm + s] - marca(r, s)) / kEscala;
        }
        if (total > atual + 2 * ruido_) return false;
        // Before the roster leaves the best seen, it is kept.
        if (total > atual && esc_.fObj == melhor_) Guardar();
        if (total == atual) {
            bool igual = true;
            for (size_t r = 0; r < mm && igual; ++r) igual = col[r] == static_cast<int32_t>(r);
            if (igual) return false;
        }
        // Hand the entries round, and evaluate the crews afresh: the table
        // must have priced them exactly, or the change is undone.
        antigos_.resize(mm);
        figuras_.resize(mm);
        for (size_t r = 0; r < mm; ++r) {
            antigos_[r] = esc_.tripulacoes[static_cast<size_t>(P_[r])]->dias;
            figuras_[r] = esc_.tripulacoes[static_cast<size_t>(P_[r])]->Figuras();
        }
        int64_t novo = 0;
        for (size_t r = 0; r < mm; ++r) {
            TTripEM& tr = *esc_.tripulacoes[static_cast<size_t>(P_[r])];
            const auto& origem = antigos_[static_cast<size_t>(col[r])];
            for (int32_t k : runs) tr.dias[static_cast<size_t>(k)] = origem[static_cast<size_t>(k)];
            aval_.Avaliar(tr, esc_.tMedio);
            novo += tr.custo;
        }
        if (novo != total) {
            ++divergencias_;
            for (size_t r = 0; r < mm; ++r) {
                TTripEM& tr = *esc_.tripulacoes[static_cast<size_t>(P_[r])];
                tr.dias = antigos_[r];
                tr.Figuras() = figuras_[r];
            }
            return false;
        }
        esc_.somaCustos += novo - atual;
        esc_.fObj = esc_.somaCustos;
        melhor_ = std::min(melhor_, esc_.fObj);
        return novo < atual;
    }

    // The roster kept before it last left the best seen (every crew's plan
    // and figures), and its fObj; -1: none kept.
    void Guardar() {
        const size_t n = esc_.tripulacoes.size();
        guardadoDias_.resize(n);
        guardadoFiguras_.resize(n);
        for (size_t i = 0; i < n; ++i) {
            guardadoDias_[i] = esc_.tripulacoes[i]->dias;
            guardadoFiguras_[i] = esc_.tripulacoes[i]->Figuras();
        }
        guardado_ = esc_.fObj;
    }

    TEscMensal& esc_;
    AvaliadorEM aval_;
    AtribuicaoQuente atribuicao_;
    std::vector<int64_t> v_;
    std::vector<std::vector<int64_t>> vJornada_;  // per run: potential per duty
    std::vector<int32_t> contagem_;               // per run: crews that work it
    int32_t nPeriodos_;
    int64_t tMEJ_, dMTMT_, pFTEJ_, pEDTMT_, pNJD_, pNTTP_, pNTPT_;
    std::vector<Jornada> jornadas_;
    int32_t inicioGrupo_[3] = {0, 0, 0};  // each group's first duty in jornadas_
    std::vector<Periodo> periodos_;
    std::vector<uint32_t> marca_;  // per duty: the last row that saw it on another run
    uint32_t geracao_ = 0;
    std::vector<uint64_t> mascara_;  // per crew: bit k set when it works on run k
    std::vector<int32_t> P_;
    std::vector<int32_t> jornadaDe_;  // per crew of P: its duty on the one run, in jornadas_
    std::vector<int64_t> custo_;
    std::vector<std::vector<TDias>> antigos_;
    std::vector<FigurasEM> figuras_;
    int64_t divergencias_ = 0;
    int64_t trabalho_ = 0;
    int64_t ruido_ = 0;    // noise per entry of the hand-rounds' costs
    int64_t melhor_;       // the least fObj seen
    std::vector<std::vector<TDias>> guardadoDias_;
    std::vector<FigurasEM> guardadoFiguras_;
    int64_t guardado_ = -1;
};

}  // namespace

int64_t EscalaDaRelaxacaoEM(TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par, const TPesosEM& pesos,
                            const std::vector<PlanoRelaxadoEM>& planos, int32_t passagens) {
    if (esc.tripulacoes.empty() || estMes.dias.empty()) return 0;
    BuscaEM busca(esc, estMes, par, pesos);
    return busca.PartirDosPlanos(planos, passagens);
}

ResultadoOtimoEM OtimizarEM(TSimAnn& sa, std::unique_ptr<TEscMensal>& esc, const TEstruturaMes& estMes,
                            const TParQztEM& par, const TPesosEM& pesos, ObservadorSA& obs,
                            const OpcoesOtimoEM& op) {
    ResultadoOtimoEM r;
    sa.interromper = 0;
    sa.tExec = AgoraDias() - sa.tExec;
    auto continuar = [&] {
        obs.ProcessarEventos();
        return sa.interromper != 1;
    };
    const bool podeMover = esc && MotivoSemMovimento(*esc, estMes).empty();
    const int64_t trabalhoLimite = esc ? TrabalhoLagrangianoEM(esc->tripulacoes.size()) : kTrabalhoLagrangianoEM;
    bool limiteFeito = false, daRelaxacao = false;
    // The bound first: its relaxation's plans make a roster to start from
    // when it is better than the one given.
    if (podeMover && op.calcularLimite) {
        Avaliar(*esc, estMes, par, pesos);
        r.fObjInicial = esc->fObj;
        std::vector<PlanoRelaxadoEM> planos;
        r.limite = LimiteInferiorEM(*esc, estMes, par, pesos, trabalhoLimite, continuar,
                                    op.partirDaRelaxacao ? &planos : nullptr);
        limiteFeito = true;
        if (sa.interromper == 1) {
            r.fim = FimSA::Interrompido;
        } else if (!planos.empty()) {
            auto copia = CopiarEscala(*esc);
            r.trabalhoRelaxacao = EscalaDaRelaxacaoEM(*copia, estMes, par, pesos, planos, 2);
            r.fObjRelaxacao = copia->fObj;
            if (copia->fObj < esc->fObj) {
                CopiarEscalaEm(*copia, *esc);
                daRelaxacao = true;
            }
        }
    }
    // The annealing's time limit, when its criterion is on.
    const bool comPrazo = sa.cpTMP && sa.tMP > 0;
    const double prazo = SomarMinutos(sa.tExec, sa.tMP);
    if (r.fim == FimSA::Interrompido) {
        r.fObj = esc->fObj;
    } else if (!podeMover) {
        r.fim = FimSA::SemMovimento;
        if (esc && InconsistenciaEscala(*esc, estMes).empty()) {
            Avaliar(*esc, estMes, par, pesos);
            r.fObjInicial = r.fObj = esc->fObj;
        }
    } else {
        BuscaEM busca(*esc, estMes, par, pesos);
        if (!limiteFeito) r.fObjInicial = busca.fObj();
        obs.MostrarAtual(busca.fObj());
        obs.MostrarMelhor(busca.fObj());
        // Building the roster from the relaxation is charged to the search's
        // work, so that both together take about the time of the annealing.
        const int64_t movimentos = MovimentosSA(sa);
        int64_t trabalho = op.trabalho > 0 ? op.trabalho : 0;
        if (op.trabalho <= 0 && movimentos > 0) {
            trabalho = std::max<int64_t>(1, movimentos * kTrabalhoPorMovimento - r.trabalhoRelaxacao);
        }
        int64_t semMelhora = 0;
        // With a work budget the search is noisy, the noise falling with the
        // square of the work left from the largest of the weights per change
        // and per distinct duty to none at the end; from the roster built
        // from the relaxation, which is already good, from half of it.
        const int64_t ruidoInicial =
            trabalho > 0 ? int64_t{std::max({pesos.pNJD, pesos.pNTTP, pesos.pNTPT, 0})} / (daRelaxacao ? 2 : 1) : 0;
        while (semMelhora < op.vizinhancasSemMelhora && (trabalho <= 0 || busca.Trabalho() < trabalho)) {
            if (ruidoInicial > 0) {
                const int64_t resta = 1024 - std::min<int64_t>(1024, busca.Trabalho() / std::max<int64_t>(1, trabalho / 1024));
                busca.DefinirRuido(ruidoInicial * resta * resta >> 20);
            }
            obs.ProcessarEventos();
            if (sa.interromper == 1) {
                r.fim = FimSA::Interrompido;
                break;
            }
            if (comPrazo && (r.vizinhancas & 15) == 0 && AgoraDias() >= prazo) break;
            ++r.vizinhancas;
            const int64_t antes = busca.fObj(), melhorAntes = busca.Melhor();
            if (busca.Passo()) {
                ++r.melhoras;
                semMelhora = 0;
            } else {
                ++semMelhora;
            }
            if (busca.fObj() != antes) obs.MostrarAtual(busca.fObj());
            if (busca.Melhor() < melhorAntes) obs.MostrarMelhor(busca.Melhor());
        }
        busca.Restaurar();
        obs.MostrarAtual(busca.fObj());
        r.fObj = busca.fObj();
        r.divergencias = busca.Divergencias();
        r.trabalho = busca.Trabalho();
    }
    if (op.calcularLimite && !limiteFeito && esc && InconsistenciaEscala(*esc, estMes).empty()) {
        r.limite = LimiteInferiorEM(*esc, estMes, par, pesos, trabalhoLimite, continuar);
        limiteFeito = true;
    }
    if (limiteFeito) r.gap = GapEM(r.fObj, r.limite.limite);
    sa.tExec = AgoraDias() - sa.tExec;
    obs.MostrarFim(sa.tExec, sa.tAtual);
    return r;
}

}  // namespace qzt

#include "otimizacao/saem.h"

#include <algorithm>
#include <vector>

#include "modelo/avaliadorem.h"

namespace qzt {

int32_t SortearTripulacao(const TEscMensal& esc) {
    return Aleatorio(static_cast<int32_t>(esc.tripulacoes.size()));
}

int32_t SortearOutraTripulacao(const TEscMensal& esc, int32_t a) {
    const auto n = static_cast<int32_t>(esc.tripulacoes.size());
    int32_t b;
    do {
        b = Aleatorio(n);
    } while (b == a);
    return b;
}

int32_t SortearDia(const TEscMensal& esc, int32_t a, int32_t b) {
    const std::vector<TDias>& da = esc.tripulacoes[static_cast<size_t>(a)]->dias;
    const std::vector<TDias>& db = esc.tripulacoes[static_cast<size_t>(b)]->dias;
    const auto n = static_cast<int32_t>(da.size());
    int32_t k;
    do {
        k = Aleatorio(n);
    } while (da[static_cast<size_t>(k)].iJornada == -1 || db[static_cast<size_t>(k)].iJornada == -1);
    return k;
}

std::string MotivoSemMovimento(const TEscMensal& esc, const TEstruturaMes& estMes) {
    const size_t n = esc.tripulacoes.size();
    if (n == 0) return "A escala mensal não tem tripulações: não há troca possível!";
    if (n == 1) return "A escala mensal tem uma só tripulação: não há troca possível!";
    const std::string inconsistencia = InconsistenciaEscala(esc, estMes);
    if (!inconsistencia.empty()) return "A escala mensal não corresponde ao mês: " + inconsistencia + "!";
    // The runs each crew works, as bits (a month has at most 31 runs).
    std::vector<uint64_t> trabalha(n, 0);
    for (size_t i = 0; i < n; ++i) {
        const auto& dias = esc.tripulacoes[i]->dias;
        for (size_t k = 0; k < dias.size(); ++k) {
            if (dias[k].iJornada != -1) trabalha[i] |= uint64_t{1} << k;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if ((trabalha[i] & trabalha[j]) == 0) {
                return "As tripulações " + std::to_string(i) + " e " + std::to_string(j) +
                       " não trabalham juntas em nenhum período do mês: não há troca possível entre elas!";
            }
        }
    }
    return "";
}

namespace {

// Aleatorio(n) for a fixed n > 0 without a division: the same value as the
// next 31-bit draw modulo n, computed by multiplication (an exact remainder
// for every 32-bit value).
class SorteioFixo {
public:
    explicit SorteioFixo(uint32_t n) : n_(n), m_(~uint64_t{0} / n + 1) {}
    int32_t operator()() const {
        __extension__ using u128 = unsigned __int128;
        const uint64_t baixo = m_ * ProximoAleatorio31();
        return static_cast<int32_t>((static_cast<u128>(baixo) * n_) >> 64);
    }

private:
    uint64_t n_;
    uint64_t m_;
};

// The monthly run as a problem of the engine. The working copy W changes by
// exchanges; an undo exchanges again and restores the figures the move
// replaced, which is what a re-evaluation would give. The best is brought up
// to date in place, copying only the crews changed since the last copy.
class ProblemaEM {
public:
    ProblemaEM(std::unique_ptr<TEscMensal>& melhor, const TEstruturaMes& estMes, const TParQztEM& par,
               const TPesosEM& pesos)
        : melhor_(melhor), estMes_(estMes), par_(par), pesos_(pesos), aval_(estMes, par, pesos),
          motivo_(MotivoSemMovimento(*melhor, estMes)),
          sortearTrip_(static_cast<uint32_t>(std::max<size_t>(melhor->tripulacoes.size(), 1))),
          sortearDia_(static_cast<uint32_t>(std::max<size_t>(estMes.dias.size(), 1))) {}

    int64_t AvaliarMelhor() {
        Avaliar(*melhor_, estMes_, par_, pesos_);
        return melhor_->fObj;
    }
    bool MovimentoPossivel() const { return motivo_.empty(); }
    void CriarTrabalho() {
        w_ = CopiarEscala(*melhor_);
        alterada_.assign(w_->tripulacoes.size(), 0);
        alteradas_.clear();
        // The runs each crew works: exchanges never move a day off.
        trabalha_.assign(w_->tripulacoes.size(), 0);
        for (size_t i = 0; i < w_->tripulacoes.size(); ++i) {
            const auto& dias = w_->tripulacoes[i]->dias;
            for (size_t k = 0; k < dias.size(); ++k) {
                if (dias[k].iJornada != -1) trabalha_[i] |= uint64_t{1} << k;
            }
        }
    }
    void LiberarTrabalho() { w_.reset(); }
    int64_t ObjetivoTrabalho() const { return w_->fObj; }

    int64_t Movimentos() const { return movimentos_; }

    void Mover() {
        ++movimentos_;
        // SortearTripulacao, SortearOutraTripulacao and SortearDia, with the
        // same draws.
        a_ = sortearTrip_();
        do {
            b_ = sortearTrip_();
        } while (b_ == a_);
        const uint64_t ambas = trabalha_[static_cast<size_t>(a_)] & trabalha_[static_cast<size_t>(b_)];
        do {
            k_ = sortearDia_();
        } while (((ambas >> k_) & 1) == 0);
        antesA_ = Trip(a_).Figuras();
        antesB_ = Trip(b_).Figuras();
        aval_.Trocar(*w_, a_, b_, k_);
        Marcar();
    }
    void Desfazer() {
        depoisA_ = Trip(a_).Figuras();
        depoisB_ = Trip(b_).Figuras();
        Trocar();
        Restaurar(antesA_, antesB_);
    }
    void Refazer() {
        Trocar();
        Restaurar(depoisA_, depoisB_);
    }
    void CopiarTrabalhoParaMelhor() {
        TEscMensal& m = *melhor_;
        m.viavel = w_->viavel;
        m.tMedio = w_->tMedio;
        m.fObj = w_->fObj;
        m.somaCustos = w_->somaCustos;
        for (int32_t i : alteradas_) {
            const TTripEM& o = *w_->tripulacoes[static_cast<size_t>(i)];
            TTripEM& d = *m.tripulacoes[static_cast<size_t>(i)];
            d.Figuras() = o.Figuras();
            d.dias = o.dias;
            alterada_[static_cast<size_t>(i)] = 0;
        }
        alteradas_.clear();
    }
    static bool Aceita(long double r, int64_t fCur, int64_t fNew, long double T) {
        return AceitaDupla(r, fCur, fNew, T);
    }

private:
    TTripEM& Trip(int32_t i) { return *w_->tripulacoes[static_cast<size_t>(i)]; }
    // The exchange of the current move again, figures not touched (undo and
    // redo restore them).
    void Trocar() {
        TrocarDias(Trip(a_).dias, k_, Trip(b_).dias);
        Marcar();
    }
    // Marks both crews of the move for the next update of the best.
    void Marcar() {
        for (int32_t i : {a_, b_}) {
            if (!alterada_[static_cast<size_t>(i)]) {
                alterada_[static_cast<size_t>(i)] = 1;
                alteradas_.push_back(i);
            }
        }
    }
    void Restaurar(const FigurasEM& fa, const FigurasEM& fb) {
        TTripEM& ta = Trip(a_);
        TTripEM& tb = Trip(b_);
        w_->somaCustos += fa.custo + fb.custo - ta.custo - tb.custo;
        w_->fObj = w_->somaCustos;
        ta.Figuras() = fa;
        tb.Figuras() = fb;
    }

    std::unique_ptr<TEscMensal>& melhor_;
    const TEstruturaMes& estMes_;
    const TParQztEM& par_;
    const TPesosEM& pesos_;
    AvaliadorEM aval_;
    std::string motivo_;
    SorteioFixo sortearTrip_;
    SorteioFixo sortearDia_;
    std::unique_ptr<TEscMensal> w_;
    std::vector<uint64_t> trabalha_;  // per crew of W: bit k set when it works on run k
    std::vector<uint8_t> alterada_;  // crews of W changed since the best was last brought up to date
    std::vector<int32_t> alteradas_;
    int32_t a_ = 0, b_ = 0, k_ = 0;
    int64_t movimentos_ = 0;
    FigurasEM antesA_, antesB_, depoisA_, depoisB_;
};

}  // namespace

ResultadoSAEM ExecutarSAEM(TSimAnn& sa, std::unique_ptr<TEscMensal>& escMensalAtual, const TEstruturaMes& estMes,
                           const TParQztEM& par, const TPesosEM& pesos, ObservadorSA& obs) {
    ResultadoSAEM r;
    if (!escMensalAtual || !InconsistenciaEscala(*escMensalAtual, estMes).empty()) {
        r.fim = FimSA::SemMovimento;
        return r;
    }
    ProblemaEM p(escMensalAtual, estMes, par, pesos);
    r.fim = ExecutarSA(sa, p, obs);
    r.iteracoes = p.Movimentos();
    return r;
}

}  // namespace qzt

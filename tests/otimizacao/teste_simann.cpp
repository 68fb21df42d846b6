/*
 * Checks the generic annealing loop ExecutarSA on Brinquedo, a toy problem that walks a vector of
 * integers toward a target. A reference run that copies the best at every improvement must end
 * with the same best vector, the same cost and the same random state as the loop under test, which
 * copies lazily and so copies fewer times. Further tests cover interruption and resumption keeping
 * the reached temperature, the early exits for no possible move and an already frozen start, the
 * table of stop criteria in ContinuarSA, the acceptance helpers and the reheating offer.
 */
#include "otimizacao/simann.h"

#include <gtest/gtest.h>
#include <vector>

namespace qzt {
namespace {

// A small problem: bring a vector of integers to a target; a move adds -2..2
// to one random position.
struct Brinquedo {
    // Target values; Custo reads it by position, so it must be at least as long as the vectors
    // compared with it.
    std::vector<int> alvo;
    // The best solution, which persists across runs; Problema starts it at all zeros, and
    // ExecutarSA resumes from it.
    std::vector<int> melhor;
    // Working copy that moves act on; it is built from melhor by CriarTrabalho.
    std::vector<int> w;
    // The last move's position and step, kept so Desfazer and Refazer can subtract or re-add it;
    // only the most recent move can be undone.
    int i = 0, delta = 0;
    // Counts copies into melhor, so a test can show that lazy copying makes fewer copies than
    // there were reported bests.
    int copias = 0;

    // Position k is weighted by 1 + k % 3, so weights cycle 1, 2, 3; for example v[4] = 3 against
    // a[4] = 1 adds 2 * 2 = 4.
    static int64_t Custo(const std::vector<int>& v, const std::vector<int>& a) {
        int64_t c = 0;
        for (size_t k = 0; k < v.size(); ++k) c += std::abs(v[k] - a[k]) * (1 + static_cast<int64_t>(k % 3));
        return c;
    }
    int64_t AvaliarMelhor() { return Custo(melhor, alvo); }
    // An empty best leaves no position to draw, so the loop is expected to stop with SemMovimento
    // before any random draw.
    bool MovimentoPossivel() const { return !melhor.empty(); }
    void CriarTrabalho() { w = melhor; }
    void LiberarTrabalho() { w.clear(); }
    int64_t ObjetivoTrabalho() const { return Custo(w, alvo); }
    // The position is drawn before the step; the reference calls this same method, so both runs
    // consume draws in the same order.
    void Mover() {
        i = Aleatorio(static_cast<int32_t>(w.size()));
        delta = Aleatorio(5) - 2;
        w[static_cast<size_t>(i)] += delta;
    }
    void Desfazer() { w[static_cast<size_t>(i)] -= delta; }
    void Refazer() { w[static_cast<size_t>(i)] += delta; }
    void CopiarTrabalhoParaMelhor() {
        melhor = w;
        ++copias;
    }
    // Delegates to the extended-precision rule, which the Aceitacao test checks against r <
    // exp(-(fNew - fCur) / T).
    static bool Aceita(long double r, int64_t fCur, int64_t fNew, long double T) {
        return AceitaEstendida(r, fCur, fNew, T);
    }
};

// The scheme with the best copied at every improvement, written out plainly.
std::vector<int> ReferenciaAnsiosa(Brinquedo p, const TSimAnn& sa, int64_t& fBestSaida) {
    long double T = sa.tAtual;
    int64_t fBest = p.AvaliarMelhor();
    p.CriarTrabalho();
    int64_t fCur = fBest;
    while (T > sa.tC) {
        for (int32_t k = 0; k < sa.nMI; ++k) {
            // fCur is refreshed from the working solution before each move, so it always reflects
            // the state the move starts from.
            fCur = p.ObjetivoTrabalho();
            p.Mover();
            const int64_t fNew = p.ObjetivoTrabalho();
            if (fNew < fCur) {
                fCur = fNew;
                if (fCur < fBest) {
                    fBest = fCur;
                    p.melhor = p.w;
                }
            } else {
                // The uniform draw in [0, 1) is taken only for non-improving moves; a lazy loop
                // that drew on every move would end with a different random state.
                const long double r = static_cast<long double>(Aleatorio(2147483647)) * (1.0L / 2147483647.0L);
                if (r < std::exp(static_cast<long double>(fCur - fNew) / T)) fCur = fNew;
                else p.Desfazer();
            }
        }
        // Cooling happens once per level of nMI moves, and the loop ends as soon as T is no longer
        // above tC.
        T *= sa.tR;
    }
    fBestSaida = fBest;
    return p.melhor;
}

// Records every callback, and on its interromperApos-th ProcessarEventos call asks the run to
// stop; the default -1 never matches because the count starts at 1.
struct ObservadorTeste : ObservadorSA {
    std::vector<int64_t> atuais, melhores;
    int niveis = 0, fins = 0, eventos = 0;
    int interromperApos = -1;
    TSimAnn* sa = nullptr;
    void MostrarAtual(int64_t f) override { atuais.push_back(f); }
    void MostrarMelhor(int64_t f) override { melhores.push_back(f); }
    void InicioNivel(int64_t, long double, int64_t, int64_t, double) override { ++niveis; }
    void MostrarFim(double, long double) override { ++fins; }
    void ProcessarEventos() override {
        if (++eventos == interromperApos) sa->interromper = 1;
    }
};

// Only freezing stops these runs, since cpTMP is off; Reiniciar sets tAtual to tI before the run
// starts.
TSimAnn Ajustes(int32_t nMI, double tR, double tI, double tC) {
    TSimAnn sa;
    sa.Atribuir({{"nMI", nMI}, {"tR", tR}, {"tI", tI}, {"tC", tC}, {"tMP", 60}, {"cpTC", true}, {"cpTMP", false}});
    sa.Reiniciar();
    return sa;
}

// Targets fall in -5..5; for k = 1, 37 % 11 = 4 and 4 - 5 = -1.
Brinquedo Problema() {
    Brinquedo p;
    for (int k = 0; k < 40; ++k) {
        p.alvo.push_back((k * 37) % 11 - 5);
        p.melhor.push_back(0);
    }
    return p;
}

TEST(ExecutarSA, CopiaPreguicosaDaOMesmoResultadoQueACopiaImediata) {
    // Initial temperatures from hot to cold, so both many and few worse moves are accepted while a
    // best is pending.
    for (double tI : {50.0, 2.0, 0.5}) {
        SCOPED_TRACE(tI);
        TSimAnn sa = Ajustes(200, 0.9, tI, 0.05);
        const uint64_t estado = EstadoAleatorio();
        int64_t fRef = 0;
        const std::vector<int> ref = ReferenciaAnsiosa(Problema(), sa, fRef);
        const uint64_t estadoRef = EstadoAleatorio();

        // Restoring the state taken before the reference run makes the lazy run see the same
        // draws.
        RestaurarEstadoAleatorio(estado);
        Brinquedo p = Problema();
        ObservadorTeste obs;
        EXPECT_EQ(ExecutarSA(sa, p, obs), FimSA::CriterioDeParada);
        EXPECT_EQ(p.melhor, ref);
        EXPECT_EQ(Brinquedo::Custo(p.melhor, p.alvo), fRef);
        EXPECT_EQ(obs.melhores.back(), fRef);
        EXPECT_EQ(EstadoAleatorio(), estadoRef);
        EXPECT_LT(p.copias, static_cast<int>(obs.melhores.size()));
        EXPECT_EQ(obs.fins, 1);
        EXPECT_LE(sa.tAtual, sa.tC);
    }
}

// With nMI 100, the stop at the 250th event falls in the third level, after two full levels; that
// gives 10 * 0.9 * 0.9 = 8.1.
TEST(ExecutarSA, InterrupcaoEContinuacao) {
    TSimAnn sa = Ajustes(100, 0.9, 10, 0.01);
    Brinquedo p = Problema();
    ObservadorTeste obs;
    obs.sa = &sa;
    obs.interromperApos = 250;
    EXPECT_EQ(ExecutarSA(sa, p, obs), FimSA::Interrompido);
    EXPECT_EQ(obs.eventos, 250);  // stopped before the 250th move
    EXPECT_EQ(obs.niveis, 3);
    // Two levels were completed: the temperature is kept for the next run.
    EXPECT_NEAR(static_cast<double>(sa.tAtual), 10 * 0.9 * 0.9, 1e-9);
    EXPECT_EQ(Brinquedo::Custo(p.melhor, p.alvo), obs.melhores.back());
    const double usado = sa.tExec;
    EXPECT_GE(usado, 0);

    ObservadorTeste obs2;
    // The same TSimAnn carries the reached temperature and elapsed time into the second run, which
    // then cools to tC.
    EXPECT_EQ(ExecutarSA(sa, p, obs2), FimSA::CriterioDeParada);
    EXPECT_EQ(sa.interromper, 0);
    EXPECT_EQ(obs2.atuais.front(), obs.melhores.back());  // continues from the best
    EXPECT_GE(sa.tExec, usado);
}

TEST(ExecutarSA, SemMovimentoOuJaCongeladoNaoMove) {
    TSimAnn sa = Ajustes(100, 0.9, 10, 0.01);
    Brinquedo vazio;
    ObservadorTeste obs;
    const uint64_t estado = EstadoAleatorio();
    EXPECT_EQ(ExecutarSA(sa, vazio, obs), FimSA::SemMovimento);
    // With nothing to move, the loop still reports the evaluated objective once as current and
    // once as best, and ends once.
    EXPECT_EQ(obs.atuais, std::vector<int64_t>{0});
    EXPECT_EQ(obs.melhores, std::vector<int64_t>{0});
    EXPECT_EQ(obs.fins, 1);

    TSimAnn frio = Ajustes(100, 0.9, 0.01, 0.01);  // tI <= tC
    Brinquedo p = Problema();
    ObservadorTeste obs2;
    // With tI equal to tC the loop never enters a level, so no event fires, the temperature stays
    // at tI and no random draw is taken.
    EXPECT_EQ(ExecutarSA(frio, p, obs2), FimSA::CriterioDeParada);
    EXPECT_EQ(obs2.eventos, 0);
    EXPECT_EQ(frio.tAtual, static_cast<long double>(0.01));
    EXPECT_EQ(EstadoAleatorio(), estado);
}

TEST(ContinuarSA, TabelaDosCriterios) {
    // Each row gives both stop-criterion flags, the reheat flag, a deadline either one unit after
    // now or equal to it, and a temperature either above tC or equal to it. The table shows that
    // with only the time criterion, a frozen run stops when reheating is set and continues when it
    // is not.
    const struct { bool cpTC, cpTMP, reaquecer, noPrazo, quente, continua; } casos[] = {
        {true, true, true, true, true, true},     {true, true, false, true, false, false},
        {true, true, true, false, true, false},   {false, true, true, true, false, false},
        {false, true, true, false, true, false},  {false, true, false, true, false, true},
        {false, true, false, false, true, false}, {true, false, false, false, true, true},
        {false, false, true, false, true, true},  {true, false, true, true, false, false},
    };
    for (const auto& c : casos) {
        TSimAnn sa;
        sa.Atribuir({{"nMI", 1}, {"tR", 0.5}, {"tI", 1}, {"tC", 1.0}, {"tMP", 1}, {"cpTC", c.cpTC}, {"cpTMP", c.cpTMP}});
        sa.reaquecer = c.reaquecer;
        const double agora = 10.0, prazo = c.noPrazo ? 11.0 : 10.0;
        const long double T = c.quente ? 2.0L : 1.0L;  // exactly tC is frozen
        EXPECT_EQ(ContinuarSA(sa, prazo, T, agora), c.continua)
            << c.cpTC << c.cpTMP << c.reaquecer << c.noPrazo << c.quente;
    }
}

TEST(Aceitacao, AtalhoNaoMudaDecisoes) {
    // The deltas range from small to very large, with three temperatures and draws r of 0, the
    // smallest nonzero draw 1/2147483647, 1e-9 and 0.5. Any shortcut inside the two helpers must
    // give the same decision as computing the exponential directly, in long double and in double.
    for (int64_t delta : {1, 5, 21, 22, 23, 100, 100000}) {
        for (long double T : {1.0L, 0.5L, 0.01L}) {
            for (long double r : {0.0L, 1.0L / 2147483647.0L, 1e-9L, 0.5L}) {
                const long double q = static_cast<long double>(-delta) / T;
                EXPECT_EQ(AceitaEstendida(r, 0, delta, T), r < std::exp(q));
                EXPECT_EQ(AceitaDupla(r, 0, delta, T),
                          r < static_cast<long double>(std::exp(static_cast<double>(q))));
            }
        }
    }
    // Equal objectives are always accepted.
    EXPECT_TRUE(AceitaEstendida(0.9999999L, 7, 7, 0.001L));
}

// A reheat is offered only when the temperature is below tC, reaquecer is set, cpTC is off and
// tExec is under tMP after scaling by 1440. Here 20/1440 counts as 20 against a limit of 30, and
// 30/1440 reaches the limit.
TEST(Reaquecimento, Oferta) {
    TSimAnn sa;
    sa.Atribuir({{"nMI", 1}, {"tR", 0.5}, {"tI", 10}, {"tC", 1}, {"tMP", 30}, {"cpTC", false}, {"cpTMP", true}});
    sa.tAtual = 0.5;
    sa.tExec = 20.0 / 1440;
    sa.reaquecer = true;
    EXPECT_TRUE(OferecerReaquecimento(sa));
    sa.tAtual = 1;  // exactly tC: not below
    EXPECT_FALSE(OferecerReaquecimento(sa));
    sa.tAtual = 0.5;
    sa.reaquecer = false;
    EXPECT_FALSE(OferecerReaquecimento(sa));
    sa.reaquecer = true;
    sa.tExec = 30.0 / 1440;
    EXPECT_FALSE(OferecerReaquecimento(sa));
    sa.tExec = 20.0 / 1440;
    sa.cpTC = true;
    EXPECT_FALSE(OferecerReaquecimento(sa));
}

}  // namespace
}  // namespace qzt

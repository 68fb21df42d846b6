/*
 * Tests for ExecutarSAEM, the simulated annealing that swaps one day between two crews of a
 * monthly roster. The main check replays a plain step-by-step version (Referencia) from the same
 * random state and expects the same roster, the same end state of the generator and one
 * ProcessarEventos per move. The other tests check that days off stay put, that the incremental
 * values match a full Avaliar, that an interrupted run keeps its best roster and resumes from it,
 * and that rosters with no possible swap end at once through MotivoSemMovimento.
 */
#include "otimizacao/saem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "base/aleatorio.h"
#include "base/mensagens.h"
#include "comum/figuras.h"
#include "mensal/escalas_teste.h"

namespace qzt {
namespace {

TParQztEM Parametros() {
    TParQztEM par;
    par.Atribuir({{"tMEJ", 660}, {"dMTMT", 60}, {"hLTPT", 720}});
    return par;
}

// The default weights match the ones the other tests pass as a plain Pesos().
TPesosEM Pesos(int32_t pFTEJ = 10, int32_t pEDTMT = 2, int32_t pNJD = 50, int32_t pNTTP = 100,
               int32_t pNTPT = 100) {
    TPesosEM p;
    p.Atribuir({{"pFTEJ", pFTEJ}, {"pEDTMT", pEDTMT}, {"pNJD", pNJD}, {"pNTTP", pNTTP}, {"pNTPT", pNTPT}});
    return p;
}

// Reiniciar is called so that each run starts from freshly set state; Referencia starts at
// sa.tAtual.
TSimAnn Ajustes(int32_t nMI, double tR, double tI, double tC) {
    TSimAnn sa;
    sa.Atribuir({{"nMI", nMI}, {"tR", tR}, {"tI", tI}, {"tC", tC}, {"tMP", 60}, {"cpTC", true}, {"cpTMP", false}});
    sa.Reiniciar();
    return sa;
}

struct Observador : ObservadorSA {
    std::vector<int64_t> atuais, melhores;
    int64_t movimentos = 0;
    // The counter is at least 1 when compared, so −1 never matches and the run is never
    // interrupted; any positive value needs sa to be set.
    int64_t interromperApos = -1;
    TSimAnn* sa = nullptr;
    void MostrarAtual(int64_t f) override { atuais.push_back(f); }
    void MostrarMelhor(int64_t f) override { melhores.push_back(f); }
    void MostrarFim(double, long double) override {}
    void ProcessarEventos() override {
        // Each move calls ProcessarEventos once, which is why movimentos is taken as the move
        // count.
        if (++movimentos == interromperApos) sa->interromper = 1;
    }
};

struct Caso {
    std::unique_ptr<TEstruturaMes> est;
    std::unique_ptr<TEscMensal> esc;
};

Caso Mes(int32_t nSab, int32_t nDF, std::vector<int32_t> feriados = {1, 12, 21}, int32_t semente = 1) {
    Caso c;
    c.est = teste::MesVariado(3, 2003, feriados, nSab, nDF, semente);
    PortaGravadora porta;
    c.esc = CriarEscalaInicial(*c.est, porta);
    return c;
}

// The run written out plainly, step by step: a copy of W at every new best, an
// undo by the same exchange and a full re-evaluation of the two crews.
std::unique_ptr<TEscMensal> Referencia(const TEscMensal& inicial, const TEstruturaMes& est, const TParQztEM& par,
                                       const TPesosEM& pesos, const TSimAnn& sa) {
    auto melhor = CopiarEscala(inicial);
    Avaliar(*melhor, est, par, pesos);
    int64_t fBest = melhor->fObj;
    auto w = CopiarEscala(*melhor);
    int64_t fCur = fBest;
    long double T = sa.tAtual;
    // One temperature level per pass: nMI moves, then T is cooled by tR, until T is no longer
    // above tC.
    while (T > sa.tC) {
        for (int32_t i = 0; i < sa.nMI; ++i) {
            // The current value is taken again from w each time, so an undone move leaves fCur at
            // the value from before the move.
            fCur = w->fObj;
            const int32_t a = SortearTripulacao(*w);
            const int32_t b = SortearOutraTripulacao(*w, a);
            const int32_t k = SortearDia(*w, a, b);
            TrocarDias(w->tripulacoes[static_cast<size_t>(a)]->dias, k, w->tripulacoes[static_cast<size_t>(b)]->dias);
            ReavaliarDuas(*w, est, par, pesos, a, b);
            const int64_t fNew = w->fObj;
            // A strict improvement is always kept; only a new strict best is copied into melhor.
            if (fNew < fCur) {
                fCur = fNew;
                if (fCur < fBest) {
                    fBest = fCur;
                    melhor = CopiarEscala(*w);
                }
            } else {
                // r is a uniform draw scaled into [0, 1); it uses the same generator as
                // ExecutarSAEM, so the two runs consume the same draws.
                const long double r = static_cast<long double>(Aleatorio(2147483647)) * (1.0L / 2147483647.0L);
                // q ≤ 0 here. With fCur 100, fNew 130 and T 30, q = −1 and the worse move is kept
                // with probability about 0.37; an equal value gives exp(0) = 1 and is always kept.
                const long double q = static_cast<long double>(fCur - fNew) / T;
                if (r < std::exp(static_cast<double>(q))) {
                    fCur = fNew;
                } else {
                    // A rejected move is undone by swapping the same day k back and pricing both
                    // crews again.
                    TrocarDias(w->tripulacoes[static_cast<size_t>(b)]->dias, k,
                               w->tripulacoes[static_cast<size_t>(a)]->dias);
                    ReavaliarDuas(*w, est, par, pesos, a, b);
                }
            }
        }
        T *= sa.tR;
    }
    return melhor;
}

void EsperarIguais(const TEscMensal& x, const TEscMensal& y) {
    EXPECT_EQ(x.fObj, y.fObj);
    EXPECT_EQ(x.somaCustos, y.somaCustos);
    EXPECT_EQ(x.tMedio, y.tMedio);
    ASSERT_EQ(x.tripulacoes.size(), y.tripulacoes.size());
    for (size_t i = 0; i < x.tripulacoes.size(); ++i) {
        const TTripEM& a = *x.tripulacoes[i];
        const TTripEM& b = *y.tripulacoes[i];
        // The day plans and the per-crew values both have to match, not just the totals.
        EXPECT_EQ(a.dias, b.dias) << i;
        EXPECT_EQ(a.Figuras(), b.Figuras()) << i;
    }
}

TEST(ExecutarSAEM, MesmoResultadoQueOAlgoritmoPassoAPasso) {
    const struct {
        const char* nome;
        int32_t nSab, nDF;
        double tI;
        TPesosEM pesos;
    } casos[] = {
        {"quente", 8, 12, 500, Pesos()},
        {"frio", 8, 12, 5, Pesos()},
        {"muitas tripulações", 25, 35, 100, Pesos()},
        {"pesos grandes", 5, 4, 1e6, Pesos(999999, 3, 999999, 12345, 999999)},
    };
    const TParQztEM par = Parametros();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        Caso m = Mes(c.nSab, c.nDF);
        // tC is tI / 50. With tR 0.85 the levels run while 0.85^n > 0.02, so n = 0 to 24: 25
        // levels of 300 moves.
        TSimAnn sa = Ajustes(300, 0.85, c.tI, c.tI / 50);
        // The state is saved before Referencia and restored before ExecutarSAEM, so both draw the
        // same numbers. Equal end states show that both made the same number of draws.
        const uint64_t estado = EstadoAleatorio();
        auto ref = Referencia(*m.esc, *m.est, par, c.pesos, sa);
        const uint64_t estadoRef = EstadoAleatorio();

        RestaurarEstadoAleatorio(estado);
        const TEscMensal* objeto = m.esc.get();
        Observador obs;
        const ResultadoSAEM r = ExecutarSAEM(sa, m.esc, *m.est, par, c.pesos, obs);
        EXPECT_EQ(r.fim, FimSA::CriterioDeParada);
        EXPECT_EQ(r.iteracoes, obs.movimentos);
        EXPECT_EQ(EstadoAleatorio(), estadoRef);
        // ExecutarSAEM has to update the roster it was given, not swap in a new object.
        EXPECT_EQ(m.esc.get(), objeto);  // brought up to date in place
        EsperarIguais(*m.esc, *ref);
        EXPECT_EQ(obs.melhores.back(), m.esc->fObj);
        EXPECT_LT(m.esc->fObj, obs.melhores.front());
        // MostrarAtual is expected once per level plus once more, so the moves are 300 times
        // (reports − 1).
        EXPECT_EQ(obs.movimentos, 300 * static_cast<int64_t>(obs.atuais.size() - 1));
    }
}

TEST(ExecutarSAEM, FolgasFicamNosMesmosPeriodos) {
    const TParQztEM par = Parametros();
    for (int32_t semente : {1, 2, 3}) {
        SCOPED_TRACE(semente);
        Caso m = Mes(6, 9, {7, 19}, semente);
        std::vector<std::vector<bool>> folgas;
        for (const auto& t : m.esc->tripulacoes) {
            std::vector<bool> f;
            // A day off is a day whose iJornada is −1. Swaps have to leave these positions
            // unchanged.
            for (const TDias& d : t->dias) f.push_back(d.iJornada == -1);
            folgas.push_back(f);
        }
        TSimAnn sa = Ajustes(2000, 0.9, 200, 1);
        Observador obs;
        ExecutarSAEM(sa, m.esc, *m.est, par, Pesos(), obs);
        // T runs from 200 down to 1 with a factor of 0.9: 0.9^n > 1/200 gives 51 levels of 2000
        // moves, about 102,000, well above 50,000.
        EXPECT_GT(obs.movimentos, 50000);
        for (size_t i = 0; i < folgas.size(); ++i) {
            for (size_t k = 0; k < folgas[i].size(); ++k) {
                EXPECT_EQ(m.esc->tripulacoes[i]->dias[k].iJornada == -1, folgas[i][k]) << i << " " << k;
            }
        }
        // An empty text from InconsistenciaEscala means the roster still fits the month.
        EXPECT_EQ(InconsistenciaEscala(*m.esc, *m.est), "");
        auto completa = CopiarEscala(*m.esc);
        Avaliar(*completa, *m.est, par, Pesos());
        // A fresh full evaluation must agree with the values the run kept incrementally.
        EsperarIguais(*completa, *m.esc);
    }
}

TEST(ExecutarSAEM, SemMelhoraOMesmoObjetoEOsMesmosPlanos) {
    Caso m = Mes(3, 3);
    // With every weight zero the objective is always 0. No move is strictly better, so the best is
    // never replaced and the initial plans must come back.
    const TPesosEM zero = Pesos(0, 0, 0, 0, 0);
    auto antes = CopiarEscala(*m.esc);
    const TEscMensal* objeto = m.esc.get();
    TSimAnn sa = Ajustes(500, 0.8, 10, 1);
    Observador obs;
    ExecutarSAEM(sa, m.esc, *m.est, Parametros(), zero, obs);
    EXPECT_EQ(m.esc.get(), objeto);
    EXPECT_EQ(m.esc->fObj, 0);
    for (size_t i = 0; i < antes->tripulacoes.size(); ++i) {
        EXPECT_EQ(m.esc->tripulacoes[i]->dias, antes->tripulacoes[i]->dias);
    }
}

TEST(ExecutarSAEM, InterrompidaGuardaAMelhorEContinuaDela) {
    Caso m = Mes(8, 12);
    const TParQztEM par = Parametros();
    TSimAnn sa = Ajustes(1000, 0.9, 300, 1);
    Observador obs;
    obs.sa = &sa;
    // The run stops after 2500 moves, which is well before its natural end of 1000 moves per
    // level.
    obs.interromperApos = 2500;
    EXPECT_EQ(ExecutarSAEM(sa, m.esc, *m.est, par, Pesos(), obs).fim, FimSA::Interrompido);
    EXPECT_EQ(obs.movimentos, 2500);
    EXPECT_EQ(m.esc->fObj, obs.melhores.back());
    auto completa = CopiarEscala(*m.esc);
    Avaliar(*completa, *m.est, par, Pesos());
    EsperarIguais(*completa, *m.esc);

    Observador obs2;
    ExecutarSAEM(sa, m.esc, *m.est, par, Pesos(), obs2);
    // The second run starts from the roster kept by the first, so its first current value is that
    // run's last best.
    EXPECT_EQ(obs2.atuais.front(), obs.melhores.back());
}

TEST(ExecutarSAEM, EscalasSemTrocaPossivel) {
    const TParQztEM par = Parametros();
    struct Montagem {
        const char* nome;
        std::unique_ptr<TEstruturaMes> est;
        std::unique_ptr<TEscMensal> esc;
        const char* motivo;
    };
    std::vector<Montagem> casos;
    {
        Caso m = Mes(4, 4);
        // An empty TEscMensal has no crews at all.
        casos.push_back({"sem tripulações", std::move(m.est), std::make_unique<TEscMensal>(),
                         "A escala mensal não tem tripulações: não há troca possível!"});
    }
    {
        Caso m = Mes(1, 0);
        casos.push_back({"uma só tripulação", std::move(m.est), std::move(m.esc),
                         "A escala mensal tem uma só tripulação: não há troca possível!"});
    }
    {
        // Every weekday of February 2010 a holiday: Saturday and Sunday crews
        // never work on the same run.
        std::vector<int32_t> feriados;
        std::vector<int32_t> sab, dom;
        SabadosEDomingos(2010, 2, sab, dom);
        // February 2010 has 28 days. Every day that is neither a Saturday nor a Sunday is marked
        // as a holiday.
        for (int32_t d = 1; d <= 28; ++d) {
            if (std::find(sab.begin(), sab.end(), d) == sab.end() && std::find(dom.begin(), dom.end(), d) == dom.end())
                feriados.push_back(d);
        }
        auto est = teste::MesVariado(2, 2010, feriados, 2, 3);
        PortaGravadora porta;
        auto esc = CriarEscalaInicial(*est, porta);
        casos.push_back({"mês sem dia útil", std::move(est), std::move(esc),
                         "As tripulações 0 e 2 não trabalham juntas em nenhum período do mês: não há troca possível "
                         "entre elas!"});
    }
    {
        Caso m = Mes(2, 2);
        // Dropping one period leaves crew 1 with 17 periods against the month's 18.
        m.esc->tripulacoes[1]->dias.pop_back();
        casos.push_back({"plano que não cabe no mês", std::move(m.est), std::move(m.esc),
                         "A escala mensal não corresponde ao mês: a tripulação 1 tem 17 períodos de dias, mas o mês "
                         "tem 18!"});
    }
    for (auto& c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(MotivoSemMovimento(*c.esc, *c.est), c.motivo);
        TSimAnn sa = Ajustes(100, 0.9, 10, 1);
        Observador obs;
        const uint64_t estado = EstadoAleatorio();
        // Each of these rosters has to end as SemMovimento with no moves and no random draws.
        EXPECT_EQ(ExecutarSAEM(sa, c.esc, *c.est, par, Pesos(), obs).fim, FimSA::SemMovimento);
        EXPECT_EQ(obs.movimentos, 0);
        EXPECT_EQ(EstadoAleatorio(), estado);
    }
    // Only Sunday-and-holiday crews: they share the Sundays.
    std::vector<int32_t> feriados;
    // These are the days left as holidays. With no Saturday crews, the Sunday-and-holiday crews
    // still share runs, so a swap is possible.
    for (int32_t d : {1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 15, 16, 17, 18, 19, 22, 23, 24, 25, 26}) feriados.push_back(d);
    auto est = teste::MesVariado(2, 2010, feriados, 0, 3);
    PortaGravadora porta;
    auto esc = CriarEscalaInicial(*est, porta);
    EXPECT_EQ(MotivoSemMovimento(*esc, *est), "");
}

}  // namespace
}  // namespace qzt

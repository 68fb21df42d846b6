#include "otimizacao/otimoem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <map>
#include <numeric>

#include "base/aleatorio.h"
#include "base/mensagens.h"
#include "mensal/escalas_teste.h"
#include "otimizacao/atribuicao.h"
#include "otimizacao/limiteem.h"
#include "otimizacao/saem.h"

namespace qzt {
namespace {

struct ObservadorMudo : ObservadorSA {
    void MostrarAtual(int64_t) override {}
    void MostrarMelhor(int64_t) override {}
    void MostrarFim(double, long double) override {}
};

// A varied month (runs of up to maxTipo Saturday and Sunday duties), the
// parameters and weights these tests use, and its initial roster evaluated.
teste::MesComEscala MesVariadoAvaliado(int32_t semente, const std::vector<int32_t>& feriados, int32_t maxTipo) {
    teste::MesComEscala m;
    const int32_t nSab = 1 + Aleatorio(maxTipo);
    const int32_t nDF = 1 + Aleatorio(maxTipo);
    m.est = teste::MesVariado(1 + semente % 12, 2003, feriados, nSab, nDF, semente);
    if (!m.est) return m;
    m.par.Atribuir({{"tMEJ", 660}, {"dMTMT", 120}, {"hLTPT", 720}});
    m.pesos.Atribuir({{"pFTEJ", 10}, {"pEDTMT", 2}, {"pNJD", 50}, {"pNTTP", 100}, {"pNTPT", 100}});
    PortaGravadora porta;
    m.esc = CriarEscalaInicial(*m.est, porta);
    if (m.esc) Avaliar(*m.esc, *m.est, m.par, m.pesos);
    return m;
}

TSimAnn Ajustes() {
    TSimAnn sa;
    sa.Atribuir({{"nMI", 1000}, {"tR", 0.9}, {"tI", 100}, {"tC", 1}, {"tMP", 60}, {"cpTC", true}, {"cpTMP", true}});
    sa.Reiniciar();
    return sa;
}

TEST(Atribuicao, IgualAForcaBrutaEmMatrizesAleatorias) {
    for (int32_t semente = 1; semente <= 300; ++semente) {
        DefinirSemente(static_cast<uint64_t>(semente));
        const int32_t n = 1 + Aleatorio(7);
        const int32_t faixa = semente % 3 == 0 ? 3 : 1000;  // many ties, or few
        std::vector<int64_t> c(static_cast<size_t>(n * n));
        for (auto& v : c) v = Aleatorio(faixa) - faixa / 3;
        std::vector<int32_t> p(static_cast<size_t>(n));
        std::iota(p.begin(), p.end(), 0);
        int64_t melhor = INT64_MAX;
        do {
            int64_t s = 0;
            for (int32_t i = 0; i < n; ++i) s += c[static_cast<size_t>(i * n + p[static_cast<size_t>(i)])];
            melhor = std::min(melhor, s);
        } while (std::next_permutation(p.begin(), p.end()));
        int64_t total = 0;
        const std::vector<int32_t> col = ResolverAtribuicao(c, n, &total);
        ASSERT_EQ(total, melhor) << "semente " << semente;
        // Started from the identity with arbitrary column potentials: the
        // same least total.
        {
            AtribuicaoQuente quente;
            std::vector<int64_t> v(static_cast<size_t>(n));
            for (auto& x : v) x = semente % 2 ? 0 : Aleatorio(2000) - 1000;
            int64_t totalQuente = 0;
            const std::vector<int32_t> colQuente = quente.Resolver(c, n, v, &totalQuente);
            ASSERT_EQ(totalQuente, melhor) << "semente " << semente;
            int64_t sq = 0;
            std::vector<int32_t> vistas = colQuente;
            std::sort(vistas.begin(), vistas.end());
            for (int32_t i = 0; i < n; ++i) {
                ASSERT_EQ(vistas[static_cast<size_t>(i)], i);
                sq += c[static_cast<size_t>(i * n + colQuente[static_cast<size_t>(i)])];
            }
            ASSERT_EQ(sq, melhor);
        }
        std::vector<int32_t> ordenadas = col;
        std::sort(ordenadas.begin(), ordenadas.end());
        std::iota(p.begin(), p.end(), 0);
        EXPECT_EQ(ordenadas, p);
        int64_t s = 0;
        for (int32_t i = 0; i < n; ++i) s += c[static_cast<size_t>(i * n + col[static_cast<size_t>(i)])];
        EXPECT_EQ(s, total);
    }
}

// As the search uses it: one solver and one set of column potentials carried
// through a sequence of problems whose rows change a few at a time, sizes
// changing too, each answer equal to a solve from scratch.
TEST(Atribuicao, QuenteAoLongoDeUmaSequencia) {
    DefinirSemente(7);
    AtribuicaoQuente quente;
    std::vector<int64_t> v;
    std::vector<int64_t> c;
    int32_t n = 0;
    for (int32_t passo = 0; passo < 400; ++passo) {
        SCOPED_TRACE(passo);
        if (passo % 50 == 0) {
            n = 1 + Aleatorio(60);
            c.assign(static_cast<size_t>(n * n), 0);
            for (auto& x : c) x = Aleatorio(5000);
        } else {
            for (int32_t k = Aleatorio(4); k >= 0; --k) {
                const int32_t i = Aleatorio(n);
                for (int32_t j = 0; j < n; ++j) c[static_cast<size_t>(i * n + j)] = Aleatorio(passo % 3 ? 5000 : 4);
            }
        }
        int64_t fria = 0, morna = 0;
        ResolverAtribuicao(c, n, &fria);
        const std::vector<int32_t>& col = quente.Resolver(c, n, v, &morna);
        ASSERT_EQ(morna, fria);
        int64_t soma = 0;
        std::vector<char> usada(static_cast<size_t>(n), 0);
        for (int32_t i = 0; i < n; ++i) {
            const auto j = static_cast<size_t>(col[static_cast<size_t>(i)]);
            ASSERT_LT(j, static_cast<size_t>(n));
            ASSERT_FALSE(usada[j]);
            usada[j] = 1;
            soma += c[static_cast<size_t>(i) * static_cast<size_t>(n) + j];
        }
        ASSERT_EQ(soma, fria);
    }
}

using teste::TodasAsEscalas;

// On tiny months (2 to 4 crews, about a week) the bound never exceeds the
// best roster found by enumeration, and the search never ends below it; the
// search finds that best roster in most cases.
TEST(OtimoEM, LimiteEBuscaContraForcaBruta) {
    const char* const meses[] = {"U5 S1 D1", "S1 D1 U5 S1 D1", "U2 F1 U2 S1 D1", "D1 U3 B1 D1 U2", "U1 S1 D1 U1"};
    int otimos = 0, casos = 0;
    for (int32_t semente = 1; semente <= 60; ++semente) {
        SCOPED_TRACE(semente);
        DefinirSemente(static_cast<uint64_t>(semente));
        const int32_t nSab = Aleatorio(3);
        const int32_t nDF = std::max(2 - nSab, 0) + Aleatorio(2);
        const std::string periodos = meses[semente % 5];
        auto est = teste::MesManual(periodos, teste::JornadasAleatorias(nSab + nDF), teste::JornadasAleatorias(nDF),
                                    teste::JornadasAleatorias(nSab));
        TParQztEM par;
        par.Atribuir({{"tMEJ", 600 + Aleatorio(120)}, {"dMTMT", Aleatorio(200)}, {"hLTPT", 480 + Aleatorio(480)}});
        TPesosEM pesos;
        pesos.Atribuir({{"pFTEJ", Aleatorio(20)}, {"pEDTMT", Aleatorio(5)}, {"pNJD", Aleatorio(100)},
                        {"pNTTP", Aleatorio(200)}, {"pNTPT", Aleatorio(200)}});
        PortaGravadora porta;
        auto esc = CriarEscalaInicial(*est, porta);
        ASSERT_TRUE(esc);
        if (!MotivoSemMovimento(*esc, *est).empty()) continue;
        ++casos;
        int64_t menor = INT64_MAX;
        auto copia = CopiarEscala(*esc);
        TodasAsEscalas(*copia, *est, par, pesos, 0, [&](const TEscMensal& e) { menor = std::min(menor, e.fObj); });

        const LimiteEM limite = LimiteInferiorEM(*esc, *est, par, pesos);
        EXPECT_LE(limite.limite, menor) << periodos << " base " << limite.base << " constantes "
                                        << limite.constantes << " trocas " << limite.trocas;
        EXPECT_GE(limite.constantes, 0);
        EXPECT_GE(limite.trocas, 0);

        TSimAnn sa = Ajustes();
        ObservadorMudo obs;
        const ResultadoOtimoEM r = OtimizarEM(sa, esc, *est, par, pesos, obs, {200});
        EXPECT_GE(r.fObj, menor);
        EXPECT_EQ(r.divergencias, 0);
        EXPECT_EQ(r.limite.limite, limite.limite);
        otimos += r.fObj == menor;
    }
    EXPECT_GT(casos, 40);
    EXPECT_GE(otimos * 10, casos * 9) << otimos << " de " << casos;
}

// Records the objectives a search reports.
struct ObservadorRegistro : ObservadorMudo {
    int64_t menorAtual = INT64_MAX, ultimoAtual = -1, ultimoMelhor = -1;
    bool subiu = false;  // the roster went above the best reported before
    void MostrarAtual(int64_t f) override {
        subiu |= ultimoMelhor >= 0 && f > ultimoMelhor;
        menorAtual = std::min(menorAtual, f);
        ultimoAtual = f;
    }
    void MostrarMelhor(int64_t f) override { ultimoMelhor = f; }
};

// A roster made from `dada` (the roster given): it fits the month, keeps
// every day off and the duties of every run, and its figures are those of a
// full evaluation.
void ConferirEscala(const TEscMensal& dada, const TEscMensal& esc, const TEstruturaMes& est, const TParQztEM& par,
                    const TPesosEM& pesos) {
    EXPECT_EQ(InconsistenciaEscala(esc, est), "");
    ASSERT_EQ(esc.tripulacoes.size(), dada.tripulacoes.size());
    for (size_t k = 0; k < est.dias.size(); ++k) {
        std::vector<int32_t> antes, depois;
        for (size_t i = 0; i < esc.tripulacoes.size(); ++i) {
            const int32_t a = dada.tripulacoes[i]->dias[k].iJornada;
            const int32_t d = esc.tripulacoes[i]->dias[k].iJornada;
            ASSERT_EQ(a == -1, d == -1) << "tripulação " << i << ", período " << k;
            if (a >= 0) antes.push_back(a);
            if (d >= 0) depois.push_back(d);
        }
        std::sort(antes.begin(), antes.end());
        std::sort(depois.begin(), depois.end());
        ASSERT_EQ(antes, depois) << "período " << k;
    }
    auto reavaliada = CopiarEscala(esc);
    Avaliar(*reavaliada, est, par, pesos);
    EXPECT_EQ(reavaliada->fObj, esc.fObj);
    for (size_t i = 0; i < esc.tripulacoes.size(); ++i) {
        EXPECT_EQ(reavaliada->tripulacoes[i]->Figuras(), esc.tripulacoes[i]->Figuras()) << i;
    }
}

// On varied months of several sizes: the roster the search leaves holds every
// duty once on each run, keeps every day off, re-evaluates to the objective
// reported, is no worse than where it started, and is no better than the
// bound. The search may leave the best roster it has seen (noisy costs); it
// then gives back that best roster, whose objective is the least it reported.
TEST(OtimoEM, EscalaIntegraEMelhorQueAInicial) {
    const std::vector<int32_t> feriados[] = {{}, {1, 12, 21}, {20, 21}, {15, 29}};
    int subidas = 0, melhorou = 0, casos = 0;
    for (int32_t semente = 1; semente <= 24; ++semente) {
        SCOPED_TRACE(semente);
        DefinirSemente(static_cast<uint64_t>(semente));
        auto [est, esc, par, pesos] = MesVariadoAvaliado(semente, feriados[semente % 4], 12);
        ASSERT_TRUE(est);
        ASSERT_TRUE(esc);
        if (!MotivoSemMovimento(*esc, *est).empty()) continue;
        const auto inicial = CopiarEscala(*esc);

        TSimAnn sa = Ajustes();
        ObservadorRegistro obs;
        const ResultadoOtimoEM r = OtimizarEM(sa, esc, *est, par, pesos, obs, {300});
        EXPECT_EQ(r.fim, FimSA::CriterioDeParada);
        EXPECT_EQ(r.fObj, obs.menorAtual);
        EXPECT_EQ(r.fObj, obs.ultimoAtual);
        EXPECT_EQ(r.fObj, obs.ultimoMelhor);
        subidas += obs.subiu;
        EXPECT_EQ(r.divergencias, 0);
        // The search starts from the roster built from the relaxation, which
        // may already be a local optimum; on most months it improves on it.
        melhorou += r.melhoras > 0;
        ++casos;
        EXPECT_EQ(r.fObjInicial, inicial->fObj);
        EXPECT_LE(r.fObj, inicial->fObj);
        EXPECT_EQ(esc->fObj, r.fObj);
        ConferirEscala(*inicial, *esc, *est, par, pesos);
        EXPECT_LE(r.limite.limite, r.fObj);
        EXPECT_NEAR(r.gap, GapEM(r.fObj, r.limite.limite), 1e-12);
    }
    EXPECT_GT(subidas, 0);
    EXPECT_GT(melhorou * 2, casos);
}

// The roster built from the relaxation's plans, and from arbitrary plans that
// clash on every run (duties twice, duties the run does not work, a class
// without plans, plans that do not fit): every run works its own duties once,
// days off stay, the figures are those of a full evaluation, and more passes
// never cost more.
TEST(OtimoEM, EscalaDaRelaxacaoIntegra) {
    const std::vector<int32_t> feriados[] = {{}, {1, 12, 21}, {20, 21}};
    for (int32_t semente = 1; semente <= 12; ++semente) {
        SCOPED_TRACE(semente);
        DefinirSemente(static_cast<uint64_t>(semente));
        auto [est, esc, par, pesos] = MesVariadoAvaliado(semente, feriados[semente % 3], 10);
        ASSERT_TRUE(est);
        ASSERT_TRUE(esc);
        std::vector<PlanoRelaxadoEM> planos;
        const LimiteEM limite = LimiteInferiorEM(*esc, *est, par, pesos, kTrabalhoLagrangianoEM, {}, &planos);
        ASSERT_FALSE(planos.empty());
        std::map<uint64_t, int32_t> crews;
        for (const auto& t : esc->tripulacoes) {
            uint64_t m = 0;
            for (size_t k = 0; k < t->dias.size(); ++k) m |= uint64_t{t->dias[k].iJornada >= 0} << k;
            ++crews[m];
        }
        std::map<uint64_t, double> peso;
        for (const auto& p : planos) {
            ASSERT_EQ(static_cast<int>(p.jornadas.size()), std::popcount(p.mascara));
            peso[p.mascara] += p.peso;
        }
        for (const auto& [m, n] : crews) EXPECT_NEAR(peso[m], n, 1e-6);
        // Arbitrary plans: random duties of each run's group, one class left out.
        std::vector<PlanoRelaxadoEM> aleatorios;
        for (const auto& [m, n] : crews) {
            if (m == crews.begin()->first && crews.size() > 1) continue;
            for (int32_t j = 0; j < 3; ++j) {
                PlanoRelaxadoEM p{m, {}, 0.5 + Aleatorio(4)};
                for (size_t k = 0; k < est->dias.size(); ++k) {
                    if (!((m >> k) & 1)) continue;
                    const TipoDia g = GrupoDoTipo(est->dias[k].tipo);
                    const size_t nd = g == TipoDia::Util     ? est->jornadasDU.size()
                                      : g == TipoDia::Sabado ? est->jornadasSab.size()
                                                             : est->jornadasDF.size();
                    p.jornadas.push_back(Aleatorio(static_cast<int32_t>(nd)));
                }
                aleatorios.push_back(std::move(p));
            }
            // Plans that do not fit are left out: a duty too many, a duty
            // beyond its group's list.
            PlanoRelaxadoEM longo = aleatorios.back(), fora = aleatorios.back();
            longo.jornadas.push_back(0);
            longo.peso = fora.peso = 100;
            fora.jornadas.back() = 1 << 20;
            aleatorios.push_back(std::move(longo));
            aleatorios.push_back(std::move(fora));
        }
        for (const auto* fonte : {&planos, &aleatorios}) {
            int64_t anterior = INT64_MAX;
            for (int32_t passagens : {1, 3}) {
                auto e = CopiarEscala(*esc);
                EscalaDaRelaxacaoEM(*e, *est, par, pesos, *fonte, passagens);
                ConferirEscala(*esc, *e, *est, par, pesos);
                EXPECT_GE(e->fObj, limite.limite);
                EXPECT_LE(e->fObj, anterior);
                anterior = e->fObj;
            }
        }
    }
}

// A roster that admits no exchange is left as it was; an interrupted search
// keeps what it had found.
TEST(OtimoEM, SemMovimentoEInterrupcao) {
    auto est = teste::MesVariado(3, 2003, {}, 1, 0);
    ASSERT_TRUE(est);
    TParQztEM par;
    par.Atribuir({{"tMEJ", 660}, {"dMTMT", 120}, {"hLTPT", 720}});
    TPesosEM pesos;
    pesos.Atribuir({{"pFTEJ", 10}, {"pEDTMT", 2}, {"pNJD", 50}, {"pNTTP", 100}, {"pNTPT", 100}});
    PortaGravadora porta;
    auto esc = CriarEscalaInicial(*est, porta);
    ASSERT_TRUE(esc);
    TSimAnn sa = Ajustes();
    ObservadorMudo obs;
    EXPECT_EQ(OtimizarEM(sa, esc, *est, par, pesos, obs).fim, FimSA::SemMovimento);

    auto est2 = teste::MesVariado(3, 2003, {}, 8, 7);
    auto esc2 = CriarEscalaInicial(*est2, porta);
    struct Interromper : ObservadorMudo {
        TSimAnn* sa = nullptr;
        int n = 0, em = 50;
        void ProcessarEventos() override {
            if (++n == em) sa->interromper = 1;
        }
    } obs2;
    obs2.sa = &sa;
    OpcoesOtimoEM semLimite;
    semLimite.calcularLimite = false;
    const ResultadoOtimoEM r = OtimizarEM(sa, esc2, *est2, par, pesos, obs2, semLimite);
    EXPECT_EQ(r.fim, FimSA::Interrompido);
    EXPECT_EQ(r.vizinhancas, 49);
    Avaliar(*esc2, *est2, par, pesos);
    EXPECT_EQ(esc2->fObj, r.fObj);

    // Interrupted while the bound is computed, before any search: the roster
    // stays the one given, and the bound found so far is still a bound.
    auto esc3 = CriarEscalaInicial(*est2, porta);
    Avaliar(*esc3, *est2, par, pesos);
    const auto dado = CopiarEscala(*esc3);
    obs2.n = 0;
    obs2.em = 2;
    const ResultadoOtimoEM r3 = OtimizarEM(sa, esc3, *est2, par, pesos, obs2);
    EXPECT_EQ(r3.fim, FimSA::Interrompido);
    EXPECT_EQ(r3.vizinhancas, 0);
    EXPECT_EQ(r3.fObj, dado->fObj);
    for (size_t i = 0; i < esc3->tripulacoes.size(); ++i)
        EXPECT_EQ(esc3->tripulacoes[i]->dias, dado->tripulacoes[i]->dias);
    EXPECT_LE(r3.limite.limite, r3.fObj);

    // Interrupted once the bound's rounds are done, while its plans are
    // solved again at their true costs: no roster is built from them, so the
    // roster stays the one given too.
    auto esc4 = CriarEscalaInicial(*est2, porta);
    ObservadorMudo mudo;
    const ResultadoOtimoEM inteiro = OtimizarEM(sa, esc4, *est2, par, pesos, mudo);
    ASSERT_GT(inteiro.fObjRelaxacao, 0);
    esc4 = CopiarEscala(*dado);
    obs2.n = 0;
    obs2.em = static_cast<int>(inteiro.limite.iteracoesLagrangiano) + 1;
    const ResultadoOtimoEM r4 = OtimizarEM(sa, esc4, *est2, par, pesos, obs2);
    EXPECT_EQ(r4.fim, FimSA::Interrompido);
    EXPECT_EQ(r4.fObjRelaxacao, 0);
    EXPECT_EQ(r4.limite.limite, inteiro.limite.limite);
    for (size_t i = 0; i < esc4->tripulacoes.size(); ++i)
        EXPECT_EQ(esc4->tripulacoes[i]->dias, dado->tripulacoes[i]->dias);
}

}  // namespace
}  // namespace qzt

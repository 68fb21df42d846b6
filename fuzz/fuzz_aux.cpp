// Monthly auxiliary files: any bytes. A file that is accepted must give a
// roster that evaluates, takes short annealing runs (the first one interrupted
// and then continued), writes its three files, and reads back the same. After
// every run the best roster, evaluated whole, has the objective and the crew
// figures the run's incremental evaluation gave it, every crew keeps its days
// off, and every run of days is worked by the same duties as before.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz_comum.h"
#include "observador_fuzz.h"

#include "base/aleatorio.h"
#include "base/mensagens.h"
#include "modelo/arqescmensal.h"
#include "otimizacao/saem.h"
#include "resultados/resultadoem.h"

namespace {

// Per crew, the runs it has off; per run, the duties worked on it (sorted).
struct Forma {
    std::vector<std::vector<bool>> folgas;
    std::vector<std::vector<int32_t>> jornadas;
    bool operator==(const Forma&) const = default;
};

Forma FormaDe(const qzt::TEscMensal& esc) {
    Forma f;
    for (const auto& t : esc.tripulacoes) {
        f.folgas.emplace_back();
        for (size_t k = 0; k < t->dias.size(); ++k) {
            f.folgas.back().push_back(t->dias[k].iJornada == -1);
            if (f.jornadas.size() <= k) f.jornadas.resize(k + 1);
            if (t->dias[k].iJornada != -1) f.jornadas[k].push_back(t->dias[k].iJornada);
        }
    }
    for (auto& j : f.jornadas) std::sort(j.begin(), j.end());
    return f;
}

bool MesmasFiguras(const qzt::TEscMensal& a, const qzt::TEscMensal& b) {
    if (a.fObj != b.fObj || a.somaCustos != b.somaCustos || a.tMedio != b.tMedio ||
        a.tripulacoes.size() != b.tripulacoes.size()) {
        return false;
    }
    for (size_t i = 0; i < a.tripulacoes.size(); ++i) {
        const auto& x = *a.tripulacoes[i];
        const auto& y = *b.tripulacoes[i];
        if (x.tTrab != y.tTrab || x.tEntreJorn != y.tEntreJorn || x.custo != y.custo || x.nJD != y.nJD ||
            x.nTTP != y.nTTP || x.nTPT != y.nTPT || !(x.dias == y.dias)) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace qzt;
    fuzz::PastaFuzz();
    const auto caminho = fuzz::GravarEntrada("entrada.aux", dados, n);
    PortaGravadora porta;
    TEscMensal esc;
    TEstruturaMes mes;
    if (!LerAux(esc, mes, caminho, porta)) return 0;
    TParQztEM par;
    par.Atribuir({{"tMEJ", 660}, {"dMTMT", 120}, {"hLTPT", 720}});
    TPesosEM pesos;
    pesos.Atribuir({{"pFTEJ", 10}, {"pEDTMT", 2}, {"pNJD", 50}, {"pNTTP", 100}, {"pNTPT", 100}});
    Avaliar(esc, mes, par, pesos);
    if (MotivoSemMovimento(esc, mes).empty()) {
        // Short annealing runs; the input's length picks where the first
        // one is interrupted.
        DefinirSemente(1);
        TSimAnn sa;
        sa.Atribuir({{"nMI", 20}, {"tR", 0.5}, {"tI", 1}, {"tC", 0.4}, {"tMP", 1}, {"cpTC", true}, {"cpTMP", false}});
        sa.Reiniciar();
        auto atual = CopiarEscala(esc);
        const Forma antes = FormaDe(*atual);
        fuzz::ObservadorInterrompivel obs(sa);
        obs.limite = static_cast<int64_t>(n % 61);
        for (int e = 0; e < 2; ++e) {
            obs.eventos = 0;
            ExecutarSAEM(sa, atual, mes, par, pesos, obs);
            if (atual->fObj != obs.melhor) std::abort();
            if (!(FormaDe(*atual) == antes)) std::abort();
            auto avaliada = CopiarEscala(*atual);
            Avaliar(*avaliada, mes, par, pesos);
            if (!MesmasFiguras(*avaliada, *atual)) std::abort();
            obs.limite = 0;
        }
    }
    TSimAnn sa;
    TResultadoEM r;
    r.Calcular(esc, sa);
    r.TextoRelatorio(par, pesos, sa);
    TextoEscM(esc, mes);
    const std::string texto = TextoAux(esc, mes);
    const auto volta = fuzz::GravarEntrada("volta.aux", reinterpret_cast<const uint8_t*>(texto.data()), texto.size());
    TEscMensal esc2;
    TEstruturaMes mes2;
    if (!LerAux(esc2, mes2, volta, porta)) std::abort();
    if (TextoAux(esc2, mes2) != texto) std::abort();
    return 0;
}

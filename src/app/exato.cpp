/*
 * Runs the exact daily method as one command and keeps the lower bound shown beside a schedule.
 * ExecutarComandoExato clears the interrupt flag around ExecutarExato, charges the run's time to
 * the annealing settings, and turns the result into messages through the port. LimiteMostrado
 * keeps one proven bound and its kind, and formats the caption, the bound and the gap from them.
 */
#include "app/exato.h"

#include <algorithm>
#include <cstdio>

#include "base/datahora.h"
#include "otimizacao/precificacao.h"

namespace qzt {

ResultadoExato ExecutarComandoExato(const TParQztED& par, const TPesosED& pesos, TEscDiaria& esc, TSimAnn& sa,
                                    const OpcoesExato& op, ObservadorExato* obs, PortaMensagens& porta) {
    sa.interromper = 0;
    const ResultadoExato r = ExecutarExato(par, pesos, esc, op, obs, &sa.interromper);
    sa.interromper = 0;
    // tExec counts days, so the seconds are divided by kSegundosPorDia; this happens before the ok
    // check, so a failed run is charged too.
    sa.tExec += r.segundos / kSegundosPorDia;
    if (!r.ok) {
        porta.Erro(r.erro);
        return r;
    }
    if (!r.tarefasInvalidas.empty()) {
        std::string texto = kMsgTarefasInvalidasSozinhas;
        for (const auto& t : r.tarefasInvalidas) texto += "\n" + t;
        porta.Aviso(texto);
    }
    for (const auto& a : r.avisos) porta.Aviso(a);
    return r;
}

std::string TextoGap(double gap) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f %%", 100.0 * gap);
    return b;
}

void LimiteMostrado::Registrar(const ResultadoExato& r, bool somenteValidas_) {
    if (!r.ok || !r.limiteProvado) return;
    if (provado && somenteValidas == somenteValidas_) {
        limite = std::max(limite, r.limiteInferior);
        return;
    }
    provado = true;
    limite = r.limiteInferior;
    somenteValidas = somenteValidas_;
}

std::string LimiteMostrado::Titulo() const {
    return provado && somenteValidas ? "Limite inferior (escalas válidas):" : "Limite inferior:";
}

std::string LimiteMostrado::TextoLimite() const { return provado ? std::to_string(limite) : std::string(); }

std::string LimiteMostrado::TextoGap(const TEscDiaria& esc, const TParQztED& par) const {
    if (!provado) return {};
    if (somenteValidas) {
        for (const auto& trip : esc.tripulacoes) {
            // A crew with a single task is exempt, since a task that cannot be valid even alone is
            // kept in a crew of its own.
            if (trip->tarefas.size() > 1 && !JornadaValida(*trip, par, Letra(esc.tipoDia))) return {};
        }
    }
    if (limite >= esc.fObj) return qzt::TextoGap(0);
    // Gap relative to the objective: fObj 120 and bound 90 give 30 / 120, shown as "25.00 %"; the
    // floor of 1 guards the division.
    return qzt::TextoGap(static_cast<double>(esc.fObj - limite) / static_cast<double>(std::max<int64_t>(1, esc.fObj)));
}

}  // namespace qzt

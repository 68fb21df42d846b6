#pragma once
// The exact daily method as one command, for the daily schedule window
// ("Otimizar (exato)") and for `qzt_cli diaria --metodo exato` alike: the same
// messages, the same time accounting.
#include <cstdint>
#include <string>

#include "base/mensagens.h"
#include "modelo/escdiaria.h"
#include "otimizacao/colunas.h"
#include "parametros/parametros.h"

namespace qzt {

// The warning that names the tasks kept alone (one per line after it).
inline constexpr const char* kMsgTarefasInvalidasSozinhas =
    "Tarefas que não podem ser válidas nem sozinhas (cada uma ficou numa jornada própria):";

// Runs the exact method on `esc` (evaluated) from its own schedule, with the
// settings `op`, until done, the time limit or sa.interromper (cleared before
// and after the run). Reports through `porta`: the error of a refused or
// failed run (the schedule then as it was), the tasks that cannot be valid
// even alone, and the run's notes, each as a warning. The run's seconds are
// added to sa.tExec, the processing time that the run window and the batch
// summary show.
ResultadoExato ExecutarComandoExato(const TParQztED& par, const TPesosED& pesos, TEscDiaria& esc, TSimAnn& sa,
                                    const OpcoesExato& op, ObservadorExato* obs, PortaMensagens& porta);

// The gap as the window shows it: "12.34 %".
std::string TextoGap(double gap);

// What "Limite inferior" and "Gap" show for the schedule on screen. A bound
// holds for every schedule of the same tasks under the same parameters, so it
// survives an edit or another run; one proven over valid schedules only says
// so in its caption and gives no gap for a schedule outside its reach (a crew
// that is not valid, other than a task kept alone).
struct LimiteMostrado {
    bool provado = false;
    int64_t limite = 0;
    bool somenteValidas = false;

    // Keeps the better of two proven bounds of the same kind; a bound of the
    // other kind replaces it.
    void Registrar(const ResultadoExato& r, bool somenteValidas_);
    std::string Titulo() const;               // "Limite inferior:" or "Limite inferior (escalas válidas):"
    std::string TextoLimite() const;          // the bound, or "" when none
    // The gap of `esc` (evaluated), or "" when no bound holds for it.
    std::string TextoGap(const TEscDiaria& esc, const TParQztED& par) const;
};

}  // namespace qzt

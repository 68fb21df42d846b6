#pragma once
// Where the breaches of a daily crew and of a monthly crew lie. The figures
// come from the crew evaluations themselves (AvaliarTripulacao, the monthly
// Avaliar), run on a pair of consecutive tasks or runs, or on the crew with
// one relief-point change taken away, so that a picture shows each breach
// exactly where the totals of the result windows count it: for every crew the
// figures of its breaches add up to the crew's tSobrep, nTPPro, nTLPro,
// excess over tMT and rest lacking to tMEJ. No Qt here.
#include <cstdint>
#include <string>
#include <vector>

#include "modelo/escmensal.h"
#include "modelo/tripulacoes.h"
#include "parametros/parametros.h"

namespace qzt {

enum class TipoViolacao {
    Sobreposicao,    // overlap, missing vehicle-change time included (minutes)
    TrocaPonto,      // forbidden relief-point change (1)
    TrocaLinha,      // forbidden line change (1)
    Excesso,         // work beyond tMT (minutes)
    FaltaDescanso,   // rest lacking to tMEJ before the next duty (minutes)
};

// One breach of a daily crew. `tarefa` is the position of the task it
// follows: for the pair kinds (overlap, point and line change) the breach
// lies between tarefa and tarefa + 1; for excess and lacking rest it is the
// crew's last task. hIni..hFim is the stretch of the day it covers.
struct ViolacaoED {
    TipoViolacao tipo;
    int32_t tarefa = 0;
    int32_t valor = 0;  // minutes, or 1 for a change
    int32_t hIni = 0;
    int32_t hFim = 0;
};

// The breaches of a crew, in task order (pair breaches first by position,
// then excess and lacking rest). The crew's own figures are not read: it is
// evaluated afresh (on a copy) with `par` and `pesos`. An empty crew has none.
std::vector<ViolacaoED> ViolacoesTripulacao(const TTripED& trip, const TParQztED& par, const TPesosED& pesos);

// "Sobreposição de 00:12 entre as tarefas 3 e 4", ... : the text a view shows
// for a breach (task numbers as the task viewer numbers them, from 0).
std::string TextoViolacao(const ViolacaoED& v);

// Rest lacking between run k and run k + 1 of a monthly crew (minutes,
// 0 when there is none or either run is a day off), by the monthly
// evaluation of a plan of those two runs. Summed over k it is the crew's
// tEntreJorn.
int32_t FaltaDescansoEntreDias(const TTripEM& trip, int32_t k, const TEstruturaMes& estMes, const TParQztEM& par);

}  // namespace qzt

#pragma once
// Monthly crews and the monthly roster, the roster operations and the monthly
// evaluation.
//
// A monthly crew works one duty or is off on every run of the month: its plan
// `dias` mirrors the month structure's runs one for one (same `tipo` and
// `nDias`), with `iJornada` the duty worked (an index into the duty list of the
// run's group) or -1 for a day off. In a roster built for a month, every crew
// works on every working-day run and no two crews work the same duty on the
// same run.
//
// The figures of crews and roster are caches: valid right after an
// evaluation, stale after any exchange until the next one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/mensagens.h"
#include "modelo/estruturames.h"
#include "modelo/tripulacoes.h"
#include "parametros/parametros.h"

namespace qzt {

// Every figure of a monthly crew, as the monthly evaluation computes it from
// the plan. One value: the monthly run saves, restores and copies a crew's
// figures as this struct, so a figure added here is never left behind.
// Base fields: tTrab = worked minutes in the month, tEntreJorn = rest lacking
// between consecutive duties (minutes), custo = the crew's cost.
struct FigurasEM : TTripulacao {
    int32_t nJD = 0;   // different duties, counted from 1
    int32_t nTTP = 0;  // changes of shift type between working-day duties
    int32_t nTPT = 0;  // changes of work period between duties

    bool operator==(const FigurasEM&) const = default;
};

class TTripEM : public FigurasEM {
public:
    std::vector<TDias> dias;  // the plan, one entry per run of the month

    // The crew's figures as one value (every field but the plan).
    FigurasEM& Figuras() { return *this; }
    const FigurasEM& Figuras() const { return *this; }
};

class TEscMensal {
public:
    bool viavel = false;       // set by the monthly result computation
    int32_t tMedio = 0;        // mean monthly worked minutes per crew
    int64_t fObj = 0;          // objective: somaCustos after an evaluation
    int64_t somaCustos = 0;    // sum of the crews' costs
    std::vector<std::unique_ptr<TTripEM>> tripulacoes;
};

// ---- Roster operations -----------------------------------------------------

// Appends n new crews (figures 0, empty plans).
void CriarTripulacoes(TEscMensal& esc, int32_t n);

// The initial plans: crew i works working-day duty i on every working-day run;
// crews 0 .. nSab-1 work Saturday duty i on plain Saturdays and are off on
// Sundays and holidays; the others work Sunday-and-holiday duty i - nSab on
// Sundays and holidays (Saturday holidays included) and are off on plain
// Saturdays. Needs as many crews as working-day duties and nSab + nDF = nDU.
void DistribuirJornadas(TEscMensal& esc, const TEstruturaMes& estMes);

// A new roster for the month: one crew per working-day duty, initial plans,
// not yet evaluated. Refuses (message, nullptr) a month without working-day
// duties: a roster without crews has no mean worked time.
std::unique_ptr<TEscMensal> CriarEscalaInicial(const TEstruturaMes& estMes, PortaMensagens& porta);

// A deep copy with every figure.
std::unique_ptr<TEscMensal> CopiarEscala(const TEscMensal& esc);

// Makes `destino` equal to `origem` (same number of crews required), reusing
// its storage.
void CopiarEscalaEm(const TEscMensal& origem, TEscMensal& destino);

// Exchanges entry k of plan a with entry k of plan b: each crew then works on
// run k what the other worked (duty or day off). Figures are not updated.
inline void TrocarDias(std::vector<TDias>& a, int32_t k, std::vector<TDias>& b) {
    std::swap(a[static_cast<size_t>(k)], b[static_cast<size_t>(k)]);
}

// The tasks of duty i of a group, in stored order, the virtual task last. The
// list does not own them.
std::vector<const TTar_Trip*> TarefasDaJornada(const TEstruturaMes& estMes, TipoDia grupo, int32_t i);

// Frees the roster with its crews and plans.
inline void LiberarEscala(std::unique_ptr<TEscMensal>& esc) { esc.reset(); }

// Checks that a roster fits a month structure: every plan has the month's runs
// (same tipo and nDias), every duty index is -1 or valid for the run's group,
// every crew works on working-day runs and no duty is worked twice on a run.
// Returns the first problem found as a sentence, or "" when there is none;
// `trip` and `periodo` (when given) receive the crew and the run where it lies
// (periodo -1 for a plan of the wrong length).
std::string InconsistenciaEscala(const TEscMensal& esc, const TEstruturaMes& estMes, int32_t* trip = nullptr,
                                 int32_t* periodo = nullptr);

// ---- Evaluation ------------------------------------------------------------

// Worked minutes of a crew in the month: over its runs with a duty, the duty's
// tTrab times the run's nDias.
int32_t TempoTrabalhado(const TTripEM& trip, const TEstruturaMes& estMes);

// Every crew's tTrab and the roster's tMedio (sum / number of crews, truncated;
// 0 for a roster without crews).
void CalcTempoMedio(TEscMensal& esc, const TEstruturaMes& estMes);

// A crew's tEntreJorn, nJD, nTTP, nTPT and custo, with the roster's mean
// worked time; the crew's tTrab must be current.
void Avaliar(TTripEM& trip, int32_t tMedio, const TEstruturaMes& estMes, const TParQztEM& par,
             const TPesosEM& pesos);

// Full evaluation of the roster: tMedio, every crew, somaCustos and fObj.
void Avaliar(TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par, const TPesosEM& pesos);

// After an exchange between crews a and b: their tTrab and figures, and the
// roster's somaCustos and fObj. An exchange keeps the roster's total worked
// time, so tMedio and the other crews' costs stay valid, and the result equals
// that of a full evaluation.
void ReavaliarDuas(TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par, const TPesosEM& pesos,
                   int32_t a, int32_t b);

}  // namespace qzt

#pragma once
// The monthly annealing: the shared engine (simann.h) run on a monthly roster.
// A move exchanges, between two crews that both work it, what they work on one
// run of days; the objective is the roster's fObj. Days off are never
// exchanged, so the pattern of days off of the initial roster is kept.
#include <cstdint>
#include <memory>
#include <string>

#include "modelo/escmensal.h"
#include "otimizacao/simann.h"
#include "parametros/parametros.h"

namespace qzt {

// A crew number: Aleatorio(number of crews).
int32_t SortearTripulacao(const TEscMensal& esc);

// Another crew number than a, drawn again until it differs. Needs two crews.
int32_t SortearOutraTripulacao(const TEscMensal& esc, int32_t a);

// A run index drawn over crew a's plan until both a and b work on it. Needs a
// run that both work (MotivoSemMovimento checks every pair).
int32_t SortearDia(const TEscMensal& esc, int32_t a, int32_t b);

// Why no annealing move is possible on the roster: no crews, a single crew, a
// roster that does not fit the month, or two crews that share no worked run
// (the draws above would never end). "" when every move can be drawn.
std::string MotivoSemMovimento(const TEscMensal& esc, const TEstruturaMes& estMes);

// How a monthly run ended and how many moves it tried.
struct ResultadoSAEM {
    FimSA fim = FimSA::CriterioDeParada;
    int64_t iteracoes = 0;
};

// Runs the monthly annealing on the current roster `escMensalAtual`, which
// always holds the best roster found (it is updated in place). Ends at once,
// without a move, on a roster for which MotivoSemMovimento is not empty (a
// roster that does not fit the month is not even evaluated): callers show that
// reason before starting. The outcome is in escMensalAtual, sa.tAtual and
// sa.tExec.
ResultadoSAEM ExecutarSAEM(TSimAnn& sa, std::unique_ptr<TEscMensal>& escMensalAtual, const TEstruturaMes& estMes,
                           const TParQztEM& par, const TPesosEM& pesos, ObservadorSA& obs);

}  // namespace qzt

#pragma once
// The statistics of a monthly roster and the monthly result report ResEM.txt.
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/mensagens.h"
#include "modelo/escmensal.h"
#include "parametros/parametros.h"
#include "resultados/resultado.h"

namespace qzt {

class TResultadoEM : public TResultado {
public:
    // Base fields: nTrip = every crew; tTotTrab = sum of the crews' monthly
    // worked time; tFaltaEJ = sum of their rest lacking between duties.
    int32_t nTTP = 0;       // total changes of shift type
    int32_t nJornadas = 0;  // crew-days with a duty
    int32_t tMedio = 0;     // mean monthly worked time of the roster
    int32_t nTPT = 0;       // total changes of work period
    int32_t maiorDif = 0;   // largest |tMedio - a crew's tTrab|
    int32_t nJD = 0;        // total of the crews' different-duty counts

    // Adds the figures of an evaluated roster (call once, on a new object),
    // takes tExec of the annealing and sets the verdict here and in the roster.
    void Calcular(TEscMensal& esc, const TSimAnn& sa);

    // Feasible when no rest time is lacking; written here and into the roster.
    void AvaliarViabilidade(TEscMensal& esc);

    // The report text (UTF-8, '\n' line ends).
    std::string TextoRelatorio(const TParQztEM& par, const TPesosEM& pesos, const TSimAnn& sa) const;

    // Writes Resultados/ResEM.txt and copies it to `destino` (empty: no copy).
    // False, with a message, when the report cannot be written or copied.
    bool GravarRelatorio(const TParQztEM& par, const TPesosEM& pesos, const TSimAnn& sa,
                         const std::filesystem::path& destino, PortaMensagens& porta) const;
};

}  // namespace qzt

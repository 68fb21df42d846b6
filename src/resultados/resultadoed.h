#pragma once
// Statistics of a finished daily schedule and its result report
// (Resultados/ResDU.txt, ResDF.txt or ResSab.txt by day type).
#include <cstdint>
#include <filesystem>
#include <string>

#include "base/mensagens.h"
#include "modelo/escdiaria.h"
#include "parametros/parametros.h"
#include "resultados/resultado.h"

namespace qzt {

class TResultadoED : public TResultado {
public:
    int32_t tHE = 0;       // total overtime, minutes
    int32_t tOcioso = 0;   // total idle time, minutes
    int32_t nTarefas = 0;  // tasks in all crews
    int32_t nTripDP = 0;   // crews with a split duty
    int32_t tSobrep = 0;   // total overlap, minutes
    int32_t nTPPro = 0;    // forbidden relief-point changes
    int32_t nTPPer = 0;    // allowed relief-point changes
    int32_t nTVei = 0;     // vehicle changes
    int32_t tExced = 0;    // work beyond tMT summed over crews, minutes
    int32_t nTLPro = 0;    // forbidden line changes
    int32_t nTLPer = 0;    // allowed line changes

    // Adds up the figures of the crews as their last evaluation left them
    // (call once, on a fresh object), takes tExec and fObj, and sets the
    // verdict here and in the schedule.
    void Calcular(TEscDiaria& esc, const TParQztED& par, const TSimAnn& sa);

    // Feasible: no rest lacking, no overlap, no forbidden point or line
    // change, no work beyond tMT and, unless the day type is 'U', no split
    // duty. Written into `viavel` and into esc.viavel.
    void AvaliarViabilidade(TEscDiaria& esc);

    // Writes the report of the schedule's day type completely or not at all
    // and copies it to `destino` (nothing is copied when it is empty). False
    // after one message when the report cannot be written ("O arquivo
    // ResDU.txt não pode ser aberto!") or the copy fails.
    bool GravarRelatorio(const TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos, const TSimAnn& sa,
                         const std::filesystem::path& destino, PortaMensagens& porta) const;

    // The bytes of the report.
    std::string TextoRelatorio(const TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                               const TSimAnn& sa) const;
};

// "ResDU.txt", "ResDF.txt" or "ResSab.txt".
std::string NomeRelatorioED(TipoDia tipoDia);

}  // namespace qzt

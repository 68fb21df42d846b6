// Daily schedule files: any bytes. A refused file shows one message and leaves
// the schedule as it was; an accepted one is used as the application uses a
// loaded schedule, and written and read back (fuzz_diaria.h).
#include <cstdlib>

#include "fuzz_comum.h"
#include "fuzz_diaria.h"

#include "base/aleatorio.h"
#include "base/mensagens.h"
#include "modelo/escdiaria_arquivo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace qzt;
    fuzz::PastaFuzz();
    const auto caminho = fuzz::GravarEntrada("entrada.esd", dados, n);
    PortaGravadora porta;
    TEscDiaria esc;
    // Not the default: a refused file must leave it as it was.
    esc.tipoDia = TipoDia::DomingoFeriado;
    if (!LerEscDiaria(esc, caminho, porta)) {
        if (porta.registros.size() != 1 || !esc.tripulacoes.empty() || esc.tipoDia != TipoDia::DomingoFeriado) std::abort();
        return 0;
    }
    if (!porta.registros.empty()) std::abort();
    DefinirSemente(1);
    fuzz::ExercitarEscalaDiaria(esc);
    return 0;
}

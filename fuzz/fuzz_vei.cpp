// Vehicle schedule files: any bytes, cut at two crew change times. A refused
// file shows one message and adds no task; an accepted one gives tasks of the
// blocks read, which are dealt to crews and used as a daily run uses them
// (fuzz_diaria.h).
#include <cstdlib>

#include "fuzz_comum.h"
#include "fuzz_diaria.h"

#include "base/aleatorio.h"
#include "base/mensagens.h"
#include "modelo/progvei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace qzt;
    fuzz::PastaFuzz();
    const auto caminho = fuzz::GravarEntrada("entrada.vei", dados, n);
    for (const int32_t tTTrip : {5, 0}) {
        PortaGravadora porta;
        TParQztED par;
        par.Atribuir({{"tMEJ", 660}, {"nTrip", 7}, {"tTTrip", tTTrip}, {"nMTDP", 2}, {"iTRA", 60}, {"sICRA", 30},
                      {"tMT", 600}, {"tNT", 420}, {"tIDP", 120}});
        TProgVei pv;
        pv.tarefas.push_back(std::make_unique<TTarefa>(1, 2, "9", "9", 1, 1, 1, 0));
        if (!LerProgVei(pv, par, caminho, porta)) {
            if (porta.registros.size() != 1 || pv.tarefas.size() != 1) std::abort();
            continue;
        }
        if (!porta.registros.empty()) std::abort();
        pv.tarefas.erase(pv.tarefas.begin());
        for (const auto& t : pv.tarefas) {
            if (t->nVei < 1 || t->nVei > pv.tarefas.back()->nVei) std::abort();
        }
        OrdenarPorDuracao(pv.tarefas);
        DefinirSemente(1);
        TEscDiaria esc;
        if (!MontarEscalaInicial(esc, pv, par, porta) || !pv.tarefas.empty()) std::abort();
        fuzz::ExercitarEscalaDiaria(esc);
    }
    return 0;
}

/*
 * Runs a daily schedule through evaluation, hand-driven moves checked against full evaluations,
 * the result report and a write-then-read round trip, aborting on any mismatch.
 */
#include "fuzz_diaria.h"

#include <cstdlib>
#include <string>

#include "fuzz_comum.h"

#include "base/mensagens.h"
#include "modelo/escdiaria_arquivo.h"
#include "otimizacao/saed.h"
#include "resultados/resultadoed.h"

namespace qzt::fuzz {

void ExercitarEscalaDiaria(TEscDiaria& esc) {
    TParQztED par;
    par.Atribuir({{"tMEJ", 660}, {"nTrip", 150}, {"tTTrip", 5}, {"nMTDP", 20}, {"iTRA", 60}, {"sICRA", 30}, {"tMT", 600},
                  {"tNT", 420}, {"tIDP", 120}});
    TPesosED pesos;
    pesos.Atribuir({{"pFTEJ", 50}, {"pNTrip", 400}, {"pTO", 1}, {"pETTT", 50}, {"pHE", 2}, {"pTS", 100}, {"pTPPro", 300},
                    {"pTPPer", 5}, {"pTLPro", 100}, {"pTLPer", 2}, {"pTVei", 10}, {"pETDP", 200}});
    AvaliarEscala(esc, par, pesos);

    if (esc.tripulacoes.size() >= 2 && ContarTarefas(esc) > 0) {
        ProblemaSAED p(esc, par, pesos);
        p.CriarTrabalho();
        // Odd-numbered moves are undone right after their check, so moves 0, 2, 4 and so on build
        // on one another and each undo reverts only the move just made.
        for (int i = 0; i < 16; ++i) {
            p.Mover();
            auto copia = CopiarEscala(p.Trabalho());
            AvaliarEscala(*copia, par, pesos);
            if (copia->fObj != p.ObjetivoTrabalho()) std::abort();
            if (i % 2 == 1) p.Desfazer();
        }
        p.LiberarTrabalho();
    }

    TSimAnn sa;
    TResultadoED r;
    // The report runs only for its code; nothing from it is checked.
    r.Calcular(esc, par, sa);
    r.TextoRelatorio(esc, par, pesos, sa);

    const std::string texto = TextoEscDiaria(esc);
    const auto volta = GravarEntrada("volta.esd", reinterpret_cast<const uint8_t*>(texto.data()), texto.size());
    PortaGravadora porta;
    TEscDiaria lida;
    if (!LerEscDiaria(lida, volta, porta)) std::abort();
    // lida is evaluated first so that its fObj comes from the same parameters and weights as
    // esc's.
    AvaliarEscala(lida, par, pesos);
    if (lida.fObj != esc.fObj || TextoEscDiaria(lida) != texto) std::abort();
}

}  // namespace qzt::fuzz

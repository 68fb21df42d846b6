/*
 * Builds the monthly result window. TResultadoEM computes the roster's statistics from the roster
 * and the annealing run. MontarJanelaResultado then lays them out in three groups of labelled
 * values, with the verdict texts below.
 */
#include "janelas/frmresultadoem.h"

#include "base/datahora.h"
#include "janelas/gruporesultado.h"
#include "resultados/resultadoem.h"

namespace qzt {

TFrmResultadoEM::TFrmResultadoEM(QWidget* pai, TEscMensal& esc, const TSimAnn& simAnn) : QDialog(pai) {
    // The statistics are computed once, here, so the window shows the roster as it was when the
    // window was made and does not follow later changes.
    TResultadoEM r;
    r.Calcular(esc, simAnn);

    // The lacking time between duties is the only entry whose last flag depends on a value: it is
    // set when that total is not zero. The verdict comes from esc.viavel, which is read only after
    // Calcular has run on the roster.
    MontarJanelaResultado(this, "FrmResultadoEM", "Resultado da escala mensal",
        {
            {"Número de tripulações ................................:", "LblNTrip", TextoNumero(r.nTrip), false, false},
            {"N° de trocas de tipo de pegada ...................:", "LblNTTP", TextoNumero(r.nTTP), false, false},
            {"Tempo médio de trabalho ............................:", "LblTMT", TextoMinutos(r.tMedio), false, false},
            {"Número de trocas de período de trabalho .....:", "LblNTPTrab", TextoNumero(r.nTPT), false, false},
            {"Número total de jornadas diferentes .............:", "LblNJornDif", TextoNumero(r.nJD), false, false},
            {"Maior diferença do tempo médio de trabalho ..:", "LblDMTMT", TextoMinutos(r.maiorDif), false, false},
        },
        {
            {"Total de tempo que falta entre as jornadas ....:", "LblTFTEJ", TextoMinutos(r.tFaltaEJ), true,
             r.tFaltaEJ != 0},
        },
        {
            {"Número de jornadas ....................................:", "LblNJorn", TextoNumero(r.nJornadas), false,
             false},
            {"Tempo de execução do SA ..........................:", "LblTESA",
             QString::fromStdString(TextoDuracao(r.tExecSA)), false, false},
            {"Tempo total trabalhado ...............................:", "LblTTT", TextoMinutos(r.tTotTrab), false, false},
            {"Função objetivo total ..................................:", "LblFOT", TextoNumero(r.fObj), false, false},
        },
        esc.viavel, kEscalaMensalValida, kEscalaMensalInvalida);
}

}  // namespace qzt

/*
 * Computes the daily schedule's result once, in the constructor, and hands its values to
 * MontarJanelaResultado. The values go as three groups of rows, each with a caption, a label name
 * and the formatted value. Only the rows of the second group pass true and, as their last flag,
 * whether their value is non-zero. The schedule's viavel flag and the two texts kEscalaValida and
 * kEscalaInvalida go with them, and so does abrirLinhaTempo, which is passed on unchanged.
 */
#include "janelas/frmresultadoed.h"

#include "base/datahora.h"
#include "janelas/gruporesultado.h"
#include "resultados/resultadoed.h"

namespace qzt {

TFrmResultadoED::TFrmResultadoED(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED, const TSimAnn& simAnn,
                                 std::function<void()> abrirLinhaTempo)
    : QDialog(pai) {
    TResultadoED r;
    // The figures are computed once here; later changes to esc do not update the window.
    r.Calcular(esc, parQztED, simAnn);

    MontarJanelaResultado(this, "FrmResultadoED", "Resultado da escala diária",
        {
            {"Número de tripulações .............................:", "LblNTrip", TextoNumero(r.nTrip), false, false},
            {"Tempo ocioso total ..................................:", "LblTOT", TextoMinutos(r.tOcioso), false, false},
            {"Total de horas extras ...............................:", "LblHET", TextoMinutos(r.tHE), false, false},
            {"Número de tripulações com dupla pegada ..:", "LblNTDP", TextoNumero(r.nTripDP), false, false},
            {"Número de trocas de veículos ..................:", "LblNTV", TextoNumero(r.nTVei), false, false},
            {"Número de trocas de pontos permitidas ......:", "LblNTPPer", TextoNumero(r.nTPPer), false, false},
            {"Número de trocas de linhas permitidas .......:", "LblNTLPer", TextoNumero(r.nTLPer), false, false},
        },
        {
            {"Números de trocas de pontos proibidas ......:", "LblNTPPro", TextoNumero(r.nTPPro), true, r.nTPPro != 0},
            {"Tempo total de sobreposição ....................:", "LblTS", TextoMinutos(r.tSobrep), true, r.tSobrep != 0},
            {"Total de horas excedentes .......................:", "LblHEx", TextoMinutos(r.tExced), true, r.tExced != 0},
            {"Números de trocas de linhas proibidas .......:", "LblNTLPro", TextoNumero(r.nTLPro), true, r.nTLPro != 0},
            {"Total de tempo que falta entre as jornadas .:", "LblFTEJ", TextoMinutos(r.tFaltaEJ), true, r.tFaltaEJ != 0},
        },
        {
            {"Número de tarefas ...................................:", "LblNTar", TextoNumero(r.nTarefas), false, false},
            {"Tempo de execução do SA .......................:", "LblTESA",
             QString::fromStdString(TextoDuracao(r.tExecSA)), false, false},
            {"Tempo total trabalhado ............................:", "LblTTT", TextoMinutos(r.tTotTrab), false, false},
            {"Função objetivo total ...............................:", "LblFOT", TextoNumero(r.fObj), false, false},
        },
        esc.viavel, kEscalaValida, kEscalaInvalida, abrirLinhaTempo);
}

}  // namespace qzt

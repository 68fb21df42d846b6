/*
 * Turns a finished daily schedule into totals and a text report. Calcular sums the figures that
 * each crew's last evaluation left, copies the annealing time and the objective, and then calls
 * AvaliarViabilidade, which writes the verdict both here and into the schedule. TextoRelatorio
 * lays out four framed sections in a fixed order: annealing settings, penalty weights, problem
 * parameters and results. GravarRelatorio names the file by day type and hands those bytes to
 * GravarECopiar.
 */
#include "resultados/resultadoed.h"

#include <algorithm>

#include "base/formato.h"
#include "base/datahora.h"
#include "base/escritor.h"
#include "base/tempo.h"
#include "base/texto.h"

namespace qzt {

namespace {

// Rule lines of 59 characters: '=' lines frame each section heading, and '-' lines close each
// section.
const std::string kE(59, '=');
const std::string kH(59, '-');

// Yes-or-no settings are printed as the English words true and false, even though the rest of the
// report is in Portuguese.
const char* Booleano(bool b) { return b ? "true" : "false"; }

}  // namespace

std::string NomeRelatorioED(TipoDia tipoDia) {
    switch (tipoDia) {
        case TipoDia::Util: return "ResDU.txt";
        case TipoDia::DomingoFeriado: return "ResDF.txt";
        // Saturday breaks out to the return below, as does any value the switch does not list, so
        // the function always yields a name.
        case TipoDia::Sabado: break;
    }
    return "ResSab.txt";
}

// The totals are added onto the current values, so calling this on an object already filled would
// count every crew twice.
void TResultadoED::Calcular(TEscDiaria& esc, const TParQztED& par, const TSimAnn& sa) {
    for (const auto& trip : esc.tripulacoes) {
        // Crews with no tasks are not counted as crews and cannot lack rest. For example, with
        // tMEJ 660, a crew resting 600 adds 60 and one resting 700 adds 0. All the other sums
        // below include empty crews too.
        if (trip->nTarefas > 0) {
            nTrip += 1;
            tFaltaEJ += std::max(0, par.tMEJ - trip->tEntreJorn);
        }
        tHE += trip->hExtra;
        tTotTrab += trip->tTrab;
        tOcioso += trip->tOcioso;
        nTarefas += trip->nTarefas;
        nTripDP += trip->duplaPegada;
        tSobrep += trip->tSobrep;
        nTPPro += trip->nTPPro;
        nTPPer += trip->nTPPer;
        nTVei += trip->nTVei;
        // Only work beyond tMT is counted: with tMT 480, a crew working 530 adds 50, and one
        // working 450 adds nothing.
        tExced += std::max(0, trip->tTrab - par.tMT);
        nTLPro += trip->nTLPro;
        nTLPer += trip->nTLPer;
    }
    tExecSA = sa.tExec;
    fObj = esc.fObj;
    AvaliarViabilidade(esc);
}

void TResultadoED::AvaliarViabilidade(TEscDiaria& esc) {
    // Both flags are cleared first, so a schedule judged feasible earlier does not stay feasible
    // when it now fails.
    viavel = false;
    esc.viavel = false;
    // Allowed changes, vehicle changes, overtime and idle time never affect the verdict; they only
    // weigh in the objective.
    if (tFaltaEJ == 0 && tSobrep == 0 && nTPPro == 0 && nTLPro == 0 && tExced == 0 &&
        (esc.tipoDia == TipoDia::Util || nTripDP == 0)) {
        viavel = true;
        esc.viavel = true;
    }
}

std::string TResultadoED::TextoRelatorio(const TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                                         const TSimAnn& sa) const {
    // The separator is read once, so all three decimals in the report use the same one.
    const char sep = SeparadorDecimal();
    EscritorTexto e;
    e << "\n\t\t" << "ESCALA DIÁRIA - " << NomeDoTipoDia(esc.tipoDia) << "\n\n\n";

    e << kE << "\n\t\t" << "Simulated Annealing" << "\n" << kE << "\n"
      << "N° máximo de iterações.......: " << sa.nMI << "\n"
      << "Taxa de resfriamento.........: " << DecimalParaTexto(sa.tR, sep) << "\n"
      << "Temperatura inicial..........: " << DecimalParaTexto(sa.tI, sep) << "\n"
      << "Temperatura de congelamento..: " << DecimalParaTexto(sa.tC, sep) << "\n"
      << "Tempo máximo de processamento: " << MinutosParaTexto(sa.tMP) << "\n"
      << "Crit. de parada (TC).........: " << Booleano(sa.cpTC) << "\n"
      << "Crit. de parada (TMP)........: " << Booleano(sa.cpTMP) << "\n"
      << kH << "\n\n\n";

    e << kE << "\n\t\t" << "Penalizações" << "\n" << kE << "\n"
      << "Para falta de tempo entre jornadas.........: " << pesos.pFTEJ << "\n"
      << "Para o número de tripulações...............: " << pesos.pNTrip << "\n"
      << "Para o tempo ocioso........................: " << pesos.pTO << "\n"
      << "Para o tempo total de trabalho.............: " << pesos.pETTT << "\n"
      << "Para as horas extras.......................: " << pesos.pHE << "\n"
      << "Para o tempo de sobreposição...............: " << pesos.pTS << "\n"
      << "Para o n° de trocas de ponto proibidas.....: " << pesos.pTPPro << "\n"
      << "Para o n° de trocas de ponto permitidas....: " << pesos.pTPPer << "\n"
      << "Para o n° de trocas de linha proibidas.....: " << pesos.pTLPro << "\n"
      << "Para o n° de trocas de linha permitidas....: " << pesos.pTLPer << "\n"
      << "Para o n° de trocas de veículos............: " << pesos.pTVei << "\n"
      << "Para o n° máx. de tripulações com d. pegada: " << pesos.pETDP << "\n"
      << kH << "\n\n\n";

    e << kE << "\n\t\t" << "Parâmetros do QZT" << "\n" << kE << "\n"
      << "Número de tripulações...............................: " << par.nTrip << "\n"
      << "Tempo mín. entre jornadas...........................: " << MinutosParaTexto(par.tMEJ) << "\n"
      << "Tempo de troca de tripulação........................: " << MinutosParaTexto(par.tTTrip) << "\n"
      << "N° máximo de tripulações com d. pegada..............: " << par.nMTDP << "\n"
      << "Intervalo total para repouso e/ou alimentação.......: " << MinutosParaTexto(par.iTRA) << "\n"
      << "Sub-intervalo contínuo para repouso e/ou alimentação: " << MinutosParaTexto(par.sICRA) << "\n"
      << "Tempo máximo de trabalho............................: " << MinutosParaTexto(par.tMT) << "\n"
      << "Tempo normal de trabalho............................: " << MinutosParaTexto(par.tNT) << "\n"
      << "Tempo que indica dupla pegada.......................: " << MinutosParaTexto(par.tIDP) << "\n"
      << kH << "\n\n\n";

    // Minute totals are shown as times, and the run time, kept in days, goes through TextoDuracao.
    e << kE << "\n\t" << "Resultado encontrado para a escala diária" << "\n" << kE << "\n"
      << "Número de tripulações............: " << nTrip << "\n"
      << "Número de tarefas................: " << nTarefas << "\n"
      << "Tempo total trabalhado...........: " << MinutosParaTexto(tTotTrab) << "\n"
      << "Tempo que falta entre as jornadas: " << MinutosParaTexto(tFaltaEJ) << "\n"
      << "Tempo total de sobreposição......: " << MinutosParaTexto(tSobrep) << "\n"
      << "Horas excedentes.................: " << MinutosParaTexto(tExced) << "\n"
      << "Hora extra total.................: " << MinutosParaTexto(tHE) << "\n"
      << "Tempo ocioso total...............: " << MinutosParaTexto(tOcioso) << "\n"
      << "Nº de tripulações com d. pegada..: " << nTripDP << "\n"
      << "N° de trocas de veículos.........: " << nTVei << "\n"
      << "N° de trocas de ponto proibidas..: " << nTPPro << "\n"
      << "N° de trocas de ponto permitidas.: " << nTPPer << "\n"
      << "N° de trocas de linha proibidas..: " << nTLPro << "\n"
      << "N° de trocas de linha permitidas.: " << nTLPer << "\n"
      << "Função objetivo total............: " << fObj << "\n"
      << "Tempo de execução do SA..........: " << TextoDuracao(tExecSA) << "\n"
      << kH;
    return e.Bytes();
}

bool TResultadoED::GravarRelatorio(const TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                                   const TSimAnn& sa, const std::filesystem::path& destino,
                                   PortaMensagens& porta) const {
    // The same name is used for the written file, its failure message and the copy message.
    const std::string nome = NomeRelatorioED(esc.tipoDia);
    return GravarECopiar({{TextoRelatorio(esc, par, pesos, sa), nome, destino,
                           "O arquivo " + nome + " não pode ser aberto!", MensagemCopiaSimples(nome, destino)}},
                         porta);
}

}  // namespace qzt

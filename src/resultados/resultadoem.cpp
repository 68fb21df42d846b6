/*
 * Turns a finished monthly roster into totals and the ResEM.txt report. Calcular goes over every
 * crew, adding work, missing rest and change counts, and tracks the largest distance from the
 * roster's mean work time. It counts working days, copies the mean, the annealing time and the
 * objective, and then calls AvaliarViabilidade, which writes the verdict into both objects.
 * TextoRelatorio builds the report as plain text, and GravarRelatorio passes it through the text
 * writer before saving and copying it.
 */
#include "resultados/resultadoem.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "base/datahora.h"
#include "base/escritor.h"
#include "base/formato.h"
#include "base/tempo.h"
#include "base/texto.h"
#include "modelo/arqescmensal.h"

namespace qzt {

namespace {

// Adds v to a 32-bit total, stopping at the limits of 32 bits: a roster
// loaded from an auxiliary file may hold duties of any length.
void Somar(int32_t& total, int64_t v) {
    // The sum is taken in 64 bits before clamping: 2147483000 plus 1000 gives 2147483647 instead
    // of wrapping to a negative total.
    total = static_cast<int32_t>(std::clamp<int64_t>(int64_t{total} + v, INT32_MIN, INT32_MAX));
}

}  // namespace

void TResultadoEM::Calcular(TEscMensal& esc, const TSimAnn& sa) {
    for (const auto& t : esc.tripulacoes) {
        // Unlike the daily totals, every crew is counted here, whether or not it has any work.
        nTrip += 1;
        Somar(tTotTrab, t->tTrab);
        Somar(tFaltaEJ, t->tEntreJorn);
        nTTP += t->nTTP;
        nTPT += t->nTPT;
        nJD += t->nJD;
        // The difference is taken in 64 bits so that abs cannot overflow. For example, a mean of
        // 9000 and a crew's 8700 give 300.
        const int64_t d = std::abs(int64_t{esc.tMedio} - t->tTrab);
        if (d > maiorDif) maiorDif = static_cast<int32_t>(d);
        for (const TDias& dia : t->dias) {
            // Entries whose iJornada is -1 add nothing; the others add their run of days. For
            // example, {3, 5 days} and {-1, 2 days} count 5.
            if (dia.iJornada != -1) nJornadas += dia.nDias;
        }
    }
    tMedio = esc.tMedio;
    tExecSA = sa.tExec;
    fObj = esc.fObj;
    AvaliarViabilidade(esc);
}

void TResultadoEM::AvaliarViabilidade(TEscMensal& esc) {
    viavel = false;
    esc.viavel = false;
    // Only missing rest decides the verdict; a maiorDif above dMTMT does not make the roster
    // infeasible.
    if (tFaltaEJ == 0) {
        viavel = true;
        esc.viavel = true;
    }
}

namespace {

std::string Booleano(bool b) { return b ? "true" : "false"; }
std::string Decimal(double v) { return DecimalParaTexto(v, SeparadorDecimal()); }

}  // namespace

std::string TResultadoEM::TextoRelatorio(const TParQztEM& par, const TPesosEM& pesos, const TSimAnn& sa) const {
    const std::string E(59, '=');
    const std::string H(59, '-');
    // The lambda takes 64-bit values, so both the 32-bit counts and the 64-bit fObj print through
    // it.
    auto n = [](int64_t v) { return std::to_string(v); };
    std::string s;
    s += "\n\t\t\tESCALA MENSAL\n\n\n";

    s += E + "\n\t\tSimulated Annealing\n" + E + "\n";
    s += "N° máximo de iterações.......: " + n(sa.nMI) + "\n";
    s += "Taxa de resfriamento.........: " + Decimal(sa.tR) + "\n";
    s += "Temperatura inicial..........: " + Decimal(sa.tI) + "\n";
    s += "Temperatura de congelamento..: " + Decimal(sa.tC) + "\n";
    s += "Tempo máximo de processamento: " + MinutosParaTexto(sa.tMP) + "\n";
    s += "Crit. de parada (TC).........: " + Booleano(sa.cpTC) + "\n";
    s += "Crit. de parada (TMP)........: " + Booleano(sa.cpTMP) + "\n";
    s += H + "\n\n\n";

    s += E + "\n\t\tPenalizações\n" + E + "\n";
    s += "Para falta de tempo entre jornadas........: " + n(pesos.pFTEJ) + "\n";
    s += "Para o tempo médio trabalhado.............: " + n(pesos.pEDTMT) + "\n";
    s += "Para o n° de jornadas diferentes..........: " + n(pesos.pNJD) + "\n";
    s += "Para o n° de trocas de tipo de pegada.....: " + n(pesos.pNTTP) + "\n";
    s += "Para o n° de trocas de período de trabalho: " + n(pesos.pNTPT) + "\n";
    s += H + "\n\n\n";

    s += E + "\n\t\tParâmetros do QZT\n" + E + "\n";
    s += "Tempo mín. entre jornadas....................: " + MinutosParaTexto(par.tMEJ) + "\n";
    s += "Maior diferença do tempo médio de trabalho...: " + MinutosParaTexto(par.dMTMT) + "\n";
    s += "Horário limite para troca do per. de trabalho: " + MinutosParaTexto(par.hLTPT) + "\n";
    s += H + "\n\n\n";

    s += E + "\n\tResultado encontrado para a escala mensal\n" + E + "\n";
    s += "Número de tripulações.....................: " + n(nTrip) + "\n";
    s += "Nº de jornadas............................: " + n(nJornadas) + "\n";
    s += "Tempo total trabalhado....................: " + MinutosParaTexto(tTotTrab) + "\n";
    s += "Tempo que falta entre as jornadas.........: " + MinutosParaTexto(tFaltaEJ) + "\n";
    s += "Tempo médio de trabalho...................: " + MinutosParaTexto(tMedio) + "\n";
    s += "Maior diferença do tempo médio de trabalho: " + MinutosParaTexto(maiorDif) + "\n";
    s += "Número total de jornadas diferentes.......: " + n(nJD) + "\n";
    s += "Nº total de trocas de tipo de pegada......: " + n(nTTP) + "\n";
    s += "Nº total de trocas do per. de trabalho....: " + n(nTPT) + "\n";
    s += "Função objetivo total.....................: " + n(fObj) + "\n";
    s += "Tempo de execução do SA...................: " + TextoDuracao(tExecSA) + "\n";
    s += H;
    return s;
}

bool TResultadoEM::GravarRelatorio(const TParQztEM& par, const TPesosEM& pesos, const TSimAnn& sa,
                                   const std::filesystem::path& destino, PortaMensagens& porta) const {
    EscritorTexto texto;
    // The report is streamed into the writer, so its bytes come from EscritorTexto just as the
    // daily report's do.
    texto << TextoRelatorio(par, pesos, sa);
    return GravarECopiar({{texto.Bytes(), "ResEM.txt", destino, "O arquivo ResEM.txt não pode ser aberto!",
                           MensagemCopiaMensal("ResEM.txt", destino)}},
                         porta);
}

}  // namespace qzt

// The monthly commands: a monthly run from three daily schedule files, and the
// evaluation of a saved auxiliary file. Same steps, parameter files, messages
// and report files as the desktop application's monthly commands.
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "base/aleatorio.h"
#include "base/tempo.h"
#include "cli/comandos.h"
#include "modelo/arqescmensal.h"
#include "modelo/escdiaria.h"
#include "modelo/escdiaria_arquivo.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"
#include "otimizacao/otimoem.h"
#include "otimizacao/saem.h"
#include "resultados/resultadoem.h"

namespace qzt::cli {

namespace {

// --mes M/AAAA.
void LerMes(const std::string& texto, int32_t& mes, int32_t& ano) {
    // Expects M/AAAA: "3/2003" gives mes 3 and ano 2003. "13/2003", "3-2003" and "3/ 2003" throw.
    // A space or tab anywhere is refused, even where the integer parse would accept it.
    const size_t barra = texto.find('/');
    if (barra == std::string::npos || !TentarTextoParaInteiro(texto.substr(0, barra), mes) ||
        !TentarTextoParaInteiro(texto.substr(barra + 1), ano) || mes < 1 || mes > 12 || ano < 1 || ano > 9999 ||
        texto.find_first_of(" \t") != std::string::npos) {
        throw ErroUso("o mês deve ser dado como M/AAAA (por exemplo 3/2003): " + texto);
    }
}

// --feriados D,D,...: days of that month.
std::vector<int32_t> LerFeriados(const std::string* texto, int32_t mes, int32_t ano) {
    // A missing option gives no holidays. Each comma item must contain only digits and spaces and
    // parse as an integer. Repeated days are kept.
    std::vector<int32_t> dias;
    if (!texto) return dias;
    // DiasDoMes takes the year first. The result bounds each day, so 30 in 2/2003, a 28-day month,
    // throws.
    const int32_t n = DiasDoMes(ano, mes);
    size_t ini = 0;
    for (;;) {
        const size_t fim = texto->find(',', ini);
        const std::string d = texto->substr(ini, fim == std::string::npos ? std::string::npos : fim - ini);
        int32_t dia = 0;
        if (!TentarTextoParaInteiro(d, dia) || d.find_first_not_of(" 0123456789") != std::string::npos) {
            throw ErroUso("dia de feriado inválido em --feriados: \"" + d + "\"");
        }
        if (dia < 1 || dia > n) {
            throw ErroUso("o feriado " + std::to_string(dia) + " não existe em " + NomeDoMes(mes) + " de " +
                          std::to_string(ano) + ", que tem " + std::to_string(n) + " dias");
        }
        dias.push_back(dia);
        if (fim == std::string::npos) break;
        ini = fim + 1;
    }
    return dias;
}

void MostrarResumo(std::ostream& o, int64_t fObjInicial, const TEscMensal& esc, const TResultadoEM& res,
                   int64_t iteracoes, const TSimAnn& sa, bool interrompido) {
    // Same rate rule as the daily summary: the iterations are divided by sa.tExec in seconds, with
    // 0 printed when no time has passed.
    const double segundos = sa.tExec * kSegundosPorDia;
    o << "fObjInicial: " << fObjInicial << "\n"
      << "fObj: " << esc.fObj << "\n"
      << "iteracoes: " << iteracoes << "\n"
      << "segundos: " << TextoSegundos(sa.tExec) << "\n"
      << "iteracoesPorSegundo: "
      << (segundos > 0 ? static_cast<int64_t>(static_cast<double>(iteracoes) / segundos) : 0) << "\n"
      << "nTrip: " << res.nTrip << "\n"
      << "nJornadas: " << res.nJornadas << "\n"
      << "tMedio: " << MinutosParaTexto(res.tMedio) << "\n"
      << "maiorDif: " << MinutosParaTexto(res.maiorDif) << "\n"
      << "tFaltaEJ: " << MinutosParaTexto(res.tFaltaEJ) << "\n"
      << "viavel: " << (res.viavel ? "true" : "false") << "\n"
      << "interrompido: " << (interrompido ? "true" : "false") << "\n";
}

}  // namespace

int ExecutarMensal(const Opcoes& op, Contexto& ctx) {
    const std::string& du = op.Obrigatoria("--du");
    const std::string& sab = op.Obrigatoria("--sab");
    const std::string& df = op.Obrigatoria("--df");
    int32_t mes = 0, ano = 0;
    LerMes(op.Obrigatoria("--mes"), mes, ano);
    const std::vector<int32_t> feriados = LerFeriados(op.Valor("--feriados"), mes, ano);
    const std::string* saida = op.Valor("--saida");
    const std::string* resultado = op.Valor("--resultado");
    const std::string* semente = op.Valor("--semente");
    const uint64_t valorSemente = semente ? LerSemente(*semente) : 0;
    const std::string* metodo = op.Valor("--metodo");
    // Only sa and otimo are accepted; a missing option runs the annealing.
    if (metodo != nullptr && *metodo != "sa" && *metodo != "otimo") {
        throw ErroUso("o método deve ser sa ou otimo: " + *metodo);
    }
    const bool otimo = metodo != nullptr && *metodo == "otimo";
    // The auxiliary file goes beside --saida with the extension .aux.
    std::filesystem::path aux;
    if (saida) {
        // The auxiliary path replaces the extension of --saida, so "escala.txt" gives
        // "escala.aux". If --saida already ends in .aux, the two paths are equal and the command
        // throws. Without --saida, aux stays empty.
        aux = std::filesystem::path(*saida).replace_extension(".aux");
        if (aux == std::filesystem::path(*saida)) {
            throw ErroUso("--saida não pode ter a extensão .aux: o arquivo auxiliar é gravado ao lado dela");
        }
    }

    TParQztED parED;
    TPesosED pesosED;
    TParQztEM parEM;
    TPesosEM pesosEM;
    TSimAnn sa;
    // The daily and monthly parameters load together, before the seed is applied.
    if (!CarregarParametros(ctx.porta, parED, pesosED, parEM, pesosEM, sa)) return kFalha;
    if (semente) DefinirSemente(valorSemente);

    // The three daily schedules, read and evaluated without line grouping, in
    // the application's order: working day, Sunday and holiday, Saturday.
    TEscDiaria escDU, escDF, escSab;
    // The files are read in the order working day, Sunday and holiday, Saturday. Each is evaluated
    // with the daily parameters and no line grouping.
    for (auto [esc, arquivo] : {std::pair<TEscDiaria*, const std::string*>{&escDU, &du}, {&escDF, &df},
                                {&escSab, &sab}}) {
        if (!LerEscDiaria(*esc, *arquivo, ctx.porta)) return kFalha;
        AvaliarEscala(*esc, parED, pesosED);
    }
    // All three schedules are checked together after they are read and before the month is built.
    if (!JornadasCompativeis(escDU, escDF, escSab, ctx.porta)) return kFalha;

    // The month and the initial roster.
    std::vector<int32_t> sabados, domingos;
    SabadosEDomingos(ano, mes, sabados, domingos);
    TEstruturaMes estMes(mes, ano);
    if (!estMes.Montar(escDU, escDF, escSab, sabados, domingos, feriados, DiasDoMes(ano, mes), ctx.porta)) {
        return kFalha;
    }
    // A null result means the initial roster could not be made, and the command fails.
    std::unique_ptr<TEscMensal> esc = CriarEscalaInicial(estMes, ctx.porta);
    if (!esc) return kFalha;
    Avaliar(*esc, estMes, parEM, pesosEM);
    const int64_t fObjInicial = esc->fObj;
    // A non-empty reason means no move is possible. The command stops before the run and before
    // writing any file.
    const std::string motivo = MotivoSemMovimento(*esc, estMes);
    if (!motivo.empty()) {
        ctx.porta.Erro(motivo);
        return kFalha;
    }

    // The roster window: reset the run state, run once (no reheat offer).
    sa.Reiniciar();
    ObservadorCli obs(ctx.erro);
    obs.AcompanharInterrupcao(&sa);
    ResultadoSAEM r;
    ResultadoOtimoEM ro;
    {
        GuardaInterrupcao guarda;
        // OtimizarEM's end reason and neighbourhood count are copied into r, so the save and
        // summary steps below treat both methods alike.
        if (otimo) {
            ro = OtimizarEM(sa, esc, estMes, parEM, pesosEM, obs);
            r.fim = ro.fim;
            r.iteracoes = ro.vizinhancas;
        } else {
            r = ExecutarSAEM(sa, esc, estMes, parEM, pesosEM, obs);
        }
    }

    // The output and the auxiliary file are written together; an empty aux goes along when --saida
    // is absent.
    if (!GravarEscMensal(*esc, estMes, Caminho(saida), aux, ctx.porta)) return kFalha;
    TResultadoEM res;
    res.Calcular(*esc, sa);
    if (!res.GravarRelatorio(parEM, pesosEM, sa, Caminho(resultado), ctx.porta)) return kFalha;
    MostrarResumo(ctx.saida, fObjInicial, *esc, res, r.iteracoes, sa, r.fim == FimSA::Interrompido);
    if (otimo) {
        const LimiteEM& limite = ro.limite;
        char gap[32];
        std::snprintf(gap, sizeof gap, "%.6f", ro.gap);
        ctx.saida << "metodo: otimo\n"
                  << "limiteInferior: " << limite.limite << "\n"
                  << "gap: " << gap << "\n"
                  << "melhoras: " << ro.melhoras << "\n"
                  << "trabalho: " << ro.trabalho << "\n"
                  << "limiteBase: " << limite.base << "\n"
                  << "limiteConstantes: " << limite.constantes << "\n"
                  << "limiteTrocas: " << limite.trocas << "\n"
                  << "limiteConstantesComTrocas: " << limite.constantesComTrocas << "\n"
                  << "limiteLagrangiano: " << limite.lagrangiano << "\n"
                  << "iteracoesLagrangiano: " << limite.iteracoesLagrangiano << "\n"
                  << "fObjRelaxacao: " << ro.fObjRelaxacao << "\n"
                  << "trabalhoRelaxacao: " << ro.trabalhoRelaxacao << "\n";
    }
    return kSucesso;
}

int ExecutarAvaliarMensal(const Opcoes& op, Contexto& ctx) {
    const std::string& arquivo = op.Obrigatoria("--aux");
    const std::string* resultado = op.Valor("--resultado");

    TEscMensal esc;
    TEstruturaMes estMes;
    // Both lambdas share esc and estMes. The first reads and evaluates them. The second writes the
    // report and prints a summary whose initial and final fObj are equal, with 0 iterations.
    return AvaliarEscalaLida<TParQztEM, TPesosEM>(
        ctx.porta,
        [&](const TParQztEM& par, const TPesosEM& pesos) {
            if (!LerAux(esc, estMes, arquivo, ctx.porta)) return false;
            Avaliar(esc, estMes, par, pesos);
            return true;
        },
        [&](const TParQztEM& par, const TPesosEM& pesos, const TSimAnn& sa) {
            TResultadoEM res;
            res.Calcular(esc, sa);
            if (!res.GravarRelatorio(par, pesos, sa, Caminho(resultado), ctx.porta)) return false;
            MostrarResumo(ctx.saida, esc.fObj, esc, res, 0, sa, false);
            return true;
        });
}

bool LerAuxComParametros(const std::string& aux, PortaMensagens& porta, TParQztEM& par, TPesosEM& pesos,
                         TEscMensal& esc, TEstruturaMes& estMes) {
    // LerAux runs only if the parameters loaded, because && short-circuits.
    return CarregarParametros(porta, par, pesos) && LerAux(esc, estMes, aux, porta);
}

}  // namespace qzt::cli

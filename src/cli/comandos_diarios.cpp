// The daily commands: a daily run from a vehicle schedule, and the evaluation
// of a saved daily schedule. Same steps, parameter files, messages and report
// files as the desktop application's daily commands.
#include <cctype>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "base/aleatorio.h"
#include "cli/comandos.h"
#include "modelo/escdiaria.h"
#include "modelo/escdiaria_arquivo.h"
#include "modelo/grupos.h"
#include "modelo/progvei.h"
#include "otimizacao/saed.h"
#include "resultados/resultadoed.h"

namespace qzt::cli {

namespace {

constexpr const char* kMsgSemMovimento =
    "Nenhum movimento é possível nesta escala: ela não tem tarefas ou tem menos de duas tripulações!";

TipoDia LerTipoDia(const std::string& t) {
    if (t.size() == 1) {
        const auto tipo = TipoDiaDe(static_cast<char>(std::toupper(static_cast<unsigned char>(t[0]))));
        if (tipo) return *tipo;
    }
    throw ErroUso("o tipo de dia deve ser U (dias úteis), D (domingos e feriados) ou S (sábados): " + t);
}

std::string SemBrancos(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

// The lines of each --grupo, checked for what can be checked before reading.
std::vector<std::vector<std::string>> LerGrupos(const Opcoes& op) {
    const std::vector<std::string> valores = op.Valores("--grupo");
    if (static_cast<int>(valores.size()) > kMaxGrupos) throw ErroUso(kMsgDecimoGrupo);
    std::vector<std::vector<std::string>> grupos;
    std::set<std::string> vistas;
    for (const std::string& v : valores) {
        std::vector<std::string> linhas;
        size_t ini = 0;
        for (;;) {
            const size_t fim = v.find(',', ini);
            const std::string l = SemBrancos(v.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini));
            if (l.empty()) throw ErroUso("linha vazia em --grupo " + v);
            if (!vistas.insert(l).second) throw ErroUso("a linha " + l + " foi posta em mais de um grupo");
            linhas.push_back(l);
            if (fim == std::string::npos) break;
            ini = fim + 1;
        }
        grupos.push_back(std::move(linhas));
    }
    return grupos;
}

// The line grouping step: ".0" on every label, then groups 1, 2, ... in order.
void AgruparLinhas(TEscDiaria& esc, const std::vector<std::vector<std::string>>& grupos) {
    SufixarGrupoZero(esc);
    const std::vector<std::string> linhas = ListarLinhas(esc);
    const std::set<std::string> existentes(linhas.begin(), linhas.end());
    for (const auto& g : grupos) {
        for (const auto& l : g) {
            if (!existentes.count(l)) throw ErroUso("a linha " + l + " de --grupo não ocorre na escala");
        }
    }
    int numero = 1;
    for (const auto& g : grupos) AplicarGrupo(esc, g, numero++);
}

void MostrarResumo(std::ostream& o, int64_t fObjInicial, const TEscDiaria& esc, int64_t iteracoes,
                   const TSimAnn& sa, bool interrompido) {
    const double segundos = sa.tExec * kSegundosPorDia;
    o << "fObjInicial: " << fObjInicial << "\n"
      << "fObj: " << esc.fObj << "\n"
      << "iteracoes: " << iteracoes << "\n"
      << "segundos: " << TextoSegundos(sa.tExec) << "\n"
      << "iteracoesPorSegundo: " << (segundos > 0 ? static_cast<int64_t>(static_cast<double>(iteracoes) / segundos) : 0)
      << "\n"
      << "nTarefas: " << ContarTarefas(esc) << "\n"
      << "nTripUsadas: " << esc.nTripUsadas << "\n"
      << "nTripDP: " << esc.nTripDP << "\n"
      << "viavel: " << (esc.viavel ? "true" : "false") << "\n"
      << "interrompido: " << (interrompido ? "true" : "false") << "\n";
}

}  // namespace

int ExecutarDiaria(const Opcoes& op, Contexto& ctx) {
    const std::string& vei = op.Obrigatoria("--vei");
    const TipoDia tipoDia = LerTipoDia(op.Obrigatoria("--tipo"));
    const auto grupos = LerGrupos(op);
    const std::string* saida = op.Valor("--saida");
    const std::string* resultado = op.Valor("--resultado");
    const std::string* semente = op.Valor("--semente");
    const uint64_t valorSemente = semente ? LerSemente(*semente) : 0;

    TParQztED par;
    TPesosED pesos;
    TSimAnn sa;
    if (!CarregarParametros(ctx.porta, par, pesos, sa)) return kFalha;
    if (semente) DefinirSemente(valorSemente);

    // "Ler programação de veículos": read, then sort by duration.
    TProgVei progVei;
    if (!LerProgVei(progVei, par, vei, ctx.porta)) return kFalha;
    OrdenarPorDuracao(progVei.tarefas);

    // The daily run: nTrip crews, the random deal, the line groups, the
    // evaluation.
    TEscDiaria esc;
    esc.tipoDia = tipoDia;
    if (!MontarEscalaInicial(esc, progVei, par, ctx.porta)) return kFalha;
    AgruparLinhas(esc, grupos);
    AvaliarEscala(esc, par, pesos);
    const int64_t fObjInicial = esc.fObj;

    // The run window: reset the run state, run once (no reheat offer).
    sa.Reiniciar();
    ObservadorCli obs(ctx.erro);
    obs.AcompanharInterrupcao(&sa);
    ResultadoSAED r;
    {
        GuardaInterrupcao guarda;
        r = ExecutarSAED(sa, par, pesos, esc, obs);
    }
    if (r.fim == FimSA::SemMovimento) {
        ctx.porta.Erro(kMsgSemMovimento);
        return kFalha;
    }

    if (!GravarEscDiaria(esc, saida ? std::filesystem::path(*saida) : std::filesystem::path(), ctx.porta)) {
        return kFalha;
    }
    TResultadoED res;
    res.Calcular(esc, par, sa);
    if (!res.GravarRelatorio(esc, par, pesos, sa, resultado ? std::filesystem::path(*resultado) : std::filesystem::path(),
                             ctx.porta)) {
        return kFalha;
    }
    MostrarResumo(ctx.saida, fObjInicial, esc, r.iteracoes, sa, r.fim == FimSA::Interrompido);
    return kSucesso;
}

int ExecutarAvaliarDiaria(const Opcoes& op, Contexto& ctx) {
    const std::string& esd = op.Obrigatoria("--esd");
    const auto grupos = LerGrupos(op);
    const std::string* resultado = op.Valor("--resultado");

    TParQztED par;
    TPesosED pesos;
    TSimAnn sa;
    if (!CarregarParametros(ctx.porta, par, pesos, sa)) return kFalha;

    TEscDiaria esc;
    if (!LerEscDiaria(esc, esd, ctx.porta)) return kFalha;
    AgruparLinhas(esc, grupos);
    AvaliarEscala(esc, par, pesos);

    sa.Reiniciar();
    TResultadoED res;
    res.Calcular(esc, par, sa);
    if (!res.GravarRelatorio(esc, par, pesos, sa, resultado ? std::filesystem::path(*resultado) : std::filesystem::path(),
                             ctx.porta)) {
        return kFalha;
    }
    MostrarResumo(ctx.saida, esc.fObj, esc, 0, sa, false);
    return kSucesso;
}

}  // namespace qzt::cli

// The daily commands: a daily run from a vehicle schedule, and the evaluation
// of a saved daily schedule. Same steps, parameter files, messages and report
// files as the desktop application's daily commands.
#include <cctype>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "app/exato.h"
#include "base/aleatorio.h"
#include "base/datahora.h"
#include "base/tempo.h"
#include "cli/comandos.h"
#include "modelo/escdiaria.h"
#include "modelo/escdiaria_arquivo.h"
#include "modelo/grupos.h"
#include "modelo/progvei.h"
#include "otimizacao/colunas.h"
#include "otimizacao/saed.h"
#include "resultados/resultadoed.h"

namespace qzt::cli {

namespace {

// Shown only when the annealing run ends with FimSA::SemMovimento. ExecutarDiaria then returns
// kFalha before any schedule or report file is written.
constexpr const char* kMsgSemMovimento =
    "Nenhum movimento é possível nesta escala: ela não tem tarefas ou tem menos de duas tripulações!";

// Takes exactly one character, upper-cased, and maps it with TipoDiaDe, so "u" gives the same type
// as "U". An empty text, a longer text such as "UU", or a letter TipoDiaDe refuses all throw
// ErroUso. The cast to unsigned char keeps bytes above 127 inside the range std::toupper accepts.
TipoDia LerTipoDia(const std::string& t) {
    if (t.size() == 1) {
        const auto tipo = TipoDiaDe(static_cast<char>(std::toupper(static_cast<unsigned char>(t[0]))));
        if (tipo) return *tipo;
    }
    throw ErroUso("o tipo de dia deve ser U (dias úteis), D (domingos e feriados) ou S (sábados): " + t);
}

// Trims only spaces and tabs at both ends, so " 12 \t" gives "12". An empty or all-blank text
// gives an empty string, which LerGrupos refuses as an empty line.
std::string SemBrancos(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t");
    if (a == std::string::npos) return {};
    const size_t b = s.find_last_not_of(" \t");
    return s.substr(a, b - a + 1);
}

}  // namespace

// The lines of each --grupo, checked for what can be checked before reading.
std::vector<std::vector<std::string>> LerGrupos(const Opcoes& op) {
    const std::vector<std::string> valores = op.Valores("--grupo");
    // The count is checked before any value is parsed, so too many --grupo options fail even if
    // each one is well formed.
    if (static_cast<int>(valores.size()) > kMaxGrupos) throw ErroUso(kMsgDecimoGrupo);
    std::vector<std::vector<std::string>> grupos;
    // Shared by every group, so a line repeated inside one group or placed in two groups throws
    // ErroUso.
    std::set<std::string> vistas;
    for (const std::string& v : valores) {
        std::vector<std::string> linhas;
        size_t ini = 0;
        // Splits one --grupo value on commas and trims each piece, so "10, 20" gives {"10","20"}.
        // A doubled or trailing comma, as in "10,,20" or "10,", yields an empty piece and throws.
        // When fim is npos, substr takes the rest of the text and the loop ends after that piece.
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
    // The ".0" suffix comes first and the known lines are listed after it. Every requested line is
    // checked before AplicarGrupo runs, so an unknown line throws before any group is applied,
    // though the suffix step has already changed esc.
    SufixarGrupoZero(esc);
    const std::vector<std::string> linhas = ListarLinhas(esc);
    const std::set<std::string> existentes(linhas.begin(), linhas.end());
    for (const auto& g : grupos) {
        for (const auto& l : g) {
            if (!existentes.count(l)) throw ErroUso("a linha " + l + " de --grupo não ocorre na escala");
        }
    }
    // Group numbers follow --grupo order: the first option is group 1, the second group 2, and so
    // on.
    int numero = 1;
    for (const auto& g : grupos) AplicarGrupo(esc, g, numero++);
}

// Loads the parameters, then the schedule, then applies the groups. A false from either loader
// returns false before grouping, and AgruparLinhas can still throw ErroUso. The schedule is not
// evaluated here, so callers run AvaliarEscala themselves.
bool LerEscDiariaAgrupada(const std::string& esd, const std::vector<std::vector<std::string>>& grupos,
                          PortaMensagens& porta, TParQztED& par, TPesosED& pesos, TEscDiaria& esc) {
    if (!CarregarParametros(porta, par, pesos)) return false;
    if (!LerEscDiaria(esc, esd, porta)) return false;
    AgruparLinhas(esc, grupos);
    return true;
}

namespace {

void MostrarResumo(std::ostream& o, int64_t fObjInicial, const TEscDiaria& esc, int64_t iteracoes,
                   const TSimAnn& sa, bool interrompido) {
    // sa.tExec is scaled by kSegundosPorDia to get seconds for the rate, while TextoSegundos takes
    // tExec unscaled. For example, 50000 iterations over 2.5 s print 20000. With zero seconds the
    // rate prints 0 instead of dividing. The evaluation command passes 0 iterations.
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

// What `--metodo exato` adds: its settings, read before any file.
struct MetodoDiaria {
    // True only when --metodo is exactly "exato"; a missing option or "sa" leaves the annealing
    // alone.
    bool exato = false;
    // Keeps its defaults unless --tempo-limite, --somente-validas or --linhas is given.
    OpcoesExato opcoes;
};

MetodoDiaria LerMetodo(const Opcoes& op) {
    MetodoDiaria m;
    const std::string* metodo = op.Valor("--metodo");
    // Any --metodo other than sa or exato is refused before the dependent options are looked at.
    if (metodo != nullptr && *metodo != "sa" && *metodo != "exato") {
        throw ErroUso("o método deve ser sa ou exato: " + *metodo);
    }
    m.exato = metodo != nullptr && *metodo == "exato";
    const std::string* limite = op.Valor("--tempo-limite");
    // --tempo-limite and --somente-validas are errors without the exact method, even though they
    // would only tune it.
    if (!m.exato && (limite != nullptr || op.Valor("--somente-validas") != nullptr)) {
        throw ErroUso("--tempo-limite e --somente-validas valem só com --metodo exato");
    }
    if (limite != nullptr) {
        int32_t s = 0;
        // The limit is whole seconds from 1 to 86400. For example, "600" sets 600, while "0",
        // "90000" or "1.5" throw.
        if (!TentarTextoParaInteiro(*limite, s) || s < 1 || s > 86400) {
            throw ErroUso("o tempo limite deve ser um número inteiro de segundos entre 1 e 86400: " + *limite);
        }
        m.opcoes.tempoLimite = s;
    }
    // Only the option's presence counts here; its value is never read.
    m.opcoes.somenteValidas = op.Valor("--somente-validas") != nullptr;
    if (const std::string* linhas = op.Valor("--linhas"); linhas != nullptr) {
        if (!m.exato) throw ErroUso("--linhas vale só com --metodo exato");
        int32_t l = 0;
        // --linhas accepts 1 to kMaxLinhasExato and is likewise refused without --metodo exato.
        if (!TentarTextoParaInteiro(*linhas, l) || l < 1 || l > kMaxLinhasExato) {
            throw ErroUso("o número de linhas de execução deve ser um inteiro entre 1 e " +
                          std::to_string(kMaxLinhasExato) + ": " + *linhas);
        }
        m.opcoes.linhas = l;
    }
    return m;
}

// Progress of the exact method on the error stream, at most once a second.
class ObservadorExatoCli : public ObservadorExato {
public:
    explicit ObservadorExatoCli(std::ostream& erro) : erro_(erro) {}
    void Progresso(int64_t incumbente, int64_t limite, double gap, double segundos) override {
        // ultimo_ starts at -1, so the first report prints. After that, a report prints only a
        // full second after the last printed one. For example, reports at 0.2, 0.9 and 1.3 s print
        // at 0.2 and 1.3.
        if (segundos - ultimo_ < 1.0) return;
        ultimo_ = segundos;
        char g[32];
        std::snprintf(g, sizeof g, "%.4f", gap);
        erro_ << "exato: melhor " << incumbente << ", limite " << limite << ", gap " << g << ", tempo "
              << static_cast<int64_t>(segundos) << " s\n"
              << std::flush;
    }
    // Turns a pending interrupt request into sa_->interromper = 1. sa_ must be set before the
    // solver calls this, as ExecutarDiaria does right after construction.
    void ProcessarEventos() override {
        if (GuardaInterrupcao::Pedida()) sa_->interromper = 1;
    }
    TSimAnn* sa_ = nullptr;

private:
    std::ostream& erro_;
    double ultimo_ = -1;
};

}  // namespace

// Every option is parsed, and every ErroUso thrown, before any file is read.
int ExecutarDiaria(const Opcoes& op, Contexto& ctx) {
    const std::string& vei = op.Obrigatoria("--vei");
    const TipoDia tipoDia = LerTipoDia(op.Obrigatoria("--tipo"));
    const auto grupos = LerGrupos(op);
    const std::string* saida = op.Valor("--saida");
    const std::string* resultado = op.Valor("--resultado");
    const std::string* semente = op.Valor("--semente");
    const uint64_t valorSemente = semente ? LerSemente(*semente) : 0;
    const MetodoDiaria metodo = LerMetodo(op);

    TParQztED par;
    TPesosED pesos;
    TSimAnn sa;
    if (!CarregarParametros(ctx.porta, par, pesos, sa)) return kFalha;
    // The seed is applied after the parameters load and before the initial schedule is built, so
    // the random deal in MontarEscalaInicial follows it.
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
    // Groups are applied before the first evaluation, so fObjInicial already reflects the grouped
    // lines.
    AgruparLinhas(esc, grupos);
    AvaliarEscala(esc, par, pesos);
    const int64_t fObjInicial = esc.fObj;

    // The run window: reset the run state, run once (no reheat offer).
    sa.Reiniciar();
    ObservadorCli obs(ctx.erro);
    obs.AcompanharInterrupcao(&sa);
    ResultadoSAED r;
    {
        // This guard lives only for the annealing call; the exact step creates its own guard.
        GuardaInterrupcao guarda;
        r = ExecutarSAED(sa, par, pesos, esc, obs);
    }
    if (r.fim == FimSA::SemMovimento) {
        ctx.porta.Erro(kMsgSemMovimento);
        return kFalha;
    }

    // The exact method starts from the annealing's schedule. A run that
    // fails leaves that schedule, which is still saved; the exit status then
    // says the run failed.
    ResultadoExato exato;
    bool exatoFalhou = false;
    // The exact method runs only when the annealing was not interrupted; otherwise the annealing's
    // schedule is saved as is.
    if (metodo.exato && r.fim != FimSA::Interrompido) {
        ObservadorExatoCli obsExato(ctx.erro);
        obsExato.sa_ = &sa;
        GuardaInterrupcao guarda;
        exato = ExecutarComandoExato(par, pesos, esc, sa, metodo.opcoes, &obsExato, ctx.porta);
        exatoFalhou = !exato.ok;
        // An interrupted exact run is reported through r.fim, so the summary prints interrompido:
        // true.
        if (exato.interrompido) r.fim = FimSA::Interrompido;
    }

    // Without --saida an empty path is passed on to GravarEscDiaria.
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
    if (metodo.exato) {
        char gap[32];
        std::snprintf(gap, sizeof gap, "%.6f", exato.gap);
        ctx.saida << "metodo: exato\n"
                  << "fObjSA: " << exato.fObjInicial << "\n"
                  << "limiteInferior: " << exato.limiteInferior << "\n"
                  << "gap: " << gap << "\n"
                  << "limiteProvado: " << (exato.limiteProvado ? "true" : "false") << "\n"
                  << "segundosExato: " << TextoSegundos(exato.segundos / kSegundosPorDia) << "\n"
                  << "colunas: " << exato.colunas << "\n";
        // A negative time prints "-". Other times are divided by kSegundosPorDia because
        // TextoSegundos takes the same unit as sa.tExec.
        auto quando = [](double s) { return s < 0 ? std::string("-") : TextoSegundos(s / kSegundosPorDia); };
        ctx.saida << "segundosGap1: " << quando(exato.segundosGap1) << "\n"
                  << "segundosGap05: " << quando(exato.segundosGap05) << "\n";
    }
    // A failed exact run still saves the schedule and report, but the exit status is kFalha.
    return exatoFalhou ? kFalha : kSucesso;
}

int ExecutarAvaliarDiaria(const Opcoes& op, Contexto& ctx) {
    const std::string& esd = op.Obrigatoria("--esd");
    const auto grupos = LerGrupos(op);
    const std::string* resultado = op.Valor("--resultado");

    TEscDiaria esc;
    // Both lambdas share esc by reference. The first reads, groups and evaluates it. The second
    // writes the report and prints a summary whose initial and final fObj are equal, with 0
    // iterations and no interruption.
    return AvaliarEscalaLida<TParQztED, TPesosED>(
        ctx.porta,
        [&](const TParQztED& par, const TPesosED& pesos) {
            if (!LerEscDiaria(esc, esd, ctx.porta)) return false;
            AgruparLinhas(esc, grupos);
            AvaliarEscala(esc, par, pesos);
            return true;
        },
        [&](const TParQztED& par, const TPesosED& pesos, const TSimAnn& sa) {
            TResultadoED res;
            res.Calcular(esc, par, sa);
            if (!res.GravarRelatorio(esc, par, pesos, sa, Caminho(resultado), ctx.porta)) return false;
            MostrarResumo(ctx.saida, esc.fObj, esc, 0, sa, false);
            return true;
        });
}

}  // namespace qzt::cli

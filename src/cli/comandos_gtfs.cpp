// The commands of the exchange formats: a vehicle schedule from a GTFS feed,
// and a daily schedule or monthly roster as a spreadsheet.
#include <ostream>
#include <string>
#include <vector>

#include "base/texto.h"
#include "base/tempo.h"
#include "cli/comandos.h"
#include "exportacao/exportacao.h"
#include "importacao/escritavei.h"
#include "importacao/gtfs.h"
#include "modelo/arqescmensal.h"
#include "modelo/escdiaria_arquivo.h"
#include "modelo/progvei.h"

namespace qzt::cli {

namespace {

// Reads an optional non-negative integer. It is also used for --raio and --velocidade. A missing
// option returns padrao, the OpcoesGtfs default. A value outside 0..maximo, such as --raio 6000,
// throws ErroUso.
int32_t Minutos(const Opcoes& op, const char* nome, int32_t padrao, int32_t maximo) {
    const std::string* v = op.Valor(nome);
    if (!v) return padrao;
    int32_t n = 0;
    if (!TentarTextoParaInteiro(*v, n) || n < 0 || n > maximo) {
        throw ErroUso(std::string("o valor de ") + nome + " deve ser um inteiro de 0 a " + std::to_string(maximo) +
                      ": " + *v);
    }
    return n;
}

// Splits on commas without trimming, so "a, b" keeps " b" with its space. An empty item, as in
// "a,,b" or a trailing comma, throws.
std::vector<std::string> Lista(const std::string& texto) {
    std::vector<std::string> r;
    size_t ini = 0;
    for (;;) {
        const size_t fim = texto.find(',', ini);
        const std::string item = texto.substr(ini, fim == std::string::npos ? std::string::npos : fim - ini);
        if (item.empty()) throw ErroUso("rota vazia em --rotas " + texto);
        r.push_back(item);
        if (fim == std::string::npos) return r;
        ini = fim + 1;
    }
}

}  // namespace

int ExecutarImportarGtfs(const Opcoes& op, Contexto& ctx) {
    OpcoesGtfs og;
    og.feed = op.Obrigatoria("--feed");
    og.data = op.Obrigatoria("--data");
    const std::string& saida = op.Obrigatoria("--saida");
    // The date is checked before any other optional setting is read.
    if (!DataValida(og.data)) throw ErroUso("a data deve ser uma data real AAAA-MM-DD: " + og.data);
    if (const std::string* r = op.Valor("--rotas")) og.rotas = Lista(*r);
    if (const std::string* p = op.Valor("--pontos")) {
        if (*p == "terminais") {
            og.pontos = PontosRendicao::Terminais;
        } else if (*p == "horarios") {
            og.pontos = PontosRendicao::TodosHorarios;
        } else {
            throw ErroUso("--pontos deve ser terminais ou horarios: " + *p);
        }
    }
    og.raioMetros = Minutos(op, "--raio", og.raioMetros, 5000);
    og.minutosSaida = Minutos(op, "--saida-garagem", og.minutosSaida, 600);
    og.minutosRecolhida = Minutos(op, "--recolhida", og.minutosRecolhida, 600);
    og.intervaloGaragem = Minutos(op, "--intervalo-garagem", og.intervaloGaragem, 10000);
    if (const std::string* b = op.Valor("--blocos")) {
        if (*b == "feed") {
            og.blocos = ModoBlocos::Feed;
        } else if (*b == "otimizar") {
            og.blocos = ModoBlocos::Otimizar;
        } else {
            throw ErroUso("--blocos deve ser feed ou otimizar: " + *b);
        }
    }
    og.esperaMinima = Minutos(op, "--espera-minima", og.esperaMinima, 600);
    og.deslocamentoMaximo = Minutos(op, "--deslocamento-max", og.deslocamentoMaximo, 600);
    og.velocidadeKmh = Minutos(op, "--velocidade", og.velocidadeKmh, 200);
    // Minutos accepts 0, so a speed of 0 is refused here. The message names 0 because that is the
    // only value that can reach this line.
    if (og.velocidadeKmh < 1) throw ErroUso("o valor de --velocidade deve ser um inteiro de 1 a 200: 0");

    ProgramacaoImportada prog;
    if (!ImportarGtfs(og, prog, ctx.porta)) return kFalha;
    for (const std::string& a : prog.avisos) ctx.porta.Aviso(a, false);
    // The file must be one that the vehicle schedule reader takes: with the
    // crew change time of the parameters of --pasta, or, without them, with
    // the cut that gives the fewest tasks (only what is refused anyway).
    TParQztED par;
    {
        // Parameters are read through a porta that records messages instead of showing them. If
        // the read fails, tTTrip becomes kMinutosMaximoArquivo, which is the fallback cut.
        PortaGravadora calada;
        if (!par.LerPar(calada)) par.tTTrip = kMinutosMaximoArquivo;
    }
    TProgVei progVei;
    // progVei is built only to check that the vehicle schedule reader will take the file;
    // GravarVei writes from prog.
    if (!MontarProgVei(prog, par, progVei, ctx.porta)) return kFalha;
    // The long-task warning is given only when real parameters were read, since the fallback sets
    // tTTrip to the maximum.
    if (par.tTTrip < kMinutosMaximoArquivo) {
        const std::string longas = AvisoTarefasLongas(prog, progVei, par);
        if (!longas.empty()) ctx.porta.Aviso(longas, false);
    }
    if (!GravarVei(prog, saida, ctx.porta)) return kFalha;
    size_t registros = 0;
    // Counts every record across all vehicles.
    for (const VeiculoVei& v : prog.veiculos) registros += v.registros.size();
    ctx.saida << "data: " << prog.data << "\n"
              << "veiculos: " << prog.veiculos.size() << "\n"
              << "blocos: " << prog.blocos << "\n"
              << "viagens: " << prog.viagens << "\n"
              << "registros: " << registros << "\n"
              << "pontos: " << prog.pontos.size() << "\n"
              << "frota: " << prog.frota << "\n"
              << "deslocamento: " << prog.deslocamento << "\n"
              << "linhas: " << prog.linhas.size() << "\n";
    // Names come from the feed: escaped like every message, and on one line.
    auto nome = [](const std::string& s) {
        // Escapes control characters the same way as messages, then turns newlines, carriage
        // returns and tabs into spaces, so each feed line prints on one output line.
        std::string r = EscaparControles(s);
        for (char& c : r) {
            if (c == '\n' || c == '\r' || c == '\t') c = ' ';
        }
        return r;
    };
    for (const LinhaImportada& l : prog.linhas) {
        ctx.saida << "linha." << l.numero << ": " << nome(l.routeId) << " | " << nome(l.nomeCurto) << " | "
                  << nome(l.nomeLongo) << "\n";
    }
    return kSucesso;
}

int ExecutarExportar(const Opcoes& op, Contexto& ctx) {
    const std::string* esd = op.Valor("--esd");
    const std::string* aux = op.Valor("--aux");
    const std::string& saida = op.Obrigatoria("--saida");
    // Comparing the two presence flags catches both the case where both options are given and the
    // case where neither is.
    if ((esd != nullptr) == (aux != nullptr)) throw ErroUso("dê --esd ou --aux (um dos dois)");
    if (!ExtensaoExportavel(saida)) throw ErroUso("--saida deve terminar em .csv ou .xlsx: " + saida);
    // Groups are parsed even with --aux, so their own errors are reported before the --aux
    // conflict is.
    const auto grupos = LerGrupos(op);
    if (aux && !grupos.empty()) throw ErroUso("--grupo vale só com --esd");

    std::vector<Planilha> planilhas;
    if (esd) {
        TParQztED par;
        TPesosED pesos;
        TEscDiaria esc;
        if (!LerEscDiariaAgrupada(*esd, grupos, ctx.porta, par, pesos, esc)) return kFalha;
        // Needed because LerEscDiariaAgrupada does not evaluate the schedule it reads.
        AvaliarEscala(esc, par, pesos);
        planilhas = PlanilhasDiarias(esc, &par);
        ctx.saida << "tripulacoes: " << esc.tripulacoes.size() << "\n"
                  << "tarefas: " << ContarTarefas(esc) << "\n"
                  << "fObj: " << esc.fObj << "\n";
    } else {
        TParQztEM par;
        TPesosEM pesos;
        TEscMensal esc;
        TEstruturaMes estMes;
        if (!LerAuxComParametros(*aux, ctx.porta, par, pesos, esc, estMes)) return kFalha;
        Avaliar(esc, estMes, par, pesos);
        planilhas = PlanilhasMensais(esc, estMes);
        ctx.saida << "tripulacoes: " << esc.tripulacoes.size() << "\n"
                  << "fObj: " << esc.fObj << "\n";
    }
    if (!Exportar(planilhas, saida, ctx.porta)) return kFalha;
    // A CSV output counts as a single sheet whatever planilhas holds. linhasPlanilha counts the
    // rows of the first sheet only.
    ctx.saida << "planilhas: " << (ExtensaoCsv(saida) ? size_t{1} : planilhas.size()) << "\n"
              << "linhasPlanilha: " << planilhas.front().linhas.size() << "\n";
    return kSucesso;
}

}  // namespace qzt::cli

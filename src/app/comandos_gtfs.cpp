/*
 * Moves schedules in and out of exchange formats. ImportarGtfsComoProgVei replaces the
 * application's progVei with a GTFS import and then sets the same state a .vei read sets.
 * SalvarComoVei writes an imported schedule as .vei. The two spreadsheet exports build their
 * sheets and share the local Exportar. It asks for a path, completes the extension from the chosen
 * filter, writes the file and reports success. Every command returns false when the user cancels
 * or writing fails.
 */
#include "app/comandos_gtfs.h"

#include "importacao/escritavei.h"
#include "modelo/escdiaria_arquivo.h"
#include "modelo/progvei.h"

namespace qzt {

namespace {

bool Exportar(const std::vector<Planilha>& planilhas, const std::string& sugestao, PortaJanelas& janelas,
              PortaMensagens& porta) {
    int filtro = 1;
    const auto escolhido = janelas.EscolherArquivoSalvarComo(kFiltroExportar, filtro, sugestao);
    if (!escolhido) return false;
    std::filesystem::path caminho = *escolhido;
    // A name without an exportable extension gets one from the filter. For example, "escala" under
    // filter 2 becomes "escala.xlsx", and under any other filter "escala.csv".
    if (!ExtensaoExportavel(caminho)) caminho += filtro == 2 ? ".xlsx" : ".csv";
    if (!qzt::Exportar(planilhas, caminho, porta)) return false;
    porta.Informacao(kMsgPlanilhaGravada);
    return true;
}

}  // namespace

namespace {
// Picks the singular only for exactly one: "1 tarefa", "0 tarefas", "3 tarefas".
std::string Quantos(size_t n, const char* um, const char* varios) {
    return std::to_string(n) + " " + (n == 1 ? um : varios);
}
}  // namespace

std::string MsgGtfsImportado(const ProgramacaoImportada& prog, size_t nTarefas) {
    return "A programação de veículos foi importada do feed GTFS: " +
           Quantos(prog.veiculos.size(), "veículo", "veículos") + ", " +
           Quantos(static_cast<size_t>(prog.viagens), "viagem", "viagens") + ", " +
           Quantos(prog.pontos.size(), "ponto de rendição", "pontos de rendição") + ", " +
           Quantos(nTarefas, "tarefa", "tarefas") + ". Frota: " +
           Quantos(static_cast<size_t>(prog.frota), "veículo", "veículos") + "; deslocamento entre pontos: " +
           std::to_string(prog.deslocamento) + " min.";
}

bool ImportarGtfsComoProgVei(TAplicacao& app, const OpcoesGtfs& opcoes, ProgramacaoImportada& prog) {
    // The old state is cleared before importing, so a refused feed leaves progVei empty and
    // progVeiLida false. `prog` stays untouched because only `nova` is filled until the final
    // move.
    LiberarProgVei(app.progVei);
    app.progVei = std::make_unique<TProgVei>();
    app.progVeiLida = false;
    ProgramacaoImportada nova;
    if (!ImportarGtfs(opcoes, nova, app.mensagens)) return false;
    if (!MontarProgVei(nova, *app.parQztED, *app.progVei, app.mensagens)) return false;
    OrdenarPorDuracao(app.progVei->tarefas);
    // Messages come in a fixed order: the import warnings, then the long-task warning, then the
    // summary.
    for (const std::string& a : nova.avisos) app.mensagens.Aviso(a);
    const std::string longas = AvisoTarefasLongas(nova, *app.progVei, *app.parQztED);
    if (!longas.empty()) app.mensagens.Aviso(longas);
    app.mensagens.Informacao(MsgGtfsImportado(nova, app.progVei->tarefas.size()));
    app.progVeiLida = true;
    app.fonteTarefas = opcoes.feed;
    prog = std::move(nova);
    return true;
}

bool SalvarComoVei(const ProgramacaoImportada& prog, PortaJanelas& janelas, PortaMensagens& porta) {
    int filtro = 1;
    const auto escolhido = janelas.EscolherArquivoSalvarComo(kFiltroVei, filtro, NomeVeiSugerido(prog));
    if (!escolhido) return false;
    std::filesystem::path caminho = *escolhido;
    // The .vei extension is added only under the first filter; under the other filter the name
    // stays as typed.
    if (filtro == 1 && caminho.extension() != ".vei") caminho += ".vei";
    if (!GravarVei(prog, caminho, porta)) return false;
    porta.Informacao(kMsgVeiGravado);
    return true;
}

bool ExportarEscDiaria(const TEscDiaria& esc, PortaJanelas& janelas, PortaMensagens& porta, const TParQztED* par) {
    // The suggested name is the stem of the day type's schedule file name.
    return Exportar(PlanilhasDiarias(esc, par), std::filesystem::path(NomeArquivoEscala(esc.tipoDia)).stem().string(), janelas,
                    porta);
}

bool ExportarEscMensal(const TEscMensal& esc, const TEstruturaMes& estMes, PortaJanelas& janelas,
                       PortaMensagens& porta) {
    return Exportar(PlanilhasMensais(esc, estMes), "EscM", janelas, porta);
}

}  // namespace qzt

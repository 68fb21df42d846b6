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
    if (!ExtensaoExportavel(caminho)) caminho += filtro == 2 ? ".xlsx" : ".csv";
    if (!qzt::Exportar(planilhas, caminho, porta)) return false;
    porta.Informacao(kMsgPlanilhaGravada);
    return true;
}

}  // namespace

std::string MsgGtfsImportado(const ProgramacaoImportada& prog, size_t nTarefas) {
    return "A programação de veículos foi importada do feed GTFS: " + std::to_string(prog.veiculos.size()) +
           " veículos, " + std::to_string(prog.viagens) + " viagens, " + std::to_string(prog.pontos.size()) +
           " pontos de rendição, " + std::to_string(nTarefas) + " tarefas.";
}

bool ImportarGtfsComoProgVei(TAplicacao& app, const OpcoesGtfs& opcoes, ProgramacaoImportada& prog) {
    LiberarProgVei(app.progVei);
    app.progVei = std::make_unique<TProgVei>();
    app.progVeiLida = false;
    ProgramacaoImportada nova;
    if (!ImportarGtfs(opcoes, nova, app.mensagens)) return false;
    if (!MontarProgVei(nova, *app.parQztED, *app.progVei, app.mensagens)) return false;
    OrdenarPorDuracao(app.progVei->tarefas);
    for (const std::string& a : nova.avisos) app.mensagens.Aviso(a);
    app.mensagens.Informacao(MsgGtfsImportado(nova, app.progVei->tarefas.size()));
    app.progVeiLida = true;
    app.fonteTarefas = opcoes.feed;
    prog = std::move(nova);
    return true;
}

bool SalvarComoVei(const ProgramacaoImportada& prog, PortaJanelas& janelas, PortaMensagens& porta) {
    int filtro = 1;
    const auto escolhido = janelas.EscolherArquivoSalvar(kFiltroVei, filtro);
    if (!escolhido) return false;
    std::filesystem::path caminho = *escolhido;
    if (filtro == 1 && caminho.extension() != ".vei") caminho += ".vei";
    if (!GravarVei(prog, caminho, porta)) return false;
    porta.Informacao(kMsgVeiGravado);
    return true;
}

bool ExportarEscDiaria(const TEscDiaria& esc, PortaJanelas& janelas, PortaMensagens& porta, const TParQztED* par) {
    return Exportar(PlanilhasDiarias(esc, par), std::filesystem::path(NomeArquivoEscala(esc.tipoDia)).stem().string(), janelas,
                    porta);
}

bool ExportarEscMensal(const TEscMensal& esc, const TEstruturaMes& estMes, PortaJanelas& janelas,
                       PortaMensagens& porta) {
    return Exportar(PlanilhasMensais(esc, estMes), "EscM", janelas, porta);
}

}  // namespace qzt

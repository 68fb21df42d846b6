/*
 * Turns the daily schedule into the rows of the crew and task grids, using each crew's figures
 * from its last evaluation. It also runs the save-as and view flows for the schedule and for its
 * result report. Saves go through SalvarComo, which gets a name from the dialog, gives it the
 * extension of the chosen filter with NomeComExtensao, has a writer callback write it and shows
 * the message only after a successful write. Views write at the default place (an empty path) and
 * then open the file under results with its associated application. DescricaoEscDiaria hands these
 * to the generic run window as callbacks that hold references.
 */
#include "app/escdiaria_janela.h"

#include "app/comandos_gtfs.h"
#include "base/arquivos.h"
#include "base/tempo.h"
#include "modelo/escdiaria_arquivo.h"
#include "modelo/grupos.h"
#include "otimizacao/saed.h"
#include "resultados/resultadoed.h"

namespace qzt {

// Built once, on the first call, and returned by reference. Its 15 entries must stay in step with
// each row of LinhasTripulacoes: the label column plus the 14 figures the lambda below gives.
const std::vector<std::string>& CabecalhosTripulacoes() {
    static const std::vector<std::string> c = {
        "", "N° de tarefas", "F. acum. total", "T. total trab.", "T. ocioso", "H. extra", "T. de sobrep.",
        "D.Pegada", "N° trocas veíc.", "N° trocas linha proib.", "N° trocas linha perm.", "N° trocas pto proib.",
        "N° trocas pto perm.", "T. entre jornadas", "Função obj.",
    };
    return c;
}

LinhasGrade LinhasTripulacoes(const TEscDiaria& esc) {
    // Times go through MinutosParaTexto and counts are shown as plain numbers. duplaPegada shows
    // "Sim" only when it equals 1; any other value shows "Não".
    return LinhasNumeradas(esc.tripulacoes, "Tripulação: ", [](const auto& t) -> std::vector<std::string> {
        return {
            std::to_string(t->nTarefas),
            MinutosParaTexto(t->fAcuTotal),
            MinutosParaTexto(t->tTrab),
            MinutosParaTexto(t->tOcioso),
            MinutosParaTexto(t->hExtra),
            MinutosParaTexto(t->tSobrep),
            t->duplaPegada == 1 ? "Sim" : "Não",
            std::to_string(t->nTVei),
            std::to_string(t->nTLPro),
            std::to_string(t->nTLPer),
            std::to_string(t->nTPPro),
            std::to_string(t->nTPPer),
            MinutosParaTexto(t->tEntreJorn),
            std::to_string(t->custo),
        };
    });
}

const std::vector<std::string>& CabecalhosTarefas() {
    static const std::vector<std::string> c = {
        "", "N° do veículo", "Hor. inicial", "Hor. final", "Pto. inicial", "Pto. final", "F. acumulada",
        "L. inicial", "L. final",
    };
    return c;
}

LinhasGrade LinhasTarefas(const TTripED& trip) {
    LinhasGrade linhas = LinhasNumeradas(trip.tarefas, "Tarefa: ", [](const auto& t) -> std::vector<std::string> {
        return {
            std::to_string(t->nVei),
            MinutosParaTexto(t->hIni),
            MinutosParaTexto(t->hFim),
            std::to_string(t->pIni),
            std::to_string(t->pFim),
            std::to_string(t->fAcu),
            LinhaDoRotulo(t->lIni),
            LinhaDoRotulo(t->lFim),
        };
    });
    // The virtual row runs from the end of the last real task to hFimTV, and a crew that has no
    // tasks starts it at 0. Its nine cells match the nine headings, with the placeholder text in
    // each column that has no value.
    if (trip.hFimTV != 0) {
        const std::string virtual_ = "T. virtual!";
        const int32_t inicio = trip.tarefas.empty() ? 0 : trip.tarefas.back()->hFim;
        linhas.push_back({"Tarefa virtual!", virtual_, MinutosParaTexto(inicio), MinutosParaTexto(trip.hFimTV),
                          virtual_, virtual_, virtual_, virtual_, virtual_});
    }
    return linhas;
}

std::filesystem::path NomeComExtensao(const std::filesystem::path& escolhido, int indiceFiltro,
                                      const char* extPrimeiro, const char* extOutro) {
    std::string nome = escolhido.string();
    // Any three-character extension is dropped, whatever it is. "plano.csv" with filter 1 and
    // ".esd" gives "plano.esd", and "plano.txt" with filter 2 stays "plano.txt". "plano.html"
    // keeps its suffix and gives "plano.html.esd". The size check keeps the index inside names
    // shorter than four characters.
    if (nome.size() >= 4 && nome[nome.size() - 4] == '.') nome.resize(nome.size() - 4);
    nome += indiceFiltro == 1 ? extPrimeiro : extOutro;
    return std::filesystem::path(nome);
}

bool SalvarComo(const char* filtro, const char* extPrimeiro, const char* extOutro,
                const std::function<bool(const std::filesystem::path&)>& gravar, const char* sucesso,
                PortaJanelas& janelas, PortaMensagens& porta, const std::string& sugestao) {
    // Starts at the first filter, so when the dialog leaves it at 1 the name gets extPrimeiro.
    int indice = 1;
    const auto escolhido = janelas.EscolherArquivoSalvarComo(filtro, indice, sugestao);
    if (!escolhido) return false;
    if (!gravar(NomeComExtensao(*escolhido, indice, extPrimeiro, extOutro))) return false;
    porta.Informacao(sucesso);
    return true;
}

std::string SugestaoDeNome(const std::string& relatorio, const char* extensao) {
    // stem drops both the folder and the last extension, so "Resultados/EsDU.txt" gives "EsDU"
    // before the new extension is appended.
    return std::filesystem::path(relatorio).stem().string() + extensao;
}

void VisualizarArquivo(const std::function<bool(const std::filesystem::path&)>& gravar, std::string_view nome,
                       PortaJanelas& janelas) {
    // The file opened is found by nome, not by what gravar reports. So nome must name the file the
    // writer puts under results when it is given an empty path.
    if (gravar({})) janelas.AbrirComAplicacaoAssociada(CaminhoResultados(nome));
}

namespace {

// Computes the result statistics of `esc` and writes its report at the path
// given (empty: the default place).
auto GravadorResultadoED(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos, const TSimAnn& sa,
                         PortaMensagens& porta) {
    // Everything is captured by reference, so the returned callable may only be used while its
    // arguments live; the two functions below use it at once. The statistics are computed again on
    // each call, so the report follows the schedule as it is when written.
    return [&esc, &par, &pesos, &sa, &porta](const std::filesystem::path& nome) {
        TResultadoED res;
        res.Calcular(esc, par, sa);
        return res.GravarRelatorio(esc, par, pesos, sa, nome, porta);
    };
}

}  // namespace

// The suggested name is the stem of the day type's report with ".esd". The writer receives the
// path only after its extension has been set.
bool SalvarEscDiaria(const TEscDiaria& esc, PortaJanelas& janelas, PortaMensagens& porta) {
    return SalvarComo(
        kFiltroSalvarEsd, ".esd", ".txt",
        [&](const std::filesystem::path& nome) { return GravarEscDiaria(esc, nome, porta); }, kMsgEscSalva, janelas,
        porta, SugestaoDeNome(NomeArquivoEscala(esc.tipoDia), ".esd"));
}

void VisualizarEscDiaria(const TEscDiaria& esc, PortaJanelas& janelas, PortaMensagens& porta) {
    if (!GravarEscDiaria(esc, {}, porta)) return;
    janelas.AbrirComAplicacaoAssociada(CaminhoResultados(NomeArquivoEscala(esc.tipoDia)));
}

bool SalvarResultadoED(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos, const TSimAnn& sa,
                       PortaJanelas& janelas, PortaMensagens& porta) {
    return SalvarComo(kFiltroSalvarRed, ".red", ".txt", GravadorResultadoED(esc, par, pesos, sa, porta), kMsgResSalvo,
                      janelas, porta, SugestaoDeNome(NomeRelatorioED(esc.tipoDia), ".red"));
}

void VisualizarResultadoED(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos, const TSimAnn& sa,
                           PortaJanelas& janelas, PortaMensagens& porta) {
    VisualizarArquivo(GravadorResultadoED(esc, par, pesos, sa, porta), NomeRelatorioED(esc.tipoDia), janelas);
}

DescricaoJanelaExecucao DescricaoEscDiaria(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                                           TSimAnn& sa, PortaJanelas& janelas, PortaMensagens& porta) {
    DescricaoJanelaExecucao d;
    d.Nomear("FrmEscDiaria", "Escala diária das tripulações", "BBtnAltED", "MItExTarefas",
             "Exibir tarefas da tripulação", "PgBEscDiaria", "TmrEscDiaria", kMsgSalvarEscDiaria);
    // One width per heading of CabecalhosTripulacoes (15), in the same order.
    d.larguras = {80, 66, 71, 61, 58, 51, 66, 55, 80, 100, 108, 94, 94, 86, 72};
    d.largura = 629;
    d.altura = 425;
    d.cabecalhos = CabecalhosTripulacoes();
    // Each callback holds references to esc and the working objects, so those must outlive the
    // returned description. The rows and the objective are read again on every call, so they show
    // the schedule as it stands after a run or a re-evaluation.
    d.linhas = [&esc] { return LinhasTripulacoes(esc); };
    d.fObj = [&esc] { return esc.fObj; };
    d.nTripulacoes = [&esc] { return static_cast<int>(esc.tripulacoes.size()); };
    d.executar = [&esc, &par, &pesos, &sa](ObservadorSA& obs) {
        // Only r.fim and the iteration count reach the window; the schedule itself is read back
        // through the other callbacks.
        const ResultadoSAED r = ExecutarSAED(sa, par, pesos, esc, obs);
        return ExecucaoUnica{r.fim, r.iteracoes};
    };
    d.reavaliar = [&esc, &par, &pesos] { AvaliarEscala(esc, par, pesos); };
    d.salvarEsc = [&esc, &janelas, &porta] { return SalvarEscDiaria(esc, janelas, porta); };
    d.visualizarEsc = [&esc, &janelas, &porta] { VisualizarEscDiaria(esc, janelas, porta); };
    d.exportar = [&esc, &par, &janelas, &porta] { ExportarEscDiaria(esc, janelas, porta, &par); };
    // The result of the save is dropped here, so the window is not told whether the file was
    // written.
    d.salvarRes = [&esc, &par, &pesos, &sa, &janelas, &porta] {
        SalvarResultadoED(esc, par, pesos, sa, janelas, porta);
    };
    d.visualizarRes = [&esc, &par, &pesos, &sa, &janelas, &porta] {
        VisualizarResultadoED(esc, par, pesos, sa, janelas, porta);
    };
    return d;
}

}  // namespace qzt

/*
 * Builds the texts of the monthly roster window: the crew grid, the journey grid of one crew and
 * the message for holidays marked in another month. It also saves and views the roster and its
 * result report through the shared SalvarComo and VisualizarArquivo flows. Saving the roster
 * writes two files: the chosen name and an auxiliary file derived from it. DescricaoEscMensal
 * wires all of this into the generic run window. It captures the owning pointer of the roster
 * rather than the roster itself, so each callback acts on whatever roster that pointer holds when
 * it is called.
 */
#include "app/escmensal_janela.h"

#include "app/comandos_gtfs.h"
#include <cstdlib>

#include "base/arquivos.h"
#include "base/tempo.h"
#include "modelo/arqescmensal.h"
#include "otimizacao/saem.h"
#include "resultados/resultadoem.h"

namespace qzt {

std::string MsgFeriadosDeOutroMes(int32_t mesFer, int32_t anoFer, int32_t mes, int32_t ano) {
    // The months are named through NomeDoMes and the years shown as plain numbers: first the month
    // of the marked holidays, then the calendar's month.
    return "Os feriados marcados são de " + NomeDoMes(mesFer) + " de " + std::to_string(anoFer) +
           ", mas o calendário está em " + NomeDoMes(mes) + " de " + std::to_string(ano) +
           "! Volte ao mês dos feriados ou pressione Corrigir para marcá-los de novo.";
}

// Seven headings: the label column and the six figures of LinhasTripulacoesEM, in the same order.
const std::vector<std::string>& CabecalhosTripulacoesEM() {
    static const std::vector<std::string> c = {
        "", "Dif. do tempo médio trabalhado", "N° de troc. de tipos de pegada", "N° de jornadas diferentes",
        "Falta de tempo entre jornadas", "N° de trocas do per. de trabalho", "Função obj.",
    };
    return c;
}

LinhasGrade LinhasTripulacoesEM(const TEscMensal& esc) {
    return LinhasNumeradas(esc.tripulacoes, "Tripulação: ", [&esc](const auto& t) -> std::vector<std::string> {
        // The distance from the roster's average work time, computed in 64 bits so that the
        // subtraction cannot overflow. For example, tMedio 9000 with tTrab 8700 gives 300, and
        // tTrab 9300 gives 300 as well. The value is cast back to 32 bits for MinutosParaTexto.
        const int64_t dif = std::llabs(int64_t{esc.tMedio} - t->tTrab);
        return {
            MinutosParaTexto(static_cast<int32_t>(dif)),
            std::to_string(t->nTTP),
            std::to_string(t->nJD),
            MinutosParaTexto(t->tEntreJorn),
            std::to_string(t->nTPT),
            std::to_string(t->custo),
        };
    });
}

// Thirteen headings: the label, the number of days, the type, then the ten journey columns that
// LinhasJornadas either fills or marks "Folga".
const std::vector<std::string>& CabecalhosJornadas() {
    static const std::vector<std::string> c = {
        "",           "N° de dias", "Tipo",       "Pegada",     "Hor. inicial", "Hor. final", "T. de trabalho",
        "Horas extra", "L. inicial", "L. final", "V. inicial", "V. final",     "Ociosidade",
    };
    return c;
}

LinhasGrade LinhasJornadas(const TTripEM& trip, const TEstruturaMes& estMes) {
    return LinhasNumeradas(trip.dias, "Jornada: ", [&estMes](const TDias& d) {
        std::vector<std::string> l = {std::to_string(d.nDias), TextoTipoDia(d.tipo)};
        // Journeys are looked up in the list of the day type's group, so iJornada is an index into
        // that list only.
        const ListaJornadas& jornadas = estMes.Jornadas(GrupoDoTipo(d.tipo));
        // The negative test comes before the size_t cast, so -1 is caught as it stands. Any index
        // outside the list means a day off, and all ten columns are filled with "Folga" so the row
        // keeps the grid's width.
        if (d.iJornada < 0 || static_cast<size_t>(d.iJornada) >= jornadas.size()) {
            l.insert(l.end(), 10, "Folga");
        } else {
            const TJornada& j = *jornadas[static_cast<size_t>(d.iJornada)];
            // Line names are taken as stored, vehicles are shown as numbers and times go through
            // MinutosParaTexto.
            l.insert(l.end(), {j.pegada == TipoPegada::Simples ? "Simples" : "Dupla", MinutosParaTexto(j.hIni),
                               MinutosParaTexto(j.hFim), MinutosParaTexto(j.tTrab), MinutosParaTexto(j.hExtra),
                               j.lIni, j.lFim, std::to_string(j.vIni), std::to_string(j.vFim),
                               MinutosParaTexto(j.tOcioso)});
        }
        return l;
    });
}

namespace {

// Computes the result statistics of `esc` and writes its report at the path
// given (empty: the default place).
auto GravadorResultadoEM(TEscMensal& esc, const TParQztEM& par, const TPesosEM& pesos, const TSimAnn& sa,
                         PortaMensagens& porta) {
    // Captured by reference, so the callable is used at once by the two functions below. Unlike
    // the daily report, Calcular here takes no parameters and GravarRelatorio takes no roster.
    return [&esc, &par, &pesos, &sa, &porta](const std::filesystem::path& nome) {
        TResultadoEM res;
        res.Calcular(esc, sa);
        return res.GravarRelatorio(par, pesos, sa, nome, porta);
    };
}

}  // namespace

bool SalvarEscMensal(const TEscMensal& esc, const TEstruturaMes& estMes, PortaJanelas& janelas,
                     PortaMensagens& porta) {
    // The report and the auxiliary file beside it (same name, ".aux"), as one save.
    return SalvarComo(
        kFiltroSalvarEsm, ".esm", ".txt",
        [&](const std::filesystem::path& nome) {
            // The auxiliary name comes from the final report name, which by now always ends in a
            // four-character extension. So "escala.esm" and "escala.txt" both give "escala.aux".
            return GravarEscMensal(esc, estMes, nome, NomeComExtensao(nome, 1, ".aux", ".aux"), porta);
        },
        kMsgAuxCriado, janelas, porta, SugestaoDeNome("EscM.txt", ".esm"));
}

void VisualizarEscMensal(const TEscMensal& esc, const TEstruturaMes& estMes, PortaJanelas& janelas,
                         PortaMensagens& porta) {
    // The text is written at the default place and EscM.txt under results is opened, but only when
    // that write succeeded.
    if (!GravarTxt(esc, estMes, {}, porta)) return;
    janelas.AbrirComAplicacaoAssociada(CaminhoResultados("EscM.txt"));
}

bool SalvarResultadoEM(TEscMensal& esc, const TParQztEM& par, const TPesosEM& pesos, const TSimAnn& sa,
                       PortaJanelas& janelas, PortaMensagens& porta) {
    return SalvarComo(kFiltroSalvarRem, ".rem", ".txt", GravadorResultadoEM(esc, par, pesos, sa, porta),
                      kMsgResEMSalvo, janelas, porta, SugestaoDeNome("ResEM.txt", ".rem"));
}

void VisualizarResultadoEM(TEscMensal& esc, const TParQztEM& par, const TPesosEM& pesos, const TSimAnn& sa,
                           PortaJanelas& janelas, PortaMensagens& porta) {
    VisualizarArquivo(GravadorResultadoEM(esc, par, pesos, sa, porta), "ResEM.txt", janelas);
}

// esc is a reference to the owning pointer, and every callback dereferences it when called. A
// roster swapped into that pointer is therefore the one the window shows, runs and saves. The
// pointer and the other arguments must outlive the description.
DescricaoJanelaExecucao DescricaoEscMensal(std::unique_ptr<TEscMensal>& esc, const TEstruturaMes& estMes,
                                           const TParQztEM& par, const TPesosEM& pesos, TSimAnn& sa,
                                           PortaJanelas& janelas, PortaMensagens& porta) {
    DescricaoJanelaExecucao d;
    d.Nomear("FrmEscMensal", "Escala mensal das tripulações", "BBtnAltEM", "MItExJornadas",
             "Exibir jornadas da tripulação", "PgBEscMensal", "TmrEscMensal", kMsgSalvarEscMensal);
    d.botoesAoLado = true;
    d.temposAEsquerda = true;
    d.quebrarCabecalhos = true;
    // One width per heading of CabecalhosTripulacoesEM (7), in the same order.
    d.larguras = {100, 164, 153, 134, 152, 164, 100};
    d.largura = 629;
    d.altura = 424;
    d.cabecalhos = CabecalhosTripulacoesEM();
    d.linhas = [&esc] { return LinhasTripulacoesEM(*esc); };
    d.fObj = [&esc] { return esc->fObj; };
    d.nTripulacoes = [&esc] { return static_cast<int>(esc->tripulacoes.size()); };
    d.executar = [&esc, &estMes, &par, &pesos, &sa](ObservadorSA& obs) {
        const ResultadoSAEM r = ExecutarSAEM(sa, esc, estMes, par, pesos, obs);
        return ExecucaoUnica{r.fim, r.iteracoes};
    };
    // Asked on each call, so the answer follows the current roster and month structure.
    d.impedimento = [&esc, &estMes] { return MotivoSemMovimento(*esc, estMes); };
    d.reavaliar = [&esc, &estMes, &par, &pesos] { Avaliar(*esc, estMes, par, pesos); };
    d.salvarEsc = [&esc, &estMes, &janelas, &porta] { return SalvarEscMensal(*esc, estMes, janelas, porta); };
    d.visualizarEsc = [&esc, &estMes, &janelas, &porta] { VisualizarEscMensal(*esc, estMes, janelas, porta); };
    d.exportar = [&esc, &estMes, &janelas, &porta] { ExportarEscMensal(*esc, estMes, janelas, porta); };
    d.salvarRes = [&esc, &par, &pesos, &sa, &janelas, &porta] {
        SalvarResultadoEM(*esc, par, pesos, sa, janelas, porta);
    };
    d.visualizarRes = [&esc, &par, &pesos, &sa, &janelas, &porta] {
        VisualizarResultadoEM(*esc, par, pesos, sa, janelas, porta);
    };
    return d;
}

}  // namespace qzt

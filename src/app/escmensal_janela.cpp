#include "app/escmensal_janela.h"

#include <cstdlib>

#include "base/arquivos.h"
#include "base/tempo.h"
#include "modelo/arqescmensal.h"
#include "resultados/resultadoem.h"

namespace qzt {

std::string MsgFeriadosDeOutroMes(int32_t mesFer, int32_t anoFer, int32_t mes, int32_t ano) {
    return "Os feriados marcados são de " + NomeDoMes(mesFer) + " de " + std::to_string(anoFer) +
           ", mas o calendário está em " + NomeDoMes(mes) + " de " + std::to_string(ano) +
           "! Volte ao mês dos feriados ou pressione Corrigir para marcá-los de novo.";
}

const std::vector<std::string>& CabecalhosTripulacoesEM() {
    static const std::vector<std::string> c = {
        "",
        "Dif. do tempo médio trabalhado",
        "N° de troc. de tipos de pegada",
        "N° de jornadas diferentes",
        "Falta de tempo entre jornadas",
        "N° de trocas do per. de trabalho",
        "Função obj.",
    };
    return c;
}

LinhasGrade LinhasTripulacoesEM(const TEscMensal& esc) {
    LinhasGrade linhas;
    linhas.reserve(esc.tripulacoes.size());
    int i = 0;
    for (const auto& t : esc.tripulacoes) {
        const int64_t dif = std::llabs(int64_t{esc.tMedio} - t->tTrab);
        linhas.push_back({
            "Tripulação: " + std::to_string(i++),
            MinutosParaTexto(static_cast<int32_t>(dif)),
            std::to_string(t->nTTP),
            std::to_string(t->nJD),
            MinutosParaTexto(t->tEntreJorn),
            std::to_string(t->nTPT),
            std::to_string(t->custo),
        });
    }
    return linhas;
}

const std::vector<std::string>& CabecalhosJornadas() {
    static const std::vector<std::string> c = {
        "",           "N° de dias", "Tipo",       "Pegada",     "Hor. inicial", "Hor. final", "T. de trabalho",
        "Horas extra", "L. inicial", "L. final", "V. inicial", "V. final",     "Ociosidade",
    };
    return c;
}

LinhasGrade LinhasJornadas(const TTripEM& trip, const TEstruturaMes& estMes) {
    LinhasGrade linhas;
    linhas.reserve(trip.dias.size());
    for (size_t k = 0; k < trip.dias.size(); ++k) {
        const TDias& d = trip.dias[k];
        std::vector<std::string> l = {"Jornada: " + std::to_string(k), std::to_string(d.nDias), TextoTipoDia(d.tipo)};
        const ListaJornadas& jornadas = estMes.Jornadas(GrupoDoTipo(d.tipo));
        if (d.iJornada < 0 || static_cast<size_t>(d.iJornada) >= jornadas.size()) {
            l.insert(l.end(), 10, "Folga");
        } else {
            const TJornada& j = *jornadas[static_cast<size_t>(d.iJornada)];
            l.insert(l.end(), {j.pegada == TipoPegada::Simples ? "Simples" : "Dupla", MinutosParaTexto(j.hIni),
                               MinutosParaTexto(j.hFim), MinutosParaTexto(j.tTrab), MinutosParaTexto(j.hExtra),
                               j.lIni, j.lFim, std::to_string(j.vIni), std::to_string(j.vFim),
                               MinutosParaTexto(j.tOcioso)});
        }
        linhas.push_back(std::move(l));
    }
    return linhas;
}

bool SalvarEscMensal(const TEscMensal& esc, const TEstruturaMes& estMes, PortaJanelas& janelas,
                     PortaMensagens& porta) {
    int filtro = 1;
    const auto escolhido = janelas.EscolherArquivoSalvar(kFiltroSalvarEsm, filtro);
    if (!escolhido) return false;
    if (!GravarTxt(esc, estMes, NomeComExtensao(*escolhido, filtro, ".esm", ".txt"), porta)) return false;
    if (!GravarAux(esc, estMes, NomeComExtensao(*escolhido, 1, ".aux", ".aux"), porta)) return false;
    porta.Informacao(kMsgAuxCriado);
    return true;
}

void VisualizarEscMensal(const TEscMensal& esc, const TEstruturaMes& estMes, PortaJanelas& janelas,
                         PortaMensagens& porta) {
    if (!GravarTxt(esc, estMes, {}, porta)) return;
    janelas.AbrirComAplicacaoAssociada(CaminhoResultados("EscM.txt"));
}

bool SalvarResultadoEM(TEscMensal& esc, const TParQztEM& par, const TPesosEM& pesos, const TSimAnn& sa,
                       PortaJanelas& janelas, PortaMensagens& porta) {
    int filtro = 1;
    const auto escolhido = janelas.EscolherArquivoSalvar(kFiltroSalvarRem, filtro);
    if (!escolhido) return false;
    TResultadoEM res;
    res.Calcular(esc, sa);
    if (!res.GravarRelatorio(par, pesos, sa, NomeComExtensao(*escolhido, filtro, ".rem", ".txt"), porta)) {
        return false;
    }
    porta.Informacao(kMsgResEMSalvo);
    return true;
}

void VisualizarResultadoEM(TEscMensal& esc, const TParQztEM& par, const TPesosEM& pesos, const TSimAnn& sa,
                           PortaJanelas& janelas, PortaMensagens& porta) {
    TResultadoEM res;
    res.Calcular(esc, sa);
    if (!res.GravarRelatorio(par, pesos, sa, {}, porta)) return;
    janelas.AbrirComAplicacaoAssociada(CaminhoResultados("ResEM.txt"));
}

}  // namespace qzt

#include "janelas/frmaltescdiaria.h"

#include "app/escdiaria_janela.h"
#include "janelas/frmfigura.h"

namespace qzt {

namespace {

TFrmAltEscala::Descricao DescricaoDiaria(std::shared_ptr<SessaoEdicaoDiaria> sessao, PortaMensagens& porta) {
    TEscDiaria& esc = sessao->Escala();
    TFrmAltEscala::Descricao d;
    // The caption as the window has always shown it.
    d.Nomear("FrmAltEscDiaria", "Alterar escala diária", QStringLiteral("QZT Sover v2.0 - Alterar escala diária"),
             "StrGTarTrip", "Dê um  duplo clique em uma tarefa para mandá-la para a outra tripulação!",
             kMsgSelecionarTarefa);
    d.cabecalhos = CabecalhosTarefas();
    const auto trip = [&esc](int i) -> TTripED& { return *esc.tripulacoes[static_cast<size_t>(i)]; };
    const auto nTarefas = [trip](int i) { return static_cast<int>(trip(i).tarefas.size()); };
    d.DefinirTripulacoes(esc.tripulacoes, [](const TTripED& t) { return LinhasTarefas(t); });
    // A task row: not the virtual task's row, not a blank grid's row.
    d.selecionavel = [nTarefas](int i, int r, const TGrade&, const TGrade&) { return i >= 0 && r < nTarefas(i); };
    d.valida = [nTarefas](int origem, int, int r) { return r < nTarefas(origem); };
    // The move evaluates the source crew and the destination crew at once.
    d.agir = [sessao](int origem, int destino, int r) { sessao->Mover(origem, r, destino); };
    d.inserir = [sessao, &porta] {
        const int32_t i = sessao->InserirTripulacao();
        porta.Informacao("Tripulação " + std::to_string(i) + " inserida com sucesso!");
    };
    // The highest-numbered crew without tasks.
    d.remover = [sessao, &porta] {
        const int32_t i = sessao->RemoverTripulacaoVazia();
        porta.Informacao(i >= 0 ? "Tripulação " + std::to_string(i) + " removida com sucesso!"
                                : std::string(kMsgSemTripulacoesVazias));
    };
    d.avaliarTudo = [sessao] { AvaliarEscala(sessao->Escala(), sessao->Par(), sessao->Pesos()); };
    d.historico = &sessao->Historico();
    return d;
}

// "Linha do &tempo" beside "&Fechar": the timeline of the same session, where
// tasks can be dragged between crews; a double click on a crew's row shows
// that crew in the first grid and closes the timeline.
TFrmAltEscala::Descricao ComLinhaTempo(TFrmAltEscala::Descricao d, std::shared_ptr<SessaoEdicaoDiaria> sessao,
                                       const TSistema& sistema, PortaMensagens& porta) {
    d.nomeExtra = "BBtnLinhaTempo";
    d.textoExtra = QStringLiteral("Linha do &tempo");
    d.acaoExtra = [sessao, &sistema, &porta](TFrmAltEscala& editor) {
        TFrmLinhaTempo* aberta = nullptr;
        TFrmLinhaTempo dlg(
            &editor, sessao->Escala(), sessao->Par(), sessao->Pesos(), sistema, porta,
            [&editor, &aberta](int32_t trip) {
                editor.MostrarTripulacao(trip);
                if (aberta) aberta->accept();
            },
            sessao.get());
        aberta = &dlg;
        dlg.exec();
        editor.Atualizar();
    };
    return d;
}

std::shared_ptr<SessaoEdicaoDiaria> Sessao(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                                           SessaoEdicaoDiaria* dada) {
    // A session given belongs to the caller: shared without ownership.
    if (dada) return std::shared_ptr<SessaoEdicaoDiaria>(std::shared_ptr<SessaoEdicaoDiaria>(), dada);
    return std::make_shared<SessaoEdicaoDiaria>(esc, par, pesos);
}

}  // namespace

TFrmAltEscDiaria::TFrmAltEscDiaria(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED,
                                   const TPesosED& pesosED, const TSistema& sistema, PortaMensagens& porta,
                                   SessaoEdicaoDiaria* sessao)
    : TFrmAltEscala(pai,
                    [&] {
                        auto s = Sessao(esc, parQztED, pesosED, sessao);
                        return ComLinhaTempo(DescricaoDiaria(s, porta), s, sistema, porta);
                    }(),
                    sistema, porta) {}

}  // namespace qzt

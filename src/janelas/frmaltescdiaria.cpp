#include "janelas/frmaltescdiaria.h"

#include "app/escdiaria_janela.h"
#include "janelas/frmfigura.h"

namespace qzt {

namespace {

TFrmAltEscala::Descricao DescricaoDiaria(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                                         PortaMensagens& porta) {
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
    d.agir = [trip, &par, &pesos](int origem, int destino, int r) {
        MoverTarefa(trip(origem).tarefas, r, trip(destino).tarefas);
        AvaliarTripulacao(trip(origem), par, pesos);
        AvaliarTripulacao(trip(destino), par, pesos);
    };
    d.inserir = [&esc, &porta] {
        esc.tripulacoes.push_back(std::make_unique<TTripED>());
        porta.Informacao("Tripulação " + std::to_string(esc.tripulacoes.size() - 1) + " inserida com sucesso!");
    };
    // The highest-numbered crew without tasks. An empty task list, not the
    // cached nTarefas, decides: a crew with tasks is never discarded.
    d.remover = [&esc, &porta] {
        for (size_t i = esc.tripulacoes.size(); i-- > 0;) {
            if (!esc.tripulacoes[i]->tarefas.empty()) continue;
            esc.tripulacoes.erase(esc.tripulacoes.begin() + static_cast<std::ptrdiff_t>(i));
            porta.Informacao("Tripulação " + std::to_string(i) + " removida com sucesso!");
            return;
        }
        porta.Informacao(kMsgSemTripulacoesVazias);
    };
    d.avaliarTudo = [&esc, &par, &pesos] { AvaliarEscala(esc, par, pesos); };
    return d;
}

// "Linha do &tempo" beside "&Fechar": a double click on a crew's row shows
// that crew in the first grid and closes the timeline.
TFrmAltEscala::Descricao ComLinhaTempo(TFrmAltEscala::Descricao d, TEscDiaria& esc, const TParQztED& par,
                                       const TPesosED& pesos, const TSistema& sistema, PortaMensagens& porta) {
    d.nomeExtra = "BBtnLinhaTempo";
    d.textoExtra = QStringLiteral("Linha do &tempo");
    d.acaoExtra = [&esc, &par, &pesos, &sistema, &porta](TFrmAltEscala& editor) {
        TFrmLinhaTempo* aberta = nullptr;
        TFrmLinhaTempo dlg(&editor, esc, par, pesos, sistema, porta, [&editor, &aberta](int32_t trip) {
            editor.MostrarTripulacao(trip);
            if (aberta) aberta->accept();
        });
        aberta = &dlg;
        dlg.exec();
    };
    return d;
}

}  // namespace

TFrmAltEscDiaria::TFrmAltEscDiaria(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED,
                                   const TPesosED& pesosED, const TSistema& sistema, PortaMensagens& porta)
    : TFrmAltEscala(pai, ComLinhaTempo(DescricaoDiaria(esc, parQztED, pesosED, porta), esc, parQztED, pesosED, sistema, porta),
                    sistema, porta) {}

}  // namespace qzt

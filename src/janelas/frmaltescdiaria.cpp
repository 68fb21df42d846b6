#include "janelas/frmaltescdiaria.h"

#include "app/escdiaria_janela.h"

namespace qzt {

namespace {

TFrmAltEscala::Descricao DescricaoDiaria() {
    TFrmAltEscala::Descricao d;
    d.nome = "FrmAltEscDiaria";
    d.titulo = "Alterar escala diária";
    // The caption as the window has always shown it.
    d.legenda = QStringLiteral("QZT Sover v2.0 - Alterar escala diária");
    d.prefixoGrade = "StrGTarTrip";
    d.dica = "Dê um  duplo clique em uma tarefa para mandá-la para a outra tripulação!";
    d.msgSelecionar = kMsgSelecionarTarefa;
    d.largura = 631;
    d.altura = 425;
    return d;
}

}  // namespace

TFrmAltEscDiaria::TFrmAltEscDiaria(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED,
                                   const TPesosED& pesosED, const TSistema& sistema, PortaMensagens& porta)
    : TFrmAltEscala(pai, DescricaoDiaria(), sistema, porta), esc_(esc), parQztED_(parQztED), pesosED_(pesosED) {
    Iniciar();
}

const std::vector<std::string>& TFrmAltEscDiaria::Cabecalhos() const { return CabecalhosTarefas(); }

int TFrmAltEscDiaria::NTripulacoes() const { return static_cast<int>(esc_.tripulacoes.size()); }

LinhasGrade TFrmAltEscDiaria::Linhas(int i) const { return LinhasTarefas(*esc_.tripulacoes[static_cast<size_t>(i)]); }

int64_t TFrmAltEscDiaria::Custo(int i) const { return esc_.tripulacoes[static_cast<size_t>(i)]->custo; }

bool TFrmAltEscDiaria::Selecionavel(int k, int r) const {
    // A task row: not the virtual task's row, not a blank grid's row.
    const int i = Selecionada(k);
    return i >= 0 && i < NTripulacoes() && r < static_cast<int>(esc_.tripulacoes[static_cast<size_t>(i)]->tarefas.size());
}

bool TFrmAltEscDiaria::Valida(int origem, int, int r) const {
    return r < static_cast<int>(esc_.tripulacoes[static_cast<size_t>(origem)]->tarefas.size());
}

void TFrmAltEscDiaria::Agir(int origem, int destino, int r) {
    TTripED& de = *esc_.tripulacoes[static_cast<size_t>(origem)];
    TTripED& para = *esc_.tripulacoes[static_cast<size_t>(destino)];
    MoverTarefa(de.tarefas, r, para.tarefas);
    AvaliarTripulacao(de, parQztED_, pesosED_);
    AvaliarTripulacao(para, parQztED_, pesosED_);
}

void TFrmAltEscDiaria::Inserir() {
    esc_.tripulacoes.push_back(std::make_unique<TTripED>());
    const int numero = NTripulacoes() - 1;
    AdicionarNaLista(numero);
    porta_.Informacao("Tripulação " + std::to_string(numero) + " inserida com sucesso!");
}

void TFrmAltEscDiaria::Remover() {
    // The highest-numbered crew without tasks. An empty task list, not the
    // cached nTarefas, decides: a crew with tasks is never discarded.
    for (int i = NTripulacoes() - 1; i >= 0; --i) {
        if (!esc_.tripulacoes[static_cast<size_t>(i)]->tarefas.empty()) continue;
        esc_.tripulacoes.erase(esc_.tripulacoes.begin() + i);
        porta_.Informacao("Tripulação " + std::to_string(i) + " removida com sucesso!");
        PreencherListas(NTripulacoes());
        return;
    }
    porta_.Informacao(kMsgSemTripulacoesVazias);
}

void TFrmAltEscDiaria::AvaliarTudo() { AvaliarEscala(esc_, parQztED_, pesosED_); }

}  // namespace qzt

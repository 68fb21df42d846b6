#include "janelas/frmaltescmensal.h"

#include "app/aplicacao.h"
#include "app/escmensal_janela.h"
#include "janelas/dialogos.h"
#include "janelas/grade.h"

namespace qzt {

namespace {

TFrmAltEscala::Descricao DescricaoMensal() {
    TFrmAltEscala::Descricao d;
    d.nome = "FrmAltEscMensal";
    d.titulo = "Alterar escala mensal";
    d.legenda = Legenda("Alterar escala mensal");
    d.prefixoGrade = "StrGJorTrip";
    d.dica = "Dê um  duplo clique em uma jornada para mandá-la para a outra tripulação!";
    d.msgSelecionar = kMsgSelecionarJornada;
    d.larguras = std::vector<int>(13, 70);
    d.largura = 637;
    d.altura = 451;
    return d;
}

}  // namespace

TFrmAltEscMensal::TFrmAltEscMensal(QWidget* pai, TEscMensal& esc, const TParQztEM& parQztEM,
                                   const TPesosEM& pesosEM, const TEstruturaMes& estMes, const TSistema& sistema,
                                   PortaMensagens& porta)
    : TFrmAltEscala(pai, DescricaoMensal(), sistema, porta), esc_(esc), parQztEM_(parQztEM), pesosEM_(pesosEM),
      estMes_(estMes) {
    Iniciar();
}

const std::vector<std::string>& TFrmAltEscMensal::Cabecalhos() const { return CabecalhosJornadas(); }

int TFrmAltEscMensal::NTripulacoes() const { return static_cast<int>(esc_.tripulacoes.size()); }

LinhasGrade TFrmAltEscMensal::Linhas(int i) const {
    return LinhasJornadas(*esc_.tripulacoes[static_cast<size_t>(i)], estMes_);
}

int64_t TFrmAltEscMensal::Custo(int i) const { return esc_.tripulacoes[static_cast<size_t>(i)]->custo; }

bool TFrmAltEscMensal::Selecionavel(int k, int r) const {
    // A run row that neither grid shows as a day off.
    const QString folga = QStringLiteral("Folga");
    return !Grade(k)->Texto(r + 1, 0).isEmpty() && Grade(k)->Texto(r + 1, 3) != folga &&
           Grade(1 - k)->Texto(r + 1, 3) != folga;
}

bool TFrmAltEscMensal::Valida(int origem, int destino, int r) const {
    // Both crews still work the recorded run: an exchange never moves a day off.
    const auto& a = esc_.tripulacoes[static_cast<size_t>(origem)]->dias;
    const auto& b = esc_.tripulacoes[static_cast<size_t>(destino)]->dias;
    return r < static_cast<int>(a.size()) && r < static_cast<int>(b.size()) &&
           a[static_cast<size_t>(r)].iJornada != -1 && b[static_cast<size_t>(r)].iJornada != -1;
}

void TFrmAltEscMensal::Agir(int origem, int destino, int r) {
    TTripEM& de = *esc_.tripulacoes[static_cast<size_t>(origem)];
    TTripEM& para = *esc_.tripulacoes[static_cast<size_t>(destino)];
    TrocarDias(de.dias, r, para.dias);
    for (TTripEM* t : {&de, &para}) {
        t->tTrab = TempoTrabalhado(*t, estMes_);
        Avaliar(*t, esc_.tMedio, estMes_, parQztEM_, pesosEM_);
    }
}

void TFrmAltEscMensal::Inserir() { porta_.Informacao(kRecursoIndisponivel); }

void TFrmAltEscMensal::Remover() { porta_.Informacao(kRecursoIndisponivel); }

void TFrmAltEscMensal::AvaliarTudo() { Avaliar(esc_, estMes_, parQztEM_, pesosEM_); }

}  // namespace qzt

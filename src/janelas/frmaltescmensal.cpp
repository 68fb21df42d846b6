#include "janelas/frmaltescmensal.h"

#include "app/aplicacao.h"
#include "app/escmensal_janela.h"
#include "janelas/dialogos.h"
#include "janelas/grade.h"

namespace qzt {

namespace {

TFrmAltEscala::Descricao DescricaoMensal(std::shared_ptr<SessaoEdicaoMensal> sessao, const TParQztEM& par,
                                         const TPesosEM& pesos, const TEstruturaMes& estMes, PortaMensagens& porta) {
    TEscMensal& esc = sessao->Escala();
    TFrmAltEscala::Descricao d;
    d.Nomear("FrmAltEscMensal", "Alterar escala mensal", Legenda("Alterar escala mensal"), "StrGJorTrip",
             "Dê um  duplo clique em uma jornada para mandá-la para a outra tripulação!", kMsgSelecionarJornada);
    d.larguras = std::vector<int>(13, 70);
    d.largura = 637;
    d.altura = 451;
    d.cabecalhos = CabecalhosJornadas();
    d.DefinirTripulacoes(esc.tripulacoes, [&estMes](const TTripEM& t) { return LinhasJornadas(t, estMes); });
    // A run row that neither grid shows as a day off.
    d.selecionavel = [](int, int r, const TGrade& grade, const TGrade& outra) {
        const QString folga = QStringLiteral("Folga");
        return !grade.Texto(r + 1, 0).isEmpty() && grade.Texto(r + 1, 3) != folga && outra.Texto(r + 1, 3) != folga;
    };
    // Both crews still work the recorded run: an exchange never moves a day off.
    d.valida = [sessao](int origem, int destino, int r) { return sessao->PodeTrocar(origem, destino, r); };
    // Both crews are evaluated at once, with the roster's mean worked time.
    d.agir = [sessao](int origem, int destino, int r) { sessao->Trocar(origem, destino, r); };
    d.historico = &sessao->Historico();
    // Crews are neither added to nor removed from a monthly roster by hand.
    d.inserir = d.remover = [&porta] { porta.Informacao(kRecursoIndisponivel); };
    d.avaliarTudo = [&esc, &estMes, &par, &pesos] { Avaliar(esc, estMes, par, pesos); };
    return d;
}

}  // namespace

TFrmAltEscMensal::TFrmAltEscMensal(QWidget* pai, TEscMensal& esc, const TParQztEM& parQztEM,
                                   const TPesosEM& pesosEM, const TEstruturaMes& estMes, const TSistema& sistema,
                                   PortaMensagens& porta, SessaoEdicaoMensal* sessao)
    : TFrmAltEscala(pai,
                    DescricaoMensal(sessao ? std::shared_ptr<SessaoEdicaoMensal>(std::shared_ptr<SessaoEdicaoMensal>(), sessao)
                                           : std::make_shared<SessaoEdicaoMensal>(esc, estMes, parQztEM, pesosEM),
                                    parQztEM, pesosEM, estMes, porta),
                    sistema, porta) {}

}  // namespace qzt

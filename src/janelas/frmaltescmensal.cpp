#include "janelas/frmaltescmensal.h"

#include "app/aplicacao.h"
#include "app/escmensal_janela.h"
#include "janelas/dialogos.h"
#include "janelas/grade.h"

namespace qzt {

namespace {

TFrmAltEscala::Descricao DescricaoMensal(TEscMensal& esc, const TParQztEM& par, const TPesosEM& pesos,
                                         const TEstruturaMes& estMes, PortaMensagens& porta) {
    TFrmAltEscala::Descricao d;
    d.Nomear("FrmAltEscMensal", "Alterar escala mensal", Legenda("Alterar escala mensal"), "StrGJorTrip",
             "Dê um  duplo clique em uma jornada para mandá-la para a outra tripulação!", kMsgSelecionarJornada);
    d.larguras = std::vector<int>(13, 70);
    d.largura = 637;
    d.altura = 451;
    d.cabecalhos = CabecalhosJornadas();
    const auto trip = [&esc](int i) -> TTripEM& { return *esc.tripulacoes[static_cast<size_t>(i)]; };
    d.DefinirTripulacoes(esc.tripulacoes, [&estMes](const TTripEM& t) { return LinhasJornadas(t, estMes); });
    // A run row that neither grid shows as a day off.
    d.selecionavel = [](int, int r, const TGrade& grade, const TGrade& outra) {
        const QString folga = QStringLiteral("Folga");
        return !grade.Texto(r + 1, 0).isEmpty() && grade.Texto(r + 1, 3) != folga && outra.Texto(r + 1, 3) != folga;
    };
    // Both crews still work the recorded run: an exchange never moves a day off.
    d.valida = [trip](int origem, int destino, int r) {
        const auto& a = trip(origem).dias;
        const auto& b = trip(destino).dias;
        return r < static_cast<int>(a.size()) && r < static_cast<int>(b.size()) &&
               a[static_cast<size_t>(r)].iJornada != -1 && b[static_cast<size_t>(r)].iJornada != -1;
    };
    d.agir = [trip, &esc, &par, &pesos, &estMes](int origem, int destino, int r) {
        TrocarDias(trip(origem).dias, r, trip(destino).dias);
        for (TTripEM* t : {&trip(origem), &trip(destino)}) {
            t->tTrab = TempoTrabalhado(*t, estMes);
            Avaliar(*t, esc.tMedio, estMes, par, pesos);
        }
    };
    // Crews are neither added to nor removed from a monthly roster by hand.
    d.inserir = d.remover = [&porta] { porta.Informacao(kRecursoIndisponivel); };
    d.avaliarTudo = [&esc, &estMes, &par, &pesos] { Avaliar(esc, estMes, par, pesos); };
    return d;
}

}  // namespace

TFrmAltEscMensal::TFrmAltEscMensal(QWidget* pai, TEscMensal& esc, const TParQztEM& parQztEM,
                                   const TPesosEM& pesosEM, const TEstruturaMes& estMes, const TSistema& sistema,
                                   PortaMensagens& porta)
    : TFrmAltEscala(pai, DescricaoMensal(esc, parQztEM, pesosEM, estMes, porta), sistema, porta) {}

}  // namespace qzt

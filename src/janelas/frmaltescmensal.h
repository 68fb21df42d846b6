#pragma once
// The monthly roster editor (TFrmAltEscala): a double click on a run of days
// of one grid exchanges what the two crews work in that run, and both crews
// are evaluated again at once. Only a run that both crews work can be chosen,
// so every duty of every day stays covered by exactly one crew and the
// roster's mean worked time stays valid. It changes the roster in place, with
// no undo; closing it evaluates the whole roster. Crews are neither added nor
// removed by hand ("+" and "−" say so).
#include "janelas/frmaltescala.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"

namespace qzt {

class TFrmAltEscMensal : public TFrmAltEscala {
public:
    TFrmAltEscMensal(QWidget* pai, TEscMensal& esc, const TParQztEM& parQztEM, const TPesosEM& pesosEM,
                     const TEstruturaMes& estMes, const TSistema& sistema, PortaMensagens& porta);

protected:
    const std::vector<std::string>& Cabecalhos() const override;
    int NTripulacoes() const override;
    LinhasGrade Linhas(int i) const override;
    int64_t Custo(int i) const override;
    bool Selecionavel(int k, int r) const override;
    bool Valida(int origem, int destino, int r) const override;
    void Agir(int origem, int destino, int r) override;
    void Inserir() override;
    void Remover() override;
    void AvaliarTudo() override;

private:
    TEscMensal& esc_;
    const TParQztEM& parQztEM_;
    const TPesosEM& pesosEM_;
    const TEstruturaMes& estMes_;
};

}  // namespace qzt

#pragma once
// The windows of the pictures: the daily timeline (by crew or by vehicle,
// coloured by vehicle or by line) and the roster calendar. Each shows its
// picture in a TVisaoFigura under a bar with its own choices, the zoom
// buttons, "Imprimir..." and "Salvar figura...". The pictures copy the
// schedule when they are made: Atualizar() makes them again (after the
// editor, for example).
#include <QDialog>
#include <functional>
#include <memory>

#include "base/mensagens.h"
#include "desenho/figura.h"
#include "modelo/escdiaria.h"
#include "modelo/escmensal.h"
#include "parametros/parametros.h"

class QComboBox;
class QHBoxLayout;

namespace qzt {

class TFrmExecucao;
class TVisaoFigura;
class TVisaoConvergencia;

class TFrmFigura : public QDialog {
public:
    TVisaoFigura& Visao() { return *visao_; }
    // Makes the picture again from the schedule as it is now.
    void Atualizar();
    // The file dialog of "Salvar figura..." (tests replace it).
    std::function<QString()> escolherArquivo;

protected:
    TFrmFigura(QWidget* pai, const TSistema& sistema, PortaMensagens& porta, const QString& titulo);
    virtual std::unique_ptr<Figura> Montar() const = 0;
    void showEvent(QShowEvent* e) override;
    QHBoxLayout& Barra() { return *barra_; }
    CoresDesenho Cores() const { return CoresDoSistema(sistema_); }

private:
    const TSistema& sistema_;
    PortaMensagens& porta_;
    QHBoxLayout* barra_;
    TVisaoFigura* visao_;
    QString titulo_;
    bool ajustada_ = false;
};

class TFrmLinhaTempo : public TFrmFigura {
public:
    // `editar(trip)`, when given, opens the editor on that crew (a double
    // click on its row); the picture is made again afterwards.
    TFrmLinhaTempo(QWidget* pai, const TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                   const TSistema& sistema, PortaMensagens& porta, std::function<void(int32_t)> editar = {});

protected:
    std::unique_ptr<Figura> Montar() const override;

private:
    const TEscDiaria& esc_;
    const TParQztED& par_;
    const TPesosED& pesos_;
    QComboBox* cbxVisao_;
    QComboBox* cbxCor_;
};

class TFrmCalendario : public TFrmFigura {
public:
    TFrmCalendario(QWidget* pai, const TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par,
                   const TPesosEM& pesos, const TSistema& sistema, PortaMensagens& porta);

protected:
    std::unique_ptr<Figura> Montar() const override;

private:
    const TEscMensal& esc_;
    const TEstruturaMes& estMes_;
    const TParQztEM& par_;
    const TPesosEM& pesos_;
};

// Opens the daily editor on crew `trip` (selected in its first list), modal.
void AbrirEditorNaTripulacao(QWidget* pai, TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                             const TSistema& sistema, PortaMensagens& porta, int32_t trip);

// Puts a live convergence chart into a run window, fed by its run control.
TVisaoConvergencia* AcompanharConvergencia(TFrmExecucao& janela, PortaMensagens& porta);

}  // namespace qzt

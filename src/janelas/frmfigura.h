#pragma once
// The windows of the pictures: the daily timeline (by crew or by vehicle,
// coloured by vehicle or by line) and the roster calendar. Each shows its
// picture in a TVisaoFigura under a bar with its own choices, the zoom
// buttons, "Imprimir..." and "Salvar figura...". The pictures copy the
// schedule when they are made: Atualizar() makes them again (after the
// editor, for example).
//
// Given an editing session (app/edicao.h), a view edits by dragging, with the
// same edits as the grid editors: on the timeline by crew, a task bar dropped
// on another crew's row (or on the "Nova trip." row) moves the task there; on
// the calendar, a worked run dropped on another crew's row exchanges that run
// between the two crews, when both work it. While dragging, a text beside the
// pointer tells the costs the drop would give; after it, a line under the bar
// tells what changed and the objective. "Desfazer" and "Refazer" (Ctrl+Z,
// Ctrl+Shift+Z) undo and redo every edit of the session.
#include <QDialog>
#include <functional>
#include <memory>

#include "app/edicao.h"
#include "base/mensagens.h"
#include "desenho/figura.h"
#include "modelo/escdiaria.h"
#include "modelo/escmensal.h"
#include "parametros/parametros.h"

class QComboBox;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace qzt {

class TBotoesDesfazer;
class TFrmExecucao;
class TVisaoFigura;
class TVisaoConvergencia;

class TFrmFigura : public QDialog {
public:
    ~TFrmFigura() override;
    TVisaoFigura& Visao() { return *visao_; }
    // Makes the picture again from the schedule as it is now.
    void Atualizar();
    // The line under the bar that tells the last edit ("" without a session).
    QString TextoEdicao() const;
    // The file dialog of "Salvar figura..." (tests replace it).
    std::function<QString()> escolherArquivo;

protected:
    TFrmFigura(QWidget* pai, const TSistema& sistema, PortaMensagens& porta, const QString& titulo);
    virtual std::unique_ptr<Figura> Montar() const = 0;
    // The picture printed and saved (the one on screen, unless it has marks
    // for editing only).
    virtual std::unique_ptr<Figura> MontarParaArquivo() const { return Montar(); }
    // The editing row under the bar: "Desfazer", "Refazer", the objective and
    // the last edit. `objetivo` gives the solution's objective now.
    void AdicionarEdicao(HistoricoEdicao& historico, std::function<int64_t()> objetivo);
    // After an edit: the picture, the objective, the buttons, and `texto` as
    // the last edit.
    void AposEdicao(const QString& texto);
    void showEvent(QShowEvent* e) override;
    QHBoxLayout& Barra() { return *barra_; }
    CoresDesenho Cores() const { return CoresDoSistema(sistema_); }

private:
    const TSistema& sistema_;
    PortaMensagens& porta_;
    QVBoxLayout* coluna_;
    QHBoxLayout* barra_;
    TVisaoFigura* visao_;
    std::unique_ptr<TBotoesDesfazer> desfazer_;
    std::function<int64_t()> objetivo_;
    QLabel* lblFObj_ = nullptr;
    QLabel* lblEdicao_ = nullptr;
    QString titulo_;
    bool ajustada_ = false;
};

class TFrmLinhaTempo : public TFrmFigura {
public:
    // `editar(trip)`, when given, opens the editor on that crew (a double
    // click on its row); the picture is made again afterwards. `sessao`, when
    // given, is the session of `esc` whose edits the drags make.
    TFrmLinhaTempo(QWidget* pai, const TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                   const TSistema& sistema, PortaMensagens& porta, std::function<void(int32_t)> editar = {},
                   SessaoEdicaoDiaria* sessao = nullptr);

protected:
    std::unique_ptr<Figura> Montar() const override;
    std::unique_ptr<Figura> MontarParaArquivo() const override;

private:
    std::unique_ptr<Figura> Montar(bool linhaNova) const;
    void PermitirArrastar();
    SessaoEdicaoDiaria* sessao_;
    const TEscDiaria& esc_;
    const TParQztED& par_;
    const TPesosED& pesos_;
    QComboBox* cbxVisao_;
    QComboBox* cbxCor_;
};

class TFrmCalendario : public TFrmFigura {
public:
    // `sessao`, when given, is the session of `esc` whose edits the drags make.
    TFrmCalendario(QWidget* pai, const TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par,
                   const TPesosEM& pesos, const TSistema& sistema, PortaMensagens& porta,
                   SessaoEdicaoMensal* sessao = nullptr);

protected:
    std::unique_ptr<Figura> Montar() const override;

private:
    void PermitirArrastar();
    SessaoEdicaoMensal* sessao_;
    const TEscMensal& esc_;
    const TEstruturaMes& estMes_;
    const TParQztEM& par_;
    const TPesosEM& pesos_;
};

// Opens the daily editor on crew `trip` (selected in its first list), modal,
// within `sessao` when one is given.
void AbrirEditorNaTripulacao(QWidget* pai, TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                             const TSistema& sistema, PortaMensagens& porta, int32_t trip,
                             SessaoEdicaoDiaria* sessao = nullptr);

// Puts a live convergence chart into a run window, fed by its run control.
TVisaoConvergencia* AcompanharConvergencia(TFrmExecucao& janela, PortaMensagens& porta);

}  // namespace qzt

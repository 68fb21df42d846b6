#pragma once
// The shape of both run windows (the daily schedule window and the monthly
// roster window): a title, the crews grid with its popup menu, the buttons
// "S.Annealing" (the run panel, TControleSA), "Escala:" ("&Alterar",
// "&Salvar", "&Visualizar"), "Resultado:" ("Ve&rificar", "Sa&lvar",
// "Visuali&zar") and "&Fechar", the run's figures and the progress bar. What
// differs between the two is a DescricaoJanelaExecucao (names, texts, grid,
// commands) and the three commands that open another window (the editor, the
// result window, a crew's viewer), which each window supplies.
//
// Closing ("&Fechar" or the close box, not during a run) asks whether to save
// a solution changed since the window opened or was last saved. Escape does
// not close the window, and a minimised window is shown again at once (a
// modal window that disappears would leave the application without a way
// back).
//
// Views opened from the window (a timeline, a calendar, a chart) are added
// with AdicionarVista: a button in a "Vistas:" group that appears with the
// first view.
#include <QDialog>
#include <functional>

#include "app/execucao_janela.h"
#include "app/portas.h"
#include "base/mensagens.h"
#include "parametros/parametros.h"

class QAction;
class QBoxLayout;
class QVBoxLayout;
class QGroupBox;
class QMenu;
class QPushButton;

namespace qzt {

class TControleSA;
class TGrade;

class TFrmExecucao : public QDialog {
public:
    TControleSA& Controle() { return *controle_; }
    // The crew number selected in the grid (0 until a row is selected).
    int TripSel() const { return tripSel_; }
    // True when the solution changed since the window opened or was last saved.
    bool Alterada() const;

    // A button that opens a view of the window's solution; disabled during a
    // run like the other buttons.
    QPushButton* AdicionarVista(const char* nome, const QString& texto, std::function<void()> abrir);
    // A widget shown above the run's figures (the convergence chart); added
    // before Iniciar(), which fits the window to it.
    void AdicionarPainel(QWidget* painel);

    // Escape does not close the window.
    void reject() override;

protected:
    // Builds the window; the subclass then calls Iniciar().
    TFrmExecucao(QWidget* pai, DescricaoJanelaExecucao descricao, TSimAnn& simAnn, const TSistema& sistema,
                 PortaMensagens& porta, PortaJanelas& janelas);
    // What the window does when it is shown: the run opened, the grid filled,
    // the size fitted to the screen.
    void Iniciar();

    // The editor; the solution is evaluated in full and shown again after it.
    virtual void AbrirEditor() = 0;
    // The result window.
    virtual void AbrirResultado() = 0;
    // The viewer of crew `i` (a valid crew number).
    virtual void AbrirTripulacao(int i) = 0;
    // Runs `editar` (an editor over the solution), then evaluates the
    // solution in full and shows it again, as "&Alterar" does.
    void Editar(const std::function<void()>& editar);
    // Called whenever the solution is shown again (opened, edited, after a
    // run): figures that depend on it are refreshed here.
    virtual void SolucaoMostrada() {}

    const TSistema& sistema_;
    PortaMensagens& porta_;
    PortaJanelas& janelas_;

    void closeEvent(QCloseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void PreencherGrade();
    void AjustarColunas(int disponivel);
    void MostrarMenu(const QPoint& posicao);
    void ExibirTripulacao();
    void Alterar();
    void SalvarEsc();
    void Fechar();

    DescricaoJanelaExecucao d_;
    TGrade* strGTripulacoes_;
    QMenu* ppMTripulacoes_;
    QAction* mItExibir_;
    QWidget* pnlBotoes_;
    QBoxLayout* caixaBotoes_;
    QVBoxLayout* coluna_;
    int alturaPaineis_ = 0;  // preferred height of the panels added
    QGroupBox* grpVistas_ = nullptr;
    std::vector<QWidget*> outros_, ocupados_;
    TControleSA* controle_;
    int tripSel_ = 0;
    LinhasGrade linhasSalvas_;  // the grid when the window opened or the solution was last saved
};

}  // namespace qzt

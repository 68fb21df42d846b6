#pragma once
// The main window: menus, toolbar and status bar clock over the application
// state, whose commands it invokes. It is also the desktop's window port: it
// opens the dialogs that the commands ask for and takes their background
// colour.
#include <QMainWindow>
#include <memory>

#include "app/aplicacao.h"
#include "otimizacao/colunas.h"

class QLabel;
class QTimer;

namespace qzt {

class TFrmPrincipal : public QMainWindow, public PortaJanelas {
public:
    // Creates the six parameter objects (their files' messages go to `porta`),
    // sets the background colour and starts the clock.
    explicit TFrmPrincipal(PortaMensagens& porta, QWidget* pai = nullptr);
    ~TFrmPrincipal() override;

    TAplicacao& Aplicacao() { return *app_; }

    // PortaJanelas
    std::optional<std::filesystem::path> EscolherArquivoAbrir(const std::string& filtro, int& indiceFiltro) override;
    std::optional<std::filesystem::path> EscolherArquivoSalvar(const std::string& filtro, int& indiceFiltro) override;
    std::optional<std::filesystem::path> EscolherArquivoSalvarSugerindo(const std::string& filtro, int& indiceFiltro,
                                                                        const std::string& nomeSugerido) override;
    void AbrirParED(TParQztED& parQztED) override;
    void AbrirParEM(TParQztEM& parQztEM) override;
    void AbrirPesED(TPesosED& pesosED) override;
    void AbrirPesEM(TPesosEM& pesosEM) override;
    void AbrirSimAnn(TSimAnn& simAnn) override;
    void AbrirSistema(TSistema& sistema) override;
    void AbrirAltValPad() override;
    void AbrirSobre() override;
    bool AbrirAgruparLinhas(TEscDiaria& esc) override;
    void AbrirEscDiaria(TEscDiaria& esc, TParQztED& parQztED, TPesosED& pesosED, TSimAnn& simAnn,
                        TSistema& sistema) override;
    void AbrirComAplicacaoAssociada(const std::filesystem::path& arquivo) override;
    // Monthly windows.
    bool AbrirLerEscDiarias(std::filesystem::path& arqEscDU, std::filesystem::path& arqEscDF,
                            std::filesystem::path& arqEscSab) override;
    std::unique_ptr<TEstruturaMes> AbrirMesEscMensal(const TEscDiaria& escDU, const TEscDiaria& escDF,
                                                     const TEscDiaria& escSab) override;
    void AbrirEscMensal(std::unique_ptr<TEscMensal>& escMensalAtual, TEstruturaMes& estMes, TParQztEM& parQztEM,
                        TPesosEM& pesosEM, TSimAnn& simAnn, TSistema& sistema) override;
    Resposta Perguntar(const std::string& texto) override;
    void DefinirCorFundo(TCor cor) override;

private:
    void CriarAcoes();
    void CriarMenus();
    void CriarBarraFerramentas();
    void CriarBarraStatus();
    void TmrRelogioTimer();

    PortaMensagens& porta_;
    QLabel* paineis_[3] = {};
    QTimer* tmrRelogio_ = nullptr;
    std::unique_ptr<TAplicacao> app_;
    OpcoesExato opcoesExato_;  // "Métodos" > "Método exato"
};

}  // namespace qzt

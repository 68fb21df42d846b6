#pragma once
// The window port: what the commands of the application need from a window
// toolkit beyond messages (those go through PortaMensagens). The desktop
// implements it with its dialogs; tests record the calls.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "parametros/cores.h"

namespace qzt {

class TParQztED;
class TParQztEM;
class TPesosED;
class TPesosEM;
class TSimAnn;
class TSistema;
class TEscDiaria;
class TEscMensal;
class TEstruturaMes;

// The answer to a question with the buttons "Sim", "Não" and "Cancelar"
// (Escape and the close box answer Cancelar).
enum class Resposta { Sim, Nao, Cancelar };

class PortaJanelas {
public:
    virtual ~PortaJanelas() = default;

    // Asks for a file to open or to save. `filtro` is a list of
    // "Descrição|padrão" pairs joined by '|' ("Arquivo texto(*.txt)|*.txt|...");
    // `indiceFiltro` (1-based) selects the filter shown first and returns the
    // one the user left selected. Nothing when the user cancels.
    virtual std::optional<std::filesystem::path> EscolherArquivoAbrir(const std::string& filtro,
                                                                      int& indiceFiltro) = 0;
    virtual std::optional<std::filesystem::path> EscolherArquivoSalvar(const std::string& filtro,
                                                                       int& indiceFiltro) = 0;
    // The same with a file name already filled in for the user.
    virtual std::optional<std::filesystem::path> EscolherArquivoSalvarSugerindo(const std::string& filtro,
                                                                                int& indiceFiltro,
                                                                                const std::string& nomeSugerido) {
        (void)nomeSugerido;
        return EscolherArquivoSalvar(filtro, indiceFiltro);
    }

    // Modal dialogs: each returns when the user has closed it. The parameter
    // dialogs change the object they are given in place.
    virtual void AbrirParED(TParQztED& parQztED) = 0;
    virtual void AbrirParEM(TParQztEM& parQztEM) = 0;
    virtual void AbrirPesED(TPesosED& pesosED) = 0;
    virtual void AbrirPesEM(TPesosEM& pesosEM) = 0;
    virtual void AbrirSimAnn(TSimAnn& simAnn) = 0;
    virtual void AbrirSistema(TSistema& sistema) = 0;
    virtual void AbrirAltValPad() = 0;
    virtual void AbrirSobre() = 0;

    // The line grouping dialog on the current daily schedule: it changes the
    // line labels of `esc` in place. True when the user confirmed it.
    virtual bool AbrirAgruparLinhas(TEscDiaria& esc) = 0;
    // The daily schedule window on the current (evaluated) daily schedule,
    // with the working objects; the run, the editor and the saves of that
    // window work on `esc` and on the run state of `simAnn` in place.
    virtual void AbrirEscDiaria(TEscDiaria& esc, TParQztED& parQztED, TPesosED& pesosED, TSimAnn& simAnn,
                                TSistema& sistema) = 0;

    // Opens a file with the application that the desktop associates with its
    // type, in a normal window, and returns at once. A failure is not reported.
    virtual void AbrirComAplicacaoAssociada(const std::filesystem::path& arquivo) = 0;

    // ---- Monthly windows ----
    // The daily schedule loading dialog. Each file chosen in it is written at
    // once into its path (working day, Sunday and holiday, Saturday), even
    // when the dialog is then cancelled. True when it was confirmed with the
    // three files chosen.
    virtual bool AbrirLerEscDiarias(std::filesystem::path& arqEscDU, std::filesystem::path& arqEscDF,
                                    std::filesystem::path& arqEscSab) = 0;
    // The month definition dialog over the three daily schedules (read and
    // evaluated): the month structure built when the user confirms a month
    // and its holidays; nothing when the dialog is cancelled.
    virtual std::unique_ptr<TEstruturaMes> AbrirMesEscMensal(const TEscDiaria& escDU, const TEscDiaria& escDF,
                                                             const TEscDiaria& escSab) = 0;
    // The monthly roster window on the current (evaluated) roster, with the
    // month structure and the working objects. Its run may replace the
    // roster object; its editor and saves work on it in place.
    virtual void AbrirEscMensal(std::unique_ptr<TEscMensal>& escMensalAtual, TEstruturaMes& estMes,
                                TParQztEM& parQztEM, TPesosEM& pesosEM, TSimAnn& simAnn, TSistema& sistema) = 0;

    // A question with "Sim", "Não" and "Cancelar", over the active window.
    virtual Resposta Perguntar(const std::string& texto) = 0;

    // Background colour of the main window's client area.
    virtual void DefinirCorFundo(TCor cor) = 0;
};

}  // namespace qzt

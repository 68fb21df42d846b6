#pragma once
// The window port: what the commands of the application need from a window
// toolkit beyond messages (those go through PortaMensagens). The desktop
// implements it with its dialogs; tests record the calls.
#include <filesystem>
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

    // Background colour of the main window's client area.
    virtual void DefinirCorFundo(TCor cor) = 0;
};

}  // namespace qzt

#pragma once
// The application state of the main window and its commands, free of any
// window toolkit: the six parameter objects, the flags through which dialogs
// report back to commands, and one operation per command of the main window.
// The user is reached only through the two ports.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/grupos_lembrados.h"
#include "app/portas.h"
#include "base/mensagens.h"
#include "modelo/escdiaria.h"
#include "modelo/tar_jorn.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"
#include "parametros/parametros.h"

namespace qzt {

// The application's title: main window caption, message box titles and the
// first part of every dialog caption ("QZT Solver v2.0 - ...").
inline constexpr const char* kTituloAplicacao = "QZT Solver v2.0";

// Shown by commands that this version does not offer.
inline constexpr const char* kRecursoIndisponivel = "Esse recurso não está disponível nesta versão!";

// Texts of the daily commands.
inline constexpr const char* kFiltroVei =
    "Arquivos de programação de veículos (*.vei)|*.vei|Todos os arquivos(*.*)|*.*";
inline constexpr const char* kFiltroCarregarEsd = "Arquivos de escala diária(*.esd)|*.esd|Todos os arquivos(*.*)|*.*";
inline constexpr const char* kMsgVeiLido = "O arquivo da programação de veículos foi lido com sucesso!";
inline constexpr const char* kMsgVeiNaoLido = "O arquivo da programação de veículos ainda não foi lido!";
inline constexpr const char* kMsgAntesDeCarregar =
    "Caso você queira alterar os parâmetros ou os pesos para a escala diária, ou os parâmetros do SA, faça-o "
    "antes de carregar a escala!";

class TAplicacao {
public:
    // Creates parQztED, parQztEM, pesosED, pesosEM, simAnn and sistema in this
    // order, each loading its parameter file; a file that cannot be read is
    // reported through `mensagens` and leaves that set as its constructor made
    // it. The ports must outlive the object.
    TAplicacao(PortaMensagens& mensagens, PortaJanelas& janelas);
    // Frees parQztED, parQztEM, pesosED, pesosEM, sistema, then simAnn.
    // Nothing is saved.
    ~TAplicacao();
    TAplicacao(const TAplicacao&) = delete;
    TAplicacao& operator=(const TAplicacao&) = delete;

    // Working parameter objects; never replaced while the application runs.
    std::unique_ptr<TParQztED> parQztED;
    std::unique_ptr<TParQztEM> parQztEM;
    std::unique_ptr<TPesosED> pesosED;
    std::unique_ptr<TPesosEM> pesosEM;
    std::unique_ptr<TSimAnn> simAnn;
    std::unique_ptr<TSistema> sistema;

    // Flags and paths through which the dialogs of the daily and monthly
    // commands report back.
    bool progVeiLida = false;
    bool linhasAgrupadas = false;
    bool escDiariasLidas = false;
    bool mesDefinido = false;
    std::filesystem::path arqEscDU, arqEscDF, arqEscSab;

    // Line groups remembered per file of tasks: the per-user file (empty:
    // nothing remembered), the file the current tasks came from, and the
    // groups remembered for it, which the line grouping dialog offers. A
    // confirmed grouping is remembered for that file.
    std::filesystem::path arqGruposLembrados = ArquivoGruposLembrados();
    std::filesystem::path fonteTarefas;
    GruposDeLinhas gruposOferecidos;
    // The line grouping dialog on the current schedule, offering the groups
    // remembered for fonteTarefas; remembers them when it is confirmed.
    bool AgruparLinhas();

    // The tasks of the last vehicle schedule read (absent before the first
    // read). A daily run moves them into its schedule.
    std::unique_ptr<TProgVei> progVei;
    // The daily schedule of the daily command under way; absent between
    // commands.
    std::unique_ptr<TEscDiaria> escDiariaAtual;
    // The objects of the monthly command under way, absent between commands:
    // the three daily schedules of a monthly run, the month structure and the
    // current monthly roster.
    std::unique_ptr<TEscDiaria> escDU, escDF, escSab;
    std::unique_ptr<TEstruturaMes> estMes;
    std::unique_ptr<TEscMensal> escMensalAtual;

    PortaMensagens& mensagens;
    PortaJanelas& janelas;

    // ---- Commands, one per action of the main window ----
    // Parameter dialogs on the working objects.
    void ParED();
    void ParEM();
    void PesED();
    void PesEM();
    void SimAnn();
    // Colours dialog; afterwards the main window takes cFTPrinc again,
    // whichever button closed the dialog.
    void Sistema();
    // Default values dialog (works on the parameter files only).
    void AlterarPadrao();
    void Sobre();
    // Shows the information kRecursoIndisponivel.
    void Ajuda();

    // Daily commands.
    // Asks for a .vei file; on a successful read its tasks, sorted by
    // duration, replace those of the last read and progVeiLida is set. A read
    // that fails (after the reader's message) leaves progVei empty and
    // progVeiLida false. Cancelling the file dialog changes nothing.
    void LerProgVei();
    // Loads a daily schedule file: warning, file dialog, read, line grouping,
    // evaluation and the daily schedule window. Clears progVeiLida once past
    // the file dialog; frees the schedule at the end.
    void CarregED();
    // The daily run for day type 'U', 'D' or 'S': a new schedule with nTrip
    // crews gets the tasks of the last read dealt at random, then the line
    // grouping, the evaluation and the daily schedule window. Refused with a
    // warning when no vehicle schedule was read since the last daily command,
    // and with an error when nTrip is below 1. Always ends with progVeiLida
    // and linhasAgrupadas false and the schedule freed.
    void ExecED(TipoDia tipoDia);
    // Monthly commands.
    // The daily schedule loading dialog: it writes the three paths; confirmed
    // with the three files chosen, it sets escDiariasLidas.
    void LerEDiarias();
    // Loads a monthly roster: warning, file dialog, the auxiliary file read
    // into a new roster and month structure, evaluation and the monthly roster
    // window; both are freed at the end. Uses and changes no flag.
    void CarregEM();
    // The monthly run: refused with a warning until the three daily schedule
    // files were chosen. Reads and evaluates them (working day, Sunday and
    // holiday, Saturday), checks that their crew counts fit, lets the user
    // define the month, builds and evaluates the initial roster and opens the
    // monthly roster window. Past its first check it always ends with
    // everything it made freed and escDiariasLidas and mesDefinido false.
    void ExecEM();

    // Runs `comando`; an error that escapes it is shown as an error message
    // with its text, and the application goes on.
    void Executar(const std::function<void()>& comando);

private:
    // The daily run proper, on the schedule that ExecED has made current.
    void ExecutarED();
    // The monthly run proper, past its first check.
    void ExecutarEM();
};

}  // namespace qzt

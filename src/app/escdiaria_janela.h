#pragma once
// What the daily schedule window, its editor and its task viewer show and do
// that needs no window toolkit: the texts of their grids, and the saves and
// views of the schedule and of its result report, which reach the user only
// through the two ports.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/execucao_janela.h"
#include "app/portas.h"
#include "base/mensagens.h"
#include "modelo/escdiaria.h"
#include "parametros/parametros.h"

namespace qzt {

inline constexpr const char* kFiltroSalvarEsd = "Arquivos de escala diária(*.esd)|*.esd|Arquivo texto(*.txt)|*.txt";
inline constexpr const char* kFiltroSalvarRed =
    "Arquivos de resultado para escalas diárias(*.red)|*.red|Arquivo texto(*.txt)|*.txt";
inline constexpr const char* kMsgEscSalva = "A escala diária foi salva com sucesso!";
inline constexpr const char* kMsgResSalvo = "O resultado da escala diária foi salvo com sucesso!";
inline constexpr const char* kMsgSalvarEscDiaria = "A escala diária foi alterada. Deseja salvá-la?";

// The 15 headings of the crews grid, column 0 (empty) included.
const std::vector<std::string>& CabecalhosTripulacoes();

// One row per crew, empty crews included: "Tripulação: i", then the crew's
// figures of its last evaluation.
LinhasGrade LinhasTripulacoes(const TEscDiaria& esc);

// The 9 headings of a task grid, column 0 (empty) included.
const std::vector<std::string>& CabecalhosTarefas();

// The rows of one crew's tasks ("Tarefa: j", vehicle, times, points, layover,
// lines without their group), then the "Tarefa virtual!" row when the crew
// has a virtual task (hFimTV not 0).
LinhasGrade LinhasTarefas(const TTripED& trip);

// The name that a save writes: `escolhido` without its last four characters
// when the fourth from the end is '.', then `extPrimeiro` when the first
// filter was left selected (indiceFiltro 1), else `extOutro`.
std::filesystem::path NomeComExtensao(const std::filesystem::path& escolhido, int indiceFiltro,
                                      const char* extPrimeiro, const char* extOutro);

// The saves of both run windows: asks for a name with `filtro`, makes it
// with NomeComExtensao(`extPrimeiro`, `extOutro`), has `gravar` write it and,
// when written, shows `sucesso`. Nothing happens when the user cancels; a
// write that fails stops after the writer's message. True when written. The
// file dialog offers `sugestao` (a name without folder; empty: none).
bool SalvarComo(const char* filtro, const char* extPrimeiro, const char* extOutro,
                const std::function<bool(const std::filesystem::path&)>& gravar, const char* sucesso,
                PortaJanelas& janelas, PortaMensagens& porta, const std::string& sugestao = {});

// The name a save offers: the stem of the report file of the same content
// ("EsDU.txt") with `extensao` (".esd").
std::string SugestaoDeNome(const std::string& relatorio, const char* extensao);

// The views of both run windows: has `gravar` write its file at the default
// place (an empty path) and, when written, opens `nome` under Resultados/ with
// its associated application.
void VisualizarArquivo(const std::function<bool(const std::filesystem::path&)>& gravar, std::string_view nome,
                       PortaJanelas& janelas);

// "&Salvar" of the schedule: asks for a name (.esd or .txt) and writes the
// report, copied to it; the success message after a write. Nothing happens
// when the user cancels. True when the file was written.
bool SalvarEscDiaria(const TEscDiaria& esc, PortaJanelas& janelas, PortaMensagens& porta);

// "&Visualizar" of the schedule: writes the day type's report under
// Resultados and opens it with its associated application (nothing is opened
// when it cannot be written; the writer has said why).
void VisualizarEscDiaria(const TEscDiaria& esc, PortaJanelas& janelas, PortaMensagens& porta);

// "Sa&lvar" of the result: asks for a name (.red or .txt), computes the
// result statistics and writes the result report, copied to it; the success
// message after a write. Sets the schedule's feasibility flag.
bool SalvarResultadoED(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos, const TSimAnn& sa,
                       PortaJanelas& janelas, PortaMensagens& porta);

// "Visuali&zar" of the result: computes the statistics, writes the day type's
// result report under Resultados and opens it with its associated application.
void VisualizarResultadoED(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos, const TSimAnn& sa,
                           PortaJanelas& janelas, PortaMensagens& porta);

// The daily schedule window: its names, grid and commands over `esc` and the
// working objects (all kept by reference).
DescricaoJanelaExecucao DescricaoEscDiaria(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                                           TSimAnn& sa, PortaJanelas& janelas, PortaMensagens& porta);

}  // namespace qzt

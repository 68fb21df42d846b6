#pragma once
// What the monthly windows and dialogs show and do that needs no window
// toolkit: their texts, the rows of the crew and duty grids, the month that
// the month dialog builds, and the saves and views of the roster and of its
// result, which reach the user only through the two ports.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/escdiaria_janela.h"
#include "app/portas.h"
#include "base/mensagens.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"
#include "parametros/parametros.h"

namespace qzt {

// ---- The monthly commands ----
inline constexpr const char* kMsgEscDiariasNaoLidas =
    "Os arquivos das escalas diárias (dia útil, sábado e domingo e feriado) ainda não foram lidos!";
inline constexpr const char* kMsgAntesDeCarregarEM =
    "Caso você queira alterar os parâmetros ou os pesos para a escala mensal, ou os parâmetros do SA, faça-o "
    "antes de carregar a escala!";
inline constexpr const char* kFiltroAux = "Arquivos auxiliares da escala mensal(*.aux)|*.aux";

// ---- The daily schedule loading dialog (its file filter: kFiltroCarregarEsd) ----
inline constexpr const char* kMsgTresEscalas = "Você deve selecionar as três escalas primeiro!";

// ---- The month definition dialog ----
inline constexpr const char* kMsgFeriadosMesmoMes = "Os feriados devem pertencer ao mesmo mês!";

// The refusal of "&Confirmar" when the holidays marked belong to another month
// than the one the calendar shows: "Os feriados marcados são de Março de 2003,
// mas o calendário está em Abril de 2003! ...".
std::string MsgFeriadosDeOutroMes(int32_t mesFer, int32_t anoFer, int32_t mes, int32_t ano);

// ---- The monthly roster window ----
inline constexpr const char* kFiltroSalvarEsm = "Arquivos de escala mensal(*.esm)|*.esm|Arquivo texto(*.txt)|*.txt";
inline constexpr const char* kFiltroSalvarRem =
    "Arquivos de resultado para escalas mensais(*.rem)|*.rem|Arquivo texto(*.txt)|*.txt";
inline constexpr const char* kMsgAuxCriado =
    "Foi criado um arquivo auxiliar (.aux) no mesmo diretório para carregar a escala futuramente!";
inline constexpr const char* kMsgResEMSalvo = "O resultado da escala mensal foi salvo com sucesso!";
inline constexpr const char* kMsgSalvarEscMensal = "A escala mensal foi alterada. Deseja salvá-la?";

// The 7 headings of the monthly crews grid, column 0 (empty) included.
const std::vector<std::string>& CabecalhosTripulacoesEM();

// One row per crew: "Tripulação: i", the distance of its worked time from the
// roster's mean, then nTTP, nJD, tEntreJorn, nTPT and its cost, as of the
// last evaluation.
LinhasGrade LinhasTripulacoesEM(const TEscMensal& esc);

// The 13 headings of a duty grid, column 0 (empty) included.
const std::vector<std::string>& CabecalhosJornadas();

// One row per run of the crew's plan: "Jornada: k", the run's days and day
// type, then the duty's shift type, times, lines and vehicles, or "Folga" in
// each of those columns on a day off.
LinhasGrade LinhasJornadas(const TTripEM& trip, const TEstruturaMes& estMes);

// "&Salvar" of the roster: asks for a name (.esm or .txt), writes the roster
// report there and the auxiliary file beside it (same name, ".aux"), then
// tells the user about the auxiliary file. Nothing happens when the user
// cancels; a write that fails stops after the writer's message. True when
// both files were written.
bool SalvarEscMensal(const TEscMensal& esc, const TEstruturaMes& estMes, PortaJanelas& janelas,
                     PortaMensagens& porta);

// "&Visualizar" of the roster: writes Resultados/EscM.txt and opens it with
// its associated application (nothing is opened when it cannot be written).
void VisualizarEscMensal(const TEscMensal& esc, const TEstruturaMes& estMes, PortaJanelas& janelas,
                         PortaMensagens& porta);

// "Sa&lvar" of the result: asks for a name (.rem or .txt), computes the
// result statistics and writes the monthly result report, copied to it; the
// success message after a write. Sets the roster's feasibility flag.
bool SalvarResultadoEM(TEscMensal& esc, const TParQztEM& par, const TPesosEM& pesos, const TSimAnn& sa,
                       PortaJanelas& janelas, PortaMensagens& porta);

// "Visuali&zar" of the result: computes the statistics, writes
// Resultados/ResEM.txt and opens it with its associated application.
void VisualizarResultadoEM(TEscMensal& esc, const TParQztEM& par, const TPesosEM& pesos, const TSimAnn& sa,
                           PortaJanelas& janelas, PortaMensagens& porta);

// The monthly roster window: its names, grid and commands over the roster
// `esc` points to (a run may put another object in its place), the month
// structure and the working objects (all kept by reference).
DescricaoJanelaExecucao DescricaoEscMensal(std::unique_ptr<TEscMensal>& esc, const TEstruturaMes& estMes,
                                           const TParQztEM& par, const TPesosEM& pesos, TSimAnn& sa,
                                           PortaJanelas& janelas, PortaMensagens& porta);

// ---- The monthly roster editor ----
inline constexpr const char* kMsgSelecionarDuasTripulacoes = "Você deve selecionar as duas tripulações!";
inline constexpr const char* kMsgSelecionarJornada = "Você deve selecionar uma jornada!";

}  // namespace qzt

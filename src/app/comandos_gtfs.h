#pragma once
// The commands of the exchange formats, free of any window toolkit: a vehicle
// schedule imported from a GTFS feed (then used as a read .vei), saved as a
// .vei, and the daily schedule or monthly roster exported as a spreadsheet.
#include "app/aplicacao.h"
#include "exportacao/exportacao.h"
#include "importacao/gtfs.h"

namespace qzt {

inline constexpr const char* kFiltroExportar =
    "Planilha CSV (*.csv)|*.csv|Pasta de trabalho do Excel (*.xlsx)|*.xlsx";
inline constexpr const char* kMsgPlanilhaGravada = "A planilha foi gravada com sucesso!";
inline constexpr const char* kMsgVeiGravado = "O arquivo da programação de veículos foi gravado com sucesso!";

// "A programação de veículos foi importada do feed GTFS: 12 veículos, 240
// viagens, 6 pontos de rendição, 80 tarefas. Frota: 10 veículos; deslocamento
// entre pontos: 35 min." for a successful import (singular for one).
std::string MsgGtfsImportado(const ProgramacaoImportada& prog, size_t nTarefas);

// Imports the feed and goes on as after reading a vehicle schedule file: the
// tasks, cut with parQztED.tTTrip and sorted by duration, replace those of the
// last read and progVeiLida is set; each warning of the import is shown, then
// AvisoTarefasLongas when tasks pass tMT, then the information
// MsgGtfsImportado. `prog` receives the imported schedule (its line and
// point tables, and what "Salvar como .vei" writes). A refused feed (after its
// message) leaves progVei empty, progVeiLida false and `prog` as it was.
bool ImportarGtfsComoProgVei(TAplicacao& app, const OpcoesGtfs& opcoes, ProgramacaoImportada& prog);

// Asks for a .vei path and writes the imported schedule there. False when the
// user cancels or the file cannot be written (after its message).
bool SalvarComoVei(const ProgramacaoImportada& prog, PortaJanelas& janelas, PortaMensagens& porta);

// Asks for a .csv or .xlsx path (the extension follows the filter chosen when
// the name has none of the two) and exports. False when the user cancels or
// the file cannot be written (after its message).
bool ExportarEscDiaria(const TEscDiaria& esc, PortaJanelas& janelas, PortaMensagens& porta,
                       const TParQztED* par = nullptr);
bool ExportarEscMensal(const TEscMensal& esc, const TEstruturaMes& estMes, PortaJanelas& janelas,
                       PortaMensagens& porta);

}  // namespace qzt

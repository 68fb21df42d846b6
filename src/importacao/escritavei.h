#pragma once
// An imported vehicle schedule as a vehicle schedule file (.vei), and as the
// task list that reading such a file gives.
//
// The text: a header (service date, counts, the garage minutes, the table of
// line numbers against the feed's routes and of relief points against its
// stops; free text that the reader skips, where no word "Linha" stands), then
// per vehicle a line "Veiculo: N", a line "Linha <block label>" (blanks in the
// label become '_'), one record per line
//
//     marker<TAB>start point<TAB>H:MM<TAB>end point<TAB>H:MM<TAB>0<TAB>layover<TAB>line
//
// with marker 0 on the vehicle's last record (followed by "<TAB>x"), and a line
// of dashes; "FIM" ends the file. So the vehicle schedule reader reads the
// records back as written.
#include <filesystem>
#include <string>

#include "base/mensagens.h"
#include "importacao/gtfs.h"
#include "modelo/tar_jorn.h"
#include "parametros/parametros.h"

namespace qzt {

// The file's text in UTF-8 with '\n' line ends.
std::string TextoVei(const ProgramacaoImportada& prog);

// "<feed>_<AAAA-MM-DD>.vei": the feed's file or folder name (without .zip;
// characters that a file name should not hold become '_') and the date.
std::string NomeVeiSugerido(const ProgramacaoImportada& prog);

// Writes the file (Windows-1252, CR LF) completely or not at all; false after
// an error message when it cannot be written.
bool GravarVei(const ProgramacaoImportada& prog, const std::filesystem::path& caminho, PortaMensagens& porta);

// Appends to progVei the tasks that reading the file would give (cut with
// par.tTTrip, in reading order: the caller sorts them as after a read). False
// after the reader's message when the reader refuses the schedule (too many
// tasks, times beyond its range); progVei is then left as it was.
bool MontarProgVei(const ProgramacaoImportada& prog, const TParQztED& par, TProgVei& progVei, PortaMensagens& porta);

// When tasks of `progVei` (as MontarProgVei gives them for `prog`) run longer
// than par.tMT: a warning that says how many, the longest, which vehicles and
// why (their vehicles never stand at the task's first point for tTTrip), and
// what would cut them. Empty when none does.
std::string AvisoTarefasLongas(const ProgramacaoImportada& prog, const TProgVei& progVei, const TParQztED& par);

}  // namespace qzt

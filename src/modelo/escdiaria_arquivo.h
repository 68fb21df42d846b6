#pragma once
// The daily schedule file: a text report written under a fixed name of its day
// type in Resultados/ (EsDU.txt, EsDF.txt, EsSab.txt), copied to the user's
// .esd or .txt file, and read back from such a file.
//
// Layout (Windows-1252, CR LF): a banner whose title names the day type
// ("*  ESCALA DIÁRIA - Dias úteis  *" between two lines of as many '*'); one
// block per crew with tasks, numbered from 0 in crew order: a line of 107
// '=', "TRIPULAÇÃO n", the '=' line, the column names, a line of 107 '-';
// one "Tarefa j" line per task (vehicle, start, end, points, layover, lines
// without their group suffix), each followed by the '-' line; the
// "T.virtual!" line when the crew has a virtual task; an empty line; the
// crew's worked, idle and overtime hours, its kind of duty and a line of 38
// '-'. The file ends with "FIM" and no line end.
//
// The reader keys on words: the word after "-" in the banner gives the day
// type ("Dias" working day, "Domingos" Sunday and holiday, anything else
// Saturday); each block is read from its 107-dash line up to the word "Tempo"
// and closed by its 38-dash line; "FIM" ends the file. It keeps the task order
// of the file, leaves the crew figures at 0 (hFimTV aside) and drops nothing
// but the summaries: the labels it makes are plain line numbers, and crews
// without tasks, never written, do not come back.
#include <filesystem>
#include <string>

#include "base/mensagens.h"
#include "modelo/escdiaria.h"

namespace qzt {

inline constexpr const char* kMsgEsdNaoAbre = "O arquivo que contém a escala diária não pode ser aberto!";

// "EsDU.txt", "EsDF.txt" or "EsSab.txt".
std::string NomeArquivoEscala(TipoDia tipoDia);

// The bytes of the report of `esc` (figures of its last evaluation).
std::string TextoEscDiaria(const TEscDiaria& esc);

// Writes the report file of the day type completely or not at all, then copies
// it to `alvo` unless `alvo` is empty. False after one message when the report
// cannot be written ("O arquivo EsDU.txt não pode ser aberto!") or the copy
// fails.
bool GravarEscDiaria(const TEscDiaria& esc, const std::filesystem::path& alvo, PortaMensagens& porta);

// Reads a daily schedule file into `esc` (a new, empty schedule): its day type,
// then its crews and tasks. False after one message when the file cannot be
// opened, ends before "FIM", holds a malformed task or virtual-task line, a
// task time or layover outside -168:00 .. 168:00 or more than 50 000 tasks
// (kMinutosMaximoArquivo, kTarefasMaximoArquivo); `esc` is then unchanged.
// The end of a virtual task is taken as it stands: the evaluation that
// follows every read recomputes it.
bool LerEscDiaria(TEscDiaria& esc, const std::filesystem::path& caminho, PortaMensagens& porta);

}  // namespace qzt

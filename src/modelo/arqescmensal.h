#pragma once
// The two files of a monthly roster.
//
// EscM.txt, the roster report for people to read: every crew, every run of
// days with its date, day type and the tasks of the duty worked ("FOLGA" for a
// day off), and the crew's worked time and change counts.
//
// EscM.aux, the auxiliary file for the system to read back, line by line:
//
//   ESTRUTURA DO MÊS:  M/AAAA
//   D  -1 <tipo> <nDias>                      one line per run of the month
//   TAREFAS, then under "Dias úteis:", "Feriados e domingos:", "Sábados:":
//   T  iTrip iTar nVei hIni hFim pIni pFim fAcu lIni lFim
//   JORNADAS, then under the same three headings:
//   J  pegada tTrab hExtra vIni vFim tOcioso hIni hFim lIni lFim
//   JORNADAS DAS TRIPULAÇÕES, then per crew "Tripulação:  i" and its plan:
//   D  iJornada tipo nDias
//   FIM
//
// Times are minutes in the auxiliary file and HH:MM in the report. The
// writers write the fixed files under Resultados and then copy them over the
// user's paths (base/formato.h); the figures written are those of the last
// evaluation. The roster must fit the month structure.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "base/escritor.h"
#include "base/mensagens.h"
#include "modelo/escmensal.h"

namespace qzt {

// The copy failure message of the monthly files: "O arquivo <nome> foi
// gravado, mas não pôde ser copiado para "<destino>" (<motivo>)!".
std::function<std::string(const std::string&)> MensagemCopiaMensal(const std::string& nome,
                                                                     const std::filesystem::path& destino);

// Writes Resultados/EscM.txt and copies it to `destino` (empty: no copy).
// False, with a message, when the report cannot be written or copied.
bool GravarTxt(const TEscMensal& esc, const TEstruturaMes& estMes, const std::filesystem::path& destino,
               PortaMensagens& porta);

// Writes Resultados/EscM.aux and copies it to `destino` (empty: no copy).
bool GravarAux(const TEscMensal& esc, const TEstruturaMes& estMes, const std::filesystem::path& destino,
               PortaMensagens& porta);

// The roster report and its auxiliary file as one save: Resultados/EscM.txt
// and EscM.aux together, then the copies to `destinoTxt` and `destinoAux`
// together (empty: no copy). After a failure both files of each pair are the
// old ones; false, with a message.
bool GravarEscMensal(const TEscMensal& esc, const TEstruturaMes& estMes, const std::filesystem::path& destinoTxt,
                     const std::filesystem::path& destinoAux, PortaMensagens& porta);

// The bytes of the two files (Windows-1252, CR LF), as the writers write them.
std::string TextoEscM(const TEscMensal& esc, const TEstruturaMes& estMes);
std::string TextoAux(const TEscMensal& esc, const TEstruturaMes& estMes);

// Reads an auxiliary file into a new roster and month structure. The file is
// parsed whole into fresh objects and checked (numbers where numbers belong,
// shift types S or D, a real month whose runs cover its days, task crew indices and plans that fit
// the duty lists, at least one crew, every working-day run worked, no duty
// worked twice on a run); only then are `esc` and `estMes` replaced. A file
// that cannot be opened, ends early or fails a check is refused with a message
// naming it (and the line), leaving both untouched. The roster is not
// evaluated.
bool LerAux(TEscMensal& esc, TEstruturaMes& estMes, const std::filesystem::path& caminho, PortaMensagens& porta);

}  // namespace qzt

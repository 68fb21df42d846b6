#pragma once
// Line groups. A group lives in the line labels of a schedule's tasks: the
// line number, '.', the group number (101.2). Ungrouped lines carry group 0.
// A line change between two labels that end in the same character is an
// allowed change, so groups are told apart by their last digit: there are at
// most nine groups (1..9) besides the ungrouped lines.
#include <string>
#include <vector>

#include "modelo/escdiaria.h"

namespace qzt {

// Highest group number that stays distinct from the others and from 0.
inline constexpr int kMaxGrupos = 9;

// The warning shown when a tenth group is asked for.
inline constexpr const char* kMsgDecimoGrupo =
    "Não é possível formar mais de 9 grupos de linhas: um décimo grupo seria confundido com as linhas "
    "não agrupadas!";

// Appends ".0" to lIni and lFim of every task of every crew.
void SufixarGrupoZero(TEscDiaria& esc);

// The distinct line numbers (the label before its first '.') in the order met:
// crew by crew, task by task, lIni before lFim.
std::vector<std::string> ListarLinhas(const TEscDiaria& esc);

// Every label whose line number is one of `linhas` becomes line + "." + g.
// Refuses (false, nothing changed) a group number outside 1..kMaxGrupos.
bool AplicarGrupo(TEscDiaria& esc, const std::vector<std::string>& linhas, int g);

// The line number of a label: the text before its first '.', or the whole
// label when it has none (labels read from a file before grouping).
std::string LinhaDoRotulo(const std::string& rotulo);

}  // namespace qzt

#pragma once
// Line groups remembered per file of tasks (a vehicle schedule, a daily
// schedule, a GTFS feed), so that reading the same file again offers the
// groups formed last time. They live in one small per-user text file (UTF-8,
// LF), one line per file of tasks, the most recent first, at most
// kMaxFontesLembradas lines:
//
//     <absolute path of the file of tasks> TAB <lines of group 1> TAB <lines of group 2> ...
//
// where the lines of a group are joined by ','. The file is a convenience: a
// missing or damaged file offers nothing (lines that do not parse are
// skipped), and it is rewritten whole, atomically, at each change.
#include <filesystem>
#include <string>
#include <vector>

#include "modelo/escdiaria.h"

namespace qzt {

// Group g (1..9) at position g - 1: its line numbers.
using GruposDeLinhas = std::vector<std::vector<std::string>>;

inline constexpr size_t kMaxFontesLembradas = 200;

// The groups in the labels of `esc` (a label "101.2" puts line 101 in group 2;
// group 0 and labels without a group are left out), each group's lines in the
// order met; trailing empty groups are dropped.
GruposDeLinhas GruposDaEscala(const TEscDiaria& esc);

// The per-user file: $XDG_CONFIG_HOME/qzt/grupos_linhas.txt, else
// $HOME/.config/qzt/grupos_linhas.txt; empty when neither variable is set.
std::filesystem::path ArquivoGruposLembrados();

// The groups remembered in `arquivo` for `fonte` (nothing when none).
GruposDeLinhas GruposLembrados(const std::filesystem::path& arquivo, const std::filesystem::path& fonte);

// Remembers `grupos` for `fonte` in `arquivo` (no groups: forgets it), keeping
// the other files' groups. Lines holding ',' or a tab or line end cannot be
// remembered and are left out. False when the file cannot be written (it is
// then as it was).
bool LembrarGrupos(const std::filesystem::path& arquivo, const std::filesystem::path& fonte,
                   const GruposDeLinhas& grupos);

}  // namespace qzt

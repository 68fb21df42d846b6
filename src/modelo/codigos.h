#pragma once
// The model's letter codes as enums. Files carry them as single letters: the
// readers turn a letter into its value and refuse any other letter (the
// ...De functions give no value for it), and the writers write back the same
// letter (Letra).
#include <optional>

namespace qzt {

// The day type of a daily schedule. The month structure keeps the duties of
// each daily schedule in a group named by the same value.
enum class TipoDia : char {
    Util = 'U',            // working day
    DomingoFeriado = 'D',  // Sunday and holiday
    Sabado = 'S',          // Saturday
};

// The three day types in file order: working day, Sunday and holiday, Saturday.
inline constexpr TipoDia kTiposDia[] = {TipoDia::Util, TipoDia::DomingoFeriado, TipoDia::Sabado};

// The day type's name in headings and titles.
constexpr const char* NomeDoTipoDia(TipoDia t) {
    switch (t) {
        case TipoDia::Util: return "Dias úteis";
        case TipoDia::DomingoFeriado: return "Domingos e feriados";
        case TipoDia::Sabado: break;
    }
    return "Sábados";
}

// The kind of day of a run of the month.
enum class TipoDiaMes : char {
    Util = 'U',            // Monday to Friday, not a holiday
    Sabado = 'S',          // Saturday, not a holiday
    Domingo = 'D',         // Sunday, not a holiday
    Feriado = 'F',         // holiday on a weekday
    FeriadoSabado = 'B',   // holiday on a Saturday
    FeriadoDomingo = 'M',  // holiday on a Sunday
};

// A duty's shift type.
enum class TipoPegada : char {
    Simples = 'S',  // one spell
    Dupla = 'D',    // split in two spells
};

constexpr char Letra(TipoDia t) { return static_cast<char>(t); }
constexpr char Letra(TipoDiaMes t) { return static_cast<char>(t); }
constexpr char Letra(TipoPegada t) { return static_cast<char>(t); }

constexpr std::optional<TipoDia> TipoDiaDe(char c) {
    switch (c) {
        case 'U': return TipoDia::Util;
        case 'D': return TipoDia::DomingoFeriado;
        case 'S': return TipoDia::Sabado;
        default: return std::nullopt;
    }
}

constexpr std::optional<TipoDiaMes> TipoDiaMesDe(char c) {
    switch (c) {
        case 'U': return TipoDiaMes::Util;
        case 'S': return TipoDiaMes::Sabado;
        case 'D': return TipoDiaMes::Domingo;
        case 'F': return TipoDiaMes::Feriado;
        case 'B': return TipoDiaMes::FeriadoSabado;
        case 'M': return TipoDiaMes::FeriadoDomingo;
        default: return std::nullopt;
    }
}

constexpr std::optional<TipoPegada> TipoPegadaDe(char c) {
    switch (c) {
        case 'S': return TipoPegada::Simples;
        case 'D': return TipoPegada::Dupla;
        default: return std::nullopt;
    }
}

// The group of duties that serves a kind of day: working-day duties on working
// days, Saturday duties on plain Saturdays, Sunday-and-holiday duties on
// Sundays and every holiday (a holiday on a Saturday included).
constexpr TipoDia GrupoDoTipo(TipoDiaMes tipo) {
    switch (tipo) {
        case TipoDiaMes::Util: return TipoDia::Util;
        case TipoDiaMes::Sabado: return TipoDia::Sabado;
        default: return TipoDia::DomingoFeriado;
    }
}

}  // namespace qzt

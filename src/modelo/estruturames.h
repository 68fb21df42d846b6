#pragma once
// The month structure of a monthly roster: which kind of day every date of one
// calendar month is, with consecutive days of the same kind merged into runs,
// and the duties and task copies of the three daily schedules (working day,
// Sunday and holiday, Saturday) that the roster hands out.
//
// Run k means the same dates in the structure and in every crew's plan. Once
// built (by Montar or by the auxiliary-file reader) the structure is not
// changed; the roster, the evaluation and the file writers only read it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/mensagens.h"
#include "modelo/codigos.h"
#include "modelo/escdiaria.h"
#include "modelo/tar_jorn.h"

namespace qzt {

// One run of consecutive days of one day type. In a crew's plan `iJornada` is
// the duty worked on these days (an index into the duty list of the run's
// group) or -1 for a day off; in the month structure's own runs it is -1.
//
// Plain record, copied by value: exchanging what two crews work on a run
// exchanges two records.
struct TDias {
    int32_t iJornada = -1;
    TipoDiaMes tipo = TipoDiaMes::Util;
    int32_t nDias = 1;

    bool operator==(const TDias&) const = default;
};

// "Dia útil", "Sábado", "Domingo", or "Feriado" for the three kinds of holiday.
const char* TextoTipoDia(TipoDiaMes tipo);

// A duty: one crew of a daily schedule taken as a whole day's work. The base
// fields are the start (first task), the end (the virtual task's end when the
// crew has one, else the last task's), and the line labels of the first and
// last task.
class TJornada : public TTar_Jorn {
public:
    TJornada() = default;
    TJornada(int32_t hIni_, int32_t hFim_, std::string lIni_, std::string lFim_, TipoPegada pegada_, int32_t tTrab_,
             int32_t hExtra_, int32_t vIni_, int32_t vFim_, int32_t tOcioso_)
        : TTar_Jorn(hIni_, hFim_, std::move(lIni_), std::move(lFim_)),
          pegada(pegada_), tTrab(tTrab_), hExtra(hExtra_), vIni(vIni_), vFim(vFim_), tOcioso(tOcioso_) {}

    TipoPegada pegada = TipoPegada::Simples;  // split duty or single spell
    int32_t tTrab = 0;    // worked minutes
    int32_t hExtra = 0;   // overtime minutes
    int32_t vIni = 0;     // vehicle of the first task
    int32_t vFim = 0;     // vehicle of the last task
    int32_t tOcioso = 0;  // idle minutes
};

using ListaJornadas = std::vector<std::unique_ptr<TJornada>>;
using ListaTarTrip = std::vector<std::unique_ptr<TTar_Trip>>;

// Gregorian leap year.
bool AnoBissexto(int32_t ano);

// Days of month `mes` of `ano`: 31, 30, 28 or 29; any month number outside
// 1..12 gives 30.
int32_t DiasDoMes(int32_t ano, int32_t mes);

// Portuguese month name; every value other than 1..11 gives "Dezembro".
std::string NomeDoMes(int32_t mes);

class TEstruturaMes {
public:
    // An empty structure (month 0, year 0) waits for the auxiliary-file reader.
    TEstruturaMes() : TEstruturaMes(0, 0) {}
    TEstruturaMes(int32_t mes_, int32_t ano_);

    std::string nome;          // NomeDoMes(mes)
    int32_t mes = 0;           // 1..12
    int32_t ano = 0;           // four digits
    std::vector<TDias> dias;   // the month's runs in date order
    ListaJornadas jornadasDU;  // duty i = crew i of the working-day schedule
    ListaJornadas jornadasDF;  // Sunday-and-holiday duties
    ListaJornadas jornadasSab; // Saturday duties
    ListaTarTrip tarefasDU;    // task copies, crew after crew, tagged iTrip/iTar
    ListaTarTrip tarefasDF;
    ListaTarTrip tarefasSab;

    // Fills a new structure from the three daily schedules (evaluated: the
    // duties copy their crews' figures) and the day numbers (1 = first day) of
    // the month's Saturdays, Sundays and holidays; `nDias` is the number of days
    // of the month. Refuses, with a message and without changing anything, a
    // day number outside 1..nDias (a holiday of a shorter month) and a daily
    // crew without tasks (a duty needs a first and a last task).
    bool Montar(const TEscDiaria& escDU, const TEscDiaria& escDF, const TEscDiaria& escSab,
                const std::vector<int32_t>& sabados, const std::vector<int32_t>& domingos,
                const std::vector<int32_t>& feriados, int32_t nDias, PortaMensagens& porta);

    // Merges `dias` (one entry per day) into runs of equal letters.
    void AgruparDias();

    // The date text of run k: "7/3/2003" for a one-day run, "De  3  até  7/3/2003"
    // for a longer one. Throws ErroFaixa for a k outside the runs.
    std::string TextoData(int32_t k) const;

    // Appends the duties and task copies of `esc`'s crews to the lists of
    // group `grupo`. Returns false, appending nothing, when a crew has no task.
    bool ExtrairJornadas(const TEscDiaria& esc, TipoDia grupo);

    // The duty and task lists of a group.
    ListaJornadas& Jornadas(TipoDia grupo);
    const ListaJornadas& Jornadas(TipoDia grupo) const;

    // The duty worked on run k with index iJornada (which must be valid).
    const TJornada& JornadaDoDia(int32_t k, int32_t iJornada) const {
        return *Jornadas(GrupoDoTipo(dias[static_cast<size_t>(k)].tipo))[static_cast<size_t>(iJornada)];
    }
    ListaTarTrip& Tarefas(TipoDia grupo);
    const ListaTarTrip& Tarefas(TipoDia grupo) const;
};

// Frees the structure with everything it holds.
inline void LiberarMes(std::unique_ptr<TEstruturaMes>& estMes) { estMes.reset(); }

// Crew counts of the three daily schedules fit a monthly roster: the
// Sunday-and-holiday and Saturday crews add up to the working-day crews.
// Otherwise shows "O número de jornadas nas escalas diárias é incompatível!".
bool JornadasCompativeis(const TEscDiaria& escDU, const TEscDiaria& escDF, const TEscDiaria& escSab,
                         PortaMensagens& porta);

// The Saturdays and Sundays (day numbers) of a month, from the calendar.
void SabadosEDomingos(int32_t ano, int32_t mes, std::vector<int32_t>& sabados, std::vector<int32_t>& domingos);

}  // namespace qzt

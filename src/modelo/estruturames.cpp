/*
 * Builds and reads the month structure of a monthly roster from three daily schedules and a
 * calendar. Montar checks every day number and every crew first. It then calls ExtrairJornadas
 * once per group to fill the duty and task lists, marks each day's type and hands the per-day list
 * to AgruparDias, which merges it into runs. TextoData and JornadaDoDia later address those runs
 * by index. The calendar helpers (leap years, month lengths, names, weekdays) give the Saturdays,
 * Sundays and day counts that Montar receives.
 */
#include "modelo/estruturames.h"

#include <string>

#include "base/erros.h"

namespace qzt {

// The three holiday kinds, and any other value, all fall to the last branch.
const char* TextoTipoDia(TipoDiaMes tipo) {
    switch (tipo) {
        case TipoDiaMes::Util: return "Dia útil";
        case TipoDiaMes::Sabado: return "Sábado";
        case TipoDiaMes::Domingo: return "Domingo";
        default: return "Feriado";
    }
}

// Divisible by 4, except centuries not divisible by 400: 2024 and 2000 are leap years, 1900 is
// not.
bool AnoBissexto(int32_t ano) {
    if (ano % 4 != 0) return false;
    if (ano % 100 != 0) return true;
    return ano % 400 == 0;
}

// April, June, September, November and every number outside 1..12 reach the default.
int32_t DiasDoMes(int32_t ano, int32_t mes) {
    switch (mes) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12: return 31;
        case 2: return AnoBissexto(ano) ? 29 : 28;
        default: return 30;
    }
}

// The table stops at November; month 12 and every other number fall to the final return, so the
// default structure's month 0 is named "Dezembro".
std::string NomeDoMes(int32_t mes) {
    static const char* const nomes[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                                        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro"};
    if (mes >= 1 && mes <= 11) return nomes[mes - 1];
    return "Dezembro";
}

TEstruturaMes::TEstruturaMes(int32_t mes_, int32_t ano_) : nome(NomeDoMes(mes_)), mes(mes_), ano(ano_) {}

namespace {

// The lists of a group, const or not as the structure.
template <class Mes>
auto& JornadasDoGrupo(Mes& m, TipoDia grupo) {
    // Saturday breaks out to the shared return below, which also takes any value outside the three
    // cases; auto& keeps the member's constness, so one body serves both overloads.
    switch (grupo) {
        case TipoDia::Util: return m.jornadasDU;
        case TipoDia::DomingoFeriado: return m.jornadasDF;
        case TipoDia::Sabado: break;
    }
    return m.jornadasSab;
}

template <class Mes>
auto& TarefasDoGrupo(Mes& m, TipoDia grupo) {
    switch (grupo) {
        case TipoDia::Util: return m.tarefasDU;
        case TipoDia::DomingoFeriado: return m.tarefasDF;
        case TipoDia::Sabado: break;
    }
    return m.tarefasSab;
}

}  // namespace

ListaJornadas& TEstruturaMes::Jornadas(TipoDia grupo) { return JornadasDoGrupo(*this, grupo); }
const ListaJornadas& TEstruturaMes::Jornadas(TipoDia grupo) const { return JornadasDoGrupo(*this, grupo); }
ListaTarTrip& TEstruturaMes::Tarefas(TipoDia grupo) { return TarefasDoGrupo(*this, grupo); }
const ListaTarTrip& TEstruturaMes::Tarefas(TipoDia grupo) const { return TarefasDoGrupo(*this, grupo); }

namespace {

// The day type's name inside a sentence ("dias úteis").
std::string NomeDaEscala(TipoDia grupo) {
    std::string nome = NomeDoTipoDia(grupo);
    nome[0] = static_cast<char>(nome[0] - 'A' + 'a');  // every name starts with an ASCII capital
    return nome;
}

// Index of the first crew without tasks, or -1.
int32_t TripulacaoSemTarefas(const TEscDiaria& esc) {
    for (size_t i = 0; i < esc.tripulacoes.size(); ++i) {
        if (esc.tripulacoes[i]->tarefas.empty()) return static_cast<int32_t>(i);
    }
    return -1;
}

}  // namespace

// Each crew i yields its tasks tagged (i, j), an optional virtual task, and then one duty, so duty
// i lines up with crew i only when the group's lists were empty before the call.
bool TEstruturaMes::ExtrairJornadas(const TEscDiaria& esc, TipoDia grupo) {
    if (TripulacaoSemTarefas(esc) >= 0) return false;
    ListaJornadas& jornadas = Jornadas(grupo);
    ListaTarTrip& tarefas = Tarefas(grupo);
    for (size_t i = 0; i < esc.tripulacoes.size(); ++i) {
        const TTripED& t = *esc.tripulacoes[i];
        const auto iTrip = static_cast<int32_t>(i);
        for (size_t j = 0; j < t.tarefas.size(); ++j) {
            const TTarefa& a = *t.tarefas[j];
            tarefas.push_back(std::make_unique<TTar_Trip>(a.hIni, a.hFim, a.lIni, a.lFim, a.nVei, a.pIni, a.pFim,
                                                          a.fAcu, iTrip, static_cast<int32_t>(j)));
        }
        // front() and back() need at least one task, which the check at the top of the method
        // guarantees.
        const TTarefa& primeira = *t.tarefas.front();
        const TTarefa& ultima = *t.tarefas.back();
        // A crew with hFimTV set gets an extra task from its last task's end to hFimTV, with iTar
        // equal to the task count and -1 for labels, vehicle, points and fAcu; its duty then ends
        // at hFimTV.
        if (t.hFimTV != 0) {
            tarefas.push_back(std::make_unique<TTar_Trip>(ultima.hFim, t.hFimTV, "-1", "-1", -1, -1, -1, -1, iTrip,
                                                          static_cast<int32_t>(t.tarefas.size())));
        }
        jornadas.push_back(std::make_unique<TJornada>(primeira.hIni, t.hFimTV != 0 ? t.hFimTV : ultima.hFim,
                                                      primeira.lIni, ultima.lFim, t.duplaPegada != 0 ? TipoPegada::Dupla : TipoPegada::Simples,
                                                      t.tTrab, t.hExtra, primeira.nVei, ultima.nVei, t.tOcioso));
    }
    return true;
}

bool TEstruturaMes::Montar(const TEscDiaria& escDU, const TEscDiaria& escDF, const TEscDiaria& escSab,
                           const std::vector<int32_t>& sabados, const std::vector<int32_t>& domingos,
                           const std::vector<int32_t>& feriados, int32_t nDias, PortaMensagens& porta) {
    // Everything is checked before anything is built.
    if (nDias < 1) {
        porta.Erro("O mês da escala mensal não tem dias!");
        return false;
    }
    for (int32_t d : feriados) {
        if (d < 1 || d > nDias) {
            porta.Erro("O feriado " + std::to_string(d) + " não existe em " + nome + " de " + std::to_string(ano) +
                       ", que tem " + std::to_string(nDias) + " dias!");
            return false;
        }
    }
    // Saturdays and Sundays share one message, which names the day but not its kind.
    for (const auto* lista : {&sabados, &domingos}) {
        for (int32_t d : *lista) {
            if (d < 1 || d > nDias) {
                porta.Erro("O dia " + std::to_string(d) + " não existe em " + nome + " de " + std::to_string(ano) +
                           ", que tem " + std::to_string(nDias) + " dias!");
                return false;
            }
        }
    }
    // One table drives both the crew check and the extraction, so groups are handled in the order
    // working day, Sunday and holiday, Saturday.
    const struct {
        const TEscDiaria* esc;
        TipoDia grupo;
    } escalas[] = {{&escDU, TipoDia::Util}, {&escDF, TipoDia::DomingoFeriado}, {&escSab, TipoDia::Sabado}};
    for (const auto& e : escalas) {
        const int32_t i = TripulacaoSemTarefas(*e.esc);
        if (i >= 0) {
            porta.Erro("A tripulação " + std::to_string(i) + " da escala de " + NomeDaEscala(e.grupo) +
                       " não tem tarefas: a escala mensal não pode ser montada!");
            return false;
        }
    }

    // The return values can be ignored because every crew was checked above.
    for (const auto& e : escalas) ExtrairJornadas(*e.esc, e.grupo);

    // assign replaces any earlier days with nDias default records, so a day named in no list stays
    // a working day.
    dias.assign(static_cast<size_t>(nDias), TDias{});
    // Day d lives at index d - 1; the range checks above keep d valid.
    auto dia = [this](int32_t d) -> TDias& { return dias[static_cast<size_t>(d - 1)]; };
    auto feriado = [&feriados](int32_t d) {
        for (int32_t f : feriados) {
            if (f == d) return true;
        }
        return false;
    };
    // Holidays are marked first so the Saturday and Sunday passes can overwrite them with the
    // combined kinds: a holiday on day 6 that is also a Saturday ends as FeriadoSabado.
    for (int32_t d : feriados) dia(d).tipo = TipoDiaMes::Feriado;
    for (int32_t d : sabados) dia(d).tipo = feriado(d) ? TipoDiaMes::FeriadoSabado : TipoDiaMes::Sabado;
    for (int32_t d : domingos) dia(d).tipo = feriado(d) ? TipoDiaMes::FeriadoDomingo : TipoDiaMes::Domingo;
    AgruparDias();
    return true;
}

// One pass compares each day with the next and closes a run when the type changes or the list
// ends. Types U U S D U give runs (U,2) (S,1) (D,1) (U,1), each with iJornada -1; an empty list
// stays empty.
void TEstruturaMes::AgruparDias() {
    std::vector<TDias> novos;
    int32_t contador = 1;
    for (size_t i = 0; i < dias.size(); ++i) {
        if (i + 1 < dias.size() && dias[i + 1].tipo == dias[i].tipo) {
            ++contador;
        } else {
            novos.push_back(TDias{-1, dias[i].tipo, contador});
            contador = 1;
        }
    }
    dias = std::move(novos);
}

// The last date of run k is the sum of nDias over runs 0..k. With runs of 2, 1 and 4 days, k = 2
// gives ultimo 7 and primeiro 4, hence "De  4  até  7/m/a".
std::string TEstruturaMes::TextoData(int32_t k) const {
    if (k < 0 || static_cast<size_t>(k) >= dias.size()) {
        throw ErroFaixa("período " + std::to_string(k) + " fora do mês");
    }
    int32_t ultimo = 0;
    for (int32_t i = 0; i <= k; ++i) ultimo += dias[static_cast<size_t>(i)].nDias;
    const int32_t primeiro = ultimo - dias[static_cast<size_t>(k)].nDias + 1;
    const std::string mesAno = "/" + std::to_string(mes) + "/" + std::to_string(ano);
    if (primeiro == ultimo) return std::to_string(ultimo) + mesAno;
    return "De  " + std::to_string(primeiro) + "  até  " + std::to_string(ultimo) + mesAno;
}

bool JornadasCompativeis(const TEscDiaria& escDU, const TEscDiaria& escDF, const TEscDiaria& escSab,
                         PortaMensagens& porta) {
    // Example: 10 working-day crews fit 6 Sunday-and-holiday crews plus 4 Saturday crews. Any
    // other sum gives a warning and false.
    if (escDF.tripulacoes.size() + escSab.tripulacoes.size() != escDU.tripulacoes.size()) {
        porta.Aviso("O número de jornadas nas escalas diárias é incompatível!");
        return false;
    }
    return true;
}

namespace {

// Day of the week of a Gregorian date: 0 Sunday .. 6 Saturday.
int DiaDaSemana(int32_t ano, int32_t mes, int32_t dia) {
    static const int t[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int64_t a = ano;
    // January and February count as months of the previous year, so that year's leap day is added
    // only from March. The final double modulo keeps the result in 0..6 even when s is negative.
    if (mes < 3) a -= 1;
    const int64_t s = a + a / 4 - a / 100 + a / 400 + t[mes - 1] + dia;
    return static_cast<int>(((s % 7) + 7) % 7);
}

}  // namespace

void SabadosEDomingos(int32_t ano, int32_t mes, std::vector<int32_t>& sabados, std::vector<int32_t>& domingos) {
    // The lists are cleared first, so a month outside 1..12 leaves both empty.
    sabados.clear();
    domingos.clear();
    if (mes < 1 || mes > 12) return;
    const int32_t n = DiasDoMes(ano, mes);
    for (int32_t d = 1; d <= n; ++d) {
        const int s = DiaDaSemana(ano, mes, d);
        if (s == 0) domingos.push_back(d);
        if (s == 6) sabados.push_back(d);
    }
}

}  // namespace qzt

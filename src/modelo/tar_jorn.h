#pragma once
// Tasks: pieces of one vehicle's day between two relief points, the unit that
// a daily schedule deals to crews. Times are minutes from midnight (1440 and
// beyond are the next day). Line labels are the line number in decimal, with a
// group suffix (".0", ".1", ...) once the lines have been grouped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qzt {

// Base of tasks and of monthly duties.
class TTar_Jorn {
public:
    TTar_Jorn() = default;
    TTar_Jorn(int32_t hIni_, int32_t hFim_, std::string lIni_, std::string lFim_)
        : hIni(hIni_), hFim(hFim_), lIni(std::move(lIni_)), lFim(std::move(lFim_)) {}

    int32_t hIni = 0;  // start, minutes from midnight
    int32_t hFim = 0;  // end, minutes from midnight
    std::string lIni;  // line label at the start
    std::string lFim;  // line label at the end
};

class TTarefa : public TTar_Jorn {
public:
    TTarefa() = default;
    TTarefa(int32_t hIni_, int32_t hFim_, std::string lIni_, std::string lFim_, int32_t nVei_, int32_t pIni_,
            int32_t pFim_, int32_t fAcu_)
        : TTar_Jorn(hIni_, hFim_, std::move(lIni_), std::move(lFim_)),
          nVei(nVei_), pIni(pIni_), pFim(pFim_), fAcu(fAcu_) {}

    int32_t nVei = 0;  // vehicle: ordinal (from 1) of its block in the vehicle schedule file
    int32_t pIni = 0;  // relief point at the start
    int32_t pFim = 0;  // relief point at the end
    int32_t fAcu = 0;  // layover minutes accumulated between the trips inside the task
};

// A copy of a task kept by the month structure with the task's position in
// its daily schedule: crew index iTrip and task index iTar.
class TTar_Trip : public TTarefa {
public:
    TTar_Trip() = default;
    TTar_Trip(int32_t hIni_, int32_t hFim_, std::string lIni_, std::string lFim_, int32_t nVei_, int32_t pIni_,
              int32_t pFim_, int32_t fAcu_, int32_t iTrip_, int32_t iTar_)
        : TTarefa(hIni_, hFim_, std::move(lIni_), std::move(lFim_), nVei_, pIni_, pFim_, fAcu_),
          iTrip(iTrip_), iTar(iTar_) {}

    int32_t iTrip = 0;
    int32_t iTar = 0;
};

// What the readers of task files (vehicle schedules, daily schedules) accept:
// times and layovers from -168:00 to 168:00 (a week either side of the day's
// midnight) and at most 50 000 tasks in one file. With parameters of the size
// the dialogs take (times up to 99:59), every sum of the daily evaluation and
// of the result statistics then stays within 32 bits, even with all the tasks
// in one crew.
inline constexpr int32_t kMinutosMaximoArquivo = 7 * 24 * 60;
inline constexpr size_t kTarefasMaximoArquivo = 50000;

// True when |minutos| is within kMinutosMaximoArquivo.
inline bool MinutosAceitosArquivo(int64_t minutos) {
    return minutos >= -kMinutosMaximoArquivo && minutos <= kMinutosMaximoArquivo;
}

// An ordered task list that owns its tasks. Moving a task between lists moves
// the pointer.
using ListaTarefas = std::vector<std::unique_ptr<TTarefa>>;

// Three-way comparison by duration hFim - hIni: -1, 0 or +1.
int CompararDuracao(const TTar_Jorn& a, const TTar_Jorn& b);

// Three-way comparison by start time hIni: -1, 0 or +1.
int CompararInicio(const TTar_Jorn& a, const TTar_Jorn& b);

// Sorts a list by ascending duration (freshly read tasks) or by start time (a
// crew's tasks). Neither sort is stable; both are deterministic.
void OrdenarPorDuracao(ListaTarefas& lista);
void OrdenarPorInicio(ListaTarefas& lista);

// The tasks read from a vehicle schedule, until a daily schedule takes them.
class TProgVei {
public:
    ListaTarefas tarefas;
};

}  // namespace qzt

#pragma once
// Daily schedules and month structures built in code for the monthly tests.
// Only the data and the crew figures that the monthly side reads are set; no
// daily evaluation is involved.
#include <memory>
#include <vector>

#include "modelo/escdiaria.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"
#include "mensal/todas_escalas.h"

namespace qzt::teste {

// One daily crew: its tasks (start, end, vehicle) and its evaluated figures.
struct DescTrip {
    int32_t hIni;       // start of the first task
    int32_t hFim;       // end of the last task
    int32_t tTrab;      // worked minutes
    bool dupla = false; // split duty
    int32_t hFimTV = 0; // end of the virtual task, 0 for none
    int32_t nTarefas = 2;
};

// A schedule of day type `tipo` whose crew i is described by desc[i]. The
// tasks split [hIni, hFim] evenly; vehicles, points and lines derive from i.
std::unique_ptr<TEscDiaria> EscalaDiaria(char tipo, const std::vector<DescTrip>& desc);

// n crews with varied starts (early and late), lengths and split duties.
std::unique_ptr<TEscDiaria> EscalaVariada(char tipo, int32_t n, int32_t semente);

// A month built from varied schedules with nDU = nSab + nDF crews.
std::unique_ptr<TEstruturaMes> MesVariado(int32_t mes, int32_t ano, const std::vector<int32_t>& feriados,
                                          int32_t nSab, int32_t nDF, int32_t semente = 1);

// The runs of a structure as "S1 D1 U5 ...".
std::string TextoDias(const std::vector<TDias>& dias);

// A duty given by its start, end, shift type and worked minutes.
struct DescJornada {
    int32_t hIni, hFim;
    char pegada;
    int32_t tTrab;
};

// Random duties for a tiny month (from the one random generator): starts
// early and late, some split, worked minutes spread widely so that the
// balance of worked time matters.
std::vector<DescJornada> JornadasAleatorias(int32_t n);

// A month structure written by hand: runs as in TextoDias ("U5 S1 D1"), no
// task copies, and the duties of the three groups.
std::unique_ptr<TEstruturaMes> MesManual(const std::string& periodos, const std::vector<DescJornada>& du,
                                         const std::vector<DescJornada>& df = {},
                                         const std::vector<DescJornada>& sab = {});

// A crew plan over a structure's runs from duty indices ("0 0 - 1", '-' for a
// day off).
std::vector<TDias> Plano(const TEstruturaMes& est, const std::string& jornadas);

// The duty indices of a plan in the same form.
std::string TextoPlano(const std::vector<TDias>& dias);

// The small month of the golden files: November 2003 with holidays on Sunday
// the 2nd, Saturday the 15th and Thursday the 20th; three working-day crews
// (one split, one extended by a virtual task, one with a line label of 13
// characters), one Saturday crew and two Sunday-and-holiday crews (one ending
// after midnight). The roster is the initial one with two exchanges, evaluated
// with tMEJ 11:00, dMTMT 2:00, hLTPT 12:00 and the weights 10, 2, 50, 100, 100.
struct MesComEscala {
    std::unique_ptr<TEstruturaMes> est;
    std::unique_ptr<TEscMensal> esc;
    TParQztEM par;
    TPesosEM pesos;
};
MesComEscala MesDourado();

}  // namespace qzt::teste

#pragma once
// Small builders of tasks, crews, schedules and parameter sets for the tests
// of the daily model, the daily run, the results and the batch tool.
#include <memory>
#include <string>

#include "base/aleatorio.h"
#include "modelo/escdiaria.h"

namespace qzt::teste {

// The parameters and weights of the worked crew example (pNTrip 400 and
// pETDP 200 added for schedule objectives).
inline TParQztED ParExemplo() {
    TParQztED p;
    p.Atribuir({{"tMEJ", 660}, {"nTrip", 10}, {"tTTrip", 5}, {"nMTDP", 1}, {"iTRA", 60}, {"sICRA", 30}, {"tMT", 600},
                {"tNT", 420}, {"tIDP", 120}});
    return p;
}

inline TPesosED PesosExemplo() {
    TPesosED w;
    w.Atribuir({{"pFTEJ", 10}, {"pNTrip", 400}, {"pTO", 1}, {"pETTT", 10}, {"pHE", 2}, {"pTS", 10}, {"pTPPro", 100},
                {"pTPPer", 1}, {"pTLPro", 50}, {"pTLPer", 2}, {"pTVei", 5}, {"pETDP", 200}});
    return w;
}

// A task: start, end, vehicle, points, layover, line labels.
inline std::unique_ptr<TTarefa> Tarefa(int32_t hIni, int32_t hFim, int32_t nVei = 1, int32_t pIni = 10,
                                       int32_t pFim = 10, int32_t fAcu = 0, std::string lIni = "101.0",
                                       std::string lFim = "101.0") {
    return std::make_unique<TTarefa>(hIni, hFim, std::move(lIni), std::move(lFim), nVei, pIni, pFim, fAcu);
}

// Random tasks over a day: starts 04:00..23:00, 20..240 minutes, 40 vehicles,
// 4 points, 5 lines with group suffix .0 or .1. Draws from the one generator.
inline ListaTarefas TarefasAleatorias(int n) {
    static const char* const kLinhas[] = {"101.1", "102.1", "205.0", "310.0", "311.1"};
    ListaTarefas l;
    for (int i = 0; i < n; ++i) {
        const int32_t ini = 240 + Aleatorio(19 * 60);
        const int32_t fim = ini + 20 + Aleatorio(221);
        l.push_back(std::make_unique<TTarefa>(ini, fim, kLinhas[Aleatorio(5)], kLinhas[Aleatorio(5)],
                                              1 + Aleatorio(40), 1 + Aleatorio(4), 1 + Aleatorio(4), Aleatorio(15)));
    }
    return l;
}

// A schedule of `nTrip` crews with `nTarefas` random tasks dealt at random.
inline std::unique_ptr<TEscDiaria> EscalaAleatoria(int nTarefas, int nTrip, char tipoDia = 'U') {
    auto esc = std::make_unique<TEscDiaria>();
    esc->tipoDia = TipoDiaDe(tipoDia).value();
    CriarTripulacoes(*esc, nTrip);
    ListaTarefas l = TarefasAleatorias(nTarefas);
    DistribuirTarefas(*esc, l);
    return esc;
}

}  // namespace qzt::teste

namespace qzt::teste {

// The schedule of the golden report files: empty crews before and between the
// others, the worked single-spell crew (with a virtual task), the split crew,
// and a task past midnight. Labels carry group suffixes.
inline std::unique_ptr<TEscDiaria> EscalaFixture(char tipoDia = 'U') {
    auto esc = std::make_unique<TEscDiaria>();
    esc->tipoDia = TipoDiaDe(tipoDia).value();
    CriarTripulacoes(*esc, 5);
    auto& t1 = esc->tripulacoes[1]->tarefas;
    t1.push_back(Tarefa(360, 480, 1, 10, 10, 10, "101.1", "101.1"));
    t1.push_back(Tarefa(490, 600, 2, 10, 20, 5, "101.1", "102.1"));
    t1.push_back(Tarefa(620, 870, 2, 30, 10, 0, "205.2", "205.2"));
    auto& t2 = esc->tripulacoes[2]->tarefas;
    t2.push_back(Tarefa(300, 540, 4, 10, 10, 12, "310.0", "310.0"));
    t2.push_back(Tarefa(780, 1020, 4, 20, 20, 0, "311.0", "311.0"));
    esc->tripulacoes[4]->tarefas.push_back(Tarefa(1430, 1500, 3, 20, 30, 7, "311.0", "311.0"));
    return esc;
}

}  // namespace qzt::teste

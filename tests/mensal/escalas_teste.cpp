/*
 * Builds the test schedules and month structures in code, with no daily evaluation. EscalaDiaria
 * turns crew descriptions into tasks and crew figures, and EscalaVariada feeds it descriptions
 * drawn from a seeded generator. MesVariado assembles a month from three such schedules, while
 * MesManual parses runs written as text. Plano and TextoPlano convert between text and duty
 * indices in both directions. MesDourado builds the fixed golden month, and JornadasAleatorias
 * draws from the shared random generator, so its output depends on the order of earlier calls.
 */
#include "mensal/escalas_teste.h"

#include <algorithm>
#include <sstream>

#include "base/aleatorio.h"
#include "base/mensagens.h"

namespace qzt::teste {

std::unique_ptr<TEscDiaria> EscalaDiaria(char tipo, const std::vector<DescTrip>& desc) {
    auto esc = std::make_unique<TEscDiaria>();
    // The letter must name a day type, because value() is taken unchecked.
    esc->tipoDia = TipoDiaDe(tipo).value();
    for (size_t i = 0; i < desc.size(); ++i) {
        const DescTrip& d = desc[i];
        auto t = std::make_unique<TTripED>();
        const int32_t n = d.nTarefas;
        // Integer step across the span; a crew of zero tasks divides by 1. With hIni 300, hFim 720
        // and n 2, the step is 210, giving tasks 300-510 and 510-720.
        const int32_t passo = (d.hFim - d.hIni) / (n > 0 ? n : 1);
        const auto c = static_cast<int32_t>(i);
        for (int32_t j = 0; j < n; ++j) {
            const int32_t ini = d.hIni + j * passo;
            // The last task ends exactly at hFim, so the remainder of the division goes to it:
            // with 300, 721 and n 2, the second task runs 510-721.
            const int32_t fim = j + 1 == n ? d.hFim : ini + passo;
            // Crew 0's task 1 gets lines "101" and "102", vehicle 2 (vehicles alternate between
            // c+1 and c+2), points 1 and 2, and a last argument of 3.
            t->tarefas.push_back(std::make_unique<TTarefa>(ini, fim, std::to_string(100 + (c + j) % 7),
                                                           std::to_string(100 + (c + j + 1) % 7), c + 1 + j % 2,
                                                           c % 5 + 1, (c + j) % 5 + 1, j * 3));
        }
        t->tTrab = d.tTrab;
        // Minutes worked beyond 440 count as extra: a tTrab of 500 gives 60.
        t->hExtra = d.tTrab > 440 ? d.tTrab - 440 : 0;
        // Idle time is the span minus the worked minutes, floored at 0.
        t->tOcioso = (d.hFim - d.hIni) - d.tTrab > 0 ? (d.hFim - d.hIni) - d.tTrab : 0;
        t->duplaPegada = d.dupla ? 1 : 0;
        t->hFimTV = d.hFimTV;
        t->nTarefas = n;
        esc->tripulacoes.push_back(std::move(t));
    }
    return esc;
}

std::unique_ptr<TEscDiaria> EscalaVariada(char tipo, int32_t n, int32_t semente) {
    std::vector<DescTrip> desc;
    uint32_t x = static_cast<uint32_t>(semente) * 2654435761u + 12345u;
    auto proximo = [&x](uint32_t m) {
        // Linear congruential step; the unsigned arithmetic wraps modulo 2^32, so the same seed
        // always yields the same schedule.
        x = x * 1103515245u + 12345u;
        // The low bits are shifted away before the modulo, and the result lies in 0..m-1.
        return static_cast<int32_t>((x >> 8) % m);
    };
    for (int32_t i = 0; i < n; ++i) {
        const int32_t ini = 240 + proximo(15 * 60);  // 04:00 .. 18:59
        const bool dupla = proximo(4) == 0;
        // Split duties last 600-839 minutes, and the others 360-599.
        const int32_t dur = dupla ? 600 + proximo(240) : 360 + proximo(240);
        // A split duty works at least 180 minutes less than its span. For example, a span of 700
        // with a draw of 50 gives 470.
        const int32_t tTrab = dupla ? dur - 180 - proximo(120) : dur - proximo(40);
        // Because of short-circuiting, proximo(5) is drawn only for non-split duties, so the later
        // draws depend on dupla.
        const int32_t hFimTV = (!dupla && proximo(5) == 0) ? ini + dur + 30 : 0;
        // Each crew gets 1 to 4 tasks.
        desc.push_back({ini, ini + dur, tTrab, dupla, hFimTV, 1 + proximo(4)});
    }
    return EscalaDiaria(tipo, desc);
}

std::unique_ptr<TEstruturaMes> MesVariado(int32_t mes, int32_t ano, const std::vector<int32_t>& feriados,
                                          int32_t nSab, int32_t nDF, int32_t semente) {
    // The working-day schedule has one crew per Saturday crew and per Sunday crew, and the offsets
    // of 101 and 202 keep the three seeds apart.
    auto du = EscalaVariada('U', nSab + nDF, semente);
    auto df = EscalaVariada('D', nDF, semente + 101);
    auto sab = EscalaVariada('S', nSab, semente + 202);
    auto est = std::make_unique<TEstruturaMes>(mes, ano);
    std::vector<int32_t> sabados, domingos;
    SabadosEDomingos(ano, mes, sabados, domingos);
    PortaGravadora porta;
    // Returns nullptr if Montar fails; its messages go to a local porta and are dropped.
    if (!est->Montar(*du, *df, *sab, sabados, domingos, feriados, DiasDoMes(ano, mes), porta)) return nullptr;
    return est;
}

std::string TextoDias(const std::vector<TDias>& dias) {
    std::string s;
    for (const TDias& d : dias) {
        if (!s.empty()) s += ' ';
        s += Letra(d.tipo);
        s += std::to_string(d.nDias);
    }
    return s;
}

std::unique_ptr<TEstruturaMes> MesManual(const std::string& periodos, const std::vector<DescJornada>& du,
                                         const std::vector<DescJornada>& df, const std::vector<DescJornada>& sab) {
    // A fixed March 2003 structure; every run starts with iJornada -1.
    auto est = std::make_unique<TEstruturaMes>(3, 2003);
    std::istringstream in(periodos);
    std::string p;
    while (in >> p) est->dias.push_back(TDias{-1, TipoDiaMesDe(p[0]).value(), std::stoi(p.substr(1))});
    auto encher = [](ListaJornadas& l, const std::vector<DescJornada>& js) {
        for (const auto& j : js) {
            // Every duty gets the lines "1" and "2", and the shift letter must be a valid one.
            l.push_back(std::make_unique<TJornada>(j.hIni, j.hFim, "1", "2", TipoPegadaDe(j.pegada).value(), j.tTrab, 0, 1, 1, 0));
        }
    };
    encher(est->jornadasDU, du);
    encher(est->jornadasDF, df);
    encher(est->jornadasSab, sab);
    return est;
}

std::vector<TDias> Plano(const TEstruturaMes& est, const std::string& jornadas) {
    // Starts from a copy of the structure's runs, so the run types and lengths are kept.
    std::vector<TDias> plano = est.dias;
    std::istringstream in(jornadas);
    std::string j;
    for (TDias& d : plano) {
        in >> j;
        // "-" means a day off (-1), and any other token is read as a duty index.
        d.iJornada = j == "-" ? -1 : std::stoi(j);
    }
    return plano;
}

std::string TextoPlano(const std::vector<TDias>& dias) {
    std::string s;
    for (const TDias& d : dias) {
        if (!s.empty()) s += ' ';
        // The inverse of Plano: TextoPlano(Plano(est, "0 0 - 1")) gives "0 0 - 1".
        s += d.iJornada == -1 ? std::string("-") : std::to_string(d.iJornada);
    }
    return s;
}

MesComEscala MesDourado() {
    struct Tar {
        int32_t hIni, hFim, nVei, pIni, pFim, fAcu;
        const char *lIni, *lFim;
    };
    struct Trip {
        std::vector<Tar> tarefas;
        int32_t tTrab, hExtra, tOcioso;
        bool dupla;
        int32_t hFimTV;
    };
    auto escala = [](char tipo, const std::vector<Trip>& trips) {
        auto esc = std::make_unique<TEscDiaria>();
        esc->tipoDia = TipoDiaDe(tipo).value();
        for (const Trip& t : trips) {
            auto d = std::make_unique<TTripED>();
            for (const Tar& a : t.tarefas) {
                d->tarefas.push_back(
                    std::make_unique<TTarefa>(a.hIni, a.hFim, a.lIni, a.lFim, a.nVei, a.pIni, a.pFim, a.fAcu));
            }
            d->tTrab = t.tTrab;
            d->hExtra = t.hExtra;
            d->tOcioso = t.tOcioso;
            d->duplaPegada = t.dupla ? 1 : 0;
            d->hFimTV = t.hFimTV;
            esc->tripulacoes.push_back(std::move(d));
        }
        return esc;
    };
    auto du = escala('U', {
                              {{{300, 480, 1, 1, 2, 12, "101", "101"}, {510, 720, 1, 2, 1, 8, "101", "102"}}, 390, 0, 30, false, 0},
                              {{{360, 540, 2, 1, 3, 5, "205", "205"}, {900, 1140, 3, 3, 1, 0, "205", "205"}}, 420, 0, 0, true, 0},
                              {{{780, 1020, 4, 2, 2, 20, "1234567890123", "101"}, {1050, 1300, 5, 2, 3, 0, "101", "310"}},
                               500, 60, 30, false, 1330},
                          });
    auto sab = escala('S', {{{{420, 840, 6, 1, 1, 15, "101", "101"}}, 420, 0, 0, false, 0}});
    auto df = escala('D', {
                              {{{390, 750, 7, 1, 2, 0, "205", "101"}}, 360, 0, 0, false, 0},
                              {{{840, 1100, 8, 3, 3, 4, "310", "310"}, {1130, 1470, 8, 3, 1, 9, "310", "310"}}, 600, 160, 30, false, 0},
                          });
    MesComEscala m;
    m.par.Atribuir({{"tMEJ", 660}, {"dMTMT", 120}, {"hLTPT", 720}});
    m.pesos.Atribuir({{"pFTEJ", 10}, {"pEDTMT", 2}, {"pNJD", 50}, {"pNTTP", 100}, {"pNTPT", 100}});
    m.est = std::make_unique<TEstruturaMes>(11, 2003);
    std::vector<int32_t> sabados, domingos;
    SabadosEDomingos(2003, 11, sabados, domingos);
    PortaGravadora porta;
    // November 2003 has 30 days, and the 2nd, 15th and 20th are holidays.
    m.est->Montar(*du, *df, *sab, sabados, domingos, {2, 15, 20}, 30, porta);
    m.esc = CriarEscalaInicial(*m.est, porta);
    auto& t = m.esc->tripulacoes;
    // Exchanges run 2 between crews 0 and 2, then run 7 between crews 1 and 2, changing the
    // initial roster.
    TrocarDias(t[0]->dias, 2, t[2]->dias);
    TrocarDias(t[1]->dias, 7, t[2]->dias);
    // Evaluation comes after the exchanges, so fObj reflects the roster as it is returned.
    Avaliar(*m.esc, *m.est, m.par, m.pesos);
    return m;
}

std::vector<DescJornada> JornadasAleatorias(int32_t n) {
    std::vector<DescJornada> js;
    for (int32_t i = 0; i < n; ++i) {
        const int32_t ini = 240 + Aleatorio(16 * 60);
        const int32_t dur = 300 + Aleatorio(600);
        // A duty is split ('D') when the draw Aleatorio(3) gives 0, and 'S' otherwise.
        js.push_back({ini, ini + dur, Aleatorio(3) == 0 ? 'D' : 'S', 200 + Aleatorio(400)});
    }
    return js;
}

}  // namespace qzt::teste

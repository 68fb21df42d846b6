/*
 * Builds, copies, checks and evaluates monthly rosters. CriarEscalaInicial makes one crew per
 * working-day duty, and DistribuirJornadas fills their empty plans. Evaluation runs in a fixed
 * order: CalcTempoMedio sets each tTrab and tMedio, then the per-crew Avaliar reads both to set
 * the crew's figures and cost. ReavaliarDuas repeats only the per-crew step for two crews, keeping
 * tMedio and shifting somaCustos by their change.
 */
#include "modelo/escmensal.h"

#include <cstdlib>
#include <optional>

namespace qzt {

void CriarTripulacoes(TEscMensal& esc, int32_t n) {
    for (int32_t i = 0; i < n; ++i) esc.tripulacoes.push_back(std::make_unique<TTripEM>());
}

// The plans are appended to, so they must start empty. For example, with nDU = 5 and nSab = 3,
// crews 0-2 take Saturday duties 0-2 on runs whose tipo is Sabado, and crews 3 and 4 take duties 0
// and 1 on runs of the DomingoFeriado group. When nSab exceeds nDU, the second loop stops at nDU
// and the third does nothing.
void DistribuirJornadas(TEscMensal& esc, const TEstruturaMes& estMes) {
    const auto nDU = static_cast<int32_t>(esc.tripulacoes.size());
    const auto nSab = static_cast<int32_t>(estMes.jornadasSab.size());
    for (int32_t i = 0; i < nDU; ++i) {
        TTripEM& t = *esc.tripulacoes[static_cast<size_t>(i)];
        for (const TDias& d : estMes.dias) t.dias.push_back(TDias{d.tipo == TipoDiaMes::Util ? i : -1, d.tipo, d.nDias});
    }
    for (int32_t i = 0; i < nSab && i < nDU; ++i) {
        for (TDias& d : esc.tripulacoes[static_cast<size_t>(i)]->dias) {
            if (d.tipo == TipoDiaMes::Sabado) d.iJornada = i;
        }
    }
    for (int32_t i = nSab; i < nDU; ++i) {
        for (TDias& d : esc.tripulacoes[static_cast<size_t>(i)]->dias) {
            if (GrupoDoTipo(d.tipo) == TipoDia::DomingoFeriado) d.iJornada = i - nSab;
        }
    }
}

std::unique_ptr<TEscMensal> CriarEscalaInicial(const TEstruturaMes& estMes, PortaMensagens& porta) {
    if (estMes.jornadasDU.empty()) {
        porta.Erro("A escala de dias úteis não tem jornadas: a escala mensal ficaria sem tripulações!");
        return nullptr;
    }
    auto esc = std::make_unique<TEscMensal>();
    CriarTripulacoes(*esc, static_cast<int32_t>(estMes.jornadasDU.size()));
    DistribuirJornadas(*esc, estMes);
    return esc;
}

namespace {

void CopiarTripulacao(const TTripEM& o, TTripEM& d) {
    d.Figuras() = o.Figuras();
    d.dias = o.dias;
}

// Copied field by field, so a figure added to TEscMensal must be added here too.
void CopiarTotais(const TEscMensal& o, TEscMensal& d) {
    d.viavel = o.viavel;
    d.tMedio = o.tMedio;
    d.fObj = o.fObj;
    d.somaCustos = o.somaCustos;
}

}  // namespace

std::unique_ptr<TEscMensal> CopiarEscala(const TEscMensal& esc) {
    auto copia = std::make_unique<TEscMensal>();
    CopiarTotais(esc, *copia);
    copia->tripulacoes.reserve(esc.tripulacoes.size());
    for (const auto& t : esc.tripulacoes) {
        auto n = std::make_unique<TTripEM>();
        CopiarTripulacao(*t, *n);
        copia->tripulacoes.push_back(std::move(n));
    }
    return copia;
}

void CopiarEscalaEm(const TEscMensal& origem, TEscMensal& destino) {
    CopiarTotais(origem, destino);
    // Growing leaves null slots, which the loop fills; shrinking destroys destino's extra crews.
    destino.tripulacoes.resize(origem.tripulacoes.size());
    for (size_t i = 0; i < origem.tripulacoes.size(); ++i) {
        if (!destino.tripulacoes[i]) destino.tripulacoes[i] = std::make_unique<TTripEM>();
        CopiarTripulacao(*origem.tripulacoes[i], *destino.tripulacoes[i]);
    }
}

std::vector<const TTar_Trip*> TarefasDaJornada(const TEstruturaMes& estMes, TipoDia grupo, int32_t i) {
    std::vector<const TTar_Trip*> lista;
    for (const auto& t : estMes.Tarefas(grupo)) {
        if (t->iTrip == i) lista.push_back(t.get());
    }
    return lista;
}

std::string InconsistenciaEscala(const TEscMensal& esc, const TEstruturaMes& estMes, int32_t* trip,
                                 int32_t* periodo) {
    auto onde = [&](size_t i, int64_t k) {
        if (trip) *trip = static_cast<int32_t>(i);
        if (periodo) *periodo = static_cast<int32_t>(k);
    };
    const size_t nPer = estMes.dias.size();
    for (size_t i = 0; i < esc.tripulacoes.size(); ++i) {
        const TTripEM& t = *esc.tripulacoes[i];
        const std::string nome = "a tripulação " + std::to_string(i);
        // The length is checked first, so the later indexing of dias[k] here and in the second
        // pass stays within the plan.
        if (t.dias.size() != nPer) {
            onde(i, -1);
            return nome + " tem " + std::to_string(t.dias.size()) + " períodos de dias, mas o mês tem " +
                   std::to_string(nPer);
        }
        for (size_t k = 0; k < nPer; ++k) {
            const TDias& d = t.dias[k];
            const TDias& m = estMes.dias[k];
            const std::string per = nome + ", período " + std::to_string(k) + ": ";
            // Set before each test so that a return below reports this crew and run.
            onde(i, static_cast<int64_t>(k));
            if (d.tipo != m.tipo || d.nDias != m.nDias) {
                return per + "o tipo de dia ou o número de dias difere do mês";
            }
            const auto nJ = static_cast<int32_t>(estMes.Jornadas(GrupoDoTipo(d.tipo)).size());
            // -1 is a day off; any other value must be an index into the run's group.
            if (d.iJornada < -1 || d.iJornada >= nJ) {
                return per + "a jornada " + std::to_string(d.iJornada) + " não existe (o grupo tem " +
                       std::to_string(nJ) + " jornadas)";
            }
            if (d.tipo == TipoDiaMes::Util && d.iJornada == -1) return per + "folga num dia útil";
        }
    }
    // No duty worked by two crews on the same run.
    std::vector<int32_t> dono;
    // This pass is reached only when every crew passed the first one, so each plan has nPer
    // entries and every j is below the size of dono.
    for (size_t k = 0; k < nPer; ++k) {
        // dono[j] is the first crew seen on duty j in run k, or -1 while there is none.
        dono.assign(estMes.Jornadas(GrupoDoTipo(estMes.dias[k].tipo)).size(), -1);
        for (size_t i = 0; i < esc.tripulacoes.size(); ++i) {
            const int32_t j = esc.tripulacoes[i]->dias[k].iJornada;
            if (j < 0) continue;
            int32_t& d = dono[static_cast<size_t>(j)];
            // For example, crews 2 and 5 both on duty 0 in run 3 give "as tripulações 2 e 5
            // trabalham a jornada 0 no período 3".
            if (d >= 0) {
                onde(i, static_cast<int64_t>(k));
                return "as tripulações " + std::to_string(d) + " e " + std::to_string(i) + " trabalham a jornada " +
                       std::to_string(j) + " no período " + std::to_string(k);
            }
            d = static_cast<int32_t>(i);
        }
    }
    onde(0, 0);
    return "";
}

// ---- Evaluation ------------------------------------------------------------

int32_t TempoTrabalhado(const TTripEM& trip, const TEstruturaMes& estMes) {
    int64_t t = 0;
    for (const TDias& d : trip.dias) {
        if (d.iJornada == -1) continue;
        // For example, a 480-minute duty on a 22-day run adds 10 560. The sum is kept in 64 bits
        // and narrowed only at the end.
        t += int64_t{estMes.Jornadas(GrupoDoTipo(d.tipo))[static_cast<size_t>(d.iJornada)]->tTrab} * d.nDias;
    }
    return static_cast<int32_t>(t);
}

void CalcTempoMedio(TEscMensal& esc, const TEstruturaMes& estMes) {
    int64_t soma = 0;
    for (auto& t : esc.tripulacoes) {
        t->tTrab = TempoTrabalhado(*t, estMes);
        soma += t->tTrab;
    }
    const auto n = static_cast<int64_t>(esc.tripulacoes.size());
    esc.tMedio = n == 0 ? 0 : static_cast<int32_t>(soma / n);
}

void Avaliar(TTripEM& trip, int32_t tMedio, const TEstruturaMes& estMes, const TParQztEM& par,
             const TPesosEM& pesos) {
    const std::vector<TDias>& dias = trip.dias;
    const size_t n = dias.size();
    auto jornada = [&](size_t k) -> const TJornada& {
        return *estMes.Jornadas(GrupoDoTipo(dias[k].tipo))[static_cast<size_t>(dias[k].iJornada)];
    };

    // Rest lacking between the duties of consecutive runs.
    int64_t tEntreJorn = 0;
    for (size_t k = 0; k + 1 < n; ++k) {
        if (dias[k].iJornada == -1 || dias[k + 1].iJornada == -1) continue;
        // Minutes from the end of duty k to the start of the next run's duty on the next day. For
        // example, hFim 1380 and hIni 360 give r = 420, and with tMEJ 660 the lack is 240. Only
        // adjacent runs are compared, not the days within one run.
        const int64_t r = 1440 - int64_t{jornada(k).hFim} + jornada(k + 1).hIni;
        if (r > 0) {
            if (par.tMEJ - r > 0) tEntreJorn += par.tMEJ - r;
        } else {
            tEntreJorn += par.tMEJ;
        }
    }
    trip.tEntreJorn = static_cast<int32_t>(tEntreJorn);

    // Different duties: distinct (group, duty) pairs, counted from 1.
    std::vector<std::pair<TipoDia, int32_t>> vistas;
    for (const TDias& d : dias) {
        if (d.iJornada == -1) continue;
        const std::pair<TipoDia, int32_t> chave{GrupoDoTipo(d.tipo), d.iJornada};
        bool nova = true;
        for (const auto& v : vistas) {
            if (v == chave) {
                nova = false;
                break;
            }
        }
        if (nova) vistas.push_back(chave);
    }
    // For example, working-day duty 3 plus Saturday duty 0 make two pairs, so nJD = 3; a crew that
    // is always off gets 1.
    trip.nJD = 1 + static_cast<int32_t>(vistas.size());

    // Changes of shift type along the working-day runs.
    trip.nTTP = 0;
    // Starts as the shift type of the first working-day duty. Each different type counts one
    // change and becomes the new reference, so single, double, single gives nTTP = 2.
    std::optional<TipoPegada> referencia;
    for (size_t k = 0; k < n; ++k) {
        if (dias[k].tipo != TipoDiaMes::Util || dias[k].iJornada == -1) continue;
        const TipoPegada p = jornada(k).pegada;
        if (!referencia) {
            referencia = p;
        } else if (p != *referencia) {
            ++trip.nTTP;
            referencia = p;
        }
    }

    // Changes of work period between a duty and the next one, across days off.
    trip.nTPT = 0;
    for (size_t k = 0; k + 1 < n; ++k) {
        if (dias[k].iJornada == -1) continue;
        size_t prox = k + 1;
        while (prox < n && dias[prox].iJornada == -1) ++prox;
        if (prox == n) continue;
        // For example, with hLTPT 720, starts at 360 and 800 fall on different sides and add 1.
        const bool antes = jornada(k).hIni < par.hLTPT;
        const bool proxAntes = jornada(prox).hIni < par.hLTPT;
        if (antes != proxAntes) ++trip.nTPT;
    }

    const int64_t d = std::llabs(int64_t{tMedio} - trip.tTrab);
    // For example, tMedio 10 000, tTrab 10 500 and dMTMT 300 give d = 500 and e = 200.
    const int64_t e = d - par.dMTMT > 0 ? d - par.dMTMT : 0;
    trip.custo = int64_t{pesos.pNJD} * trip.nJD + int64_t{pesos.pNTTP} * trip.nTTP +
                 int64_t{pesos.pFTEJ} * trip.tEntreJorn + int64_t{pesos.pEDTMT} * e +
                 int64_t{pesos.pNTPT} * trip.nTPT;
}

void Avaliar(TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par, const TPesosEM& pesos) {
    esc.somaCustos = 0;
    // Must come before the crew loop, since each crew's evaluation reads tTrab and tMedio.
    CalcTempoMedio(esc, estMes);
    for (auto& t : esc.tripulacoes) {
        Avaliar(*t, esc.tMedio, estMes, par, pesos);
        esc.somaCustos += t->custo;
    }
    esc.fObj = esc.somaCustos;
}

void ReavaliarDuas(TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par, const TPesosEM& pesos,
                   int32_t a, int32_t b) {
    TTripEM& ta = *esc.tripulacoes[static_cast<size_t>(a)];
    TTripEM& tb = *esc.tripulacoes[static_cast<size_t>(b)];
    // When a == b, the one crew's cost is counted once, both before and after.
    const int64_t antes = ta.custo + (a != b ? tb.custo : 0);
    // tTrab is recomputed before Avaliar, which reads it; tMedio is kept as it was.
    ta.tTrab = TempoTrabalhado(ta, estMes);
    Avaliar(ta, esc.tMedio, estMes, par, pesos);
    int64_t depois = ta.custo;
    if (a != b) {
        tb.tTrab = TempoTrabalhado(tb, estMes);
        Avaliar(tb, esc.tMedio, estMes, par, pesos);
        depois += tb.custo;
    }
    // For example, costs of 120 + 80 before and 150 + 60 after raise somaCustos by 10.
    esc.somaCustos += depois - antes;
    esc.fObj = esc.somaCustos;
}

}  // namespace qzt

/*
 * Builds and scores a daily roster. MontarEscalaInicial creates the crews and then deals every
 * task of the vehicle schedule to them at random. AvaliarEscala scores each crew, adds the results
 * into the roster's totals and then sets fObj, which CalcularFObj reads from those totals. The
 * copy functions reuse the crews the destination already holds.
 */
#include "modelo/escdiaria.h"

#include <algorithm>

#include "base/aleatorio.h"

namespace qzt {

void CriarTripulacoes(TEscDiaria& esc, int32_t n) {
    for (int32_t i = 0; i < n; ++i) esc.tripulacoes.push_back(std::make_unique<TTripED>());
}

// Fails only when there are tasks but no crew to receive them; an empty list succeeds. Each pass
// removes one random task from lista, so lista ends empty and its tasks belong to the crews.
bool DistribuirTarefas(TEscDiaria& esc, ListaTarefas& lista) {
    if (esc.tripulacoes.empty() && !lista.empty()) return false;
    const size_t m = lista.size();
    const int32_t nTrip = static_cast<int32_t>(esc.tripulacoes.size());
    for (size_t i = 0; i < m; ++i) {
        const int32_t k = Aleatorio(static_cast<int32_t>(lista.size()));
        std::unique_ptr<TTarefa> tarefa = std::move(lista[static_cast<size_t>(k)]);
        lista.erase(lista.begin() + k);
        const int32_t c = Aleatorio(nTrip);
        esc.tripulacoes[static_cast<size_t>(c)]->tarefas.push_back(std::move(tarefa));
    }
    // Tasks arrive in random order, so each crew's list is sorted only after all of them are
    // dealt.
    for (auto& trip : esc.tripulacoes) OrdenarPorInicio(trip->tarefas);
    return true;
}

bool MontarEscalaInicial(TEscDiaria& esc, TProgVei& progVei, const TParQztED& par, PortaMensagens& porta) {
    if (par.nTrip < 1) {
        porta.Erro(kMsgSemTripulacoes);
        return false;
    }
    CriarTripulacoes(esc, par.nTrip);
    return DistribuirTarefas(esc, progVei.tarefas);
}

// Returns the task's new index in destino. A sorted destino gets an in-place insert; otherwise the
// task is appended, the list is sorted and the index is found by pointer.
int32_t MoverTarefa(ListaTarefas& origem, int32_t k, ListaTarefas& destino) {
    std::unique_ptr<TTarefa> tarefa = std::move(origem[static_cast<size_t>(k)]);
    origem.erase(origem.begin() + k);
    if (OrdenadaPorInicio(destino)) return InserirPorInicio(destino, std::move(tarefa));
    TTarefa* p = tarefa.get();
    destino.push_back(std::move(tarefa));
    OrdenarPorInicio(destino);
    for (size_t j = 0; j < destino.size(); ++j) {
        if (destino[j].get() == p) return static_cast<int32_t>(j);
    }
    return 0;  // not reached
}

// Example: pNTrip 10, 3 crews used, somaCustos 50, pETDP 5, nTripDP 4, nMTDP 2 gives 30 + 50 + 5×2
// = 90. At or below nMTDP the last term is 0.
void CalcularFObj(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos) {
    esc.fObj = int64_t{pesos.pNTrip} * esc.nTripUsadas + esc.somaCustos +
               int64_t{pesos.pETDP} * std::max<int64_t>(0, int64_t{esc.nTripDP} - par.nMTDP);
}

void AvaliarEscala(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos) {
    esc.somaCustos = 0;
    esc.nTripUsadas = 0;
    esc.nTripDP = 0;
    for (auto& trip : esc.tripulacoes) {
        AvaliarTripulacao(*trip, par, pesos);
        esc.nTripDP += trip->duplaPegada;
        // A crew with no tasks is not counted as used.
        if (trip->nTarefas != 0) ++esc.nTripUsadas;
        esc.somaCustos += trip->custo;
    }
    CalcularFObj(esc, par, pesos);
}

void ReavaliarDuas(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos, int32_t a, int32_t b) {
    ReavaliarDuasCom(esc, par, pesos, a, b, [&](int32_t c) {
        AvaliarTripulacao(*esc.tripulacoes[static_cast<size_t>(c)], par, pesos);
    });
}

void CopiarEscalaEm(const TEscDiaria& origem, TEscDiaria& destino) {
    if (&origem == &destino) return;
    destino.Totais() = origem.Totais();
    auto& tripsD = destino.tripulacoes;
    const auto& tripsO = origem.tripulacoes;
    // Extra destination crews are dropped; existing ones are kept and only null slots get a new
    // crew.
    tripsD.resize(tripsO.size());
    for (size_t i = 0; i < tripsO.size(); ++i) {
        if (!tripsD[i]) tripsD[i] = std::make_unique<TTripED>();
        CopiarTripulacaoEm(*tripsO[i], *tripsD[i]);
    }
}

std::unique_ptr<TEscDiaria> CopiarEscala(const TEscDiaria& esc) {
    auto copia = std::make_unique<TEscDiaria>();
    CopiarEscalaEm(esc, *copia);
    return copia;
}

void LiberarEscala(std::unique_ptr<TEscDiaria>& esc) { esc.reset(); }

int64_t ContarTarefas(const TEscDiaria& esc) {
    int64_t n = 0;
    for (const auto& trip : esc.tripulacoes) n += static_cast<int64_t>(trip->tarefas.size());
    return n;
}

}  // namespace qzt

#include "modelo/tripulacoes.h"

#include <algorithm>
#include <cstdint>

#include "modelo/regras_tripulacao.h"

namespace qzt {

namespace {


// Text equality of two short labels without a library call.
inline bool MesmoRotulo(const std::string& a, const std::string& b) {
    const size_t n = a.size();
    if (n != b.size()) return false;
    const char* x = a.data();
    const char* y = b.data();
    for (size_t i = n; i-- > 0;) {  // the group digit, at the end, differs first
        if (x[i] != y[i]) return false;
    }
    return true;
}

}  // namespace

void CopiarTripulacaoEm(const TTripED& de, TTripED& para) {
    if (&de == &para) return;
    para.Figuras() = de.Figuras();
    para.tarefas.resize(de.tarefas.size());
    for (size_t j = 0; j < de.tarefas.size(); ++j) {
        if (para.tarefas[j]) {
            *para.tarefas[j] = *de.tarefas[j];
        } else {
            para.tarefas[j] = std::make_unique<TTarefa>(*de.tarefas[j]);
        }
    }
}

// The crew rules' label tests on the tasks themselves (regras_tripulacao.h;
// in the namespace itself, where the rules' template looks for them). Labels
// made by the readers are never empty; an empty one matches nothing.
static bool MesmaLinha(const TTarefa& a, const TTarefa& b) { return MesmoRotulo(b.lIni, a.lFim); }
static bool MesmoGrupo(const TTarefa& a, const TTarefa& b) {
    return !a.lFim.empty() && !b.lIni.empty() && a.lFim.back() == b.lIni.back();
}

void AvaliarTripulacao(TTripED& trip, const TParQztED& par, const TPesosED& pesos) {
    const ListaTarefas& l = trip.tarefas;
    AvaliarSequencia([&l](int32_t i) -> const TTarefa& { return *l[static_cast<size_t>(i)]; },
                     static_cast<int32_t>(l.size()), par, pesos, trip);
}

}  // namespace qzt

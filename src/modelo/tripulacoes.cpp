#include "modelo/tripulacoes.h"

#include <algorithm>
#include <cstdint>

#include "modelo/regras_tripulacao.h"

namespace qzt {

namespace {

// Both labels end in the same group digit. Labels made by the readers are
// never empty; an empty one matches nothing.
inline bool MesmoGrupo(const std::string& a, const std::string& b) {
    return !a.empty() && !b.empty() && a.back() == b.back();
}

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

namespace {

// The tasks of a crew's list, for the rules.
struct ListaParaRegras {
    const ListaTarefas& l;
    const TTarefa& T(int32_t i) const { return *l[static_cast<size_t>(i)]; }
    int32_t hIni(int32_t i) const { return T(i).hIni; }
    int32_t hFim(int32_t i) const { return T(i).hFim; }
    int32_t nVei(int32_t i) const { return T(i).nVei; }
    int32_t pIni(int32_t i) const { return T(i).pIni; }
    int32_t pFim(int32_t i) const { return T(i).pFim; }
    int32_t fAcu(int32_t i) const { return T(i).fAcu; }
    bool MesmaLinha(int32_t i) const { return MesmoRotulo(T(i + 1).lIni, T(i).lFim); }
    bool MesmoGrupo(int32_t i) const { return qzt::MesmoGrupo(T(i).lFim, T(i + 1).lIni); }
};

}  // namespace

void AvaliarTripulacao(TTripED& trip, const TParQztED& par, const TPesosED& pesos) {
    AvaliarSequencia(ListaParaRegras{trip.tarefas}, static_cast<int32_t>(trip.tarefas.size()), par, pesos, trip);
}

}  // namespace qzt

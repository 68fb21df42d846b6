/*
 * Manages line groups stored as suffixes of task labels. ListarLinhas collects the bare line
 * numbers, AplicarGrupo rewrites the labels of chosen lines to one group, and SufixarGrupoZero
 * tags every label as ungrouped.
 */
#include "modelo/grupos.h"

#include <algorithm>
#include <unordered_set>

namespace qzt {

std::string LinhaDoRotulo(const std::string& rotulo) {
    const size_t p = rotulo.find('.');
    return p == std::string::npos ? rotulo : rotulo.substr(0, p);
}

void SufixarGrupoZero(TEscDiaria& esc) {
    for (auto& trip : esc.tripulacoes) {
        for (auto& t : trip->tarefas) {
            t->lIni += ".0";
            t->lFim += ".0";
        }
    }
}

std::vector<std::string> ListarLinhas(const TEscDiaria& esc) {
    std::vector<std::string> linhas;
    std::unordered_set<std::string> vistas;
    auto anotar = [&](const std::string& rotulo) {
        std::string l = LinhaDoRotulo(rotulo);
        // The set rejects repeats while the vector keeps the order in which lines are first met.
        if (vistas.insert(l).second) linhas.push_back(std::move(l));
    };
    for (const auto& trip : esc.tripulacoes) {
        for (const auto& t : trip->tarefas) {
            anotar(t->lIni);
            anotar(t->lFim);
        }
    }
    return linhas;
}

bool AplicarGrupo(TEscDiaria& esc, const std::vector<std::string>& linhas, int g) {
    if (g < 1 || g > kMaxGrupos) return false;
    const std::unordered_set<std::string> conjunto(linhas.begin(), linhas.end());
    const std::string sufixo = "." + std::to_string(g);
    for (auto& trip : esc.tripulacoes) {
        for (auto& t : trip->tarefas) {
            // The old suffix is dropped before the new one is added, so with g = 2 "101.3" becomes
            // "101.2" and not "101.3.2".
            std::string li = LinhaDoRotulo(t->lIni);
            if (conjunto.count(li)) t->lIni = li + sufixo;
            std::string lf = LinhaDoRotulo(t->lFim);
            if (conjunto.count(lf)) t->lFim = lf + sufixo;
        }
    }
    return true;
}

}  // namespace qzt

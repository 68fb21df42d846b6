#pragma once
// The duties a column-generation master holds, each once: their tasks, their
// cost from the crew rules and whether they are split, and the fObj part of
// a choice of them. The whole schedule's master and each neighbourhood's use
// the same store.
#include <algorithm>
#include <cstdint>
#include <map>
#include <vector>

#include "otimizacao/precificacao.h"
#include "otimizacao/solvermestre.h"

namespace qzt {

class ColunasGeradas {
public:
    explicit ColunasGeradas(const InstanciaJornadas& inst) : inst_(inst) {}

    // Adds the duty (positions of the instance) unless known, appending it
    // to `novas` for the master; returns its index.
    int32_t Adicionar(const std::vector<int32_t>& jornada, std::vector<ColunaMestre>& novas) {
        const auto it = indice_.find(jornada);
        if (it != indice_.end()) return it->second;
        TTripED fig;
        const int64_t custo = AvaliarJornada(inst_, jornada, fig) + inst_.pesos.pNTrip;
        const int32_t id = static_cast<int32_t>(jornadas_.size());
        indice_.emplace(jornada, id);
        jornadas_.push_back(jornada);
        custos_.push_back(custo);
        dp_.push_back(fig.duplaPegada != 0);
        novas.push_back({static_cast<double>(custo), jornada, fig.duplaPegada != 0});
        return id;
    }

    // The fObj of a choice of duties, with `limiteDP` split duties free of
    // the surplus weight.
    int64_t Valor(const std::vector<int32_t>& escolha, int32_t limiteDP) const {
        int64_t v = 0;
        int32_t dp = 0;
        for (int32_t j : escolha) {
            v += custos_[static_cast<size_t>(j)];
            dp += dp_[static_cast<size_t>(j)] ? 1 : 0;
        }
        return v + int64_t{inst_.pesos.pETDP} * std::max(0, dp - limiteDP);
    }

    // True when the choice covers every task exactly once.
    bool Particao(const std::vector<int32_t>& escolha) const {
        std::vector<int32_t> vezes(static_cast<size_t>(inst_.Tamanho()), 0);
        for (int32_t j : escolha) {
            for (int32_t k : jornadas_[static_cast<size_t>(j)]) ++vezes[static_cast<size_t>(k)];
        }
        return std::all_of(vezes.begin(), vezes.end(), [](int32_t x) { return x == 1; });
    }

    const std::vector<int32_t>& Tarefas(int32_t j) const { return jornadas_[static_cast<size_t>(j)]; }
    int32_t Tamanho() const { return static_cast<int32_t>(jornadas_.size()); }

private:
    const InstanciaJornadas& inst_;
    std::map<std::vector<int32_t>, int32_t> indice_;
    std::vector<std::vector<int32_t>> jornadas_;
    std::vector<int64_t> custos_;  // crew cost plus pNTrip
    std::vector<bool> dp_;
};

}  // namespace qzt

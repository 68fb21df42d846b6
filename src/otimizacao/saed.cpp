#include "otimizacao/saed.h"

#include <algorithm>

namespace qzt {

void ProblemaSAED::Mover() {
    ++movimentos_;
    TEscDiaria& w = *w_;
    mov_ = SortearMovimento(w);
    TTripED& o = *w.tripulacoes[static_cast<size_t>(mov_.o)];
    TTripED& d = *w.tripulacoes[static_cast<size_t>(mov_.d)];
    CopiarFiguras(o, antesO_);
    CopiarFiguras(d, antesD_);
    antesUsadas_ = w.nTripUsadas;
    antesDP_ = w.nTripDP;
    antesSoma_ = w.somaCustos;
    antesFObj_ = w.fObj;
    dForaDeOrdem_ = !std::is_sorted(d.tarefas.begin(), d.tarefas.end(),
                                    [](const auto& a, const auto& b) { return a->hIni < b->hIni; });
    if (dForaDeOrdem_) {
        ordemD_.clear();
        for (const auto& t : d.tarefas) ordemD_.push_back(t.get());
    }
    mov_.j = MoverTarefa(o.tarefas, mov_.k, d.tarefas);
    ReavaliarDuas(w, par_, pesos_, mov_.o, mov_.d);
}

void ProblemaSAED::Desfazer() {
    TEscDiaria& w = *w_;
    TTripED& o = *w.tripulacoes[static_cast<size_t>(mov_.o)];
    TTripED& d = *w.tripulacoes[static_cast<size_t>(mov_.d)];
    auto tarefa = std::move(d.tarefas[static_cast<size_t>(mov_.j)]);
    d.tarefas.erase(d.tarefas.begin() + mov_.j);
    o.tarefas.insert(o.tarefas.begin() + mov_.k, std::move(tarefa));
    if (dForaDeOrdem_) {
        // The same objects, back in their former order.
        for (auto& t : d.tarefas) (void)t.release();
        for (size_t i = 0; i < ordemD_.size(); ++i) d.tarefas[i].reset(ordemD_[i]);
    }
    CopiarFiguras(antesO_, o);
    CopiarFiguras(antesD_, d);
    w.nTripUsadas = antesUsadas_;
    w.nTripDP = antesDP_;
    w.somaCustos = antesSoma_;
    w.fObj = antesFObj_;
}

void ProblemaSAED::Refazer() {
    TEscDiaria& w = *w_;
    // The placement is deterministic, so the task lands where it did.
    MoverTarefa(w.tripulacoes[static_cast<size_t>(mov_.o)]->tarefas, mov_.k,
                w.tripulacoes[static_cast<size_t>(mov_.d)]->tarefas);
    ReavaliarDuas(w, par_, pesos_, mov_.o, mov_.d);
}

ResultadoSAED ExecutarSAED(TSimAnn& sa, const TParQztED& par, const TPesosED& pesos, TEscDiaria& esc,
                           ObservadorSA& obs) {
    ProblemaSAED p(esc, par, pesos);
    ResultadoSAED r;
    r.fim = ExecutarSA(sa, p, obs);
    r.iteracoes = p.Movimentos();
    return r;
}

}  // namespace qzt

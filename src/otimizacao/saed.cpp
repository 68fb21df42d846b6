#include "otimizacao/saed.h"


namespace qzt {

void ProblemaSAED::CriarTrabalho() {
    w_ = CopiarEscala(melhor_);
    alterada_.assign(w_->tripulacoes.size(), 0);
    alteradas_.clear();
}

void ProblemaSAED::CopiarTrabalhoParaMelhor() {
    const TEscDiaria& w = *w_;
    for (int32_t c : alteradas_) {
        CopiarTripulacaoEm(*w.tripulacoes[static_cast<size_t>(c)], *melhor_.tripulacoes[static_cast<size_t>(c)]);
        alterada_[static_cast<size_t>(c)] = 0;
    }
    alteradas_.clear();
    melhor_.viavel = w.viavel;
    melhor_.tipoDia = w.tipoDia;
    melhor_.fObj = w.fObj;
    melhor_.somaCustos = w.somaCustos;
    melhor_.nTripUsadas = w.nTripUsadas;
    melhor_.nTripDP = w.nTripDP;
}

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
    for (int32_t c : {mov_.o, mov_.d}) {
        if (!alterada_[static_cast<size_t>(c)]) {
            alterada_[static_cast<size_t>(c)] = 1;
            alteradas_.push_back(c);
        }
    }
    dForaDeOrdem_ = !OrdenadaPorInicio(d.tarefas);
    if (dForaDeOrdem_) {
        ordemD_.clear();
        for (const auto& t : d.tarefas) ordemD_.push_back(t.get());
        mov_.j = MoverTarefa(o.tarefas, mov_.k, d.tarefas);
    } else {
        auto tarefa = std::move(o.tarefas[static_cast<size_t>(mov_.k)]);
        o.tarefas.erase(o.tarefas.begin() + mov_.k);
        mov_.j = InserirPorInicio(d.tarefas, std::move(tarefa));
    }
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

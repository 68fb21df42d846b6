/*
 * Runs the daily annealing on a working copy W of the schedule, keeping beside it a compact array
 * of each crew's tasks on which the crews are evaluated. A move takes one task from crew o to crew
 * d in both forms, and the two crews are re-evaluated. Before the move the figures of both crews
 * and the schedule's totals are saved, so an undo restores them without evaluating again. The
 * crews touched since the best and W were last equal are listed, so copying W into the best only
 * copies those crews.
 */
#include "otimizacao/saed.h"

#include "modelo/regras_tripulacao.h"

namespace qzt {

namespace {

// Stops at the first task that starts earlier than the one before it; an empty or one-task list
// counts as ordered.
bool OrdenadaPorInicio(const std::vector<TarefaCompacta>& l) {
    for (size_t i = 1; i < l.size(); ++i) {
        if (l[i].hIni < l[i - 1].hIni) return false;
    }
    return true;
}

}  // namespace

int32_t Codigo(std::unordered_map<std::string, int32_t>& codigos, const std::string& rotulo) {
    // emplace leaves a label already seen with its first number, so equal texts get equal codes; a
    // new label gets the count of labels before it.
    const auto it = codigos.emplace(rotulo, static_cast<int32_t>(codigos.size())).first;
    const int32_t ultimo = rotulo.empty() ? 256 : static_cast<unsigned char>(rotulo.back());
    // For example, a third new label ending in 'A' gets (2 << 9) | 65 = 1089.
    return (it->second << 9) | ultimo;
}

TarefaCompacta Compactar(const TTarefa& t, std::unordered_map<std::string, int32_t>& codigos) {
    return {t.hIni, t.hFim, t.nVei, t.pIni, t.pFim, t.fAcu, Codigo(codigos, t.lIni), Codigo(codigos, t.lFim)};
}

void ProblemaSAED::CriarTrabalho() {
    w_ = CopiarEscala(melhor_);
    // The codes are numbered again from zero, since W starts equal to the best and no crew is
    // marked.
    codigos_.clear();
    compactas_.assign(w_->tripulacoes.size(), {});
    for (size_t c = 0; c < w_->tripulacoes.size(); ++c) ReconstruirCompacta(static_cast<int32_t>(c));
    alterada_.assign(w_->tripulacoes.size(), 0);
    alteradas_.clear();
}

void ProblemaSAED::LiberarTrabalho() {
    LiberarEscala(w_);
    compactas_.clear();
    codigos_.clear();
}

void ProblemaSAED::ReconstruirCompacta(int32_t c) {
    auto& comp = compactas_[static_cast<size_t>(c)];
    comp.clear();
    for (const auto& t : w_->tripulacoes[static_cast<size_t>(c)]->tarefas) comp.push_back(Compactar(*t, codigos_));
}

void ProblemaSAED::CopiarTrabalhoParaMelhor() {
    const TEscDiaria& w = *w_;
    // Only the marked crews can differ from the best, so the others are not copied.
    for (int32_t c : alteradas_) {
        CopiarTripulacaoEm(*w.tripulacoes[static_cast<size_t>(c)], *melhor_.tripulacoes[static_cast<size_t>(c)]);
        alterada_[static_cast<size_t>(c)] = 0;
    }
    alteradas_.clear();
    melhor_.Totais() = w.Totais();
}

void ProblemaSAED::Deslocar() {
    auto& lo = w_->tripulacoes[static_cast<size_t>(mov_.o)]->tarefas;
    auto& ld = w_->tripulacoes[static_cast<size_t>(mov_.d)]->tarefas;
    auto& co = compactas_[static_cast<size_t>(mov_.o)];
    auto& cd = compactas_[static_cast<size_t>(mov_.d)];
    dForaDeOrdem_ = !OrdenadaPorInicio(cd);
    if (!dForaDeOrdem_) {
        // After the tasks of d that start at the same minute or earlier.
        const TarefaCompacta x = co[static_cast<size_t>(mov_.k)];
        // The index j is found before the erase from co, which is safe because o and d differ.
        // With starts 10, 20, 20, 30 in d and a task starting at 20, j = 3.
        size_t j = cd.size();
        while (j > 0 && cd[j - 1].hIni > x.hIni) --j;
        co.erase(co.begin() + mov_.k);
        cd.insert(cd.begin() + static_cast<std::ptrdiff_t>(j), x);
        auto tarefa = std::move(lo[static_cast<size_t>(mov_.k)]);
        lo.erase(lo.begin() + mov_.k);
        ld.insert(ld.begin() + static_cast<std::ptrdiff_t>(j), std::move(tarefa));
        mov_.j = static_cast<int32_t>(j);
    } else {
        // The object order of d is saved before MoverTarefa changes it, so the undo can put it
        // back.
        ordemD_.clear();
        for (const auto& t : ld) ordemD_.push_back(t.get());
        mov_.j = MoverTarefa(lo, mov_.k, ld);
        co.erase(co.begin() + mov_.k);
        ReconstruirCompacta(mov_.d);
    }
}

void ProblemaSAED::Reavaliar() {
    // Each crew is evaluated from its compact array, so that array must match the crew's tasks in
    // W, in the same order.
    ReavaliarDuasCom(*w_, par_, pesos_, mov_.o, mov_.d, [this](int32_t c) {
        const auto& comp = compactas_[static_cast<size_t>(c)];
        AvaliarSequencia([t = comp.data()](int32_t i) -> const TarefaCompacta& { return t[i]; },
                         static_cast<int32_t>(comp.size()), par_, pesos_, *w_->tripulacoes[static_cast<size_t>(c)]);
    });
}

void ProblemaSAED::Mover() {
    ++movimentos_;
    TEscDiaria& w = *w_;
    mov_ = SortearMovimento(w);
    // The figures are saved before the task moves, so Desfazer can restore them.
    antesO_ = w.tripulacoes[static_cast<size_t>(mov_.o)]->Figuras();
    antesD_ = w.tripulacoes[static_cast<size_t>(mov_.d)]->Figuras();
    antesTotais_ = w.Totais();
    MarcarAlteradas();
    Deslocar();
    Reavaliar();
}

void ProblemaSAED::MarcarAlteradas() {
    for (int32_t c : {mov_.o, mov_.d}) {
        if (!alterada_[static_cast<size_t>(c)]) {
            alterada_[static_cast<size_t>(c)] = 1;
            alteradas_.push_back(c);
        }
    }
}

void ProblemaSAED::Desfazer() {
    // A copy of the best may have come between the move and this undo and
    // cleared the marks: both crews differ from the best again.
    MarcarAlteradas();
    TEscDiaria& w = *w_;
    TTripED& o = *w.tripulacoes[static_cast<size_t>(mov_.o)];
    TTripED& d = *w.tripulacoes[static_cast<size_t>(mov_.d)];
    auto& co = compactas_[static_cast<size_t>(mov_.o)];
    auto& cd = compactas_[static_cast<size_t>(mov_.d)];
    // The task is at position j in d and goes back to position k in o, both in W and in the
    // compact copy.
    auto tarefa = std::move(d.tarefas[static_cast<size_t>(mov_.j)]);
    d.tarefas.erase(d.tarefas.begin() + mov_.j);
    o.tarefas.insert(o.tarefas.begin() + mov_.k, std::move(tarefa));
    const TarefaCompacta x = cd[static_cast<size_t>(mov_.j)];
    cd.erase(cd.begin() + mov_.j);
    co.insert(co.begin() + mov_.k, x);
    if (dForaDeOrdem_) {
        // The same objects, back in their former order.
        for (auto& t : d.tarefas) (void)t.release();
        for (size_t i = 0; i < ordemD_.size(); ++i) d.tarefas[i].reset(ordemD_[i]);
        ReconstruirCompacta(mov_.d);
    }
    o.Figuras() = antesO_;
    d.Figuras() = antesD_;
    w.Totais() = antesTotais_;
}

void ProblemaSAED::Refazer() {
    // The placement is deterministic, so the task lands where it did. A copy
    // of the best may have come between the undo and this redo and cleared
    // the marks: both crews differ from the best again.
    MarcarAlteradas();
    Deslocar();
    Reavaliar();
}

ResultadoSAED ExecutarSAED(TSimAnn& sa, const TParQztED& par, const TPesosED& pesos, TEscDiaria& esc,
                           ObservadorSA& obs) {
    ProblemaSAED p(esc, par, pesos);
    ResultadoSAED r;
    r.fim = ExecutarSA(sa, p, obs);
    // The count of moves drawn, including those undone.
    r.iteracoes = p.Movimentos();
    return r;
}

}  // namespace qzt

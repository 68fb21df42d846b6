/*
 * Holds the undo/redo history and the edits that the daily and monthly editing sessions run
 * through it. HistoricoEdicao keeps edits in a vector, and feitas_ counts how many are currently
 * done. Each edit records in Fazer what it is about to change, such as task orders, crew figures
 * and schedule totals, so that Desfazer restores those values instead of evaluating again. The
 * sessions check indices with PodeMover or PodeTrocar before building an edit. Their Prever
 * methods compute the resulting costs on copies and leave the schedule untouched.
 */
#include "app/edicao.h"

#include <unordered_map>
#include <utility>

namespace qzt {

// ---- History ---------------------------------------------------------------

void HistoricoEdicao::Executar(std::unique_ptr<Edicao> e) {
    // The edit is done before it enters the history. The resize then drops every edit that could
    // still be redone. For example, with 5 edits and 2 undone (feitas_ 3), a new edit leaves 4
    // edits with feitas_ 4.
    e->Fazer();
    edicoes_.resize(feitas_);
    edicoes_.push_back(std::move(e));
    feitas_ = edicoes_.size();
    Avisar();
}

bool HistoricoEdicao::Desfazer() {
    if (!PodeDesfazer()) return false;
    // The pre-decrement selects the last done edit, at index feitas_ - 1.
    edicoes_[--feitas_]->Desfazer();
    Avisar();
    return true;
}

bool HistoricoEdicao::Refazer() {
    if (!PodeRefazer()) return false;
    // The first undone edit sits at index feitas_, which then counts it as done.
    edicoes_[feitas_++]->Fazer();
    Avisar();
    return true;
}

std::string HistoricoEdicao::ProximaDesfazer() const {
    return PodeDesfazer() ? edicoes_[feitas_ - 1]->Descricao() : std::string();
}

std::string HistoricoEdicao::ProximaRefazer() const {
    return PodeRefazer() ? edicoes_[feitas_]->Descricao() : std::string();
}

namespace {

std::string N(int32_t i) { return std::to_string(i); }

// ---- Daily edits -----------------------------------------------------------

// Adds (sinal 1) or takes away (sinal -1) what a crew's figures count in the
// schedule's totals.
void Contar(TEscDiaria& esc, const FigurasED& f, int sinal) {
    // A crew counts as used when it has at least one task; the bool adds 0 or 1.
    esc.nTripUsadas += sinal * (f.nTarefas != 0);
    esc.nTripDP += sinal * f.duplaPegada;
    esc.somaCustos += sinal * f.custo;
}

// Evaluates crews a and b (a == b: one crew) and updates the totals.
void ReavaliarED(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos, int32_t a, int32_t b) {
    // Removes the crew's old figures, re-evaluates it, then adds the new figures. This keeps the
    // totals up to date without summing over every crew.
    const auto uma = [&](int32_t c) {
        TTripED& t = *esc.tripulacoes[static_cast<size_t>(c)];
        Contar(esc, t.Figuras(), -1);
        AvaliarTripulacao(t, par, pesos);
        Contar(esc, t.Figuras(), 1);
    };
    uma(a);
    // Skipping b when it equals a avoids counting one crew twice.
    if (b != a) uma(b);
    CalcularFObj(esc, par, pesos);
}

// Records the order as raw pointers, used only as identities of the owned tasks.
std::vector<TTarefa*> Ordem(const ListaTarefas& l) {
    std::vector<TTarefa*> o;
    o.reserve(l.size());
    for (const auto& t : l) o.push_back(t.get());
    return o;
}

class MoverTarefaED : public Edicao {
public:
    MoverTarefaED(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos, int32_t origem, int32_t k,
                  int32_t destino)
        : esc_(esc), par_(par), pesos_(pesos), origem_(origem), k_(k), destino_(destino) {}

    void Fazer() override {
        TTripED& o = Trip(origem_);
        TTripED& d = Trip(destino_);
        // Snapshots are taken before the move; Desfazer restores exactly these.
        ordemOrigem_ = Ordem(o.tarefas);
        ordemDestino_ = Ordem(d.tarefas);
        figOrigem_ = o.Figuras();
        figDestino_ = d.Figuras();
        totais_ = esc_.Totais();
        MoverTarefa(o.tarefas, k_, d.tarefas);
        ReavaliarED(esc_, par_, pesos_, origem_, destino_);
    }

    void Desfazer() override {
        TTripED& o = Trip(origem_);
        TTripED& d = Trip(destino_);
        // The same task objects, back in the orders they had.
        std::unordered_map<TTarefa*, std::unique_ptr<TTarefa>> tarefas;
        for (auto& t : o.tarefas) tarefas.emplace(t.get(), std::move(t));
        if (&d != &o) {
            for (auto& t : d.tarefas) tarefas.emplace(t.get(), std::move(t));
        }
        const auto repor = [&tarefas](ListaTarefas& l, const std::vector<TTarefa*>& ordem) {
            l.clear();
            for (TTarefa* p : ordem) l.push_back(std::move(tarefas.at(p)));
        };
        repor(o.tarefas, ordemOrigem_);
        if (&d != &o) repor(d.tarefas, ordemDestino_);
        // Figures and totals come back from the snapshots rather than from a new evaluation.
        o.Figuras() = figOrigem_;
        if (&d != &o) d.Figuras() = figDestino_;
        esc_.Totais() = totais_;
    }

    std::string Descricao() const override {
        return "mover a tarefa " + N(k_) + " da tripulação " + N(origem_) + " para a " + N(destino_);
    }

private:
    TTripED& Trip(int32_t i) { return *esc_.tripulacoes[static_cast<size_t>(i)]; }

    TEscDiaria& esc_;
    const TParQztED& par_;
    const TPesosED& pesos_;
    int32_t origem_, k_, destino_;
    std::vector<TTarefa*> ordemOrigem_, ordemDestino_;
    FigurasED figOrigem_, figDestino_;
    TotaisED totais_;
};

class InserirTripulacaoED : public Edicao {
public:
    explicit InserirTripulacaoED(TEscDiaria& esc) : esc_(esc) {}
    void Fazer() override { esc_.tripulacoes.push_back(std::make_unique<TTripED>()); }
    // The crew added is the last one and, right after, has no tasks.
    void Desfazer() override { esc_.tripulacoes.pop_back(); }
    std::string Descricao() const override { return "inserir a tripulação " + N(static_cast<int32_t>(esc_.tripulacoes.size())); }

private:
    TEscDiaria& esc_;
};

class RemoverTripulacaoED : public Edicao {
public:
    RemoverTripulacaoED(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos, int32_t i)
        : esc_(esc), par_(par), pesos_(pesos), i_(i) {}
    void Fazer() override {
        // While removed, the crew is owned by this edit. Its figures leave the totals and fObj is
        // computed again.
        totais_ = esc_.Totais();
        const auto pos = esc_.tripulacoes.begin() + i_;
        removida_ = std::move(*pos);
        esc_.tripulacoes.erase(pos);
        Contar(esc_, removida_->Figuras(), -1);
        CalcularFObj(esc_, par_, pesos_);
    }
    void Desfazer() override {
        // The crew returns to its old index. Later edits are undone first, so that position is
        // again valid.
        esc_.tripulacoes.insert(esc_.tripulacoes.begin() + i_, std::move(removida_));
        esc_.Totais() = totais_;
    }
    std::string Descricao() const override { return "remover a tripulação " + N(i_); }

private:
    TEscDiaria& esc_;
    const TParQztED& par_;
    const TPesosED& pesos_;
    int32_t i_;
    std::unique_ptr<TTripED> removida_;
    TotaisED totais_;
};

// Several edits as one: done in order, undone in reverse.
class EdicaoComposta : public Edicao {
public:
    EdicaoComposta(std::string descricao, std::vector<std::unique_ptr<Edicao>> partes)
        : descricao_(std::move(descricao)), partes_(std::move(partes)) {}
    void Fazer() override {
        // Undoing in reverse matters for MoverParaNova: the task leaves the new crew before
        // InserirTripulacaoED pops it.
        for (auto& p : partes_) p->Fazer();
    }
    void Desfazer() override {
        for (auto it = partes_.rbegin(); it != partes_.rend(); ++it) (*it)->Desfazer();
    }
    std::string Descricao() const override { return descricao_; }

private:
    std::string descricao_;
    std::vector<std::unique_ptr<Edicao>> partes_;
};

// ---- Monthly edits ---------------------------------------------------------

class TrocarDiasEM : public Edicao {
public:
    TrocarDiasEM(TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par, const TPesosEM& pesos,
                 int32_t a, int32_t b, int32_t k)
        : esc_(esc), estMes_(estMes), par_(par), pesos_(pesos), a_(a), b_(b), k_(k) {}

    void Fazer() override {
        TTripEM& a = Trip(a_);
        TTripEM& b = Trip(b_);
        figA_ = a.Figuras();
        figB_ = b.Figuras();
        somaCustos_ = esc_.somaCustos;
        fObj_ = esc_.fObj;
        // When a_ equals b_ no days are swapped, but the crew is still re-evaluated.
        if (a_ != b_) TrocarDias(a.dias, k_, b.dias);
        ReavaliarDuas(esc_, estMes_, par_, pesos_, a_, b_);
    }

    void Desfazer() override {
        TTripEM& a = Trip(a_);
        TTripEM& b = Trip(b_);
        // Swapping the same day again is its own inverse and restores both crews' days.
        if (a_ != b_) TrocarDias(a.dias, k_, b.dias);
        b.Figuras() = figB_;
        a.Figuras() = figA_;
        esc_.somaCustos = somaCustos_;
        esc_.fObj = fObj_;
    }

    std::string Descricao() const override {
        return "trocar a jornada " + N(k_) + " das tripulações " + N(a_) + " e " + N(b_);
    }

private:
    TTripEM& Trip(int32_t i) { return *esc_.tripulacoes[static_cast<size_t>(i)]; }

    TEscMensal& esc_;
    const TEstruturaMes& estMes_;
    const TParQztEM& par_;
    const TPesosEM& pesos_;
    int32_t a_, b_, k_;
    FigurasEM figA_, figB_;
    int64_t somaCustos_ = 0, fObj_ = 0;
};

}  // namespace

// ---- Daily session ---------------------------------------------------------

bool SessaoEdicaoDiaria::PodeMover(int32_t origem, int32_t k, int32_t destino) const {
    // The destination may equal the origin; k must index an existing task of the origin.
    const int32_t n = NumTripulacoes();
    if (origem < 0 || origem >= n || destino < 0 || destino >= n || k < 0) return false;
    return static_cast<size_t>(k) < esc_.tripulacoes[static_cast<size_t>(origem)]->tarefas.size();
}

bool SessaoEdicaoDiaria::Mover(int32_t origem, int32_t k, int32_t destino) {
    if (!PodeMover(origem, k, destino)) return false;
    historico_.Executar(std::make_unique<MoverTarefaED>(esc_, par_, pesos_, origem, k, destino));
    return true;
}

// The new crew takes index NumTripulacoes(): with 4 crews it becomes crew 4. Insertion and move
// form one composite edit, so a single undo reverses both. Returns -1 when refused.
int32_t SessaoEdicaoDiaria::MoverParaNova(int32_t origem, int32_t k) {
    if (!PodeMover(origem, k, origem)) return -1;
    const int32_t nova = NumTripulacoes();
    std::vector<std::unique_ptr<Edicao>> partes;
    partes.push_back(std::make_unique<InserirTripulacaoED>(esc_));
    partes.push_back(std::make_unique<MoverTarefaED>(esc_, par_, pesos_, origem, k, nova));
    historico_.Executar(std::make_unique<EdicaoComposta>(
        "mover a tarefa " + N(k) + " da tripulação " + N(origem) + " para a nova tripulação " + N(nova),
        std::move(partes)));
    return nova;
}

int32_t SessaoEdicaoDiaria::InserirTripulacao() {
    historico_.Executar(std::make_unique<InserirTripulacaoED>(esc_));
    return NumTripulacoes() - 1;
}

int32_t SessaoEdicaoDiaria::RemoverTripulacaoVazia() {
    // An empty task list, not the cached nTarefas, decides: a crew with tasks
    // is never discarded.
    for (int32_t i = NumTripulacoes(); i-- > 0;) {
        if (!esc_.tripulacoes[static_cast<size_t>(i)]->tarefas.empty()) continue;
        historico_.Executar(std::make_unique<RemoverTripulacaoED>(esc_, par_, pesos_, i));
        return i;
    }
    return -1;
}

PrevisaoED SessaoEdicaoDiaria::Prever(int32_t origem, int32_t k, int32_t destino) const {
    PrevisaoED p;
    p.fObjAntes = p.fObj = esc_.fObj;
    // A negative destination means a new crew. PodeMover then checks the origin twice, and copiaD
    // stays an empty crew.
    const bool nova = destino < 0;
    if (!PodeMover(origem, k, nova ? origem : destino)) return p;
    const TTripED& o = *esc_.tripulacoes[static_cast<size_t>(origem)];
    TTripED copiaO, copiaD;
    CopiarTripulacaoEm(o, copiaO);
    if (!nova && destino != origem) CopiarTripulacaoEm(*esc_.tripulacoes[static_cast<size_t>(destino)], copiaD);
    // With origin equal to destination, d aliases copiaO, so the task moves within one copy.
    TTripED& d = destino == origem ? copiaO : copiaD;
    p.custoOrigemAntes = o.custo;
    p.custoDestinoAntes = d.custo;
    // The totals on a schedule without crews: only the figures change.
    TEscDiaria totais;
    // Only the totals are copied: the copies' old figures come out, the move is evaluated, the new
    // figures go in and fObj follows, with the real schedule untouched.
    totais.Totais() = esc_.Totais();
    Contar(totais, copiaO.Figuras(), -1);
    if (&d != &copiaO) Contar(totais, d.Figuras(), -1);
    MoverTarefa(copiaO.tarefas, k, d.tarefas);
    AvaliarTripulacao(copiaO, par_, pesos_);
    if (&d != &copiaO) AvaliarTripulacao(d, par_, pesos_);
    Contar(totais, copiaO.Figuras(), 1);
    if (&d != &copiaO) Contar(totais, d.Figuras(), 1);
    CalcularFObj(totais, par_, pesos_);
    p.custoOrigem = copiaO.custo;
    p.custoDestino = d.custo;
    p.fObj = totais.fObj;
    return p;
}

// ---- Monthly session -------------------------------------------------------

bool SessaoEdicaoMensal::PodeTrocar(int32_t a, int32_t b, int32_t k) const {
    const int32_t n = NumTripulacoes();
    if (a < 0 || a >= n || b < 0 || b >= n || k < 0) return false;
    const auto& da = esc_.tripulacoes[static_cast<size_t>(a)]->dias;
    const auto& db = esc_.tripulacoes[static_cast<size_t>(b)]->dias;
    const auto kk = static_cast<size_t>(k);
    // Both crews need day k, and a duty on it (iJornada not -1).
    return kk < da.size() && kk < db.size() && da[kk].iJornada != -1 && db[kk].iJornada != -1;
}

bool SessaoEdicaoMensal::Trocar(int32_t a, int32_t b, int32_t k) {
    if (!PodeTrocar(a, b, k)) return false;
    historico_.Executar(std::make_unique<TrocarDiasEM>(esc_, estMes_, par_, pesos_, a, b, k));
    return true;
}

PrevisaoEM SessaoEdicaoMensal::Prever(int32_t a, int32_t b, int32_t k) const {
    PrevisaoEM p;
    p.fObjAntes = p.fObj = esc_.fObj;
    if (!PodeTrocar(a, b, k)) return p;
    // The crews are copied by value, so the preview swaps days on copies only.
    TTripEM ta = *esc_.tripulacoes[static_cast<size_t>(a)];
    TTripEM tb = *esc_.tripulacoes[static_cast<size_t>(b)];
    p.custoAAntes = ta.custo;
    p.custoBAntes = tb.custo;
    // Swapping a crew with itself changes nothing, so the costs are returned as they stand.
    if (a == b) {
        p.custoA = p.custoB = ta.custo;
        return p;
    }
    TrocarDias(ta.dias, k, tb.dias);
    for (TTripEM* t : {&ta, &tb}) {
        // tTrab is worked out again before Avaliar, which uses the roster's current tMedio
        // unchanged.
        t->tTrab = TempoTrabalhado(*t, estMes_);
        Avaliar(*t, esc_.tMedio, estMes_, par_, pesos_);
    }
    p.custoA = ta.custo;
    p.custoB = tb.custo;
    // The predicted fObj is the current value plus both cost changes. For example, 1000 with A
    // going from 100 to 120 and B from 80 to 70 gives 1010.
    p.fObj = esc_.fObj + (ta.custo - p.custoAAntes) + (tb.custo - p.custoBAntes);
    return p;
}

}  // namespace qzt

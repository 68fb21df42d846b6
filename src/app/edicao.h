#pragma once
// Hand edits of a daily schedule and of a monthly roster as commands with
// undo, shared by the grid editors and the views (timeline, calendar).
//
// Each edit changes the model exactly as the grid editors always have (a task
// moved with MoverTarefa, a run exchanged with TrocarDias, a crew added or the
// highest-numbered empty crew removed) and evaluates the crews it touched with
// the crew evaluation; the schedule's or roster's totals (nTripUsadas,
// nTripDP, somaCustos, fObj) are kept current as well, so a view can show the
// objective at once. When the totals were those of a full evaluation before
// an edit, they are afterwards too.
//
// Undo puts back the very state the edit started from: the same task objects
// in the same order, the same crew objects, every figure and total as it was
// (saved, not recomputed). Undoing every edit of a session therefore gives
// back the schedule the session opened with, byte for byte. Redo does the edit
// again on that same state, so it gives the same result as the first time.
//
// No window toolkit here.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "modelo/escdiaria.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"
#include "parametros/parametros.h"

namespace qzt {

// One edit. Fazer() runs on the state the edit was made for; Desfazer() right
// after it restores that state.
class Edicao {
public:
    virtual ~Edicao() = default;
    virtual void Fazer() = 0;
    virtual void Desfazer() = 0;
    // What the edit does, for the undo and redo buttons ("mover a tarefa 2 da
    // tripulação 3 para a 5").
    virtual std::string Descricao() const = 0;
};

// The edits of one editing session, in order, and the ones undone since.
class HistoricoEdicao {
public:
    // Does `e`, records it and forgets what was undone before.
    void Executar(std::unique_ptr<Edicao> e);
    bool PodeDesfazer() const { return feitas_ > 0; }
    bool PodeRefazer() const { return feitas_ < edicoes_.size(); }
    // False when there is nothing to undo (or redo).
    bool Desfazer();
    bool Refazer();
    // The edit that Desfazer / Refazer would act on ("" when none).
    std::string ProximaDesfazer() const;
    std::string ProximaRefazer() const;
    size_t NumFeitas() const { return feitas_; }

    // Called after every change (edit, undo, redo).
    std::function<void()> aoMudar;

private:
    void Avisar() const {
        if (aoMudar) aoMudar();
    }
    std::vector<std::unique_ptr<Edicao>> edicoes_;
    size_t feitas_ = 0;  // edicoes_[0 .. feitas_) are done
};

// What a move of a task would give, computed on copies: the new costs of the
// two crews and the schedule's new objective (valid when the totals are).
struct PrevisaoED {
    int64_t custoOrigemAntes = 0, custoOrigem = 0;
    int64_t custoDestinoAntes = 0, custoDestino = 0;
    int64_t fObjAntes = 0, fObj = 0;
};

// The edits of a daily schedule. Crews and tasks are named by their positions,
// as in the editor's grids.
class SessaoEdicaoDiaria {
public:
    SessaoEdicaoDiaria(TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos)
        : esc_(esc), par_(par), pesos_(pesos) {}

    TEscDiaria& Escala() { return esc_; }
    const TEscDiaria& Escala() const { return esc_; }
    const TParQztED& Par() const { return par_; }
    const TPesosED& Pesos() const { return pesos_; }
    HistoricoEdicao& Historico() { return historico_; }

    int32_t NumTripulacoes() const { return static_cast<int32_t>(esc_.tripulacoes.size()); }
    // True when crew `origem` has a task at `k` and `destino` is a crew.
    bool PodeMover(int32_t origem, int32_t k, int32_t destino) const;
    // Moves task k of crew `origem` to crew `destino` (the same crew gives the
    // task its start-time place again). False, changing nothing, when it
    // cannot be made.
    bool Mover(int32_t origem, int32_t k, int32_t destino);
    // Adds an empty crew and moves the task there, as one edit. Returns the
    // new crew's number, or -1 when the task does not exist.
    int32_t MoverParaNova(int32_t origem, int32_t k);
    // Appends an empty crew; returns its number.
    int32_t InserirTripulacao();
    // Removes the highest-numbered crew without tasks; returns its former
    // number, or -1 when every crew has tasks.
    int32_t RemoverTripulacaoVazia();
    // The move's consequences, nothing changed (destino -1: a new crew).
    PrevisaoED Prever(int32_t origem, int32_t k, int32_t destino) const;

private:
    TEscDiaria& esc_;
    const TParQztED& par_;
    const TPesosED& pesos_;
    HistoricoEdicao historico_;
};

// What an exchange of a run would give, computed on copies.
struct PrevisaoEM {
    int64_t custoAAntes = 0, custoA = 0;
    int64_t custoBAntes = 0, custoB = 0;
    int64_t fObjAntes = 0, fObj = 0;
};

// The edits of a monthly roster: the exchange of one run between two crews
// that both work it, as the monthly editor makes it.
class SessaoEdicaoMensal {
public:
    SessaoEdicaoMensal(TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par, const TPesosEM& pesos)
        : esc_(esc), estMes_(estMes), par_(par), pesos_(pesos) {}

    TEscMensal& Escala() { return esc_; }
    const TEscMensal& Escala() const { return esc_; }
    const TEstruturaMes& EstMes() const { return estMes_; }
    HistoricoEdicao& Historico() { return historico_; }

    int32_t NumTripulacoes() const { return static_cast<int32_t>(esc_.tripulacoes.size()); }
    // True when a and b are crews and both work run k (no day off).
    bool PodeTrocar(int32_t a, int32_t b, int32_t k) const;
    // Exchanges what crews a and b work in run k. False, changing nothing,
    // when PodeTrocar is false.
    bool Trocar(int32_t a, int32_t b, int32_t k);
    PrevisaoEM Prever(int32_t a, int32_t b, int32_t k) const;

private:
    TEscMensal& esc_;
    const TEstruturaMes& estMes_;
    const TParQztEM& par_;
    const TPesosEM& pesos_;
    HistoricoEdicao historico_;
};

}  // namespace qzt

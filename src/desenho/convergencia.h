#pragma once
// The convergence of a run: the current and the best objective against the
// run's time, and a proven lower bound when the method gives one. The curve
// is a plain model (no Qt) fed by the run's observer; it holds at most
// `maxPontos` points by merging neighbours two by two when full (the best
// objective of a merged pair is the lower one), so feeding it costs the
// same at any length of run. The chart is a picture like the others.
#include <QString>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "desenho/figura.h"

namespace qzt {

struct PontoConvergencia {
    double segundos = 0;
    int64_t atual = 0;
    int64_t melhor = 0;
};

class CurvaConvergencia {
public:
    explicit CurvaConvergencia(size_t maxPontos = 2048);

    // Appends a point; a time earlier than the last point's is taken as the
    // last point's.
    void Adicionar(double segundos, int64_t atual, int64_t melhor);
    // The lower bound drawn as a dashed line; one proven for valid schedules
    // only is captioned so, since a schedule with a breach may lie below it.
    void DefinirLimite(int64_t limite, bool somenteValidas = false) {
        limite_ = limite;
        limiteDeValidas_ = somenteValidas;
    }
    void Limpar();

    const std::vector<PontoConvergencia>& Pontos() const { return pontos_; }
    std::optional<int64_t> Limite() const { return limite_; }
    bool LimiteDeValidas() const { return limite_ && limiteDeValidas_; }
    bool Vazia() const { return pontos_.empty(); }

private:
    size_t maxPontos_;
    std::vector<PontoConvergencia> pontos_;
    std::optional<int64_t> limite_;
    bool limiteDeValidas_ = false;
};

class GraficoConvergencia : public Figura {
public:
    GraficoConvergencia(const CurvaConvergencia& curva, QSizeF tamanho, CoresDesenho cores = {}, QString titulo = {});

    QSizeF Tamanho() const override { return tamanho_; }
    double AlturaCabecalho() const override { return 0; }
    std::vector<double> Cortes() const override { return {}; }
    void Desenhar(QPainter& p, const QRectF& regiao) const override;

    // True when the objective axis is logarithmic (values over more than a
    // factor of 10, all positive).
    bool EscalaLog() const { return log_; }

private:
    double Y(double valor, const QRectF& area) const;

    const CurvaConvergencia& curva_;
    QSizeF tamanho_;
    CoresDesenho cores_;
    QString titulo_;
    double vMin_ = 0, vMax_ = 1, tMax_ = 1;
    bool log_ = false;
};

}  // namespace qzt

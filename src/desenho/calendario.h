#pragma once
// The roster calendar: one row per crew, one column per day of the month
// (Saturdays, Sundays and holidays shaded), each worked day a cell with the
// duty's number (the crew of the daily schedule it comes from) coloured by
// shift type, days off blank with a dash, the rest lacking before a duty
// (as the monthly evaluation counts it, between runs of days) in dark red
// cross hatch, and the crew's totals at the row's end: worked time, its
// difference from the mean, rest lacking and different duties.
//
// The picture copies what it shows when it is made. Every worked day is one
// filled rectangle and nothing else is drawn as a rectangle.
#include <QPointF>
#include <QString>
#include <cstdint>
#include <vector>

#include "desenho/figura.h"
#include "desenho/linhatempo.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"
#include "parametros/parametros.h"

namespace qzt {

struct OpcoesCalendario {
    CoresDesenho cores;
    QString titulo;  // first line of the header; empty: "Escala mensal – <mês> de <ano>"
};

// What lies under a point of the calendar, for editing: the crew of the row,
// the day (from 1) and the run of the month it belongs to (its position in
// the crews' plans), and whether the crew works that day.
struct LocalCalendario {
    int32_t trip = -1;
    int32_t dia = -1;
    int32_t periodo = -1;
    bool trabalhado = false;
};

class CalendarioMensal : public Figura {
public:
    // The roster must fit the month structure; it is evaluated on a copy.
    CalendarioMensal(const TEscMensal& esc, const TEstruturaMes& estMes, const TParQztEM& par, const TPesosEM& pesos,
                     OpcoesCalendario op);

    QSizeF Tamanho() const override { return tamanho_; }
    double AlturaCabecalho() const override { return yCorpo_; }
    std::vector<double> Cortes() const override;
    void Desenhar(QPainter& p, const QRectF& regiao) const override;

    const std::vector<ItemDesenho>& Itens() const { return itens_; }
    const ItemDesenho* ItemEm(QPointF ponto) const override;
    int32_t TripulacaoEm(QPointF ponto) const override;

    // The crew, day and run under `ponto` (trip -1 outside the rows, dia -1
    // outside the day columns).
    LocalCalendario LocalEm(QPointF ponto) const;
    // The cells of run `periodo` in crew `trip`'s row; empty when there is none.
    QRectF RetanguloDoPeriodo(int32_t trip, int32_t periodo) const;

    int32_t NumLinhas() const { return static_cast<int32_t>(rotulos_.size()); }
    int32_t NumDiasTrabalhados() const { return nDiasTrabalhados_; }
    int32_t NumDias() const { return static_cast<int32_t>(tipoDoDia_.size()); }
    // Rest lacking drawn, summed (minutes); equals the sum of the crews' tEntreJorn.
    int64_t FaltaDescansoTotal() const { return faltaTotal_; }
    int32_t NumMarcasFalta() const { return nMarcasFalta_; }

    static constexpr double kAlturaLinha = 20;
    static constexpr double kLarguraDia = 30;

private:
    double XDoDia(int32_t dia) const;  // dia from 1
    double YDaLinha(int32_t linha) const { return yCorpo_ + linha * kAlturaLinha; }

    OpcoesCalendario op_;
    double yCorpo_ = 0;
    double xDias_ = 0;
    double xTotais_ = 0;
    QSizeF tamanho_;
    std::vector<char> tipoDoDia_;       // letter of each day
    std::vector<int32_t> inicioDoPeriodo_;  // first day of each run
    std::vector<std::vector<bool>> trabalha_;  // [crew][run]: a duty, not a day off
    std::vector<int32_t> diaDaSemana_;  // 0 Sunday .. 6 Saturday
    std::vector<QString> rotulos_;
    std::vector<std::vector<QString>> totais_;
    std::vector<ItemDesenho> itens_;
    int32_t nDiasTrabalhados_ = 0;
    int64_t faltaTotal_ = 0;
    int32_t nMarcasFalta_ = 0;
    QString subtitulo_;
};

}  // namespace qzt

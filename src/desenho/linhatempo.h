#pragma once
// The daily timeline: one row per crew (or per vehicle block), the hours of
// the day across, one bar per task. By crew, bars take the colour of their
// vehicle or of their line, idle gaps are thin grey lines, the split break a
// dashed line marked "DP", the virtual task a hatched bar, and every breach a
// dark red cross-hatched mark where the evaluation counts it (see
// violacoes.h). By vehicle, bars take the colour of their crew and show the
// relief points between them.
//
// The picture copies what it shows when it is made: a changed schedule needs
// a new picture. Every task is one filled rectangle, and nothing else is
// drawn as a rectangle, so the SVG file holds one <rect> per task.
#include <QPointF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "desenho/figura.h"
#include "desenho/violacoes.h"
#include "modelo/escdiaria.h"
#include "parametros/parametros.h"

namespace qzt {

enum class VisaoDiaria { PorTripulacao, PorVeiculo };
enum class CorBarras { Veiculo, Linha };

struct OpcoesLinhaTempo {
    VisaoDiaria visao = VisaoDiaria::PorTripulacao;
    CorBarras cor = CorBarras::Veiculo;  // by crew only; by vehicle the bars take the crew's colour
    double pxPorMinuto = 0;              // 0: the day fits about 1 100 pixels
    CoresDesenho cores;
    QString titulo;                      // first line of the header
    // By crew: one more row after the crews, "Nova trip.", where a task can
    // be dropped to go to a new crew (for editing on screen only).
    bool linhaNovaTripulacao = false;
};

// What lies under a point of a timeline, for editing: the crew of the row
// (by crew) or of the task (by vehicle), the task's position in its crew
// when the point is on a task bar, and whether it is the new-crew row.
struct LocalLinhaTempo {
    int32_t trip = -1;
    int32_t tarefa = -1;
    bool novaTripulacao = false;
};

class LinhaTempoDiaria : public Figura {
public:
    // `esc` need not be evaluated: each crew is evaluated on a copy.
    LinhaTempoDiaria(const TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos, OpcoesLinhaTempo op);

    QSizeF Tamanho() const override { return tamanho_; }
    double AlturaCabecalho() const override { return yCorpo_; }
    std::vector<double> Cortes() const override;
    void Desenhar(QPainter& p, const QRectF& regiao) const override;

    const std::vector<ItemDesenho>& Itens() const { return itens_; }
    // The item under `ponto`: a breach before a task before the rest; nullptr
    // when there is none.
    const ItemDesenho* ItemEm(QPointF ponto) const override;
    // The crew of the row under `ponto` (by crew) or of the task under it (by
    // vehicle); -1 when there is none.
    int32_t TripulacaoEm(QPointF ponto) const override;

    // Task bar, crew row or new-crew row under `ponto`.
    LocalLinhaTempo LocalEm(QPointF ponto) const;
    // The rectangle of crew `trip`'s row (by crew; -1: the new-crew row, when
    // there is one), from the labels to the totals; empty when there is none.
    QRectF RetanguloDaTripulacao(int32_t trip) const;
    // The bar of task k of crew `trip`; empty when it is not drawn.
    QRectF RetanguloDaTarefa(int32_t trip, int32_t k) const;

    int32_t NumLinhas() const { return static_cast<int32_t>(rotulos_.size()); }
    int32_t NumTarefas() const { return nTarefas_; }
    // Breaches drawn, and their figures by kind (minutes, or counts of changes).
    const std::vector<ViolacaoED>& Violacoes() const { return violacoes_; }
    double XDoMinuto(int32_t minuto) const;
    double YDaLinha(int32_t linha) const;

    static constexpr double kAlturaLinha = 22;

private:
    void MontarPorTripulacao(const TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos);
    void MontarPorVeiculo(const TEscDiaria& esc);
    void MontarLegenda(const TEscDiaria& esc);
    // Rows drawn: the crews' or vehicles', and the new-crew row.
    int32_t LinhasDesenhadas() const {
        return NumLinhas() + (op_.linhaNovaTripulacao && op_.visao == VisaoDiaria::PorTripulacao ? 1 : 0);
    }

    OpcoesLinhaTempo op_;
    int32_t hMin_ = 0, hMax_ = 0;  // the axis, whole hours
    double yCorpo_ = 0;            // top of the first row
    double xPlot_ = 0;             // left of the time axis
    QSizeF tamanho_;
    std::vector<QString> rotulos_;    // row labels
    std::vector<QString> totais_;     // text at each row's end
    std::vector<int32_t> tripDaLinha_;
    std::vector<ItemDesenho> itens_;
    std::vector<std::pair<uint32_t, QString>> legenda_;
    std::vector<ViolacaoED> violacoes_;
    std::vector<std::pair<int32_t, int32_t>> marcasPonto_;  // (row, minute) of relief points, by vehicle
    int32_t nTarefas_ = 0;
    QString subtitulo_;
};

}  // namespace qzt

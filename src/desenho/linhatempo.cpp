/*
 * Builds the timeline picture of a daily schedule, with one row per crew or per vehicle and the
 * hours along the x axis. The constructor fixes the hour range and the scale. One of the two
 * Montar methods then fills the row labels, the totals and a flat list of ItemDesenho shapes whose
 * rectangles are already in picture coordinates. Desenhar only paints that list, and the hit tests
 * and rectangle lookups search it. XDoMinuto and YDaLinha are the one mapping from minutes and
 * rows to coordinates, so the scale and origin must not change after the items are built.
 */
#include "desenho/linhatempo.h"

#include <QFontMetricsF>
#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>

#include "base/tempo.h"
#include "desenho/paleta.h"
#include "desenho/pintura.h"
#include "modelo/grupos.h"

namespace qzt {

namespace {

using namespace pintura;

// Width of the totals column at the right end of every row.
constexpr double kColTotal = 58;
constexpr double kAlturaEixo = 20;
constexpr double kAlturaBarra = 14;
constexpr double kLarguraAlvo = 1180;  // default picture width
// A floor on the width: a short day gets more pixels per minute rather than a narrower picture.
constexpr double kLarguraMinima = 820;


// Hover text for a task: crew and task positions, times, vehicle, relief points, lines and
// accumulated slack, with times formatted by Hora.
QString DicaTarefa(const TTarefa& t, int32_t trip, int32_t k) {
    return QString::fromUtf8("Tripulação %1, tarefa %2: %3–%4\nVeículo %5, pontos %6 → %7\nLinhas %8 → %9, "
                             "folga acumulada %10")
        .arg(trip)
        .arg(k)
        .arg(Hora(t.hIni), Hora(t.hFim))
        .arg(t.nVei)
        .arg(t.pIni)
        .arg(t.pFim)
        .arg(Q(t.lIni), Q(t.lFim), Hora(t.fAcu));
}

}  // namespace

LinhaTempoDiaria::LinhaTempoDiaria(const TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos,
                                   OpcoesLinhaTempo op)
    : op_(std::move(op)) {
    // The axis: whole hours around every task and virtual task.
    int32_t ini = INT32_MAX, fim = INT32_MIN;
    // The tasks give the range. In the crew view each crew is also evaluated on a copy, leaving
    // the schedule untouched, because its virtual task may end after its last task.
    for (const auto& trip : esc.tripulacoes) {
        for (const auto& t : trip->tarefas) {
            ini = std::min(ini, t->hIni);
            fim = std::max(fim, t->hFim);
        }
        if (op_.visao == VisaoDiaria::PorTripulacao && !trip->tarefas.empty()) {
            TTripED copia;
            CopiarTripulacaoEm(*trip, copia);
            AvaliarTripulacao(copia, par, pesos);
            fim = std::max(fim, copia.hFimTV);
        }
    }
    // With no tasks at all, the axis covers a whole day, 0 to 1440 minutes.
    if (ini > fim) ini = 0, fim = 1440;
    // Floored and rounded up to whole hours, at least one hour apart: tasks from 325 to 1390 give
    // an axis from 300 to 1440.
    hMin_ = static_cast<int32_t>(std::floor(ini / 60.0)) * 60;
    hMax_ = std::max(hMin_ + 60, static_cast<int32_t>(std::ceil(fim / 60.0)) * 60);
    const double span = hMax_ - hMin_;
    // A non-positive pxPorMinuto asks for the scale that makes the picture about kLarguraAlvo
    // wide, kept between 0.4 and 4 pixels per minute.
    if (op_.pxPorMinuto <= 0) {
        op_.pxPorMinuto = std::clamp((kLarguraAlvo - kColRotulo - kColTotal - 2 * kMargem) / span, 0.4, 4.0);
    }
    // Applied to a given scale too, so no picture is narrower than kLarguraMinima.
    op_.pxPorMinuto = std::max(op_.pxPorMinuto, (kLarguraMinima - kColRotulo - kColTotal - 2 * kMargem) / span);
    xPlot_ = kMargem + kColRotulo;
    yCorpo_ = kMargem + kAlturaTitulo + kAlturaEixo;

    if (op_.visao == VisaoDiaria::PorTripulacao) {
        MontarPorTripulacao(esc, par, pesos);
    } else {
        MontarPorVeiculo(esc);
    }
    MontarLegenda(esc);
    const double largura = xPlot_ + span * op_.pxPorMinuto + kColTotal + kMargem;
    const double alturaLegenda = 18.0 * 2 + 12;
    // The height runs to the last drawn row, plus two 18-unit legend lines, 12 units of spacing
    // and the margin.
    tamanho_ = QSizeF(largura, YDaLinha(LinhasDesenhadas()) + alturaLegenda + kMargem);
    if (op_.titulo.isEmpty()) op_.titulo = QString::fromUtf8("Escala diária – ") + QString::fromUtf8(NomeDoTipoDia(esc.tipoDia));
}

double LinhaTempoDiaria::XDoMinuto(int32_t minuto) const { return xPlot_ + (minuto - hMin_) * op_.pxPorMinuto; }
double LinhaTempoDiaria::YDaLinha(int32_t linha) const { return yCorpo_ + linha * kAlturaLinha; }

// The bottom edge of every drawn row, the extra row included, so a page always ends between rows.
std::vector<double> LinhaTempoDiaria::Cortes() const {
    std::vector<double> c;
    for (int32_t i = 1; i <= LinhasDesenhadas(); ++i) c.push_back(YDaLinha(i));
    return c;
}

// Crew view: one row per crew, in schedule order, so row i is crew i. Each crew is evaluated on a
// copy to get its work time, split break and virtual-task end. Its shapes are pushed in this
// order: gaps, tasks, virtual task, breaches.
void LinhaTempoDiaria::MontarPorTripulacao(const TEscDiaria& esc, const TParQztED& par, const TPesosED& pesos) {
    // Keyed by line label; the value becomes the colour index once the labels are ordered.
    std::map<std::string, size_t> linhas;  // line number -> colour
    for (const auto& trip : esc.tripulacoes) {
        for (const auto& t : trip->tarefas) linhas.emplace(LinhaDoRotulo(t->lIni), 0);
    }
    {
        // Line numbers in numeric order where they are numbers.
        std::vector<std::string> ordem;
        for (const auto& [l, c] : linhas) ordem.push_back(l);
        // Shorter labels first, then by text. For unpadded digit strings this is numeric order:
        // "10", "9" and "100" get colours 1, 0 and 2.
        std::stable_sort(ordem.begin(), ordem.end(), [](const std::string& a, const std::string& b) {
            return a.size() != b.size() ? a.size() < b.size() : a < b;
        });
        for (size_t i = 0; i < ordem.size(); ++i) linhas[ordem[i]] = i;
    }

    int32_t semTarefas = 0, comViolacao = 0;
    for (size_t c = 0; c < esc.tripulacoes.size(); ++c) {
        const TTripED& orig = *esc.tripulacoes[c];
        const int32_t linha = static_cast<int32_t>(rotulos_.size());
        const int32_t iTrip = static_cast<int32_t>(c);
        rotulos_.push_back(QString::fromUtf8("Trip. %1").arg(iTrip));
        tripDaLinha_.push_back(iTrip);
        TTripED trip;
        CopiarTripulacaoEm(orig, trip);
        AvaliarTripulacao(trip, par, pesos);
        // A crew without tasks shows an empty total.
        totais_.push_back(trip.nTarefas ? Hora(trip.tTrab) : QString());
        if (trip.nTarefas == 0) ++semTarefas;

        const double y = YDaLinha(linha);
        const double yb = y + (kAlturaLinha - kAlturaBarra) / 2;
        const size_t n = trip.tarefas.size();
        // Gaps first (under the bars): idle time and the split break.
        bool dpMarcada = false;
        for (size_t k = 0; k + 1 < n; ++k) {
            const TTarefa& a = *trip.tarefas[k];
            const TTarefa& b = *trip.tarefas[k + 1];
            // Gaps of zero or less, from touching or overlapping tasks, get no shape.
            const int32_t gap = b.hIni - a.hFim;
            if (gap <= 0) continue;
            ItemDesenho it;
            it.ret = QRectF(XDoMinuto(a.hFim), yb, gap * op_.pxPorMinuto, kAlturaBarra);
            it.linha = linha;
            it.trip = iTrip;
            it.tarefa = static_cast<int32_t>(k);
            // Only the first gap whose length equals the split break is marked DP; a later gap of
            // the same length counts as idle.
            if (!dpMarcada && trip.duplaPegada && gap == trip.intDP) {
                dpMarcada = true;
                it.tipo = TipoItem::DuplaPegada;
                it.rotulo = QStringLiteral("DP");
                it.dica = QString::fromUtf8("Dupla pegada: intervalo de %1 (%2–%3)").arg(Hora(gap), Hora(a.hFim), Hora(b.hIni));
            } else {
                it.tipo = TipoItem::Ocioso;
                it.dica = QString::fromUtf8("Intervalo de %1 (%2–%3)").arg(Hora(gap), Hora(a.hFim), Hora(b.hIni));
            }
            itens_.push_back(it);
        }
        for (size_t k = 0; k < n; ++k) {
            const TTarefa& t = *trip.tarefas[k];
            ItemDesenho it;
            it.tipo = TipoItem::Tarefa;
            // Bars are at least 2 units wide, so a zero-length task can still be seen and pointed
            // at.
            it.ret = QRectF(XDoMinuto(t.hIni), yb, std::max(2.0, (t.hFim - t.hIni) * op_.pxPorMinuto), kAlturaBarra);
            it.linha = linha;
            it.trip = iTrip;
            it.tarefa = static_cast<int32_t>(k);
            if (op_.cor == CorBarras::Veiculo) {
                // Vehicle numbers from 1 map to colours from 0; a number below 1 takes colour 0.
                it.cor = CorCategoria(static_cast<size_t>(std::max(0, t.nVei - 1)));
                it.rotulo = QString::number(t.nVei);
            } else {
                const std::string l = LinhaDoRotulo(t.lIni);
                it.cor = CorCategoria(linhas[l]);
                it.rotulo = Q(l);
            }
            it.dica = DicaTarefa(t, iTrip, static_cast<int32_t>(k));
            itens_.push_back(it);
            ++nTarefas_;
        }
        // The virtual task runs from the last task's end to hFimTV. Its tarefa is n, one past the
        // last real task.
        if (trip.hFimTV > 0 && n > 0) {
            const int32_t de = trip.tarefas[n - 1]->hFim;
            ItemDesenho it;
            it.tipo = TipoItem::TarefaVirtual;
            it.ret = QRectF(XDoMinuto(de), yb, std::max(2.0, (trip.hFimTV - de) * op_.pxPorMinuto), kAlturaBarra);
            it.linha = linha;
            it.trip = iTrip;
            it.tarefa = static_cast<int32_t>(n);
            it.dica = QString::fromUtf8("Tarefa virtual: %1–%2").arg(Hora(de), Hora(trip.hFimTV));
            itens_.push_back(it);
        }
        const std::vector<ViolacaoED> vs = ViolacoesTripulacao(trip, par, pesos);
        if (!vs.empty()) ++comViolacao;
        const QString quem = QString::fromUtf8("Tripulação %1: ").arg(iTrip);
        for (size_t i = 0; i < vs.size(); ++i) {
            const ViolacaoED& v = vs[i];
            violacoes_.push_back(v);
            ItemDesenho it;
            it.tipo = TipoItem::Violacao;
            it.linha = linha;
            it.trip = iTrip;
            it.tarefa = v.tarefa;
            it.dica = quem + Q(TextoViolacao(v));
            const double x0 = XDoMinuto(v.hIni);
            // The breach's end is clamped to the axis end so no mark runs past the plot.
            const double x1 = std::min(XDoMinuto(v.hFim), XDoMinuto(hMax_));
            switch (v.tipo) {
                case TipoViolacao::Sobreposicao:
                case TipoViolacao::TrocaPonto:
                case TipoViolacao::TrocaLinha: {
                    // One mark per pair of tasks: the overlap itself, or a
                    // narrow mark at the start of the second task; the
                    // breaches of the same pair share it.
                    while (i + 1 < vs.size() && vs[i + 1].tarefa == v.tarefa && vs[i + 1].tipo != TipoViolacao::Excesso &&
                           vs[i + 1].tipo != TipoViolacao::FaltaDescanso) {
                        // Breaches merged into this mark still go to violacoes_, so that list
                        // keeps every breach while the picture shows one mark.
                        ++i;
                        violacoes_.push_back(vs[i]);
                        it.dica += QStringLiteral("\n") + quem + Q(TextoViolacao(vs[i]));
                    }
                    // Relies on v.tarefa naming the first of two consecutive tasks of the crew.
                    const TTarefa& b = *trip.tarefas[static_cast<size_t>(v.tarefa) + 1];
                    const TTarefa& a = *trip.tarefas[static_cast<size_t>(v.tarefa)];
                    const double xa = XDoMinuto(b.hIni), xb = XDoMinuto(a.hFim);
                    // The mark spans from b's start to a's end when that overlap is at least 6
                    // units wide. Otherwise it is an 8-unit mark centred on b's start.
                    if (xb - xa >= 6) {
                        it.ret = QRectF(xa, y + 1, xb - xa, kAlturaLinha - 2);
                    } else {
                        it.ret = QRectF(xa - 4, y + 1, 8, kAlturaLinha - 2);
                    }
                    break;
                }
                case TipoViolacao::Excesso:
                    // Excess: a 6-unit strip over the bar's lower edge, at least 4 units wide.
                    it.ret = QRectF(x0, yb + kAlturaBarra - 4, std::max(4.0, x1 - x0), 6);
                    break;
                case TipoViolacao::FaltaDescanso:
                    // Lack of rest: a band inside the row, at least 6 units wide.
                    it.ret = QRectF(x0, y + 4, std::max(6.0, x1 - x0), kAlturaLinha - 8);
                    break;
            }
            itens_.push_back(it);
        }
    }
    subtitulo_ = QString::fromUtf8("%1 tripulações (%2 sem tarefas), %3 tarefas, %4 tripulações com violações")
                     .arg(esc.tripulacoes.size())
                     .arg(semTarefas)
                     .arg(nTarefas_)
                     .arg(comViolacao);
    // Legend entries exist only when bars are coloured by line, ordered by the same rule as the
    // colours.
    if (op_.cor == CorBarras::Linha) {
        for (const auto& [l, c] : linhas) legenda_.emplace_back(CorCategoria(c), QString::fromUtf8("Linha ") + Q(l));
        std::stable_sort(legenda_.begin(), legenda_.end(), [&](const auto& a, const auto& b) {
            return a.second.size() != b.second.size() ? a.second.size() < b.second.size() : a.second < b.second;
        });
    }
}

// Vehicle view: one row per vehicle number, ascending as the map orders them, each holding the
// tasks of every crew on that vehicle. tripDaLinha_ gets -1 because such a row has no single crew.
void LinhaTempoDiaria::MontarPorVeiculo(const TEscDiaria& esc) {
    struct Ref {
        const TTarefa* t;
        int32_t trip, k;
    };
    std::map<int32_t, std::vector<Ref>> veiculos;
    for (size_t c = 0; c < esc.tripulacoes.size(); ++c) {
        const auto& l = esc.tripulacoes[c]->tarefas;
        for (size_t k = 0; k < l.size(); ++k) {
            veiculos[l[k]->nVei].push_back({l[k].get(), static_cast<int32_t>(c), static_cast<int32_t>(k)});
        }
    }
    for (auto& [nVei, refs] : veiculos) {
        // A stable sort by start time, so tasks that start together keep crew order.
        std::stable_sort(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) { return a.t->hIni < b.t->hIni; });
        const int32_t linha = static_cast<int32_t>(rotulos_.size());
        rotulos_.push_back(QString::fromUtf8("Veículo %1").arg(nVei));
        tripDaLinha_.push_back(-1);
        int32_t nTrips = 0;
        std::vector<int32_t> vistas;
        const double yb = YDaLinha(linha) + (kAlturaLinha - kAlturaBarra) / 2;
        for (size_t i = 0; i < refs.size(); ++i) {
            const Ref& r = refs[i];
            // Distinct crews are counted by linear search for the totals column.
            if (std::find(vistas.begin(), vistas.end(), r.trip) == vistas.end()) {
                vistas.push_back(r.trip);
                ++nTrips;
            }
            ItemDesenho it;
            it.tipo = TipoItem::Tarefa;
            it.ret = QRectF(XDoMinuto(r.t->hIni), yb, std::max(2.0, (r.t->hFim - r.t->hIni) * op_.pxPorMinuto),
                            kAlturaBarra);
            it.linha = linha;
            it.trip = r.trip;
            it.tarefa = r.k;
            // In this view the colour and number of a bar identify its crew, not its vehicle.
            it.cor = CorCategoria(static_cast<size_t>(r.trip));
            it.rotulo = QString::number(r.trip);
            it.dica = DicaTarefa(*r.t, r.trip, r.k);
            itens_.push_back(it);
            ++nTarefas_;
            // A relief mark at the start of every task except the row's first.
            if (i > 0) marcasPonto_.emplace_back(linha, r.t->hIni);
        }
        totais_.push_back(QString::fromUtf8("%1 trip.").arg(nTrips));
    }
    subtitulo_ = QString::fromUtf8("%1 veículos, %2 tarefas; cor e número da barra: tripulação; traço: ponto de rendição")
                     .arg(veiculos.size())
                     .arg(nTarefas_);
}

void LinhaTempoDiaria::MontarLegenda(const TEscDiaria&) {}

// Items are hit with one unit of slack on each side. Where several overlap, a breach beats a task,
// a task beats a virtual task, and those beat gaps. Among equals the first in the list wins, since
// only a strictly better priority replaces it.
const ItemDesenho* LinhaTempoDiaria::ItemEm(QPointF ponto) const {
    const ItemDesenho* melhor = nullptr;
    auto prioridade = [](TipoItem t) {
        switch (t) {
            case TipoItem::Violacao: return 0;
            case TipoItem::Tarefa: return 1;
            case TipoItem::TarefaVirtual: return 2;
            default: return 3;
        }
    };
    for (const ItemDesenho& it : itens_) {
        if (!it.ret.adjusted(-1, -1, 1, 1).contains(ponto)) continue;
        if (!melhor || prioridade(it.tipo) < prioridade(melhor->tipo)) melhor = &it;
    }
    return melhor;
}

// In the vehicle view a row holds several crews, so the crew comes from the item under the point.
// In the crew view it comes from the row alone, anywhere along it.
int32_t LinhaTempoDiaria::TripulacaoEm(QPointF ponto) const {
    if (op_.visao == VisaoDiaria::PorVeiculo) {
        const ItemDesenho* it = ItemEm(ponto);
        return it ? it->trip : -1;
    }
    // Checked before the cast, since truncation toward zero would send points just above the body
    // to row 0.
    if (ponto.y() < yCorpo_) return -1;
    const auto linha = static_cast<int64_t>((ponto.y() - yCorpo_) / kAlturaLinha);
    if (linha < 0 || linha >= NumLinhas()) return -1;
    return tripDaLinha_[static_cast<size_t>(linha)];
}

// In the crew view, the row just past the last crew reports novaTripulacao when that extra row is
// drawn. Otherwise the crew comes from the row, and then from the task bar under the point.
LocalLinhaTempo LinhaTempoDiaria::LocalEm(QPointF ponto) const {
    LocalLinhaTempo l;
    if (ponto.y() < yCorpo_) return l;
    const auto linha = static_cast<int64_t>((ponto.y() - yCorpo_) / kAlturaLinha);
    if (op_.visao == VisaoDiaria::PorTripulacao) {
        if (linha == NumLinhas() && LinhasDesenhadas() > NumLinhas()) {
            l.novaTripulacao = true;
            return l;
        }
        if (linha < 0 || linha >= NumLinhas()) return l;
        l.trip = tripDaLinha_[static_cast<size_t>(linha)];
    }
    // The bar drawn last (on top) where bars overlap.
    for (const ItemDesenho& it : itens_) {
        // Every matching bar is visited, and the last one is kept because it is drawn on top.
        if (it.tipo != TipoItem::Tarefa || it.linha != linha || !it.ret.contains(ponto)) continue;
        l.trip = it.trip;
        l.tarefa = it.tarefa;
    }
    return l;
}

// In this view a crew's index equals its row; a negative crew asks for the extra row when it is
// drawn. The rectangle spans the label, plot and totals columns.
QRectF LinhaTempoDiaria::RetanguloDaTripulacao(int32_t trip) const {
    if (op_.visao != VisaoDiaria::PorTripulacao) return {};
    int32_t linha = -1;
    if (trip < 0) {
        if (LinhasDesenhadas() > NumLinhas()) linha = NumLinhas();
    } else if (trip < NumLinhas()) {
        linha = trip;
    }
    if (linha < 0) return {};
    return QRectF(kMargem, YDaLinha(linha), XDoMinuto(hMax_) + kColTotal - kMargem, kAlturaLinha);
}

// Returns the first task bar with that crew and position, or an empty rectangle when there is
// none.
QRectF LinhaTempoDiaria::RetanguloDaTarefa(int32_t trip, int32_t k) const {
    for (const ItemDesenho& it : itens_) {
        if (it.tipo == TipoItem::Tarefa && it.trip == trip && it.tarefa == k) return it.ret;
    }
    return {};
}

// Backgrounds, title and axis labels are drawn whatever the region asked for. Rows, grid lines,
// items, marks and legend are limited to what lies near the region.
void LinhaTempoDiaria::Desenhar(QPainter& p, const QRectF& regiao) const {
    const CoresDesenho& cores = op_.cores;
    const double xFim = XDoMinuto(hMax_);
    const double yFim = YDaLinha(LinhasDesenhadas());
    p.save();
    p.setFont(Fonte(11));
    // Backgrounds: the whole picture, the header band, the row labels.
    Area(p, QRectF(QPointF(0, 0), tamanho_), Cor(0xFFFFFF));
    Area(p, QRectF(kMargem, kMargem, tamanho_.width() - 2 * kMargem, kAlturaTitulo + kAlturaEixo), Cor(cores.cabecalho));
    // Title and subtitle.
    p.setPen(Cor(cores.texto));
    p.setFont(Fonte(14, true));
    p.drawText(QRectF(kMargem + 6, kMargem + 1, tamanho_.width() - 2 * kMargem, 20), Qt::AlignLeft | Qt::AlignVCenter,
               op_.titulo);
    p.setFont(Fonte(11));
    p.drawText(QRectF(kMargem + 6, kMargem + 20, tamanho_.width() - 2 * kMargem, 18), Qt::AlignLeft | Qt::AlignVCenter,
               subtitulo_);
    // Rows: background, label, total.
    const int32_t primeira = std::max<int32_t>(0, static_cast<int32_t>((regiao.top() - yCorpo_) / kAlturaLinha) - 1);
    const int32_t ultima = std::min<int32_t>(NumLinhas(), static_cast<int32_t>((regiao.bottom() - yCorpo_) / kAlturaLinha) + 2);
    // Drawing runs from one row before the region to two past it, clamped to the row count, so
    // partly visible rows are included. The extra row is drawn separately below.
    for (int32_t i = primeira; i < ultima; ++i) {
        const double y = YDaLinha(i);
        Area(p, QRectF(kMargem, y, kColRotulo, kAlturaLinha), Cor(cores.cabecalho));
        Area(p, QRectF(xPlot_, y, xFim - xPlot_, kAlturaLinha), Cor(cores.fundo));
        Area(p, QRectF(xFim, y, kColTotal, kAlturaLinha), Cor(cores.cabecalho));
        p.setPen(Cor(cores.texto));
        p.drawText(QRectF(kMargem + 4, y, kColRotulo - 6, kAlturaLinha), Qt::AlignLeft | Qt::AlignVCenter,
                   rotulos_[static_cast<size_t>(i)]);
        p.drawText(QRectF(xFim, y, kColTotal - 4, kAlturaLinha), Qt::AlignRight | Qt::AlignVCenter,
                   totais_[static_cast<size_t>(i)]);
        p.setPen(QPen(QColor(200, 200, 200), 0.6));
        p.drawLine(QPointF(kMargem, y + kAlturaLinha), QPointF(xFim + kColTotal, y + kAlturaLinha));
    }
    // The extra drop row, marked by a dashed bottom line.
    if (LinhasDesenhadas() > NumLinhas()) {
        const double y = YDaLinha(NumLinhas());
        p.setPen(Cor(cores.texto));
        p.drawText(QRectF(kMargem + 4, y, kColRotulo - 6, kAlturaLinha), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("Nova trip."));
        p.setPen(QColor(110, 110, 110));
        p.drawText(QRectF(xPlot_ + 6, y, xFim - xPlot_, kAlturaLinha), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8("Solte uma tarefa aqui para criar uma tripulação"));
        p.setPen(QPen(QColor(150, 150, 150), 0.8, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(kMargem, y + kAlturaLinha - 1), QPointF(xFim + kColTotal, y + kAlturaLinha - 1));
    }
    // Hour grid and labels.
    const int32_t passo = op_.pxPorMinuto * 60 < 34 ? 120 : 60;
    // Every hour gets a dotted line. Labels go every two hours when an hour is under 34 units
    // wide; at 0.5 per minute, for example, an hour is 30 units. The lines stay within both the
    // body and the region.
    for (int32_t h = hMin_; h <= hMax_; h += 60) {
        const double x = XDoMinuto(h);
        const bool rotulada = (h - hMin_) % passo == 0;
        p.setPen(QPen(QColor(170, 170, 170), rotulada ? 0.8 : 0.4, Qt::DotLine));
        p.drawLine(QPointF(x, std::max(yCorpo_, regiao.top())), QPointF(x, std::min(yFim, regiao.bottom())));
        if (rotulada) {
            p.setPen(Cor(cores.texto));
            p.drawText(QRectF(x - 30, kMargem + kAlturaTitulo, 60, kAlturaEixo), Qt::AlignCenter,
                       QString::fromStdString(MinutosParaTexto(h)).left(5));
        }
    }
    p.setPen(Cor(cores.texto));
    p.drawText(QRectF(xFim, kMargem + kAlturaTitulo, kColTotal - 4, kAlturaEixo), Qt::AlignRight | Qt::AlignVCenter,
               op_.visao == VisaoDiaria::PorTripulacao ? QString::fromUtf8("Trab.") : QString::fromUtf8("Trip."));
    // Parts of the rows: gaps, tasks, virtual tasks, breaches, in that order.
    p.setFont(Fonte(10));
    // Four passes over the items set the stacking order: gaps, then bars, then virtual tasks, then
    // breach marks on top.
    for (int fase = 0; fase < 4; ++fase) {
        for (const ItemDesenho& it : itens_) {
            if (!it.ret.intersects(regiao)) continue;
            const double ym = it.ret.center().y();
            switch (it.tipo) {
                case TipoItem::Ocioso:
                    if (fase != 0) break;
                    p.setPen(QPen(Cor(kCorOcioso), 1.2));
                    p.drawLine(QPointF(it.ret.left(), ym), QPointF(it.ret.right(), ym));
                    break;
                case TipoItem::DuplaPegada:
                    if (fase != 0) break;
                    p.setPen(QPen(QColor(0, 0, 0), 1.2, Qt::DashLine));
                    p.drawLine(QPointF(it.ret.left(), ym), QPointF(it.ret.right(), ym));
                    p.drawLine(QPointF(it.ret.left(), it.ret.top()), QPointF(it.ret.left(), it.ret.bottom()));
                    p.drawLine(QPointF(it.ret.right(), it.ret.top()), QPointF(it.ret.right(), it.ret.bottom()));
                    {
                        const QRectF r(it.ret.center().x() - 12, it.ret.top() - 1, 24, 12);
                        // The DP label appears only when the gap is wide enough for its 24-unit
                        // box.
                        if (it.ret.width() >= 26) {
                            Area(p, r, Cor(cores.fundo));
                            TextoCentrado(p, r, it.rotulo, 0x000000);
                        }
                    }
                    break;
                case TipoItem::Tarefa:
                    if (fase != 1) break;
                    Barra(p, it.ret, it.cor);
                    TextoCentrado(p, it.ret, it.rotulo, CorTextoSobre(it.cor));
                    break;
                case TipoItem::TarefaVirtual:
                    if (fase != 2) break;
                    Area(p, it.ret, Cor(0xFFFFFF));
                    Hachura(p, it.ret, Cor(kCorOcioso));
                    Area(p, it.ret, Qt::NoBrush, QPen(Cor(0x404040), 0.8, Qt::DashLine));
                    break;
                case TipoItem::Violacao:
                    if (fase != 3) break;
                    MarcaViolacao(p, it.ret);
                    break;
                case TipoItem::Folga:
                    break;
            }
        }
    }
    // Relief points between the tasks of a vehicle.
    p.setPen(QPen(QColor(0, 0, 0), 2));
    for (const auto& [linha, minuto] : marcasPonto_) {
        const double x = XDoMinuto(minuto), y = YDaLinha(linha);
        if (y + kAlturaLinha < regiao.top() || y > regiao.bottom()) continue;
        p.drawLine(QPointF(x, y + 1), QPointF(x, y + kAlturaLinha - 1));
    }
    // Legend below the rows.
    if (regiao.bottom() >= yFim) {
        // The first legend line holds the crew view's fixed entries; the second holds the line
        // colours.
        double x = kMargem, y = yFim + 8;
        p.setFont(Fonte(11));
        if (op_.visao == VisaoDiaria::PorTripulacao) {
            x = EntradaLegenda(p, x, y, QString::fromUtf8("Tarefa virtual"), cores.texto, [&](const QRectF& r) {
                Hachura(p, r, Cor(kCorOcioso));
                Area(p, r, Qt::NoBrush, QPen(Cor(0x404040), 0.8, Qt::DashLine));
            });
            x = EntradaLegenda(p, x, y, QString::fromUtf8("Intervalo"), cores.texto, [&](const QRectF& r) {
                p.setPen(QPen(Cor(kCorOcioso), 1.2));
                p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            });
            x = EntradaLegenda(p, x, y, QString::fromUtf8("Dupla pegada (DP)"), cores.texto, [&](const QRectF& r) {
                p.setPen(QPen(QColor(0, 0, 0), 1.2, Qt::DashLine));
                p.drawLine(QPointF(r.left(), r.center().y()), QPointF(r.right(), r.center().y()));
            });
            x = EntradaLegenda(p, x, y, QString::fromUtf8("Violação (sobreposição, troca proibida, excesso, falta de descanso)"),
                               cores.texto, [&](const QRectF& r) { MarcaViolacao(p, r); });
            p.setPen(Cor(cores.texto));
            p.drawText(QRectF(x, y, 400, 18), Qt::AlignLeft | Qt::AlignVCenter,
                       op_.cor == CorBarras::Veiculo ? QString::fromUtf8("Cor e número da barra: veículo")
                                                     : QString::fromUtf8("Cor e número da barra: linha"));
        }
        x = kMargem;
        y += 18;
        for (const auto& [cor, texto] : legenda_) {
            // Entries stop once x passes 120 units short of the right edge; they do not wrap.
            if (x > tamanho_.width() - 120) break;
            const uint32_t c = cor;
            x = EntradaLegenda(p, x, y, texto, cores.texto, [&](const QRectF& r) {
                Area(p, r, Cor(c), QPen(QColor(40, 40, 40), 0.8));
            });
        }
    }
    p.restore();
}

}  // namespace qzt

/*
 * Builds the monthly roster calendar figure. The constructor evaluates a copy of the roster, lays
 * out one column per day and one row per crew, and turns every day of every crew's run into an
 * ItemDesenho (a duty, a day off or a rest violation), along with the row labels and totals. After
 * construction the object holds only copied geometry and text, so Desenhar, ItemEm, TripulacaoEm,
 * LocalEm and RetanguloDoPeriodo read those vectors and never touch the roster again. Desenhar
 * paints the header and day columns in full, but only the rows and items that meet the requested
 * region, violations after the cells, and the legend only when the region reaches below the last
 * row.
 */
#include "desenho/calendario.h"

#include <algorithm>
#include <cstdlib>

#include "base/tempo.h"
#include "desenho/paleta.h"
#include "desenho/pintura.h"
#include "desenho/violacoes.h"

namespace qzt {

namespace {

using namespace pintura;

// Height of the strip with day numbers and weekdays under the title; it is included in yCorpo_.
constexpr double kAlturaEixo = 32;
// Widths of the four totals columns, in the same order as kTitulosTotais and as each row's totais_
// entry; Desenhar steps through indices 0 to 3.
constexpr double kLargurasTotais[] = {60, 56, 52, 40};
const char* const kTitulosTotais[] = {"Trab.", "Dif.", "Falta", "Jorn."};

// For example, -90 gives "-" followed by Hora(90); zero gets "+".
QString HoraComSinal(int32_t m) { return (m < 0 ? QStringLiteral("-") : QStringLiteral("+")) + Hora(std::abs(m)); }

// 'F', 'B' and 'M' are drawn as holidays; any other letter except 'U' gets weekend shading.
bool EhFeriado(char tipo) { return tipo == 'F' || tipo == 'B' || tipo == 'M'; }

}  // namespace

CalendarioMensal::CalendarioMensal(const TEscMensal& escOrig, const TEstruturaMes& estMes, const TParQztEM& par,
                                   const TPesosEM& pesos, OpcoesCalendario op)
    : op_(std::move(op)) {
    // Avaliar writes into the copy, and the constructor later reads tTrab, tMedio, tEntreJorn and
    // nJD from it, so the caller's roster stays unchanged.
    const std::unique_ptr<TEscMensal> esc = CopiarEscala(escOrig);
    Avaliar(*esc, estMes, par, pesos);

    // The days of the month and the run each belongs to.
    std::vector<int32_t>& inicioDoPeriodo = inicioDoPeriodo_;
    // Each TDias is a run of nDias days of one type, with days numbered from 1. For example, runs
    // of 5, 1 and 1 days give inicioDoPeriodo {1,6,7} and seven day letters.
    for (const TDias& d : estMes.dias) {
        inicioDoPeriodo.push_back(static_cast<int32_t>(tipoDoDia_.size()) + 1);
        for (int32_t i = 0; i < d.nDias; ++i) tipoDoDia_.push_back(Letra(d.tipo));
    }
    std::vector<int32_t> sabados, domingos;
    SabadosEDomingos(estMes.ano, estMes.mes, sabados, domingos);
    const int32_t primeiroSabado = sabados.empty() ? 7 : sabados.front();
    // Maps a day to 0 (Sunday) through 6 (Saturday); the +7 keeps C++'s negative remainder in
    // range. With the first Saturday on day 3: day 3 gives (0+13)%7 = 6, Saturday; day 1 gives
    // (-2+13)%7 = 4, Thursday.
    for (int32_t dia = 1; dia <= NumDias(); ++dia) diaDaSemana_.push_back(((dia - primeiroSabado) % 7 + 7 + 6) % 7);

    xDias_ = kMargem + kColRotulo;
    xTotais_ = xDias_ + NumDias() * kLarguraDia;
    double largura = xTotais_;
    for (double w : kLargurasTotais) largura += w;
    // The figure is at least 820 wide, however short the month.
    largura = std::max(largura + kMargem, 820.0);
    yCorpo_ = kMargem + kAlturaTitulo + kAlturaEixo;

    // Row c shows crew c, so row numbers and the "Trip." labels both start at 0.
    for (size_t c = 0; c < esc->tripulacoes.size(); ++c) {
        const TTripEM& trip = *esc->tripulacoes[c];
        const int32_t linha = static_cast<int32_t>(c);
        const int32_t iTrip = static_cast<int32_t>(c);
        rotulos_.push_back(QString::fromUtf8("Trip. %1").arg(iTrip));
        // The four totals follow kTitulosTotais; rest lacking is left blank when it is zero.
        totais_.push_back({Hora(trip.tTrab), HoraComSinal(trip.tTrab - esc->tMedio),
                           trip.tEntreJorn ? Hora(trip.tEntreJorn) : QString(), QString::number(trip.nJD)});
        const double y = YDaLinha(linha);
        // One flag per run of the month, all false at first, so runs beyond trip.dias stay
        // unworked.
        trabalha_.emplace_back(inicioDoPeriodo.size(), false);
        // Bounded by both sizes, so a crew plan longer or shorter than the month is never read out
        // of range.
        for (size_t k = 0; k < trip.dias.size() && k < inicioDoPeriodo.size(); ++k) {
            const TDias& d = trip.dias[k];
            trabalha_.back()[k] = d.iJornada >= 0;
            for (int32_t i = 0; i < d.nDias; ++i) {
                const int32_t dia = inicioDoPeriodo[k] + i;
                ItemDesenho it;
                it.linha = linha;
                it.trip = iTrip;
                it.tarefa = static_cast<int32_t>(k);
                it.dia = dia;
                it.ret = QRectF(XDoDia(dia) + 1, y + 2, kLarguraDia - 2, kAlturaLinha - 4);
                const QString data = QString::fromUtf8("Tripulação %1, dia %2/%3 (%4)")
                                         .arg(iTrip)
                                         .arg(dia)
                                         .arg(estMes.mes)
                                         .arg(QString::fromUtf8(TextoTipoDia(d.tipo)));
                if (d.iJornada < 0) {
                    it.tipo = TipoItem::Folga;
                    it.dica = data + QString::fromUtf8(": folga");
                } else {
                    // k selects the run and iJornada the duty within that run's day structure.
                    const TJornada& j = estMes.JornadaDoDia(static_cast<int32_t>(k), d.iJornada);
                    it.tipo = TipoItem::Tarefa;
                    it.cor = j.pegada == TipoPegada::Dupla ? kCorPegadaDupla : kCorPegadaSimples;
                    it.rotulo = QString::number(d.iJornada);
                    it.dica = data + QString::fromUtf8(": jornada %1, %2–%3, %4, trabalho %5, linhas %6 → %7")
                                         .arg(d.iJornada)
                                         .arg(Hora(j.hIni), Hora(j.hFim))
                                         .arg(j.pegada == TipoPegada::Dupla ? QString::fromUtf8("dupla pegada")
                                                              : QString::fromUtf8("pegada simples"))
                                         .arg(Hora(j.tTrab), Q(j.lIni), Q(j.lFim));
                    // Counts days, not runs: a worked three-day run adds 3.
                    ++nDiasTrabalhados_;
                }
                itens_.push_back(it);
            }
            // Rest lacking between this run and the next: on the next run's first day.
            const int32_t falta = FaltaDescansoEntreDias(trip, static_cast<int32_t>(k), estMes, par);
            // The last run's shortfall has no next run to carry a marker, so it is neither drawn
            // nor summed. The marker straddles the boundary (x - 3, width 8), which is why it
            // overlaps the neighbouring cells.
            if (falta > 0 && k + 1 < inicioDoPeriodo.size()) {
                const int32_t dia = inicioDoPeriodo[k + 1];
                ItemDesenho it;
                it.tipo = TipoItem::Violacao;
                it.linha = linha;
                it.trip = iTrip;
                it.tarefa = static_cast<int32_t>(k + 1);
                it.dia = dia;
                it.ret = QRectF(XDoDia(dia) - 3, y + 1, 8, kAlturaLinha - 2);
                it.dica = QString::fromUtf8("Tripulação %1: falta de descanso de %2 antes do dia %3")
                              .arg(iTrip)
                              .arg(Hora(falta))
                              .arg(dia);
                itens_.push_back(it);
                // Only drawn markers add to the total.
                faltaTotal_ += falta;
                ++nMarcasFalta_;
            }
        }
    }
    // Below the last row there is room for the legend (18 + 12), plus the margin.
    tamanho_ = QSizeF(largura, YDaLinha(NumLinhas()) + 18 + 12 + kMargem);
    // The default title is used only when the caller gives none.
    if (op_.titulo.isEmpty()) {
        op_.titulo = QString::fromUtf8("Escala mensal – %1 de %2").arg(Q(NomeDoMes(estMes.mes))).arg(estMes.ano);
    }
    subtitulo_ = QString::fromUtf8("%1 tripulações, tempo médio %2, %3 dias trabalhados, falta de descanso total %4")
                     .arg(esc->tripulacoes.size())
                     .arg(Hora(esc->tMedio))
                     .arg(nDiasTrabalhados_)
                     .arg(Hora(static_cast<int32_t>(faltaTotal_)));
}

// For example, day 1 starts at xDias_ and day 3 at xDias_ + 60.
double CalendarioMensal::XDoDia(int32_t dia) const { return xDias_ + (dia - 1) * kLarguraDia; }

// Returns the y of each row's lower edge, from row 0 through the last row.
std::vector<double> CalendarioMensal::Cortes() const {
    std::vector<double> c;
    for (int32_t i = 1; i <= NumLinhas(); ++i) c.push_back(YDaLinha(i));
    return c;
}

// Violation markers take priority over the cells they overlap; otherwise the first matching item
// in construction order wins.
const ItemDesenho* CalendarioMensal::ItemEm(QPointF ponto) const {
    const ItemDesenho* achado = nullptr;
    for (const ItemDesenho& it : itens_) {
        if (!it.ret.contains(ponto)) continue;
        if (it.tipo == TipoItem::Violacao) return &it;
        if (!achado) achado = &it;
    }
    return achado;
}

int32_t CalendarioMensal::TripulacaoEm(QPointF ponto) const {
    // Points above the body are rejected first, so the truncating cast below can never turn a
    // small negative into row 0.
    if (ponto.y() < yCorpo_) return -1;
    const auto linha = static_cast<int64_t>((ponto.y() - yCorpo_) / kAlturaLinha);
    return linha >= 0 && linha < NumLinhas() ? static_cast<int32_t>(linha) : -1;
}

// upper_bound finds the first run starting after dia, and one less is the run that contains it.
// With starts {1,6,7}, day 6 points at index 2, so the run is 1.
LocalCalendario CalendarioMensal::LocalEm(QPointF ponto) const {
    LocalCalendario l;
    l.trip = TripulacaoEm(ponto);
    if (l.trip < 0 || ponto.x() < xDias_ || ponto.x() >= xTotais_) return l;
    l.dia = static_cast<int32_t>((ponto.x() - xDias_) / kLarguraDia) + 1;
    const auto depois = std::upper_bound(inicioDoPeriodo_.begin(), inicioDoPeriodo_.end(), l.dia);
    l.periodo = static_cast<int32_t>(depois - inicioDoPeriodo_.begin()) - 1;
    const auto& trab = trabalha_[static_cast<size_t>(l.trip)];
    // A run outside the crew's flags reads as not worked.
    l.trabalhado = l.periodo >= 0 && static_cast<size_t>(l.periodo) < trab.size() && trab[static_cast<size_t>(l.periodo)];
    return l;
}

// An invalid crew or run gives an empty rectangle. The last run extends to NumDias()+1; for
// example, with starts {1,6,7} in a seven-day month, run 2 spans one day.
QRectF CalendarioMensal::RetanguloDoPeriodo(int32_t trip, int32_t periodo) const {
    if (trip < 0 || trip >= NumLinhas() || periodo < 0 || static_cast<size_t>(periodo) >= inicioDoPeriodo_.size()) return {};
    const int32_t ini = inicioDoPeriodo_[static_cast<size_t>(periodo)];
    const int32_t fim = static_cast<size_t>(periodo) + 1 < inicioDoPeriodo_.size()
                            ? inicioDoPeriodo_[static_cast<size_t>(periodo) + 1]
                            : NumDias() + 1;
    return QRectF(XDoDia(ini), YDaLinha(trip), (fim - ini) * kLarguraDia, kAlturaLinha);
}

void CalendarioMensal::Desenhar(QPainter& p, const QRectF& regiao) const {
    // Three letters: one letter would read the same for Saturday and Friday.
    static const char* const kSemana[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};
    const CoresDesenho& cores = op_.cores;
    const double yFim = YDaLinha(NumLinhas());
    p.save();
    Area(p, QRectF(QPointF(0, 0), tamanho_), Cor(0xFFFFFF));
    Area(p, QRectF(kMargem, kMargem, tamanho_.width() - 2 * kMargem, kAlturaTitulo + kAlturaEixo), Cor(cores.cabecalho));
    p.setPen(Cor(cores.texto));
    p.setFont(Fonte(14, true));
    p.drawText(QRectF(kMargem + 6, kMargem + 1, tamanho_.width(), 20), Qt::AlignLeft | Qt::AlignVCenter, op_.titulo);
    p.setFont(Fonte(11));
    p.drawText(QRectF(kMargem + 6, kMargem + 20, tamanho_.width(), 18), Qt::AlignLeft | Qt::AlignVCenter, subtitulo_);

    // Day columns: shading over the header and the rows, day numbers, weekdays.
    const double yEixo = kMargem + kAlturaTitulo;
    // Day columns are drawn for every day, whatever the region, from the axis strip down to the
    // last row.
    for (int32_t dia = 1; dia <= NumDias(); ++dia) {
        const char tipo = tipoDoDia_[static_cast<size_t>(dia - 1)];
        const QRectF col(XDoDia(dia), yEixo, kLarguraDia, yFim - yEixo);
        if (EhFeriado(tipo)) {
            Area(p, col, Cor(kCorFeriado));
        } else if (tipo != 'U') {
            Area(p, col, Cor(kCorFimDeSemana));
        }
        p.setPen(Cor(cores.texto));
        // Any day that is not 'U' gets a bold number.
        p.setFont(Fonte(11, tipo != 'U'));
        p.drawText(QRectF(XDoDia(dia), yEixo, kLarguraDia, 16), Qt::AlignCenter, QString::number(dia));
        p.setFont(Fonte(10));
        p.drawText(QRectF(XDoDia(dia), yEixo + 15, kLarguraDia, 16), Qt::AlignCenter,
                   EhFeriado(tipo) ? QStringLiteral("Fer")
                                   : QString::fromUtf8(kSemana[diaDaSemana_[static_cast<size_t>(dia - 1)]]));
    }
    double x = xTotais_;
    p.setFont(Fonte(11, true));
    for (size_t i = 0; i < 4; ++i) {
        p.drawText(QRectF(x, yEixo, kLargurasTotais[i] - 4, kAlturaEixo), Qt::AlignRight | Qt::AlignVCenter,
                   QString::fromUtf8(kTitulosTotais[i]));
        x += kLargurasTotais[i];
    }

    // Rows.
    p.setFont(Fonte(11));
    // Rows that meet the region, widened by one above and two below so partly visible rows are
    // included, then clamped to the row count; if primeira is past ultima, no row is drawn.
    const int32_t primeira = std::max<int32_t>(0, static_cast<int32_t>((regiao.top() - yCorpo_) / kAlturaLinha) - 1);
    const int32_t ultima =
        std::min<int32_t>(NumLinhas(), static_cast<int32_t>((regiao.bottom() - yCorpo_) / kAlturaLinha) + 2);
    for (int32_t i = primeira; i < ultima; ++i) {
        const double y = YDaLinha(i);
        Area(p, QRectF(kMargem, y, kColRotulo, kAlturaLinha), Cor(cores.cabecalho));
        p.setPen(Cor(cores.texto));
        p.drawText(QRectF(kMargem + 4, y, kColRotulo - 6, kAlturaLinha), Qt::AlignLeft | Qt::AlignVCenter,
                   rotulos_[static_cast<size_t>(i)]);
        double xt = xTotais_;
        for (size_t j = 0; j < 4; ++j) {
            p.drawText(QRectF(xt, y, kLargurasTotais[j] - 4, kAlturaLinha), Qt::AlignRight | Qt::AlignVCenter,
                       totais_[static_cast<size_t>(i)][j]);
            xt += kLargurasTotais[j];
        }
        p.setPen(QPen(QColor(200, 200, 200), 0.6));
        p.drawLine(QPointF(kMargem, y + kAlturaLinha), QPointF(xt, y + kAlturaLinha));
    }
    // Two passes: cells and dashes first, then violation markers, so a marker is never covered by
    // a cell that comes later in itens_.
    for (int fase = 0; fase < 2; ++fase) {
        for (const ItemDesenho& it : itens_) {
            if (!it.ret.intersects(regiao)) continue;
            if (fase == 0 && it.tipo == TipoItem::Tarefa) {
                Barra(p, it.ret, it.cor);
                TextoCentrado(p, it.ret, it.rotulo, CorTextoSobre(it.cor));
            } else if (fase == 0 && it.tipo == TipoItem::Folga) {
                TextoCentrado(p, it.ret, QString::fromUtf8("–"), 0x808080);
            } else if (fase == 1 && it.tipo == TipoItem::Violacao) {
                MarcaViolacao(p, it.ret);
            }
        }
    }

    // Each EntradaLegenda returns the x where the next entry starts.
    if (regiao.bottom() >= yFim) {
        double xl = kMargem;
        const double y = yFim + 8;
        xl = EntradaLegenda(p, xl, y, QString::fromUtf8("Pegada simples"), cores.texto,
                            [&](const QRectF& r) { Area(p, r, Cor(kCorPegadaSimples), QPen(QColor(40, 40, 40), 0.8)); });
        xl = EntradaLegenda(p, xl, y, QString::fromUtf8("Dupla pegada"), cores.texto,
                            [&](const QRectF& r) { Area(p, r, Cor(kCorPegadaDupla), QPen(QColor(40, 40, 40), 0.8)); });
        xl = EntradaLegenda(p, xl, y, QString::fromUtf8("Folga"), cores.texto,
                            [&](const QRectF& r) { TextoCentrado(p, r, QString::fromUtf8("–"), 0x808080); });
        xl = EntradaLegenda(p, xl, y, QString::fromUtf8("Sábado/domingo"), cores.texto,
                            [&](const QRectF& r) { Area(p, r, Cor(kCorFimDeSemana), QPen(QColor(40, 40, 40), 0.8)); });
        xl = EntradaLegenda(p, xl, y, QString::fromUtf8("Feriado"), cores.texto,
                            [&](const QRectF& r) { Area(p, r, Cor(kCorFeriado), QPen(QColor(40, 40, 40), 0.8)); });
        EntradaLegenda(p, xl, y, QString::fromUtf8("Falta de descanso"), cores.texto,
                       [&](const QRectF& r) { MarcaViolacao(p, r); });
    }
    p.restore();
}

}  // namespace qzt

/*
 * Shows a Figura in a scroll area at a zoom clamped between 0.25 and 4. TVisaoFigura owns the
 * picture and the zoom, and its canvas TTelaFigura paints the scaled picture, repaints the header
 * over the top of the view whenever it is scrolled down, and turns mouse input into tooltips,
 * double-click callbacks and drags. A drag goes from Nada to Pressionado when inicioArraste
 * returns a non-empty rectangle, then to Arrastando past the system drag distance, and it reaches
 * aoSoltar only if the last target was valid.
 */
#include "janelas/visaofigura.h"

#include "janelas/dialogos.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <QCursor>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace qzt {

// The canvas inside the scroll area: the picture at the view's zoom.
class TTelaFigura : public QWidget {
public:
    explicit TTelaFigura(TVisaoFigura* visao) : QWidget(visao), visao_(visao) {
        setMouseTracking(true);
        // paintEvent fills every exposed rectangle itself, so the toolkit need not clear it first;
        // click focus lets Escape reach keyPressEvent once the canvas has been clicked.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::ClickFocus);
        rolagem_ = new QTimer(this);
        // Ticks every 30 ms during a drag, so the view keeps scrolling while the pointer rests
        // near an edge.
        rolagem_->setInterval(30);
        connect(rolagem_, &QTimer::timeout, this, [this] { Rolar(); });
    }

    bool Arrastando() const { return estado_ == Estado::Arrastando; }
    // A drag in progress ends without a drop (the picture it started on is
    // being replaced).
    void CancelarArraste() {
        if (estado_ != Estado::Nada) Cancelar();
    }

protected:
    void paintEvent(QPaintEvent* e) override {
        QPainter p(this);
        p.fillRect(e->rect(), Qt::white);
        const Figura* f = visao_->figura_.get();
        if (!f) return;
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        const double z = visao_->zoom_;
        p.scale(z, z);
        // The exposed rectangle is in canvas pixels, and dividing by the zoom gives the same
        // region in picture units; at zoom 2, a rectangle at (100,40) of size 200x80 becomes
        // (50,20) of size 100x40.
        const QRectF regiao(e->rect().x() / z, e->rect().y() / z, e->rect().width() / z, e->rect().height() / z);
        // Widened by one unit so that antialiased edges at the border of the region are not cut.
        p.setClipRect(regiao.adjusted(-1, -1, 1, 1));
        f->Desenhar(p, regiao);
        // The overlay is drawn after the picture so that it lies on top, but before the header, so
        // the header hides the part of the overlay beneath it.
        if (estado_ == Estado::Arrastando) DesenharArraste(p);
        // The header stays at the top of the view while the rows scroll.
        const double topo = visao_->verticalScrollBar()->value() / z;
        const double cab = f->AlturaCabecalho();
        // Draws the header band [0, cab] shifted down by the scroll; at zoom 1 with a scroll of
        // 300 and a 40-unit header, it covers 300 to 340, the top of the view.
        if (topo > 0 && cab > 0) {
            const QRectF faixa(regiao.left(), 0, regiao.width(), cab);
            p.translate(0, topo);
            p.setClipRect(faixa);
            f->Desenhar(p, faixa);
        }
    }
    bool event(QEvent* e) override {
        // No hover tooltips during a drag, because Mirar shows the drop text there.
        if (e->type() == QEvent::ToolTip && estado_ == Estado::Arrastando) return true;
        if (e->type() == QEvent::ToolTip) {
            auto* h = static_cast<QHelpEvent*>(e);
            const Figura* f = visao_->figura_.get();
            const QPointF ponto = QPointF(h->pos()) / visao_->zoom_;
            // Points under the fixed header give no tooltip, since in picture coordinates they hit
            // a hidden row rather than the header that is shown.
            const ItemDesenho* it = f && !SobOCabecalho(ponto) ? f->ItemEm(ponto) : nullptr;
            if (it && !it->dica.isEmpty()) {
                QToolTip::showText(h->globalPos(), it->dica, this);
            } else {
                QToolTip::hideText();
                e->ignore();
            }
            return true;
        }
        return QWidget::event(e);
    }
    void mousePressEvent(QMouseEvent* e) override {
        // Each press first clears the state, so a press that does not start a drag (another
        // button, no picture, no callbacks) leaves nothing pending.
        estado_ = Estado::Nada;
        const Figura* f = visao_->figura_.get();
        if (e->button() != Qt::LeftButton || !f || !visao_->inicioArraste || !visao_->alvoArraste) {
            QWidget::mousePressEvent(e);
            return;
        }
        const QPointF ponto = e->position() / visao_->zoom_;
        if (SobOCabecalho(ponto)) return;
        // An empty rectangle means nothing can be picked up at this point, and the press then does
        // nothing.
        carregado_ = visao_->inicioArraste(ponto);
        if (carregado_.isEmpty()) return;
        estado_ = Estado::Pressionado;
        de_ = ponto;
        inicioTela_ = e->position().toPoint();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        if (estado_ == Estado::Nada) {
            QWidget::mouseMoveEvent(e);
            return;
        }
        // The left button is no longer held, because it was released where this canvas did not see
        // it, so the drag ends without a drop.
        if (!(e->buttons() & Qt::LeftButton)) {
            Cancelar();
            return;
        }
        // Until the pointer travels the system drag distance (Manhattan) it is still a click; with
        // a distance of 10, a move of 4 right and 5 down stays Pressionado.
        if (estado_ == Estado::Pressionado &&
            (e->position().toPoint() - inicioTela_).manhattanLength() < QApplication::startDragDistance())
            return;
        // The scroll timer starts only on the change out of Pressionado, not on every move.
        if (estado_ == Estado::Pressionado) rolagem_->start();
        estado_ = Estado::Arrastando;
        Mirar(e->position(), e->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (estado_ == Estado::Nada || e->button() != Qt::LeftButton) {
            QWidget::mouseReleaseEvent(e);
            return;
        }
        // Decided before Cancelar clears the state and the target; aoSoltar then runs with the
        // canvas back at Nada, so a callback that replaces the picture finds no drag in progress.
        const bool soltar = estado_ == Estado::Arrastando && alvo_.valido;
        const QPointF de = de_, ate = ate_;
        Cancelar();
        if (soltar && visao_->aoSoltar) visao_->aoSoltar(de, ate);
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Escape cancels only a press or drag in progress; otherwise the key goes to the base
        // class.
        if (estado_ != Estado::Nada && e->key() == Qt::Key_Escape) {
            Cancelar();
            e->accept();
            return;
        }
        QWidget::keyPressEvent(e);
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        const Figura* f = visao_->figura_.get();
        if (!f || !visao_->aoClicarDuasVezes) return;
        const QPointF ponto = e->position() / visao_->zoom_;
        if (SobOCabecalho(ponto)) return;
        const int32_t trip = f->TripulacaoEm(ponto);
        // A negative result from TripulacaoEm means there is nothing at that point, and no
        // callback is made.
        if (trip >= 0) visao_->aoClicarDuasVezes(trip);
    }

private:
    enum class Estado { Nada, Pressionado, Arrastando };

    // The place under the pointer (`local` on this canvas) and its text.
    void Mirar(QPointF local, QPoint global) {
        ate_ = local / visao_->zoom_;
        // Over the header the target is the default Alvo: no text, no highlight and no valid drop.
        alvo_ = SobOCabecalho(ate_) ? TVisaoFigura::Alvo{} : visao_->alvoArraste(de_, ate_);
        if (alvo_.texto.isEmpty()) QToolTip::hideText();
        else QToolTip::showText(global + QPoint(16, 16), alvo_.texto, this);
        update();
    }
    // While dragging, a pointer near an edge of the view (or past it, or over
    // the fixed header) scrolls the view that way, faster the farther out.
    void Rolar() {
        // Checked on each tick as well, so the timer stops however the drag ended.
        if (estado_ != Estado::Arrastando) {
            rolagem_->stop();
            return;
        }
        const QWidget* vp = visao_->viewport();
        const QPoint global = QCursor::pos();
        const QPoint p = vp->mapFromGlobal(global);
        const int borda = 24;
        // When scrolled, the area under the fixed header counts as outside the view, so the upper
        // edge zone starts at the header's bottom in viewport pixels.
        const int topo = visao_->verticalScrollBar()->value() > 0
                             ? static_cast<int>(visao_->figura_->AlturaCabecalho() * visao_->zoom_)
                             : 0;
        const auto passo = [borda](int pos, int inicio, int fim) {
            // With a border of 24 and a start of 0: pos 10 gives (10-24)/2-1 = -8, pos 23 gives
            // -1, and pos -100 gives -63, clamped to -40; at the far edge with an end of 400, pos
            // 390 gives 8. The ±1 makes the zone's inner edge still move by one pixel.
            if (pos < inicio + borda) return std::max(-40, (pos - inicio - borda) / 2 - 1);
            if (pos > fim - borda) return std::min(40, (pos - fim + borda) / 2 + 1);
            return 0;
        };
        const int dy = passo(p.y(), topo, vp->height());
        const int dx = passo(p.x(), 0, vp->width());
        QScrollBar* v = visao_->verticalScrollBar();
        QScrollBar* h = visao_->horizontalScrollBar();
        const int v0 = v->value(), h0 = h->value();
        if (dy) v->setValue(v0 + dy);
        if (dx) h->setValue(h0 + dx);
        // Recomputed only if a scroll bar actually moved, not at its end, because the pointer then
        // lies over a different place on the canvas even though it is still on screen.
        if (v->value() != v0 || h->value() != h0) Mirar(QPointF(mapFromGlobal(global)), global);
    }
    void Cancelar() {
        rolagem_->stop();
        estado_ = Estado::Nada;
        alvo_ = {};
        QToolTip::hideText();
        update();
    }
    // The place it would land, and what is carried, moved up or down with the
    // pointer.
    void DesenharArraste(QPainter& p) const {
        p.save();
        if (!alvo_.realce.isEmpty()) {
            // Blue for a valid drop, red for an invalid one, filled with the same colour at alpha
            // 45.
            const QColor cor = alvo_.valido ? QColor(30, 110, 220) : QColor(200, 40, 40);
            QColor fundo = cor;
            fundo.setAlpha(45);
            p.setPen(QPen(cor, 2));
            p.setBrush(fundo);
            p.drawRect(alvo_.realce);
        }
        // Follows only the vertical movement; picked up at y 100 with the pointer now at y 160, it
        // is drawn 60 units lower at the same x.
        const QRectF movido = carregado_.translated(0, ate_.y() - de_.y());
        p.setPen(QPen(QColor(20, 20, 20), 1.5, Qt::DashLine));
        p.setBrush(QColor(120, 120, 120, 90));
        p.drawRect(movido);
        p.restore();
    }
    // True for a point of a row hidden under the fixed header.
    bool SobOCabecalho(QPointF ponto) const {
        const double topo = visao_->verticalScrollBar()->value() / visao_->zoom_;
        // At zoom 2 with a scroll of 200, topo is 100; with a 30-unit header, points with y < 130
        // are hidden, and at scroll 0 none are.
        return topo > 0 && ponto.y() < topo + visao_->figura_->AlturaCabecalho();
    }

    TVisaoFigura* visao_;
    Estado estado_ = Estado::Nada;
    QPointF de_, ate_;
    QPoint inicioTela_;
    QRectF carregado_;
    TVisaoFigura::Alvo alvo_;
    QTimer* rolagem_ = nullptr;
};

TVisaoFigura::TVisaoFigura(QWidget* pai) : QScrollArea(pai), tela_(new TTelaFigura(this)) {
    setObjectName(QStringLiteral("VisaoFigura"));
    setWidget(tela_);
    // The canvas keeps the size that DefinirZoom gives it, so a large picture scrolls instead of
    // shrinking.
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Base);
    // The fixed header is painted again at every scroll.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, tela_, [this] { tela_->update(); });
}

TVisaoFigura::~TVisaoFigura() = default;

bool TVisaoFigura::Arrastando() const { return tela_->Arrastando(); }

void TVisaoFigura::Mostrar(std::unique_ptr<Figura> figura) {
    // Cancelled first, because the rectangles and the target of a drag belong to the old picture.
    tela_->CancelarArraste();
    figura_ = std::move(figura);
    // Reapplies the current zoom so that the canvas takes the new picture's size.
    DefinirZoom(zoom_);
    tela_->update();
}

void TVisaoFigura::DefinirZoom(double zoom) {
    // 5 becomes 4 and 0.1 becomes 0.25; a 1000x600 picture at 1.5 gives a 1500x900 canvas, rounded
    // up, and with no picture the canvas is 1x1 scaled.
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    const QSizeF t = figura_ ? figura_->Tamanho() : QSizeF(1, 1);
    tela_->resize(static_cast<int>(std::ceil(t.width() * zoom_)), static_cast<int>(std::ceil(t.height() * zoom_)));
    tela_->update();
}

void TVisaoFigura::AjustarLargura() {
    if (!figura_) return;
    const double largura = viewport()->width() - 2;
    // Never above 1, so a narrow picture keeps its natural size; a viewport of 802 and a picture
    // 1600 wide give 0.5, and a width of 0 is treated as 1.
    DefinirZoom(std::min(1.0, largura / std::max(1.0, figura_->Tamanho().width())));
}

QPointF TVisaoFigura::PontoNaFigura(QPoint ponto) const {
    // Mapping the point to the canvas takes the scroll into account, and dividing by the zoom
    // gives picture units.
    return QPointF(tela_->mapFrom(viewport(), ponto)) / zoom_;
}

void TVisaoFigura::wheelEvent(QWheelEvent* e) {
    // Ctrl with the wheel zooms instead of scrolling, and the event is consumed so that the view
    // does not also scroll.
    if (e->modifiers() & Qt::ControlModifier) {
        if (e->angleDelta().y() > 0) Ampliar();
        if (e->angleDelta().y() < 0) Reduzir();
        e->accept();
        return;
    }
    QScrollArea::wheelEvent(e);
}

void ImprimirFigura(QWidget* pai, const Figura& figura, const QString& titulo) {
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(titulo);
    impressora.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialogo(&impressora, pai);
    dialogo.setWindowTitle(QString::fromUtf8("Imprimir"));
    // Cancelling the dialog returns without printing anything.
    if (dialogo.exec() != QDialog::Accepted) return;
    DesenharPaginas(figura, impressora);
}

bool SalvarFiguraComo(QWidget* pai, const Figura& figura, const QString& titulo, PortaMensagens& porta,
                      const std::function<QString()>& escolher) {
    QString nome;
    // A given chooser supplies the name as is: no dialog, no remembered folder and no added
    // extension.
    if (escolher) {
        nome = escolher();
    } else {
        // Opens where the last file was chosen, offering the picture's title
        // as the name.
        QString filtro;
        QString sugestao = titulo;
        for (QChar& c : sugestao) {
            // Every character other than a letter, a digit, '-' or '_' becomes '_'; "Grade A:B" is
            // offered as "Grade_A_B.png".
            if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_')) c = QLatin1Char('_');
        }
        if (sugestao.isEmpty()) sugestao = QStringLiteral("figura");
        nome = QFileDialog::getSaveFileName(pai, QString::fromUtf8("Salvar figura"),
                                            QDir(PastaDosDialogos()).filePath(sugestao + QStringLiteral(".png")),
                                            QString::fromUtf8("Imagem PNG (*.png);;Desenho SVG (*.svg);;Documento PDF (*.pdf)"),
                                            &filtro);
        LembrarPasta(nome);
        // A name with no known extension gets that of the chosen filter; "grafico" with the SVG
        // filter becomes "grafico.svg", and with the PNG filter "grafico.png".
        if (!nome.isEmpty() && FormatoDoArquivo(nome.toStdString()) == FormatoFigura::Desconhecido) {
            nome += filtro.contains(QStringLiteral("svg")) ? QStringLiteral(".svg")
                    : filtro.contains(QStringLiteral("pdf")) ? QStringLiteral(".pdf")
                                                             : QStringLiteral(".png");
        }
    }
    // An empty name, from a cancelled dialog or an empty chooser result, returns false without any
    // message.
    if (nome.isEmpty()) return false;
    std::string erro;
    FiguraGravada g;
    if (!GravarFigura(figura, nome.toStdString(), titulo, &erro, &g)) {
        porta.Erro("O arquivo " + nome.toStdString() + " não pode ser gravado: " + erro);
        return false;
    }
    // GravarFigura may split a large picture into several files, and the message names the first
    // and the last of them.
    if (g.arquivos.size() > 1) {
        porta.Informacao("A figura é grande demais para um só arquivo legível e foi salva em " +
                         std::to_string(g.arquivos.size()) + " partes, de " + g.arquivos.front().filename().string() +
                         " a " + g.arquivos.back().filename().string() + ", cada uma com o cabeçalho.");
    } else {
        porta.Informacao(kMsgFiguraSalva);
    }
    return true;
}

}  // namespace qzt

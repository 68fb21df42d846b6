#include "janelas/visaofigura.h"

#include "janelas/dialogos.h"

#include <QDir>
#include <QFileDialog>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollBar>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace qzt {

// The canvas inside the scroll area: the picture at the view's zoom.
class TTelaFigura : public QWidget {
public:
    explicit TTelaFigura(TVisaoFigura* visao) : QWidget(visao), visao_(visao) {
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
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
        const QRectF regiao(e->rect().x() / z, e->rect().y() / z, e->rect().width() / z, e->rect().height() / z);
        p.setClipRect(regiao.adjusted(-1, -1, 1, 1));
        f->Desenhar(p, regiao);
        // The header stays at the top of the view while the rows scroll.
        const double topo = visao_->verticalScrollBar()->value() / z;
        const double cab = f->AlturaCabecalho();
        if (topo > 0 && cab > 0) {
            const QRectF faixa(regiao.left(), 0, regiao.width(), cab);
            p.translate(0, topo);
            p.setClipRect(faixa);
            f->Desenhar(p, faixa);
        }
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ToolTip) {
            auto* h = static_cast<QHelpEvent*>(e);
            const Figura* f = visao_->figura_.get();
            const QPointF ponto = QPointF(h->pos()) / visao_->zoom_;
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
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        const Figura* f = visao_->figura_.get();
        if (!f || !visao_->aoClicarDuasVezes) return;
        const QPointF ponto = e->position() / visao_->zoom_;
        if (SobOCabecalho(ponto)) return;
        const int32_t trip = f->TripulacaoEm(ponto);
        if (trip >= 0) visao_->aoClicarDuasVezes(trip);
    }

private:
    // True for a point of a row hidden under the fixed header.
    bool SobOCabecalho(QPointF ponto) const {
        const double topo = visao_->verticalScrollBar()->value() / visao_->zoom_;
        return topo > 0 && ponto.y() < topo + visao_->figura_->AlturaCabecalho();
    }

    TVisaoFigura* visao_;
};

TVisaoFigura::TVisaoFigura(QWidget* pai) : QScrollArea(pai), tela_(new TTelaFigura(this)) {
    setObjectName(QStringLiteral("VisaoFigura"));
    setWidget(tela_);
    setWidgetResizable(false);
    setBackgroundRole(QPalette::Base);
    // The fixed header is painted again at every scroll.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, tela_, [this] { tela_->update(); });
}

TVisaoFigura::~TVisaoFigura() = default;

void TVisaoFigura::Mostrar(std::unique_ptr<Figura> figura) {
    figura_ = std::move(figura);
    DefinirZoom(zoom_);
    tela_->update();
}

void TVisaoFigura::DefinirZoom(double zoom) {
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    const QSizeF t = figura_ ? figura_->Tamanho() : QSizeF(1, 1);
    tela_->resize(static_cast<int>(std::ceil(t.width() * zoom_)), static_cast<int>(std::ceil(t.height() * zoom_)));
    tela_->update();
}

void TVisaoFigura::AjustarLargura() {
    if (!figura_) return;
    const double largura = viewport()->width() - 2;
    DefinirZoom(std::min(1.0, largura / std::max(1.0, figura_->Tamanho().width())));
}

QPointF TVisaoFigura::PontoNaFigura(QPoint ponto) const {
    return QPointF(tela_->mapFrom(viewport(), ponto)) / zoom_;
}

void TVisaoFigura::wheelEvent(QWheelEvent* e) {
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
    if (dialogo.exec() != QDialog::Accepted) return;
    DesenharPaginas(figura, impressora);
}

bool SalvarFiguraComo(QWidget* pai, const Figura& figura, const QString& titulo, PortaMensagens& porta,
                      const std::function<QString()>& escolher) {
    QString nome;
    if (escolher) {
        nome = escolher();
    } else {
        // Opens where the last file was chosen, offering the picture's title
        // as the name.
        QString filtro;
        QString sugestao = titulo;
        for (QChar& c : sugestao) {
            if (!c.isLetterOrNumber() && c != QLatin1Char('-') && c != QLatin1Char('_')) c = QLatin1Char('_');
        }
        if (sugestao.isEmpty()) sugestao = QStringLiteral("figura");
        nome = QFileDialog::getSaveFileName(pai, QString::fromUtf8("Salvar figura"),
                                            QDir(PastaDosDialogos()).filePath(sugestao + QStringLiteral(".png")),
                                            QString::fromUtf8("Imagem PNG (*.png);;Desenho SVG (*.svg);;Documento PDF (*.pdf)"),
                                            &filtro);
        LembrarPasta(nome);
        if (!nome.isEmpty() && FormatoDoArquivo(nome.toStdString()) == FormatoFigura::Desconhecido) {
            nome += filtro.contains(QStringLiteral("svg")) ? QStringLiteral(".svg")
                    : filtro.contains(QStringLiteral("pdf")) ? QStringLiteral(".pdf")
                                                             : QStringLiteral(".png");
        }
    }
    if (nome.isEmpty()) return false;
    std::string erro;
    FiguraGravada g;
    if (!GravarFigura(figura, nome.toStdString(), titulo, &erro, &g)) {
        porta.Erro("O arquivo " + nome.toStdString() + " não pode ser gravado: " + erro);
        return false;
    }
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

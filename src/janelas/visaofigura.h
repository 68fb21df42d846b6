#pragma once
// A picture of src/desenho on screen: scrolled, zoomed (the "+", "−" and
// "Ajustar" buttons, or Ctrl with the wheel), the part under the pointer in a
// tooltip, a double click reported with the crew under it, a drag from one
// row to another reported with where it started and ended; and the two ways
// out of a view, shared by every view: print (Qt's print dialog, pages cut at
// row edges as in the PDF) and save as PNG, SVG or PDF.
#include <QScrollArea>
#include <QString>
#include <functional>
#include <memory>

#include "base/mensagens.h"
#include "desenho/figura.h"

namespace qzt {

class TTelaFigura;

class TVisaoFigura : public QScrollArea {
public:
    explicit TVisaoFigura(QWidget* pai = nullptr);
    ~TVisaoFigura() override;

    // Shows a new picture (the view owns it), keeping the zoom and the
    // scroll position.
    void Mostrar(std::unique_ptr<Figura> figura);
    const Figura* FiguraAtual() const { return figura_.get(); }

    double Zoom() const { return zoom_; }
    void DefinirZoom(double zoom);  // 0.25 .. 4
    void Ampliar() { DefinirZoom(zoom_ * 1.25); }
    void Reduzir() { DefinirZoom(zoom_ / 1.25); }
    // The zoom at which the picture's width fits the view (at most 1).
    void AjustarLargura();

    // Picture coordinates of a point of the view's viewport.
    QPointF PontoNaFigura(QPoint ponto) const;

    // Called with the crew under a double click (never with -1).
    std::function<void(int32_t trip)> aoClicarDuasVezes;

    // Dragging with the left button (picture coordinates throughout). A drag
    // starts where `inicioArraste` gives a non-empty rectangle (what is
    // carried; it follows the pointer up and down). While it moves,
    // `alvoArraste` says where it would land: the rectangle to mark, whether
    // it may be dropped there, and a text shown beside the pointer. A release
    // where it may be dropped calls `aoSoltar`; Escape or a release elsewhere
    // cancels. The view scrolls when the pointer nears its edges.
    struct Alvo {
        QRectF realce;
        bool valido = false;
        QString texto;
    };
    std::function<QRectF(QPointF de)> inicioArraste;
    std::function<Alvo(QPointF de, QPointF ate)> alvoArraste;
    std::function<void(QPointF de, QPointF ate)> aoSoltar;
    bool Arrastando() const;

protected:
    void wheelEvent(QWheelEvent* e) override;

private:
    friend class TTelaFigura;
    std::unique_ptr<Figura> figura_;
    TTelaFigura* tela_;
    double zoom_ = 1;
};

// Print with Qt's print dialog (nothing when it is cancelled).
void ImprimirFigura(QWidget* pai, const Figura& figura, const QString& titulo);

inline constexpr const char* kMsgFiguraSalva = "A figura foi salva com sucesso!";

// Asks for a file name (PNG, SVG or PDF by the filter or the extension) and
// writes the picture there completely or not at all; a failure is shown
// through `porta`, a success as the other saves do (kMsgFiguraSalva). `escolher` replaces the file dialog (tests); it returns the
// path or an empty text.
bool SalvarFiguraComo(QWidget* pai, const Figura& figura, const QString& titulo, PortaMensagens& porta,
                      const std::function<QString()>& escolher = {});

}  // namespace qzt

#pragma once
// What every picture of the schedules offers to the screen, to the files and
// to the printer: its size at 1:1 (pixels), a header band repeated at the top
// of every printed page, the heights where a page may end (row edges), and
// one drawing operation. The same drawing makes the window's view, the PNG,
// SVG and PDF files and the printed pages. Needs QtGui only.
#include <QByteArray>
#include <QPainter>
#include <QPagedPaintDevice>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "parametros/parametros.h"

namespace qzt {

// Colours of the user's "Alterar cores" that the pictures use, as 0xRRGGBB.
struct CoresDesenho {
    uint32_t fundo = 0xFFFFFF;     // plot area (cCCTab, the ordinary grid cells)
    uint32_t cabecalho = 0xF0F0F0; // header and row labels (cCFTab, the fixed grid cells)
    uint32_t texto = 0x000000;     // text (cFTab, the grid font)
};
CoresDesenho CoresDoSistema(const TSistema& sistema);

enum class TipoItem { Tarefa, TarefaVirtual, Violacao, Ocioso, DuplaPegada, Folga };

// A part of the picture that a pointer can point at.
struct ItemDesenho {
    QRectF ret;
    TipoItem tipo = TipoItem::Tarefa;
    int32_t linha = 0;   // row
    int32_t trip = -1;   // crew (position in the schedule, or in the roster)
    int32_t tarefa = -1; // task position in the crew, or run of the month
    int32_t dia = -1;    // day of the month (calendar)
    uint32_t cor = 0;    // fill, 0xRRGGBB
    QString rotulo;      // text inside the bar, when it fits
    QString dica;        // text shown on hover
};

class Figura {
public:
    virtual ~Figura() = default;
    virtual QSizeF Tamanho() const = 0;
    // Height of the band at the top that a printed page repeats.
    virtual double AlturaCabecalho() const = 0;
    // Heights (ascending, below the header) where a page may end.
    virtual std::vector<double> Cortes() const = 0;
    // Draws every part that meets `regiao` (picture coordinates). Every
    // part is drawn once, so a file made from the whole picture holds one
    // shape per part.
    virtual void Desenhar(QPainter& p, const QRectF& regiao) const = 0;
    // The part under `ponto` (picture coordinates), for hover texts; nullptr
    // when there is none.
    virtual const ItemDesenho* ItemEm(QPointF) const { return nullptr; }
    // The crew under `ponto`; -1 when there is none.
    virtual int32_t TripulacaoEm(QPointF) const { return -1; }
};

enum class FormatoFigura { Png, Svg, Pdf, Desconhecido };

// By the file's extension, letter case ignored.
FormatoFigura FormatoDoArquivo(const std::filesystem::path& caminho);

// The picture as PNG (1:1, at least 800 pixels wide; scaled down where it
// would pass 32 000 pixels), as SVG (one picture, vector shapes), or as PDF
// (A4 landscape pages, as printed).
QByteArray BytesPng(const Figura& f);
QByteArray BytesSvg(const Figura& f, const QString& titulo);
QByteArray BytesPdf(const Figura& f, const QString& titulo);

// Writes the picture in the format of the file's extension, completely or
// not at all. False, with `erro` set, for an unknown extension or a failed
// write.
bool GravarFigura(const Figura& f, const std::filesystem::path& caminho, const QString& titulo,
                  std::string* erro = nullptr);

// Paints the picture on the pages of `dispositivo` (a printer or a PDF
// writer, already set up): scaled to the page width, cut at row edges, the
// header at the top of every page. Returns the number of pages.
int DesenharPaginas(const Figura& f, QPagedPaintDevice& dispositivo);

}  // namespace qzt

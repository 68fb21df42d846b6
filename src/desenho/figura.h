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

// The picture as PNG (1:1, at least 800 pixels wide), as SVG (one picture,
// vector shapes), or as PDF (A4 landscape pages, as printed). A picture taller
// than a readable file allows (kAlturaMaxPng pixels, kAlturaMaxSvg units) is
// cut at row edges into parts, each with the header on top: the bytes of part
// `parte` of Partes() (all of it when there is one part). Empty bytes: a PNG
// wider than kLarguraMaxPng, which is never shrunk to fit.
inline constexpr double kAlturaMaxPng = 8000;
inline constexpr double kLarguraMaxPng = 32000;
inline constexpr double kAlturaMaxSvg = 20000;
QByteArray BytesPng(const Figura& f, size_t parte = 0);
QByteArray BytesSvg(const Figura& f, const QString& titulo, size_t parte = 0);
QByteArray BytesPdf(const Figura& f, const QString& titulo);

// The bands of rows [de, ate) of the picture's body (below its header) that
// parts at most `alturaMax` high (header included) hold, in order; at least
// one row per part, and one part for a picture that fits.
std::vector<std::pair<double, double>> Partes(const Figura& f, double alturaMax);

// The name of part i (from 0) of n: "nome-1.png" ... (numbers padded to the
// width of n).
std::filesystem::path NomeDaParte(const std::filesystem::path& caminho, size_t i, size_t n);

// What GravarFigura wrote: the files (the path given, or its parts
// "nome-1.png", "nome-2.png", ...) and the size of the largest one: pixels
// for PNG, SVG units (pixels at 96 dpi), points of a page for PDF, with its
// pages.
struct FiguraGravada {
    std::vector<std::filesystem::path> arquivos;
    int64_t largura = 0, altura = 0;
    int paginas = 0;  // PDF only
};

// Writes the picture in the format of the file's extension, each file
// completely or not at all (parts already written are removed when a later
// one fails). False, with `erro` set, for an unknown extension, a PNG too wide
// to be readable, or a failed write.
bool GravarFigura(const Figura& f, const std::filesystem::path& caminho, const QString& titulo,
                  std::string* erro = nullptr, FiguraGravada* gravada = nullptr);

// Paints the picture on the pages of `dispositivo` (a printer or a PDF
// writer, already set up): scaled to the page width, cut at row edges, the
// header at the top of every page. Returns the number of pages.
int DesenharPaginas(const Figura& f, QPagedPaintDevice& dispositivo);

}  // namespace qzt

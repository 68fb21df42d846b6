/*
 * Turns any Figura into PNG or SVG bytes, PDF pages on a paged device, and files chosen by
 * extension. Partes splits a tall picture at the row edges the figure reports. Each part is drawn
 * through DesenharParte, which repeats the header above the chosen band of rows. PNG works at a
 * scale of at least 1, so narrow pictures reach 800 pixels; PDF scales to the page width; SVG
 * stays 1:1. Each format turns its own height limit into picture units before calling Partes, and
 * GravarFigura removes parts already written when a later one fails.
 */
#include "desenho/figura.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/arquivos.h"
#include "parametros/cores.h"

namespace qzt {

// Each field takes the 0xRRGGBB form of one of the system's grid colours, through CorParaRgb.
CoresDesenho CoresDoSistema(const TSistema& sistema) {
    CoresDesenho c;
    c.fundo = CorParaRgb(sistema.cCCTab);
    c.cabecalho = CorParaRgb(sistema.cCFTab);
    c.texto = CorParaRgb(sistema.cFTab);
    return c;
}

FormatoFigura FormatoDoArquivo(const std::filesystem::path& caminho) {
    std::string ext = caminho.extension().string();
    // Lower-cased byte by byte through unsigned char, since std::tolower of a negative char is
    // undefined; "PLANO.PNG" thus gives Png.
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext == ".png") return FormatoFigura::Png;
    if (ext == ".svg") return FormatoFigura::Svg;
    if (ext == ".pdf") return FormatoFigura::Pdf;
    return FormatoFigura::Desconhecido;
}

// Greedy split: each part starts where the previous one ended and takes every cut within alturaMax
// minus the header, but always at least the next cut, so a row taller than a page still goes out
// alone. Example: header 40, rows 20 high, alturaMax 100 give util 60. From y 40 the cuts 60, 80
// and 100 fit (100 − 40 ≤ 60.5) but 120 does not, so the first part is (40, 100) and the next
// starts at 100. The half-unit tolerances absorb rounding in the cut heights.
std::vector<std::pair<double, double>> Partes(const Figura& f, double alturaMax) {
    const QSizeF t = f.Tamanho();
    const double cab = f.AlturaCabecalho();
    std::vector<std::pair<double, double>> partes;
    // A picture that fits is one part covering the whole body, from the header's foot to the
    // bottom.
    if (t.height() <= alturaMax) return {{cab, t.height()}};
    // Floored at 1 so a header taller than alturaMax still leaves a positive budget; each part
    // then holds a single row.
    const double util = std::max(1.0, alturaMax - cab);
    std::vector<double> cortes = f.Cortes();
    // The picture's bottom is the last cut, so anything below the last row, such as a legend,
    // lands in the final part.
    cortes.push_back(t.height());
    double y = cab;
    size_t k = 0;  // first cut below y
    // The partes.empty() test yields one part even when nothing lies below the header.
    while (y < t.height() - 0.5 || partes.empty()) {
        while (k < cortes.size() && cortes[k] <= y + 0.5) ++k;
        double fim = k < cortes.size() ? cortes[k] : t.height();  // at least one row
        for (size_t i = k; i < cortes.size() && cortes[i] - y <= util + 0.5; ++i) fim = cortes[i];
        partes.emplace_back(y, fim);
        y = fim;
    }
    return partes;
}

namespace {

// Draws the header and the rows [de, ate) of `f` one under the other. The
// regions asked for stop just short of their edges, so that a row touching
// an edge is drawn in one part only (an SVG does not clip).
void DesenharParte(QPainter& p, const Figura& f, double de, double ate) {
    const QSizeF t = f.Tamanho();
    const double cab = f.AlturaCabecalho();
    constexpr double kFolga = 0.01;
    // The header is clipped to its band and drawn unshifted at the top; save/restore keeps that
    // clip away from the rows.
    p.save();
    p.setClipRect(QRectF(0, 0, t.width(), cab));
    f.Desenhar(p, QRectF(0, 0, t.width(), cab - kFolga));
    p.restore();
    p.save();
    // Moves picture y = de to just under the header. The clip, set after the shift, is in picture
    // coordinates and keeps neighbouring rows out.
    p.translate(0, cab - de);
    p.setClipRect(QRectF(0, de, t.width(), ate - de));
    f.Desenhar(p, QRectF(0, de + kFolga, t.width(), ate - de - 2 * kFolga));
    p.restore();
}

// The size of one part: the picture's width, its header and its rows.
QSizeF TamanhoParte(const Figura& f, const std::pair<double, double>& parte) {
    return QSizeF(f.Tamanho().width(), f.AlturaCabecalho() + parte.second - parte.first);
}

// Enlarges until the width reaches 800 and never shrinks: 400 wide gives 2, 1200 wide gives 1. The
// inner max avoids a division by zero for an empty width.
double EscalaPng(const Figura& f) { return std::max(1.0, 800.0 / std::max(1.0, f.Tamanho().width())); }

}  // namespace

QByteArray BytesPng(const Figura& f, size_t parte) {
    // Narrow pictures grow to 800 pixels; none shrinks (rows a few pixels
    // high cannot be read): tall ones are cut into parts.
    const double escala = EscalaPng(f);
    if (f.Tamanho().width() * escala > kLarguraMaxPng) return {};
    // The pixel limit becomes picture units: at scale 2 each part may be 4000 units high.
    const auto partes = Partes(f, kAlturaMaxPng / escala);
    if (parte >= partes.size()) return {};
    const QSizeF t = TamanhoParte(f, partes[parte]);
    // Rounded up, and at least 1 pixel each way, so a fractional or zero size still makes a valid
    // image.
    const QSize px(std::max(1, static_cast<int>(std::ceil(t.width() * escala))),
                   std::max(1, static_cast<int>(std::ceil(t.height() * escala))));
    QImage img(px, QImage::Format_RGB32);
    // Null when the image cannot be allocated.
    if (img.isNull()) return {};
    img.fill(Qt::white);
    {
        // The painter lives in this block so it has finished with the image before the image is
        // saved.
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(escala, escala);
        // A single part is drawn whole, with no clip or shift.
        if (partes.size() == 1) f.Desenhar(p, QRectF(QPointF(0, 0), f.Tamanho()));
        else DesenharParte(p, f, partes[parte].first, partes[parte].second);
    }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "PNG")) return {};
    return bytes;
}

QByteArray BytesSvg(const Figura& f, const QString& titulo, size_t parte) {
    const auto partes = Partes(f, kAlturaMaxSvg);
    if (parte >= partes.size()) return {};
    const QSizeF t = TamanhoParte(f, partes[parte]);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QSvgGenerator gen;
    gen.setOutputDevice(&buf);
    // The declared size rounds the part's size; the view box keeps it exact, so one SVG unit is
    // one picture unit.
    gen.setSize(t.toSize());
    gen.setViewBox(QRectF(QPointF(0, 0), t));
    gen.setTitle(titulo);
    gen.setResolution(96);
    {
        // The painter ends with this block, before the bytes are returned.
        QPainter p(&gen);
        if (partes.size() == 1) f.Desenhar(p, QRectF(QPointF(0, 0), t));
        else DesenharParte(p, f, partes[parte].first, partes[parte].second);
    }
    return bytes;
}

int DesenharPaginas(const Figura& f, QPagedPaintDevice& dispositivo) {
    QPainter p;
    // Zero pages tells callers that the device could not be painted.
    if (!p.begin(&dispositivo)) return 0;
    p.setRenderHint(QPainter::Antialiasing);
    // Scaled to the page width; a page holds as many rows as fit under the
    // header (one at least).
    const double escala = dispositivo.width() / std::max(1.0, f.Tamanho().width());
    int paginas = 0;
    // The page height in picture units is the limit, so after scaling each part fills at most one
    // page.
    for (const auto& [de, ate] : Partes(f, dispositivo.height() / escala)) {
        if (paginas > 0) dispositivo.newPage();
        // save/restore around each page keeps the scales from compounding.
        p.save();
        p.scale(escala, escala);
        DesenharParte(p, f, de, ate);
        p.restore();
        ++paginas;
    }
    p.end();
    return paginas;
}

namespace {

// Sets up a PDF writer: A4 landscape pages at 150 dpi.
void PrepararPdf(QPdfWriter& pdf, const QString& titulo) {
    pdf.setTitle(titulo);
    pdf.setCreator(QStringLiteral("QZT"));
    pdf.setResolution(150);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                  QPageLayout::Millimeter));
}

}  // namespace

QByteArray BytesPdf(const Figura& f, const QString& titulo) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    {
        // The writer is scoped so it is gone before the bytes are returned.
        QPdfWriter pdf(&buf);
        PrepararPdf(pdf, titulo);
        if (DesenharPaginas(f, pdf) == 0) return {};
    }
    return bytes;
}

std::filesystem::path NomeDaParte(const std::filesystem::path& caminho, size_t i, size_t n) {
    // Numbers are padded to the digit count of n. Part i = 2 of 12 gives "03", so "plano.png"
    // becomes "plano-03.png" and the names sort in order.
    std::string numero = std::to_string(i + 1);
    const size_t digitos = std::to_string(n).size();
    if (numero.size() < digitos) numero.insert(0, digitos - numero.size(), '0');
    std::filesystem::path p = caminho;
    p.replace_filename(caminho.stem().string() + "-" + numero + caminho.extension().string());
    return p;
}

// PDF streams through a QSaveFile. PNG and SVG are drawn part by part into memory, and each part
// is written with GravarArquivoAtomico. `gravada` is set only on success.
bool GravarFigura(const Figura& f, const std::filesystem::path& caminho, const QString& titulo, std::string* erro,
                  FiguraGravada* gravada) {
    FiguraGravada g;
    const FormatoFigura formato = FormatoDoArquivo(caminho);
    if (formato == FormatoFigura::Desconhecido) {
        if (erro) *erro = "formato desconhecido (use .png, .svg ou .pdf)";
        return false;
    }
    if (formato == FormatoFigura::Pdf) {
        // Pages go to the file as they are drawn: memory stays that of a page.
        QSaveFile arquivo(QString::fromStdString(caminho.string()));
        if (!arquivo.open(QIODevice::WriteOnly)) {
            if (erro) *erro = arquivo.errorString().toStdString();
            return false;
        }
        int paginas = 0;
        {
            QPdfWriter pdf(&arquivo);
            PrepararPdf(pdf, titulo);
            paginas = DesenharPaginas(f, pdf);
            // The recorded size is the page's full size in points, not the picture's.
            const QSizeF pt = pdf.pageLayout().fullRectPoints().size();
            g.largura = static_cast<int64_t>(std::lround(pt.width()));
            g.altura = static_cast<int64_t>(std::lround(pt.height()));
        }
        if (paginas == 0) {
            // Discards the temporary file, so no partial PDF replaces the target.
            arquivo.cancelWriting();
            if (erro) *erro = "não foi possível desenhar a figura";
            return false;
        }
        if (!arquivo.commit()) {
            if (erro) *erro = arquivo.errorString().toStdString();
            return false;
        }
        g.arquivos.push_back(caminho);
        g.paginas = paginas;
        if (gravada) *gravada = std::move(g);
        return true;
    }

    const bool png = formato == FormatoFigura::Png;
    const double escala = png ? EscalaPng(f) : 1.0;
    if (png && f.Tamanho().width() * escala > kLarguraMaxPng) {
        if (erro) {
            *erro = "a figura teria " + std::to_string(static_cast<int64_t>(f.Tamanho().width() * escala)) +
                    " pixels de largura, mais do que uma imagem PNG legível comporta (" +
                    std::to_string(static_cast<int64_t>(kLarguraMaxPng)) + "); grave-a em PDF ou SVG";
        }
        return false;
    }
    // The same limits as BytesPng and BytesSvg, so part i here is the part those functions return
    // for index i.
    const auto partes = Partes(f, png ? kAlturaMaxPng / escala : kAlturaMaxSvg);
    for (size_t i = 0; i < partes.size(); ++i) {
        const std::filesystem::path destino = partes.size() == 1 ? caminho : NomeDaParte(caminho, i, partes.size());
        const QByteArray bytes = png ? BytesPng(f, i) : BytesSvg(f, titulo, i);
        // Empty bytes mean the drawing failed, and `erro` is set here; a failed write leaves
        // `erro` to GravarArquivoAtomico.
        bool ok = !bytes.isEmpty();
        if (!ok && erro) *erro = "não foi possível desenhar a figura";
        ok = ok && GravarArquivoAtomico(destino, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), erro);
        if (!ok) {
            // Removes this call's earlier parts, ignoring errors, so a failure leaves none of them
            // behind.
            for (const auto& feito : g.arquivos) {
                std::error_code ec;
                std::filesystem::remove(feito, ec);
            }
            return false;
        }
        g.arquivos.push_back(destino);
        const QSizeF t = TamanhoParte(f, partes[i]);
        // Sizes are maxima over the parts, rounded up for PNG exactly as BytesPng rounds its
        // pixels.
        g.largura = std::max<int64_t>(g.largura, static_cast<int64_t>(std::ceil(t.width() * escala)));
        // For SVG the height is rounded by toSize, as in the size BytesSvg declares.
        g.altura = std::max<int64_t>(g.altura, png ? static_cast<int64_t>(std::ceil(t.height() * escala)) : t.toSize().height());
    }
    if (!png) {
        // The SVG's declared size, as its header writes it.
        g.largura = std::max<int64_t>(0, f.Tamanho().toSize().width());
    }
    if (gravada) *gravada = std::move(g);
    return true;
}

}  // namespace qzt

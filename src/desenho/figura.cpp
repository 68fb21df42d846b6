#include "desenho/figura.h"

#include <QBuffer>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <algorithm>
#include <cctype>
#include <cmath>

#include "base/arquivos.h"
#include "parametros/cores.h"

namespace qzt {

CoresDesenho CoresDoSistema(const TSistema& sistema) {
    CoresDesenho c;
    c.fundo = CorParaRgb(sistema.cCCTab);
    c.cabecalho = CorParaRgb(sistema.cCFTab);
    c.texto = CorParaRgb(sistema.cFTab);
    return c;
}

FormatoFigura FormatoDoArquivo(const std::filesystem::path& caminho) {
    std::string ext = caminho.extension().string();
    for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    if (ext == ".png") return FormatoFigura::Png;
    if (ext == ".svg") return FormatoFigura::Svg;
    if (ext == ".pdf") return FormatoFigura::Pdf;
    return FormatoFigura::Desconhecido;
}

QByteArray BytesPng(const Figura& f) {
    const QSizeF t = f.Tamanho();
    // QImage holds at most 32 767 pixels a side; very tall pictures shrink.
    // Narrow pictures grow to 800 pixels.
    const double escala = std::min({std::max(1.0, 800.0 / std::max(1.0, t.width())), 32000.0 / std::max(1.0, t.width()),
                                    32000.0 / std::max(1.0, t.height())});
    const QSize px(std::max(1, static_cast<int>(std::ceil(t.width() * escala))),
                   std::max(1, static_cast<int>(std::ceil(t.height() * escala))));
    QImage img(px, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(escala, escala);
        f.Desenhar(p, QRectF(QPointF(0, 0), t));
    }
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    if (!img.save(&buf, "PNG")) return {};
    return bytes;
}

QByteArray BytesSvg(const Figura& f, const QString& titulo) {
    const QSizeF t = f.Tamanho();
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QSvgGenerator gen;
    gen.setOutputDevice(&buf);
    gen.setSize(t.toSize());
    gen.setViewBox(QRectF(QPointF(0, 0), t));
    gen.setTitle(titulo);
    gen.setResolution(96);
    {
        QPainter p(&gen);
        f.Desenhar(p, QRectF(QPointF(0, 0), t));
    }
    return bytes;
}

int DesenharPaginas(const Figura& f, QPagedPaintDevice& dispositivo) {
    QPainter p;
    if (!p.begin(&dispositivo)) return 0;
    p.setRenderHint(QPainter::Antialiasing);
    const QSizeF t = f.Tamanho();
    const QRectF pagina = QRectF(0, 0, dispositivo.width(), dispositivo.height());
    const double escala = pagina.width() / std::max(1.0, t.width());
    const double cab = f.AlturaCabecalho();
    const double util = pagina.height() / escala - cab;  // body height a page holds, picture units
    std::vector<double> cortes = f.Cortes();
    cortes.push_back(t.height());

    int paginas = 0;
    double y = cab;
    while (y < t.height() - 0.5 || paginas == 0) {
        // The farthest row edge that fits; at least one row per page.
        double fim = y;
        for (double c : cortes) {
            if (c > y + 0.5 && c - y <= util + 0.5) fim = c;
        }
        if (fim <= y + 0.5) {
            fim = t.height();
            for (double c : cortes) {
                if (c > y + 0.5) {
                    fim = c;
                    break;
                }
            }
        }
        if (paginas > 0) dispositivo.newPage();
        p.save();
        p.scale(escala, escala);
        p.save();
        p.setClipRect(QRectF(0, 0, t.width(), cab));
        f.Desenhar(p, QRectF(0, 0, t.width(), cab));
        p.restore();
        p.translate(0, cab - y);
        p.setClipRect(QRectF(0, y, t.width(), fim - y));
        f.Desenhar(p, QRectF(0, y, t.width(), fim - y));
        p.restore();
        ++paginas;
        y = fim;
    }
    p.end();
    return paginas;
}

QByteArray BytesPdf(const Figura& f, const QString& titulo) {
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    {
        QPdfWriter pdf(&buf);
        pdf.setTitle(titulo);
        pdf.setCreator(QStringLiteral("QZT"));
        pdf.setResolution(150);
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                      QPageLayout::Millimeter));
        if (DesenharPaginas(f, pdf) == 0) return {};
    }
    return bytes;
}

bool GravarFigura(const Figura& f, const std::filesystem::path& caminho, const QString& titulo, std::string* erro) {
    QByteArray bytes;
    switch (FormatoDoArquivo(caminho)) {
        case FormatoFigura::Png: bytes = BytesPng(f); break;
        case FormatoFigura::Svg: bytes = BytesSvg(f, titulo); break;
        case FormatoFigura::Pdf: bytes = BytesPdf(f, titulo); break;
        case FormatoFigura::Desconhecido:
            if (erro) *erro = "formato desconhecido (use .png, .svg ou .pdf)";
            return false;
    }
    if (bytes.isEmpty()) {
        if (erro) *erro = "não foi possível desenhar a figura";
        return false;
    }
    return GravarArquivoAtomico(caminho, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), erro);
}

}  // namespace qzt

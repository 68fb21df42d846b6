// The pictures as files and as views: one filled shape per task (per worked
// day) in the SVG, a PNG at least 800 pixels wide, PDF pages cut at row
// edges, what the pointer finds, and the batch tool's command.
#include <QImage>
#include <QPdfWriter>
#include <QBuffer>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "cli/comandos.h"
#include "comum/fabrica_escalas.h"
#include "comum/cli_teste.h"
#include "comum/pasta_teste.h"
#include "desenho/calendario.h"
#include "desenho/convergencia.h"
#include "desenho/figura.h"
#include "desenho/linhatempo.h"
#include "mensal/escalas_teste.h"
#include "modelo/arqescmensal.h"
#include "modelo/escdiaria_arquivo.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;

// QByteArray::count counts non-overlapping occurrences of the C string; the tests use it to count
// SVG elements such as "<rect" and PDF page objects.
int Contar(const QByteArray& texto, const char* padrao) { return static_cast<int>(texto.count(padrao)); }

// Every case draws one schedule in one view and colour mode. It checks that the SVG holds exactly
// one "<rect" per task and no "<pattern" fill, and that the PNG is at least 800 pixels wide and as
// tall as the picture's height rounded up.
TEST(Figuras, SvgTemUmRetanguloPorTarefaEmCadaVisao) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    auto esc = teste::EscalaAleatoria(250, 25);
    const auto fixture = teste::EscalaFixture();
    struct Caso {
        const char* nome;
        // The case keeps a reference, so esc and fixture must outlive the loop.
        const TEscDiaria& esc;
        VisaoDiaria visao;
        CorBarras cor;
    } casos[] = {
        {"por tripulação, cor do veículo", *esc, VisaoDiaria::PorTripulacao, CorBarras::Veiculo},
        {"por tripulação, cor da linha", *esc, VisaoDiaria::PorTripulacao, CorBarras::Linha},
        {"por veículo", *esc, VisaoDiaria::PorVeiculo, CorBarras::Veiculo},
        {"tarefa virtual, dupla pegada, tripulações vazias", *fixture, VisaoDiaria::PorTripulacao, CorBarras::Linha},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        OpcoesLinhaTempo op;
        op.visao = c.visao;
        op.cor = c.cor;
        const LinhaTempoDiaria figura(c.esc, par, pesos, op);
        const QByteArray svg = BytesSvg(figura, QStringLiteral("teste"));
        EXPECT_EQ(Contar(svg, "<rect"), ContarTarefas(c.esc));
        EXPECT_EQ(figura.NumTarefas(), ContarTarefas(c.esc));
        EXPECT_EQ(Contar(svg, "<pattern"), 0);
        const QImage png = QImage::fromData(BytesPng(figura), "PNG");
        ASSERT_FALSE(png.isNull());
        EXPECT_GE(png.width(), 800);
        // Height is compared with the ceiling of the logical height, so a picture 561.5 units tall
        // must give a 562-pixel PNG.
        EXPECT_EQ(png.height(), static_cast<int>(std::ceil(figura.Tamanho().height())));
    }
}

TEST(Figuras, CalendarioTemUmRetanguloPorDiaTrabalhado) {
    auto m = teste::MesDourado();
    const CalendarioMensal cal(*m.esc, *m.est, m.par, m.pesos, {});
    // The worked days are counted again straight from the crews. Each TDias run with a
    // non-negative iJornada adds its nDias, so a run of 5 worked days plus a run of 2 off gives 5.
    int32_t trabalhados = 0;
    for (const auto& trip : m.esc->tripulacoes) {
        for (const TDias& d : trip->dias) trabalhados += d.iJornada >= 0 ? d.nDias : 0;
    }
    EXPECT_EQ(cal.NumDiasTrabalhados(), trabalhados);
    EXPECT_EQ(cal.NumDias(), 30);  // November
    const QByteArray svg = BytesSvg(cal, QStringLiteral("mês"));
    EXPECT_EQ(Contar(svg, "<rect"), trabalhados);
    // Weekday heads that cannot be mistaken (one letter read "S" for both
    // Friday and Saturday); holidays as "Fer".
    for (const char* cabeca : {">Sex<", ">Sáb<", ">Dom<", ">Fer<"}) {
        EXPECT_TRUE(svg.contains(cabeca)) << cabeca;
    }
    // The golden month must show at least one absence mark, otherwise a missing drawing of them
    // would go unnoticed.
    EXPECT_GT(cal.NumMarcasFalta(), 0);
    EXPECT_GE(QImage::fromData(BytesPng(cal), "PNG").width(), 800);
}

TEST(Figuras, PaginasCortadasNasBordasDasLinhas) {
    auto esc = teste::EscalaAleatoria(900, 120);
    const LinhaTempoDiaria figura(*esc, teste::ParExemplo(), teste::PesosExemplo(), {});
    const QByteArray pdf = BytesPdf(figura, QStringLiteral("teste"));
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // 120 rows of 22 pixels at A4 landscape width: more than one page, fewer than one per row.
    const int paginas = Contar(pdf, "/Type /Page\n") + Contar(pdf, "/Type /Page\r") + Contar(pdf, "/Type /Page ") +
                        Contar(pdf, "/Type /Page>");
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    // A second PDF is drawn into memory with an explicit A4 landscape layout and 10 mm margins, so
    // the page count that DesenharPaginas returns can be bounded to 2..119.
    QPdfWriter writer(&buf);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                                     QPageLayout::Millimeter));
    const int n = DesenharPaginas(figura, writer);
    EXPECT_GT(n, 1);
    EXPECT_LT(n, 120);
    EXPECT_GT(paginas, 1);
}

TEST(Figuras, PonteiroAchaTarefaViolacaoETripulacao) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    TEscDiaria esc;
    // Crew 1 gets two tasks on vehicle 7, from 360 to 480 and from 470 to 600. Minute 400 lies
    // only in the first bar. Minute 475 lies in the 10-minute overlap, where the breach mark is
    // found on top. Minute 900 is past both tasks, so only the crew row is hit there.
    CriarTripulacoes(esc, 2);
    esc.tripulacoes[1]->tarefas.push_back(teste::Tarefa(360, 480, 7));
    esc.tripulacoes[1]->tarefas.push_back(teste::Tarefa(470, 600, 7));  // overlaps the first by 10 minutes
    const LinhaTempoDiaria figura(esc, par, pesos, {});
    // The vertical middle of row 1, so every probe below stays inside that row.
    const double y = figura.YDaLinha(1) + LinhaTempoDiaria::kAlturaLinha / 2;

    const ItemDesenho* tarefa = figura.ItemEm(QPointF(figura.XDoMinuto(400), y));
    ASSERT_NE(tarefa, nullptr);
    EXPECT_EQ(tarefa->tipo, TipoItem::Tarefa);
    EXPECT_EQ(tarefa->trip, 1);
    EXPECT_EQ(tarefa->tarefa, 0);
    EXPECT_TRUE(tarefa->dica.contains(QStringLiteral("Veículo 7")));

    const ItemDesenho* violacao = figura.ItemEm(QPointF(figura.XDoMinuto(475), y));
    ASSERT_NE(violacao, nullptr);
    EXPECT_EQ(violacao->tipo, TipoItem::Violacao);
    EXPECT_TRUE(violacao->dica.contains(QStringLiteral("Sobreposição de 00:10"))) << violacao->dica.toStdString();

    EXPECT_EQ(figura.TripulacaoEm(QPointF(figura.XDoMinuto(900), y)), 1);
    // The point (10, 1) is in the top-left corner, above every row, so it names no crew.
    EXPECT_EQ(figura.TripulacaoEm(QPointF(10, 1)), -1);
    EXPECT_EQ(figura.ItemEm(QPointF(figura.XDoMinuto(900), y)), nullptr);
}

// What lies under a point, for editing: every bar's centre names its task,
// the rest of a row its crew, the extra row a new crew, the header nothing;
// on the calendar every day names its crew, day and run, and whether it is
// worked.
TEST(Figuras, LocalDoPontoParaEditar) {
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    auto esc = teste::EscalaAleatoria(80, 12);
    // Runs with and without the extra row for a new crew, because that row changes what lies below
    // the last crew.
    for (bool linhaNova : {false, true}) {
        SCOPED_TRACE(linhaNova);
        OpcoesLinhaTempo op;
        op.linhaNovaTripulacao = linhaNova;
        const LinhaTempoDiaria f(*esc, par, pesos, op);
        int tarefas = 0;
        for (const ItemDesenho& it : f.Itens()) {
            if (it.tipo != TipoItem::Tarefa) continue;
            const LocalLinhaTempo l = f.LocalEm(it.ret.center());
            EXPECT_EQ(l.trip, it.trip);
            // Overlapping bars of one crew: the one drawn on top.
            const ListaTarefas& lista = esc->tripulacoes[static_cast<size_t>(l.trip)]->tarefas;
            ASSERT_GE(l.tarefa, 0);
            EXPECT_TRUE(l.tarefa == it.tarefa || lista[static_cast<size_t>(l.tarefa)]->hFim > lista[static_cast<size_t>(it.tarefa)]->hIni);
            EXPECT_EQ(f.RetanguloDaTarefa(it.trip, it.tarefa), it.ret);
            ++tarefas;
        }
        // EscalaAleatoria(80, 12) must yield 80 task items, one per task, drawn over the 12 rows
        // probed next.
        EXPECT_EQ(tarefas, 80);
        const double xVazio = 2;  // the margin left of the row labels
        for (int32_t t = 0; t < 12; ++t) {
            // At x 20 the point is on the row label, and 11 below YDaLinha(t) is about the middle
            // of a 22-pixel row. The crew rectangle must also reach x 12, inside the left margin.
            const LocalLinhaTempo l = f.LocalEm(QPointF(20, f.YDaLinha(t) + 11));  // on the row label
            EXPECT_EQ(l.trip, t);
            EXPECT_EQ(l.tarefa, -1);
            EXPECT_TRUE(f.RetanguloDaTripulacao(t).contains(QPointF(xVazio + 10, f.YDaLinha(t) + 11)));
        }
        // YDaLinha(12) is the row just past the last of the 12 crews. It holds the new-crew row
        // when that option is on and is empty space otherwise; either way it names no existing
        // crew.
        const LocalLinhaTempo abaixo = f.LocalEm(QPointF(200, f.YDaLinha(12) + 11));
        EXPECT_EQ(abaixo.novaTripulacao, linhaNova);
        EXPECT_EQ(abaixo.trip, -1);
        EXPECT_EQ(f.RetanguloDaTripulacao(-1).isEmpty(), !linhaNova);
        // y 5 lies in the header, which names nothing.
        EXPECT_EQ(f.LocalEm(QPointF(200, 5)).trip, -1);
    }

    auto m = teste::MesDourado();
    const CalendarioMensal cal(*m.esc, *m.est, m.par, m.pesos, {});
    int dias = 0;
    // On the calendar, worked days are Tarefa items and days off are Folga items. The item's
    // tarefa field holds the run index, which LocalEm must give back as periodo.
    for (const ItemDesenho& it : cal.Itens()) {
        if (it.tipo != TipoItem::Tarefa && it.tipo != TipoItem::Folga) continue;
        const LocalCalendario l = cal.LocalEm(it.ret.center());
        EXPECT_EQ(l.trip, it.trip);
        EXPECT_EQ(l.dia, it.dia);
        EXPECT_EQ(l.periodo, it.tarefa);
        EXPECT_EQ(l.trabalhado, it.tipo == TipoItem::Tarefa);
        EXPECT_TRUE(cal.RetanguloDoPeriodo(it.trip, it.tarefa).contains(it.ret));
        ++dias;
    }
    // Each cell (crew row, day) has exactly one such item.
    EXPECT_EQ(dias, cal.NumLinhas() * cal.NumDias());
    EXPECT_EQ(cal.LocalEm(QPointF(5, 5)).trip, -1);
    // A run index equal to the number of days is past the last one and must give an empty
    // rectangle.
    EXPECT_TRUE(cal.RetanguloDoPeriodo(0, static_cast<int32_t>(m.est->dias.size())).isEmpty());
}

TEST(Figuras, GravarRecusaExtensaoDesconhecidaENaoDeixaArquivoPelaMetade) {
    teste::PastaTeste pasta;
    auto esc = teste::EscalaFixture();
    const LinhaTempoDiaria figura(*esc, teste::ParExemplo(), teste::PesosExemplo(), {});
    std::string erro;
    // The ".jpg" extension is refused with a message and no file. A missing parent folder fails
    // too, while "a.PNG" shows that the extension check ignores case.
    EXPECT_FALSE(GravarFigura(figura, pasta.Raiz() / "a.jpg", {}, &erro));
    EXPECT_FALSE(erro.empty());
    EXPECT_FALSE(fs::exists(pasta.Raiz() / "a.jpg"));
    EXPECT_FALSE(GravarFigura(figura, pasta.Raiz() / "nao-existe" / "a.svg", {}, &erro));
    for (const char* nome : {"a.PNG", "a.svg", "a.pdf"}) {
        SCOPED_TRACE(nome);
        EXPECT_TRUE(GravarFigura(figura, pasta.Raiz() / nome, QStringLiteral("t"), &erro)) << erro;
        EXPECT_GT(fs::file_size(pasta.Raiz() / nome), 100u);
    }
    // Exactly five entries mean no temporary or half-written file was left next to the three
    // pictures.
    EXPECT_EQ(std::distance(fs::directory_iterator(pasta.Raiz()), fs::directory_iterator()), 5);  // 3 files, Arquivos, Resultados
}

// A picture of `linhas` rows 20 units high under a 40-unit header, each row
// one rectangle: a stand-in for a depot's timeline of any size.
class FiguraDeLinhas : public Figura {
public:
    FiguraDeLinhas(double largura, int linhas) : largura_(largura), linhas_(linhas) {}
    // The height is 40 + 20 × rows, so 3000 rows give 60 040 units.
    QSizeF Tamanho() const override { return {largura_, 40.0 + 20.0 * linhas_}; }
    double AlturaCabecalho() const override { return 40; }
    // A cut falls at the bottom edge of each row (60, 80, ...), so a page or part break never
    // splits a row.
    std::vector<double> Cortes() const override {
        std::vector<double> c;
        for (int i = 1; i <= linhas_; ++i) c.push_back(40.0 + 20.0 * i);
        return c;
    }
    void Desenhar(QPainter& p, const QRectF& regiao) const override {
        p.fillRect(QRectF(0, 0, largura_, 40), Qt::gray);
        // Only rows that meet the region are painted. For a region from 100 to 150, de = (100 −
        // 40) / 20 = 3 and ate = 110 / 20 + 1 = 6, so rows 3 to 5 are painted. A region that
        // starts in the header gives a negative quotient, which max clamps to 0.
        const int de = std::max(0, static_cast<int>((regiao.top() - 40) / 20));
        const int ate = std::min(linhas_, static_cast<int>((regiao.bottom() - 40) / 20) + 1);
        // Each row's rectangle is inset 2 units at top and bottom and 10 at the sides, so
        // neighbouring rows never touch.
        for (int i = de; i < ate; ++i) p.fillRect(QRectF(10, 40 + 20.0 * i + 2, largura_ - 20, 16), Qt::blue);
    }

private:
    double largura_;
    int linhas_;
};

// A picture too tall for one readable file is cut at row edges into parts
// that keep the scale (no row a few pixels high), each with the header; the
// sizes reported are those of the files; a PNG too wide is refused, writing
// nothing.
TEST(Figuras, FiguraGrandeEmPartesLegiveisOuRecusada) {
    teste::PastaTeste pasta;
    const FiguraDeLinhas alta(600, 3000);  // 60 040 units high
    struct Caso {
        const char* nome;
        double alturaMax;
    } casos[] = {{"a.png", kAlturaMaxPng}, {"a.svg", kAlturaMaxSvg}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        FiguraGravada g;
        std::string erro;
        ASSERT_TRUE(GravarFigura(alta, pasta.Raiz() / c.nome, QStringLiteral("t"), &erro, &g)) << erro;
        // Once the picture is split, the plain name is never written; only the part names from
        // NomeDaParte exist.
        EXPECT_FALSE(fs::exists(pasta.Raiz() / c.nome));
        ASSERT_GT(g.arquivos.size(), 1u);
        int64_t maiorAltura = 0;
        int rows = 0;
        for (size_t i = 0; i < g.arquivos.size(); ++i) {
            EXPECT_EQ(g.arquivos[i], NomeDaParte(pasta.Raiz() / c.nome, i, g.arquivos.size()));
            const std::string bytes = teste::LerBytes(g.arquivos[i]);
            if (std::string(c.nome) == "a.png") {
                const QImage img = QImage::fromData(QByteArray::fromStdString(bytes), "PNG");
                ASSERT_FALSE(img.isNull());
                EXPECT_EQ(img.width(), g.largura);
                EXPECT_LE(img.height(), c.alturaMax);
                maiorAltura = std::max<int64_t>(maiorAltura, img.height());
                // Rows keep their scale: 20 units -> 20 * 800 / 600 pixels.
                rows += static_cast<int>(std::lround((img.height() - 40 * 800.0 / 600) / (20 * 800.0 / 600)));
            } else {
                // The rows' rectangles, with the header's fill and a clip
                // rectangle or two.
                const int rect = Contar(QByteArray::fromStdString(bytes), "<rect");
                // For SVG, the expected row count is the part's band from Partes (first to second,
                // in units) divided by 20. The slack of 3 allows for the header fill and the clip
                // rectangles.
                const auto faixa = Partes(alta, kAlturaMaxSvg)[i];
                const int naFaixa = static_cast<int>(std::lround((faixa.second - faixa.first) / 20));
                EXPECT_GE(rect, naFaixa);
                EXPECT_LE(rect, naFaixa + 3);
                rows += naFaixa;
            }
        }
        // The row counts of all parts adding up to 3000 shows that no row was lost or drawn twice.
        EXPECT_EQ(rows, 3000);  // every row in exactly one part
        if (maiorAltura) {
            // The reported height is that of the tallest part.
            EXPECT_EQ(maiorAltura, g.altura);
        }
    }
    FiguraGravada g;
    std::string erro;
    // A picture 40 000 units wide is refused as a PNG. The message must mention pixel width, and
    // neither the plain file nor part 0 may exist.
    EXPECT_FALSE(GravarFigura(FiguraDeLinhas(40000, 10), pasta.Raiz() / "larga.png", {}, &erro, &g));
    EXPECT_NE(erro.find("pixels de largura"), std::string::npos) << erro;
    EXPECT_FALSE(fs::exists(pasta.Raiz() / "larga.png"));
    EXPECT_FALSE(fs::exists(NomeDaParte(pasta.Raiz() / "larga.png", 0, 1)));
}

TEST(Convergencia, CurvaLimitadaGuardaOMelhor) {
    // The curve is capped at 64 points while 10 000 are added.
    CurvaConvergencia curva(64);
    int64_t menor = INT64_MAX;
    for (int i = 0; i < 10000; ++i) {
        // The best value falls by 7 per step and dips by 5000 whenever i is a multiple of 13. The
        // lowest value is therefore at i = 9997 (100000 − 69979 − 5000 = 25021), not at the last
        // point, and thinning the curve must still keep it.
        const int64_t melhor = 100000 - i * 7 + (i % 13 == 0 ? -5000 : 0);
        menor = std::min(menor, melhor);
        curva.Adicionar(i * 0.01, 200000 - i, melhor);
        ASSERT_LE(curva.Pontos().size(), 64u);
    }
    int64_t menorGuardado = INT64_MAX;
    for (size_t i = 0; i < curva.Pontos().size(); ++i) {
        menorGuardado = std::min(menorGuardado, curva.Pontos()[i].melhor);
        if (i > 0) {
            EXPECT_GE(curva.Pontos()[i].segundos, curva.Pontos()[i - 1].segundos);
        }
    }
    EXPECT_EQ(menorGuardado, menor);
    EXPECT_DOUBLE_EQ(curva.Pontos().front().segundos, 0);
    // The first and last times are both kept: 0 and 9999 × 0.01 = 99.99.
    EXPECT_DOUBLE_EQ(curva.Pontos().back().segundos, 99.99);

    const GraficoConvergencia grafico(curva, QSizeF(480, 220));
    EXPECT_FALSE(grafico.EscalaLog());
    EXPECT_EQ(QImage::fromData(BytesPng(grafico), "PNG").width(), 800);  // widened to the minimum

    CurvaConvergencia larga;
    larga.Adicionar(0, 2490487, 2490487);
    larga.Adicionar(2, 110000, 109334);
    larga.DefinirLimite(90000);
    // Values running from 2 490 487 down to 109 334 must switch the chart to a log scale.
    EXPECT_TRUE(GraficoConvergencia(larga, QSizeF(480, 220)).EscalaLog());
    const QString valida = QString::fromUtf8("escalas válidas");
    EXPECT_FALSE(QString::fromUtf8(BytesSvg(GraficoConvergencia(larga, QSizeF(480, 220)), "c")).contains(valida));
    // The label "escalas válidas" appears only when the limit is given with the second argument
    // true; Limpar drops the limit.
    larga.DefinirLimite(90000, true);
    EXPECT_TRUE(QString::fromUtf8(BytesSvg(GraficoConvergencia(larga, QSizeF(480, 220)), "c")).contains(valida));
    larga.Limpar();
    EXPECT_FALSE(larga.LimiteDeValidas());
}

// ---- The batch tool ----

using teste::Rodar;
using teste::Saida;

TEST(QztCliDesenhar, DesenhaEscalaDiariaEMensal) {
    teste::PastaTeste pasta;
    const fs::path esd = pasta.Raiz() / "dia.esd";
    // The daily schedule fixture is copied into the temp folder under a .esd name, as the command
    // expects.
    pasta.Escrever("dia.esd", teste::LerBytes(fs::path(QZT_TESTES_FONTE) / "dados" / "EsDU.txt"));
    const fs::path aux = fs::path(QZT_TESTES_FONTE) / "dados" / "mensal" / "EscM.aux";
    const std::string base = pasta.Raiz().string();

    // Rodar runs the command with these arguments and returns its exit status, its error text and
    // the keys it printed.
    const Saida d = Rodar({"--pasta", base, "desenhar", "--esd", esd.string(), "--saida", (pasta.Raiz() / "d.svg").string()});
    ASSERT_EQ(d.status, 0) << d.erro;
    EXPECT_EQ(d.chaves.at("formato"), "svg");
    const QByteArray svg = QByteArray::fromStdString(teste::LerBytes(pasta.Raiz() / "d.svg"));
    // The "tarefas" key must equal the number of "<rect" elements in the SVG written.
    EXPECT_EQ(std::to_string(Contar(svg, "<rect")), d.chaves.at("tarefas"));

    const Saida v = Rodar({"--pasta", base, "desenhar", "--esd", esd.string(), "--visao", "veiculo", "--saida",
                           (pasta.Raiz() / "v.png").string()});
    ASSERT_EQ(v.status, 0) << v.erro;
    // The size printed is that of the file written.
    const QImage png(QString::fromStdString((pasta.Raiz() / "v.png").string()));
    EXPECT_GE(png.width(), 800);
    EXPECT_EQ(std::stoi(v.chaves.at("largura")), png.width());
    EXPECT_EQ(std::stoi(v.chaves.at("altura")), png.height());

    const Saida m = Rodar({"--pasta", base, "desenhar", "--aux", aux.string(), "--saida", (pasta.Raiz() / "m.pdf").string()});
    ASSERT_EQ(m.status, 0) << m.erro;
    EXPECT_EQ(teste::LerBytes(pasta.Raiz() / "m.pdf").substr(0, 4), "%PDF");
    EXPECT_GT(std::stoi(m.chaves.at("diasTrabalhados")), 0);
}

// Usage errors must exit with 2 and input errors with 1. Each must print an error and leave no
// output file; "cor com --aux" shows that --cor is refused for a monthly input.
TEST(QztCliDesenhar, ErrosDeUsoEDeEntrada) {
    teste::PastaTeste pasta;
    const std::string base = pasta.Raiz().string();
    const std::string aux = (fs::path(QZT_TESTES_FONTE) / "dados" / "mensal" / "EscM.aux").string();
    const std::string saida = (pasta.Raiz() / "x.svg").string();
    pasta.Escrever("ruim.esd", "isto não é uma escala\n");
    struct Caso {
        const char* nome;
        std::vector<std::string> args;
        int status;
    } casos[] = {
        {"sem entrada", {"desenhar", "--saida", saida}, 2},
        {"as duas entradas", {"desenhar", "--esd", "a.esd", "--aux", aux, "--saida", saida}, 2},
        {"sem saída", {"desenhar", "--aux", aux}, 2},
        {"extensão desconhecida", {"desenhar", "--aux", aux, "--saida", "x.jpg"}, 2},
        {"visão desconhecida", {"desenhar", "--esd", "a.esd", "--visao", "dia", "--saida", saida}, 2},
        {"cor com --aux", {"desenhar", "--aux", aux, "--cor", "linha", "--saida", saida}, 2},
        {"arquivo que não existe", {"desenhar", "--aux", base + "/nada.aux", "--saida", saida}, 1},
        {"escala malformada", {"desenhar", "--esd", base + "/ruim.esd", "--saida", saida}, 1},
        {"pasta de saída que não existe", {"desenhar", "--aux", aux, "--saida", base + "/nao/x.svg"}, 1},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        std::vector<std::string> args = {"--pasta", base};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const Saida s = Rodar(args);
        EXPECT_EQ(s.status, c.status) << s.erro;
        EXPECT_FALSE(s.erro.empty());
        // Every case aims at x.svg or a path elsewhere, so its existence after any case means some
        // failed run still wrote output.
        EXPECT_FALSE(fs::exists(saida));
    }
}

}  // namespace
}  // namespace qzt

/*
 * Implements TGrade, a QTableView over a private table model, TModeloGrade. The model keeps column
 * 0 of every row and heading list inside its lists: the view's columns are shifted by one, and
 * column 0 feeds the vertical header. Preencher swaps all the texts in one reset and then calls
 * AjustarLarguras. AjustarLarguras sizes each column from the asked width, its heading and a
 * sample of its cells, and it also sizes the heading row and the title column. Grid coordinates
 * differ from view indexes by one in both directions.
 */
#include "janelas/grade.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

#include "parametros/cores.h"

namespace qzt {

class TModeloGrade : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    QStringList cabecalhos;           // column 0 included
    std::vector<QStringList> linhas;  // each with its column 0 first

    // One reset replaces everything, so views drop their selection and current cell instead of
    // receiving row-by-row notifications.
    void Trocar(QStringList c, std::vector<QStringList> l) {
        beginResetModel();
        cabecalhos = std::move(c);
        linhas = std::move(l);
        endResetModel();
    }

    int rowCount(const QModelIndex& pai = {}) const override {
        // An empty model still reports one row, which is why an empty grid shows one blank data
        // row.
        return pai.isValid() ? 0 : std::max(1, static_cast<int>(linhas.size()));
    }
    int columnCount(const QModelIndex& pai = {}) const override {
        // Column 0 is shown by the vertical header, so the view gets one column fewer than there
        // are headings. Headings {"", "A", "B"} give two view columns, A and B.
        return pai.isValid() ? 0 : std::max(0, static_cast<int>(cabecalhos.size()) - 1);
    }
    QString Celula(int linha, int coluna) const {
        // Out-of-range rows and short rows read as empty text, so rows need not all have as many
        // texts as there are headings.
        if (linha < 0 || linha >= static_cast<int>(linhas.size())) return {};
        const QStringList& l = linhas[static_cast<size_t>(linha)];
        return coluna >= 0 && coluna < l.size() ? l[coluna] : QString();
    }
    QVariant data(const QModelIndex& i, int papel) const override {
        if (papel != Qt::DisplayRole || !i.isValid()) return {};
        // View column 0 is list position 1; list position 0 goes to the vertical header.
        return Celula(i.row(), i.column() + 1);
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override {
        if (papel != Qt::DisplayRole) return {};
        if (o == Qt::Horizontal) return secao + 1 < cabecalhos.size() ? cabecalhos[secao + 1] : QString();
        // Vertical header section r shows the row title, that is, text 0 of row r.
        return Celula(secao, 0);
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override {
        return i.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
    }
};

namespace {

QStringList ParaQt(const std::vector<std::string>& textos) {
    QStringList l;
    l.reserve(static_cast<qsizetype>(textos.size()));
    for (const std::string& t : textos) l << QString::fromStdString(t);
    return l;
}

// The colour as a #rrggbb name, the form the style sheet below accepts.
QString Hex(TCor cor) { return QColor::fromRgb(CorParaRgb(cor)).name(); }

}  // namespace

TGrade::TGrade(QWidget* pai) : QTableView(pai), modelo_(new TModeloGrade(this)) {
    setModel(modelo_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setSectionsClickable(false);
    verticalHeader()->setHighlightSections(false);
    verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Fixed row heights: no measuring of thousands of rows.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Each row is one line of text plus 8 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    // The filters send double clicks on the headings through eventFilter, so they also emit
    // DuploClique.
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);

    // pressed fires even on the cell that is already current, where currentChanged does not;
    // currentChanged covers keyboard moves. Both convert the view index to grid coordinates by
    // adding one to each.
    connect(this, &QAbstractItemView::pressed, this, [this](const QModelIndex& i) {
        if (i.isValid()) emit CelulaSelecionada(i.row() + 1, i.column() + 1);
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (i.isValid()) emit CelulaSelecionada(i.row() + 1, i.column() + 1);
    });
}

void TGrade::Limpar() {
    QStringList vazios;
    // The headings become blanks, as many as before, so Colunas does not change; no rows remain,
    // so one blank row shows. Column widths are not recomputed.
    for (qsizetype i = 0; i < modelo_->cabecalhos.size(); ++i) vazios << QString();
    modelo_->Trocar(vazios, {});
}

void TGrade::Preencher(const std::vector<std::string>& cabecalhos, const std::vector<std::vector<std::string>>& linhas) {
    std::vector<QStringList> l;
    l.reserve(linhas.size());
    for (const auto& linha : linhas) l.push_back(ParaQt(linha));
    const bool novasColunas = static_cast<qsizetype>(cabecalhos.size()) != modelo_->cabecalhos.size();
    modelo_->Trocar(ParaQt(cabecalhos), std::move(l));
    (void)novasColunas;
    // Widths are computed after the reset, because they are measured from the new headings and
    // rows.
    AjustarLarguras();
    // The headings and the cells follow the heading column's new width.
    updateGeometries();
}

void TGrade::DefinirLarguras(const std::vector<int>& larguras) {
    larguras_ = larguras;
    AjustarLarguras();
}

void TGrade::QuebrarCabecalhos(int linhas) {
    // Any value below 1 counts as 1. The heading row's height is the line count times the line
    // spacing, plus 8.
    linhasCabecalho_ = std::max(1, linhas);
    horizontalHeader()->setDefaultAlignment(linhasCabecalho_ > 1
                                                ? Qt::AlignLeft | Qt::AlignVCenter | Qt::Alignment(Qt::TextWordWrap)
                                                : Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setFixedHeight(linhasCabecalho_ * horizontalHeader()->fontMetrics().lineSpacing() + 8);
    AjustarLarguras();
}

// Sets the width of each view column and the height of the heading row, then the width of the
// title column. The texts come from the model.
void TGrade::AjustarLarguras() {
    const QFontMetrics fm = horizontalHeader()->fontMetrics();
    for (int c = 1; c < Colunas(); ++c) {
        // A column without an asked width defaults to 70 pixels.
        const int pedida = c < static_cast<int>(larguras_.size()) ? larguras_[static_cast<size_t>(c)] : 70;
        const QString texto = modelo_->cabecalhos.value(c);
        int cabecalho = fm.horizontalAdvance(texto) + 14;
        if (linhasCabecalho_ > 1) {
            // Over n lines at most: the text needs at least 1/n of its width,
            // and its longest word whole.
            cabecalho = cabecalho / linhasCabecalho_ + 14;
            for (const QString& palavra : texto.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                cabecalho = std::max(cabecalho, fm.horizontalAdvance(palavra) + 14);
            }
        }
        // Nor narrower than its texts (those of the first rows: a long grid
        // is not measured whole).
        int conteudo = 0;
        const QFontMetrics fc = fontMetrics();
        // Only the first 500 rows are measured, so a cell further down can be wider than its
        // column.
        const size_t n = std::min<size_t>(modelo_->linhas.size(), 500);
        for (size_t r = 0; r < n; ++r) {
            const QStringList& linha = modelo_->linhas[r];
            if (c < linha.size()) conteudo = std::max(conteudo, fc.horizontalAdvance(linha[c]) + 12);
        }
        // Grid column c is view column c - 1. The width is the largest of the three measures.
        setColumnWidth(c - 1, std::max({pedida, cabecalho, conteudo}));
    }
    // Headings broken over lines: as many lines as the narrowest column
    // needs, words kept whole.
    if (linhasCabecalho_ > 1) {
        // The words are packed greedily into the width minus 12. The count can exceed the lines
        // asked for when a column is narrow, but it never falls below that number.
        int linhas = linhasCabecalho_;
        for (int c = 1; c < Colunas(); ++c) {
            const int largura = columnWidth(c - 1) - 12;
            int n = 1;
            QString atual;
            for (const QString& palavra : modelo_->cabecalhos.value(c).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const QString junto = atual.isEmpty() ? palavra : atual + QLatin1Char(' ') + palavra;
                if (atual.isEmpty() || fm.horizontalAdvance(junto) <= largura) {
                    atual = junto;
                } else {
                    ++n;
                    atual = palavra;
                }
            }
            linhas = std::max(linhas, n);
        }
        horizontalHeader()->setFixedHeight(linhas * fm.lineSpacing() + 8);
    }
    // Column 0 as wide as asked, and as its widest title.
    int titulo = larguras_.empty() ? 70 : larguras_[0];
    const QFontMetrics fv = verticalHeader()->fontMetrics();
    const size_t n = std::min<size_t>(modelo_->linhas.size(), 2000);
    for (size_t r = 0; r < n; ++r) {
        const QStringList& linha = modelo_->linhas[r];
        if (!linha.isEmpty()) titulo = std::max(titulo, fv.horizontalAdvance(linha[0]) + 14);
    }
    if (!modelo_->linhas.empty() && !modelo_->linhas.back().isEmpty()) {
        titulo = std::max(titulo, fv.horizontalAdvance(modelo_->linhas.back()[0]) + 14);  // the longest number
    }
    // A fixed width keeps the title column from resizing as rows scroll into view.
    verticalHeader()->setFixedWidth(titulo);
    updateGeometries();  // the headings and the cells follow the heading column's new width
}

void TGrade::DefinirCores(const TSistema& sistema) {
    QPalette p = palette();
    // Data cells take their background from the palette and the headings take theirs from the
    // style sheet: a palette alone does not colour styled header sections.
    p.setColor(QPalette::Base, QColor::fromRgb(CorParaRgb(sistema.cCCTab)));
    p.setColor(QPalette::Text, QColor::fromRgb(CorParaRgb(sistema.cFTab)));
    setPalette(p);
    setStyleSheet(QStringLiteral("QHeaderView::section { background-color: %1; color: %2; border: none;"
                                 " border-right: 1px solid #808080; border-bottom: 1px solid #808080;"
                                 " padding: 1px 4px; }"
                                 "QTableCornerButton::section { background-color: %1; border: none;"
                                 " border-right: 1px solid #808080; border-bottom: 1px solid #808080; }")
                      .arg(Hex(sistema.cCFTab), Hex(sistema.cFTab)));
}

QString TGrade::Texto(int linha, int coluna) const {
    // Row 0 reads the headings directly, since the heading list already counts column 0; other
    // rows use model row linha - 1 with coluna unchanged.
    if (linha == 0) return modelo_->cabecalhos.value(coluna);
    return modelo_->Celula(linha - 1, coluna);
}

int TGrade::LarguraNecessaria() const {
    // The vertical header, the frame on both sides, room for a vertical scroll bar and 2 pixels,
    // plus every view column.
    int largura = verticalHeader()->width() + 2 * frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    for (int c = 0; c + 1 < Colunas(); ++c) largura += columnWidth(c);
    return largura;
}

// The model reports at least one row, so this result is at least 2.
int TGrade::Linhas() const { return modelo_->rowCount() + 1; }
int TGrade::Colunas() const { return static_cast<int>(modelo_->cabecalhos.size()); }

void TGrade::SelecionarCelula(int linha, int coluna) {
    // An index outside the model is invalid and the call does nothing.
    const QModelIndex i = modelo_->index(linha - 1, coluna - 1);
    if (!i.isValid()) return;
    // Setting the index that is already current emits no currentChanged, so the signal is emitted
    // here directly.
    if (currentIndex() == i) emit CelulaSelecionada(linha, coluna);
    else setCurrentIndex(i);  // reported by the selection model
}

void TGrade::mouseDoubleClickEvent(QMouseEvent* e) {
    // The signal is emitted before the base handler runs.
    emit DuploClique();
    QTableView::mouseDoubleClickEvent(e);
}

bool TGrade::eventFilter(QObject* objeto, QEvent* evento) {
    // Double clicks are reported from the header viewports; the event still goes on to the base
    // filter.
    if (evento->type() == QEvent::MouseButtonDblClick) emit DuploClique();
    return QTableView::eventFilter(objeto, evento);
}

}  // namespace qzt

#pragma once
// The string grids of the windows: a heading row and a heading column that
// stay in place while the data scrolls, over rows of texts. A table model
// holds the texts, so a grid of thousands of rows is filled in one step.
//
// Coordinates are those of a string grid: row 0 holds the column headings,
// column 0 the row titles, data cells start at (1, 1). An empty grid shows one
// blank data row, so it always has at least 2 rows.
#include <QTableView>
#include <string>
#include <vector>

#include "parametros/parametros.h"

namespace qzt {

class TModeloGrade;

class TGrade : public QTableView {
    Q_OBJECT
public:
    explicit TGrade(QWidget* pai = nullptr);

    // Every text blank, one blank data row; the column count stays.
    void Limpar();
    // Headings of columns 0..n-1 (the count of headings is the column count)
    // and the rows, each row's first text being its column 0. One model
    // reset; the selection is dropped.
    void Preencher(const std::vector<std::string>& cabecalhos, const std::vector<std::vector<std::string>>& linhas);
    // Width in pixels of each column, column 0 included; a column is never
    // narrower than its heading.
    void DefinirLarguras(const std::vector<int>& larguras);
    // Column headings over two (or `linhas`) lines, broken between words: a
    // column is then never narrower than its longest heading word (instead of
    // its heading). One line puts the headings back on a single line.
    void QuebrarCabecalhos(int linhas = 2);
    // Data cells in cCCTab, fixed cells in cCFTab, all text in cFTab.
    void DefinirCores(const TSistema& sistema);

    // The text at (linha, coluna) in grid coordinates ("" outside the grid).
    QString Texto(int linha, int coluna) const;
    // The width that shows every column without a horizontal scroll bar.
    int LarguraNecessaria() const;
    // Rows, the heading row included (at least 2), and columns, column 0 included.
    int Linhas() const;
    int Colunas() const;
    // Makes (linha, coluna) the current cell as a click on it does.
    void SelecionarCelula(int linha, int coluna);

signals:
    // A data cell was selected by the mouse (each press, even on the cell
    // already selected) or by the keyboard.
    void CelulaSelecionada(int linha, int coluna);
    // A double click anywhere on the grid: a cell, a heading, or below the
    // last row.
    void DuploClique();

protected:
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    TModeloGrade* modelo_;
    std::vector<int> larguras_;
    int linhasCabecalho_ = 1;
    void AjustarLarguras();
};

}  // namespace qzt

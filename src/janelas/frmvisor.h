#pragma once
// One crew's viewer (the daily window's tasks of a crew, the monthly window's
// duties of a crew): a title with the crew number, a grid of the crew's rows,
// its cost and "&Fechar". The grid is cleared when the viewer closes; the
// window grows to show every column of what it shows.
#include <QDialog>
#include <string>
#include <vector>

#include "app/execucao_janela.h"
#include "parametros/parametros.h"

class QLabel;

namespace qzt {

class TGrade;

class TFrmVisor : public QDialog {
public:
    // Every way of closing ends here; the grid is cleared.
    void done(int resultado) override;

protected:
    // `titulo` is the title without the crew number ("Tarefas da
    // tripulação"), `legenda` the caption before a crew is shown.
    TFrmVisor(QWidget* pai, const char* nome, const char* titulo, const char* legenda, const char* nomeGrade,
              const std::vector<std::string>& cabecalhos, const std::vector<int>& larguras, int largura,
              const TSistema& sistema);
    // Shows crew number `i`: its rows and its cost.
    void Mostrar(int i, const LinhasGrade& linhas, int64_t custo);

private:
    const char* titulo_;
    const std::vector<std::string>& cabecalhos_;
    int largura_;
    TGrade* grade_;
    QLabel* lblTitulo_;
    QLabel* lblFO_;
};

}  // namespace qzt

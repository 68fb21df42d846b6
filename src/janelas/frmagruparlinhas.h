#pragma once
// The line grouping dialog. It works on the line labels of the schedule it is
// given: opening it (and "<<") appends ".0" to every label and lists the
// lines; ">>" makes the selected lines the next group (1, 2, ... 9), renaming
// their labels at once; "Con&firmar" closes it accepted (the command then
// evaluates the schedule), "&Cancelar" or Escape closes it rejected, leaving
// the labels as they are.
//
// Groups remembered for the file the tasks came from are offered by
// "&Repetir grupos anteriores" (shown only when there are some): it starts
// again from no groups and forms them in their order, as ">>" would, leaving
// out the lines the schedule no longer has.
#include <QDialog>

#include "app/grupos_lembrados.h"
#include "base/mensagens.h"
#include "modelo/escdiaria.h"

class QListWidget;

namespace qzt {

inline constexpr const char* kMsgSelecionarLinhas = "Você deve selecionar as linhas desejadas primeiro!";

class TFrmAgruparLinhas : public QDialog {
public:
    TFrmAgruparLinhas(QWidget* pai, TEscDiaria& esc, PortaMensagens& porta, GruposDeLinhas oferecidos = {});

private:
    void Iniciar();
    void BBtnAgruparClick();
    void RepetirGrupos();

    GruposDeLinhas oferecidos_;

    TEscDiaria& esc_;
    PortaMensagens& porta_;
    QListWidget* lstBLinhas_;
    QListWidget* lstBLinGrup_;
    int inicioGrupo_ = 0;
    int proxGrupo_ = 1;
};

}  // namespace qzt

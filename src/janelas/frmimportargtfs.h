#pragma once
// "Escala diária" › "Importar GTFS...": the feed (a .zip archive or a folder),
// the service date, optional routes, the relief points and the garage
// minutes. "&Importar" imports the feed as a vehicle schedule read (the daily
// runs then use it as after "Ler programação de veículos") and lists the
// line numbers and relief points against the feed's routes and stops; "Salvar
// como .&vei" writes the imported schedule as a vehicle schedule file.
#include <QDialog>

#include "app/aplicacao.h"
#include "importacao/gtfs.h"

class QCalendarWidget;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace qzt {

class TFrmImportarGtfs : public QDialog {
public:
    TFrmImportarGtfs(QWidget* pai, TAplicacao& app);

    // The options as the controls stand.
    OpcoesGtfs Opcoes() const;
    // The schedule of the last successful import.
    const ProgramacaoImportada& Programacao() const { return prog_; }

private:
    void EscolherZip();
    void EscolherPasta();
    void Importar();
    void SalvarVei();

    TAplicacao& app_;
    ProgramacaoImportada prog_;
    QLineEdit* edtFeed_ = nullptr;
    QCalendarWidget* calData_ = nullptr;
    QLineEdit* edtRotas_ = nullptr;
    QComboBox* cmbPontos_ = nullptr;
    QSpinBox* spnSaida_ = nullptr;
    QSpinBox* spnRecolhida_ = nullptr;
    QPlainTextEdit* memResultado_ = nullptr;
    QPushButton* btnSalvarVei_ = nullptr;
};

}  // namespace qzt

#pragma once
// "Escala diária" › "Importar GTFS...": the feed (a .zip archive or a folder),
// the service date on a calendar that jumps to the feed's first day with
// service (the feed's period is shown beside it), the routes as a checklist
// (none checked: every route), the relief points, the garage minutes and the
// vehicle scheduling options. "&Importar" imports the feed as a vehicle
// schedule read (the daily runs then use it as after "Ler programação de
// veículos"), with a busy indicator while it runs, and lists the line numbers
// and relief points against the feed's routes and stops; "Salvar como .&vei"
// writes the imported schedule as a vehicle schedule file, suggesting a name
// with the feed and the date.
#include <QDialog>

#include "app/aplicacao.h"
#include "importacao/gtfs.h"

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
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
    // Reads the period and routes of the feed named in the path box.
    void LerFeed();
    void Importar();
    void SalvarVei();

    TAplicacao& app_;
    ProgramacaoImportada prog_;
    QString feedLido_;
    QLineEdit* edtFeed_ = nullptr;
    QCalendarWidget* calData_ = nullptr;
    QLabel* lblPeriodo_ = nullptr;
    QListWidget* lstRotas_ = nullptr;
    QComboBox* cmbPontos_ = nullptr;
    QSpinBox* spnRaio_ = nullptr;
    QSpinBox* spnSaida_ = nullptr;
    QSpinBox* spnRecolhida_ = nullptr;
    QComboBox* cmbBlocos_ = nullptr;
    QSpinBox* spnEsperaMinima_ = nullptr;
    QSpinBox* spnDeslocamentoMax_ = nullptr;
    QSpinBox* spnVelocidade_ = nullptr;
    QProgressBar* pgbOcupado_ = nullptr;
    QPlainTextEdit* memResultado_ = nullptr;
    QPushButton* btnSalvarVei_ = nullptr;
};

}  // namespace qzt

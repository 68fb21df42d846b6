#pragma once
// The daily schedule loading dialog: one file for working days, one for
// Saturdays, one for Sundays and holidays. Each file chosen is written at once
// into the path it was given, even when the dialog is then cancelled;
// "&Confirmar" closes it (accepted) only when the three were chosen here.
// The files are neither opened nor checked: the monthly run reads them.
#include <QDialog>
#include <filesystem>

#include "app/portas.h"
#include "base/mensagens.h"

class QLineEdit;

namespace qzt {

class TFrmLerEscDiarias : public QDialog {
public:
    TFrmLerEscDiarias(QWidget* pai, std::filesystem::path& arqEscDU, std::filesystem::path& arqEscDF,
                      std::filesystem::path& arqEscSab, PortaJanelas& janelas, PortaMensagens& porta);

private:
    // One file: its path, its edit box and whether it was chosen here.
    struct Escolha {
        std::filesystem::path* arquivo = nullptr;
        QLineEdit* edt = nullptr;
        bool escolheu = false;
    };
    void Escolher(Escolha& e);
    void BBtnConfirmarClick();

    PortaJanelas& janelas_;
    PortaMensagens& porta_;
    Escolha escolhaDU_, escolhaDF_, escolhaSab_;
};

}  // namespace qzt

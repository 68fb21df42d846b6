#pragma once
// The month definition dialog: the user picks the month on a calendar and
// marks its holidays by double clicks; "&Confirmar" builds the month structure
// from the three daily schedules and closes (accepted). The first holiday
// fixes the month of the others until "&Corrigir" clears them, and a month
// other than the holidays' is refused at "&Confirmar" (nothing is built).
// "&Cancelar" (or Escape) closes without building anything.
#include <QDialog>
#include <memory>
#include <vector>

#include "base/mensagens.h"
#include "modelo/escdiaria.h"
#include "modelo/estruturames.h"

class QCalendarWidget;
class QListWidget;

namespace qzt {

class TFrmMesEscMensal : public QDialog {
public:
    TFrmMesEscMensal(QWidget* pai, const TEscDiaria& escDU, const TEscDiaria& escDF, const TEscDiaria& escSab,
                     PortaMensagens& porta);

    // The month structure built by "&Confirmar"; absent until then.
    std::unique_ptr<TEstruturaMes> estMes;

private:
    void MntClrMesEscMDblClick();
    void BBtnOKClick();
    void BBtnCorrigirClick();

    const TEscDiaria& escDU_;
    const TEscDiaria& escDF_;
    const TEscDiaria& escSab_;
    PortaMensagens& porta_;
    QCalendarWidget* mntClrMesEscM_;
    QListWidget* lstBFeriados_;

    int32_t mesFer_ = 0;
    int32_t anoFer_ = 0;
    bool ferEscolhido_ = false;  // a first holiday fixed mesFer_ and anoFer_
    std::vector<int32_t> domingos_, feriados_, sabados_;
};

}  // namespace qzt

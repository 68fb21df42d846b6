#pragma once
// The default values dialog: five sheets that edit the standard values in the
// parameter files (annealing, daily and monthly parameters, daily and monthly
// weights). Every action works on a temporary object of its set, created from
// the set's file and freed at once; the working objects are never touched.
#include <QDialog>

#include "base/mensagens.h"

namespace qzt {

class TFrmAltValPad : public QDialog {
public:
    TFrmAltValPad(QWidget* pai, PortaMensagens& porta);
};

}  // namespace qzt

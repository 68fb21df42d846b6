#pragma once
// The splash window shown while the application starts: the splash picture on
// black, without border or caption bar, centred on the desktop.
#include <QWidget>

namespace qzt {

class TFrmSplash : public QWidget {
public:
    explicit TFrmSplash(QWidget* pai = nullptr);
    // Shows the window and paints it at once.
    void MostrarJa();
};

}  // namespace qzt

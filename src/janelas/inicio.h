#pragma once
// The start-up of the desktop application, up to the event loop.
#include <memory>

#include "base/mensagens.h"

namespace qzt {

class TFrmPrincipal;
class TFrmSplash;

// Shows `splash` and paints it, waits `msSplash` milliseconds without serving
// window events, creates the main window (so the messages of the parameter
// files appear over the splash), hides the splash and shows the main window
// maximised. The caller runs the event loop and keeps `splash` alive.
std::unique_ptr<TFrmPrincipal> Iniciar(TFrmSplash& splash, PortaMensagens& porta, int msSplash);

// The decimal separator of the user's regional settings, for the parameter
// files and the decimal boxes.
void DefinirSeparadorDoSistema();

// The toolkit's own dialogs (file dialogs, message box buttons) in Portuguese,
// like the rest of the interface, when the translation is installed.
void TraduzirDialogosPadrao();

}  // namespace qzt

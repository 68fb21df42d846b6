#pragma once
// The desktop's message port: the system beep when asked, then a modal message
// box of the message's kind with one OK button, titled with the application's
// title, over the window that is active at that moment.
#include "base/mensagens.h"

namespace qzt {

class PortaMensagensQt : public PortaMensagens {
public:
    void Mostrar(TipoMensagem tipo, const std::string& texto, bool bipe) override;
};

}  // namespace qzt

#include "base/mensagens.h"

#include <ostream>

namespace qzt {

std::vector<std::string> PortaGravadora::Textos() const {
    std::vector<std::string> t;
    t.reserve(registros.size());
    for (const auto& r : registros) t.push_back(r.texto);
    return t;
}

void PortaFluxo::Mostrar(TipoMensagem tipo, const std::string& texto, bool) {
    const char* rotulo = "informação";
    if (tipo == TipoMensagem::Erro) {
        rotulo = "erro";
        ++erros_;
    } else if (tipo == TipoMensagem::Aviso) {
        rotulo = "aviso";
    }
    saida_ << rotulo << ": " << texto << '\n' << std::flush;
}

}  // namespace qzt

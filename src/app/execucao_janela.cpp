/*
 * Decides whether a run window may close, offering to save a changed solution first; a failed save
 * keeps the window open.
 */
#include "app/execucao_janela.h"

namespace qzt {

bool PodeFechar(const DescricaoJanelaExecucao& d, bool alterada, PortaJanelas& janelas) {
    if (!alterada) return true;
    switch (janelas.Perguntar(d.perguntaSalvar)) {
        case Resposta::Sim: return d.salvarEsc();
        case Resposta::Nao: return true;
        case Resposta::Cancelar: break;
    }
    return false;
}

}  // namespace qzt

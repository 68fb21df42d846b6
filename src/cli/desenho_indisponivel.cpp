// The pictures in a build without Qt (QZT_GUI=OFF): the command is known, so
// a script gets a clear refusal rather than "comando desconhecido".
#include "cli/comandos.h"

namespace qzt::cli {

int ExecutarDesenhar(const Opcoes&, Contexto& ctx) {
    ctx.porta.Erro("O comando desenhar não está disponível nesta compilação (sem Qt).");
    return kFalha;
}

}  // namespace qzt::cli

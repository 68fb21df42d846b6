// Monthly auxiliary files: any bytes. A file that is accepted must give a
// roster that evaluates, writes its three files, and reads back the same.
#include <cstdlib>
#include <string>

#include "fuzz_comum.h"

#include "base/mensagens.h"
#include "modelo/arqescmensal.h"
#include "otimizacao/saem.h"
#include "resultados/resultadoem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace qzt;
    fuzz::PastaFuzz();
    const auto caminho = fuzz::GravarEntrada("entrada.aux", dados, n);
    PortaGravadora porta;
    TEscMensal esc;
    TEstruturaMes mes;
    if (!LerAux(esc, mes, caminho, porta)) return 0;
    TParQztEM par;
    par.Atribuir(660, 120, 720);
    TPesosEM pesos;
    pesos.Atribuir(10, 2, 50, 100, 100);
    Avaliar(esc, mes, par, pesos);
    MotivoSemMovimento(esc, mes);
    TSimAnn sa;
    TResultadoEM r;
    r.Calcular(esc, sa);
    r.TextoRelatorio(par, pesos, sa);
    TextoEscM(esc, mes);
    const std::string texto = TextoAux(esc, mes);
    const auto volta = fuzz::GravarEntrada("volta.aux", reinterpret_cast<const uint8_t*>(texto.data()), texto.size());
    TEscMensal esc2;
    TEstruturaMes mes2;
    if (!LerAux(esc2, mes2, volta, porta)) std::abort();
    if (TextoAux(esc2, mes2) != texto) std::abort();
    return 0;
}

// Parameter files and the defaults file: any bytes, read by every set.
#include "fuzz_comum.h"

#include "base/mensagens.h"
#include "parametros/parametros.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace qzt;
    fuzz::PastaFuzz();
    for (const char* nome : {"Arquivos/Pesos_ED.par", "Arquivos/Pesos_EM.par", "Arquivos/QZT_ED.par",
                             "Arquivos/QZT_EM.par", "Arquivos/SimAnn.par", "Arquivos/QZT.par", "Arquivos/QZT.dft"}) {
        fuzz::GravarEntrada(nome, dados, n);
    }
    PortaGravadora porta;
    TPesosED a(porta);
    TPesosEM b(porta);
    TParQztED c(porta);
    TParQztEM d(porta);
    TSimAnn e(porta);
    TSistema f(porta);
    a.LerDft(porta);
    b.LerDft(porta);
    c.LerDft(porta);
    d.LerDft(porta);
    e.LerDft(porta);
    f.LerDft(porta);
    return 0;
}

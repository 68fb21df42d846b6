// Parameter files and the defaults file: any bytes, read by every set from its
// own file and from QZT.dft. A failed read shows one message and changes
// nothing; a set read from QZT.dft is written to its file, and that file reads
// back to a set that writes the same bytes again.
#include <cstdlib>

#include "fuzz_comum.h"

#include "base/arquivos.h"
#include "base/mensagens.h"
#include "parametros/parametros.h"

namespace {

template <class Conj>
void Exercitar() {
    using namespace qzt;
    PortaGravadora porta;
    Conj conj(porta);
    if (porta.registros.size() > 1) std::abort();
    const Conj antes = conj;
    if (!conj.LerDft(porta)) {
        // Nothing changed: the set writes what it wrote before.
        if (porta.registros.empty()) std::abort();
        if (!antes.Gravar(porta)) std::abort();
        std::string a;
        LerArquivoInteiro(CaminhoArquivos(Conj::kDescricao.arquivo), a);
        if (!conj.Gravar(porta)) std::abort();
        std::string b;
        LerArquivoInteiro(CaminhoArquivos(Conj::kDescricao.arquivo), b);
        if (a != b) std::abort();
        return;
    }
    if (!conj.Gravar(porta)) std::abort();
    std::string escrito;
    LerArquivoInteiro(CaminhoArquivos(Conj::kDescricao.arquivo), escrito);
    Conj relido;
    if (!relido.LerPar(porta) || !relido.Gravar(porta)) std::abort();
    std::string reescrito;
    LerArquivoInteiro(CaminhoArquivos(Conj::kDescricao.arquivo), reescrito);
    if (reescrito != escrito) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace qzt;
    fuzz::PastaFuzz();
    for (const char* nome : {"Arquivos/Pesos_ED.par", "Arquivos/Pesos_EM.par", "Arquivos/QZT_ED.par",
                             "Arquivos/QZT_EM.par", "Arquivos/SimAnn.par", "Arquivos/QZT.par", "Arquivos/QZT.dft"}) {
        fuzz::GravarEntrada(nome, dados, n);
    }
    Exercitar<TPesosED>();
    Exercitar<TPesosEM>();
    Exercitar<TParQztED>();
    Exercitar<TParQztEM>();
    Exercitar<TSimAnn>();
    Exercitar<TSistema>();
    return 0;
}

// Monthly auxiliary files: any bytes. A file that is accepted must give a
// roster that evaluates, takes a short annealing run, writes its three files,
// and reads back the same.
#include <cstdlib>
#include <string>

#include "fuzz_comum.h"

#include "base/aleatorio.h"
#include "base/mensagens.h"
#include "modelo/arqescmensal.h"
#include "otimizacao/saem.h"
#include "resultados/resultadoem.h"

namespace {

class ObservadorMudo : public qzt::ObservadorSA {
public:
    void MostrarAtual(int64_t) override {}
    void MostrarMelhor(int64_t) override {}
    void MostrarFim(double, long double) override {}
};

}  // namespace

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
    if (MotivoSemMovimento(esc, mes).empty()) {
        // A short annealing run: the best roster it keeps, evaluated whole,
        // has the objective the run's incremental evaluation gave it.
        DefinirSemente(1);
        TSimAnn sa;
        sa.Atribuir(20, 0.5, 1, 0.4, 1, true, false);
        sa.Reiniciar();
        auto atual = CopiarEscala(esc);
        ObservadorMudo obs;
        ExecutarSAEM(sa, atual, mes, par, pesos, obs);
        const int64_t fObj = atual->fObj;
        Avaliar(*atual, mes, par, pesos);
        if (atual->fObj != fObj) std::abort();
    }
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

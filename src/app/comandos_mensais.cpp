// The monthly commands of the main window: the daily schedule loading dialog,
// the monthly run and the monthly load.
#include <utility>

#include "app/aplicacao.h"
#include "app/escmensal_janela.h"
#include "modelo/arqescmensal.h"
#include "modelo/escdiaria_arquivo.h"

namespace qzt {

namespace {

// Runs `fim` when the scope is left, however it is left.
template <class F>
class AoSairEM {
public:
    explicit AoSairEM(F fim) : fim_(std::move(fim)) {}
    ~AoSairEM() { fim_(); }
    AoSairEM(const AoSairEM&) = delete;
    AoSairEM& operator=(const AoSairEM&) = delete;

private:
    F fim_;
};

}  // namespace

void TAplicacao::LerEDiarias() {
    if (janelas.AbrirLerEscDiarias(arqEscDU, arqEscDF, arqEscSab)) escDiariasLidas = true;
}

void TAplicacao::ExecEM() {
    if (!escDiariasLidas) {
        mensagens.Aviso(kMsgEscDiariasNaoLidas);
        return;
    }
    AoSairEM fim([this] {
        LiberarEscala(escMensalAtual);
        LiberarMes(estMes);
        escDU.reset();
        escDF.reset();
        escSab.reset();
        escDiariasLidas = false;
        mesDefinido = false;
    });
    ExecutarEM();
}

void TAplicacao::ExecutarEM() {
    // Working day, Sunday and holiday, Saturday: a file that cannot be read
    // ends the command after the reader's message, the later ones unread.
    const std::pair<std::unique_ptr<TEscDiaria>*, const std::filesystem::path*> escalas[] = {
        {&escDU, &arqEscDU}, {&escDF, &arqEscDF}, {&escSab, &arqEscSab}};
    for (const auto& [esc, arquivo] : escalas) {
        *esc = std::make_unique<TEscDiaria>();
        if (!LerEscDiaria(**esc, *arquivo, mensagens)) return;
        AvaliarEscala(**esc, *parQztED, *pesosED);
    }
    if (!JornadasCompativeis(*escDU, *escDF, *escSab, mensagens)) return;

    estMes = janelas.AbrirMesEscMensal(*escDU, *escDF, *escSab);
    mesDefinido = estMes != nullptr;
    if (!mesDefinido) return;

    // A month without working-day duties gives a roster without crews, which
    // has no mean worked time: refused here with its message.
    escMensalAtual = CriarEscalaInicial(*estMes, mensagens);
    if (!escMensalAtual) return;
    Avaliar(*escMensalAtual, *estMes, *parQztEM, *pesosEM);
    janelas.AbrirEscMensal(escMensalAtual, *estMes, *parQztEM, *pesosEM, *simAnn, *sistema);
}

void TAplicacao::CarregEM() {
    mensagens.Aviso(kMsgAntesDeCarregarEM);
    int filtro = 1;
    const auto arquivo = janelas.EscolherArquivoAbrir(kFiltroAux, filtro);
    if (!arquivo) return;
    AoSairEM fim([this] {
        LiberarEscala(escMensalAtual);
        LiberarMes(estMes);
    });
    escMensalAtual = std::make_unique<TEscMensal>();
    estMes = std::make_unique<TEstruturaMes>();
    if (!LerAux(*escMensalAtual, *estMes, *arquivo, mensagens)) return;
    Avaliar(*escMensalAtual, *estMes, *parQztEM, *pesosEM);
    janelas.AbrirEscMensal(escMensalAtual, *estMes, *parQztEM, *pesosEM, *simAnn, *sistema);
}

}  // namespace qzt

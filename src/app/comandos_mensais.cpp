// The monthly commands of the main window: the daily schedule loading dialog,
// the monthly run and the monthly load.
#include <fstream>
#include <iterator>
#include <utility>

#include "app/aplicacao.h"
#include "app/escmensal_janela.h"
#include "base/ao_sair.h"
#include "modelo/arqescmensal.h"
#include "modelo/escdiaria_arquivo.h"

namespace qzt {

namespace {

// True when the file holds the month line of an auxiliary file ("MÊS:", in
// Windows-1252 or UTF-8); a file that cannot be read is left to the reader.
bool PareceAuxiliar(const std::filesystem::path& arquivo) {
    std::ifstream f(arquivo, std::ios::binary);
    if (!f) return true;
    const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return bytes.find("M\xCAS:") != std::string::npos || bytes.find("M\xC3\x8AS:") != std::string::npos;
}

}  // namespace

std::string MsgNaoEhAuxiliar(const std::filesystem::path& arquivo) {
    return "O arquivo \"" + arquivo.string() + "\" não é um arquivo auxiliar da escala mensal (.aux)!";
}

void TAplicacao::LerEDiarias() {
    if (janelas.AbrirLerEscDiarias(arqEscDU, arqEscDF, arqEscSab)) escDiariasLidas = true;
}

void TAplicacao::ExecEM() {
    if (!escDiariasLidas) {
        mensagens.Aviso(kMsgEscDiariasNaoLidas);
        return;
    }
    AoSair fim([this] {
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
    // Refused before the month is asked for: a working-day schedule without
    // crews gives a roster without crews.
    if (escDU->tripulacoes.empty()) {
        mensagens.Erro(kMsgDUSemJornadas);
        return;
    }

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
    AoSair fim([this] {
        LiberarEscala(escMensalAtual);
        LiberarMes(estMes);
    });
    // A daily schedule chosen by mistake is named as such, rather than
    // reported as an auxiliary file that ends too early.
    if (!PareceAuxiliar(*arquivo)) {
        mensagens.Erro(MsgNaoEhAuxiliar(*arquivo));
        return;
    }
    escMensalAtual = std::make_unique<TEscMensal>();
    estMes = std::make_unique<TEstruturaMes>();
    if (!LerAux(*escMensalAtual, *estMes, *arquivo, mensagens)) return;
    Avaliar(*escMensalAtual, *estMes, *parQztEM, *pesosEM);
    janelas.AbrirEscMensal(escMensalAtual, *estMes, *parQztEM, *pesosEM, *simAnn, *sistema);
}

}  // namespace qzt

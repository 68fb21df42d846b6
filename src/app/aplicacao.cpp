#include "app/aplicacao.h"

#include <exception>

namespace qzt {

TAplicacao::TAplicacao(PortaMensagens& mensagens_, PortaJanelas& janelas_)
    : mensagens(mensagens_), janelas(janelas_) {
    parQztED = std::make_unique<TParQztED>(mensagens);
    parQztEM = std::make_unique<TParQztEM>(mensagens);
    pesosED = std::make_unique<TPesosED>(mensagens);
    pesosEM = std::make_unique<TPesosEM>(mensagens);
    simAnn = std::make_unique<TSimAnn>(mensagens);
    sistema = std::make_unique<TSistema>(mensagens);
}

TAplicacao::~TAplicacao() {
    parQztED.reset();
    parQztEM.reset();
    pesosED.reset();
    pesosEM.reset();
    sistema.reset();
    simAnn.reset();
}

void TAplicacao::ParED() { janelas.AbrirParED(*parQztED); }
void TAplicacao::ParEM() { janelas.AbrirParEM(*parQztEM); }
void TAplicacao::PesED() { janelas.AbrirPesED(*pesosED); }
void TAplicacao::PesEM() { janelas.AbrirPesEM(*pesosEM); }
void TAplicacao::SimAnn() { janelas.AbrirSimAnn(*simAnn); }

void TAplicacao::Sistema() {
    janelas.AbrirSistema(*sistema);
    janelas.DefinirCorFundo(sistema->cFTPrinc);
}

void TAplicacao::AlterarPadrao() { janelas.AbrirAltValPad(); }
void TAplicacao::Sobre() { janelas.AbrirSobre(); }
void TAplicacao::Ajuda() { mensagens.Informacao(kRecursoIndisponivel); }

void TAplicacao::Indisponivel() { mensagens.Informacao(kRecursoIndisponivel); }

void TAplicacao::LerProgVei() { Indisponivel(); }
void TAplicacao::CarregED() { Indisponivel(); }
void TAplicacao::ExecED(char) { Indisponivel(); }

void TAplicacao::Executar(const std::function<void()>& comando) {
    try {
        comando();
    } catch (const std::exception& e) {
        mensagens.Erro(e.what());
    } catch (...) {
        mensagens.Erro("Erro inesperado!");
    }
}

}  // namespace qzt

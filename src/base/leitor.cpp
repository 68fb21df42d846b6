/*
 * Splits a decoded file into whitespace-separated words while counting lines: pos_ walks texto_,
 * linha_ rises at each '\n' passed, and linhaPalavra_ keeps the line of the last word taken. Abrir
 * must succeed first; it resets all three, so one reader can be reopened.
 */
#include "base/leitor.h"

#include "base/arquivos.h"
#include "base/tempo.h"
#include "base/texto.h"

namespace qzt {

bool LeitorPalavras::Abrir(const std::filesystem::path& caminho, FalhaLeitura* falha) {
    std::string bytes;
    // On failure texto_ and the counters keep their old values.
    if (!LerArquivoInteiro(caminho, bytes, falha)) return false;
    texto_ = DecodificarArquivo(bytes);
    pos_ = 0;
    linha_ = 1;
    linhaPalavra_ = 0;
    return true;
}

void LeitorPalavras::PularBrancos() {
    while (pos_ < texto_.size() && EhBranco(texto_[pos_])) {
        if (texto_[pos_] == '\n') ++linha_;
        ++pos_;
    }
}

bool LeitorPalavras::Palavra(std::string& w) {
    PularBrancos();
    if (pos_ >= texto_.size()) return false;
    const size_t ini = pos_;
    while (pos_ < texto_.size() && !EhBranco(texto_[pos_])) ++pos_;
    w.assign(texto_, ini, pos_ - ini);
    linhaPalavra_ = linha_;
    return true;
}

LeitorPalavras::Resultado LeitorPalavras::Inteiro(int32_t& v, std::string* palavra) {
    std::string w;
    if (!Palavra(w)) return Resultado::Fim;
    if (palavra) *palavra = w;
    // The word is handed back even when invalid, so the caller can quote it; Fim only when no word
    // is left.
    return TentarTextoParaInteiro(w, v) ? Resultado::Ok : Resultado::Invalido;
}

std::string LeitorPalavras::RestoDaLinha() {
    const size_t ini = pos_;
    while (pos_ < texto_.size() && texto_[pos_] != '\n') ++pos_;
    size_t fim = pos_;
    // A CR before the LF is dropped, so CR LF files give the same text; a last line without LF is
    // returned whole.
    if (fim > ini && texto_[fim - 1] == '\r') --fim;
    if (pos_ < texto_.size()) {
        ++pos_;
        ++linha_;
    }
    return texto_.substr(ini, fim - ini);
}

bool LeitorPalavras::NoFim() {
    PularBrancos();
    return pos_ >= texto_.size();
}

}  // namespace qzt

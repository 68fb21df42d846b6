#pragma once
// The word reader under every file reader of the system. A file is read whole
// and decoded (Windows-1252 or UTF-8, CR LF or LF); words are runs of
// characters other than blanks, tabs and line ends. Every operation detects
// the end of the text, so a reader built on it cannot loop there.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/arquivos.h"

namespace qzt {

class LeitorPalavras {
public:
    LeitorPalavras() = default;
    explicit LeitorPalavras(std::string textoUtf8) : texto_(std::move(textoUtf8)) {}

    // Reads and decodes the whole file; false when it cannot be opened or is
    // above kTamanhoMaximoEntrada (`falha`, when given, says which).
    bool Abrir(const std::filesystem::path& caminho, FalhaLeitura* falha = nullptr);

    // Next word into `w`; false (w untouched) when only white space is left.
    bool Palavra(std::string& w);

    // Next word, which must be a 32-bit decimal integer.
    enum class Resultado { Ok, Fim, Invalido };
    Resultado Inteiro(int32_t& v, std::string* palavra = nullptr);

    // Skips words up to and including the first one for which `igual` holds;
    // false when the text ends first.
    template <class Pred>
    bool PularAteQue(Pred igual) {
        std::string w;
        while (Palavra(w)) {
            if (igual(w)) return true;
        }
        return false;
    }
    bool PularAte(std::string_view palavra) {
        return PularAteQue([palavra](const std::string& w) { return w == palavra; });
    }

    // Skips the rest of the current line (after the last word read) and its
    // line end; returns the skipped text without the line end.
    std::string RestoDaLinha();

    // 1-based line of the last word read (0 before the first word).
    int Linha() const { return linhaPalavra_; }
    // Line where the reader stands now.
    int LinhaAtual() const { return linha_; }

    // True when nothing but white space is left.
    bool NoFim();

private:
    void PularBrancos();

    std::string texto_;
    size_t pos_ = 0;
    int linha_ = 1;
    int linhaPalavra_ = 0;
};

// True for the characters that separate words.
inline bool EhBranco(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// True when `s` begins with `prefixo`.
inline bool ComecaCom(std::string_view s, std::string_view prefixo) {
    return s.substr(0, prefixo.size()) == prefixo;
}

}  // namespace qzt

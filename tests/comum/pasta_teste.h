#pragma once
// A throw-away base folder for a test: Arquivos/ (optionally filled with the
// shipped parameter files) and Resultados/, made the process's base folder for
// the life of the object and removed afterwards.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace qzt::teste {

class PastaTeste {
public:
    explicit PastaTeste(bool comArquivosPadrao = true);
    ~PastaTeste();
    PastaTeste(const PastaTeste&) = delete;
    PastaTeste& operator=(const PastaTeste&) = delete;

    const std::filesystem::path& Raiz() const { return raiz_; }
    std::filesystem::path Arquivos() const { return raiz_ / "Arquivos"; }
    std::filesystem::path Resultados() const { return raiz_ / "Resultados"; }

    // Writes raw bytes to a file under the root.
    void Escrever(const std::filesystem::path& relativo, std::string_view bytes) const;

private:
    std::filesystem::path raiz_;
    std::filesystem::path anterior_;
};

// Whole content of a file as bytes ("" when it cannot be read).
std::string LerBytes(const std::filesystem::path& caminho);

// Path of a file of the project's shipped data folder (dados/...).
std::filesystem::path DadoFonte(std::string_view relativo);

// Runs `f` as a user other than root, who (unlike root) is bound by
// permission bits: when the tests run as root, in a child process that gives
// up root (user and group 65534, no supplementary groups) first. Returns what
// `f` returned: "" when all went as expected, otherwise what went wrong.
std::string ComoUsuarioComum(const std::function<std::string()>& f);

}  // namespace qzt::teste

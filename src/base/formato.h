#pragma once
// What every reader and writer of the system's files shares.
//
// Reading: the file is opened whole (a regular file of at most
// kTamanhoMaximoEntrada bytes), parsed into a fresh object and handed over
// only when the whole file was accepted. A parser refuses the file by
// throwing RecusaArquivo with the message the user sees, which names the file
// (and the line where it helps); the reader shows it once and changes
// nothing.
//
// Writing: a report is written under its fixed name in Resultados/ and then
// copied to the path the user chose. The files of one save (a report, or a
// report and its companion file) are written together: all of them get the
// new content or none do. A front end that cannot keep the work otherwise
// (the batch tool, whose run ends with the save) may ask that, when the fixed
// files cannot be written but the user chose a path, the user's files are
// still written and a warning says the fixed copy is missing, so that a
// read-only Resultados/ loses no run (GravarSemResultados).
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/arquivos.h"
#include "base/leitor.h"
#include "base/mensagens.h"

namespace qzt {

// A file refused by its parser; what() is the whole message shown.
class RecusaArquivo : public std::runtime_error {
public:
    explicit RecusaArquivo(const std::string& mensagem) : std::runtime_error(mensagem) {}
};

// Opens `caminho` into a word reader, parses it with analisar(leitor, novo)
// into a fresh `Objeto` and, when that returns, hands it over with
// entregar(std::move(novo)). False after one message, nothing handed over:
// `msgNaoAbre` when the file cannot be opened, MensagemArquivoGrande when it
// is above the limit, the refusal's text when the parser throws RecusaArquivo.
template <class Objeto, class Analisar, class Entregar>
bool LerArquivoFormato(const std::filesystem::path& caminho, const std::string& msgNaoAbre, PortaMensagens& porta,
                       Analisar&& analisar, Entregar&& entregar) {
    LeitorPalavras leitor;
    FalhaLeitura falha = FalhaLeitura::Nenhuma;
    if (!leitor.Abrir(caminho, &falha)) {
        porta.Erro(falha == FalhaLeitura::Grande ? MensagemArquivoGrande(caminho) : msgNaoAbre);
        return false;
    }
    Objeto novo{};
    try {
        analisar(leitor, novo);
    } catch (const RecusaArquivo& r) {
        porta.Erro(r.what());
        return false;
    }
    entregar(std::move(novo));
    return true;
}

// One file of a save.
struct ArquivoRelatorio {
    std::string bytes;                   // the content, as written
    std::string nome;                    // its fixed name under Resultados/
    std::filesystem::path destino;       // the user's path; empty: no copy
    std::string msgNaoAbre;              // shown when the fixed file cannot be written
    // The message shown when the copy fails, from the system's reason.
    std::function<std::string(const std::string& motivo)> msgCopia;
};

// Writes the fixed files of `arquivos` together, then copies every one that
// has a destination to it, together. False after one message when the fixed
// files cannot be written (nothing is copied), or when the copy fails (the
// user's files are then as they were). With GravarSemResultados(true), a
// fixed file that cannot be written while a destination was given: the
// destinations are written and a warning names the fixed file; true.
bool GravarECopiar(const std::vector<ArquivoRelatorio>& arquivos, PortaMensagens& porta);

// Whether the user's files are written when the fixed files cannot be
// (default: no, the save fails as a whole).
void GravarSemResultados(bool sim);

// The usual copy failure message: "Não foi possível copiar o arquivo <nome>
// para <destino>!".
std::function<std::string(const std::string&)> MensagemCopiaSimples(const std::string& nome,
                                                                      const std::filesystem::path& destino);

}  // namespace qzt

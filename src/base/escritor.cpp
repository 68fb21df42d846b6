/*
 * Collects a file's bytes in bytes_ as the operators are chained. Text is converted to
 * Windows-1252 before each '\n' gets its CR. Numbers are appended directly as ASCII digits. Gravar
 * hands the whole buffer to one atomic write.
 */
#include "base/escritor.h"

#include "base/arquivos.h"
#include "base/texto.h"

namespace qzt {

EscritorTexto& EscritorTexto::operator<<(std::string_view utf8) {
    const std::string cp = Utf8ParaWindows1252(utf8);
    for (char c : cp) {
        if (c == '\n') bytes_.push_back('\r');
        bytes_.push_back(c);
    }
    return *this;
}

EscritorTexto& EscritorTexto::operator<<(int32_t v) {
    bytes_ += std::to_string(v);
    return *this;
}

EscritorTexto& EscritorTexto::operator<<(int64_t v) {
    bytes_ += std::to_string(v);
    return *this;
}

bool EscritorTexto::Gravar(const std::filesystem::path& caminho, std::string* erro) const {
    return GravarArquivoAtomico(caminho, bytes_, erro);
}

}  // namespace qzt

/*
 * Escapes control characters and undecodable bytes in message text, and implements the recording
 * and stream ports. EscaparControles walks the text one UTF-8 sequence at a time and uses
 * SequenciaUtf8 to tell a valid sequence from a stray byte. The ports receive text already escaped
 * by the PortaMensagens helpers.
 */
#include "base/mensagens.h"

#include <cstdint>
#include <ostream>

namespace qzt {

namespace {

// Length of the valid UTF-8 sequence at s[i] (0 when it is not one).
size_t SequenciaUtf8(const std::string& s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    size_t n = 0;
    uint32_t cp = 0;
    if (c < 0x80) return 1;
    // Lead bytes 0xC0 and 0xC1 are excluded because they could only start an overlong two-byte
    // form; 0xF5 and above could only encode values past U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) { n = 2; cp = c & 0x1Fu; }
    else if (c >= 0xE0 && c <= 0xEF) { n = 3; cp = c & 0x0Fu; }
    else if (c >= 0xF0 && c <= 0xF4) { n = 4; cp = c & 0x07u; }
    else return 0;
    if (i + n > s.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i + k) & 0x3Fu);
    }
    if ((n == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF))) {
        return 0;
    }
    return n;
}

}  // namespace

std::string EscaparControles(const std::string& texto) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string r;
    r.reserve(texto.size());
    for (size_t i = 0; i < texto.size();) {
        const auto c = static_cast<unsigned char>(texto[i]);
        const size_t n = SequenciaUtf8(texto, i);
        if (n == 1 && (c >= 0x20 || c == '\n' || c == '\t') && c != 0x7F) {
            r += static_cast<char>(c);
        } else if (n == 1 || n == 0) {
            r += "\\x";
            r += kHex[c >> 4];
            r += kHex[c & 0xF];
        } else if (n == 2 && c == 0xC2 && static_cast<unsigned char>(texto[i + 1]) < 0xA0) {
            const auto d = static_cast<unsigned char>(texto[i + 1]);
            r += "\\u00";
            r += kHex[d >> 4];
            r += kHex[d & 0xF];
        } else {
            r.append(texto, i, n);
        }
        // An invalid byte advances by one, so the bytes after it are tried again as sequence
        // starts.
        i += n == 0 ? 1 : n;
    }
    return r;
}

std::vector<std::string> PortaGravadora::Textos() const {
    std::vector<std::string> t;
    t.reserve(registros.size());
    for (const auto& r : registros) t.push_back(r.texto);
    return t;
}

void PortaFluxo::Mostrar(TipoMensagem tipo, const std::string& texto, bool) {
    const char* rotulo = "informação";
    if (tipo == TipoMensagem::Erro) {
        rotulo = "erro";
        ++erros_;
    } else if (tipo == TipoMensagem::Aviso) {
        rotulo = "aviso";
    }
    saida_ << rotulo << ": " << texto << '\n' << std::flush;
}

}  // namespace qzt

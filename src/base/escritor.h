#pragma once
// Builds the bytes of a text file as the system writes them: Windows-1252 with
// CR LF line ends. The text is given in UTF-8 with '\n' line ends.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qzt {

class EscritorTexto {
public:
    EscritorTexto& operator<<(std::string_view utf8);
    EscritorTexto& operator<<(const char* utf8) { return *this << std::string_view(utf8); }
    EscritorTexto& operator<<(const std::string& utf8) { return *this << std::string_view(utf8); }
    EscritorTexto& operator<<(int32_t v);
    EscritorTexto& operator<<(int64_t v);
    EscritorTexto& operator<<(char c) { return *this << std::string_view(&c, 1); }

    // The encoded bytes written so far.
    const std::string& Bytes() const { return bytes_; }

    // Writes the bytes to `caminho` completely or not at all.
    bool Gravar(const std::filesystem::path& caminho, std::string* erro = nullptr) const;

private:
    std::string bytes_;
};

}  // namespace qzt

#pragma once
// The files of a GTFS feed, from a .zip archive or from a folder, read as byte
// streams so that the largest table (stop_times.txt) is never held whole.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace qzt {

// A feed that cannot be used: the message names the file (and, where it
// helps, the line and the column).
struct ErroFeed {
    std::string mensagem;
};

// A forward-only byte stream. Ler throws ErroFeed when the bytes cannot be read
// (a damaged archive member, an I/O error); 0 means the end.
class FonteBytes {
public:
    virtual ~FonteBytes() = default;
    virtual size_t Ler(char* destino, size_t n) = 0;
};

class FeedGtfs {
public:
    FeedGtfs();
    ~FeedGtfs();
    FeedGtfs(const FeedGtfs&) = delete;
    FeedGtfs& operator=(const FeedGtfs&) = delete;

    // Opens a .zip archive or a folder. Throws ErroFeed when the path does not
    // exist or is a file that is not a zip archive.
    void Abrir(const std::filesystem::path& caminho);

    // True when the feed holds the table `nome` ("trips.txt"). In an archive a
    // table may also stand in one subfolder, as some agencies pack them.
    bool Tem(const std::string& nome) const;

    // Opens a table for reading; throws ErroFeed when it is missing.
    std::unique_ptr<FonteBytes> AbrirTabela(const std::string& nome) const;

    // How the feed is named in messages.
    const std::string& Nome() const { return nome_; }

private:
    struct Zip;
    std::string nome_;
    std::filesystem::path pasta_;
    std::unique_ptr<Zip> zip_;
};

}  // namespace qzt

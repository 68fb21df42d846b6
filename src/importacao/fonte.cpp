/*
 * Gives byte streams over a feed's tables, whether the feed is a folder or a zip archive. Abrir
 * decides which it is. A folder is only remembered, while an archive is opened read-only and its
 * entry names are indexed once, mapping table name to entry index. Tem and AbrirTabela then
 * consult that map or the folder. Each returned stream owns its open file or archive member and
 * closes it when destroyed.
 */
#include "importacao/fonte.h"

#include <zip.h>

#include <cstdio>
#include <map>
#include <system_error>

namespace qzt {

namespace {

class FonteArquivo : public FonteBytes {
public:
    FonteArquivo(std::FILE* f, std::string nome) : f_(f), nome_(std::move(nome)) {}
    ~FonteArquivo() override { std::fclose(f_); }
    size_t Ler(char* destino, size_t n) override {
        const size_t lidos = std::fread(destino, 1, n, f_);
        // A short read without a stream error is the end of the file, returned as fewer bytes or
        // 0.
        if (lidos < n && std::ferror(f_)) throw ErroFeed{"O arquivo " + nome_ + " do feed GTFS não pode ser lido!"};
        return lidos;
    }

private:
    std::FILE* f_;
    std::string nome_;
};

class FonteMembroZip : public FonteBytes {
public:
    FonteMembroZip(zip_file_t* f, std::string nome) : f_(f), nome_(std::move(nome)) {}
    ~FonteMembroZip() override { zip_fclose(f_); }
    size_t Ler(char* destino, size_t n) override {
        const zip_int64_t lidos = zip_fread(f_, destino, n);
        // libzip returns a negative count when the member cannot be read.
        if (lidos < 0) {
            throw ErroFeed{"O arquivo " + nome_ + " do feed GTFS está danificado no arquivo zip (" +
                           zip_error_strerror(zip_file_get_error(f_)) + ")!"};
        }
        return static_cast<size_t>(lidos);
    }

private:
    zip_file_t* f_;
    std::string nome_;
};

}  // namespace

struct FeedGtfs::Zip {
    zip_t* arquivo = nullptr;
    std::map<std::string, zip_uint64_t> membros;  // table name -> index
    ~Zip() {
        // zip_discard closes the read-only archive without writing anything back.
        if (arquivo) zip_discard(arquivo);
    }
};

FeedGtfs::FeedGtfs() = default;
FeedGtfs::~FeedGtfs() = default;

void FeedGtfs::Abrir(const std::filesystem::path& caminho) {
    nome_ = caminho.string();
    std::error_code ec;
    // An error from this check reads as not a folder, and the next check decides.
    if (std::filesystem::is_directory(caminho, ec)) {
        pasta_ = caminho;
        return;
    }
    if (!std::filesystem::is_regular_file(caminho, ec)) {
        throw ErroFeed{"O feed GTFS " + nome_ + " não existe (nem arquivo .zip nem pasta)!"};
    }
    int erro = 0;
    zip_t* z = zip_open(nome_.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &erro);
    if (!z) {
        // Not a zip and an inconsistent archive get one plain message; any other code gets
        // libzip's text for it.
        if (erro == ZIP_ER_NOZIP || erro == ZIP_ER_INCONS) {
            throw ErroFeed{"O feed GTFS " + nome_ + " não é um arquivo zip válido nem uma pasta!"};
        }
        zip_error_t ze;
        zip_error_init_with_code(&ze, erro);
        std::string motivo = zip_error_strerror(&ze);
        zip_error_fini(&ze);
        throw ErroFeed{"O feed GTFS " + nome_ + " não pode ser aberto (" + motivo + ")!"};
    }
    zip_ = std::make_unique<Zip>();
    zip_->arquivo = z;
    const zip_int64_t n = zip_get_num_entries(z, 0);
    // Tables at the root win over tables in a subfolder; of the latter, the
    // first in the archive's order.
    std::map<std::string, zip_uint64_t> emSubpasta;
    for (zip_int64_t i = 0; i < n; ++i) {
        const char* nm = zip_get_name(z, static_cast<zip_uint64_t>(i), 0);
        if (!nm) continue;
        std::string s(nm);
        // Entries ending in '/' are folders, not tables.
        if (s.empty() || s.back() == '/') continue;
        const size_t barra = s.rfind('/');
        if (barra == std::string::npos) {
            zip_->membros.emplace(s, static_cast<zip_uint64_t>(i));
        } else if (s.find('/') == barra) {
            emSubpasta.emplace(s.substr(barra + 1), static_cast<zip_uint64_t>(i));
        }
    }
    // emplace keeps an existing key, so a root table is never replaced by one from a subfolder,
    // and within emSubpasta the first entry in archive order has already stayed.
    for (auto& [nm, i] : emSubpasta) zip_->membros.emplace(nm, i);
}

bool FeedGtfs::Tem(const std::string& nome) const {
    if (zip_) return zip_->membros.count(nome) > 0;
    std::error_code ec;
    return std::filesystem::is_regular_file(pasta_ / nome, ec);
}

std::unique_ptr<FonteBytes> FeedGtfs::AbrirTabela(const std::string& nome) const {
    if (zip_) {
        auto it = zip_->membros.find(nome);
        if (it == zip_->membros.end()) throw ErroFeed{"O feed GTFS " + nome_ + " não tem o arquivo " + nome + "!"};
        zip_file_t* f = zip_fopen_index(zip_->arquivo, it->second, 0);
        if (!f) {
            throw ErroFeed{"O arquivo " + nome + " do feed GTFS " + nome_ + " não pode ser lido (" +
                           zip_strerror(zip_->arquivo) + ")!"};
        }
        return std::make_unique<FonteMembroZip>(f, nome);
    }
    if (!Tem(nome)) throw ErroFeed{"O feed GTFS " + nome_ + " não tem o arquivo " + nome + "!"};
    // Binary mode passes CR bytes unchanged to the CSV reader, which does its own line counting.
    std::FILE* f = std::fopen((pasta_ / nome).string().c_str(), "rb");
    if (!f) throw ErroFeed{"O arquivo " + nome + " do feed GTFS " + nome_ + " não pode ser aberto!"};
    return std::make_unique<FonteArquivo>(f, nome);
}

}  // namespace qzt

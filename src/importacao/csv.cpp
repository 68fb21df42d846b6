/*
 * Reads a table's bytes through libcsv one physical line at a time and hands out the records it
 * completes. Proximo takes the next completed record or calls Encher, which reads 1 MiB blocks
 * from the source and passes each line to Alimentar. The parser's callbacks AoCampo and AoRegistro
 * only collect fields and records. Alimentar checks the size limits after each parse call returns
 * and throws there.
 */
#include "importacao/csv.h"

#include <csv.h>

#include <algorithm>
#include <cstring>

namespace qzt {

namespace {
constexpr size_t kTamanhoBuffer = 1 << 20;
}

LeitorCsv::Parser::Parser() : p(std::make_unique<csv_parser>()) {}

// csv_free runs only after csv_init succeeded, since a failed init leaves nothing to free.
LeitorCsv::Parser::~Parser() {
    if (iniciado) csv_free(p.get());
}

LeitorCsv::LeitorCsv(std::unique_ptr<FonteBytes> fonte, std::string nomeArquivo)
    : fonte_(std::move(fonte)), arquivo_(std::move(nomeArquivo)), buffer_(kTamanhoBuffer) {
    // CSV_STRICT_FINI makes csv_fini report a quote left open at the end.
    if (csv_init(parser_.p.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) throw ErroFeed{"Sem memória para ler " + arquivo_};
    parser_.iniciado = true;
    if (!Proximo()) throw ErroFeed{"O arquivo " + arquivo_ + " do feed GTFS está vazio (não tem nem o cabeçalho)!"};
    // The header is copied, not swapped, because campos_ is reused by the next Proximo.
    cabecalho_.assign(campos_.begin(), campos_.begin() + static_cast<long>(nCampos_));
}

LeitorCsv::~LeitorCsv() = default;

int LeitorCsv::Coluna(std::string_view nome) const {
    for (size_t i = 0; i < cabecalho_.size(); ++i) {
        if (cabecalho_[i] == nome) return static_cast<int>(i);
    }
    return -1;
}

int LeitorCsv::ColunaObrigatoria(std::string_view nome) const {
    const int c = Coluna(nome);
    if (c < 0) {
        throw ErroFeed{"O arquivo " + arquivo_ + " do feed GTFS não tem a coluna " + std::string(nome) +
                       " (linha 1, o cabeçalho)!"};
    }
    return c;
}

std::string LeitorCsv::Local(int coluna) const {
    std::string s = arquivo_ + ", linha " + std::to_string(linhaRegistro_);
    if (coluna >= 0) {
        s += ", coluna ";
        // A column beyond the header shows its 1-based number: coluna 7 with a five-name header
        // gives "coluna 8".
        s += static_cast<size_t>(coluna) < cabecalho_.size() ? cabecalho_[static_cast<size_t>(coluna)]
                                                             : std::to_string(coluna + 1);
    }
    return s;
}

// Called from the C parser: no exception may leave them; a field too long
// is noted and reported after the parse call returns.
void LeitorCsv::AoCampo(void* s, size_t n, void* dados) {
    auto* self = static_cast<LeitorCsv*>(dados);
    // A record's line is the line of its first field, so a quoted field that spans lines reports
    // where the record began.
    if (self->emCurso_.campos.empty()) self->emCurso_.linha = self->linhaAtual_;
    if (n > kCampoMaximoCsv) {
        self->campoLongo_ = true;
        // The field is kept empty so memory stays bounded until Alimentar throws.
        n = 0;
    }
    self->bytesRegistro_ += n + 16;  // each field costs a string, even an empty one
    self->emCurso_.campos.emplace_back(static_cast<const char*>(s), n);
}

void LeitorCsv::AoRegistro(int, void* dados) {
    auto* self = static_cast<LeitorCsv*>(dados);
    self->prontos_.push_back(std::move(self->emCurso_));
    self->emCurso_ = Pendente{};
    self->bytesRegistro_ = 0;
}

void LeitorCsv::Alimentar(const char* s, size_t n) {
    // csv_parse returns the bytes it took; fewer than n means a strict-mode error in this piece.
    const size_t feitos = csv_parse(parser_.p.get(), s, n, AoCampo, AoRegistro, this);
    if (feitos < n) {
        // Lines are fed one at a time: the quoting broke on this one.
        linhaRegistro_ = linhaAtual_;
        throw ErroFeed{"O feed GTFS tem um campo malformado (aspas) em " + Local(static_cast<int>(emCurso_.campos.size())) +
                       ": " + csv_strerror(csv_error(parser_.p.get())) + "!"};
    }
    // entry_pos is the length of the field the parser is still building, which AoCampo has not yet
    // received.
    if (parser_.p->entry_pos > kCampoMaximoCsv) campoLongo_ = true;
    if (campoLongo_) {
        linhaRegistro_ = prontos_.empty() ? (emCurso_.linha ? emCurso_.linha : linhaAtual_) : prontos_.back().linha;
        throw ErroFeed{"O feed GTFS tem um campo de mais de " + std::to_string(kCampoMaximoCsv / 1024) + " KiB em " +
                       Local(-1) + "!"};
    }
    if (bytesRegistro_ + parser_.p->entry_pos > kRegistroMaximoCsv) {
        linhaRegistro_ = emCurso_.linha ? emCurso_.linha : linhaAtual_;
        throw ErroFeed{"O feed GTFS tem um registro de mais de " + std::to_string(kRegistroMaximoCsv / (1024 * 1024)) +
                       " MiB em " + Local(-1) + " (uma linha longa demais, ou aspas abertas)!"};
    }
}

bool LeitorCsv::Encher() {
    prontos_.clear();
    proximoPronto_ = 0;
    while (prontos_.empty()) {
        if (ini_ == fim_) {
            if (fonteAcabou_) {
                // csv_fini runs once and completes a last record that has no line end; the next
                // pass with nothing pending returns false.
                if (finalizado_) return false;
                finalizado_ = true;
                if (csv_fini(parser_.p.get(), AoCampo, AoRegistro, this) != 0) {
                    linhaRegistro_ = emCurso_.linha ? emCurso_.linha : linhaAtual_;
                    throw ErroFeed{"O feed GTFS tem aspas abertas e não fechadas até o fim do arquivo em " +
                                   Local(static_cast<int>(emCurso_.campos.size())) + "!"};
                }
                continue;
            }
            fim_ = fonte_->Ler(buffer_.data(), buffer_.size());
            ini_ = 0;
            bytesTabela_ += fim_;
            if (bytesTabela_ > kTabelaMaximaCsv) {
                throw ErroFeed{"O arquivo " + arquivo_ + " do feed GTFS passa de " +
                               std::to_string(kTabelaMaximaCsv >> 30) + " GiB!"};
            }
            if (fim_ == 0) {
                fonteAcabou_ = true;
                continue;
            }
            if (primeiroBloco_) {
                primeiroBloco_ = false;
                // A UTF-8 byte order mark is skipped only at the start of the first block.
                if (fim_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) ini_ = 3;
            }
        }
        // One physical line at a time (in pieces of at most 64 KiB), so that
        // a record knows its line and a long one is stopped early.
        const char* p = buffer_.data() + ini_;
        const size_t resto = std::min<size_t>(fim_ - ini_, 64 * 1024);
        size_t n = 0;
        while (n < resto && p[n] != '\n' && p[n] != '\r') ++n;
        const bool fimDeLinha = n < resto;
        if (fimDeLinha) ++n;
        Alimentar(p, n);
        ini_ += n;
        if (fimDeLinha) {
            const char c = p[n - 1];
            if (c == '\r' || !(ultimoFoiCr_ && n == 1)) ++linhaAtual_;
            ultimoFoiCr_ = c == '\r';
        } else {
            ultimoFoiCr_ = false;
        }
    }
    return true;
}

bool LeitorCsv::Proximo() {
    // When Encher returns true, prontos_ holds at least one record from index 0.
    if (proximoPronto_ >= prontos_.size() && !Encher()) return false;
    Pendente& r = prontos_[proximoPronto_++];
    nCampos_ = r.campos.size();
    if (campos_.size() < nCampos_) campos_.resize(nCampos_);
    // Swapping hands over the strings without copying; campos_ only grows, and nCampos_ bounds the
    // current record.
    for (size_t i = 0; i < nCampos_; ++i) campos_[i].swap(r.campos[i]);
    linhaRegistro_ = r.linha;
    return true;
}

}  // namespace qzt

#include "importacao/csv.h"

#include <csv.h>

#include <cstring>

namespace qzt {

namespace {
constexpr size_t kTamanhoBuffer = 1 << 20;
}

LeitorCsv::LeitorCsv(std::unique_ptr<FonteBytes> fonte, std::string nomeArquivo)
    : fonte_(std::move(fonte)), arquivo_(std::move(nomeArquivo)), parser_(std::make_unique<csv_parser>()),
      buffer_(kTamanhoBuffer) {
    if (csv_init(parser_.get(), CSV_STRICT | CSV_STRICT_FINI) != 0) throw ErroFeed{"Sem memória para ler " + arquivo_};
    if (!Proximo()) throw ErroFeed{"O arquivo " + arquivo_ + " do feed GTFS está vazio (não tem nem o cabeçalho)!"};
    cabecalho_.assign(campos_.begin(), campos_.begin() + static_cast<long>(nCampos_));
}

LeitorCsv::~LeitorCsv() { csv_free(parser_.get()); }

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
        s += static_cast<size_t>(coluna) < cabecalho_.size() ? cabecalho_[static_cast<size_t>(coluna)]
                                                             : std::to_string(coluna + 1);
    }
    return s;
}

void LeitorCsv::AoCampo(void* s, size_t n, void* dados) {
    auto* self = static_cast<LeitorCsv*>(dados);
    if (self->emCurso_.campos.empty()) self->emCurso_.linha = self->linhaAtual_;
    self->emCurso_.campos.emplace_back(static_cast<const char*>(s), n);
}

void LeitorCsv::AoRegistro(int, void* dados) {
    auto* self = static_cast<LeitorCsv*>(dados);
    self->prontos_.push_back(std::move(self->emCurso_));
    self->emCurso_ = Pendente{};
}

void LeitorCsv::Alimentar(const char* s, size_t n) {
    const size_t feitos = csv_parse(parser_.get(), s, n, AoCampo, AoRegistro, this);
    if (feitos < n) {
        // Lines are fed one at a time: the quoting broke on this one.
        linhaRegistro_ = linhaAtual_;
        throw ErroFeed{"O feed GTFS tem um campo malformado (aspas) em " + Local(static_cast<int>(emCurso_.campos.size())) +
                       ": " + csv_strerror(csv_error(parser_.get())) + "!"};
    }
}

bool LeitorCsv::Encher() {
    prontos_.clear();
    proximoPronto_ = 0;
    while (prontos_.empty()) {
        if (ini_ == fim_) {
            if (fonteAcabou_) {
                if (finalizado_) return false;
                finalizado_ = true;
                if (csv_fini(parser_.get(), AoCampo, AoRegistro, this) != 0) {
                    linhaRegistro_ = emCurso_.linha ? emCurso_.linha : linhaAtual_;
                    throw ErroFeed{"O feed GTFS tem aspas abertas e não fechadas até o fim do arquivo em " +
                                   Local(static_cast<int>(emCurso_.campos.size())) + "!"};
                }
                continue;
            }
            fim_ = fonte_->Ler(buffer_.data(), buffer_.size());
            ini_ = 0;
            if (fim_ == 0) {
                fonteAcabou_ = true;
                continue;
            }
            if (primeiroBloco_) {
                primeiroBloco_ = false;
                if (fim_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) ini_ = 3;
            }
        }
        // One physical line at a time, so that a record knows its line.
        const char* p = buffer_.data() + ini_;
        const char* nl = static_cast<const char*>(std::memchr(p, '\n', fim_ - ini_));
        const size_t n = nl ? static_cast<size_t>(nl - p) + 1 : fim_ - ini_;
        Alimentar(p, n);
        ini_ += n;
        if (nl) ++linhaAtual_;
    }
    return true;
}

bool LeitorCsv::Proximo() {
    if (proximoPronto_ >= prontos_.size() && !Encher()) return false;
    Pendente& r = prontos_[proximoPronto_++];
    nCampos_ = r.campos.size();
    if (campos_.size() < nCampos_) campos_.resize(nCampos_);
    for (size_t i = 0; i < nCampos_; ++i) campos_[i].swap(r.campos[i]);
    linhaRegistro_ = r.linha;
    return true;
}

}  // namespace qzt

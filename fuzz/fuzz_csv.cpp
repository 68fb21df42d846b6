// CSV tables of a feed: any bytes are read record by record to the end, or
// refused with ErroFeed; nothing else may leave the reader (no crash, no
// other exception, no leak), and every record read stays within the caps.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "importacao/csv.h"

namespace {

// The input in pieces of a few bytes, as a damaged archive might give them.
class FonteMemoria : public qzt::FonteBytes {
public:
    FonteMemoria(const uint8_t* d, size_t n) : d_(d), n_(n) {}
    size_t Ler(char* destino, size_t n) override {
        const size_t k = std::min({n, n_ - pos_, size_t{7} + pos_ % 13});
        std::memcpy(destino, d_ + pos_, k);
        pos_ += k;
        return k;
    }

private:
    const uint8_t* d_;
    size_t n_, pos_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace qzt;
    try {
        LeitorCsv t(std::make_unique<FonteMemoria>(dados, n), "t.txt");
        const int c = t.Coluna("trip_id");
        int linha = 0;
        while (t.Proximo()) {
            if (t.Linha() < linha || t.Linha() < 2) std::abort();
            linha = t.Linha();
            if (t.Campo(c).size() > kCampoMaximoCsv) std::abort();
        }
    } catch (const ErroFeed& e) {
        if (e.mensagem.empty()) std::abort();
    }
    return 0;
}

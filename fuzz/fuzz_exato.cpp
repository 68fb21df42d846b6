// The exact daily method against brute force: pricing, enumeration and whole
// runs on small random schedules (see exato_diferencial.h). Any disagreement
// aborts, naming it.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "exato_diferencial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    const std::string falha = qzt::fuzz::VerificarExato(dados, n);
    if (!falha.empty()) {
        std::fprintf(stderr, "fuzz_exato: %s\n", falha.c_str());
        std::abort();
    }
    return 0;
}

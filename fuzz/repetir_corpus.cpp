// Replays every file of the corpus folders given on the command line through
// the fuzz target, so that ctest keeps every saved case (and every crash found
// once) as a regression test. Exit status 0 when all ran.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    int casos = 0;
    for (int i = 1; i < argc; ++i) {
        std::vector<fs::path> arquivos;
        if (fs::is_directory(argv[i])) {
            for (const auto& e : fs::recursive_directory_iterator(argv[i])) {
                if (e.is_regular_file()) arquivos.push_back(e.path());
            }
        } else {
            arquivos.emplace_back(argv[i]);
        }
        std::sort(arquivos.begin(), arquivos.end());
        for (const auto& a : arquivos) {
            std::ifstream f(a, std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++casos;
        }
    }
    std::printf("%d casos repetidos sem falha\n", casos);
    return casos > 0 ? 0 : 1;
}

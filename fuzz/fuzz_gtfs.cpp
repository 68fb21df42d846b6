// A whole feed from a folder: the input is cut at lines "=== name" into the
// tables of a folder (a table without its section is missing). The import
// either refuses with one message and hands nothing over, or gives a
// schedule in which every vehicle has records, times never run backwards,
// the fleet is no larger than the vehicle blocks, and the vehicle schedule
// reader takes the text (or refuses it with one message).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_comum.h"

#include "base/mensagens.h"
#include "importacao/escritavei.h"
#include "importacao/gtfs.h"
#include "modelo/progvei.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t n) {
    using namespace qzt;
    namespace fs = std::filesystem;
    const fs::path pasta = fuzz::PastaFuzz() / "feed";
    std::error_code ec;
    fs::remove_all(pasta, ec);
    fs::create_directories(pasta);
    const std::string texto(reinterpret_cast<const char*>(dados), n);
    size_t pos = 0;
    while ((pos = texto.find("=== ", pos)) != std::string::npos) {
        if (pos > 0 && texto[pos - 1] != '\n') {
            pos += 4;
            continue;
        }
        const size_t fimNome = texto.find('\n', pos);
        if (fimNome == std::string::npos) break;
        const std::string nome = texto.substr(pos + 4, fimNome - pos - 4);
        size_t fim = texto.find("\n=== ", fimNome);
        fim = fim == std::string::npos ? texto.size() : fim + 1;
        if (!nome.empty() && nome.size() < 40 && nome.find_first_of("/\\\0", 0, 3) == std::string::npos &&
            nome != "." && nome != "..") {
            std::ofstream(pasta / nome, std::ios::binary) << texto.substr(fimNome + 1, fim - fimNome - 1);
        }
        pos = fim;
    }
    for (const ModoBlocos modo : {ModoBlocos::Feed, ModoBlocos::Otimizar}) {
        OpcoesGtfs op;
        op.feed = pasta;
        op.data = "2024-03-05";
        op.blocos = modo;
        op.pontos = modo == ModoBlocos::Feed ? PontosRendicao::Terminais : PontosRendicao::TodosHorarios;
        op.esperaMinima = modo == ModoBlocos::Feed ? 0 : 3;
        PortaGravadora porta;
        ProgramacaoImportada prog;
        prog.viagens = -7;
        if (!ImportarGtfs(op, prog, porta)) {
            if (porta.registros.size() != 1 || prog.viagens != -7) std::abort();
            continue;
        }
        if (!porta.registros.empty() || prog.viagens < 1) std::abort();
        if (prog.frota < 1 || static_cast<size_t>(prog.frota) > prog.veiculos.size()) std::abort();
        for (const VeiculoVei& v : prog.veiculos) {
            if (v.registros.empty() || v.registros.back().marca != 0) std::abort();
            for (size_t k = 0; k < v.registros.size(); ++k) {
                const RegistroVei& r = v.registros[k];
                if (r.hFim < r.hIni || r.espera < 0) std::abort();
                if (k + 1 < v.registros.size() && v.registros[k + 1].hIni != r.hFim + r.espera) std::abort();
            }
        }
        TParQztED par;
        par.tTTrip = 5;
        TProgVei pv;
        PortaGravadora leitor;
        if (!MontarProgVei(prog, par, pv, leitor) && leitor.registros.size() != 1) std::abort();
    }
    return 0;
}

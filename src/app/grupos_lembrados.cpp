/*
 * Keeps the remembered line groups: Ler parses the per-user file into records keyed by a
 * normalised path of the file of tasks, GruposLembrados returns the record for one key, and
 * LembrarGrupos drops the old record, puts the new one first, trims the list and rewrites the file
 * whole through GravarArquivoAtomico. Chave is the key both sides compute, so that one file
 * reached by different spellings matches. GruposDaEscala derives groups from a daily schedule's
 * labels instead of the file.
 */
#include "app/grupos_lembrados.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "base/arquivos.h"
#include "modelo/grupos.h"

namespace qzt {

namespace {

// One parsed line of the file: the key and one field per group, empty fields kept so that
// positions stay group numbers.
struct Registro {
    std::string fonte;
    std::vector<std::string> campos;  // one per group, lines joined by ','
};

// Absolute, then weakly_canonical, so "./a.vei" and its full path give the same key; on any error
// the path is used as given.
std::string Chave(const std::filesystem::path& fonte) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(std::filesystem::absolute(fonte, ec), ec);
    if (ec) p = fonte;
    return p.string();
}

// Empty parts are kept: n separators always give n + 1 parts, so "a,,b" gives three and "" gives
// one empty part.
std::vector<std::string> Separar(const std::string& s, char sep) {
    std::vector<std::string> partes;
    size_t inicio = 0;
    for (;;) {
        const size_t fim = s.find(sep, inicio);
        partes.push_back(s.substr(inicio, fim == std::string::npos ? std::string::npos : fim - inicio));
        if (fim == std::string::npos) break;
        inicio = fim + 1;
    }
    return partes;
}

// A missing path or unreadable file gives no records; lines without a tab, with an empty key or
// with more than kMaxGrupos groups are skipped.
std::vector<Registro> Ler(const std::filesystem::path& arquivo) {
    std::vector<Registro> registros;
    std::string bytes;
    if (arquivo.empty() || !LerArquivoInteiro(arquivo, bytes)) return registros;
    std::istringstream in(bytes);
    std::string linha;
    while (std::getline(in, linha)) {
        // Strips the CR of files saved with CRLF line ends.
        if (!linha.empty() && linha.back() == '\r') linha.pop_back();
        if (linha.empty() || linha[0] == '#') continue;
        std::vector<std::string> campos = Separar(linha, '\t');
        if (campos.size() < 2 || campos[0].empty()) continue;
        Registro r{campos[0], {campos.begin() + 1, campos.end()}};
        if (r.campos.size() > static_cast<size_t>(kMaxGrupos)) continue;
        registros.push_back(std::move(r));
    }
    return registros;
}

}  // namespace

// Only a suffix of exactly one digit 1..9 after the last '.' counts: "101.2" puts LinhaDoRotulo's
// line in grupos[1] after resizing to two, while "101.0", "101.12" and "101." are ignored; a line
// already in its group is not added again.
GruposDeLinhas GruposDaEscala(const TEscDiaria& esc) {
    GruposDeLinhas grupos;
    auto anotar = [&grupos](const std::string& rotulo) {
        const size_t ponto = rotulo.rfind('.');
        if (ponto == std::string::npos || ponto + 1 >= rotulo.size()) return;
        const std::string sufixo = rotulo.substr(ponto + 1);
        if (sufixo.size() != 1 || sufixo[0] < '1' || sufixo[0] > '9') return;
        const size_t g = static_cast<size_t>(sufixo[0] - '0');
        if (grupos.size() < g) grupos.resize(g);
        const std::string linha = LinhaDoRotulo(rotulo);
        auto& lista = grupos[g - 1];
        if (std::find(lista.begin(), lista.end(), linha) == lista.end()) lista.push_back(linha);
    };
    for (const auto& trip : esc.tripulacoes) {
        for (const auto& t : trip->tarefas) {
            anotar(t->lIni);
            anotar(t->lFim);
        }
    }
    while (!grupos.empty() && grupos.back().empty()) grupos.pop_back();
    return grupos;
}

std::filesystem::path ArquivoGruposLembrados() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg) {
        return std::filesystem::path(xdg) / "qzt" / "grupos_linhas.txt";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / ".config" / "qzt" / "grupos_linhas.txt";
    }
    return {};
}

GruposDeLinhas GruposLembrados(const std::filesystem::path& arquivo, const std::filesystem::path& fonte) {
    const std::string chave = Chave(fonte);
    // The first matching record is used; LembrarGrupos keeps at most one per key.
    for (const Registro& r : Ler(arquivo)) {
        if (r.fonte != chave) continue;
        GruposDeLinhas grupos;
        for (const std::string& c : r.campos) {
            std::vector<std::string> linhas;
            for (std::string& l : Separar(c, ',')) {
                if (!l.empty()) linhas.push_back(std::move(l));
            }
            grupos.push_back(std::move(linhas));
        }
        while (!grupos.empty() && grupos.back().empty()) grupos.pop_back();
        return grupos;
    }
    return {};
}

bool LembrarGrupos(const std::filesystem::path& arquivo, const std::filesystem::path& fonte,
                   const GruposDeLinhas& grupos) {
    if (arquivo.empty()) return false;
    const std::string chave = Chave(fonte);
    // A key holding a tab or line end would break the line format, so it is refused.
    if (chave.find_first_of("\t\r\n") != std::string::npos) return false;
    std::vector<Registro> registros = Ler(arquivo);
    registros.erase(std::remove_if(registros.begin(), registros.end(),
                                   [&chave](const Registro& r) { return r.fonte == chave; }),
                    registros.end());
    Registro novo{chave, {}};
    bool algum = false;
    // Groups beyond kMaxGrupos are dropped; an empty group still writes an empty field, keeping
    // the later groups' numbers.
    for (size_t g = 0; g < grupos.size() && g < static_cast<size_t>(kMaxGrupos); ++g) {
        std::string campo;
        for (const std::string& l : grupos[g]) {
            if (l.empty() || l.find_first_of(",\t\r\n") != std::string::npos) continue;
            if (!campo.empty()) campo += ',';
            campo += l;
            algum = true;
        }
        novo.campos.push_back(std::move(campo));
    }
    // With no line written the old record is already gone, so the file of tasks is forgotten.
    if (algum) registros.insert(registros.begin(), std::move(novo));
    // The newest record is first, so trimming drops the oldest.
    if (registros.size() > kMaxFontesLembradas) registros.resize(kMaxFontesLembradas);

    std::string texto = "# QZT: grupos de linhas por arquivo de tarefas\n";
    for (const Registro& r : registros) {
        texto += r.fonte;
        for (const std::string& c : r.campos) texto += '\t' + c;
        texto += '\n';
    }
    std::error_code ec;
    // A failure here is left to GravarArquivoAtomico to report.
    std::filesystem::create_directories(arquivo.parent_path(), ec);
    return GravarArquivoAtomico(arquivo, texto);
}

}  // namespace qzt

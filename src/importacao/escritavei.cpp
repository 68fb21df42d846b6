/*
 * Builds the text of a vehicle schedule file from an imported schedule. GravarVei writes that text
 * to disk, and MontarProgVei runs it through the reader, so the file and the in-memory tasks come
 * from identical text. TextoLivre and Rotulo keep feed strings from breaking the reader's layout.
 * AvisoTarefasLongas inspects the tasks that MontarProgVei yields.
 */
#include "importacao/escritavei.h"

#include <algorithm>
#include <set>

#include "base/escritor.h"
#include "base/tempo.h"
#include "modelo/progvei.h"

namespace qzt {

namespace {

// Free text for the header: one line, and no word that the reader takes for
// a block header.
std::string TextoLivre(const std::string& s) {
    std::string r;
    r.reserve(s.size());
    // Control bytes become spaces, so a feed string cannot start a new line of the header.
    for (char c : s) r += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    size_t p = 0;
    while ((p = r.find("Linha", p)) != std::string::npos) {
        const bool ini = p == 0 || r[p - 1] == ' ';
        const bool fim = p + 5 == r.size() || r[p + 5] == ' ';
        // Only a whole word between spaces or the string's ends is changed: "Linha 5" becomes
        // "linha 5", while "Linhas" stays as it is.
        if (ini && fim) r[p] = 'l';
        p += 5;
    }
    return r;
}

// A block label: one word.
std::string Rotulo(const std::string& s) {
    std::string r;
    // Bytes up to and including space become '_', so "A 1" gives "A_1"; an empty label gives "-"
    // so the line still has a word.
    for (char c : s) r += static_cast<unsigned char>(c) <= 0x20 ? '_' : c;
    return r.empty() ? std::string("-") : r;
}

}  // namespace

std::string TextoVei(const ProgramacaoImportada& prog) {
    std::string s;
    s.reserve(prog.veiculos.size() * 600 + 4096);
    s += "Programação de veículos importada de um feed GTFS.\n";
    s += "Data de serviço: " + prog.data + ". Veículos: " + std::to_string(prog.veiculos.size()) +
         ". Viagens: " + std::to_string(prog.viagens) + ". Blocos do feed: " + std::to_string(prog.blocos) +
         ". Pontos de rendição: " + std::to_string(prog.pontos.size()) + "; garagem = ponto 0.\n";
    s += "Saída da garagem: " + std::to_string(prog.minutosSaida) + " min antes da primeira viagem; recolhida: " +
         std::to_string(prog.minutosRecolhida) + " min depois da última.\n";
    s += "Linhas (número = rota do feed: route_id, route_short_name, route_long_name):\n";
    for (const LinhaImportada& l : prog.linhas) {
        s += "  " + std::to_string(l.numero) + " = " + TextoLivre(l.routeId) + ", \"" + TextoLivre(l.nomeCurto) +
             "\", \"" + TextoLivre(l.nomeLongo) + "\"\n";
    }
    s += "Pontos de rendição (número = paradas do feed: stop_name, stop_id):\n";
    for (const PontoImportado& p : prog.pontos) {
        s += "  " + std::to_string(p.numero) + " = \"" + TextoLivre(p.nome) + "\":";
        for (const std::string& id : p.paradas) s += " " + TextoLivre(id);
        s += "\n";
    }
    int n = 0;
    for (const VeiculoVei& v : prog.veiculos) {
        // Vehicles are numbered from 1 in the order of prog.veiculos, and AvisoTarefasLongas maps
        // these numbers back to labels.
        s += "Veiculo: " + std::to_string(++n) + "\n";
        s += "Linha " + Rotulo(v.rotulo) + "\n";
        for (const RegistroVei& r : v.registros) s += LinhaRegistroVei(r);
        s += "----------------------------------------\n";
    }
    s += "FIM\n";
    return s;
}

std::string NomeVeiSugerido(const ProgramacaoImportada& prog) {
    std::string nome;
    for (char c : prog.feed) {
        const unsigned char u = static_cast<unsigned char>(c);
        // Control bytes, DEL and the characters that a Windows file name cannot hold become '_':
        // feed "x/y" gives "x_y".
        nome += u < 0x20 || u == 0x7F || std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos ? '_' : c;
    }
    if (nome.empty()) nome = "gtfs";
    return nome + "_" + prog.data + ".vei";
}

bool GravarVei(const ProgramacaoImportada& prog, const std::filesystem::path& caminho, PortaMensagens& porta) {
    EscritorTexto e;
    e << TextoVei(prog);
    std::string erro;
    if (!e.Gravar(caminho, &erro)) {
        porta.Erro("O arquivo da programação de veículos " + caminho.string() + " não pode ser gravado (" + erro + ")!");
        return false;
    }
    return true;
}

bool MontarProgVei(const ProgramacaoImportada& prog, const TParQztED& par, TProgVei& progVei, PortaMensagens& porta) {
    // The text goes through the same reader that a file does, so the tasks are exactly those that
    // reading the written file gives.
    return LerProgVeiTexto(progVei, par, TextoVei(prog), "(importada do feed GTFS)", porta);
}

std::string AvisoTarefasLongas(const ProgramacaoImportada& prog, const TProgVei& progVei, const TParQztED& par) {
    size_t n = 0;
    const TTarefa* maior = nullptr;
    // A set, so each vehicle is named once and in ascending number.
    std::set<int32_t> veiculos;
    for (const auto& t : progVei.tarefas) {
        const int32_t dur = t->hFim - t->hIni;
        // Only tasks strictly longer than tMT count; a task of exactly tMT minutes is not
        // reported.
        if (dur <= par.tMT) continue;
        ++n;
        veiculos.insert(t->nVei);
        if (!maior || dur > maior->hFim - maior->hIni) maior = t.get();
    }
    // With no long task maior stays null, so this return must come before maior is used.
    if (n == 0) return {};
    auto nome = [&](int32_t nVei) {
        std::string s = std::to_string(nVei);
        // The label is added only for numbers from 1 to the vehicle count, matching the numbering
        // in TextoVei.
        if (nVei >= 1 && static_cast<size_t>(nVei) <= prog.veiculos.size()) {
            s += " (" + prog.veiculos[static_cast<size_t>(nVei) - 1].rotulo + ")";
        }
        return s;
    };
    std::string s = std::to_string(n) + (n == 1 ? " tarefa passa" : " tarefas passam") + " de tMT (" +
                    std::to_string(par.tMT) + " min, o tempo máximo de trabalho); a mais longa tem " +
                    MinutosParaTexto(maior->hFim - maior->hIni) + ", no veículo " + nome(maior->nVei) +
                    ". Uma tarefa só termina onde o veículo fica parado por tTTrip (" + std::to_string(par.tTTrip) +
                    " min) ou mais no ponto onde ela começou, e " +
                    (veiculos.size() == 1 ? "este veículo nunca fica: veículo " : "estes veículos nunca ficam: veículos ");
    size_t k = 0;
    for (int32_t v : veiculos) {
        // At most ten vehicles are named: with 13, ten names are followed by " e mais 3".
        if (k == 10) {
            s += " e mais " + std::to_string(veiculos.size() - 10);
            break;
        }
        s += (k++ ? ", " : "") + nome(v);
    }
    s += ". Para cortá-las: mais pontos de rendição (todos os pontos de horário, ou um raio maior) ou uma espera "
         "mínima nos pontos.";
    return s;
}

}  // namespace qzt

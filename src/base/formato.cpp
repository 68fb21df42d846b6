/*
 * Saves reports in two atomic batches: first the fixed copies under Resultados/, then every user
 * destination that is not that same file. A process-wide flag, read through SemResultados(),
 * decides whether a failed first batch ends the save or only becomes a warning once the user's
 * copies are written.
 */
#include "base/formato.h"

namespace qzt {

namespace fs = std::filesystem;

namespace {

// A function-local static, so the flag is false, the all-or-nothing default, until a front end
// calls GravarSemResultados.
bool& SemResultados() {
    static bool sim = false;
    return sim;
}

}  // namespace

void GravarSemResultados(bool sim) { SemResultados() = sim; }

bool GravarECopiar(const std::vector<ArquivoRelatorio>& arquivos, PortaMensagens& porta) {
    if (arquivos.empty()) return true;
    // The fixed files.
    std::string msgFixo;
    std::string motivoFixo;
    {
        GravacaoAtomica fixos;
        for (const auto& a : arquivos) {
            if (!fixos.Preparar(CaminhoResultados(a.nome), a.bytes, &motivoFixo)) {
                msgFixo = a.msgNaoAbre;
                // Stops at the first file that cannot be prepared; leaving the block destroys
                // `fixos` unconfirmed, so no fixed file changes.
                break;
            }
        }
        // A failed confirm has already put back the replaced files; the first file's message is
        // used because the failing file is not known here.
        if (msgFixo.empty() && !fixos.Confirmar(&motivoFixo)) msgFixo = arquivos.front().msgNaoAbre;
    }
    std::vector<const ArquivoRelatorio*> copias;
    for (const auto& a : arquivos) {
        if (a.destino.empty()) continue;
        // The fixed file itself: already written.
        std::error_code ec;
        // The skip applies only after a successful fixed write, since only then is the destination
        // the file just written; exists guards equivalent against a destination not made yet.
        if (msgFixo.empty() && fs::exists(a.destino, ec) && fs::equivalent(CaminhoResultados(a.nome), a.destino, ec)) {
            continue;
        }
        copias.push_back(&a);
    }
    // With two destinations and the fixed write failed, the save fails here when the flag is off;
    // when it is on, both copies are written and a warning follows.
    if (!msgFixo.empty() && (copias.empty() || !SemResultados())) {
        porta.Erro(msgFixo);
        return false;
    }
    // The user's copies.
    {
        GravacaoAtomica usuario;
        std::string motivo;
        const ArquivoRelatorio* falhou = nullptr;
        for (const ArquivoRelatorio* a : copias) {
            if (!usuario.Preparar(a->destino, a->bytes, &motivo)) {
                falhou = a;
                break;
            }
        }
        if (!falhou && !usuario.Confirmar(&motivo)) falhou = copias.front();
        if (falhou) {
            // With the fixed file missing too, the first failure is the one
            // to tell.
            porta.Erro(msgFixo.empty() ? falhou->msgCopia(motivo) : msgFixo);
            return false;
        }
    }
    if (!msgFixo.empty()) {
        std::string escolhidos;
        // Builds the quoted, comma-separated list of paths the warning names.
        for (const ArquivoRelatorio* a : copias) {
            escolhidos += (escolhidos.empty() ? "\"" : ", \"") + a->destino.string() + "\"";
        }
        porta.Aviso(msgFixo + " (" + motivoFixo + ") A cópia em Resultados não foi gravada; " +
                    (copias.size() == 1 ? "o arquivo escolhido foi gravado: " : "os arquivos escolhidos foram gravados: ") +
                    escolhidos + ".");
    }
    return true;
}

std::function<std::string(const std::string&)> MensagemCopiaSimples(const std::string& nome,
                                                                      const fs::path& destino) {
    return [nome, destino](const std::string&) {
        return "Não foi possível copiar o arquivo " + nome + " para " + destino.string() + "!";
    };
}

}  // namespace qzt

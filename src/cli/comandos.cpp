/*
 * Implements the option lookups, seed and seconds formatting, and Ctrl+C handling of the batch
 * commands. The SIGINT handler only sets g_interrupcao. GuardaInterrupcao installs and restores
 * that handler around a run, and ProcessarEventos turns the flag into the run's stop request.
 */
#include "cli/comandos.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "base/datahora.h"

namespace qzt::cli {

const std::string* Opcoes::Valor(std::string_view nome) const {
    for (const auto& [n, v] : pares) {
        // Returns the first pair with that name as a pointer into pares, valid only while pares is
        // unchanged.
        if (n == nome) return &v;
    }
    return nullptr;
}

const std::string& Opcoes::Obrigatoria(std::string_view nome) const {
    const std::string* v = Valor(nome);
    if (!v) throw ErroUso("falta a opção " + std::string(nome));
    return *v;
}

std::vector<std::string> Opcoes::Valores(std::string_view nome) const {
    std::vector<std::string> r;
    for (const auto& [n, v] : pares) {
        if (n == nome) r.push_back(v);
    }
    return r;
}

uint64_t LerSemente(const std::string& texto) {
    // Digits only, so strtoull never sees a sign or a blank; a 20-digit value above the 64-bit
    // maximum is caught by ERANGE.
    const bool soDigitos = !texto.empty() && texto.size() <= 20 &&
                           texto.find_first_not_of("0123456789") == std::string::npos;
    errno = 0;
    const unsigned long long v = soDigitos ? std::strtoull(texto.c_str(), nullptr, 10) : 0;
    if (!soDigitos || errno == ERANGE) {
        throw ErroUso("a semente deve ser um inteiro sem sinal de até 64 bits: " + texto);
    }
    return static_cast<uint64_t>(v);
}

std::string TextoSegundos(double dias) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", dias > 0 ? dias * kSegundosPorDia : 0.0);
    return buf;
}

void ObservadorCli::InicioNivel(int64_t nivel, long double T, int64_t fCur, int64_t fBest, double tExecDias) {
    const double agora = AgoraDias();
    // ultimo_ starts at -1, so the first level always prints. With levels at 0.5 s and 1.2 s, only
    // the first prints, since 0.7 s is under a second.
    if (ultimo_ >= 0 && (agora - ultimo_) * kSegundosPorDia < 1.0) return;
    ultimo_ = agora;
    char temp[64];
    std::snprintf(temp, sizeof temp, "%.6Lg", T);
    erro_ << "nível " << nivel << ": temperatura " << temp << ", atual " << fCur << ", melhor " << fBest
          << ", tempo " << TextoDuracao(tExecDias) << "\n"
          << std::flush;
}

namespace {
volatile std::sig_atomic_t g_interrupcao = 0;

extern "C" void AoInterromper(int) {
    g_interrupcao = 1;
    // Restoring the default action makes a second Ctrl+C end the process at once.
    std::signal(SIGINT, SIG_DFL);
}
}  // namespace

void ObservadorCli::ProcessarEventos() {
    if (g_interrupcao && sa_) sa_->interromper = 1;
}

GuardaInterrupcao::GuardaInterrupcao() {
    g_interrupcao = 0;
    anterior_ = std::signal(SIGINT, AoInterromper);
}

GuardaInterrupcao::~GuardaInterrupcao() {
    std::signal(SIGINT, anterior_ == SIG_ERR ? SIG_DFL : anterior_);
}

bool GuardaInterrupcao::Pedida() { return g_interrupcao != 0; }

}  // namespace qzt::cli

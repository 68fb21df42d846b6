#include "app/execucao.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/datahora.h"
#include "base/texto.h"

namespace qzt {

std::string TextoTemperatura(long double t) {
    const double v = static_cast<double>(t);
    if (std::isnan(v)) return "NAN";
    if (std::isinf(v)) return v > 0 ? "INF" : "-INF";
    if (v == 0.0) return "0";
    // Rounded to 5 significant digits first, so the exponent is that of the
    // rounded value (99999.7 gives 1.0000e+05). Locale-independent.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 4);
    const std::string txt(buf, res.ptr);
    const size_t e = txt.find('e');
    const int expoente = std::atoi(txt.c_str() + e + 1);
    const bool negativo = txt[0] == '-';
    std::string digitos;
    for (size_t i = negativo ? 1 : 0; i < e; ++i) {
        if (txt[i] != '.') digitos.push_back(txt[i]);
    }
    while (digitos.size() > 1 && digitos.back() == '0') digitos.pop_back();

    const char separador = SeparadorDecimal();
    std::string r = negativo ? "-" : "";
    if (expoente >= -5 && expoente <= 4) {
        if (expoente < 0) {
            r += "0";
            r += separador;
            r.append(static_cast<size_t>(-expoente - 1), '0');
            r += digitos;
        } else {
            const size_t inteiros = static_cast<size_t>(expoente) + 1;
            if (digitos.size() <= inteiros) {
                r += digitos;
                r.append(inteiros - digitos.size(), '0');
            } else {
                r += digitos.substr(0, inteiros);
                r += separador;
                r += digitos.substr(inteiros);
            }
        }
    } else {
        r += digitos[0];
        if (digitos.size() > 1) {
            r += separador;
            r += digitos.substr(1);
        }
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", expoente < 0 ? '-' : '+', std::abs(expoente));
        r += exp;
    }
    return r;
}

std::string TextoTempoRestante(const TSimAnn& sa) {
    const long long resto = static_cast<long long>(sa.tMP) * 60 - static_cast<long long>(SegundosInteiros(sa.tExec));
    if (resto <= 0) return "00:00:00";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", resto / 3600, (resto / 60) % 60, resto % 60);
    return buf;
}

ResultadoExecucao ExecutarComReaquecimento(TSimAnn& sa, PortaMensagens& porta, PortaJanelas& janelas,
                                           const std::string& impedimento, const PassosExecucao& passos) {
    if (!sa.Verificar()) {
        porta.Erro(kMsgSimAnnInvalido);
        janelas.AbrirSimAnn(sa);
        return ResultadoExecucao::ParametrosInvalidos;
    }
    if (!impedimento.empty()) {
        porta.Aviso(impedimento);
        return ResultadoExecucao::Impedido;
    }
    for (;;) {
        if (passos.iniciar) passos.iniciar();
        passos.rodar();
        if (passos.terminar) passos.terminar();
        if (!OferecerReaquecimento(sa)) break;
        // The dialog answers either way; the run then starts again.
        if (passos.reaquecer) passos.reaquecer(sa);
        else sa.reaquecer = false;
    }
    return ResultadoExecucao::Executado;
}

bool LerTemperaturaReaquecimento(const std::string& texto, PortaMensagens& porta, double& t) {
    double v = 0;
    if (!TextoParaDecimal(texto, v)) {
        porta.Erro(kMsgTemperaturaReal, false);
        return false;
    }
    if (!(v > 0)) {
        porta.Aviso(kMsgTemperaturaPositiva);
        return false;
    }
    t = v;
    return true;
}

}  // namespace qzt

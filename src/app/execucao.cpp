/*
 * Formats the run window's temperature and the processing time left, drives the run-and-reheat
 * cycle of a run window, and reads the reheat temperature the user types.
 */
#include "app/execucao.h"

#include <cstdio>

#include "base/datahora.h"
#include "base/texto.h"

namespace qzt {

std::string TextoTemperatura(long double t) {
    return DecimalSignificativo(static_cast<double>(t), 5, SeparadorDecimal(), Expoente::SinalDoisDigitos);
}

std::string TextoTempoRestante(const TSimAnn& sa) {
    // tMP is in minutes, tExec is turned into whole seconds; e.g. tMP 90 with 4500 s used leaves
    // 5400 − 4500 = 900 s, shown as "00:15:00".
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
    // Always runs at least once; the loop ends only when OferecerReaquecimento declines, after
    // terminar has refreshed the window.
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
    // Written as !(v > 0) so that a NaN is refused too, which a test of v <= 0 would let through.
    if (!(v > 0)) {
        porta.Aviso(kMsgTemperaturaPositiva);
        return false;
    }
    t = v;
    return true;
}

}  // namespace qzt

#pragma once
// Daily schedules for the benchmarks: a synthetic vehicle schedule of about the
// requested number of tasks, read as the application reads it (tTTrip 5,
// sorted by duration), dealt at random to about one crew per seven tasks, with
// every line ungrouped, and evaluated.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "base/aleatorio.h"
#include "base/arquivos.h"
#include "base/mensagens.h"
#include "gerador/gerador_vei.h"
#include "modelo/escdiaria.h"
#include "modelo/grupos.h"
#include "modelo/progvei.h"

namespace qzt::bench {

// The shipped parameter values (QZT_ED.par, Pesos_ED.par) with nTrip set later.
inline TParQztED Parametros() {
    TParQztED p;
    p.Atribuir({{"tMEJ", 660}, {"nTrip", 150}, {"tTTrip", 5}, {"nMTDP", 20}, {"iTRA", 60}, {"sICRA", 30}, {"tMT", 600},
                {"tNT", 420}, {"tIDP", 120}});
    return p;
}

inline TPesosED Pesos() {
    TPesosED w;
    w.Atribuir({{"pFTEJ", 50}, {"pNTrip", 400}, {"pTO", 1}, {"pETTT", 50}, {"pHE", 2}, {"pTS", 100}, {"pTPPro", 300},
                {"pTPPer", 5}, {"pTLPro", 100}, {"pTLPer", 2}, {"pTVei", 10}, {"pETDP", 200}});
    return w;
}

// Vehicles of the generator's defaults make about seven tasks each.
inline std::unique_ptr<TEscDiaria> Instancia(int tarefasAlvo, TParQztED& par) {
    OpcoesGerador op;
    op.nVeiculos = std::max(2, (tarefasAlvo + 3) / 7);
    op.semente = 7;
    const ProgVeiGerada g = GerarProgVei(op);
    const std::filesystem::path arq =
        std::filesystem::temp_directory_path() / ("qzt_bench_" + std::to_string(tarefasAlvo) + ".vei");
    if (!GravarArquivoAtomico(arq, g.texto)) throw std::runtime_error("não foi possível gravar " + arq.string());
    TProgVei pv;
    PortaGravadora porta;
    if (!LerProgVei(pv, par, arq, porta)) throw std::runtime_error("leitura recusada: " + arq.string());
    std::filesystem::remove(arq);
    OrdenarPorDuracao(pv.tarefas);
    par.nTrip = std::max<int32_t>(2, static_cast<int32_t>(pv.tarefas.size()) / 7);
    RestaurarEstadoAleatorio(12345);
    auto esc = std::make_unique<TEscDiaria>();
    MontarEscalaInicial(*esc, pv, par, porta);
    SufixarGrupoZero(*esc);
    AvaliarEscala(*esc, par, Pesos());
    return esc;
}

}  // namespace qzt::bench

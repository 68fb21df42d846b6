#include "desenho/violacoes.h"

#include <algorithm>
#include <memory>

#include "base/tempo.h"

namespace qzt {

namespace {

// A crew of copies of some tasks of `trip`, evaluated.
TTripED Avaliada(const TTripED& trip, size_t de, size_t ate, const TParQztED& par, const TPesosED& pesos) {
    TTripED t;
    for (size_t i = de; i < ate; ++i) t.tarefas.push_back(std::make_unique<TTarefa>(*trip.tarefas[i]));
    AvaliarTripulacao(t, par, pesos);
    return t;
}

}  // namespace

std::vector<ViolacaoED> ViolacoesTripulacao(const TTripED& trip, const TParQztED& par, const TPesosED& pesos) {
    std::vector<ViolacaoED> v;
    const size_t n = trip.tarefas.size();
    if (n == 0) return v;
    const TTripED inteira = Avaliada(trip, 0, n, par, pesos);

    // Overlap and line changes are sums over the pairs of consecutive tasks:
    // the evaluation of the pair alone gives the pair's share.
    for (size_t i = 0; i + 1 < n; ++i) {
        const TTripED par2 = Avaliada(trip, i, i + 2, par, pesos);
        const TTarefa& a = *trip.tarefas[i];
        const TTarefa& b = *trip.tarefas[i + 1];
        const int32_t ini = std::min(a.hFim, b.hIni), fim = std::max(a.hFim, b.hIni);
        if (par2.tSobrep > 0) {
            v.push_back({TipoViolacao::Sobreposicao, static_cast<int32_t>(i), par2.tSobrep, ini, fim});
        }
        if (par2.nTLPro > 0) v.push_back({TipoViolacao::TrocaLinha, static_cast<int32_t>(i), 1, ini, fim});
    }

    // Relief-point changes depend on the whole duty (one change at the split
    // break may be allowed): every change is forbidden but the allowed one,
    // which is the first change whose removal leaves the crew's count of
    // forbidden changes as it is (with two changes at equally long breaks,
    // both removals lower it: then the first change at the break is taken).
    if (inteira.nTPPro > 0) {
        std::vector<size_t> trocas;
        for (size_t i = 0; i + 1 < n; ++i) {
            if (trip.tarefas[i]->pFim != trip.tarefas[i + 1]->pIni) trocas.push_back(i);
        }
        size_t permitida = n;  // none
        if (inteira.nTPPer > 0) {
            for (size_t i : trocas) {
                TTripED sem = Avaliada(trip, 0, n, par, pesos);
                sem.tarefas[i + 1]->pIni = sem.tarefas[i]->pFim;
                AvaliarTripulacao(sem, par, pesos);
                if (sem.nTPPro == inteira.nTPPro) {
                    permitida = i;
                    break;
                }
            }
            for (size_t j = 0; permitida == n && j < trocas.size(); ++j) {
                const size_t i = trocas[j];
                if (trip.tarefas[i + 1]->hIni - trip.tarefas[i]->hFim == inteira.intDP) permitida = i;
            }
            if (permitida == n && !trocas.empty()) permitida = trocas.front();
        }
        for (size_t i : trocas) {
            if (i == permitida) continue;
            const TTarefa& a = *trip.tarefas[i];
            const TTarefa& b = *trip.tarefas[i + 1];
            v.push_back({TipoViolacao::TrocaPonto, static_cast<int32_t>(i), 1, std::min(a.hFim, b.hIni),
                         std::max(a.hFim, b.hIni)});
        }
        std::stable_sort(v.begin(), v.end(),
                         [](const ViolacaoED& x, const ViolacaoED& y) { return x.tarefa < y.tarefa; });
    }

    // Work beyond tMT: the last stretch of the duty, up to the end of the
    // virtual task when there is one.
    const int32_t ultima = static_cast<int32_t>(n - 1);
    const int32_t fimJornada = std::max(trip.tarefas[n - 1]->hFim, inteira.hFimTV);
    const int32_t excesso = inteira.tTrab - par.tMT;
    if (excesso > 0) {
        v.push_back({TipoViolacao::Excesso, ultima, excesso, fimJornada - excesso, fimJornada});
    }
    // Rest lacking to the same duty on the next day, right after the duty.
    const int32_t falta = par.tMEJ - inteira.tEntreJorn;
    if (falta > 0) v.push_back({TipoViolacao::FaltaDescanso, ultima, falta, fimJornada, fimJornada + falta});
    return v;
}

std::string TextoViolacao(const ViolacaoED& v) {
    const std::string par = " entre as tarefas " + std::to_string(v.tarefa) + " e " + std::to_string(v.tarefa + 1);
    switch (v.tipo) {
        case TipoViolacao::Sobreposicao:
            return "Sobreposição de " + MinutosParaTexto(v.valor) + par;
        case TipoViolacao::TrocaPonto:
            return "Troca de ponto proibida" + par;
        case TipoViolacao::TrocaLinha:
            return "Troca de linha proibida" + par;
        case TipoViolacao::Excesso:
            return "Trabalho além do máximo: " + MinutosParaTexto(v.valor);
        case TipoViolacao::FaltaDescanso:
            return "Falta de descanso entre jornadas: " + MinutosParaTexto(v.valor);
    }
    return {};
}

int32_t FaltaDescansoEntreDias(const TTripEM& trip, int32_t k, const TEstruturaMes& estMes, const TParQztEM& par) {
    const size_t i = static_cast<size_t>(k);
    if (k < 0 || i + 1 >= trip.dias.size()) return 0;
    if (trip.dias[i].iJornada == -1 || trip.dias[i + 1].iJornada == -1) return 0;
    TTripEM dois;
    dois.dias = {trip.dias[i], trip.dias[i + 1]};
    Avaliar(dois, 0, estMes, par, TPesosEM());
    return dois.tEntreJorn;
}

}  // namespace qzt

#include "mensal/escalas_teste.h"

#include <sstream>

#include "base/mensagens.h"

namespace qzt::teste {

std::unique_ptr<TEscDiaria> EscalaDiaria(char tipo, const std::vector<DescTrip>& desc) {
    auto esc = std::make_unique<TEscDiaria>();
    esc->tipoDia = tipo;
    for (size_t i = 0; i < desc.size(); ++i) {
        const DescTrip& d = desc[i];
        auto t = std::make_unique<TTripED>();
        const int32_t n = d.nTarefas;
        const int32_t passo = (d.hFim - d.hIni) / (n > 0 ? n : 1);
        const auto c = static_cast<int32_t>(i);
        for (int32_t j = 0; j < n; ++j) {
            const int32_t ini = d.hIni + j * passo;
            const int32_t fim = j + 1 == n ? d.hFim : ini + passo;
            t->tarefas.push_back(std::make_unique<TTarefa>(ini, fim, std::to_string(100 + (c + j) % 7),
                                                           std::to_string(100 + (c + j + 1) % 7), c + 1 + j % 2,
                                                           c % 5 + 1, (c + j) % 5 + 1, j * 3));
        }
        t->tTrab = d.tTrab;
        t->hExtra = d.tTrab > 440 ? d.tTrab - 440 : 0;
        t->tOcioso = (d.hFim - d.hIni) - d.tTrab > 0 ? (d.hFim - d.hIni) - d.tTrab : 0;
        t->duplaPegada = d.dupla ? 1 : 0;
        t->hFimTV = d.hFimTV;
        t->nTarefas = n;
        esc->tripulacoes.push_back(std::move(t));
    }
    return esc;
}

std::unique_ptr<TEscDiaria> EscalaVariada(char tipo, int32_t n, int32_t semente) {
    std::vector<DescTrip> desc;
    uint32_t x = static_cast<uint32_t>(semente) * 2654435761u + 12345u;
    auto proximo = [&x](uint32_t m) {
        x = x * 1103515245u + 12345u;
        return static_cast<int32_t>((x >> 8) % m);
    };
    for (int32_t i = 0; i < n; ++i) {
        const int32_t ini = 240 + proximo(15 * 60);  // 04:00 .. 18:59
        const bool dupla = proximo(4) == 0;
        const int32_t dur = dupla ? 600 + proximo(240) : 360 + proximo(240);
        const int32_t tTrab = dupla ? dur - 180 - proximo(120) : dur - proximo(40);
        const int32_t hFimTV = (!dupla && proximo(5) == 0) ? ini + dur + 30 : 0;
        desc.push_back({ini, ini + dur, tTrab, dupla, hFimTV, 1 + proximo(4)});
    }
    return EscalaDiaria(tipo, desc);
}

std::unique_ptr<TEstruturaMes> MesVariado(int32_t mes, int32_t ano, const std::vector<int32_t>& feriados,
                                          int32_t nSab, int32_t nDF, int32_t semente) {
    auto du = EscalaVariada('U', nSab + nDF, semente);
    auto df = EscalaVariada('D', nDF, semente + 101);
    auto sab = EscalaVariada('S', nSab, semente + 202);
    auto est = std::make_unique<TEstruturaMes>(mes, ano);
    std::vector<int32_t> sabados, domingos;
    SabadosEDomingos(ano, mes, sabados, domingos);
    PortaGravadora porta;
    if (!est->Montar(*du, *df, *sab, sabados, domingos, feriados, DiasDoMes(ano, mes), porta)) return nullptr;
    return est;
}

std::string TextoDias(const std::vector<TDias>& dias) {
    std::string s;
    for (const TDias& d : dias) {
        if (!s.empty()) s += ' ';
        s += d.tipo;
        s += std::to_string(d.nDias);
    }
    return s;
}

std::unique_ptr<TEstruturaMes> MesManual(const std::string& periodos, const std::vector<DescJornada>& du,
                                         const std::vector<DescJornada>& df, const std::vector<DescJornada>& sab) {
    auto est = std::make_unique<TEstruturaMes>(3, 2003);
    std::istringstream in(periodos);
    std::string p;
    while (in >> p) est->dias.push_back(TDias{-1, p[0], std::stoi(p.substr(1))});
    auto encher = [](ListaJornadas& l, const std::vector<DescJornada>& js) {
        for (const auto& j : js) {
            l.push_back(std::make_unique<TJornada>(j.hIni, j.hFim, "1", "2", j.pegada, j.tTrab, 0, 1, 1, 0));
        }
    };
    encher(est->jornadasDU, du);
    encher(est->jornadasDF, df);
    encher(est->jornadasSab, sab);
    return est;
}

std::vector<TDias> Plano(const TEstruturaMes& est, const std::string& jornadas) {
    std::vector<TDias> plano = est.dias;
    std::istringstream in(jornadas);
    std::string j;
    for (TDias& d : plano) {
        in >> j;
        d.iJornada = j == "-" ? -1 : std::stoi(j);
    }
    return plano;
}

std::string TextoPlano(const std::vector<TDias>& dias) {
    std::string s;
    for (const TDias& d : dias) {
        if (!s.empty()) s += ' ';
        s += d.iJornada == -1 ? std::string("-") : std::to_string(d.iJornada);
    }
    return s;
}

}  // namespace qzt::teste

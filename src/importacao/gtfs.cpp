#include "importacao/gtfs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "base/tempo.h"
#include "importacao/csv.h"
#include "importacao/fonte.h"

namespace qzt {

namespace {

constexpr int32_t kSemTempo = INT32_MIN;
constexpr int32_t kHorasMaximas = 167;  // what the vehicle schedule reader accepts

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DiasDesde1970(int64_t a, int64_t m, int64_t d) {
    a -= m <= 2;
    const int64_t era = (a >= 0 ? a : a - 399) / 400;
    const int64_t aEra = a - era * 400;
    const int64_t dAno = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t dEra = aEra * 365 + aEra / 4 - aEra / 100 + dAno;
    return era * 146097 + dEra - 719468;
}

bool Digitos(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "AAAAMMDD" or "AAAA-MM-DD" into its parts; false when not a real date.
bool PartesData(std::string_view s, int& a, int& m, int& d) {
    std::string digitos;
    if (s.size() == 10 && s[4] == '-' && s[7] == '-') {
        digitos = std::string(s.substr(0, 4)) + std::string(s.substr(5, 2)) + std::string(s.substr(8, 2));
    } else if (s.size() == 8) {
        digitos = std::string(s);
    } else {
        return false;
    }
    if (!Digitos(digitos)) return false;
    a = std::stoi(digitos.substr(0, 4));
    m = std::stoi(digitos.substr(4, 2));
    d = std::stoi(digitos.substr(6, 2));
    if (m < 1 || m > 12 || d < 1) return false;
    static const int kDias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool bissexto = (a % 4 == 0 && a % 100 != 0) || a % 400 == 0;
    return d <= kDias[m - 1] + (m == 2 && bissexto ? 1 : 0);
}

// "H:MM:SS" (hours of one to three digits) into seconds; kSemTempo when empty.
bool Horario(std::string_view s, int32_t& segundos) {
    if (s.empty()) {
        segundos = kSemTempo;
        return true;
    }
    const size_t p1 = s.find(':');
    if (p1 == std::string_view::npos || p1 == 0 || p1 > 3) return false;
    const std::string_view h = s.substr(0, p1), resto = s.substr(p1 + 1);
    if (resto.size() != 5 || resto[2] != ':') return false;
    const std::string_view mm = resto.substr(0, 2), ss = resto.substr(3, 2);
    if (!Digitos(h) || !Digitos(mm) || !Digitos(ss)) return false;
    const int32_t hh = std::stoi(std::string(h)), mi = std::stoi(std::string(mm)), se = std::stoi(std::string(ss));
    if (mi > 59 || se > 59 || hh > kHorasMaximas) return false;
    segundos = hh * 3600 + mi * 60 + se;
    return true;
}

std::string HoraSegundos(int32_t s) {
    char b[32];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return b;
}

// Whole minutes of a time in seconds (seconds dropped).
int32_t Minutos(int32_t segundos) { return segundos / 60; }

double DistanciaMetros(double lat1, double lon1, double lat2, double lon2) {
    constexpr double kRaioTerra = 6371000.0, kGrau = 3.14159265358979323846 / 180.0;
    const double dLat = (lat2 - lat1) * kGrau, dLon = (lon2 - lon1) * kGrau;
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
                     std::cos(lat1 * kGrau) * std::cos(lat2 * kGrau) * std::sin(dLon / 2) * std::sin(dLon / 2);
    return 2 * kRaioTerra * std::asin(std::min(1.0, std::sqrt(a)));
}

struct UniaoBusca {
    std::vector<int> pai;
    explicit UniaoBusca(size_t n) : pai(n) { std::iota(pai.begin(), pai.end(), 0); }
    int Raiz(int x) {
        while (pai[static_cast<size_t>(x)] != x) x = pai[static_cast<size_t>(x)] = pai[static_cast<size_t>(pai[static_cast<size_t>(x)])];
        return x;
    }
    void Unir(int a, int b) {
        a = Raiz(a);
        b = Raiz(b);
        if (a != b) pai[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
    }
};

struct Rota {
    std::string id, curto, longo;
    int32_t linha = 0;
    bool escolhida = true;
};

struct Parada {
    std::string id, nome, pai;
    double lat = 0, lon = 0;
    bool temCoordenadas = false;
};

// A stop time kept for a trip: seconds, kSemTempo where the feed leaves it empty.
struct Horario_ {
    int32_t seq = 0;
    int32_t parada = 0;
    int32_t chegada = kSemTempo;
    int32_t partida = kSemTempo;
    bool pontoHorario = true;  // timepoint (or not marked otherwise)
};

struct Viagem {
    std::string id, bloco;
    int32_t rota = 0;
    int32_t linhaArquivo = 0;
    std::vector<Horario_> horarios;
    int32_t ini = 0, fim = 0;  // seconds
};

class Importador {
public:
    explicit Importador(const OpcoesGtfs& op) : op_(op) {}

    ProgramacaoImportada Importar() {
        int a = 0, m = 0, d = 0;
        if (!PartesData(op_.data, a, m, d)) {
            throw ErroFeed{"A data de serviço " + op_.data + " não é uma data válida (AAAA-MM-DD)!"};
        }
        char b[16];
        std::snprintf(b, sizeof b, "%04d%02d%02d", a, m, d);
        data_ = b;
        // 1970-01-01 was a Thursday; 0 = Monday.
        diaSemana_ = static_cast<int>(((DiasDesde1970(a, m, d) % 7) + 7 + 3) % 7);
        feed_.Abrir(op_.feed);
        r_.data = op_.data;
        r_.minutosSaida = op_.minutosSaida;
        r_.minutosRecolhida = op_.minutosRecolhida;
        LerServicos();
        LerRotas();
        LerViagens();
        LerParadas();
        LerHorarios();
        ExpandirFrequencias();
        MontarPontos();
        MontarVeiculos();
        return std::move(r_);
    }

private:
    std::unique_ptr<LeitorCsv> Tabela(const std::string& nome) {
        return std::make_unique<LeitorCsv>(feed_.AbrirTabela(nome), nome);
    }

    [[noreturn]] void Falha(const LeitorCsv& t, int coluna, const std::string& oque) {
        throw ErroFeed{"Feed GTFS " + feed_.Nome() + ": " + t.Local(coluna) + ": " + oque};
    }

    void LerServicos() {
        const bool temCal = feed_.Tem("calendar.txt"), temDatas = feed_.Tem("calendar_dates.txt");
        if (!temCal && !temDatas) {
            throw ErroFeed{"O feed GTFS " + feed_.Nome() +
                           " não tem calendar.txt nem calendar_dates.txt: não há como saber que serviços valem na data!"};
        }
        std::string menor = "99999999", maior = "00000000";
        if (temCal) {
            auto t = Tabela("calendar.txt");
            static const char* kDias[] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
            const int cServ = t->ColunaObrigatoria("service_id");
            const int cDia = t->ColunaObrigatoria(kDias[diaSemana_]);
            for (const char* dia : kDias) t->ColunaObrigatoria(dia);
            const int cIni = t->ColunaObrigatoria("start_date"), cFim = t->ColunaObrigatoria("end_date");
            while (t->Proximo()) {
                int a, m, d;
                const std::string ini(t->Campo(cIni)), fim(t->Campo(cFim));
                if (!PartesData(ini, a, m, d) || ini.size() != 8) Falha(*t, cIni, "'" + ini + "' não é uma data AAAAMMDD!");
                if (!PartesData(fim, a, m, d) || fim.size() != 8) Falha(*t, cFim, "'" + fim + "' não é uma data AAAAMMDD!");
                const std::string_view flag = t->Campo(cDia);
                if (flag != "0" && flag != "1") Falha(*t, cDia, "'" + std::string(flag) + "' não é 0 nem 1!");
                menor = std::min(menor, ini);
                maior = std::max(maior, fim);
                if (flag == "1" && ini <= data_ && data_ <= fim) servicos_.insert(std::string(t->Campo(cServ)));
            }
        }
        if (temDatas) {
            auto t = Tabela("calendar_dates.txt");
            const int cServ = t->ColunaObrigatoria("service_id"), cData = t->ColunaObrigatoria("date");
            const int cTipo = t->ColunaObrigatoria("exception_type");
            while (t->Proximo()) {
                int a, m, d;
                const std::string data(t->Campo(cData));
                if (!PartesData(data, a, m, d) || data.size() != 8) Falha(*t, cData, "'" + data + "' não é uma data AAAAMMDD!");
                const std::string_view tipo = t->Campo(cTipo);
                if (tipo != "1" && tipo != "2") Falha(*t, cTipo, "'" + std::string(tipo) + "' não é 1 nem 2!");
                menor = std::min(menor, data);
                maior = std::max(maior, data);
                if (data != data_) continue;
                if (tipo == "1") {
                    servicos_.insert(std::string(t->Campo(cServ)));
                } else {
                    servicos_.erase(std::string(t->Campo(cServ)));
                }
            }
        }
        if (servicos_.empty()) {
            std::string faixa;
            if (menor <= maior) {
                faixa = " (o calendário do feed vai de " + menor.substr(0, 4) + "-" + menor.substr(4, 2) + "-" +
                        menor.substr(6) + " a " + maior.substr(0, 4) + "-" + maior.substr(4, 2) + "-" + maior.substr(6) + ")";
            }
            throw ErroFeed{"O feed GTFS " + feed_.Nome() + " não tem serviço na data " + op_.data + faixa + "!"};
        }
    }

    void LerRotas() {
        auto t = Tabela("routes.txt");
        const int cId = t->ColunaObrigatoria("route_id");
        const int cCurto = t->Coluna("route_short_name"), cLongo = t->Coluna("route_long_name");
        int64_t maiorInteiro = 0;
        while (t->Proximo()) {
            Rota r;
            r.id = t->Campo(cId);
            r.curto = t->Campo(cCurto);
            r.longo = t->Campo(cLongo);
            if (r.id.empty()) Falha(*t, cId, "route_id vazio!");
            if (!rotaPorId_.emplace(r.id, static_cast<int32_t>(rotas_.size())).second) {
                Falha(*t, cId, "a rota " + r.id + " aparece duas vezes!");
            }
            if (Digitos(r.curto) && r.curto.size() <= 9 && std::stol(r.curto) >= 1) {
                r.linha = static_cast<int32_t>(std::stol(r.curto));
                maiorInteiro = std::max<int64_t>(maiorInteiro, r.linha);
            }
            rotas_.push_back(std::move(r));
        }
        std::vector<int32_t> semNumero;
        for (size_t i = 0; i < rotas_.size(); ++i) {
            if (rotas_[i].linha == 0) semNumero.push_back(static_cast<int32_t>(i));
        }
        std::sort(semNumero.begin(), semNumero.end(),
                  [&](int32_t a, int32_t b) { return rotas_[static_cast<size_t>(a)].id < rotas_[static_cast<size_t>(b)].id; });
        int64_t proximo = (maiorInteiro / 1000 + 1) * 1000 + 1;
        for (int32_t i : semNumero) rotas_[static_cast<size_t>(i)].linha = static_cast<int32_t>(proximo++);

        if (!op_.rotas.empty()) {
            for (auto& r : rotas_) r.escolhida = false;
            for (const std::string& pedida : op_.rotas) {
                bool achou = false;
                for (auto& r : rotas_) {
                    if (r.id == pedida || (!r.curto.empty() && r.curto == pedida)) r.escolhida = achou = true;
                }
                if (!achou) {
                    throw ErroFeed{"A rota " + pedida + " não existe no feed GTFS " + feed_.Nome() +
                                   " (nem como route_id nem como route_short_name em routes.txt)!"};
                }
            }
        }
    }

    void LerViagens() {
        auto t = Tabela("trips.txt");
        const int cRota = t->ColunaObrigatoria("route_id"), cServ = t->ColunaObrigatoria("service_id");
        const int cId = t->ColunaObrigatoria("trip_id"), cBloco = t->Coluna("block_id");
        if (cBloco < 0) {
            r_.avisos.push_back("O arquivo trips.txt do feed GTFS não tem a coluna block_id: os veículos não são "
                                "dados pelo feed; as viagens foram encadeadas pela regra das viagens sem bloco.");
        }
        std::unordered_set<std::string> ids;
        while (t->Proximo()) {
            std::string id(t->Campo(cId));
            if (id.empty()) Falha(*t, cId, "trip_id vazio!");
            if (!ids.insert(id).second) Falha(*t, cId, "a viagem " + id + " aparece duas vezes!");
            auto rota = rotaPorId_.find(std::string(t->Campo(cRota)));
            if (rota == rotaPorId_.end()) {
                Falha(*t, cRota, "a rota " + std::string(t->Campo(cRota)) + " não está em routes.txt!");
            }
            if (!servicos_.count(std::string(t->Campo(cServ)))) continue;
            if (!rotas_[static_cast<size_t>(rota->second)].escolhida) continue;
            Viagem v;
            v.id = std::move(id);
            v.bloco = t->Campo(cBloco);
            v.rota = rota->second;
            v.linhaArquivo = t->Linha();
            viagemPorId_.emplace(v.id, static_cast<int32_t>(viagens_.size()));
            viagens_.push_back(std::move(v));
        }
        if (viagens_.empty()) {
            throw ErroFeed{"O feed GTFS " + feed_.Nome() + " não tem serviço na data " + op_.data +
                           (op_.rotas.empty() ? std::string() : std::string(" nas rotas escolhidas")) +
                           ": nenhuma viagem de trips.txt roda nesse dia!"};
        }
    }

    void LerParadas() {
        auto t = Tabela("stops.txt");
        const int cId = t->ColunaObrigatoria("stop_id"), cNome = t->Coluna("stop_name");
        const int cLat = t->Coluna("stop_lat"), cLon = t->Coluna("stop_lon"), cPai = t->Coluna("parent_station");
        while (t->Proximo()) {
            Parada p;
            p.id = t->Campo(cId);
            if (p.id.empty()) Falha(*t, cId, "stop_id vazio!");
            p.nome = t->Campo(cNome);
            p.pai = t->Campo(cPai);
            const std::string lat(t->Campo(cLat)), lon(t->Campo(cLon));
            if (!lat.empty() || !lon.empty()) {
                char* fim = nullptr;
                p.lat = std::strtod(lat.c_str(), &fim);
                if (lat.empty() || *fim || !std::isfinite(p.lat) || std::fabs(p.lat) > 90) {
                    Falha(*t, cLat, "'" + lat + "' não é uma latitude!");
                }
                p.lon = std::strtod(lon.c_str(), &fim);
                if (lon.empty() || *fim || !std::isfinite(p.lon) || std::fabs(p.lon) > 180) {
                    Falha(*t, cLon, "'" + lon + "' não é uma longitude!");
                }
                p.temCoordenadas = true;
            }
            if (!paradaPorId_.emplace(p.id, static_cast<int32_t>(paradas_.size())).second) {
                Falha(*t, cId, "a parada " + p.id + " aparece duas vezes!");
            }
            paradas_.push_back(std::move(p));
        }
    }

    void LerHorarios() {
        auto t = Tabela("stop_times.txt");
        const int cViagem = t->ColunaObrigatoria("trip_id"), cParada = t->ColunaObrigatoria("stop_id");
        const int cSeq = t->ColunaObrigatoria("stop_sequence");
        const int cCheg = t->ColunaObrigatoria("arrival_time"), cPart = t->ColunaObrigatoria("departure_time");
        const int cPonto = t->Coluna("timepoint");
        const bool todos = op_.pontos == PontosRendicao::TodosHorarios;
        std::string chave;
        while (t->Proximo()) {
            chave.assign(t->Campo(cViagem));
            auto it = viagemPorId_.find(chave);
            if (it == viagemPorId_.end()) continue;  // another day's trip (unknown ones are not looked for)
            Horario_ h;
            const std::string_view seq = t->Campo(cSeq);
            if (!Digitos(seq) || seq.size() > 9) Falha(*t, cSeq, "'" + std::string(seq) + "' não é um número de sequência!");
            h.seq = std::stoi(std::string(seq));
            chave.assign(t->Campo(cParada));
            auto p = paradaPorId_.find(chave);
            if (p == paradaPorId_.end()) Falha(*t, cParada, "a parada " + chave + " não está em stops.txt!");
            h.parada = p->second;
            if (!Horario(t->Campo(cCheg), h.chegada)) {
                Falha(*t, cCheg, "'" + std::string(t->Campo(cCheg)) + "' não é um horário H:MM:SS (até 167 horas)!");
            }
            if (!Horario(t->Campo(cPart), h.partida)) {
                Falha(*t, cPart, "'" + std::string(t->Campo(cPart)) + "' não é um horário H:MM:SS (até 167 horas)!");
            }
            if (h.chegada == kSemTempo) h.chegada = h.partida;
            if (h.partida == kSemTempo) h.partida = h.chegada;
            h.pontoHorario = t->Campo(cPonto) != "0";
            Viagem& v = viagens_[static_cast<size_t>(it->second)];
            if (todos) {
                v.horarios.push_back(h);
                continue;
            }
            // Only the first and the last stop matter: keep the two ends.
            if (v.horarios.empty()) {
                v.horarios.push_back(h);
                v.horarios.push_back(h);
            } else if (h.seq < v.horarios[0].seq) {
                v.horarios[0] = h;
            } else if (h.seq > v.horarios[1].seq) {
                v.horarios[1] = h;
            } else if (h.seq == v.horarios[0].seq || h.seq == v.horarios[1].seq) {
                Falha(*t, cSeq, "a viagem " + v.id + " tem duas paradas com stop_sequence " + std::to_string(h.seq) + "!");
            }
        }
        for (Viagem& v : viagens_) {
            const std::string onde = "a viagem " + v.id + " (trips.txt, linha " + std::to_string(v.linhaArquivo) + ")";
            auto& hs = v.horarios;
            if (hs.empty()) throw ErroFeed{"Feed GTFS " + feed_.Nome() + ": " + onde + " não tem horários em stop_times.txt!"};
            std::sort(hs.begin(), hs.end(), [](const Horario_& a, const Horario_& b) { return a.seq < b.seq; });
            if (hs.size() < 2 || hs.front().seq == hs.back().seq) {
                throw ErroFeed{"Feed GTFS " + feed_.Nome() + ": " + onde + " tem uma só parada em stop_times.txt!"};
            }
            for (size_t i = 1; i < hs.size(); ++i) {
                if (hs[i].seq == hs[i - 1].seq) {
                    throw ErroFeed{"Feed GTFS " + feed_.Nome() + ": " + onde + " tem duas paradas com stop_sequence " +
                                   std::to_string(hs[i].seq) + " em stop_times.txt!"};
                }
            }
            if (hs.front().partida == kSemTempo || hs.back().chegada == kSemTempo) {
                throw ErroFeed{"Feed GTFS " + feed_.Nome() + ": " + onde + " não tem horário na " +
                               (hs.front().partida == kSemTempo ? "primeira" : "última") + " parada em stop_times.txt!"};
            }
            // Stops without times are skipped; the times kept must not run backwards.
            hs.erase(std::remove_if(hs.begin() + 1, hs.end() - 1, [](const Horario_& h) { return h.chegada == kSemTempo; }),
                     hs.end() - 1);
            int32_t antes = hs.front().partida;
            for (size_t i = 1; i < hs.size(); ++i) {
                if (hs[i].chegada < antes || hs[i].partida < hs[i].chegada) {
                    throw ErroFeed{"Feed GTFS " + feed_.Nome() + ": " + onde + " tem horários que voltam no tempo em stop_times.txt (stop_sequence " +
                                   std::to_string(hs[i].seq) + ", " + HoraSegundos(std::min(hs[i].chegada, hs[i].partida)) + " depois de " +
                                   HoraSegundos(antes) + ")!"};
                }
                antes = hs[i].partida;
            }
            if (op_.pontos == PontosRendicao::TodosHorarios) {
                hs.erase(std::remove_if(hs.begin() + 1, hs.end() - 1, [](const Horario_& h) { return !h.pontoHorario; }),
                         hs.end() - 1);
            }
            v.ini = hs.front().partida;
            v.fim = hs.back().chegada;
        }
    }

    // Trips given by frequencies.txt: the trip's stop times are a pattern
    // that runs from each start_time, every headway_secs, before end_time.
    // The pattern trip itself is replaced by its runs, which have no block.
    void ExpandirFrequencias() {
        if (!feed_.Tem("frequencies.txt")) return;
        auto t = Tabela("frequencies.txt");
        const int cViagem = t->ColunaObrigatoria("trip_id"), cIni = t->ColunaObrigatoria("start_time");
        const int cFim = t->ColunaObrigatoria("end_time"), cInt = t->ColunaObrigatoria("headway_secs");
        std::vector<char> modelo(viagens_.size(), 0);
        std::vector<Viagem> novas;
        std::string chave;
        while (t->Proximo()) {
            chave.assign(t->Campo(cViagem));
            auto it = viagemPorId_.find(chave);
            if (it == viagemPorId_.end()) continue;
            int32_t ini = 0, fim = 0;
            if (!Horario(t->Campo(cIni), ini) || ini == kSemTempo) {
                Falha(*t, cIni, "'" + std::string(t->Campo(cIni)) + "' não é um horário H:MM:SS (até 167 horas)!");
            }
            if (!Horario(t->Campo(cFim), fim) || fim == kSemTempo || fim < ini) {
                Falha(*t, cFim, "'" + std::string(t->Campo(cFim)) + "' não é um horário H:MM:SS depois de start_time!");
            }
            const std::string_view hw = t->Campo(cInt);
            if (!Digitos(hw) || hw.size() > 6 || std::stoi(std::string(hw)) == 0) {
                Falha(*t, cInt, "'" + std::string(hw) + "' não é um intervalo em segundos!");
            }
            const int32_t intervalo = std::stoi(std::string(hw));
            const size_t i = static_cast<size_t>(it->second);
            modelo[i] = 1;
            const Viagem& m = viagens_[i];
            for (int32_t h = ini; h < fim; h += intervalo) {
                if (novas.size() >= 2000000) Falha(*t, cInt, "frequencies.txt gera mais de 2 000 000 viagens!");
                Viagem c = m;
                const int32_t desloc = h - m.ini;
                c.id = m.id + "@" + HoraSegundos(h);
                c.bloco.clear();
                for (Horario_& x : c.horarios) {
                    x.chegada += desloc;
                    x.partida += desloc;
                }
                c.ini += desloc;
                c.fim += desloc;
                if (c.fim / 3600 > kHorasMaximas) Falha(*t, cFim, "a viagem passa de 167 horas!");
                novas.push_back(std::move(c));
            }
        }
        // A header-only table, or rows that name only other days' trips,
        // leave the day's trips as they are.
        const size_t nModelos = static_cast<size_t>(std::count(modelo.begin(), modelo.end(), 1));
        if (nModelos == 0) return;
        std::vector<Viagem> todas;
        todas.reserve(viagens_.size() - nModelos + novas.size());
        for (size_t i = 0; i < viagens_.size(); ++i) {
            if (!modelo[i]) todas.push_back(std::move(viagens_[i]));
        }
        r_.avisos.push_back(std::to_string(nModelos) + " viagens do dia são dadas por frequencies.txt; viraram " +
                            std::to_string(novas.size()) + " viagens, sem bloco.");
        for (Viagem& v : novas) todas.push_back(std::move(v));
        viagens_ = std::move(todas);
        viagemPorId_.clear();
        if (viagens_.empty()) {
            throw ErroFeed{"O feed GTFS " + feed_.Nome() + " não tem serviço na data " + op_.data +
                           ": as frequências de frequencies.txt não dão nenhuma viagem!"};
        }
    }

    void MontarPontos() {
        // The stops that are relief points, their groups, and the points in
        // the order of their smallest stop_id.
        std::vector<int32_t> usadas;
        {
            std::vector<char> marca(paradas_.size(), 0);
            for (const Viagem& v : viagens_) {
                for (const Horario_& h : v.horarios) {
                    if (!marca[static_cast<size_t>(h.parada)]) {
                        marca[static_cast<size_t>(h.parada)] = 1;
                        usadas.push_back(h.parada);
                    }
                }
            }
        }
        std::sort(usadas.begin(), usadas.end(),
                  [&](int32_t a, int32_t b) { return paradas_[static_cast<size_t>(a)].id < paradas_[static_cast<size_t>(b)].id; });
        UniaoBusca ub(usadas.size());
        // Stops of one station (parent_station, or the station itself) are one point.
        std::unordered_map<std::string, int> porEstacao;
        for (size_t i = 0; i < usadas.size(); ++i) {
            const Parada& p = paradas_[static_cast<size_t>(usadas[i])];
            auto [it, novo] = porEstacao.emplace(p.pai.empty() ? p.id : p.pai, static_cast<int>(i));
            if (!novo) ub.Unir(it->second, static_cast<int>(i));
        }
        if (op_.raioMetros > 0) {
            // A grid of cells a radius wide: close stops are in the same or a neighbouring cell.
            const double passoLat = op_.raioMetros / 111000.0;
            std::map<std::pair<int64_t, int64_t>, std::vector<int>> celulas;
            auto celula = [&](const Parada& p) {
                const double passoLon = passoLat / std::max(0.01, std::cos(p.lat * 3.14159265358979323846 / 180.0));
                return std::pair<int64_t, int64_t>(static_cast<int64_t>(std::floor(p.lat / passoLat)),
                                                   static_cast<int64_t>(std::floor(p.lon / passoLon)));
            };
            for (size_t i = 0; i < usadas.size(); ++i) {
                const Parada& p = paradas_[static_cast<size_t>(usadas[i])];
                if (p.temCoordenadas) celulas[celula(p)].push_back(static_cast<int>(i));
            }
            for (size_t i = 0; i < usadas.size(); ++i) {
                const Parada& p = paradas_[static_cast<size_t>(usadas[i])];
                if (!p.temCoordenadas) continue;
                const auto c = celula(p);
                for (int64_t da = -1; da <= 1; ++da) {
                    for (int64_t dl = -2; dl <= 2; ++dl) {
                        auto it = celulas.find({c.first + da, c.second + dl});
                        if (it == celulas.end()) continue;
                        for (int j : it->second) {
                            if (j <= static_cast<int>(i)) continue;
                            const Parada& q = paradas_[static_cast<size_t>(usadas[static_cast<size_t>(j)])];
                            if (DistanciaMetros(p.lat, p.lon, q.lat, q.lon) <= op_.raioMetros) ub.Unir(static_cast<int>(i), j);
                        }
                    }
                }
            }
        }
        pontoDaParada_.assign(paradas_.size(), 0);
        std::vector<int32_t> pontoDaRaiz(usadas.size(), 0);
        for (size_t i = 0; i < usadas.size(); ++i) {
            const int raiz = ub.Raiz(static_cast<int>(i));
            int32_t& pt = pontoDaRaiz[static_cast<size_t>(raiz)];
            const Parada& p = paradas_[static_cast<size_t>(usadas[i])];
            if (pt == 0) {
                PontoImportado novo;
                novo.numero = static_cast<int32_t>(r_.pontos.size()) + 1;
                novo.nome = p.nome;
                r_.pontos.push_back(std::move(novo));
                pt = static_cast<int32_t>(r_.pontos.size());
            }
            r_.pontos[static_cast<size_t>(pt - 1)].paradas.push_back(p.id);
            pontoDaParada_[static_cast<size_t>(usadas[i])] = pt;
        }
    }

    int32_t PontoIni(const Viagem& v) const { return pontoDaParada_[static_cast<size_t>(v.horarios.front().parada)]; }
    int32_t PontoFim(const Viagem& v) const { return pontoDaParada_[static_cast<size_t>(v.horarios.back().parada)]; }
    int32_t Linha(const Viagem& v) const { return rotas_[static_cast<size_t>(v.rota)].linha; }

    void MontarVeiculos() {
        // Blocks by block_id; trips without one are chained route by route.
        std::map<std::string, std::vector<int32_t>> blocos;
        std::map<int32_t, std::vector<int32_t>> semBloco;  // by route
        for (size_t i = 0; i < viagens_.size(); ++i) {
            const Viagem& v = viagens_[i];
            if (v.bloco.empty()) {
                semBloco[v.rota].push_back(static_cast<int32_t>(i));
            } else {
                blocos[v.bloco].push_back(static_cast<int32_t>(i));
            }
        }
        auto emOrdem = [&](std::vector<int32_t>& vs) {
            std::sort(vs.begin(), vs.end(), [&](int32_t a, int32_t b) {
                const Viagem &x = viagens_[static_cast<size_t>(a)], &y = viagens_[static_cast<size_t>(b)];
                if (x.ini != y.ini) return x.ini < y.ini;
                if (x.fim != y.fim) return x.fim < y.fim;
                return x.id < y.id;
            });
        };
        struct Cadeia {
            std::string rotulo;
            std::vector<int32_t> viagens;
        };
        std::vector<Cadeia> cadeias;
        for (auto& [bloco, vs] : blocos) {
            emOrdem(vs);
            for (size_t k = 1; k < vs.size(); ++k) {
                const Viagem &a = viagens_[static_cast<size_t>(vs[k - 1])], &b = viagens_[static_cast<size_t>(vs[k])];
                // Whole minutes: a few seconds of overlap, as rounded
                // timetables have, leave a layover of 0.
                if (Minutos(b.ini) < Minutos(a.fim)) {
                    throw ErroFeed{"Feed GTFS " + feed_.Nome() + ": no bloco " + bloco + ", a viagem " + b.id +
                                   " (trips.txt, linha " + std::to_string(b.linhaArquivo) + ") parte às " + HoraSegundos(b.ini) +
                                   ", antes de a viagem " + a.id + " (trips.txt, linha " + std::to_string(a.linhaArquivo) +
                                   ") chegar, às " + HoraSegundos(a.fim) + ": viagens sobrepostas no mesmo bloco!"};
                }
            }
            cadeias.push_back({bloco, std::move(vs)});
        }
        r_.blocos = static_cast<int32_t>(cadeias.size());
        int32_t nSemBloco = 0, nCadeiasSemBloco = 0;
        for (auto& [rota, vs] : semBloco) {
            emOrdem(vs);
            const size_t primeira = cadeias.size();
            for (int32_t iv : vs) {
                const Viagem& v = viagens_[static_cast<size_t>(iv)];
                ++nSemBloco;
                size_t melhor = SIZE_MAX;
                int32_t melhorFim = 0;
                for (size_t c = primeira; c < cadeias.size(); ++c) {
                    const Viagem& u = viagens_[static_cast<size_t>(cadeias[c].viagens.back())];
                    if (PontoFim(u) != PontoIni(v) || u.fim > v.ini) continue;
                    if (v.ini - u.fim > op_.esperaMaximaSemBloco * 60) continue;
                    if (melhor == SIZE_MAX || u.fim > melhorFim) {
                        melhor = c;
                        melhorFim = u.fim;
                    }
                }
                if (melhor == SIZE_MAX) {
                    ++nCadeiasSemBloco;
                    cadeias.push_back({"sem_bloco_" + rotas_[static_cast<size_t>(rota)].id + "_" +
                                           std::to_string(cadeias.size() - primeira + 1),
                                       {iv}});
                } else {
                    cadeias[melhor].viagens.push_back(iv);
                }
            }
        }
        if (nSemBloco > 0) {
            r_.avisos.push_back(std::to_string(nSemBloco) + " viagens do dia não têm block_id; foram encadeadas em " +
                                std::to_string(nCadeiasSemBloco) + " veículos: na mesma rota, em ordem de partida, cada viagem segue a que chegou ao seu ponto de partida até " +
                                std::to_string(op_.esperaMaximaSemBloco) + " minutos antes (a que chegou por último); sem uma assim, começa um veículo.");
        }
        // Vehicles in order of first departure; long gaps split a block.
        std::stable_sort(cadeias.begin(), cadeias.end(), [&](const Cadeia& a, const Cadeia& b) {
            return viagens_[static_cast<size_t>(a.viagens.front())].ini < viagens_[static_cast<size_t>(b.viagens.front())].ini;
        });
        std::vector<Cadeia> pedacos;
        for (Cadeia& c : cadeias) {
            Cadeia atual{c.rotulo, {}};
            int parte = 1;
            for (int32_t iv : c.viagens) {
                if (!atual.viagens.empty() && op_.intervaloGaragem > 0) {
                    const Viagem& u = viagens_[static_cast<size_t>(atual.viagens.back())];
                    if (Minutos(viagens_[static_cast<size_t>(iv)].ini) - Minutos(u.fim) >= op_.intervaloGaragem) {
                        pedacos.push_back(std::move(atual));
                        atual = Cadeia{c.rotulo + "/" + std::to_string(++parte), {}};
                    }
                }
                atual.viagens.push_back(iv);
            }
            pedacos.push_back(std::move(atual));
        }
        std::stable_sort(pedacos.begin(), pedacos.end(), [&](const Cadeia& a, const Cadeia& b) {
            return viagens_[static_cast<size_t>(a.viagens.front())].ini < viagens_[static_cast<size_t>(b.viagens.front())].ini;
        });
        std::set<int32_t> rotasDoDia;
        for (const Cadeia& c : pedacos) r_.veiculos.push_back(Veiculo(c.rotulo, c.viagens, rotasDoDia));
        for (int32_t rota : rotasDoDia) {
            const Rota& ro = rotas_[static_cast<size_t>(rota)];
            r_.linhas.push_back({ro.linha, ro.id, ro.curto, ro.longo});
        }
        std::sort(r_.linhas.begin(), r_.linhas.end(), [](const LinhaImportada& a, const LinhaImportada& b) {
            return a.numero != b.numero ? a.numero < b.numero : a.routeId < b.routeId;
        });
        r_.viagens = static_cast<int32_t>(viagens_.size());
    }

    VeiculoVei Veiculo(const std::string& rotulo, const std::vector<int32_t>& vs, std::set<int32_t>& rotas) {
        VeiculoVei vei;
        vei.rotulo = rotulo;
        auto& regs = vei.registros;
        const Viagem& primeira = viagens_[static_cast<size_t>(vs.front())];
        if (op_.minutosSaida > 0) {
            const int32_t h = Minutos(primeira.ini);
            regs.push_back({1, 0, h - op_.minutosSaida, PontoIni(primeira), h, 0, Linha(primeira)});
        }
        for (int32_t iv : vs) {
            const Viagem& v = viagens_[static_cast<size_t>(iv)];
            rotas.insert(v.rota);
            for (size_t k = 1; k < v.horarios.size(); ++k) {
                const Horario_ &a = v.horarios[k - 1], &b = v.horarios[k];
                regs.push_back({1, pontoDaParada_[static_cast<size_t>(a.parada)], Minutos(a.partida),
                                pontoDaParada_[static_cast<size_t>(b.parada)], Minutos(b.chegada), 0, Linha(v)});
            }
        }
        const Viagem& ultima = viagens_[static_cast<size_t>(vs.back())];
        if (op_.minutosRecolhida > 0) {
            const int32_t h = Minutos(ultima.fim);
            regs.push_back({1, PontoFim(ultima), h, 0, h + op_.minutosRecolhida, 0, Linha(ultima)});
        }
        for (size_t k = 0; k + 1 < regs.size(); ++k) regs[k].espera = regs[k + 1].hIni - regs[k].hFim;
        regs.back().espera = 0;
        regs.back().marca = 0;
        return vei;
    }

    const OpcoesGtfs& op_;
    FeedGtfs feed_;
    ProgramacaoImportada r_;
    std::string data_;
    int diaSemana_ = 0;
    std::unordered_set<std::string> servicos_;
    std::vector<Rota> rotas_;
    std::unordered_map<std::string, int32_t> rotaPorId_;
    std::vector<Viagem> viagens_;
    std::unordered_map<std::string, int32_t> viagemPorId_;
    std::vector<Parada> paradas_;
    std::unordered_map<std::string, int32_t> paradaPorId_;
    std::vector<int32_t> pontoDaParada_;
};

}  // namespace

bool DataValida(const std::string& data) {
    int a, m, d;
    return data.size() == 10 && PartesData(data, a, m, d);
}

bool ImportarGtfs(const OpcoesGtfs& opcoes, ProgramacaoImportada& destino, PortaMensagens& porta) {
    try {
        destino = Importador(opcoes).Importar();
        return true;
    } catch (const ErroFeed& e) {
        porta.Erro(e.mensagem);
        return false;
    } catch (const std::bad_alloc&) {
        porta.Erro("Memória insuficiente para importar o feed GTFS " + opcoes.feed.string() + "!");
        return false;
    }
}

}  // namespace qzt

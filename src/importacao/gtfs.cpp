/*
 * Imports one service day of a GTFS feed into a ProgramacaoImportada. Importador::Importar runs
 * fixed steps: it parses the date, opens the feed, checks its tables, reads the calendar to find
 * the day's services, then reads routes, trips (kept by service and chosen route), stops and stop
 * times, expands frequencies, groups the used stops into relief points, and builds vehicles from
 * the feed's blocks or from MontarFrota. Each step fills member tables and index maps that later
 * steps read. Every fault is thrown as ErroFeed, and ImportarGtfs and ResumirFeed turn it, or
 * std::bad_alloc, into a message and a false return.
 */
#include "importacao/gtfs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include "base/tempo.h"
#include "importacao/agrupamento.h"
#include "importacao/calendario.h"
#include "importacao/csv.h"
#include "importacao/frota.h"
#include "importacao/fonte.h"

namespace qzt {

namespace {

// True only for a non-empty run of ASCII digits, so signs, spaces and "" are rejected. Callers
// also cap the length at 9 or 6 digits, so the later stol/stoi cannot overflow.
bool Digitos(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Whole minutes of a time in seconds (seconds dropped).
int32_t Minutos(int32_t segundos) { return segundos / 60; }

// Builds one message from the feed name, the reader's location for the column and the text. Being
// [[noreturn]] lets value-returning lambdas such as `data` in LerCalendario call it with no return
// after it.
[[noreturn]] void FalhaTabela(const FeedGtfs& feed, const LeitorCsv& t, int coluna, const std::string& oque) {
    throw ErroFeed{"Feed GTFS " + feed.Nome() + ": " + t.Local(coluna) + ": " + oque};
}

// A folder or archive without the tables a feed must have is not a feed:
// one message lists everything missing.
void ExigirTabelas(const FeedGtfs& feed) {
    // Gathers every missing required table before failing, so a single error names all of them.
    std::vector<std::string> faltam;
    for (const char* t : {"routes.txt", "trips.txt", "stops.txt", "stop_times.txt"}) {
        if (!feed.Tem(t)) faltam.push_back(t);
    }
    // Either calendar file alone is enough; only having neither is an error.
    const bool semCalendario = !feed.Tem("calendar.txt") && !feed.Tem("calendar_dates.txt");
    if (faltam.empty() && !semCalendario) return;
    std::string s = "O caminho " + feed.Nome() + " não é um feed GTFS: não tem ";
    if (!faltam.empty()) {
        s += faltam.size() == 1 ? "o arquivo " : "os arquivos ";
        for (size_t k = 0; k < faltam.size(); ++k) {
            // Joins with ", " and puts " e " before the last name: three missing give "a, b e c".
            s += (k == 0 ? "" : k + 1 == faltam.size() ? " e " : ", ") + faltam[k];
        }
        // Links the file list to the calendar clause when both kinds are missing.
        if (semCalendario) s += ", nem ";
    }
    if (semCalendario) s += "calendar.txt nem calendar_dates.txt (não há como saber que serviços valem na data)";
    throw ErroFeed{s + "!"};
}

// The service calendar of the feed: calendar.txt and calendar_dates.txt
// (either may be missing, not both).
CalendarioServicos LerCalendario(const FeedGtfs& feed) {
    const bool temCal = feed.Tem("calendar.txt"), temDatas = feed.Tem("calendar_dates.txt");
    CalendarioServicos cal;
    // Turns a YYYYMMDD field into a day number through DiaGtfs. On failure FalhaTabela throws, so
    // *dia is only reached when parsing succeeded.
    auto data = [&](const LeitorCsv& t, int coluna) {
        const auto dia = DiaGtfs(t.Campo(coluna));
        if (!dia) FalhaTabela(feed, t, coluna, "'" + std::string(t.Campo(coluna)) + "' não é uma data AAAAMMDD!");
        return *dia;
    };
    if (temCal) {
        LeitorCsv t(feed.AbrirTabela("calendar.txt"), "calendar.txt");
        // Index k of kDias is index k of `dias`, so the weekly pattern starts with Monday.
        static const char* kDias[] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
        const int cServ = t.ColunaObrigatoria("service_id");
        int cDia[7];
        for (int k = 0; k < 7; ++k) cDia[k] = t.ColunaObrigatoria(kDias[k]);
        const int cIni = t.ColunaObrigatoria("start_date"), cFim = t.ColunaObrigatoria("end_date");
        while (t.Proximo()) {
            const int64_t ini = data(t, cIni), fim = data(t, cFim);
            std::array<bool, 7> dias{};
            for (int k = 0; k < 7; ++k) {
                const std::string_view flag = t.Campo(cDia[k]);
                // Only "0" or "1" is accepted; an empty flag also stops the import.
                if (flag != "0" && flag != "1") FalhaTabela(feed, t, cDia[k], "'" + std::string(flag) + "' não é 0 nem 1!");
                dias[static_cast<size_t>(k)] = flag == "1";
            }
            // Hands the calendar the service's weekly pattern and its start and end day.
            cal.Semanal(std::string(t.Campo(cServ)), dias, ini, fim);
        }
    }
    if (temDatas) {
        LeitorCsv t(feed.AbrirTabela("calendar_dates.txt"), "calendar_dates.txt");
        const int cServ = t.ColunaObrigatoria("service_id"), cData = t.ColunaObrigatoria("date");
        const int cTipo = t.ColunaObrigatoria("exception_type");
        while (t.Proximo()) {
            const int64_t dia = data(t, cData);
            const std::string_view tipo = t.Campo(cTipo);
            if (tipo != "1" && tipo != "2") FalhaTabela(feed, t, cTipo, "'" + std::string(tipo) + "' não é 1 nem 2!");
            // In GTFS exception_type 1 adds the service on that date and 2 removes it; Excecao
            // receives true for 1.
            cal.Excecao(std::string(t.Campo(cServ)), dia, tipo == "1");
        }
    }
    return cal;
}

// `linha` is the route's line number, taken from a numeric short name or assigned after the
// largest one. `escolhida` stays true for every route when no routes are requested.
struct Rota {
    std::string id, curto, longo;
    int32_t linha = 0;
    bool escolhida = true;
};

// `pai` is parent_station; MontarPontos groups stops by it when it is set.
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

// `ini` and `fim` are the seconds of the first departure and the last arrival, set at the end of
// LerHorarios. `linhaArquivo` only locates the trip in messages.
struct Viagem {
    std::string id, bloco;
    int32_t rota = 0;
    int32_t linhaArquivo = 0;
    std::vector<Horario_> horarios;
    int32_t ini = 0, fim = 0;  // seconds
};

// Single use: Importar moves r_ out, so a second call would start from a moved-from result.
class Importador {
public:
    explicit Importador(const OpcoesGtfs& op) : op_(op) {}

    ProgramacaoImportada Importar() {
        int a = 0, m = 0, d = 0;
        if (!PartesData(op_.data, a, m, d)) {
            throw ErroFeed{"A data de serviço " + op_.data + " não é uma data válida (AAAA-MM-DD)!"};
        }
        // Day number of the service date, used by LerServicos to pick the services that run.
        dia_ = DiaDaData(a, m, d);
        feed_.Abrir(op_.feed);
        ExigirTabelas(feed_);
        r_.data = op_.data;
        {
            // The feed label drops a trailing separator (empty filename means use the parent) and
            // the .zip extension: "/dados/sp.zip" and "/dados/sp/" both give "sp".
            std::filesystem::path p = op_.feed;
            if (!p.has_filename()) p = p.parent_path();
            r_.feed = p.extension() == ".zip" || p.extension() == ".ZIP" ? p.stem().string() : p.filename().string();
        }
        r_.minutosSaida = op_.minutosSaida;
        r_.minutosRecolhida = op_.minutosRecolhida;
        // The order matters. Trips need servicos_ and rotas_, stop times need trips and stops,
        // frequencies need each trip's ini from the stop times, points need the final trips, and
        // vehicles need pontoDaParada_ and geo_.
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

    [[noreturn]] void Falha(const LeitorCsv& t, int coluna, const std::string& oque) { FalhaTabela(feed_, t, coluna, oque); }

    // Keeps the set of service_ids running on dia_. When it is empty, the error also gives the
    // calendar's range and its first day with service, to help pick a date that works.
    void LerServicos() {
        const CalendarioServicos cal = LerCalendario(feed_);
        servicos_ = cal.Servicos(dia_);
        if (servicos_.empty()) {
            std::string faixa;
            if (!cal.Vazio()) {
                faixa = " (o calendário do feed vai de " + DataIso(cal.Menor()) + " a " + DataIso(cal.Maior()) + ")";
            }
            std::string primeiro;
            if (const auto dia = cal.PrimeiroDiaComServico(cal.Menor())) {
                primeiro = " O primeiro dia com serviço é " + DataIso(*dia) + ".";
            }
            throw ErroFeed{"O feed GTFS " + feed_.Nome() + " não tem serviço na data " + op_.data + faixa + "!" + primeiro};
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
            // Duplicate route_ids fail. The value stored is the route's index in rotas_.
            if (!rotaPorId_.emplace(r.id, static_cast<int32_t>(rotas_.size())).second) {
                Falha(*t, cId, "a rota " + r.id + " aparece duas vezes!");
            }
            // A short name is used as the line number only when it is all digits, at most 9 of
            // them, and at least 1: "042" gives 42, while "0" or "12A" are numbered below.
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
        // Unnumbered routes are numbered from one past the next thousand above the largest number.
        // The largest 742 gives 1001, 1002, …; 1000 gives 2001; with no numeric route it is 1001.
        // Sorting by route_id first makes the numbering depend only on the ids.
        int64_t proximo = (maiorInteiro / 1000 + 1) * 1000 + 1;
        for (int32_t i : semNumero) rotas_[static_cast<size_t>(i)].linha = static_cast<int32_t>(proximo++);

        // Each requested name can match a route_id or a non-empty short name, and may select
        // several routes; a name that matches nothing stops the import.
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
        // Without a block_id column every trip goes to the fleet optimiser, and a warning says so.
        if (cBloco < 0) {
            r_.avisos.push_back("O arquivo trips.txt do feed GTFS não tem a coluna block_id: os veículos não são "
                                "dados pelo feed; foram montados pelo otimizador de frota.");
        }
        // Duplicate trip_ids are checked over every row, including other days' trips, before the
        // service filter.
        std::unordered_set<std::string> ids;
        while (t->Proximo()) {
            std::string id(t->Campo(cId));
            if (id.empty()) Falha(*t, cId, "trip_id vazio!");
            if (!ids.insert(id).second) Falha(*t, cId, "a viagem " + id + " aparece duas vezes!");
            // The route is checked on every row too, so a bad route_id fails even for a trip that
            // does not run on the day.
            auto rota = rotaPorId_.find(std::string(t->Campo(cRota)));
            if (rota == rotaPorId_.end()) {
                Falha(*t, cRota, "a rota " + std::string(t->Campo(cRota)) + " não está em routes.txt!");
            }
            // Trips whose service is not running that day, or whose route was not chosen, are
            // dropped without further checks.
            if (!servicos_.count(std::string(t->Campo(cServ)))) continue;
            if (!rotas_[static_cast<size_t>(rota->second)].escolhida) continue;
            Viagem v;
            v.id = std::move(id);
            v.bloco = t->Campo(cBloco);
            v.rota = rota->second;
            v.linhaArquivo = t->Linha();
            // Only the kept trips are indexed, so LerHorarios and ExpandirFrequencias skip other
            // days' rows by failing this lookup.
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
            // When either coordinate is given, both must parse completely (strtod's end pointer
            // must reach the terminator) and be in range: "-23.5" passes, "23,5" fails at the
            // comma. When both are empty the stop has no coordinates.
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
            // Duplicate stop_ids fail. The value stored is the stop's index in paradas_.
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
        // One string is reused for every lookup key in the loop.
        std::string chave;
        while (t->Proximo()) {
            chave.assign(t->Campo(cViagem));
            auto it = viagemPorId_.find(chave);
            if (it == viagemPorId_.end()) continue;  // another day's trip (unknown ones are not looked for)
            Horario_ h;
            const std::string_view seq = t->Campo(cSeq);
            // At most 9 digits, so stoi fits in int32.
            if (!Digitos(seq) || seq.size() > 9) Falha(*t, cSeq, "'" + std::string(seq) + "' não é um número de sequência!");
            h.seq = std::stoi(std::string(seq));
            chave.assign(t->Campo(cParada));
            auto p = paradaPorId_.find(chave);
            if (p == paradaPorId_.end()) Falha(*t, cParada, "a parada " + chave + " não está em stops.txt!");
            h.parada = p->second;
            // Horario gives seconds, or kSemTempo for an empty field; the message states the
            // 167-hour limit.
            if (!Horario(t->Campo(cCheg), h.chegada)) {
                Falha(*t, cCheg, "'" + std::string(t->Campo(cCheg)) + "' não é um horário H:MM:SS (até 167 horas)!");
            }
            if (!Horario(t->Campo(cPart), h.partida)) {
                Falha(*t, cPart, "'" + std::string(t->Campo(cPart)) + "' não é um horário H:MM:SS (até 167 horas)!");
            }
            // A missing time copies the other one, so chegada is kSemTempo only when both fields
            // are empty.
            if (h.chegada == kSemTempo) h.chegada = h.partida;
            if (h.partida == kSemTempo) h.partida = h.chegada;
            // Only "0" marks a stop as not a timepoint; an empty or absent column counts as a
            // timepoint.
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
            // Every kept trip needs stop times.
            if (hs.empty()) throw ErroFeed{"Feed GTFS " + feed_.Nome() + ": " + onde + " não tem horários em stop_times.txt!"};
            std::sort(hs.begin(), hs.end(), [](const Horario_& a, const Horario_& b) { return a.seq < b.seq; });
            // A single row in ends-only mode leaves two copies with the same seq, so it is caught
            // here as a one-stop trip.
            if (hs.size() < 2 || hs.front().seq == hs.back().seq) {
                throw ErroFeed{"Feed GTFS " + feed_.Nome() + ": " + onde + " tem uma só parada em stop_times.txt!"};
            }
            // Duplicate seqs can only remain here in all-stops mode; ends-only mode rejected them
            // while reading.
            for (size_t i = 1; i < hs.size(); ++i) {
                if (hs[i].seq == hs[i - 1].seq) {
                    throw ErroFeed{"Feed GTFS " + feed_.Nome() + ": " + onde + " tem duas paradas com stop_sequence " +
                                   std::to_string(hs[i].seq) + " em stop_times.txt!"};
                }
            }
            // The trip's start and end times come from these two fields, so both must be present.
            if (hs.front().partida == kSemTempo || hs.back().chegada == kSemTempo) {
                throw ErroFeed{"Feed GTFS " + feed_.Nome() + ": " + onde + " não tem horário na " +
                               (hs.front().partida == kSemTempo ? "primeira" : "última") + " parada em stop_times.txt!"};
            }
            // Stops without times are skipped; the times kept must not run backwards.
            hs.erase(std::remove_if(hs.begin() + 1, hs.end() - 1, [](const Horario_& h) { return h.chegada == kSemTempo; }),
                     hs.end() - 1);
            // Interior stops with both times empty have just been removed, so every time compared
            // below is a real value.
            for (size_t i = 0; i < hs.size(); ++i) {
                const Horario_& h = hs[i];
                // Interior stops must not leave before they arrive. The first stop's arrival and
                // the last stop's departure are never used, so they are not checked.
                if (i > 0 && i + 1 < hs.size() && h.partida < h.chegada) {
                    throw ErroFeed{"Feed GTFS " + feed_.Nome() + ": " + onde + " parte antes de chegar em stop_times.txt (stop_sequence " +
                                   std::to_string(h.seq) + ": chegada " + HoraSegundos(h.chegada) + ", partida " +
                                   HoraSegundos(h.partida) + ")!"};
                }
                if (i == 0) continue;
                const Horario_& a = hs[i - 1];
                const int32_t saida = a.partida;
                // Each arrival must not come before the previous stop's departure; being equal is
                // allowed. Leaving at 08:10:00 and arriving at 08:09:30 fails.
                if (h.chegada < saida) {
                    throw ErroFeed{"Feed GTFS " + feed_.Nome() + ": " + onde + " tem horários que voltam no tempo em stop_times.txt: chega à stop_sequence " +
                                   std::to_string(h.seq) + " às " + HoraSegundos(h.chegada) + ", antes de partir da stop_sequence " +
                                   std::to_string(a.seq) + " às " + HoraSegundos(saida) + "!"};
                }
            }
            // Non-timepoint interior stops are dropped only after they have passed the checks
            // above; the first and last stops are always kept.
            if (op_.pontos == PontosRendicao::TodosHorarios) {
                hs.erase(std::remove_if(hs.begin() + 1, hs.end() - 1, [](const Horario_& h) { return !h.pontoHorario; }),
                         hs.end() - 1);
            }
            // Both are in seconds; later steps use whole minutes through Minutos.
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
        const int cExatos = t->Coluna("exact_times");
        // Marks each day's trip that frequencies.txt uses as a pattern.
        std::vector<char> modelo(viagens_.size(), 0);
        std::vector<Viagem> novas;
        // The pattern index goes in the high 32 bits and the start second in the low 32 bits.
        std::unordered_set<uint64_t> partidas;  // (pattern, start) of the runs made
        size_t repetidas = 0, aproximadas = 0;
        std::string chave;
        while (t->Proximo()) {
            chave.assign(t->Campo(cViagem));
            auto it = viagemPorId_.find(chave);
            if (it == viagemPorId_.end()) continue;
            int32_t ini = 0, fim = 0;
            // start_time must be a real time, not an empty field.
            if (!Horario(t->Campo(cIni), ini) || ini == kSemTempo) {
                Falha(*t, cIni, "'" + std::string(t->Campo(cIni)) + "' não é um horário H:MM:SS (até 167 horas)!");
            }
            // end_time must not be before start_time; being equal yields no runs, since the loop
            // needs h < fim.
            if (!Horario(t->Campo(cFim), fim) || fim == kSemTempo || fim < ini) {
                Falha(*t, cFim, "'" + std::string(t->Campo(cFim)) + "' não é um horário H:MM:SS depois de start_time!");
            }
            const std::string_view hw = t->Campo(cInt);
            // The headway is 1 to 6 digits and not zero, so at most 999999 s.
            if (!Digitos(hw) || hw.size() > 6 || std::stoi(std::string(hw)) == 0) {
                Falha(*t, cInt, "'" + std::string(hw) + "' não é um intervalo em segundos!");
            }
            const std::string_view exatos = t->Campo(cExatos);
            // Any value other than "1", including an empty field, counts toward the warning about
            // approximate times.
            if (exatos != "" && exatos != "0" && exatos != "1") {
                Falha(*t, cExatos, "'" + std::string(exatos) + "' não é 0 nem 1!");
            }
            if (exatos != "1") ++aproximadas;
            const int32_t intervalo = std::stoi(std::string(hw));
            const size_t i = static_cast<size_t>(it->second);
            modelo[i] = 1;
            const Viagem& m = viagens_[i];
            // Runs start at ini and every `intervalo` seconds while before fim: 06:00 to 07:00
            // every 1200 s gives 06:00, 06:20 and 06:40, but not 07:00.
            for (int32_t h = ini; h < fim; h += intervalo) {
                // Rows that repeat or overlap for one trip give each run once.
                if (!partidas.insert((uint64_t{i} << 32) | static_cast<uint32_t>(h)).second) {
                    ++repetidas;
                    continue;
                }
                // Caps the generated trips at 2 000 000.
                if (novas.size() >= 2000000) Falha(*t, cInt, "frequencies.txt gera mais de 2 000 000 viagens!");
                Viagem c = m;
                // Shifts every time of the pattern so that its first departure becomes h: a
                // pattern leaving at 05:30 run at 06:00 shifts by +1800 s.
                const int32_t desloc = h - m.ini;
                c.id = m.id + "@" + HoraSegundos(h);
                c.bloco.clear();
                for (Horario_& x : c.horarios) {
                    x.chegada += desloc;
                    x.partida += desloc;
                }
                c.ini += desloc;
                c.fim += desloc;
                // Compared in whole hours against kHorasMaximas, matching the 167-hour limit in
                // the messages.
                if (c.fim / 3600 > kHorasMaximas) Falha(*t, cFim, "a viagem passa de 167 horas!");
                novas.push_back(std::move(c));
            }
        }
        // A header-only table, or rows that name only other days' trips,
        // leave the day's trips as they are.
        const size_t nModelos = static_cast<size_t>(std::count(modelo.begin(), modelo.end(), 1));
        // When no day's trip is a pattern, the trips stay as they are and no warnings are added.
        if (nModelos == 0) return;
        std::vector<Viagem> todas;
        todas.reserve(viagens_.size() - nModelos + novas.size());
        // Non-pattern trips keep their order and the runs are appended after them, so trip indices
        // change.
        for (size_t i = 0; i < viagens_.size(); ++i) {
            if (!modelo[i]) todas.push_back(std::move(viagens_[i]));
        }
        r_.avisos.push_back(std::to_string(nModelos) + " viagens do dia são dadas por frequencies.txt; viraram " +
                            std::to_string(novas.size()) + " viagens, sem bloco.");
        if (repetidas > 0) {
            r_.avisos.push_back("frequencies.txt repete partidas de uma mesma viagem (linhas iguais ou que se sobrepõem): " +
                                std::to_string(repetidas) + " partidas repetidas foram contadas uma vez só.");
        }
        if (aproximadas > 0) {
            r_.avisos.push_back(std::to_string(aproximadas) +
                                " linhas de frequencies.txt do dia não têm exact_times 1: o feed dá só o intervalo entre "
                                "as viagens, e os horários tirados de start_time são aproximados.");
        }
        for (Viagem& v : novas) todas.push_back(std::move(v));
        viagens_ = std::move(todas);
        // Cleared because the indices have shifted; none of the later steps reads it.
        viagemPorId_.clear();
        // Reached when every pattern yielded no run, for example when each row has end_time equal
        // to start_time.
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
            // Each stop used by a kept trip is listed once. It is then sorted by stop_id, so the
            // point numbering depends on the ids and not on the order of rows.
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
        std::vector<ParadaAgrupar> entrada;
        entrada.reserve(usadas.size());
        for (int32_t u : usadas) {
            const Parada& p = paradas_[static_cast<size_t>(u)];
            // The grouping key is the parent station when there is one, otherwise the stop's own
            // id.
            entrada.push_back({p.pai.empty() ? p.id : p.pai, p.lat, p.lon, p.temCoordenadas});
        }
        // `centro[g]`, when not negative, indexes `usadas` (and `entrada`). `grupo[i]` is the
        // group of entry i, and `ambiguas` lists entries near more than one centre.
        const Agrupamento ag = AgruparParadas(entrada, op_.raioMetros);
        pontoDaParada_.assign(paradas_.size(), 0);
        r_.pontos.resize(ag.centro.size());
        geo_.resize(ag.centro.size());
        for (size_t g = 0; g < ag.centro.size(); ++g) {
            // Points are numbered from 1. pontoDaParada_ stores these numbers and stays 0 for
            // stops no trip uses.
            r_.pontos[g].numero = static_cast<int32_t>(g) + 1;
            // A group without a centre keeps a default geo_ entry.
            if (ag.centro[g] >= 0) {
                const Parada& c = paradas_[static_cast<size_t>(usadas[static_cast<size_t>(ag.centro[g])])];
                geo_[g] = {c.lat, c.lon, true};
            }
        }
        for (size_t i = 0; i < usadas.size(); ++i) {
            const Parada& p = paradas_[static_cast<size_t>(usadas[i])];
            PontoImportado& pt = r_.pontos[static_cast<size_t>(ag.grupo[i])];
            // A point takes the name of its first stop in stop_id order, since `usadas` is walked
            // in that order.
            if (pt.paradas.empty()) pt.nome = p.nome;
            pt.paradas.push_back(p.id);
            pontoDaParada_[static_cast<size_t>(usadas[i])] = pt.numero;
        }
        // One warning gives the count of ambiguous stops and names only the first as an example.
        if (!ag.ambiguas.empty()) {
            const size_t i = static_cast<size_t>(ag.ambiguas.front());
            const Parada& p = paradas_[static_cast<size_t>(usadas[i])];
            const size_t n = ag.ambiguas.size();
            r_.avisos.push_back(std::to_string(n) + (n == 1 ? " parada fica" : " paradas ficam") + " a até " +
                                std::to_string(op_.raioMetros) + " m do centro de mais de um ponto de rendição; " +
                                (n == 1 ? "foi juntada" : "cada uma foi juntada") + " ao mais próximo (por exemplo, a parada " +
                                p.id + ", \"" + p.nome + "\", ao ponto " +
                                std::to_string(pontoDaParada_[static_cast<size_t>(usadas[i])]) + ").");
        }
    }

    // These return 1-based point numbers; Escalonar subtracts 1 before calling MontarFrota.
    int32_t PontoIni(const Viagem& v) const { return pontoDaParada_[static_cast<size_t>(v.horarios.front().parada)]; }
    int32_t PontoFim(const Viagem& v) const { return pontoDaParada_[static_cast<size_t>(v.horarios.back().parada)]; }
    int32_t Linha(const Viagem& v) const { return rotas_[static_cast<size_t>(v.rota)].linha; }

    struct Cadeia {
        std::string rotulo;
        std::vector<int32_t> viagens;
        std::vector<int32_t> deslocamentos;  // minutes of deadhead after each trip
    };

    // The feed's blocks (with ModoBlocos::Feed), each in time order.
    std::vector<Cadeia> BlocosDoFeed(std::vector<int32_t>& semBloco) {
        // With ModoBlocos::Otimizar every trip goes to semBloco. Otherwise only trips without a
        // block do. std::map keeps the blocks in block_id order.
        std::map<std::string, std::vector<int32_t>> blocos;
        for (size_t i = 0; i < viagens_.size(); ++i) {
            const Viagem& v = viagens_[i];
            if (v.bloco.empty() || op_.blocos == ModoBlocos::Otimizar) {
                semBloco.push_back(static_cast<int32_t>(i));
            } else {
                blocos[v.bloco].push_back(static_cast<int32_t>(i));
            }
        }
        std::vector<Cadeia> cadeias;
        for (auto& [bloco, vs] : blocos) {
            // Sorting by start, then end, then trip_id gives a fixed order even for equal times.
            std::sort(vs.begin(), vs.end(), [&](int32_t a, int32_t b) {
                const Viagem &x = viagens_[static_cast<size_t>(a)], &y = viagens_[static_cast<size_t>(b)];
                if (x.ini != y.ini) return x.ini < y.ini;
                if (x.fim != y.fim) return x.fim < y.fim;
                return x.id < y.id;
            });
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
            const size_t n = vs.size();
            // Feed blocks carry no deadhead, so every entry after a trip is 0.
            cadeias.push_back({bloco, std::move(vs), std::vector<int32_t>(n, 0)});
        }
        return cadeias;
    }

    // Vehicles for the trips `vs` from the vehicle scheduler.
    std::vector<Cadeia> Escalonar(const std::vector<int32_t>& vs) {
        std::vector<ViagemFrota> entrada;
        entrada.reserve(vs.size());
        for (int32_t iv : vs) {
            const Viagem& v = viagens_[static_cast<size_t>(iv)];
            // Points become 0-based as MontarFrota expects, and times become whole minutes.
            entrada.push_back({PontoIni(v) - 1, Minutos(v.ini), PontoFim(v) - 1, Minutos(v.fim)});
        }
        RegrasFrota regras;
        regras.esperaMinima = op_.esperaMinima;
        regras.deslocamentoMaximo = op_.deslocamentoMaximo;
        regras.deslocamentos.resize(geo_.size());
        if (op_.deslocamentoMaximo > 0) {
            // Largest straight-line distance whose deadhead can still fit the limit: the limit
            // times metres per minute, divided by the 1.3 street factor, plus 1 m. A 10 min limit
            // at 30 km/h gives 500 × 10 / 1.3 + 1 ≈ 3847 m. The speed is raised to at least 1
            // km/h.
            const double alcance = op_.deslocamentoMaximo * (std::max(1, op_.velocidadeKmh) * 1000.0 / 60.0) / 1.3 + 1.0;
            const auto proximos = PontosProximos(geo_, alcance);
            for (size_t p = 0; p < proximos.size(); ++p) {
                for (const auto& [q, metros] : proximos[p]) {
                    const int32_t d = MinutosDeslocamento(metros, op_.velocidadeKmh);
                    // The rounded-up minutes can still exceed the limit near the edge, so each
                    // pair is kept only when it fits.
                    if (d <= op_.deslocamentoMaximo) regras.deslocamentos[p].emplace_back(q, d);
                }
            }
        }
        // The chains index into `entrada`, and vs[k] maps each one back to a trip index.
        Frota frota = MontarFrota(entrada, regras);
        std::vector<Cadeia> cadeias;
        cadeias.reserve(frota.veiculos.size());
        // The labels are numbered from 1 in the order that MontarFrota returns the vehicles.
        const std::string prefixo = op_.blocos == ModoBlocos::Otimizar ? "veiculo_" : "sem_bloco_";
        for (const auto& cadeia : frota.veiculos) {
            Cadeia c{prefixo + std::to_string(cadeias.size() + 1), {}, {}};
            for (int32_t k : cadeia) {
                c.viagens.push_back(vs[static_cast<size_t>(k)]);
                c.deslocamentos.push_back(frota.deslocamentoApos[static_cast<size_t>(k)]);
            }
            cadeias.push_back(std::move(c));
        }
        return cadeias;
    }

    void MontarVeiculos() {
        std::vector<int32_t> semBloco;
        std::vector<Cadeia> cadeias = BlocosDoFeed(semBloco);
        {
            // Counts the distinct non-empty block_ids of the day's trips, also in Otimizar mode,
            // where the blocks are not used.
            std::set<std::string> blocos;
            for (const Viagem& v : viagens_) {
                if (!v.bloco.empty()) blocos.insert(v.bloco);
            }
            r_.blocos = static_cast<int32_t>(blocos.size());
        }
        if (!semBloco.empty()) {
            std::vector<Cadeia> novas = Escalonar(semBloco);
            const size_t nNovas = novas.size();
            for (Cadeia& c : novas) cadeias.push_back(std::move(c));
            std::string regra = "uma viagem segue outra no mesmo ponto de rendição a partir de " + std::to_string(op_.esperaMinima) +
                                " min depois da chegada";
            if (op_.deslocamentoMaximo > 0) {
                regra += ", ou em outro ponto depois de um deslocamento de até " + std::to_string(op_.deslocamentoMaximo) +
                         " min (distância em linha reta x 1,3 a " + std::to_string(op_.velocidadeKmh) + " km/h)";
            }
            r_.avisos.push_back(std::to_string(semBloco.size()) +
                                (op_.blocos == ModoBlocos::Otimizar ? " viagens do dia (todas, sem os block_id do feed)"
                                                                    : " viagens do dia não têm block_id;") +
                                " foram distribuídas em " + std::to_string(nNovas) +
                                " veículos, o menor número possível, com o mínimo de deslocamento e espera: " + regra + ".");
        }
        // Counts vehicles before any garage split below.
        r_.frota = static_cast<int32_t>(cadeias.size());
        // Vehicles in order of first departure; long gaps split a block.
        std::stable_sort(cadeias.begin(), cadeias.end(), [&](const Cadeia& a, const Cadeia& b) {
            return viagens_[static_cast<size_t>(a.viagens.front())].ini < viagens_[static_cast<size_t>(b.viagens.front())].ini;
        });
        std::vector<Cadeia> pedacos;
        for (Cadeia& c : cadeias) {
            Cadeia atual{c.rotulo, {}, {}};
            int parte = 1;
            for (size_t k = 0; k < c.viagens.size(); ++k) {
                const int32_t iv = c.viagens[k];
                // A gap, in minutes, of at least intervaloGaragem (when above 0) between a trip's
                // arrival and the next departure splits the chain. With 120, an arrival at 09:00
                // and a departure at 11:00 split it, and the second piece is labelled "X/2".
                if (!atual.viagens.empty() && op_.intervaloGaragem > 0) {
                    const Viagem& u = viagens_[static_cast<size_t>(atual.viagens.back())];
                    if (Minutos(viagens_[static_cast<size_t>(iv)].ini) - Minutos(u.fim) >= op_.intervaloGaragem) {
                        atual.deslocamentos.back() = 0;  // to the garage instead
                        pedacos.push_back(std::move(atual));
                        atual = Cadeia{c.rotulo + "/" + std::to_string(++parte), {}, {}};
                    }
                }
                atual.viagens.push_back(iv);
                atual.deslocamentos.push_back(c.deslocamentos[k]);
            }
            // A piece's last trip has no next trip in that piece, so its deadhead is cleared.
            atual.deslocamentos.back() = 0;
            pedacos.push_back(std::move(atual));
        }
        // Pieces of later parts can start after other vehicles, so they are ordered again by first
        // departure.
        std::stable_sort(pedacos.begin(), pedacos.end(), [&](const Cadeia& a, const Cadeia& b) {
            return viagens_[static_cast<size_t>(a.viagens.front())].ini < viagens_[static_cast<size_t>(b.viagens.front())].ini;
        });
        std::set<int32_t> rotasDoDia;
        // Every trip's route is collected, so r_.linhas lists only the routes that run on the day.
        for (const Cadeia& c : pedacos) r_.veiculos.push_back(Veiculo(c, rotasDoDia));
        for (int32_t rota : rotasDoDia) {
            const Rota& ro = rotas_[static_cast<size_t>(rota)];
            r_.linhas.push_back({ro.linha, ro.id, ro.curto, ro.longo});
        }
        std::sort(r_.linhas.begin(), r_.linhas.end(), [](const LinhaImportada& a, const LinhaImportada& b) {
            return a.numero != b.numero ? a.numero < b.numero : a.routeId < b.routeId;
        });
        // This count includes the runs from frequencies.txt and excludes the pattern trips they
        // replaced.
        r_.viagens = static_cast<int32_t>(viagens_.size());
    }

    VeiculoVei Veiculo(const Cadeia& c, std::set<int32_t>& rotas) {
        const std::vector<int32_t>& vs = c.viagens;
        VeiculoVei vei;
        vei.rotulo = c.rotulo;
        auto& regs = vei.registros;
        const Viagem& primeira = viagens_[static_cast<size_t>(vs.front())];
        // The pull-out record ends at the first trip's start point and departure minute and begins
        // minutosSaida minutes earlier.
        if (op_.minutosSaida > 0) {
            const int32_t h = Minutos(primeira.ini);
            regs.push_back({1, 0, h - op_.minutosSaida, PontoIni(primeira), h, 0, Linha(primeira)});
        }
        for (size_t j = 0; j < vs.size(); ++j) {
            const Viagem& v = viagens_[static_cast<size_t>(vs[j])];
            rotas.insert(v.rota);
            // One record per pair of consecutive kept stops; in ends-only mode that is one record
            // per trip.
            for (size_t k = 1; k < v.horarios.size(); ++k) {
                const Horario_ &a = v.horarios[k - 1], &b = v.horarios[k];
                regs.push_back({1, pontoDaParada_[static_cast<size_t>(a.parada)], Minutos(a.partida),
                                pontoDaParada_[static_cast<size_t>(b.parada)], Minutos(b.chegada), 0, Linha(v)});
            }
            // A deadhead record is added only when there is a next trip and the minutes are above
            // 0; its minutes are also added to the total in r_.deslocamento.
            if (c.deslocamentos[j] > 0 && j + 1 < vs.size()) {
                // The deadhead to the next trip's start, on that trip's line.
                const Viagem& prox = viagens_[static_cast<size_t>(vs[j + 1])];
                const int32_t h = Minutos(v.fim);
                regs.push_back({1, PontoFim(v), h, PontoIni(prox), h + c.deslocamentos[j], 0, Linha(prox)});
                r_.deslocamento += c.deslocamentos[j];
            }
        }
        const Viagem& ultima = viagens_[static_cast<size_t>(vs.back())];
        if (op_.minutosRecolhida > 0) {
            const int32_t h = Minutos(ultima.fim);
            // The pull-in record starts at the last trip's end point and arrival minute and lasts
            // minutosRecolhida minutes.
            regs.push_back({1, PontoFim(ultima), h, 0, h + op_.minutosRecolhida, 0, Linha(ultima)});
        }
        // Each record's espera is the next record's start minute minus its own end: arriving at
        // 480 with the next record at 490 gives 10. `regs` is never empty, because every trip
        // keeps at least two stops.
        for (size_t k = 0; k + 1 < regs.size(); ++k) regs[k].espera = regs[k + 1].hIni - regs[k].hFim;
        regs.back().espera = 0;
        regs.back().marca = 0;
        return vei;
    }

    // Only a reference is held, so the options must outlive the Importador.
    const OpcoesGtfs& op_;
    FeedGtfs feed_;
    ProgramacaoImportada r_;
    int64_t dia_ = 0;
    std::unordered_set<std::string> servicos_;
    std::vector<Rota> rotas_;
    std::unordered_map<std::string, int32_t> rotaPorId_;
    std::vector<Viagem> viagens_;
    std::unordered_map<std::string, int32_t> viagemPorId_;
    std::vector<Parada> paradas_;
    std::unordered_map<std::string, int32_t> paradaPorId_;
    // Indexed by stop, it holds the 1-based point number, or 0 for stops no trip uses.
    std::vector<int32_t> pontoDaParada_;
    std::vector<PontoGeo> geo_;  // per relief point (0-based): its centre
};

}  // namespace

// Summarises a feed without choosing a day. It reads only the calendar (its range and first day
// with service) and routes.txt, and it fills `destino` only when everything succeeds.
bool ResumirFeed(const std::filesystem::path& caminho, ResumoFeed& destino, PortaMensagens& porta) {
    try {
        FeedGtfs feed;
        feed.Abrir(caminho);
        ExigirTabelas(feed);
        ResumoFeed r;
        const CalendarioServicos cal = LerCalendario(feed);
        if (!cal.Vazio()) {
            r.inicio = DataIso(cal.Menor());
            r.fim = DataIso(cal.Maior());
            if (const auto dia = cal.PrimeiroDiaComServico(cal.Menor())) r.primeiroDia = DataIso(*dia);
        }
        LeitorCsv t(feed.AbrirTabela("routes.txt"), "routes.txt");
        const int cId = t.ColunaObrigatoria("route_id");
        const int cCurto = t.Coluna("route_short_name"), cLongo = t.Coluna("route_long_name");
        while (t.Proximo()) {
            r.rotas.push_back({std::string(t.Campo(cId)), std::string(t.Campo(cCurto)), std::string(t.Campo(cLongo))});
        }
        // The numeric value of a short name, with non-numeric names sorting after all numeric
        // ones: "2" comes before "10", which comes before "A1".
        auto numero = [](const std::string& s) -> int64_t {
            return Digitos(s) && s.size() <= 9 ? std::stol(s) : INT64_MAX;
        };
        std::stable_sort(r.rotas.begin(), r.rotas.end(), [&](const RotaDoFeed& a, const RotaDoFeed& b) {
            return std::make_tuple(numero(a.nomeCurto), a.nomeCurto, a.routeId) <
                   std::make_tuple(numero(b.nomeCurto), b.nomeCurto, b.routeId);
        });
        destino = std::move(r);
        return true;
    } catch (const ErroFeed& e) {
        porta.Erro(e.mensagem);
        return false;
    } catch (const std::bad_alloc&) {
        porta.Erro("Memória insuficiente para ler o feed GTFS " + caminho.string() + "!");
        return false;
    }
}

// Needs exactly 10 characters on top of what PartesData accepts, as in AAAA-MM-DD.
bool DataValida(const std::string& data) {
    int a, m, d;
    return data.size() == 10 && PartesData(data, a, m, d);
}

// `destino` is assigned only when the import succeeds; on error it is left unchanged.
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

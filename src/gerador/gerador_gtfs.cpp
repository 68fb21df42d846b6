/*
 * Builds a synthetic GTFS feed as CSV text in memory and writes it to a folder or a zip archive.
 * GerarFeedGtfs fills FeedGerado::tabelas, keyed by file name, and takes every random value from
 * one Sequencia seeded with op.semente, drawing in a fixed order per route, so the same options
 * give the same text and adding or moving a draw changes every later route. It expects options
 * that ValidarOpcoes accepts, since it divides by nRotas and by paradas - 1.
 */
#include "gerador/gerador_gtfs.h"

#include <zip.h>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace qzt {

namespace {

class Sequencia {
public:
    // The seed is stepped once here, so the first value returned is two steps from it.
    explicit Sequencia(uint64_t s) : s_(s * 6364136223846793005ULL + 1442695040888963407ULL) {}
    uint32_t Proximo() {
        s_ = s_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(s_ >> 33);
    }
    // Requires a <= b; the remainder picks one of b - a + 1 values, so Entre(4, 12) gives 4 to 12
    // inclusive.
    int32_t Entre(int32_t a, int32_t b) { return a + static_cast<int32_t>(Proximo() % static_cast<uint32_t>(b - a + 1)); }

private:
    uint64_t s_;
};

// Hours are not wrapped at a day, as GTFS allows for trips after midnight: 90000 gives "25:00:00".
std::string Hora(int32_t segundos) {
    char b[32];
    std::snprintf(b, sizeof b, "%02d:%02d:%02d", segundos / 3600, segundos / 60 % 60, segundos % 60);
    return b;
}

std::string Coord(double v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.6f", v);
    return b;
}

}  // namespace

// Returns "" when every check passes, else the first failed one; hInicio and hFim are minutes, and
// hFim may reach 30:00.
std::string ValidarOpcoes(const OpcoesGeradorGtfs& op) {
    if (op.nRotas < 1 || op.nRotas > 5000) return "o número de rotas deve estar entre 1 e 5000";
    if (op.paradas < 2 || op.paradas > 200) return "as paradas por viagem devem estar entre 2 e 200";
    if (op.hInicio < 0 || op.hFim <= op.hInicio || op.hFim > 30 * 60) return "o horário de serviço é inválido";
    return "";
}

FeedGerado GerarFeedGtfs(const OpcoesGeradorGtfs& op) {
    FeedGerado f;
    Sequencia rnd(op.semente);
    std::string& agency = f.tabelas["agency.txt"];
    agency = "agency_id,agency_name,agency_url,agency_timezone\nQZ,Transportes Sintéticos,http://example.com,America/Sao_Paulo\n";
    f.tabelas["calendar.txt"] =
        "service_id,monday,tuesday,wednesday,thursday,friday,saturday,sunday,start_date,end_date\n"
        "DU,1,1,1,1,1,0,0,20240101,20241231\n"
        "SAB,0,0,0,0,0,1,0,20240101,20241231\n";
    // Exception type 2 removes service DU on that one date.
    f.tabelas["calendar_dates.txt"] = "service_id,date,exception_type\nDU,20240501,2\n";
    std::string& routes = f.tabelas["routes.txt"];
    std::string& stops = f.tabelas["stops.txt"];
    std::string& trips = f.tabelas["trips.txt"];
    std::string& times = f.tabelas["stop_times.txt"];
    routes = "route_id,agency_id,route_short_name,route_long_name,route_type\n";
    stops = "stop_id,stop_name,stop_lat,stop_lon,location_type,parent_station\n";
    trips = "route_id,service_id,trip_id,direction_id,block_id\n";
    times = "trip_id,arrival_time,departure_time,stop_id,stop_sequence,timepoint\n";
    const double lat0 = -23.55, lon0 = -46.63;
    // The central station is a location_type 1 row; route platforms name it in parent_station.
    stops += "CENTRAL,Estação Central,"+ Coord(lat0) + "," + Coord(lon0) + ",1,\n";
    for (int32_t r = 0; r < op.nRotas; ++r) {
        const std::string rid = "R" + std::to_string(r + 1);
        // Routes with r % 7 == 6 get a short name starting with "N"; the others are 101, 102 and
        // so on.
        const std::string curto = r % 7 == 6 ? "N" + std::to_string(r + 1) : std::to_string(100 + r + 1);
        // The long name holds a comma, hence the quotes.
        routes += rid + ",QZ," + curto + ",\"Rota " + std::to_string(r + 1) + ", Centro - Bairro\",3\n";
        // Stops along a ray from near the centre.
        const double ang = 2 * 3.14159265358979 * r / op.nRotas + 0.01 * rnd.Entre(0, 50);
        const double comp = 0.06 + 0.001 * rnd.Entre(0, 60);  // degrees, about 7 to 13 km
        // On routes with r % 4 == 0 the first stop is a platform of the central station.
        const bool naCentral = r % 4 == 0;
        for (int32_t s = 0; s < op.paradas; ++s) {
            // Stops are evenly spaced from 0.004 degrees out to 0.004 + comp, so stops 0 and
            // paradas - 1 are the terminals.
            const double d = 0.004 + comp * s / (op.paradas - 1);
            const std::string sid = rid + "_P" + std::to_string(s);
            stops += sid + ",\"Parada " + std::to_string(s) + ", rota " + std::to_string(r + 1) + "\"," +
                     Coord(lat0 + d * std::sin(ang)) + "," + Coord(lon0 + d * std::cos(ang)) + ",0," +
                     (s == 0 && naCentral ? "CENTRAL" : "") + "\n";
        }
        // One-way running time of 25 to 60 minutes plus 0 to 59 seconds, which is why times carry
        // seconds.
        const int32_t corrida = 60 * rnd.Entre(25, 60) + rnd.Entre(0, 59);  // seconds, one way
        const int32_t espera = 60 * rnd.Entre(4, 12);
        const int32_t ciclo = 2 * (corrida + espera);
        const int32_t intervaloAlvo = 60 * rnd.Entre(6, 15);
        // Vehicles are the cycle over the target headway, rounded up: with corrida 1800 s and
        // espera 300 s the cycle is 4200, a 600 s target gives 7 vehicles and a headway of 4200 /
        // 7 = 600 s.
        const int32_t nVeic = std::max<int32_t>(1, (ciclo + intervaloAlvo - 1) / intervaloAlvo);
        const int32_t intervalo = ciclo / nVeic;
        const bool comBloco = r % 10 != 9;
        for (const char* serv : {"DU", "SAB"}) {
            // "SAB" differs from "DU" at its second letter; odd routes skip it, so half the routes
            // run Saturdays.
            const bool sab = serv[1] == 'A';
            if (sab && r % 2 == 1) continue;
            for (int32_t v = 0; v < nVeic; ++v) {
                const std::string bloco = comBloco ? rid + "_" + serv + "_B" + std::to_string(v + 1) : "";
                bool usado = false;
                // hInicio is minutes, t is seconds; vehicle v starts v headways after the first.
                int32_t t = op.hInicio * 60 + v * intervalo;
                for (int32_t k = 0; t <= op.hFim * 60; ++k) {
                    // For every fifth vehicle, cycles starting between 10:00 and 13:00 are skipped
                    // while k still advances, so its trip ids skip numbers across the gap.
                    if (v % 5 == 4 && t >= 10 * 3600 && t < 13 * 3600) {
                        t += ciclo;
                        continue;
                    }
                    const bool ida = k % 2 == 0;
                    const std::string tid = rid + "_" + serv + "_V" + std::to_string(v + 1) + "_" + std::to_string(k + 1);
                    trips += rid + "," + serv + "," + tid + "," + (ida ? "0" : "1") + "," + bloco + "\n";
                    usado = true;
                    if (!sab) ++f.viagensDiaUtil;
                    for (int32_t s = 0; s < op.paradas; ++s) {
                        const int32_t parada = ida ? s : op.paradas - 1 - s;
                        // Arrival at the s-th stop is a linear share of corrida, multiplied in 64
                        // bits.
                        const int32_t h = t + static_cast<int32_t>(static_cast<int64_t>(corrida) * s / (op.paradas - 1));
                        const bool terminal = s == 0 || s == op.paradas - 1;
                        // Interior stops with s % 3 == 1 are untimed; with 20 stops that is s = 1,
                        // 4, 7, 10, 13 and 16, six of the eighteen.
                        const bool semHora = !terminal && s % 3 == 1;
                        const std::string hh = semHora ? "" : Hora(h);
                        times += tid + "," + hh + "," + hh + "," + rid + "_P" + std::to_string(parada) + "," +
                                 std::to_string(s + 1) + "," + (semHora ? "0" : "1") + "\n";
                    }
                    t += corrida + espera;
                }
                // Counts working-day vehicles that ran at least one trip and carry a block_id.
                if (!sab && usado && comBloco) ++f.blocosDiaUtil;
            }
        }
    }
    return f;
}

bool GravarFeedGtfs(const FeedGerado& feed, const std::filesystem::path& destino, std::string& erro) {
    const std::string d = destino.string();
    // Only a lowercase ".zip" suffix selects the archive; any other path is a folder.
    if (d.size() >= 4 && d.substr(d.size() - 4) == ".zip") {
        int codigo = 0;
        zip_t* z = zip_open(d.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &codigo);
        if (!z) {
            erro = "não foi possível criar o arquivo zip";
            return false;
        }
        for (const auto& [nome, texto] : feed.tabelas) {
            // With freep 0 the source reads straight from feed's strings, which stay alive until
            // zip_close below.
            zip_source_t* s = zip_source_buffer(z, texto.data(), texto.size(), 0);
            if (!s || zip_file_add(z, nome.c_str(), s, ZIP_FL_ENC_UTF_8) < 0) {
                if (s) zip_source_free(s);
                erro = zip_strerror(z);
                zip_discard(z);
                return false;
            }
        }
        // Data is compressed and written at zip_close; on failure the handle must still be
        // discarded.
        if (zip_close(z) != 0) {
            erro = zip_strerror(z);
            zip_discard(z);
            return false;
        }
        return true;
    }
    std::error_code ec;
    // A folder that cannot be created shows up as the first table that fails to open.
    std::filesystem::create_directories(destino, ec);
    for (const auto& [nome, texto] : feed.tabelas) {
        std::ofstream o(destino / nome, std::ios::binary);
        o.write(texto.data(), static_cast<std::streamsize>(texto.size()));
        // The stream state covers both the open and the write; tables written before a failure
        // stay on disk.
        if (!o) {
            erro = "não foi possível gravar " + (destino / nome).string();
            return false;
        }
    }
    return true;
}

}  // namespace qzt

#pragma once
// GTFS import: the vehicle schedule of one service day from a GTFS feed (a .zip
// archive or a folder), in the records of the vehicle schedule file (.vei).
//
// What it builds:
// - the trips of the day: those whose service_id runs on the date by
//   calendar.txt (weekday and date range) as changed by calendar_dates.txt
//   (exception 1 adds, 2 removes); either file may be missing, not both;
//   optionally only the routes named (route_id or route_short_name); a trip
//   listed in frequencies.txt runs from each start_time every headway_secs
//   before end_time, its stop times shifted, each run a trip without block;
// - relief points numbered 1, 2, ... (0 is the garage): the first and last stops
//   of the day's trips (or, as an option, every timepoint too), where stops
//   that share a parent_station are one point, and stops within `raioMetros`
//   of a point's centre join it (agrupamento.h: no point wider than twice the
//   radius; a warning names stops that could join two points); numbered in
//   the order of their smallest stop_id;
// - one vehicle per block_id, its trips in time order, the layover of a
//   record being the next record's start minus its end; a gap of at least
//   `intervaloGaragem` minutes inside a block sends the vehicle to the garage:
//   the block goes on as a new vehicle (label "<block_id>/2", ...);
// - trips without a block_id (every trip with ModoBlocos::Otimizar) get their
//   vehicles from the vehicle scheduler (frota.h): the least number of
//   vehicles, then the least deadhead and waiting; a trip may follow another
//   at the same relief point `esperaMinima` minutes after its arrival, or at
//   another point after a deadhead (straight-line distance between the
//   points' centres x 1.3 at `velocidadeKmh`, rounded up to the minute) of at
//   most `deslocamentoMaximo` minutes, which becomes a record of its own
//   (line of the next trip). A warning gives the counts;
// - a pull-out record from the garage (point 0) of `minutosSaida` minutes that
//   ends at the first departure and a pull-in record of `minutosRecolhida`
//   minutes from the last arrival (none when the minutes are 0);
// - times in whole minutes from the day's midnight (seconds dropped, 24:00 and
//   beyond kept); line numbers from route_short_name when it is a whole number
//   from 1 to 999999999, otherwise numbered from the next thousand above the
//   largest such number, in route_id order over the whole routes.txt (so the
//   same route gets the same number whatever the date or routes chosen).
//
// Refused feeds (one error message naming the file, the line and the column;
// nothing is handed over): a path that is neither a folder nor a zip archive,
// a missing required table or column, malformed quoting, an unknown route,
// stop or trip reference, a time that is not H:MM:SS, a trip of the day
// without stop times (or with one) or whose times run backwards, a missing
// time at a trip's first or last stop (times missing at the stops between are
// skipped), trips of one block that overlap by a minute or more (once the
// seconds are dropped), a date without service.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/mensagens.h"
#include "modelo/progvei.h"

namespace qzt {

enum class PontosRendicao { Terminais, TodosHorarios };

// Feed: the feed's blocks stay as they are, only trips without a block_id are
// scheduled. Otimizar: every trip is scheduled, block_id ignored.
enum class ModoBlocos { Feed, Otimizar };

struct OpcoesGtfs {
    std::filesystem::path feed;
    std::string data;                 // AAAA-MM-DD
    std::vector<std::string> rotas;   // route_id or route_short_name; empty: every route
    PontosRendicao pontos = PontosRendicao::Terminais;
    int32_t raioMetros = 150;         // stops this close are one relief point
    int32_t minutosSaida = 15;        // pull-out from the garage
    int32_t minutosRecolhida = 15;    // pull-in to the garage
    int32_t intervaloGaragem = 120;   // a gap this long inside a block: to the garage and back (0: never)
    ModoBlocos blocos = ModoBlocos::Feed;
    int32_t esperaMinima = 0;          // at the same relief point, between arrival and departure
    int32_t deslocamentoMaximo = 20;   // minutes of a deadhead between relief points (0: none)
    int32_t velocidadeKmh = 20;        // of a deadhead
};

struct VeiculoVei {
    std::string rotulo;  // the block_id it comes from
    std::vector<RegistroVei> registros;
};

struct LinhaImportada {
    int32_t numero = 0;
    std::string routeId;
    std::string nomeCurto;
    std::string nomeLongo;
};

struct PontoImportado {
    int32_t numero = 0;
    std::string nome;                  // stop_name of its first stop
    std::vector<std::string> paradas;  // stop_ids, sorted
};

struct ProgramacaoImportada {
    std::string data;  // AAAA-MM-DD
    std::string feed;  // the feed's file or folder name, without ".zip"
    std::vector<VeiculoVei> veiculos;
    std::vector<LinhaImportada> linhas;  // the lines of the day's trips, by number
    std::vector<PontoImportado> pontos;
    int32_t viagens = 0;  // revenue trips of the day
    int32_t blocos = 0;   // distinct block_id values among them
    int32_t frota = 0;    // vehicles used (a vehicle split by a garage return counts once)
    int64_t deslocamento = 0;  // minutes of the deadhead records
    int32_t minutosSaida = 0;
    int32_t minutosRecolhida = 0;
    std::vector<std::string> avisos;
};

// Imports the feed. On success fills `destino` (replacing what it held) and
// returns true; the warnings are in destino.avisos for the caller to show. On
// failure shows one error on `porta`, leaves `destino` untouched and returns false.
bool ImportarGtfs(const OpcoesGtfs& opcoes, ProgramacaoImportada& destino, PortaMensagens& porta);

// What a dialog shows of a feed before importing it: its service period, its
// first day with service and its routes.
struct RotaDoFeed {
    std::string routeId;
    std::string nomeCurto;
    std::string nomeLongo;
};
struct ResumoFeed {
    std::string inicio, fim;    // AAAA-MM-DD: the first and last dates of the calendars
    std::string primeiroDia;    // AAAA-MM-DD of the first day with service; empty when none
    std::vector<RotaDoFeed> rotas;  // numeric short names first, by value; then by short name and route_id
};

// Reads the calendars and routes.txt of a feed. False after one error
// message (a path that is not a feed names every table it lacks); `destino`
// is then untouched.
bool ResumirFeed(const std::filesystem::path& feed, ResumoFeed& destino, PortaMensagens& porta);

// Checks a date AAAA-MM-DD; false when it is not a real date.
bool DataValida(const std::string& data);

}  // namespace qzt

#pragma once
// Synthetic GTFS feeds for tests and benchmarks. Each route runs between two
// terminals with `paradas` stops per trip; its vehicles cycle back and forth
// with a layover at each end at a regular headway from hInicio, each vehicle
// one block. Every fifth vehicle of a route rests in the garage from 10:00 to
// 13:00 (a gap inside its block), every tenth route gives no block_id, every
// seventh has a short name that is not a number, the first terminal of every
// fourth route is a platform of one central station (parent_station), and a
// third of the stops between the terminals are untimed (timepoint 0, empty
// times). Times carry seconds and run past midnight. Services: "DU" Monday to
// Friday of 2024, without 2024-05-01; "SAB" Saturdays, on half the routes.
//
// Own pseudo-random sequence from `semente`: the same options give the same
// bytes.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace qzt {

struct OpcoesGeradorGtfs {
    int32_t nRotas = 10;
    int32_t paradas = 20;           // stops per trip, terminals included (at least 2)
    uint64_t semente = 1;
    int32_t hInicio = 5 * 60;       // minutes
    int32_t hFim = 24 * 60 + 30;    // no trip starts after it
};

struct FeedGerado {
    std::map<std::string, std::string> tabelas;  // file name -> CSV text (UTF-8, LF)
    int32_t viagensDiaUtil = 0;                  // trips of a working day
    int32_t blocosDiaUtil = 0;                   // block_id values of a working day
};

// "" when usable, otherwise the reason.
std::string ValidarOpcoes(const OpcoesGeradorGtfs& op);

FeedGerado GerarFeedGtfs(const OpcoesGeradorGtfs& op);

// Writes the tables into a folder (created when missing) or, for a path that
// ends in ".zip", into a zip archive. False with `erro` set on failure.
bool GravarFeedGtfs(const FeedGerado& feed, const std::filesystem::path& destino, std::string& erro);

}  // namespace qzt

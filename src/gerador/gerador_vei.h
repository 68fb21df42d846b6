#pragma once
// Synthetic vehicle schedules (.vei) for tests, benchmarks and the shipped
// sample. Each line runs between two terminals (its relief points); every
// vehicle pulls out of the garage (point 0) to its reference terminal, runs
// trips back and forth with layovers at the terminals, and pulls in after its
// last trip. Short layovers keep the vehicle's day together; relief layovers at
// the reference terminal are where the reader cuts it into tasks. Peak vehicles
// run a morning block and an evening block and stay in the garage in between.
//
// The generator has its own pseudo-random sequence started from `semente`: the
// same options give the same bytes, and the process's single generator is never
// touched.
#include <cstdint>
#include <string>
#include <vector>

namespace qzt {

// Every time is in minutes from midnight; every duration in minutes.
struct OpcoesGerador {
    int32_t nVeiculos = 80;              // physical vehicles
    int32_t nLinhas = 0;                 // 0: as many lines as the peak headway asks for
    uint64_t semente = 1;
    int32_t hInicio = 5 * 60;            // first departures of the day
    int32_t hFim = 24 * 60 + 30;         // all-day vehicles start no trip that ends after it
    int32_t hIniPicoManha = 6 * 60 + 30;
    int32_t hFimPicoManha = 9 * 60;
    int32_t hIniPicoTarde = 16 * 60 + 30;
    int32_t hFimPicoTarde = 19 * 60;
    int32_t intervaloPico = 8;           // headway in the peaks
    int32_t intervaloForaPico = 12;      // headway outside them
    int32_t duracaoMin = 25;             // one-way running time of a line, off-peak
    int32_t duracaoMax = 50;
    int32_t folgaMin = 2;                // layovers at the far terminal
    int32_t folgaMax = 10;
    int32_t folgaRefMin = 1;             // ordinary layovers at the reference terminal:
    int32_t folgaRefMax = 4;             // short, below every usual crew change time
    int32_t trocaMin = 10;               // relief layovers at the reference terminal
    int32_t trocaMax = 20;
    int32_t tarefaMin = 45;              // aimed time between two reliefs
    int32_t tarefaMax = 180;
    int32_t nTerminaisComuns = 0;        // terminals shared by lines; 0: one for every three lines
    int32_t percTrocaLinha = 10;         // chance (%) of taking another line at a relief at a shared terminal
};

struct ProgVeiGerada {
    std::string texto;                   // UTF-8 with '\n' line ends
    int32_t nLinhas = 0;
    int32_t nVeiculos = 0;
    int32_t nVeiculosPico = 0;           // vehicles that only run the peaks
    int32_t nBlocos = 0;                 // vehicle blocks in the file ("Linha" headers)
    int32_t nViagens = 0;                // revenue trips
    int32_t nRegistros = 0;              // trip records, pull-outs and pull-ins included
};

// "" when the options are usable, otherwise the reason in Portuguese.
std::string ValidarOpcoes(const OpcoesGerador& op);

// Builds the file. Throws std::invalid_argument (with ValidarOpcoes' text) on
// unusable options.
ProgVeiGerada GerarProgVei(const OpcoesGerador& op);

// Command line of qzt_gerar_vei, program name excluded. On success fills `op`,
// `saida` (empty: standard output) and `ajuda`; otherwise returns false with the
// reason in `erro`.
bool InterpretarArgumentos(const std::vector<std::string>& args, OpcoesGerador& op,
                           std::string& saida, bool& ajuda, std::string& erro);

// The --help text.
std::string TextoAjuda();

}  // namespace qzt

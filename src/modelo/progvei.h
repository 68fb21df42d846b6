#pragma once
// The vehicle schedule file (.vei), read only.
//
// The file is read as whitespace-separated words. A vehicle block starts at
// the word "Linha" (whole word) followed by the block's label; blocks are
// numbered 1, 2, ... in file order and that number is the nVei of their tasks.
// Then come trip records of eight fields, one per line:
//
//     end-marker  start-point  H:M  end-point  H:M  unused  layover  line
//
// (any extra words on the record's line are skipped). The record with end
// marker 0 is the vehicle's last; two more words follow it, the second of
// which is the separator (it begins with seven '-'); when the first word is
// already the separator, the record had no extra word. After the separator the
// word "FIM" ends the file; any other word is skipped and the next "Linha"
// starts the next block.
//
// A vehicle's trips are cut into tasks where the vehicle stands at its
// reference point (the first trip's start point, or its end point when that
// is the garage, 0) with a layover of at least tTTrip, and at its last trip.
// A task's fAcu is the sum of the layovers between its trips.
//
// Refused files (message naming the file and the line; nothing is appended):
// a file without any vehicle block, a record that does not have the form above, a layover of -1, a time or a
// layover outside -168:00 .. 168:00, a task whose layovers add up beyond that,
// more than 50 000 tasks (kMinutosMaximoArquivo, kTarefasMaximoArquivo), and a
// file that ends inside a vehicle block (before its separator). A file that
// ends between blocks, with or without "FIM", is complete.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "base/mensagens.h"
#include "modelo/tar_jorn.h"
#include "parametros/parametros.h"

namespace qzt {

// One trip record of the file, as the reader takes it and the writers put it.
struct RegistroVei {
    int32_t marca = 1;   // 0 on the vehicle's last record
    int32_t pIni = 0;
    int32_t hIni = 0;
    int32_t pFim = 0;
    int32_t hFim = 0;
    int32_t espera = 0;  // layover after the trip
    int32_t linha = 0;
};

// The record's line as the system writes it: the eight fields separated by
// tabs (times as H:MM, the unused sixth field 0), the vehicle's last record
// with the extra word "x", and "\n".
std::string LinhaRegistroVei(const RegistroVei& r);

inline constexpr const char* kMsgVeiNaoAbre = "O arquivo da programação de veículos (.vei) não pode ser aberto!";

// Reads the file at `caminho` and appends its tasks to progVei.tarefas in the
// order they are made (the read command then sorts them by duration). Only
// par.tTTrip is used. False, after one message, when the file cannot be opened
// or is refused; the list is then left as it was.
bool LerProgVei(TProgVei& progVei, const TParQztED& par, const std::filesystem::path& caminho,
                PortaMensagens& porta);

// The same for the text of a vehicle schedule held in memory (UTF-8); `nome`
// stands for the file in messages.
bool LerProgVeiTexto(TProgVei& progVei, const TParQztED& par, std::string textoUtf8, const std::string& nome,
                     PortaMensagens& porta);

// Frees the holder with the tasks still in its list.
inline void LiberarProgVei(std::unique_ptr<TProgVei>& progVei) { progVei.reset(); }

}  // namespace qzt

#pragma once
// Daily schedules and monthly rosters as spreadsheet tables, written as CSV or
// as an Excel workbook (.xlsx).
//
// Daily: the sheet "Tarefas" has one row per task (crew, task, vehicle, start
// and end, start and end relief points, the layover accumulated inside the
// task, start and end lines) and, in the workbook only, the sheet
// "Tripulações" one row per crew with its figures. Monthly: one row per crew
// with the duty worked on each day of the month ("U3": working-day duty 3,
// "S", "D" for Saturday and Sunday-and-holiday duties; "Folga" for a day off)
// and its figures, the columns of holidays marked ("feriado" in the heading,
// shaded in the workbook). Crews, tasks and duties are numbered as in the
// windows and the schedule files (from 0); the figures are those of the last
// evaluation. Every duration is a time ([h]:mm); a negative one (a crew below
// the roster's mean work) is the text "-H:MM", which a spreadsheet's time
// format cannot show.
//
// CSV: UTF-8 with a byte order mark, CR LF, fields separated by ';' (what a
// spreadsheet set to Portuguese, where ',' is the decimal comma, takes
// without asking) and quoted when they hold ';', '"' or a line end; times as
// H:MM (hours beyond 24 counted). Workbook: a bold header row frozen at the
// top (and the crew column at the left), times as spreadsheet times in the
// format [h]:mm, numbers as numbers. The library's working files go to a
// private folder that is removed when the write ends, and again at the next
// export when the process was killed during one: an interrupted export leaves
// nothing behind.
//
// Both writers write the whole file or nothing (temporary file, then rename);
// a failure shows one error and leaves the target as it was.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "base/mensagens.h"
#include "modelo/escdiaria.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"
#include "parametros/parametros.h"

namespace qzt {

struct Celula {
    enum class Tipo { Texto, Inteiro, Horario };
    Tipo tipo = Tipo::Texto;
    std::string texto;
    int64_t valor = 0;  // Inteiro: the number; Horario: minutes

    static Celula Txt(std::string s) { return {Tipo::Texto, std::move(s), 0}; }
    static Celula Int(int64_t v) { return {Tipo::Inteiro, {}, v}; }
    static Celula Hora(int64_t minutos) { return {Tipo::Horario, {}, minutos}; }
};

struct Planilha {
    std::string nome;
    std::vector<std::string> cabecalho;
    std::vector<std::vector<Celula>> linhas;
    int colunasFixas = 1;  // columns frozen at the left in the workbook
    std::vector<size_t> destacadas;  // columns shaded in the workbook (holidays)
};

// The sheets of a daily schedule: "Tarefas", "Tripulações". The crew sheet
// shows each crew's rest until its next duty and, given the parameters, its
// verdict: "Válida", or "Inválida: " and its breaches.
std::vector<Planilha> PlanilhasDiarias(const TEscDiaria& esc, const TParQztED* par = nullptr);
// The verdict of one evaluated crew ("" for a crew without tasks).
std::string VereditoTripulacao(const TTripED& t, const TParQztED& par, TipoDia tipoDia);
// The sheet of a monthly roster: "Escala mensal".
std::vector<Planilha> PlanilhasMensais(const TEscMensal& esc, const TEstruturaMes& estMes);

// The CSV bytes of one sheet.
std::string TextoCsv(const Planilha& p);

// Writes the first sheet as CSV, or every sheet as a workbook, by the
// extension of `caminho` (.csv or .xlsx, any case). False, after an error
// message, for another extension or when the file cannot be written.
bool Exportar(const std::vector<Planilha>& planilhas, const std::filesystem::path& caminho, PortaMensagens& porta);

// True when the extension of `caminho` is .csv or .xlsx (any case); the
// second: when it is .csv.
bool ExtensaoExportavel(const std::filesystem::path& caminho);
bool ExtensaoCsv(const std::filesystem::path& caminho);

}  // namespace qzt

/*
 * Turns daily and monthly schedules into tables (Planilha) of typed cells and writes them as CSV
 * or as an XLSX workbook. PlanilhasDiarias and PlanilhasMensais build the tables from the crews'
 * stored evaluation figures. Exportar chooses the format by the lowercased extension: CSV gets
 * only the first table, XLSX gets every table as its own sheet. Both formats end in
 * GravarArquivoAtomico. For XLSX, libxlsxwriter first builds the workbook in a private temporary
 * folder, which is read back whole and then removed.
 */
#include "exportacao/exportacao.h"

#include <xlsxwriter.h>

#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/arquivos.h"
#include "base/tempo.h"
#include "modelo/grupos.h"

namespace qzt {

namespace {

// A line label without its group suffix, as a number when it is one.
Celula Linha(const std::string& rotulo) {
    const std::string l = LinhaDoRotulo(rotulo);
    // Only labels of one to nine digits become numbers, so std::stoll can neither throw nor
    // overflow; "042" becomes 42, and a label with any other character stays text.
    const bool numero = !l.empty() && l.size() <= 9 && std::all_of(l.begin(), l.end(), [](char c) { return c >= '0' && c <= '9'; });
    return numero ? Celula::Int(std::stoll(l)) : Celula::Txt(l);
}

std::string Minusculas(std::string s) {
    // Folds ASCII letters only and keeps every other byte, which is enough for comparing
    // extensions.
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return s;
}

std::string Extensao(const std::filesystem::path& p) { return Minusculas(p.extension().string()); }

std::string TextoCelula(const Celula& c) {
    switch (c.tipo) {
        case Celula::Tipo::Inteiro: return std::to_string(c.valor);
        case Celula::Tipo::Horario:
            // Negative minutes get a minus sign in front of the text of their absolute value, so
            // -30 becomes "-" followed by the text for 30.
            return c.valor < 0 ? "-" + MinutosParaTexto(static_cast<int32_t>(-c.valor))
                               : MinutosParaTexto(static_cast<int32_t>(c.valor));
        case Celula::Tipo::Texto: break;
    }
    return c.texto;
}

void CampoCsv(std::string& s, const std::string& campo) {
    // A field is quoted only when it holds the separator ';', a quote or a line break; inside the
    // quotes each quote is doubled, so a"b is written as "a""b".
    if (campo.find_first_of(";\"\r\n") == std::string::npos) {
        s += campo;
        return;
    }
    s += '"';
    for (char c : campo) {
        if (c == '"') s += '"';
        s += c;
    }
    s += '"';
}

constexpr const char* kPrefixoTemporario = "qzt_xlsx_";

// Removes the working folders of exports whose process has ended (killed
// during an export): "qzt_xlsx_<pid>_XXXXXX" in the temporary folder.
void ApagarPastasAbandonadas(const std::filesystem::path& tmp) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(tmp, ec), fim; !ec && it != fim; it.increment(ec)) {
        const std::string nome = it->path().filename().string();
        if (nome.rfind(kPrefixoTemporario, 0) != 0) continue;
        // strtol stops at the '_' after the process number; a name with no number there gives 0
        // and is treated as abandoned.
        const long pid = std::strtol(nome.c_str() + std::char_traits<char>::length(kPrefixoTemporario), nullptr, 10);
        // kill with signal 0 only tests whether the process exists: ESRCH means it does not, and
        // any other failure (such as a process of another user) keeps the folder. Removal errors
        // are ignored, and an error while listing ends the scan.
        if (pid <= 0 || (kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
            std::error_code e2;
            std::filesystem::remove_all(it->path(), e2);
        }
    }
}

bool GravarXlsx(const std::vector<Planilha>& planilhas, const std::filesystem::path& caminho, std::string& erro) {
    // The library writes to a file name, and its own working files to a
    // folder: both go to a private folder, removed at the end; then the
    // workbook's bytes are put in place with the atomic write.
    std::error_code ec;
    const std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        erro = "não foi possível achar a pasta temporária";
        return false;
    }
    // Folders of running processes, this one's included, survive the cleanup because their process
    // number is still alive.
    ApagarPastasAbandonadas(tmp);
    // mkdtemp replaces the trailing XXXXXX inside the string itself, so the string must be
    // writable; afterwards it holds the created folder's name.
    std::string modeloPasta = (tmp / (kPrefixoTemporario + std::to_string(getpid()) + "_XXXXXX")).string();
    if (!mkdtemp(modeloPasta.data())) {
        erro = "não foi possível criar uma pasta temporária";
        return false;
    }
    // The destructor removes the folder on every return below, failed ones included.
    struct Apagar {
        std::filesystem::path p;
        ~Apagar() {
            std::error_code e;
            std::filesystem::remove_all(p, e);
        }
    } apagar{modeloPasta};
    const std::string modelo = (std::filesystem::path(modeloPasta) / "pasta.xlsx").string();

    lxw_workbook_options opcoes{};
    // tmpdir points into modeloPasta, which lives until the function returns, past workbook_close.
    opcoes.tmpdir = modeloPasta.data();
    opcoes.use_zip64 = LXW_TRUE;  // sheets of any size
    lxw_workbook* wb = workbook_new_opt(modelo.c_str(), &opcoes);
    if (!wb) {
        erro = "não foi possível criar a pasta de trabalho";
        return false;
    }
    lxw_format* negrito = workbook_add_format(wb);
    format_set_bold(negrito);
    format_set_bottom(negrito, LXW_BORDER_THIN);
    lxw_format* hora = workbook_add_format(wb);
    // [h] lets a time cell show more than 24 hours, e.g. 1 500 minutes as 25:00, instead of
    // wrapping to the next day.
    format_set_num_format(hora, "[h]:mm");
    lxw_format* texto = workbook_add_format(wb);
    format_set_align(texto, LXW_ALIGN_RIGHT);
    // Shaded columns (holidays): heading, texts and times.
    lxw_format* negritoDestaque = workbook_add_format(wb);
    format_set_bold(negritoDestaque);
    format_set_bottom(negritoDestaque, LXW_BORDER_THIN);
    // The same colour as kCorFeriado in paleta.h, so holiday columns look alike in the pictures
    // and in the spreadsheet.
    format_set_bg_color(negritoDestaque, 0xF6E7A6);
    lxw_format* destaque = workbook_add_format(wb);
    format_set_bg_color(destaque, 0xF6E7A6);
    lxw_format* horaDestaque = workbook_add_format(wb);
    format_set_num_format(horaDestaque, "[h]:mm");
    format_set_bg_color(horaDestaque, 0xF6E7A6);
    for (const Planilha& p : planilhas) {
        lxw_worksheet* ws = workbook_add_worksheet(wb, p.nome.c_str());
        auto destacada = [&p](size_t c) { return std::find(p.destacadas.begin(), p.destacadas.end(), c) != p.destacadas.end(); };
        for (size_t c = 0; c < p.cabecalho.size(); ++c) {
            worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), p.cabecalho[c].c_str(),
                                   destacada(c) ? negritoDestaque : negrito);
            // Width comes from the header's byte count, with 8 as the minimum: "Custo" gives
            // max(8, 5 × 0.9 + 2 = 6.5) = 8. The column format also shades the empty cells of a
            // holiday column.
            worksheet_set_column(ws, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c),
                                 std::max<double>(8.0, static_cast<double>(p.cabecalho[c].size()) * 0.9 + 2),
                                 destacada(c) ? destaque : nullptr);
        }
        for (size_t l = 0; l < p.linhas.size(); ++l) {
            const auto linha = static_cast<lxw_row_t>(l + 1);
            for (size_t c = 0; c < p.linhas[l].size(); ++c) {
                const Celula& cel = p.linhas[l][c];
                const auto col = static_cast<lxw_col_t>(c);
                const bool d = destacada(c);
                switch (cel.tipo) {
                    case Celula::Tipo::Inteiro:
                        worksheet_write_number(ws, linha, col, static_cast<double>(cel.valor), d ? destaque : nullptr);
                        break;
                    case Celula::Tipo::Horario:
                        // Negative times go in as right-aligned text, the same text the CSV would
                        // hold; only non-negative times become numbers.
                        if (cel.valor < 0) {
                            worksheet_write_string(ws, linha, col, TextoCelula(cel).c_str(), texto);
                        } else {
                            // Spreadsheet times are fractions of a day: 90 minutes becomes 90 /
                            // 1440 = 0.0625, shown as 1:30.
                            worksheet_write_number(ws, linha, col, static_cast<double>(cel.valor) / 1440.0,
                                                   d ? horaDestaque : hora);
                        }
                        break;
                    case Celula::Tipo::Texto:
                        worksheet_write_string(ws, linha, col, cel.texto.c_str(), d ? destaque : nullptr);
                        break;
                }
            }
        }
        // Freezes the header row and the first colunasFixas columns, e.g. the crew and task
        // columns of the Tarefas sheet.
        worksheet_freeze_panes(ws, 1, static_cast<lxw_col_t>(p.colunasFixas));
    }
    const lxw_error e = workbook_close(wb);
    if (e != LXW_NO_ERROR) {
        erro = lxw_strerror(e);
        return false;
    }
    std::string bytes;
    // The file is read back whole so that the destination is written only through
    // GravarArquivoAtomico.
    if (!LerArquivoInteiro(modelo, bytes)) {
        erro = "não foi possível ler o arquivo temporário";
        return false;
    }
    return GravarArquivoAtomico(caminho, bytes, &erro);
}

}  // namespace

std::string VereditoTripulacao(const TTripED& t, const TParQztED& par, TipoDia tipoDia) {
    // A crew with neither tasks nor a task count gets no verdict, only an empty string.
    if (t.nTarefas == 0 && t.tarefas.empty()) return {};
    std::string v;
    // Each breach found is appended, comma-separated; overlap plus excess gives "Inválida:
    // sobreposição, excesso de trabalho". The crew's stored figures are read, not recomputed.
    auto falta = [&v](const char* o) { v += (v.empty() ? "" : ", ") + std::string(o); };
    if (t.tSobrep > 0) falta("sobreposição");
    if (t.nTLPro > 0) falta("troca de linha proibida");
    if (t.nTPPro > 0) falta("troca de ponto proibida");
    if (t.tTrab > par.tMT) falta("excesso de trabalho");
    if (t.tEntreJorn < par.tMEJ) falta("falta de descanso entre jornadas");
    // A split duty counts against the verdict only on days other than TipoDia::Util.
    if (tipoDia != TipoDia::Util && t.duplaPegada) falta("dupla pegada");
    return v.empty() ? std::string("Válida") : "Inválida: " + v;
}

std::vector<Planilha> PlanilhasDiarias(const TEscDiaria& esc, const TParQztED* par) {
    Planilha tarefas;
    tarefas.nome = "Tarefas";
    tarefas.cabecalho = {"Tripulação", "Tarefa", "Veículo", "Início", "Fim", "Ponto inicial", "Ponto final",
                         "Espera acumulada (min)", "Linha inicial", "Linha final"};
    tarefas.colunasFixas = 2;
    Planilha trips;
    trips.nome = "Tripulações";
    trips.cabecalho = {"Tripulação", "Tarefas", "Início", "Fim", "Trabalho", "Hora extra", "Ociosidade",
                       "Sobreposição", "Espera acumulada", "Dupla pegada", "Intervalo da dupla pegada",
                       "Trocas de veículo", "Trocas de linha proibidas", "Trocas de linha permitidas",
                       "Trocas de ponto proibidas", "Trocas de ponto permitidas", "Descanso entre jornadas"};
    // The verdict column exists only when parameters are given, and it sits before Custo in both
    // the header and the rows so the columns line up.
    if (par) trips.cabecalho.push_back("Veredito");
    trips.cabecalho.push_back("Custo");
    for (size_t i = 0; i < esc.tripulacoes.size(); ++i) {
        const TTripED& t = *esc.tripulacoes[i];
        const auto n = static_cast<int64_t>(i);
        for (size_t j = 0; j < t.tarefas.size(); ++j) {
            const TTarefa& a = *t.tarefas[j];
            // Tasks are numbered from 0 within their crew, as TextoViolacao numbers them.
            tarefas.linhas.push_back({Celula::Int(n), Celula::Int(static_cast<int64_t>(j)), Celula::Int(a.nVei),
                                      Celula::Hora(a.hIni), Celula::Hora(a.hFim), Celula::Int(a.pIni),
                                      Celula::Int(a.pFim), Celula::Int(a.fAcu), Linha(a.lIni), Linha(a.lFim)});
        }
        std::vector<Celula> l = {Celula::Int(n), Celula::Int(static_cast<int64_t>(t.tarefas.size()))};
        // An empty crew gets blank start, end and rest cells, so its row stays as wide as the
        // header.
        if (t.tarefas.empty()) {
            l.push_back(Celula::Txt(""));
            l.push_back(Celula::Txt(""));
        } else {
            l.push_back(Celula::Hora(t.tarefas.front()->hIni));
            // The duty ends at the later of the last task's end and hFimTV, as ViolacoesTripulacao
            // also takes it.
            l.push_back(Celula::Hora(std::max(t.tarefas.back()->hFim, t.hFimTV)));
        }
        l.insert(l.end(), {Celula::Hora(t.tTrab), Celula::Hora(t.hExtra), Celula::Hora(t.tOcioso),
                           Celula::Hora(t.tSobrep), Celula::Hora(t.fAcuTotal),
                           Celula::Txt(t.duplaPegada == 1 ? "Sim" : "Não"), Celula::Hora(t.intDP),
                           Celula::Int(t.nTVei), Celula::Int(t.nTLPro), Celula::Int(t.nTLPer), Celula::Int(t.nTPPro),
                           Celula::Int(t.nTPPer)});
        l.push_back(t.tarefas.empty() ? Celula::Txt("") : Celula::Hora(t.tEntreJorn));
        if (par) l.push_back(Celula::Txt(VereditoTripulacao(t, *par, esc.tipoDia)));
        l.push_back(Celula::Int(t.custo));
        trips.linhas.push_back(std::move(l));
    }
    return {std::move(tarefas), std::move(trips)};
}

std::vector<Planilha> PlanilhasMensais(const TEscMensal& esc, const TEstruturaMes& estMes) {
    static const char* kSemana[] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb"};
    Planilha p;
    p.nome = "Escala mensal";
    p.cabecalho.push_back("Tripulação");
    // The weekday of day 1 (Sakamoto's rule), then one column per day.
    static const int kT[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int a = estMes.ano - (estMes.mes < 3);
    const int mesIdx = std::clamp(estMes.mes, 1, 12) - 1;
    const int sem1 = (a + a / 4 - a / 100 + a / 400 + kT[mesIdx] + 1) % 7;
    int32_t nDias = 0;
    std::vector<bool> feriado;
    // The month comes as runs of nDias equal days; the day count and one holiday flag per day are
    // expanded from them, and a negative run length adds no flags.
    for (const TDias& d : estMes.dias) {
        nDias += d.nDias;
        const bool f = d.tipo == TipoDiaMes::Feriado || d.tipo == TipoDiaMes::FeriadoSabado ||
                       d.tipo == TipoDiaMes::FeriadoDomingo;
        feriado.insert(feriado.end(), static_cast<size_t>(std::max(0, d.nDias)), f);
    }
    for (int32_t d = 1; d <= nDias; ++d) {
        char b[48];
        const bool f = feriado[static_cast<size_t>(d - 1)];
        // Day d is labelled kSemana[(sem1 + d - 1) % 7]: with sem1 = 3, day 1 is "Qua" and day 5
        // is (3 + 4) % 7 = 0, "Dom".
        std::snprintf(b, sizeof b, "%02d %s%s", d, kSemana[(sem1 + d - 1) % 7], f ? " feriado" : "");
        // destacadas stores the header position, which for day d is d because column 0 holds the
        // crew.
        if (f) p.destacadas.push_back(p.cabecalho.size());
        p.cabecalho.push_back(b);
    }
    for (const char* c : {"Trabalho no mês", "Diferença do tempo médio", "Jornadas diferentes",
                          "Trocas de tipo de pegada", "Trocas do período de trabalho", "Falta de tempo entre jornadas",
                          "Custo"}) {
        p.cabecalho.push_back(c);
    }
    for (size_t i = 0; i < esc.tripulacoes.size(); ++i) {
        const TTripEM& t = *esc.tripulacoes[i];
        std::vector<Celula> l = {Celula::Int(static_cast<int64_t>(i))};
        for (size_t k = 0; k < t.dias.size(); ++k) {
            const TDias& d = t.dias[k];
            const std::string texto =
                d.iJornada < 0 ? std::string("Folga") : std::string(1, Letra(GrupoDoTipo(d.tipo))) + std::to_string(d.iJornada);
            for (int32_t n = 0; n < d.nDias; ++n) l.push_back(Celula::Txt(texto));
        }
        while (l.size() < static_cast<size_t>(nDias) + 1) l.push_back(Celula::Txt(""));
        // The difference tTrab - tMedio is taken in 64 bits; a negative result is written as
        // signed text by both writers.
        l.insert(l.end(), {Celula::Hora(t.tTrab), Celula::Hora(int64_t{t.tTrab} - esc.tMedio), Celula::Int(t.nJD),
                           Celula::Int(t.nTTP), Celula::Int(t.nTPT), Celula::Hora(t.tEntreJorn),
                           Celula::Int(t.custo)});
        p.linhas.push_back(std::move(l));
    }
    return {std::move(p)};
}

std::string TextoCsv(const Planilha& p) {
    std::string s = "\xEF\xBB\xBF";
    // Fields are separated by ';' and rows end in CR LF; every cell goes through TextoCelula, so
    // times appear as text rather than numbers.
    for (size_t c = 0; c < p.cabecalho.size(); ++c) {
        if (c) s += ';';
        CampoCsv(s, p.cabecalho[c]);
    }
    s += "\r\n";
    for (const auto& linha : p.linhas) {
        for (size_t c = 0; c < linha.size(); ++c) {
            if (c) s += ';';
            CampoCsv(s, TextoCelula(linha[c]));
        }
        s += "\r\n";
    }
    return s;
}

bool ExtensaoExportavel(const std::filesystem::path& caminho) {
    const std::string e = Extensao(caminho);
    return e == ".csv" || e == ".xlsx";
}

bool ExtensaoCsv(const std::filesystem::path& caminho) { return Extensao(caminho) == ".csv"; }

bool Exportar(const std::vector<Planilha>& planilhas, const std::filesystem::path& caminho, PortaMensagens& porta) {
    const std::string e = Extensao(caminho);
    // The extension check ignores case, so "x.CSV" is accepted; an empty list of tables is refused
    // with the same message.
    if (!ExtensaoExportavel(caminho) || planilhas.empty()) {
        porta.Erro("O arquivo " + caminho.string() + " não pode ser exportado: a extensão deve ser .csv ou .xlsx!");
        return false;
    }
    std::string erro;
    // CSV holds a single table, so only the first sheet is written; XLSX gets every sheet.
    const bool ok = e == ".csv" ? GravarArquivoAtomico(caminho, TextoCsv(planilhas.front()), &erro)
                                : GravarXlsx(planilhas, caminho, erro);
    if (!ok) {
        porta.Erro("O arquivo " + caminho.string() + " não pode ser gravado (" + erro + ")!");
        return false;
    }
    return true;
}

}  // namespace qzt

/*
 * Writes a monthly roster with its month structure as two text files, and reads the auxiliary file
 * back. TextoEscM and TextoAux build the bytes through EscritorTexto from the Escrever helpers.
 * The three Gravar functions pass those bytes to GravarECopiar, each with a fixed file name, an
 * open-failure message and a copy-failure message. Reading goes LerAux, then LerArquivoFormato,
 * then Ler, which pulls words through a LeitorAux in the same section order EscreverAux writes
 * them. Each refusal is thrown as ArquivoInvalido with a line number and rethrown as RecusaArquivo
 * naming the path.
 */
#include "modelo/arqescmensal.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/arquivos.h"
#include "base/formato.h"
#include "base/leitor.h"
#include "base/tempo.h"
#include "base/texto.h"

namespace qzt {

namespace fs = std::filesystem;

namespace {

const char* const kMsgEscMNaoAbre = "O arquivo da escala mensal não pode ser aberto!";
const char* const kMsgAuxNaoAbre = "O arquivo auxiliar da escala mensal não pode ser aberto!";

}  // namespace

// The lambda captures copies of nome and destino, so the returned function stays usable after the
// caller's arguments are gone.
std::function<std::string(const std::string&)> MensagemCopiaMensal(const std::string& nome, const fs::path& destino) {
    return [nome, destino](const std::string& motivo) {
        return "O arquivo " + nome + " foi gravado, mas não pôde ser copiado para \"" + destino.string() + "\" (" +
               motivo + ")!";
    };
}

namespace {

// Full-width rules of the report: '=' lines frame a crew heading, '-' lines separate runs and task
// rows.
const std::string kIgual107(107, '=');
const std::string kTraco107(107, '-');

// For each crew, each entry of its plan is printed with the date of its index k, then its duty's
// tasks. The crew's totals follow, and the report ends with "FIM".
void EscreverEscM(EscritorTexto& s, const TEscMensal& esc, const TEstruturaMes& estMes) {
    const std::string estrelas(19, '*');
    s << "\n\t\t\t\t\t\t" << estrelas << "\n\t\t\t\t\t\t*  ESCALA MENSAL  *\n\t\t\t\t\t\t" << estrelas << "\n\n";
    const std::string tracos30(30, '-');
    s << "\n\t" << tracos30 << "\n\t MÊS: " << estMes.nome << "     ANO: " << estMes.ano << "\n\t" << tracos30
      << "\n\n\n";
    for (size_t i = 0; i < esc.tripulacoes.size(); ++i) {
        const TTripEM& t = *esc.tripulacoes[i];
        // Crews are numbered from 0 by their position in the list, the same numbering the reader
        // gives them.
        s << kIgual107 << "\n\t\t\t\t\t\t\tTRIPULAÇÃO " << static_cast<int32_t>(i) << "\n" << kIgual107 << "\n\n\n";
        for (size_t k = 0; k < t.dias.size(); ++k) {
            const TDias& d = t.dias[k];
            s << " Data: " << estMes.TextoData(static_cast<int32_t>(k)) << "\t\t\tTipo: " << TextoTipoDia(d.tipo)
              << "\n" << kTraco107 << "\n";
            // A plan entry with duty index -1 is a day off: it gets "FOLGA" and no task table.
            if (d.iJornada == -1) {
                s << "\tFOLGA\n" << kTraco107 << "\n\n\n\n";
                continue;
            }
            s << "\t\t\tN_Vei\t\tH_Ini\t\tH_Fim\t\tP_Ini\t\tP_Fim\t\tF_Acu\t\tL_Ini\t\tL_Fim\n" << kTraco107 << "\n";
            // The duty index is looked up in the task group of the day's type, so the same index
            // names different duties on different day types.
            const auto tarefas = TarefasDaJornada(estMes, GrupoDoTipo(d.tipo), d.iJornada);
            for (size_t j = 0; j < tarefas.size(); ++j) {
                const TTar_Trip& a = *tarefas[j];
                const std::string h = MinutosParaTexto(a.hIni) + "\t\t" + MinutosParaTexto(a.hFim);
                // A task with vehicle -1 is virtual: only its start and end times are real, the
                // other columns show "TV!".
                if (a.nVei == -1) {
                    s << "T.virtual!\t\tTV!\t\t" << h << "\t\tTV!\t\tTV!\t\tTV!\t\tTV!\t\tTV!";
                } else {
                    s << "Tarefa " << static_cast<int32_t>(j) << "\t\t" << a.nVei << "\t\t" << h << "\t\t" << a.pIni
                      << "\t\t" << a.pFim << "\t\t" << a.fAcu << "\t\t" << a.lIni << "\t\t" << a.lFim;
                }
                s << "\n" << kTraco107 << "\n";
            }
            s << "\n\n\n";
        }
        s << "Tempo total trabalhado......................: " << MinutosParaTexto(t.tTrab)
          << "\nN° de trocas de tipo de pegada..............: " << t.nTTP
          << "\nN° de trocas do período de trabalho.........: " << t.nTPT << "\n"
          << std::string(63, '-') << "\n\n\n\n\n";
    }
    s << "FIM";
}

// One "T" line per task, fields separated by single spaces, in the exact order LeitorAux::Tarefas
// reads them back.
void EscreverTarefas(EscritorTexto& s, const ListaTarTrip& tarefas) {
    for (const auto& t : tarefas) {
        s << "T  " << t->iTrip << ' ' << t->iTar << ' ' << t->nVei << ' ' << t->hIni << ' ' << t->hFim << ' '
          << t->pIni << ' ' << t->pFim << ' ' << t->fAcu << ' ' << t->lIni << ' ' << t->lFim << "\n";
    }
}

void EscreverJornadas(EscritorTexto& s, const ListaJornadas& jornadas) {
    for (const auto& j : jornadas) {
        // The shift type is written as one letter, the only form the reader's TipoPegadaDe lookup
        // accepts.
        s << "J  " << Letra(j->pegada) << ' ' << j->tTrab << ' ' << j->hExtra << ' ' << j->vIni << ' ' << j->vFim << ' '
          << j->tOcioso << ' ' << j->hIni << ' ' << j->hFim << ' ' << j->lIni << ' ' << j->lFim << "\n";
    }
}

void EscreverDias(EscritorTexto& s, const std::vector<TDias>& dias) {
    // Field order iJornada, type letter, nDias, matching LeitorAux::Dias; used both for the
    // month's runs and for each crew's plan.
    for (const TDias& d : dias) s << "D  " << d.iJornada << ' ' << Letra(d.tipo) << ' ' << d.nDias << "\n";
}

// The heading words here are part of the format: the reader skips a fixed number of them by
// position. Adding or removing a word in any heading breaks reading.
void EscreverAux(EscritorTexto& s, const TEscMensal& esc, const TEstruturaMes& estMes) {
    // The reader finds the month by the word "MÊS:" and takes the single word after it as M/AAAA,
    // so no space may appear around the slash.
    s << "\nESTRUTURA DO MÊS:  " << estMes.mes << "/" << estMes.ano << "\n";
    EscreverDias(s, estMes.dias);
    s << "\n\nTAREFAS\n\n";
    s << "\nDias úteis:\n";
    EscreverTarefas(s, estMes.tarefasDU);
    s << "\n\n\nFeriados e domingos:\n";
    EscreverTarefas(s, estMes.tarefasDF);
    s << "\n\n\nSábados:\n";
    EscreverTarefas(s, estMes.tarefasSab);
    s << "\n\n\nJORNADAS\n\n";
    s << "\nDias úteis:\n";
    EscreverJornadas(s, estMes.jornadasDU);
    s << "\n\n\nFeriados e domingos:\n";
    EscreverJornadas(s, estMes.jornadasDF);
    s << "\n\n\nSábados:\n";
    EscreverJornadas(s, estMes.jornadasSab);
    s << "\n\n\nJORNADAS DAS TRIPULAÇÕES\n\n";
    for (size_t i = 0; i < esc.tripulacoes.size(); ++i) {
        s << "Tripulação:  " << static_cast<int32_t>(i) << "\n";
        EscreverDias(s, esc.tripulacoes[i]->dias);
        s << "\n\n";
    }
    // "FIM" ends the last crew's plan; the reader stops the crew loop on this word.
    s << "FIM";
}

}  // namespace

std::string TextoEscM(const TEscMensal& esc, const TEstruturaMes& estMes) {
    EscritorTexto s;
    EscreverEscM(s, esc, estMes);
    return s.Bytes();
}

std::string TextoAux(const TEscMensal& esc, const TEstruturaMes& estMes) {
    EscritorTexto s;
    EscreverAux(s, esc, estMes);
    return s.Bytes();
}

bool GravarTxt(const TEscMensal& esc, const TEstruturaMes& estMes, const fs::path& destino, PortaMensagens& porta) {
    // TextoEscM runs before GravarECopiar is called, so the whole text exists before any file is
    // touched.
    return GravarECopiar({{TextoEscM(esc, estMes), "EscM.txt", destino, kMsgEscMNaoAbre,
                           MensagemCopiaMensal("EscM.txt", destino)}},
                         porta);
}

bool GravarAux(const TEscMensal& esc, const TEstruturaMes& estMes, const fs::path& destino, PortaMensagens& porta) {
    return GravarECopiar({{TextoAux(esc, estMes), "EscM.aux", destino, kMsgAuxNaoAbre,
                           MensagemCopiaMensal("EscM.aux", destino)}},
                         porta);
}

bool GravarEscMensal(const TEscMensal& esc, const TEstruturaMes& estMes, const fs::path& destinoTxt,
                     const fs::path& destinoAux, PortaMensagens& porta) {
    // Both texts go to GravarECopiar in one list, so the report and the auxiliary file are handled
    // as one save.
    return GravarECopiar({{TextoEscM(esc, estMes), "EscM.txt", destinoTxt, kMsgEscMNaoAbre,
                           MensagemCopiaMensal("EscM.txt", destinoTxt)},
                          {TextoAux(esc, estMes), "EscM.aux", destinoAux, kMsgAuxNaoAbre,
                           MensagemCopiaMensal("EscM.aux", destinoAux)}},
                         porta);
}

// ---- Reader ------------------------------------------------------------------

namespace {

// A refusal of the file, with the line where it was found.
struct ArquivoInvalido {
    // The line the user is told about; for checks after parsing it comes from the line lists kept
    // in Ler.
    int linha;
    std::string motivo;
};

// Wraps the word reader so that running out of words or finding a bad word becomes an
// ArquivoInvalido instead of a return code.
class LeitorAux {
public:
    explicit LeitorAux(LeitorPalavras& l) : l_(l) {}

    std::string Palavra() {
        std::string w;
        // Every section ends at a known word, so running out of words anywhere means the "FIM"
        // terminator never came.
        if (!l_.Palavra(w)) throw ArquivoInvalido{l_.LinhaAtual(), "o arquivo termina antes de \"FIM\""};
        return w;
    }
    void Pular(int n) {
        for (int i = 0; i < n; ++i) Palavra();
    }
    int32_t Inteiro() {
        std::string w;
        int32_t v = 0;
        switch (l_.Inteiro(v, &w)) {
            case LeitorPalavras::Resultado::Ok: return v;
            // End of input falls through to the throw after the switch and gives the same message
            // as Palavra.
            case LeitorPalavras::Resultado::Fim: break;
            case LeitorPalavras::Resultado::Invalido:
                throw ArquivoInvalido{l_.Linha(), "\"" + w + "\" não é um número inteiro"};
        }
        throw ArquivoInvalido{l_.LinhaAtual(), "o arquivo termina antes de \"FIM\""};
    }
    TipoDiaMes TipoDoDia() {
        const std::string w = Palavra();
        // Only one-character words are looked up; any longer word is refused without a lookup.
        const auto tipo = w.size() == 1 ? TipoDiaMesDe(w[0]) : std::nullopt;
        if (!tipo) throw ArquivoInvalido{l_.Linha(), "\"" + w + "\" não é um tipo de dia"};
        return *tipo;
    }
    [[noreturn]] void Falhar(const std::string& motivo) const { throw ArquivoInvalido{l_.Linha(), motivo}; }
    // A time or a duration in minutes, within what the other task readers take.
    int32_t Minutos() {
        const int32_t v = Inteiro();
        // Bounds are symmetric: values from -kMinutosMaximoArquivo to kMinutosMaximoArquivo pass,
        // and the message shows both as text.
        if (!MinutosAceitosArquivo(v)) {
            Falhar("o valor " + std::to_string(v) + " está fora da faixa de " +
                   MinutosParaTexto(-kMinutosMaximoArquivo) + " a " + MinutosParaTexto(kMinutosMaximoArquivo));
        }
        return v;
    }

    TDias Dias() {
        TDias d;
        d.iJornada = Inteiro();
        d.tipo = TipoDoDia();
        d.nDias = Inteiro();
        // Counts of zero or less are refused here, so the later month-length sum only adds
        // positive numbers.
        if (d.nDias < 1) Falhar("um período deve ter pelo menos um dia");
        return d;
    }

    // Task lines "T ..." while the current word is "T"; leaves the next word in w.
    void Tarefas(std::string& w, ListaTarTrip& lista, std::vector<int>& linhas) {
        while (w == "T") {
            // The line of each "T" is recorded at the same index as its task in lista, so the
            // duty-index check after parsing can report it.
            linhas.push_back(l_.Linha());
            auto t = std::make_unique<TTar_Trip>();
            t->iTrip = Inteiro();
            t->iTar = Inteiro();
            t->nVei = Inteiro();
            t->hIni = Minutos();
            t->hFim = Minutos();
            t->pIni = Inteiro();
            t->pFim = Inteiro();
            t->fAcu = Minutos();
            // The last two fields are kept as plain words, not numbers.
            t->lIni = Palavra();
            t->lFim = Palavra();
            lista.push_back(std::move(t));
            w = Palavra();
        }
    }

    // Unlike Tarefas, no line numbers are kept, since no check after parsing reports a duty's
    // line.
    void Jornadas(std::string& w, ListaJornadas& lista) {
        while (w == "J") {
            auto j = std::make_unique<TJornada>();
            // 'S' single spell or 'D' split duty, as the writer writes it.
            const std::string pegada = Palavra();
            const auto tipo = pegada.size() == 1 ? TipoPegadaDe(pegada[0]) : std::nullopt;
            if (!tipo) Falhar("\"" + pegada + "\" não é um tipo de pegada (S ou D)");
            j->pegada = *tipo;
            j->tTrab = Minutos();
            j->hExtra = Minutos();
            j->vIni = Inteiro();
            j->vFim = Inteiro();
            j->tOcioso = Minutos();
            j->hIni = Minutos();
            j->hFim = Minutos();
            j->lIni = Palavra();
            j->lFim = Palavra();
            lista.push_back(std::move(j));
            w = Palavra();
        }
    }

    int Linha() const { return l_.Linha(); }

private:
    LeitorPalavras& l_;
};

// A prefix match, so the header word "Tripulação:" is recognized even if more text follows it in
// the same word.
bool EhTripulacao(const std::string& w) { return ComecaCom(w, "Tripulação:"); }

void Ler(LeitorAux& r, TEscMensal& esc, TEstruturaMes& est) {
    // Lines of what is checked after reading: tasks per group, crew headers
    // and plan entries.
    std::vector<int> linhasTarefas[3];
    std::vector<int> linhasTrip;
    std::vector<std::vector<int>> linhasPlano;

    // The month, as one word M/AAAA after "MÊS:".
    std::string w;
    // Words before "MÊS:" are skipped. A file without it runs to the end and is refused as ending
    // before "FIM".
    do {
        w = r.Palavra();
    } while (w != "MÊS:");
    const std::string mesAno = r.Palavra();
    const size_t barra = mesAno.find('/');
    int32_t mes = 0, ano = 0;
    // For example, "0/12" fails on the month range and "5" fails on the missing slash. The year
    // must be 1 to 9999.
    if (barra == std::string::npos || !TentarTextoParaInteiro(mesAno.substr(0, barra), mes) ||
        !TentarTextoParaInteiro(mesAno.substr(barra + 1), ano) || mes < 1 || mes > 12 || ano < 1 || ano > 9999) {
        r.Falhar("\"" + mesAno + "\" não é um mês da forma M/AAAA");
    }
    est.mes = mes;
    est.ano = ano;
    est.nome = NomeDoMes(mes);

    // The month's runs.
    w = r.Palavra();
    // Only "D" runs may come before "TAREFAS"; any other word is refused at its line.
    while (w != "TAREFAS") {
        if (w != "D") r.Falhar("esperava um período do mês (\"D\") e encontrou \"" + w + "\"");
        est.dias.push_back(r.Dias());
        w = r.Palavra();
    }
    int64_t total = 0;  // each run may hold up to 2^31 - 1 days before this check
    for (const TDias& d : est.dias) total += d.nDias;
    // An empty list is refused too. For example, runs of 20 and 8 days in a 30-day month sum to 28
    // and are refused.
    if (est.dias.empty() || total != DiasDoMes(ano, mes)) {
        r.Falhar("os períodos somam " + std::to_string(total) + " dias, mas " + NomeDoMes(mes) + " de " +
                 std::to_string(ano) + " tem " + std::to_string(DiasDoMes(ano, mes)));
    }

    // Task copies and duties of the three groups, under headings of two,
    // three and one words.
    r.Pular(2);
    w = r.Palavra();
    r.Tarefas(w, est.tarefasDU, linhasTarefas[0]);
    // Tarefas stopped on "Feriados", so only "e domingos:" remains to skip before the next list.
    r.Pular(2);
    w = r.Palavra();
    r.Tarefas(w, est.tarefasDF, linhasTarefas[1]);
    // Tarefas stopped on "Sábados:", so no words are skipped; the next word is either a task or
    // "JORNADAS".
    w = r.Palavra();
    r.Tarefas(w, est.tarefasSab, linhasTarefas[2]);
    r.Pular(2);
    w = r.Palavra();
    r.Jornadas(w, est.jornadasDU);
    r.Pular(2);
    w = r.Palavra();
    r.Jornadas(w, est.jornadasDF);
    w = r.Palavra();
    r.Jornadas(w, est.jornadasSab);

    // The crews' plans.
    while (!EhTripulacao(w)) {
        if (w == "FIM") r.Falhar("a escala não tem tripulações");
        w = r.Palavra();
    }
    while (w != "FIM") {
        if (!EhTripulacao(w)) r.Falhar("esperava \"Tripulação:\" ou \"FIM\" e encontrou \"" + w + "\"");
        linhasTrip.push_back(r.Linha());
        r.Palavra();  // the crew number, not used: crews are numbered by their order
        w = r.Palavra();
        // A header not followed by at least one "D" entry is refused, naming the crew by the
        // number it would get.
        if (w != "D") r.Falhar("a tripulação " + std::to_string(esc.tripulacoes.size()) + " não tem plano");
        auto t = std::make_unique<TTripEM>();
        // linhasPlano gets one vector per crew at the same index as tripulacoes, with one line per
        // plan entry.
        linhasPlano.emplace_back();
        while (w == "D") {
            linhasPlano.back().push_back(r.Linha());
            t->dias.push_back(r.Dias());
            w = r.Palavra();
        }
        esc.tripulacoes.push_back(std::move(t));
    }

    // The task copies must belong to duties, and the plans must fit the month.
    for (int g = 0; g < 3; ++g) {
        const auto nJ = static_cast<int32_t>(est.Jornadas(kTiposDia[g]).size());
        const ListaTarTrip& tarefas = est.Tarefas(kTiposDia[g]);
        for (size_t i = 0; i < tarefas.size(); ++i) {
            // A task's crew index must name a duty of its own group. For example, with 4 duties,
            // iTrip 4 or -1 is refused at the task's line.
            if (tarefas[i]->iTrip < 0 || tarefas[i]->iTrip >= nJ) {
                throw ArquivoInvalido{linhasTarefas[g][i], "uma tarefa pertence à jornada " +
                                                               std::to_string(tarefas[i]->iTrip) +
                                                               ", que não existe (o grupo tem " +
                                                               std::to_string(nJ) + " jornadas)"};
            }
        }
    }
    int32_t trip = 0, periodo = 0;
    // A non-empty text means a failed check; trip and periodo say where it was found.
    const std::string inconsistencia = InconsistenciaEscala(esc, est, &trip, &periodo);
    if (!inconsistencia.empty()) {
        const auto i = static_cast<size_t>(trip);
        // A negative periodo points to the crew's header line; otherwise it points to that crew's
        // plan entry.
        const int linha = periodo < 0 ? linhasTrip[i] : linhasPlano[i][static_cast<size_t>(periodo)];
        throw ArquivoInvalido{linha, inconsistencia};
    }
}

}  // namespace

bool LerAux(TEscMensal& esc, TEstruturaMes& estMes, const fs::path& caminho, PortaMensagens& porta) {
    using Par = std::pair<TEscMensal, TEstruturaMes>;
    // The file is parsed into a fresh pair, not into the caller's objects. The second lambda moves
    // the pair into esc and estMes.
    return LerArquivoFormato<Par>(
        caminho, kMsgAuxNaoAbre, porta,
        [&](LeitorPalavras& l, Par& novo) {
            LeitorAux r(l);
            try {
                Ler(r, novo.first, novo.second);
            } catch (const ArquivoInvalido& e) {
                // The message names the path and the line of the internal refusal, with its
                // reason.
                throw RecusaArquivo("O arquivo auxiliar da escala mensal \"" + caminho.string() +
                                    "\" é inválido (linha " + std::to_string(e.linha) + "): " + e.motivo + "!");
            }
        },
        [&](Par&& novo) {
            esc = std::move(novo.first);
            estMes = std::move(novo.second);
        });
}

}  // namespace qzt

/*
 * Turns a daily schedule into a text report and parses such a report back. TextoEscDiaria builds
 * the bytes crew by crew, and GravarEscDiaria hands them to GravarECopiar under the day type's
 * file name. LerEscDiaria runs LeitorEsd over a word reader into a separate schedule, and only its
 * second callback touches `esc`. The reader reports every problem by throwing RecusaArquivo, and
 * it finds block boundaries by matching the writer's rule lines word for word.
 */
#include "modelo/escdiaria_arquivo.h"

#include <string>
#include <utility>

#include "base/arquivos.h"
#include "base/escritor.h"
#include "base/formato.h"
#include "base/leitor.h"
#include "base/tempo.h"
#include "base/texto.h"
#include "modelo/grupos.h"

namespace qzt {

namespace {

// Rule lines of the report. The reader compares whole words with kTraco107 and kTraco38, so any
// change of length must hold for writer and reader alike.
const std::string kIgual107(107, '=');
const std::string kTraco107(107, '-');
const std::string kTraco38(38, '-');


}  // namespace

// Saturday leaves the switch and takes the final return, as would any value not listed.
std::string NomeArquivoEscala(TipoDia tipoDia) {
    switch (tipoDia) {
        case TipoDia::Util: return "EsDU.txt";
        case TipoDia::DomingoFeriado: return "EsDF.txt";
        case TipoDia::Sabado: break;
    }
    return "EsSab.txt";
}

std::string TextoEscDiaria(const TEscDiaria& esc) {
    EscritorTexto e;
    // The title between two lines of as many '*' as it has characters.
    const std::string titulo = std::string("*  ESCALA DIÁRIA - ") + NomeDoTipoDia(esc.tipoDia) + "  *";
    // Counted in Windows-1252 bytes, the encoding of the file; in UTF-8 each accented letter takes
    // two bytes and the stars would come out too long.
    const std::string estrelas(Utf8ParaWindows1252(titulo).size(), '*');
    e << "\n\t\t\t\t\t\t" << estrelas << "\n\t\t\t\t\t\t" << titulo << "\n\t\t\t\t\t\t" << estrelas << "\n\n\n\n";

    // Only the crews that are written get a number, so with empty crews in between the number in
    // the file differs from the position in `tripulacoes`; the reader never reads it.
    int32_t c = 0;
    for (const auto& trip : esc.tripulacoes) {
        if (trip->tarefas.empty()) continue;
        e << kIgual107 << "\n\t\t\t\t\t\t" << "TRIPULAÇÃO " << c << "\n" << kIgual107 << "\n\t\t\t"
          << "N_Vei\t\tH_Ini\t\tH_Fim\t\tP_Ini\t\tP_Fim\t\tF_Acu\t\tL_Ini\t\tL_Fim\n"
          << kTraco107 << "\n";
        int32_t j = 0;
        for (const auto& t : trip->tarefas) {
            e << "Tarefa " << j << "\t\t" << t->nVei << "\t\t" << MinutosParaTexto(t->hIni) << "\t\t"
              << MinutosParaTexto(t->hFim) << "\t\t" << t->pIni << "\t\t" << t->pFim << "\t\t" << t->fAcu << "\t\t"
              << LinhaDoRotulo(t->lIni) << "\t\t" << LinhaDoRotulo(t->lFim) << "\n"
              << kTraco107 << "\n";
            ++j;
        }
        // A nonzero hFimTV marks a virtual task, printed from the end of the last task to hFimTV;
        // tarefas is not empty here because empty crews were skipped.
        if (trip->hFimTV != 0) {
            e << "T.virtual!\t\tTV!\t\t" << MinutosParaTexto(trip->tarefas.back()->hFim) << "\t\t"
              << MinutosParaTexto(trip->hFimTV) << "\t\tTV!\t\tTV!\t\tTV!\t\tTV!\t\tTV!\n"
              << kTraco107 << "\n";
        }
        e << "\n";
        e << "Tempo trabalhado........: " << MinutosParaTexto(trip->tTrab) << "\n"
          << "Tempo ocioso............: " << MinutosParaTexto(trip->tOcioso) << "\n"
          << "Hora extra..............: " << MinutosParaTexto(trip->hExtra) << "\n"
          << (trip->duplaPegada == 0 ? "Jornada com pegada única." : "Jornada com dupla pegada.") << "\n"
          << kTraco38 << "\n\n\n";
        ++c;
    }
    // No line end follows; the reader only checks that a word starts with "FIM".
    e << "FIM";
    return e.Bytes();
}

bool GravarEscDiaria(const TEscDiaria& esc, const std::filesystem::path& alvo, PortaMensagens& porta) {
    const std::string nome = NomeArquivoEscala(esc.tipoDia);
    return GravarECopiar({{TextoEscDiaria(esc), nome, alvo, "O arquivo " + nome + " não pode ser aberto!",
                           MensagemCopiaSimples(nome, alvo)}},
                         porta);
}

namespace {

class LeitorEsd {
public:
    LeitorEsd(LeitorPalavras& l, const std::filesystem::path& caminho) : l_(l), nome_(caminho.string()) {}

    void Ler(TEscDiaria& esc) {
        // Skips through the "-" of the banner title, so the next word is the first word of the day
        // type's name.
        Pular([](const std::string& w) { return w == "-"; });
        std::string w;
        Palavra(w);
        esc.tipoDia = w == "Dias" ? TipoDia::Util : (w == "Domingos" ? TipoDia::DomingoFeriado : TipoDia::Sabado);
        std::string atual;
        // The word after the day type's first word; after each block it instead holds the word
        // following the 38-dash line, and the loop tests it for "FIM".
        Palavra(atual);
        while (!ComecaCom(atual, "FIM")) {
            auto trip = std::make_unique<TTripED>();
            // The block begins at its 107-dash line; "FIM" met first ends the
            // file (a schedule without crews has only its banner).
            bool fim = false;
            // Skips the '=' lines, "TRIPULAÇÃO n" and the column names, reaching the dash line
            // under the column names.
            Pular([&fim](const std::string& p) {
                if (ComecaCom(p, "FIM")) fim = true;
                return fim || p == kTraco107;
            });
            if (fim) return;
            Palavra(w);
            // Each line up to the summary is a task; a line whose first word is not "Tarefa" is
            // taken as the virtual-task line, and that parse refuses anything else.
            while (!ComecaCom(w, "Tempo")) {
                if (ComecaCom(w, "Tarefa")) {
                    trip->tarefas.push_back(LerTarefa());
                } else {
                    LerTarefaVirtual(*trip);
                }
                Palavra(w);
            }
            esc.tripulacoes.push_back(std::move(trip));
            Pular([](const std::string& p) { return p == kTraco38; });
            Palavra(atual);
        }
    }

private:
    // "Tarefa": number, vehicle, start, end, points, layover, lines, all on
    // the line of "Tarefa", then the dash line.
    std::unique_ptr<TTarefa> LerTarefa() {
        // Every field must lie on the line of "Tarefa"; a short line would otherwise take words
        // from the next one.
        const int linha = l_.Linha();
        std::string w;
        int32_t v[9] = {};
        for (int i = 0; i < 9; ++i) {
            Palavra(w);
            const bool horario = i == 2 || i == 3;
            const bool ok = l_.Linha() == linha && (horario ? TentarTextoParaMinutos(w, v[i]) : TentarTextoParaInteiro(w, v[i]));
            if (!ok) {
                throw RecusaArquivo{"O arquivo da escala diária " + nome_ + " tem uma linha de tarefa inválida na linha " +
                             std::to_string(linha) + "!"};
            }
            // Only start, end and layover (v[6]) are range-checked.
            if ((horario || i == 6) && !MinutosAceitosArquivo(v[i])) ForaDaFaixa(linha, w);
        }
        // The count runs over the whole file, not over one crew.
        if (++nTarefas_ > kTarefasMaximoArquivo) {
            throw RecusaArquivo{"O arquivo da escala diária " + nome_ + " tem mais de " +
                         std::to_string(kTarefasMaximoArquivo) + " tarefas (linha " + std::to_string(linha) + ")!"};
        }
        // Consumes the 107-dash line under the task.
        Palavra(w);
        // In file order the fields are number, vehicle, start, end, two points, layover and two
        // lines; the number v[0] is dropped and the lines become their decimal text.
        return std::make_unique<TTarefa>(v[2], v[3], std::to_string(v[7]), std::to_string(v[8]), v[1], v[4], v[5],
                                         v[6]);
    }

    // "T.virtual!": a word, the start and the end of the virtual task, five
    // words and the dash line.
    void LerTarefaVirtual(TTripED& trip) {
        const int linha = l_.Linha();
        std::string w;
        int32_t inicio = 0, fim = 0;
        Palavra(w);
        Palavra(w);
        // The start is parsed only to check the line; only the end is kept.
        bool ok = l_.Linha() == linha && TentarTextoParaMinutos(w, inicio);
        Palavra(w);
        ok = ok && l_.Linha() == linha && TentarTextoParaMinutos(w, fim);
        if (!ok) {
            throw RecusaArquivo{"O arquivo da escala diária " + nome_ + " tem uma linha inválida na linha " +
                         std::to_string(linha) + " (esperava uma tarefa, a tarefa virtual ou o resumo da tripulação)!"};
        }
        for (int i = 0; i < 6; ++i) Palavra(w);
        trip.hFimTV = fim;
    }

    // A time or a layover beyond what the evaluations add up safely.
    [[noreturn]] void ForaDaFaixa(int linha, const std::string& w) {
        throw RecusaArquivo{"O arquivo da escala diária " + nome_ + " tem um valor fora da faixa de " +
                     MinutosParaTexto(-kMinutosMaximoArquivo) + " a " + MinutosParaTexto(kMinutosMaximoArquivo) +
                     " na linha " + std::to_string(linha) + ": '" + w + "'!"};
    }

    template <class Pred>
    void Pular(Pred pred) {
        // Running out of words before the predicate holds means the file ended early.
        if (!l_.PularAteQue(pred)) Incompleto();
    }

    void Palavra(std::string& w) {
        if (!l_.Palavra(w)) Incompleto();
    }

    [[noreturn]] void Incompleto() {
        throw RecusaArquivo{"O arquivo da escala diária " + nome_ + " termina antes de \"FIM\" (linha " +
                     std::to_string(l_.LinhaAtual()) + "): a escala está incompleta!"};
    }

    LeitorPalavras& l_;
    std::string nome_;
    size_t nTarefas_ = 0;
};

}  // namespace

bool LerEscDiaria(TEscDiaria& esc, const std::filesystem::path& caminho, PortaMensagens& porta) {
    return LerArquivoFormato<TEscDiaria>(
        caminho, kMsgEsdNaoAbre, porta,
        [&](LeitorPalavras& leitor, TEscDiaria& nova) { LeitorEsd(leitor, caminho).Ler(nova); },
        [&](TEscDiaria&& nova) {
            // The crews are appended after whatever `esc` already holds, and the tasks move with
            // them.
            esc.tipoDia = nova.tipoDia;
            for (auto& trip : nova.tripulacoes) esc.tripulacoes.push_back(std::move(trip));
        });
}

}  // namespace qzt

#include "modelo/progvei.h"

#include <cstdint>
#include <string>
#include <utility>

#include "base/formato.h"
#include "base/leitor.h"
#include "base/tempo.h"
#include "base/texto.h"

namespace qzt {

namespace {

class LeitorVei {
public:
    LeitorVei(LeitorPalavras& leitor, std::string nome, int32_t tTTrip)
        : l_(leitor), nome_(std::move(nome)), tTTrip_(tTTrip) {}

    // Reads the whole file into `tarefas`; throws Recusa.
    void Ler(ListaTarefas& tarefas) {
        for (;;) {
            // A block header, or the end of the file between blocks. A file
            // without any block is not a vehicle schedule.
            if (!l_.PularAte("Linha")) {
                if (bloco_ == 0) {
                    throw RecusaArquivo{"O arquivo " + nome_ +
                                 " não é uma programação de veículos: não tem nenhum veículo (a palavra \"Linha\" "
                                 "que abre cada veículo não aparece)!"};
                }
                return;
            }
            ++bloco_;
            std::string rotulo;
            Palavra(rotulo);
            // A new block: the previous block's separator is no longer the
            // last skipped text.
            ultimoPulado_.clear();
            for (;;) {
                if (tarefas.size() >= kTarefasMaximoArquivo) {
                    throw RecusaArquivo{"O arquivo da programação de veículos " + nome_ + " tem mais de " +
                                 std::to_string(kTarefasMaximoArquivo) + " tarefas (linha " +
                                 std::to_string(l_.LinhaAtual()) + ")!"};
                }
                tarefas.push_back(LerTarefa());
                l_.RestoDaLinha();
                if (!ComecaCom(ultimoPulado_, "-------")) continue;
                std::string w;
                if (!l_.Palavra(w) || w == "FIM") return;
                break;  // any other word: look for the next header
            }
        }
    }

private:
    // One task from the next record on, with the cut rule.
    std::unique_ptr<TTarefa> LerTarefa() {
        RegistroVei r = LerRegistro();
        const int32_t hIni = r.hIni;
        const int32_t pIni = r.pIni;
        const int32_t linhaIni = r.linha;
        const int32_t referencia = r.pIni != 0 ? r.pIni : r.pFim;
        int32_t acumulada = 0;
        const int linhaArquivo = l_.Linha();  // of the first record

        if (r.marca == 0) {
            // The vehicle's last record starts a task: it is the task by
            // itself and the block ends after it.
            LerSeparador();
        } else if (!(r.espera >= tTTrip_ && r.pIni == r.pFim)) {
            int32_t esperaAtual = r.espera;
            bool continuar = false;  // the trip ended away from the reference point
            do {
                if (continuar) {
                    esperaAtual = esperaSalva_;
                    continuar = false;
                }
                if (!MinutosAceitosArquivo(int64_t{acumulada} + esperaAtual)) {
                    throw RecusaArquivo{"O arquivo da programação de veículos " + nome_ + " tem uma tarefa (da linha " +
                                 std::to_string(linhaArquivo) + " à linha " + std::to_string(l_.Linha()) +
                                 ") cuja espera acumulada passa de " + std::to_string(kMinutosMaximoArquivo) +
                                 " minutos!"};
                }
                acumulada += esperaAtual;
                ultimoPulado_ = l_.RestoDaLinha();
                r = LerRegistro();
                esperaAtual = r.espera;
                if (r.espera >= tTTrip_ && r.pFim != referencia) {
                    esperaSalva_ = r.espera;
                    continuar = true;
                }
                if (r.marca == 0) {
                    esperaAtual = tTTrip_;
                    continuar = false;
                    LerSeparador();
                }
            } while (continuar || esperaAtual < tTTrip_);
        }
        return std::make_unique<TTarefa>(hIni, r.hFim, std::to_string(linhaIni), std::to_string(r.linha), bloco_,
                                         pIni, r.pFim, acumulada);
    }

    // The two words after the vehicle's last record: an extra field of that
    // record and the separator. A record without the extra field is followed
    // by the separator at once, which then ends the block just the same.
    void LerSeparador() {
        std::string w;
        Palavra(w);
        if (ComecaCom(w, "-------")) {
            ultimoPulado_ = w;
            return;
        }
        Palavra(ultimoPulado_);
    }

    // One trip record: eight fields on one line.
    RegistroVei LerRegistro() {
        RegistroVei r;
        std::string w;
        int linha = 0;
        // `minutos`: a time or the layover, which must also lie within the
        // range that the evaluations add up safely.
        enum Tipo { kInteiro, kHorario, kMinutos };
        auto campo = [&](int32_t& v, Tipo tipo, const char* nomeCampo) {
            Palavra(w);
            if (linha == 0) {
                linha = l_.Linha();
            } else if (l_.Linha() != linha) {
                throw RecusaArquivo{"O arquivo da programação de veículos " + nome_ +
                             " tem um registro de viagem incompleto na linha " + std::to_string(linha) +
                             " (um registro tem oito campos na mesma linha)!"};
            }
            const bool ok = tipo == kHorario ? TentarTextoParaMinutos(w, v) : TentarTextoParaInteiro(w, v);
            if (!ok) {
                throw RecusaArquivo{"O arquivo da programação de veículos " + nome_ +
                             " tem um registro de viagem inválido na linha " + std::to_string(linha) + ": '" + w +
                             "' não é " + nomeCampo + "!"};
            }
            if (tipo != kInteiro && !MinutosAceitosArquivo(v)) {
                const std::string faixa =
                    tipo == kHorario ? MinutosParaTexto(-kMinutosMaximoArquivo) + " a " +
                                           MinutosParaTexto(kMinutosMaximoArquivo)
                                     : std::to_string(-kMinutosMaximoArquivo) + " a " +
                                           std::to_string(kMinutosMaximoArquivo) + " minutos";
                throw RecusaArquivo{"O arquivo da programação de veículos " + nome_ +
                             " tem um registro de viagem inválido na linha " + std::to_string(linha) + ": '" + w +
                             "' está fora da faixa de " + faixa + "!"};
            }
        };
        int32_t naoUsado = 0;
        campo(r.marca, kInteiro, "a marca de fim (um inteiro)");
        campo(r.pIni, kInteiro, "o ponto inicial (um inteiro)");
        campo(r.hIni, kHorario, "o horário inicial (H:M)");
        campo(r.pFim, kInteiro, "o ponto final (um inteiro)");
        campo(r.hFim, kHorario, "o horário final (H:M)");
        campo(naoUsado, kInteiro, "o sexto campo (um inteiro)");
        campo(r.espera, kMinutos, "o tempo de espera (um inteiro)");
        campo(r.linha, kInteiro, "a linha (um inteiro)");
        if (r.espera == -1) {
            throw RecusaArquivo{"O arquivo da programação de veículos " + nome_ + " tem um tempo de espera -1 na linha " +
                         std::to_string(linha) + ", que não é aceito!"};
        }
        return r;
    }

    // Next word; the end of the file here is inside a vehicle block.
    void Palavra(std::string& w) {
        if (!l_.Palavra(w)) {
            throw RecusaArquivo{"O arquivo da programação de veículos " + nome_ + " termina no meio do veículo " +
                         std::to_string(bloco_) + " (linha " + std::to_string(l_.LinhaAtual()) +
                         "): o arquivo está incompleto!"};
        }
    }

    LeitorPalavras& l_;
    std::string nome_;
    int32_t tTTrip_;
    int32_t bloco_ = 0;
    int32_t esperaSalva_ = 0;
    std::string ultimoPulado_;
};

}  // namespace

std::string LinhaRegistroVei(const RegistroVei& r) {
    return std::to_string(r.marca) + "\t" + std::to_string(r.pIni) + "\t" + MinutosParaTexto(r.hIni) + "\t" +
           std::to_string(r.pFim) + "\t" + MinutosParaTexto(r.hFim) + "\t0\t" + std::to_string(r.espera) + "\t" +
           std::to_string(r.linha) + (r.marca == 0 ? "\tx\n" : "\n");
}

bool LerProgVei(TProgVei& progVei, const TParQztED& par, const std::filesystem::path& caminho,
                PortaMensagens& porta) {
    return LerArquivoFormato<ListaTarefas>(
        caminho, kMsgVeiNaoAbre, porta,
        [&](LeitorPalavras& leitor, ListaTarefas& novas) { LeitorVei(leitor, caminho.string(), par.tTTrip).Ler(novas); },
        [&](ListaTarefas&& novas) {
            for (auto& t : novas) progVei.tarefas.push_back(std::move(t));
        });
}

bool LerProgVeiTexto(TProgVei& progVei, const TParQztED& par, std::string textoUtf8, const std::string& nome,
                     PortaMensagens& porta) {
    LeitorPalavras leitor(std::move(textoUtf8));
    ListaTarefas novas;
    try {
        LeitorVei(leitor, nome, par.tTTrip).Ler(novas);
    } catch (const RecusaArquivo& r) {
        porta.Erro(r.what());
        return false;
    }
    for (auto& t : novas) progVei.tarefas.push_back(std::move(t));
    return true;
}

}  // namespace qzt

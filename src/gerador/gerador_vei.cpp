/*
 * Generates a synthetic vehicle schedule as text and reads the command line of the tool that
 * writes it. Gerar calls MontarLinhas to lay out lines, terminals, garage times and the fleet
 * split, then Rodar builds each block, Cabecalho summarises them and LinhaRegistroVei formats each
 * record. All random values come from one Sorteio seeded with op.semente, used in a fixed order,
 * so the same options give the same text. Gerador keeps a reference to its options, which must
 * outlive it.
 */
#include "gerador/gerador_vei.h"

#include "base/tempo.h"
#include "modelo/progvei.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace qzt {

namespace {

constexpr int32_t kMaxVeiculos = 1000000;
constexpr int32_t kMaxTempo = 72 * 60;       // no time option beyond three days
// Cabecalho lists at most this many lines, then a count of the rest.
constexpr int32_t kMaxLinhasNoCabecalho = 50;
// Lines are numbered from this, so the first is 101.
constexpr int32_t kPrimeiraLinha = 101;

// The generator's own sequence (splitmix64), independent of the process's one.
class Sorteio {
public:
    // The seed is not mixed here; Proximo's first step does it.
    explicit Sorteio(uint64_t semente) : estado_(semente) {}

    // Uniform integer in a .. b (a <= b).
    int32_t Entre(int32_t a, int32_t b) {
        // The width is taken in 64 bits, so b - a + 1 fits for any int32 range: Entre(-3, 3) gives
        // n = 7 and values -3 to 3.
        const uint64_t n = static_cast<uint64_t>(static_cast<int64_t>(b) - a + 1);
        return static_cast<int32_t>(a + static_cast<int64_t>(Proximo() % n));
    }

private:
    uint64_t Proximo() {
        uint64_t z = (estado_ += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    uint64_t estado_;
};

// One vehicle's run from pull-out to pull-in, and the label printed after "Linha".
struct Bloco {
    std::string rotulo;
    std::vector<RegistroVei> regs;  // the last one (marca 0) is the pull-in
};

// Every time is in minutes.
struct Linha {
    int32_t numero = 0;
    int32_t term[2] = {0, 0};    // term[0] may be shared with other lines; term[1] is the line's own
    int32_t dur[2] = {0, 0};     // running time leaving term[0] and leaving term[1], off-peak
    int32_t ciclo = 0;           // expected round trip, layovers included
    int32_t nVei = 0;
    int32_t nDia = 0;            // all-day vehicles; the others only run the peaks
};

// Rounds down: Meio(5, 10) is 7.
int32_t Meio(int32_t a, int32_t b) { return (a + b) / 2; }

class Gerador {
public:
    explicit Gerador(const OpcoesGerador& op) : op_(op), sorteio_(op.semente) {}

    ProgVeiGerada Gerar();

private:
    void MontarLinhas();
    int32_t Duracao(const Linha& l, int lado, int32_t t);
    Bloco Rodar(int32_t linha, int lado, int32_t t0, int32_t limite);
    std::string Cabecalho(const ProgVeiGerada& r) const;

    const OpcoesGerador& op_;
    Sorteio sorteio_;
    std::vector<Linha> linhas_;
    std::vector<std::vector<int32_t>> linhasDoPonto_;   // lines that use each terminal as term[0]
    std::vector<int32_t> tempoGaragem_;                 // pull-out / pull-in time of each terminal
};

void Gerador::MontarLinhas() {
    // Mean round trip: both duration bounds summed, which is twice the mean one-way time, plus the
    // midpoint of each layover range.
    const int32_t cicloMedio = op_.duracaoMin + op_.duracaoMax + Meio(op_.folgaMin, op_.folgaMax) +
                               Meio(op_.folgaRefMin, op_.folgaRefMax);
    int32_t nLinhas = op_.nLinhas;
    if (nLinhas == 0) {
        // With no line count given, enough lines for each to run about intervaloPico at peak: 100
        // vehicles, a 10-min headway and a mean cycle of 100 give (1000 + 50) / 100 = 10 lines.
        const int64_t n = (static_cast<int64_t>(op_.nVeiculos) * op_.intervaloPico + cicloMedio / 2) / cicloMedio;
        nLinhas = static_cast<int32_t>(std::clamp<int64_t>(n, 1, op_.nVeiculos));
    }
    // By default one shared terminal per three lines, rounded up: 10 lines give 4.
    int32_t nComuns = op_.nTerminaisComuns > 0 ? op_.nTerminaisComuns : (nLinhas + 2) / 3;
    nComuns = std::min(nComuns, nLinhas);

    // Points 1 to nComuns are shared terminals and the next nLinhas are each line's own; index 0
    // is the garage, so both vectors get nPontos + 1 entries.
    const int32_t nPontos = nComuns + nLinhas;
    tempoGaragem_.assign(static_cast<size_t>(nPontos) + 1, 0);
    // Each terminal's garage trip takes 8 to 20 minutes, drawn once and used for both pull-out and
    // pull-in.
    for (int32_t p = 1; p <= nPontos; ++p) tempoGaragem_[static_cast<size_t>(p)] = sorteio_.Entre(8, 20);
    linhasDoPonto_.assign(static_cast<size_t>(nPontos) + 1, {});

    linhas_.resize(static_cast<size_t>(nLinhas));
    int64_t somaCiclos = 0;
    for (int32_t i = 0; i < nLinhas; ++i) {
        Linha& l = linhas_[static_cast<size_t>(i)];
        l.numero = kPrimeiraLinha + i;
        l.term[0] = 1 + i % nComuns;
        l.term[1] = nComuns + 1 + i;
        l.dur[0] = sorteio_.Entre(op_.duracaoMin, op_.duracaoMax);
        // The return run stays within 3 minutes of the outbound one and inside the duration range.
        l.dur[1] = std::clamp(l.dur[0] + sorteio_.Entre(-3, 3), op_.duracaoMin, op_.duracaoMax);
        l.ciclo = l.dur[0] + l.dur[1] + Meio(op_.folgaMin, op_.folgaMax) + Meio(op_.folgaRefMin, op_.folgaRefMax);
        somaCiclos += l.ciclo;
        linhasDoPonto_[static_cast<size_t>(l.term[0])].push_back(i);
    }

    // Every line gets one vehicle; the rest goes in proportion to the round
    // trip, so that all lines run about the same headway (largest remainder).
    const int64_t resto = op_.nVeiculos - nLinhas;
    std::vector<std::pair<int64_t, int32_t>> sobras;
    int64_t dados = 0;
    for (int32_t i = 0; i < nLinhas; ++i) {
        Linha& l = linhas_[static_cast<size_t>(i)];
        const int64_t parte = resto * l.ciclo;
        l.nVei = 1 + static_cast<int32_t>(parte / somaCiclos);
        dados += l.nVei - 1;
        sobras.emplace_back(-(parte % somaCiclos), i);
    }
    std::sort(sobras.begin(), sobras.end());
    // The remainders sum to a multiple of somaCiclos below nLinhas of it, so fewer vehicles are
    // missing than there are lines and k stays in range.
    for (size_t k = 0; dados < resto; ++k, ++dados) ++linhas_[static_cast<size_t>(sobras[k].second)].nVei;

    // The off-peak service keeps intervaloPico / intervaloForaPico of the fleet.
    for (Linha& l : linhas_) {
        // Rounded nVei * intervaloPico / intervaloForaPico, kept in 1 to nVei: 6 vehicles at 10
        // and 20 min keep (120 + 20) / 40 = 3 all day.
        const int64_t n = (static_cast<int64_t>(l.nVei) * op_.intervaloPico * 2 + op_.intervaloForaPico) /
                          (2 * static_cast<int64_t>(op_.intervaloForaPico));
        l.nDia = static_cast<int32_t>(std::clamp<int64_t>(n, 1, l.nVei));
    }
}

// Peak trips take 20% longer ((d * 6 + 2) / 5, so 30 becomes 36); trips before an hour ahead of
// the morning peak or from two hours after the evening peak take 15% less (30 becomes 26); then up
// to 1 min of noise, never below 1.
int32_t Gerador::Duracao(const Linha& l, int lado, int32_t t) {
    int32_t d = l.dur[lado];
    const bool pico = (t >= op_.hIniPicoManha && t < op_.hFimPicoManha) ||
                      (t >= op_.hIniPicoTarde && t < op_.hFimPicoTarde);
    if (pico) {
        d = (d * 6 + 2) / 5;
    } else if (t < op_.hIniPicoManha - 60 || t >= op_.hFimPicoTarde + 120) {
        d = (d * 85 + 50) / 100;
    }
    return std::max(1, d + sorteio_.Entre(-1, 1));
}

// One block: pull-out to the reference terminal (term[lado] of the line), trips
// back and forth from t0 on while the next one would end by `limite`, then the
// pull-in straight after the last trip.
Bloco Gerador::Rodar(int32_t linha, int lado, int32_t t0, int32_t limite) {
    Bloco b;
    const int32_t ref = linhas_[static_cast<size_t>(linha)].term[lado];
    const int32_t folgaSaida = sorteio_.Entre(op_.folgaRefMin, op_.folgaRefMax);
    const int32_t garagem = tempoGaragem_[static_cast<size_t>(ref)];
    // Keeps the pull-out from starting before time 0: with a 12-min garage trip and a 5-min
    // layover the first trip leaves at 17 at the earliest.
    t0 = std::max(t0, garagem + folgaSaida);
    b.regs.push_back({1, 0, t0 - folgaSaida - garagem, ref, t0 - folgaSaida, folgaSaida,
                      linhas_[static_cast<size_t>(linha)].numero});

    // The first task is counted from the pull-out's start.
    int32_t inicioTarefa = t0 - folgaSaida - garagem;
    int32_t alvo = sorteio_.Entre(op_.tarefaMin, op_.tarefaMax);
    int32_t t = t0;
    for (;;) {
        // Read again on each pass, since `linha` can change at a relief.
        const Linha& l = linhas_[static_cast<size_t>(linha)];
        const int32_t d = Duracao(l, lado, t);
        RegistroVei r{1, l.term[lado], t, l.term[1 - lado], t + d, 0, l.numero};
        t += d;
        lado = 1 - lado;
        // The check follows the trip, so every block holds at least one trip even when t0 is
        // already near limite.
        if (t + l.dur[lado] > limite) {
            b.regs.push_back(r);    // the last trip: no layover, the pull-in follows
            break;
        }
        // At the reference terminal a relief comes once the task so far plus half a cycle reaches
        // its target: with a task begun at 300, target 240 and cycle 100, arriving at 480 gives
        // 180 + 50 < 240, an ordinary layover, and arriving at 490 a relief. trocaMin above
        // folgaRefMax keeps reliefs longer than any ordinary stand there.
        if (l.term[lado] != ref) {
            r.espera = sorteio_.Entre(op_.folgaMin, op_.folgaMax);
        } else if (t - inicioTarefa + l.ciclo / 2 < alvo || limite - t < op_.tarefaMin / 2) {
            // Not yet time for a relief, or too near the end of the block for one.
            r.espera = sorteio_.Entre(op_.folgaRefMin, op_.folgaRefMax);
        } else {
            // Relief: long enough a stand for a crew change.
            r.espera = sorteio_.Entre(op_.trocaMin, op_.trocaMax);
            inicioTarefa = t + r.espera;
            alvo = sorteio_.Entre(op_.tarefaMin, op_.tarefaMax);
            const std::vector<int32_t>& outras = linhasDoPonto_[static_cast<size_t>(ref)];
            // Changes line only at term[0]; every line in outras also starts there, so the next
            // trip leaves ref and ref stays the reference.
            if (lado == 0 && outras.size() > 1 && sorteio_.Entre(0, 99) < op_.percTrocaLinha) {
                int32_t k = sorteio_.Entre(0, static_cast<int32_t>(outras.size()) - 2);
                if (outras[static_cast<size_t>(k)] == linha) k = static_cast<int32_t>(outras.size()) - 1;
                linha = outras[static_cast<size_t>(k)];
            }
        }
        b.regs.push_back(r);
        t += r.espera;
    }
    const RegistroVei& ultimo = b.regs.back();
    // The pull-in leaves the last trip's end terminal on arrival and takes that terminal's garage
    // time to point 0.
    b.regs.push_back({0, ultimo.pFim, ultimo.hFim, 0,
                      ultimo.hFim + tempoGaragem_[static_cast<size_t>(ultimo.pFim)], 0, ultimo.linha});
    return b;
}

// Headways are integer divisions of the cycle; nVei and nDia are at least 1.
std::string Gerador::Cabecalho(const ProgVeiGerada& r) const {
    std::string s;
    s += "Programação de veículos sintética, gerada por qzt_gerar_vei com a semente " +
         std::to_string(op_.semente) + ".\n";
    s += "Veículos: " + std::to_string(r.nVeiculos) + ", dos quais " + std::to_string(r.nVeiculosPico) +
         " só nos picos (um bloco de manhã e outro à tarde, na garagem entre eles). Blocos: " +
         std::to_string(r.nBlocos) + ". Viagens: " + std::to_string(r.nViagens) +
         ". Registros: " + std::to_string(r.nRegistros) + ".\n";
    s += "Serviço das " + MinutosParaTexto(op_.hInicio) + " às " + MinutosParaTexto(op_.hFim) +
         "; picos das " + MinutosParaTexto(op_.hIniPicoManha) + " às " + MinutosParaTexto(op_.hFimPicoManha) +
         " e das " + MinutosParaTexto(op_.hIniPicoTarde) + " às " + MinutosParaTexto(op_.hFimPicoTarde) +
         ". Garagem = ponto 0. Folgas de troca de " + std::to_string(op_.trocaMin) + " a " +
         std::to_string(op_.trocaMax) + " min no terminal de referência de cada veículo.\n";
    const size_t mostradas = std::min(linhas_.size(), static_cast<size_t>(kMaxLinhasNoCabecalho));
    for (size_t i = 0; i < mostradas; ++i) {
        const Linha& l = linhas_[i];
        s += "L" + std::to_string(l.numero) + ": terminais " + std::to_string(l.term[0]) + " e " +
             std::to_string(l.term[1]) + ", " + std::to_string(l.nVei) + " veículos (" +
             std::to_string(l.nVei - l.nDia) + " de pico), intervalo de " +
             std::to_string(l.ciclo / l.nVei) + " min no pico e " + std::to_string(l.ciclo / l.nDia) +
             " min fora dele.\n";
    }
    if (mostradas < linhas_.size()) {
        s += "(e mais " + std::to_string(linhas_.size() - mostradas) + " itinerários)\n";
    }
    return s;
}

ProgVeiGerada Gerador::Gerar() {
    MontarLinhas();
    ProgVeiGerada r;
    r.nLinhas = static_cast<int32_t>(linhas_.size());
    r.nVeiculos = op_.nVeiculos;

    std::vector<Bloco> blocos;
    int32_t nVeiculo = 0;
    for (int32_t i = 0; i < r.nLinhas; ++i) {
        const Linha l = linhas_[static_cast<size_t>(i)];
        const int32_t intervaloDia = std::max(1, l.ciclo / l.nDia);
        for (int32_t k = 0; k < l.nVei; ++k) {
            ++nVeiculo;
            // Two vehicles in three take term[0] as reference.
            const int lado = sorteio_.Entre(0, 2) < 2 ? 0 : 1;
            // Vehicles are numbered from 1 across all lines.
            const std::string rotulo = std::to_string(l.numero) + "/" + std::to_string(nVeiculo);
            // All-day vehicles start one all-day headway apart from hInicio; each ends up to one
            // such headway before hFim, staggering the pull-ins.
            if (k < l.nDia) {
                // All day; every third one ends after the evening peak.
                int32_t limite = op_.hFim - sorteio_.Entre(0, intervaloDia);
                // With at least 3 all-day vehicles, k = 2, 5, 8 and so on end 30 to 120 minutes
                // after the evening peak.
                if (l.nDia >= 3 && k % 3 == 2) {
                    limite = std::min(limite, op_.hFimPicoTarde + sorteio_.Entre(30, 120));
                }
                blocos.push_back(Rodar(i, lado, op_.hInicio + k * intervaloDia, limite));
                blocos.back().rotulo = rotulo;
            } else {
                const int32_t nPico = l.nVei - l.nDia;
                // Peak-only vehicles start spread over one cycle centred on the peak's start: 4 of
                // them on a 100-min cycle get -50, -25, 0 and 25. Each runs morning and afternoon
                // blocks with the same offset, to half a cycle past the peak's end.
                const int32_t atraso = (k - l.nDia) * l.ciclo / nPico - l.ciclo / 2;
                ++r.nVeiculosPico;
                blocos.push_back(Rodar(i, lado, op_.hIniPicoManha + atraso, op_.hFimPicoManha + l.ciclo / 2));
                blocos.back().rotulo = rotulo + "M";
                blocos.push_back(Rodar(i, lado, op_.hIniPicoTarde + atraso, op_.hFimPicoTarde + l.ciclo / 2));
                blocos.back().rotulo = rotulo + "T";
            }
        }
    }

    // Counted before Cabecalho, which prints them; each block has one pull-out and one pull-in, so
    // trips are records minus 2.
    r.nBlocos = static_cast<int32_t>(blocos.size());
    for (const Bloco& b : blocos) {
        r.nRegistros += static_cast<int32_t>(b.regs.size());
        r.nViagens += static_cast<int32_t>(b.regs.size()) - 2;
    }

    std::string& s = r.texto;
    s = Cabecalho(r);
    int32_t nBloco = 0;
    for (const Bloco& b : blocos) {
        // Blocks are numbered in order from 1; a peak vehicle's two blocks get separate numbers.
        s += "Veiculo: " + std::to_string(++nBloco) + "\n";
        s += "Linha " + b.rotulo + "\n";
        for (const RegistroVei& g : b.regs) s += LinhaRegistroVei(g);
        s += std::string(40, '-') + "\n";
    }
    s += "FIM\n";
    return r;
}

// --- command line -----------------------------------------------------------

bool LerInteiro(std::string_view s, int32_t& v) { return TentarTextoParaInteiro(s, v) && s.front() != ' '; }

// Hours, a colon and exactly two minute digits, hours up to 72: "7:05" gives 425, "25:30" gives
// 1530, "7:5" fails.
bool LerHora(std::string_view s, int32_t& v) {
    const size_t p = s.find(':');
    if (p == std::string_view::npos || s.size() - p != 3) return false;
    int32_t h = 0;
    int32_t m = 0;
    for (char c : s) {
        if (c != ':' && (c < '0' || c > '9')) return false;
    }
    // p == 0 rejects a value with no hours such as ":30".
    if (p == 0 || !LerInteiro(s.substr(0, p), h) || !LerInteiro(s.substr(p + 1), m)) return false;
    if (m > 59 || h > kMaxTempo / 60) return false;
    v = h * 60 + m;
    return true;
}

// "A-B", each side read by `ler`.
template <class F>
bool LerFaixa(std::string_view s, int32_t& a, int32_t& b, F ler) {
    // Splits at the first '-', so neither bound can carry a minus sign: "20-40" gives 20 and 40.
    const size_t p = s.find('-');
    if (p == std::string_view::npos) return false;
    return ler(s.substr(0, p), a) && ler(s.substr(p + 1), b);
}

// A leading digit is required, so empty text, signs and spaces fail; all text must be consumed,
// and a value beyond 64 bits fails.
bool LerSemente(std::string_view s, uint64_t& v) {
    if (s.empty() || s.front() < '0' || s.front() > '9') return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && p == s.data() + s.size();
}

std::string Faixa(const char* nome, int32_t a, int32_t b) {
    return std::string(nome) + " (" + std::to_string(a) + "-" + std::to_string(b) + ")";
}

}  // namespace

// Returns "" when usable, else the first rule broken.
std::string ValidarOpcoes(const OpcoesGerador& op) {
    if (op.nVeiculos < 1 || op.nVeiculos > kMaxVeiculos) {
        return "o número de veículos deve estar entre 1 e " + std::to_string(kMaxVeiculos);
    }
    if (op.nLinhas < 0 || op.nLinhas > op.nVeiculos) {
        return "o número de linhas deve estar entre 0 (automático) e o número de veículos";
    }
    if (op.hInicio < 0 || op.hFim > kMaxTempo || op.hFim - op.hInicio < 60) {
        return "o serviço deve começar a partir das 00:00, terminar até as 72:00 e durar ao menos uma hora";
    }
    if (!(op.hInicio <= op.hIniPicoManha && op.hIniPicoManha < op.hFimPicoManha &&
          op.hFimPicoManha <= op.hIniPicoTarde && op.hIniPicoTarde < op.hFimPicoTarde &&
          op.hFimPicoTarde <= op.hFim)) {
        return "os picos devem estar dentro do serviço, o da manhã antes do da tarde";
    }
    if (op.intervaloPico < 1 || op.intervaloPico > op.intervaloForaPico || op.intervaloForaPico > 600) {
        return "os intervalos devem ir de 1 a 600 min, o do pico sem passar o de fora do pico";
    }
    if (op.duracaoMin < 1 || op.duracaoMin > op.duracaoMax || op.duracaoMax > 600) {
        return Faixa("a duração das viagens deve ir de 1 a 600 min", op.duracaoMin, op.duracaoMax);
    }
    if (op.folgaMin < 0 || op.folgaMin > op.folgaMax || op.folgaMax > 600) {
        return Faixa("as folgas devem ir de 0 a 600 min", op.folgaMin, op.folgaMax);
    }
    if (op.folgaRefMin < 0 || op.folgaRefMin > op.folgaRefMax) {
        return Faixa("as folgas no terminal de referência devem ir de 0 em diante", op.folgaRefMin,
                     op.folgaRefMax);
    }
    if (op.trocaMin <= op.folgaRefMax || op.trocaMin > op.trocaMax || op.trocaMax > 600) {
        return Faixa("as folgas de troca devem ir até 600 min, todas acima das folgas no terminal de referência",
                     op.trocaMin, op.trocaMax);
    }
    if (op.tarefaMin < 1 || op.tarefaMin > op.tarefaMax || op.tarefaMax > 24 * 60) {
        return Faixa("o tempo entre trocas deve ir de 1 a 1440 min", op.tarefaMin, op.tarefaMax);
    }
    // Checked against nLinhas only when lines are given; with automatic lines MontarLinhas caps
    // the count.
    if (op.nTerminaisComuns < 0 || (op.nLinhas > 0 && op.nTerminaisComuns > op.nLinhas)) {
        return "os terminais comuns devem ir de 0 (automático) ao número de linhas";
    }
    if (op.percTrocaLinha < 0 || op.percTrocaLinha > 100) {
        return "a chance de troca de linha deve ir de 0 a 100%";
    }
    return {};
}

ProgVeiGerada GerarProgVei(const OpcoesGerador& op) {
    const std::string erro = ValidarOpcoes(op);
    // Bad options throw std::invalid_argument carrying the message.
    if (!erro.empty()) throw std::invalid_argument(erro);
    return Gerador(op).Gerar();
}

bool InterpretarArgumentos(const std::vector<std::string>& args, OpcoesGerador& op, std::string& saida,
                           bool& ajuda, std::string& erro) {
    // Parses into defaults; op and saida change only when everything parses and validates, so a
    // failure leaves the caller's values as they were.
    OpcoesGerador o;
    std::string arq;
    ajuda = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "--ajuda" || a == "-h") {
            // Parsing goes on after a help flag, so a later unknown option still fails.
            ajuda = true;
            continue;
        }
        int32_t* inteiro = nullptr;
        int32_t* par = nullptr;      // ranges "A-B" fill par[0] and the field named in parFim
        int32_t* parFim = nullptr;
        int32_t* hora = nullptr;
        bool horas = false;
        if (a == "--veiculos") inteiro = &o.nVeiculos;
        else if (a == "--linhas") inteiro = &o.nLinhas;
        else if (a == "--intervalo-pico") inteiro = &o.intervaloPico;
        else if (a == "--intervalo-fora-pico") inteiro = &o.intervaloForaPico;
        else if (a == "--terminais-comuns") inteiro = &o.nTerminaisComuns;
        else if (a == "--troca-linha") inteiro = &o.percTrocaLinha;
        else if (a == "--inicio") hora = &o.hInicio;
        else if (a == "--fim") hora = &o.hFim;
        else if (a == "--pico-manha") { par = &o.hIniPicoManha; parFim = &o.hFimPicoManha; horas = true; }
        else if (a == "--pico-tarde") { par = &o.hIniPicoTarde; parFim = &o.hFimPicoTarde; horas = true; }
        else if (a == "--duracao") { par = &o.duracaoMin; parFim = &o.duracaoMax; }
        else if (a == "--folga") { par = &o.folgaMin; parFim = &o.folgaMax; }
        else if (a == "--folga-referencia") { par = &o.folgaRefMin; parFim = &o.folgaRefMax; }
        else if (a == "--troca") { par = &o.trocaMin; parFim = &o.trocaMax; }
        else if (a == "--tarefa") { par = &o.tarefaMin; parFim = &o.tarefaMax; }
        else if (a != "--semente" && a != "--saida") {
            erro = "opção desconhecida: " + a;
            return false;
        }
        // Every option but help takes the next argument as its value; a repeated option overwrites
        // the earlier one.
        if (i + 1 >= args.size()) {
            erro = "falta o valor de " + a;
            return false;
        }
        const std::string& v = args[++i];
        bool ok = true;
        if (a == "--saida") {
            // An empty --saida fails; without --saida, saida is set empty.
            ok = !v.empty();
            arq = v;
        } else if (a == "--semente") {
            ok = LerSemente(v, o.semente);
        } else if (inteiro) {
            ok = LerInteiro(v, *inteiro);
        } else if (hora) {
            ok = LerHora(v, *hora);
        } else if (horas) {
            ok = LerFaixa(v, *par, *parFim, LerHora);
        } else {
            ok = LerFaixa(v, *par, *parFim, LerInteiro);
        }
        if (!ok) {
            erro = "valor inválido para " + a + ": " + v;
            return false;
        }
    }
    // With help asked, returns before validating and leaves op and saida untouched.
    if (ajuda) return true;
    erro = ValidarOpcoes(o);
    if (!erro.empty()) return false;
    op = o;
    saida = arq;
    return true;
}

std::string TextoAjuda() {
    // Defaults come from default-constructed options, so the help text shows the current ones.
    const OpcoesGerador p;
    auto h = [](int32_t m) { return MinutosParaTexto(m); };
    auto n = [](int32_t v) { return std::to_string(v); };
    return "Uso: qzt_gerar_vei [opções]\n"
           "Gera uma programação de veículos (.vei) sintética. A mesma semente e as mesmas opções\n"
           "dão sempre o mesmo arquivo. Sem --saida, o arquivo vai para a saída padrão.\n"
           "\n"
           "  --veiculos N              veículos (" + n(p.nVeiculos) + ")\n"
           "  --linhas N                linhas; 0 = tantas quantas o intervalo de pico pede (" + n(p.nLinhas) + ")\n"
           "  --semente S               semente do sorteio (" + std::to_string(p.semente) + ")\n"
           "  --saida ARQ.vei           arquivo de saída, gravado inteiro ou não gravado\n"
           "  --inicio H:MM             primeiras partidas (" + h(p.hInicio) + ")\n"
           "  --fim H:MM                últimas chegadas, pode passar de 24:00 (" + h(p.hFim) + ")\n"
           "  --pico-manha H:MM-H:MM    pico da manhã (" + h(p.hIniPicoManha) + "-" + h(p.hFimPicoManha) + ")\n"
           "  --pico-tarde H:MM-H:MM    pico da tarde (" + h(p.hIniPicoTarde) + "-" + h(p.hFimPicoTarde) + ")\n"
           "  --intervalo-pico MIN      intervalo no pico (" + n(p.intervaloPico) + ")\n"
           "  --intervalo-fora-pico MIN intervalo fora do pico (" + n(p.intervaloForaPico) + ");\n"
           "                            a razão entre os dois dá a parte da frota que só roda nos picos\n"
           "  --duracao MIN-MAX         duração de uma viagem entre terminais fora do pico (" +
           n(p.duracaoMin) + "-" + n(p.duracaoMax) + ")\n"
           "  --folga MIN-MAX           folgas no terminal oposto ao de referência (" + n(p.folgaMin) + "-" +
           n(p.folgaMax) + ")\n"
           "  --folga-referencia MIN-MAX\n"
           "                            folgas comuns no terminal de referência, abaixo do tempo de troca\n"
           "                            de tripulação usado na leitura (" + n(p.folgaRefMin) + "-" +
           n(p.folgaRefMax) + ")\n"
           "  --troca MIN-MAX           folgas de troca de tripulação no terminal de referência (" +
           n(p.trocaMin) + "-" + n(p.trocaMax) + ")\n"
           "  --tarefa MIN-MAX          tempo visado entre duas trocas (" + n(p.tarefaMin) + "-" +
           n(p.tarefaMax) + ")\n"
           "  --terminais-comuns N      terminais partilhados pelas linhas; 0 = um para cada três linhas (" +
           n(p.nTerminaisComuns) + ")\n"
           "  --troca-linha PCT         chance, numa troca em terminal comum, de o veículo passar a outra\n"
           "                            linha (" + n(p.percTrocaLinha) + ")\n"
           "  --help                    esta ajuda\n";
}

}  // namespace qzt

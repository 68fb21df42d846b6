#include "parametros/parametros.h"

#include "base/arquivos.h"
#include "base/leitor.h"
#include "base/tempo.h"
#include "base/texto.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>

namespace qzt {

namespace {

constexpr const char* kArquivoPadroes = "QZT.dft";

// ---- The fields of every set, in record order ----

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTempoMax = 99 * 60 + 59;  // a time box holds two hour digits
constexpr double kPesoMax = 999999;         // a weight box holds six characters

template <class C, class B>
constexpr int32_t C::*De(int32_t B::*m) {
    return m;
}

using T = TipoCampo;
using PED = TPesosED;
using PEM = TPesosEM;
using TED = TParQztED;
using TEM = TParQztEM;
using SAN = TSimAnn;
using QZT = TSistema;

// The forms' labels are padded with dots so that their colons line up in the
// dialog's font; the default values sheets have their own padding.
const DescricaoCampo kCampos[] = {
    {De<PED>(&PED::pFTEJ), "pFTEJ", T::Inteiro, 0, kPesoMax, "O peso para a falta de tempo entre jornadas", "EdtPFTEJ", "Para a falta de tempo entre jornadas..................:", 6, "EdtPFTEJD", nullptr},
    {&PED::pNTrip, "pNTrip", T::Inteiro, 0, kPesoMax, "O peso para número de tripulações", "EdtPNTrip", "Para número de tripulações...............................:", 6, nullptr, nullptr},
    {&PED::pTO, "pTO", T::Inteiro, 0, kPesoMax, "O peso para tempo ocioso", "EdtPTO", "Para tempo ocioso...........................................:", 6, nullptr, nullptr},
    {&PED::pETTT, "pETTT", T::Inteiro, 0, kPesoMax, "O peso para excesso no tempo total de trabalho", "EdtPETTT", "Para excesso no tempo total de trabalho............:", 6, nullptr, nullptr},
    {&PED::pHE, "pHE", T::Inteiro, 0, kPesoMax, "O peso para hora extra", "EdtPHE", "Para hora extra................................................:", 6, nullptr, nullptr},
    {&PED::pTS, "pTS", T::Inteiro, 0, kPesoMax, "O peso para tempo de sobreposição", "EdtPTS", "Para tempo de sobreposição.............................:", 6, nullptr, nullptr},
    {&PED::pTPPro, "pTPPro", T::Inteiro, 0, kPesoMax, "O peso para trocas de ponto proibidas", "EdtPTPPro", "Para trocas de ponto proibidas..........................:", 6, nullptr, nullptr},
    {&PED::pTPPer, "pTPPer", T::Inteiro, 0, kPesoMax, "O peso para trocas de ponto permitidas", "EdtPTPPer", "Para trocas de ponto permitidas.........................:", 6, nullptr, nullptr},
    {&PED::pTLPro, "pTLPro", T::Inteiro, 0, kPesoMax, "O peso para trocas de linha proibidas", "EdtPTLPro", "Para trocas de linha proibidas............................:", 6, nullptr, nullptr},
    {&PED::pTLPer, "pTLPer", T::Inteiro, 0, kPesoMax, "O peso para trocas de linha permitidas", "EdtPTLPer", "Para trocas de linha permitidas..........................:", 6, nullptr, nullptr},
    {&PED::pTVei, "pTVei", T::Inteiro, 0, kPesoMax, "O peso para trocas de veículo", "EdtPTVei", "Para trocas de veículo.....................................:", 6, nullptr, nullptr},
    {&PED::pETDP, "pETDP", T::Inteiro, 0, kPesoMax, "O peso para excesso de tripulações com dupla pegada", "EdtPETDP", "Para excesso de tripulações com dupla pegada...:", 6, nullptr, nullptr},

    {De<PEM>(&PEM::pFTEJ), "pFTEJ", T::Inteiro, 0, kPesoMax, "O peso para a falta de tempo entre jornadas", "EdtPFTEJ", "Para a falta de tempo entre jornadas................................:", 6, "EdtPFTEJM", "Para a falta de tempo entre jornadas.....................:"},
    {&PEM::pEDTMT, "pEDTMT", T::Inteiro, 0, kPesoMax, "O peso para o excesso na diferença do tempo médio de trabalho", "EdtPEDTMT", "Para o excesso na diferença do tempo médio de trabalho...:", 6, nullptr, "Para o excesso na dif. do tempo médio de trabalho.:"},
    {&PEM::pNJD, "pNJD", T::Inteiro, 0, kPesoMax, "O peso para o número de jornadas diferentes", "EdtPNJD", "Para o número de jornadas diferentes..............................:", 6, nullptr, "Para o número de jornadas diferentes...................:"},
    {&PEM::pNTTP, "pNTTP", T::Inteiro, 0, kPesoMax, "O peso para o número de trocas de tipos de pegada", "EdtPNTTP", "Para o número de trocas de tipos de pegada....................:", 6, nullptr, "Para o número de trocas de tipos de pegada.........:"},
    {&PEM::pNTPT, "pNTPT", T::Inteiro, 0, kPesoMax, "O peso para o número de trocas de período de trabalho", "EdtPNTPT", "Para o número de trocas de período de trabalho...............:", 6, nullptr, "Para o número de trocas de período de trabalho....:"},

    {De<TED>(&TED::tMEJ), "tMEJ", T::Tempo, 0, kTempoMax, "O tempo mínimo entre jornadas", "MEdtTMEJ", "Tempo mínimo entre jornadas.......................................:", 5, "MEdtTMEJD", "Tempo mínimo entre jornadas................................:"},
    {&TED::nTrip, "nTrip", T::Inteiro, 1, 9999, "O número de tripulações", "EdtNTrip", "Número de tripulações.................................................:", 4, nullptr, "Número de tripulações..........................................:"},
    {&TED::tTTrip, "tTTrip", T::Tempo, 0, kTempoMax, "O tempo de troca de tripulação", "MEdtTTTrip", "Tempo de troca de tripulação.......................................:", 5, nullptr, "Tempo de troca de tripulação................................:"},
    {&TED::nMTDP, "nMTDP", T::Inteiro, 0, 9999, "O número máximo de tripulações com dupla pegada", "EdtNMTDP", "Número máximo de tripulações com dupla pegada...........:", 4, nullptr, "Número máximo de tripulações com dupla pegada....:"},
    {&TED::iTRA, "iTRA", T::Tempo, 0, kTempoMax, "O intervalo total para repouso e/ou alimentação", "MEdtITRA", "Intervalo total para repouso e/ou alimentação................:", 5, nullptr, "Intervalo total para repouso e/ou alimentação.........:"},
    {&TED::sICRA, "sICRA", T::Tempo, 0, kTempoMax, "O sub-intervalo contínuo para repouso e/ou alimentação", "MEdtSICRA", "Sub-intervalo contínuo para repouso e/ou alimentação...:", 5, nullptr, "Sub-int. contínuo para repouso e/ou alimentação....:"},
    {&TED::tMT, "tMT", T::Tempo, 1, kTempoMax, "O tempo máximo de trabalho", "MEdtTMT", "Tempo máximo de trabalho...........................................:", 5, nullptr, "Tempo máximo de trabalho....................................:"},
    {&TED::tNT, "tNT", T::Tempo, 1, kTempoMax, "O tempo normal de trabalho", "MEdtTNT", "Tempo normal de trabalho............................................:", 5, nullptr, "Tempo normal de trabalho.....................................:"},
    {&TED::tIDP, "tIDP", T::Tempo, 1, kTempoMax, "O tempo que indica dupla pegada", "MEdtTIDP", "Tempo que indica dupla pegada...................................:", 5, nullptr, "Tempo que indica dupla pegada............................:"},

    {De<TEM>(&TEM::tMEJ), "tMEJ", T::Tempo, 0, kTempoMax, "O tempo mínimo entre jornadas", "MEdtTMEJ", "Tempo mínimo entre jornadas.............................:", 5, "MEdtTMEJM", nullptr},
    {&TEM::dMTMT, "dMTMT", T::Tempo, 0, kTempoMax, "A diferença máxima do tempo médio de trabalho", "MEdtDMTMT", "Diferença máxima do tempo médio de trabalho.....:", 5, nullptr, nullptr},
    {&TEM::hLTPT, "hLTPT", T::Tempo, 1, 23 * 60 + 59, "O horário limite para troca do período de trabalho", "MEdtHLTPT", "Horário limite para troca do período de trabalho...:", 5, nullptr, nullptr},

    {&SAN::nMI, "nMI", T::Inteiro, 1, 99999999, "O número máximo de iterações", "EdtNMI", "Número máximo de iterações.........................:", 8, nullptr, nullptr},
    {&SAN::tR, "tR", T::Decimal, 0, 1, "A taxa de resfriamento", "EdtTR", "Taxa de resfriamento....................................:", 8, nullptr, nullptr},
    {&SAN::tI, "tI", T::Decimal, 0, kInf, "A temperatura inicial", "EdtTI", "Temperatura inicial.......................................:", 8, nullptr, nullptr},
    {&SAN::tC, "tC", T::Decimal, 0, kInf, "A temperatura de congelamento", "EdtTC", "Temperatura de congelamento.......................:", 8, nullptr, nullptr},
    {&SAN::tMP, "tMP", T::Tempo, 1, kTempoMax, "O tempo máximo de processamento", "MEdtTMP", "Tempo máximo de processamento..................:", 5, nullptr, nullptr},
    {&SAN::cpTC, "cpTC", T::Marca, 0, 0, "O critério de parada pela temperatura", "ChkBCPTC", "Temperatura de congelamento", 0, nullptr, nullptr},
    {&SAN::cpTMP, "cpTMP", T::Marca, 0, 0, "O critério de parada pelo tempo", "ChkBCPTMP", "Tempo máximo de processamento", 0, nullptr, nullptr},

    {&QZT::cFTPrinc, "cFTPrinc", T::Cor, 0, 0, "O fundo da tela principal", "ClrBFTPrinc", "Fundo da tela principal.........:", 0, nullptr, nullptr},
    {&QZT::cCCTab, "cCCTab", T::Cor, 0, 0, "As células comuns das tabelas", "ClrBCCTab", "Células comuns das tabelas..:", 0, nullptr, nullptr},
    {&QZT::cCFTab, "cCFTab", T::Cor, 0, 0, "As células fixas das tabelas", "ClrBCFTab", "Células fixas das tabelas......:", 0, nullptr, nullptr},
    {&QZT::cFTab, "cFTab", T::Cor, 0, 0, "A fonte das tabelas", "ClrBFTab", "Fonte das tabelas................:", 0, nullptr, nullptr},
};

// The run of kCampos that belongs to set C.
template <class C>
std::span<const DescricaoCampo> CamposDoConjunto() {
    auto doConjunto = [](const DescricaoCampo& c) {
        return std::visit(
            [](auto m) { return std::is_same_v<typename detalhe::ClasseDoMembro<decltype(m)>::Classe, C>; },
            c.membro);
    };
    const DescricaoCampo* inicio = std::find_if(std::begin(kCampos), std::end(kCampos), doConjunto);
    const DescricaoCampo* fim = std::find_if_not(inicio, std::end(kCampos), doConjunto);
    return {inicio, fim};
}

// The value as a parameter file writes it.
template <class V>
std::string TextoDoValor(const V& v) {
    if constexpr (std::is_same_v<V, int32_t>) return std::to_string(v);
    else if constexpr (std::is_same_v<V, double>) return DecimalParaTexto(v, SeparadorDecimal());
    else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
    else return CorParaTexto(v);
}

std::string TextoDoLimite(const DescricaoCampo& c, double limite) {
    if (c.tipo == TipoCampo::Tempo) return MinutosParaTexto(static_cast<int32_t>(limite));
    if (c.tipo == TipoCampo::Decimal) return DecimalParaTexto(limite, SeparadorDecimal());
    return std::to_string(static_cast<int64_t>(limite));
}

// What is wrong with value v of field c, or nothing.
std::optional<std::string> ForaDaFaixa(const DescricaoCampo& c, double v) {
    if (c.tipo == TipoCampo::Marca || c.tipo == TipoCampo::Cor) return std::nullopt;
    const bool aberta = c.tipo == TipoCampo::Decimal;
    if (aberta ? !(v > c.minimo) : v < c.minimo) {
        return (aberta ? " deve ser maior que " : " deve ser pelo menos ") + TextoDoLimite(c, c.minimo);
    }
    if (aberta ? !(v < c.maximo) : v > c.maximo) {
        if (std::isinf(c.maximo)) return std::string(" deve ser um número finito");
        return (aberta ? " deve ser menor que " : " deve ser no máximo ") + TextoDoLimite(c, c.maximo);
    }
    return std::nullopt;
}

// Whether the top of c's range is what its box can hold (two hour digits, or
// tamanhoMax digits) rather than a rule of its own.
bool LimiteDaCaixa(const DescricaoCampo& c) {
    if (c.tipo == TipoCampo::Tempo) return c.maximo == kTempoMax;
    if (c.tipo != TipoCampo::Inteiro) return false;
    double maximo = 1;
    for (int i = 0; i < c.tamanhoMax; ++i) maximo *= 10;
    return c.maximo == maximo - 1;
}

// The sets' own rules beyond the ranges.
template <class C>
std::optional<RecusaParametros> RegraDoConjunto(const C&) {
    return std::nullopt;
}

std::optional<RecusaParametros> RegraDoConjunto(const TSimAnn& s) {
    if (s.cpTC || s.cpTMP) return std::nullopt;
    return RecusaParametros{"cpTC, cpTMP", "false false", "Pelo menos um critério de parada deve estar marcado!"};
}

std::optional<RecusaParametros> RegraDoConjunto(const TSistema& s) {
    const std::pair<const char*, TCor> tabelas[] = {{"cCCTab", s.cCCTab}, {"cCFTab", s.cCFTab}, {"cFTab", s.cFTab}};
    for (size_t i = 0; i < 3; ++i) {
        for (size_t j = i + 1; j < 3; ++j) {
            if (tabelas[i].second == tabelas[j].second) {
                return RecusaParametros{std::string(tabelas[i].first) + ", " + tabelas[j].first,
                                        CorParaTexto(tabelas[i].second) + " " + CorParaTexto(tabelas[j].second),
                                        "As cores devem ser todas diferentes!"};
            }
        }
    }
    return std::nullopt;
}

std::string MensagemAbrir(const std::string& arquivo) {
    return "O arquivo '" + arquivo + "' não pode ser aberto!";
}

bool TextoParaBooleano(const std::string& w, bool& b) {
    std::string m;
    for (char c : w) m.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (m == "true") { b = true; return true; }
    if (m == "false") { b = false; return true; }
    int32_t v = 0;
    if (TentarTextoParaInteiro(w, v)) { b = v != 0; return true; }
    return false;
}

// Reads one value per visited field from the word reader; stops at the first
// failure and tells which field and word it was.
struct LeitorCampos {
    explicit LeitorCampos(LeitorPalavras& l) : leitor(l) {}
    LeitorPalavras& leitor;
    bool ok = true;
    bool fim = false;
    std::string campo;
    std::string palavra;

    bool ProximaPalavra(const char* nome) {
        if (!ok) return false;
        if (!leitor.Palavra(palavra)) {
            ok = false;
            fim = true;
            campo = nome;
            return false;
        }
        return true;
    }
    void Falhar(const char* nome) {
        ok = false;
        campo = nome;
    }
    void operator()(const char* nome, int32_t& v) {
        if (ProximaPalavra(nome) && !TentarTextoParaInteiro(palavra, v)) Falhar(nome);
    }
    void operator()(const char* nome, double& v) {
        if (!ProximaPalavra(nome)) return;
        // The value as the writer will put it back (15 significant digits), so
        // that what passes the rule now passes it after a write and a read.
        if (!TextoParaDecimal(palavra, v) || !TextoParaDecimal(DecimalParaTexto(v, SeparadorDecimal()), v)) {
            Falhar(nome);
        }
    }
    void operator()(const char* nome, bool& v) {
        if (ProximaPalavra(nome) && !TextoParaBooleano(palavra, v)) Falhar(nome);
    }
    void operator()(const char* nome, CampoCor c) {
        if (ProximaPalavra(nome) && !TextoParaCor(palavra, c.valor)) Falhar(nome);
    }
};

}  // namespace

template <class Conj>
std::span<const DescricaoCampo> ConjuntoParametros<Conj>::Campos() {
    static const std::span<const DescricaoCampo> campos = CamposDoConjunto<Conj>();
    return campos;
}

template <class Conj>
std::optional<RecusaParametros> ConjuntoParametros<Conj>::Recusa() const {
    const Conj& conj = static_cast<const Conj&>(*this);
    for (const DescricaoCampo& c : Campos()) {
        std::optional<RecusaParametros> r;
        AcessarCampo(c, conj, [&](const auto& v) {
            using V = std::remove_cvref_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, double>) {
                if (auto motivo = ForaDaFaixa(c, static_cast<double>(v))) {
                    r = RecusaParametros{c.nome, TextoDoValor(v), c.sujeito + *motivo + "!",
                                         static_cast<double>(v) > c.maximo && LimiteDaCaixa(c)};
                }
            }
        });
        if (r) return r;
    }
    return RegraDoConjunto(conj);
}

template <class Conj>
bool ConjuntoParametros<Conj>::Ler(OrigemParametros origem, PortaMensagens& porta) {
    const DescricaoConjunto& d = Conj::kDescricao;
    const std::string arquivo = origem == OrigemParametros::Par ? d.arquivo : kArquivoPadroes;
    LeitorPalavras leitor;
    if (!leitor.Abrir(CaminhoArquivos(arquivo))) {
        porta.Erro(MensagemAbrir(arquivo));
        return false;
    }
    if (!leitor.PularAte(d.tag)) {
        porta.Erro("O arquivo '" + arquivo + "' não contém o registro " + d.tag + "!");
        return false;
    }
    // Parse into a copy; the set changes only when the whole record is good.
    Conj novo = static_cast<const Conj&>(*this);
    LeitorCampos lc(leitor);
    novo.ParaCadaCampo(lc);
    if (!lc.ok) {
        if (lc.fim) {
            porta.Erro("O arquivo '" + arquivo + "' termina antes do valor de " + lc.campo + " no registro " +
                       d.tag + "!");
        } else {
            porta.Erro("O arquivo '" + arquivo + "' tem um valor inválido para " + lc.campo + " na linha " +
                       std::to_string(leitor.Linha()) + ": '" + lc.palavra + "'!");
        }
        return false;
    }
    // A value outside the forms' rules was not written by the system.
    if (const auto r = novo.Recusa()) {
        porta.Erro("O arquivo '" + arquivo + "' tem um valor não permitido para " + r->campo + " no registro " +
                   d.tag + ": '" + r->valor + "'! " + r->motivo + " " + d.corrija);
        return false;
    }
    static_cast<Conj&>(*this) = novo;
    return true;
}

template <class Conj>
bool ConjuntoParametros<Conj>::Gravar(PortaMensagens& porta) const {
    const DescricaoConjunto& d = Conj::kDescricao;
    std::string registro = d.tag;
    for (const DescricaoCampo& c : Campos()) {
        AcessarCampo(c, static_cast<const Conj&>(*this), [&](const auto& v) { registro += "\t" + TextoDoValor(v); });
    }
    if (!GravarArquivoAtomico(CaminhoArquivos(d.arquivo), Utf8ParaWindows1252(registro))) {
        porta.Erro(d.aspasAoGravar ? MensagemAbrir(d.arquivo)
                                   : "O arquivo " + std::string(d.arquivo) + " não pode ser aberto!");
        return false;
    }
    return true;
}

template class ConjuntoParametros<TPesosED>;
template class ConjuntoParametros<TPesosEM>;
template class ConjuntoParametros<TParQztED>;
template class ConjuntoParametros<TParQztEM>;
template class ConjuntoParametros<TSimAnn>;
template class ConjuntoParametros<TSistema>;

// ---- Atribuir ------------------------------------------------

void TPesosED::Atribuir(int32_t pFTEJ_, int32_t pNTrip_, int32_t pTO_, int32_t pETTT_, int32_t pHE_, int32_t pTS_,
                        int32_t pTPPro_, int32_t pTPPer_, int32_t pTLPro_, int32_t pTLPer_, int32_t pTVei_,
                        int32_t pETDP_) {
    pFTEJ = pFTEJ_; pNTrip = pNTrip_; pTO = pTO_; pETTT = pETTT_; pHE = pHE_; pTS = pTS_;
    pTPPro = pTPPro_; pTPPer = pTPPer_; pTLPro = pTLPro_; pTLPer = pTLPer_; pTVei = pTVei_; pETDP = pETDP_;
}


void TPesosEM::Atribuir(int32_t pFTEJ_, int32_t pEDTMT_, int32_t pNJD_, int32_t pNTTP_, int32_t pNTPT_) {
    pFTEJ = pFTEJ_; pEDTMT = pEDTMT_; pNJD = pNJD_; pNTTP = pNTTP_; pNTPT = pNTPT_;
}


void TParQztED::Atribuir(int32_t tMEJ_, int32_t nTrip_, int32_t tTTrip_, int32_t nMTDP_, int32_t iTRA_,
                         int32_t sICRA_, int32_t tMT_, int32_t tNT_, int32_t tIDP_) {
    tMEJ = tMEJ_; nTrip = nTrip_; tTTrip = tTTrip_; nMTDP = nMTDP_; iTRA = iTRA_; sICRA = sICRA_;
    tMT = tMT_; tNT = tNT_; tIDP = tIDP_;
}


void TParQztEM::Atribuir(int32_t tMEJ_, int32_t dMTMT_, int32_t hLTPT_) {
    tMEJ = tMEJ_; dMTMT = dMTMT_; hLTPT = hLTPT_;
}


void TSimAnn::Atribuir(int32_t nMI_, double tR_, double tI_, double tC_, int32_t tMP_, bool cpTC_, bool cpTMP_) {
    nMI = nMI_; tR = tR_; tI = tI_; tC = tC_; tMP = tMP_; cpTC = cpTC_; cpTMP = cpTMP_;
}


void TSimAnn::Reiniciar() {
    tAtual = tI;
    tExec = 0;
    reaquecer = true;
}

TSistema::TSistema()
    : cFTPrinc(0xFF00000Cu), cCCTab(0xFF000005u), cCFTab(0xFF00000Fu), cFTab(0xFF000008u) {}

void TSistema::Atribuir(TCor cFTPrinc_, TCor cCCTab_, TCor cCFTab_, TCor cFTab_) {
    cFTPrinc = cFTPrinc_; cCCTab = cCCTab_; cCFTab = cCFTab_; cFTab = cFTab_;
}


}  // namespace qzt

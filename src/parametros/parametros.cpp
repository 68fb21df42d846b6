/*
 * Describes every field of every parameter set in one table and drives checking, reading,
 * assigning and writing from it. Each ConjuntoParametros<Conj> finds its own run of kCampos by the
 * class of the member pointer. Recusa checks ranges and then the set's own rule. Ler parses a
 * record from the set's file or the defaults file into a copy and checks it, and only then
 * replaces the set. Atribuir sets named values with type checks, and Gravar writes the tag and the
 * tab-separated values with an atomic write. The six sets are instantiated explicitly at the end.
 */
#include "parametros/parametros.h"

#include "base/arquivos.h"
#include "base/leitor.h"
#include "base/tempo.h"
#include "base/texto.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qzt {

namespace {

// The file Ler reads when the origin is not Par.
constexpr const char* kArquivoPadroes = "QZT.dft";

// ---- The fields of every set, in record order ----

constexpr double kInf = std::numeric_limits<double>::infinity();
// 99*60+59 = 5999 minutes.
constexpr double kTempoMax = 99 * 60 + 59;  // two hour digits
constexpr double kPesoMax = 999999;         // six digits

using T = TipoCampo;
using PED = TPesosED;
using PEM = TPesosEM;
using TED = TParQztED;
using TEM = TParQztEM;
using SAN = TSimAnn;
using QZT = TSistema;

// Each set's entries must stay contiguous: CamposDoConjunto takes only the first run of a set, and
// Gravar writes the fields in this order. Repeated names such as pFTEJ or tMEJ do not clash,
// because lookups search only one set's run.
const DescricaoCampo kCampos[] = {
    {MembroDe<PED>(&PED::pFTEJ), "pFTEJ", T::Inteiro, 0, kPesoMax, "O peso para a falta de tempo entre jornadas", "por minuto"},
    {&PED::pNTrip, "pNTrip", T::Inteiro, 0, kPesoMax, "O peso para número de tripulações", "por tripulação"},
    {&PED::pTO, "pTO", T::Inteiro, 0, kPesoMax, "O peso para tempo ocioso", "por minuto"},
    {&PED::pETTT, "pETTT", T::Inteiro, 0, kPesoMax, "O peso para excesso no tempo total de trabalho", "por minuto"},
    {&PED::pHE, "pHE", T::Inteiro, 0, kPesoMax, "O peso para hora extra", "por minuto"},
    {&PED::pTS, "pTS", T::Inteiro, 0, kPesoMax, "O peso para tempo de sobreposição", "por minuto"},
    {&PED::pTPPro, "pTPPro", T::Inteiro, 0, kPesoMax, "O peso para trocas de ponto proibidas", "por troca"},
    {&PED::pTPPer, "pTPPer", T::Inteiro, 0, kPesoMax, "O peso para trocas de ponto permitidas", "por troca"},
    {&PED::pTLPro, "pTLPro", T::Inteiro, 0, kPesoMax, "O peso para trocas de linha proibidas", "por troca"},
    {&PED::pTLPer, "pTLPer", T::Inteiro, 0, kPesoMax, "O peso para trocas de linha permitidas", "por troca"},
    {&PED::pTVei, "pTVei", T::Inteiro, 0, kPesoMax, "O peso para trocas de veículo", "por troca"},
    {&PED::pETDP, "pETDP", T::Inteiro, 0, kPesoMax, "O peso para excesso de tripulações com dupla pegada", "por tripulação"},

    {MembroDe<PEM>(&PEM::pFTEJ), "pFTEJ", T::Inteiro, 0, kPesoMax, "O peso para a falta de tempo entre jornadas", "por minuto"},
    {&PEM::pEDTMT, "pEDTMT", T::Inteiro, 0, kPesoMax, "O peso para o excesso na diferença do tempo médio de trabalho", "por minuto"},
    {&PEM::pNJD, "pNJD", T::Inteiro, 0, kPesoMax, "O peso para o número de jornadas diferentes", "por jornada"},
    {&PEM::pNTTP, "pNTTP", T::Inteiro, 0, kPesoMax, "O peso para o número de trocas de tipos de pegada", "por troca"},
    {&PEM::pNTPT, "pNTPT", T::Inteiro, 0, kPesoMax, "O peso para o número de trocas de período de trabalho", "por troca"},

    {MembroDe<TED>(&TED::tMEJ), "tMEJ", T::Tempo, 0, kTempoMax, "O tempo mínimo entre jornadas", "minutos"},
    {&TED::nTrip, "nTrip", T::Inteiro, 1, 9999, "O número de tripulações", "tripulações"},
    {&TED::tTTrip, "tTTrip", T::Tempo, 0, kTempoMax, "O tempo de troca de tripulação", "minutos"},
    {&TED::nMTDP, "nMTDP", T::Inteiro, 0, 9999, "O número máximo de tripulações com dupla pegada", "tripulações"},
    {&TED::iTRA, "iTRA", T::Tempo, 0, kTempoMax, "O intervalo total para repouso e/ou alimentação", "minutos"},
    {&TED::sICRA, "sICRA", T::Tempo, 0, kTempoMax, "O sub-intervalo contínuo para repouso e/ou alimentação", "minutos"},
    {&TED::tMT, "tMT", T::Tempo, 1, kTempoMax, "O tempo máximo de trabalho", "minutos"},
    {&TED::tNT, "tNT", T::Tempo, 1, kTempoMax, "O tempo normal de trabalho", "minutos"},
    {&TED::tIDP, "tIDP", T::Tempo, 1, kTempoMax, "O tempo que indica dupla pegada", "minutos"},

    {MembroDe<TEM>(&TEM::tMEJ), "tMEJ", T::Tempo, 0, kTempoMax, "O tempo mínimo entre jornadas", "minutos"},
    {&TEM::dMTMT, "dMTMT", T::Tempo, 0, kTempoMax, "A diferença máxima do tempo médio de trabalho", "minutos"},
    {&TEM::hLTPT, "hLTPT", T::Tempo, 1, 23 * 60 + 59, "O horário limite para troca do período de trabalho", "minutos desde a meia-noite"},

    {&SAN::nMI, "nMI", T::Inteiro, 1, 99999999, "O número máximo de iterações", "iterações por temperatura"},
    {&SAN::tR, "tR", T::Decimal, 0, 1, "A taxa de resfriamento", ""},
    {&SAN::tI, "tI", T::Decimal, 0, kInf, "A temperatura inicial", ""},
    {&SAN::tC, "tC", T::Decimal, 0, kInf, "A temperatura de congelamento", ""},
    {&SAN::tMP, "tMP", T::Tempo, 1, kTempoMax, "O tempo máximo de processamento", "minutos"},
    {&SAN::cpTC, "cpTC", T::Marca, 0, 0, "O critério de parada pela temperatura", ""},
    {&SAN::cpTMP, "cpTMP", T::Marca, 0, 0, "O critério de parada pelo tempo", ""},

    {&QZT::cFTPrinc, "cFTPrinc", T::Cor, 0, 0, "O fundo da tela principal", ""},
    {&QZT::cCCTab, "cCCTab", T::Cor, 0, 0, "As células comuns das tabelas", ""},
    {&QZT::cCFTab, "cCFTab", T::Cor, 0, 0, "As células fixas das tabelas", ""},
    {&QZT::cFTab, "cFTab", T::Cor, 0, 0, "A fonte das tabelas", ""},
};

// The run of kCampos that belongs to set C.
template <class C>
std::span<const DescricaoCampo> CamposDoConjunto() {
    // Decides a field's set from the class of the member pointer held in the variant alternative.
    auto doConjunto = [](const DescricaoCampo& c) {
        return std::visit(
            [](auto m) { return std::is_same_v<typename detalhe::ClasseDoMembro<decltype(m)>::Classe, C>; },
            c.membro);
    };
    const DescricaoCampo* inicio = std::find_if(std::begin(kCampos), std::end(kCampos), doConjunto);
    // If the set has no entry, inicio and fim are both the end and the span is empty.
    const DescricaoCampo* fim = std::find_if_not(inicio, std::end(kCampos), doConjunto);
    return {inicio, fim};
}

// The value as a parameter file writes it.
template <class V>
std::string TextoDoValor(const V& v) {
    // Integers in decimal, doubles with the configured decimal separator, booleans as true/false,
    // and anything else as colour text.
    if constexpr (std::is_same_v<V, int32_t>) return std::to_string(v);
    else if constexpr (std::is_same_v<V, double>) return DecimalParaTexto(v, SeparadorDecimal());
    else if constexpr (std::is_same_v<V, bool>) return v ? "true" : "false";
    else return CorParaTexto(v);
}

std::string TextoDoLimite(const DescricaoCampo& c, double limite) {
    // Time limits print as minutes text; other integer limits are truncated.
    if (c.tipo == TipoCampo::Tempo) return MinutosParaTexto(static_cast<int32_t>(limite));
    if (c.tipo == TipoCampo::Decimal) return DecimalParaTexto(limite, SeparadorDecimal());
    return std::to_string(static_cast<int64_t>(limite));
}

// What is wrong with value v of field c, or nothing.
std::optional<std::string> ForaDaFaixa(const DescricaoCampo& c, double v) {
    // Marca and Cor fields have no range. Decimal fields use an open interval, so tR = 1 yields "
    // deve ser menor que 1", and a NaN fails the first test. Other types use a closed interval. An
    // infinite maximum only rejects infinity, and the message asks for a finite number.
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

// The sets' own rules beyond the ranges.
template <class C>
std::optional<RecusaParametros> RegraDoConjunto(const C&) {
    return std::nullopt;
}

std::optional<RecusaParametros> RegraDoConjunto(const TSimAnn& s) {
    // At least one stop criterion must be on.
    if (s.cpTC || s.cpTMP) return std::nullopt;
    return RecusaParametros{"cpTC, cpTMP", "false false", "Pelo menos um critério de parada deve estar marcado!"};
}

std::optional<RecusaParametros> RegraDoConjunto(const TSistema& s) {
    // Compares the three table colours pairwise and reports the first equal pair, e.g. cCCTab
    // equal to cFTab gives "cCCTab, cFTab"; cFTPrinc is not part of this rule.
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

// true/false in any case, or an integer where any nonzero value means true, so "2" reads as true.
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

    // Once ok is false, every later field is skipped, so only the first failure is kept; fim tells
    // a file that ended apart from a bad word.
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
    // Computed once per set, on the first call.
    static const std::span<const DescricaoCampo> campos = CamposDoConjunto<Conj>();
    return campos;
}

template <class Conj>
std::optional<RecusaParametros> ConjuntoParametros<Conj>::Recusa() const {
    const Conj& conj = static_cast<const Conj&>(*this);
    for (const DescricaoCampo& c : Campos()) {
        std::optional<RecusaParametros> r;
        // Only integer and decimal fields are checked against ranges; the first failing field is
        // reported.
        AcessarCampo(c, conj, [&](const auto& v) {
            using V = std::remove_cvref_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, double>) {
                if (auto motivo = ForaDaFaixa(c, static_cast<double>(v))) {
                    r = RecusaParametros{c.nome, TextoDoValor(v), c.sujeito + *motivo + "!"};
                }
            }
        });
        if (r) return r;
    }
    // The set's own rule runs only after every range has passed.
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
    // Fails when the tag is not found in the file.
    if (!leitor.PularAte(d.tag)) {
        porta.Erro("O arquivo '" + arquivo + "' não contém o registro " + d.tag + "!");
        return false;
    }
    // Parse into a copy; the set changes only when the whole record is good.
    Conj novo = static_cast<const Conj&>(*this);
    LeitorCampos lc(leitor);
    novo.ParaCadaCampo(lc);
    // lc.fim picks the end-of-file message; otherwise the bad word and the reader's current line
    // are reported.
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
Conj& ConjuntoParametros<Conj>::Atribuir(std::initializer_list<ValorNomeado> valores) {
    // All or nothing: every value goes into a copy, and an exception leaves the set as it was.
    Conj novo = static_cast<const Conj&>(*this);
    for (const ValorNomeado& v : valores) {
        const auto campos = Campos();
        const auto c = std::find_if(campos.begin(), campos.end(),
                                    [&](const DescricaoCampo& d) { return std::string_view(d.nome) == v.nome; });
        // An unknown name throws invalid_argument that names the set's tag.
        if (c == campos.end()) {
            throw std::invalid_argument(std::string("campo desconhecido em ") + Conj::kDescricao.tag + ": " + v.nome);
        }
        bool ok = false;
        AcessarCampo(*c, novo, [&](auto& destino) {
            using D = std::remove_reference_t<decltype(destino)>;
            std::visit(
                [&](auto valor) {
                    using V = decltype(valor);
                    // Accepted: the same type, an integer into a double, or a non-negative integer
                    // into a colour (-1 is rejected). Any other pairing, such as an integer into a
                    // bool, leaves ok false.
                    if constexpr (std::is_same_v<D, V>) {
                        destino = valor;
                        ok = true;
                    } else if constexpr (std::is_same_v<D, double> && std::is_same_v<V, int32_t>) {
                        destino = valor;
                        ok = true;
                    } else if constexpr (std::is_same_v<D, TCor> && std::is_same_v<V, int32_t>) {
                        destino = static_cast<TCor>(valor);
                        ok = valor >= 0;
                    }
                },
                v.valor);
        });
        if (!ok) throw std::invalid_argument(std::string("valor de outro tipo para ") + v.nome);
    }
    static_cast<Conj&>(*this) = novo;
    return static_cast<Conj&>(*this);
}

template <class Conj>
bool ConjuntoParametros<Conj>::Gravar(PortaMensagens& porta) const {
    const DescricaoConjunto& d = Conj::kDescricao;
    std::string registro = d.tag;
    for (const DescricaoCampo& c : Campos()) {
        // The record is the tag, then a tab and the text of each field in table order.
        AcessarCampo(c, static_cast<const Conj&>(*this), [&](const auto& v) { registro += "\t" + TextoDoValor(v); });
    }
    // Converted to Windows-1252 before the atomic write.
    if (!GravarArquivoAtomico(CaminhoArquivos(d.arquivo), Utf8ParaWindows1252(registro))) {
        // aspasAoGravar picks between the message with the file name in quotes and the one
        // without.
        porta.Erro(d.aspasAoGravar ? MensagemAbrir(d.arquivo)
                                   : "O arquivo " + std::string(d.arquivo) + " não pode ser aberto!");
        return false;
    }
    return true;
}

// The template bodies live only in this file, so these six sets are the only ones the members can
// be used with.
template class ConjuntoParametros<TPesosED>;
template class ConjuntoParametros<TPesosEM>;
template class ConjuntoParametros<TParQztED>;
template class ConjuntoParametros<TParQztEM>;
template class ConjuntoParametros<TSimAnn>;
template class ConjuntoParametros<TSistema>;

// Sets the current temperature back to tI, zeroes tExec and sets reaquecer.
void TSimAnn::Reiniciar() {
    tAtual = tI;
    tExec = 0;
    reaquecer = true;
}

// The defaults are the system colours 12, 5, 15 and 8 (clAppWorkSpace, clWindow, clBtnFace,
// clWindowText); the three table colours differ, so the defaults pass the TSistema rule.
TSistema::TSistema()
    : cFTPrinc(0xFF00000Cu), cCCTab(0xFF000005u), cCFTab(0xFF00000Fu), cFTab(0xFF000008u) {}

}  // namespace qzt

/*
 * Builds, once, a description of each parameter form from static tables, and binds a form to one
 * object of a parameter set so that the dialog can fill, read, check and store its boxes. kFormas
 * gives each form's title and field order, kCaixas gives each field's box names and labels, and
 * MontarDescricoes joins them per set through ComConjunto. FormularioDe<C> converts between box
 * contents and the set's fields. Confirmar runs Atribuir, then Recusa, then Gravar when the form
 * writes on confirm, stopping at the first failure. The two helpers at the end read and write the
 * text of a time box.
 */
#include "app/formularios.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/tempo.h"
#include "base/texto.h"

namespace qzt {

namespace {

// The messages of a failed conversion or a refused set; kTextos picks them per set.
constexpr const char* kMsgInteiros = "Todos os valores devem ser números INTEIROS!";
constexpr const char* kMsgSimAnnConversao =
    "O NÚMERO DE ITERAÇÕES e o TEMPO DE PROCESSAMENTO devem ser números INTEIROS e os demais "
    "parâmetros, números REAIS!";
constexpr const char* kMsgParED =
    "Todos os valores devem ser maiores ou iguais a zero, exceto o n° de tripulações, que deve ser "
    "maior que zero!";
constexpr const char* kMsgParEM =
    "Todos os valores devem ser maiores ou iguais a zero, exceto o horário limite, que deve ser maior "
    "que zero e menor do que 24:00!";
constexpr const char* kMsgPesos = "Todos os valores devem ser maiores ou iguais a zero!";
constexpr const char* kMsgSimAnn =
    "Todos os valores devem ser maiores do que zero, exceto a TAXA DE RESFRIAMENTO, que deve ser "
    "maior que ZERO e menor que UM!";
constexpr const char* kMsgCores = "As cores devem ser todas diferentes!";
constexpr const char* kGrupoParada = "  Critério de parada:  ";

// What the dialog of a set and its default values sheet share.
struct TextosConjunto {
    // Caption of the group that holds the check boxes; only the annealing set has one.
    const char* grupoMarcas;
    // Shown as an error by Confirmar when a box's text cannot be converted.
    const char* msgConversao;
    // Shown when the set refuses its values, unless the refusal is of a value beyond what its box
    // can hold.
    const char* msgValidacao;
    // The kind of message the refusal is shown as.
    TipoMensagem tipoValidacao;
};

// The primary template is value-initialized; each of the six sets ComConjunto names has a
// specialization below.
template <class C>
constexpr TextosConjunto kTextos{};
template <>
constexpr TextosConjunto kTextos<TParQztED>{nullptr, kMsgInteiros, kMsgParED, TipoMensagem::Erro};
template <>
constexpr TextosConjunto kTextos<TParQztEM>{nullptr, kMsgInteiros, kMsgParEM, TipoMensagem::Erro};
template <>
constexpr TextosConjunto kTextos<TPesosED>{nullptr, kMsgInteiros, kMsgPesos, TipoMensagem::Erro};
template <>
constexpr TextosConjunto kTextos<TPesosEM>{nullptr, kMsgInteiros, kMsgPesos, TipoMensagem::Erro};
template <>
constexpr TextosConjunto kTextos<TSimAnn>{kGrupoParada, kMsgSimAnnConversao, kMsgSimAnn, TipoMensagem::Aviso};
// The colors set has only color fields, which Atribuir never fails on, so its conversion message
// is empty.
template <>
constexpr TextosConjunto kTextos<TSistema>{nullptr, "", kMsgCores, TipoMensagem::Informacao};

// ---- The boxes of every field ----

constexpr int kHorasMax = 99;  // a time box holds two hour digits

using PED = TPesosED;
using PEM = TPesosEM;
using TED = TParQztED;
using TEM = TParQztEM;
using SAN = TSimAnn;
using QZT = TSistema;

// A field's box on the parameter dialog and on the default values sheet.
struct CaixasDoCampo {
    // Matched against DescricaoCampo::membro by CaixasDe to find a field's boxes.
    MembroCampo membro;
    const char* caixa;         // box of the parameter dialog ("EdtNTrip")
    const char* rotulo;        // its label on the left; a check box's own caption
    // Also sets the largest value MaximoDaCaixa allows in an integer box.
    int tamanhoMax;            // characters a text box accepts (0: not a text box)
    const char* caixaPadrao;   // box of the default values sheet; nullptr: as the dialog
    const char* rotuloPadrao;  // its label; nullptr: as the dialog
};

// The labels are padded with dots so that their colons line up in the
// dialog's font; the default values sheets have their own padding.
const CaixasDoCampo kCaixas[] = {
    {MembroDe<PED>(&PED::pFTEJ), "EdtPFTEJ", "Para a falta de tempo entre jornadas..................:", 6, "EdtPFTEJD", nullptr},
    {&PED::pNTrip, "EdtPNTrip", "Para número de tripulações...............................:", 6, nullptr, nullptr},
    {&PED::pTO, "EdtPTO", "Para tempo ocioso...........................................:", 6, nullptr, nullptr},
    {&PED::pETTT, "EdtPETTT", "Para excesso no tempo total de trabalho............:", 6, nullptr, nullptr},
    {&PED::pHE, "EdtPHE", "Para hora extra................................................:", 6, nullptr, nullptr},
    {&PED::pTS, "EdtPTS", "Para tempo de sobreposição.............................:", 6, nullptr, nullptr},
    {&PED::pTPPro, "EdtPTPPro", "Para trocas de ponto proibidas..........................:", 6, nullptr, nullptr},
    {&PED::pTPPer, "EdtPTPPer", "Para trocas de ponto permitidas.........................:", 6, nullptr, nullptr},
    {&PED::pTLPro, "EdtPTLPro", "Para trocas de linha proibidas............................:", 6, nullptr, nullptr},
    {&PED::pTLPer, "EdtPTLPer", "Para trocas de linha permitidas..........................:", 6, nullptr, nullptr},
    {&PED::pTVei, "EdtPTVei", "Para trocas de veículo.....................................:", 6, nullptr, nullptr},
    {&PED::pETDP, "EdtPETDP", "Para excesso de tripulações com dupla pegada...:", 6, nullptr, nullptr},

    {MembroDe<PEM>(&PEM::pFTEJ), "EdtPFTEJ", "Para a falta de tempo entre jornadas................................:", 6, "EdtPFTEJM", "Para a falta de tempo entre jornadas.....................:"},
    {&PEM::pEDTMT, "EdtPEDTMT", "Para o excesso na diferença do tempo médio de trabalho...:", 6, nullptr, "Para o excesso na dif. do tempo médio de trabalho.:"},
    {&PEM::pNJD, "EdtPNJD", "Para o número de jornadas diferentes..............................:", 6, nullptr, "Para o número de jornadas diferentes...................:"},
    {&PEM::pNTTP, "EdtPNTTP", "Para o número de trocas de tipos de pegada....................:", 6, nullptr, "Para o número de trocas de tipos de pegada.........:"},
    {&PEM::pNTPT, "EdtPNTPT", "Para o número de trocas de período de trabalho...............:", 6, nullptr, "Para o número de trocas de período de trabalho....:"},

    {MembroDe<TED>(&TED::tMEJ), "MEdtTMEJ", "Tempo mínimo entre jornadas.......................................:", 5, "MEdtTMEJD", "Tempo mínimo entre jornadas................................:"},
    {&TED::nTrip, "EdtNTrip", "Número de tripulações.................................................:", 4, nullptr, "Número de tripulações..........................................:"},
    {&TED::tTTrip, "MEdtTTTrip", "Tempo de troca de tripulação.......................................:", 5, nullptr, "Tempo de troca de tripulação................................:"},
    {&TED::nMTDP, "EdtNMTDP", "Número máximo de tripulações com dupla pegada...........:", 4, nullptr, "Número máximo de tripulações com dupla pegada....:"},
    {&TED::iTRA, "MEdtITRA", "Intervalo total para repouso e/ou alimentação................:", 5, nullptr, "Intervalo total para repouso e/ou alimentação.........:"},
    {&TED::sICRA, "MEdtSICRA", "Sub-intervalo contínuo para repouso e/ou alimentação...:", 5, nullptr, "Sub-int. contínuo para repouso e/ou alimentação....:"},
    {&TED::tMT, "MEdtTMT", "Tempo máximo de trabalho...........................................:", 5, nullptr, "Tempo máximo de trabalho....................................:"},
    {&TED::tNT, "MEdtTNT", "Tempo normal de trabalho............................................:", 5, nullptr, "Tempo normal de trabalho.....................................:"},
    {&TED::tIDP, "MEdtTIDP", "Tempo que indica dupla pegada...................................:", 5, nullptr, "Tempo que indica dupla pegada............................:"},

    {MembroDe<TEM>(&TEM::tMEJ), "MEdtTMEJ", "Tempo mínimo entre jornadas.............................:", 5, "MEdtTMEJM", nullptr},
    {&TEM::dMTMT, "MEdtDMTMT", "Diferença máxima do tempo médio de trabalho.....:", 5, nullptr, nullptr},
    {&TEM::hLTPT, "MEdtHLTPT", "Horário limite para troca do período de trabalho...:", 5, nullptr, nullptr},

    {&SAN::nMI, "EdtNMI", "Número máximo de iterações.........................:", 8, nullptr, nullptr},
    {&SAN::tR, "EdtTR", "Taxa de resfriamento....................................:", 8, nullptr, nullptr},
    {&SAN::tI, "EdtTI", "Temperatura inicial.......................................:", 8, nullptr, nullptr},
    {&SAN::tC, "EdtTC", "Temperatura de congelamento.......................:", 8, nullptr, nullptr},
    {&SAN::tMP, "MEdtTMP", "Tempo máximo de processamento..................:", 5, nullptr, nullptr},
    {&SAN::cpTC, "ChkBCPTC", "Temperatura de congelamento", 0, nullptr, nullptr},
    {&SAN::cpTMP, "ChkBCPTMP", "Tempo máximo de processamento", 0, nullptr, nullptr},

    {&QZT::cFTPrinc, "ClrBFTPrinc", "Fundo da tela principal.........:", 0, nullptr, nullptr},
    {&QZT::cCCTab, "ClrBCCTab", "Células comuns das tabelas..:", 0, nullptr, nullptr},
    {&QZT::cCFTab, "ClrBCFTab", "Células fixas das tabelas......:", 0, nullptr, nullptr},
    {&QZT::cFTab, "ClrBFTab", "Fonte das tabelas................:", 0, nullptr, nullptr},
};

// A form: its title, whether it is a sheet of the default values dialog
// (which has its own boxes and labels, and writes the file on "Alterar"), and
// the screen order of the set's fields by name (empty: the record order). The
// overlap weight stands above the overtime weight, and on the daily
// parameters sheet the split-duty time above the normal work time.
struct Forma {
    IdFormulario id;
    const char* titulo;
    bool folhaPadrao;
    // Field names in screen order; a non-empty order must have as many names as the set has
    // fields, each found in the set, or MontarDescricao throws.
    std::vector<std::string_view> ordem;
};

// Shared by the weights dialog and its sheet; it puts pTS before pHE.
const std::vector<std::string_view> kOrdemPesED = {"pFTEJ",  "pNTrip", "pTO",    "pETTT",  "pTS",   "pHE",
                                                   "pTPPro", "pTPPer", "pTLPro", "pTLPer", "pTVei", "pETDP"};
// Shared by the annealing dialog and its sheet.
const std::vector<std::string_view> kOrdemSimAnn = {"nMI", "tI", "tC", "tR", "tMP", "cpTMP", "cpTC"};

// In the order of IdFormulario.
const Forma kFormas[] = {
    {IdFormulario::ParED, "Parâmetros para a escala diária", false,
     {"nTrip", "tMEJ", "tTTrip", "nMTDP", "iTRA", "sICRA", "tMT", "tNT", "tIDP"}},
    {IdFormulario::ParEM, "Parâmetros para a escala mensal", false, {}},
    {IdFormulario::PesED, "Pesos para a escala diária", false, kOrdemPesED},
    {IdFormulario::PesEM, "Pesos para a escala mensal", false, {}},
    {IdFormulario::SimAnn, "Parâmetros do Sim. Annealing", false, kOrdemSimAnn},
    {IdFormulario::Sistema, "Alterar cores", false, {}},
    {IdFormulario::PadraoSimAnn, "Simulated annealing", true, kOrdemSimAnn},
    {IdFormulario::PadraoParED, "Escala diária", true,
     {"nTrip", "tMEJ", "tTTrip", "nMTDP", "iTRA", "sICRA", "tMT", "tIDP", "tNT"}},
    {IdFormulario::PadraoParEM, "Escala mensal", true, {}},
    {IdFormulario::PadraoPesED, "Escala diária", true, kOrdemPesED},
    {IdFormulario::PadraoPesEM, "Escala mensal", true, {}},
};
constexpr size_t kNumFormas = std::size(kFormas);

// Calls f(std::type_identity<C>{}) with the set C that form `id` edits.
template <class F>
decltype(auto) ComConjunto(IdFormulario id, F&& f) {
    using I = IdFormulario;
    // A dialog and its default values sheet edit the same set; Sistema has no sheet.
    switch (id) {
        case I::ParED: case I::PadraoParED: return f(std::type_identity<TParQztED>{});
        case I::ParEM: case I::PadraoParEM: return f(std::type_identity<TParQztEM>{});
        case I::PesED: case I::PadraoPesED: return f(std::type_identity<TPesosED>{});
        case I::PesEM: case I::PadraoPesEM: return f(std::type_identity<TPesosEM>{});
        case I::SimAnn: case I::PadraoSimAnn: return f(std::type_identity<TSimAnn>{});
        case I::Sistema: return f(std::type_identity<TSistema>{});
    }
    // Reached only for an IdFormulario value outside the listed cases.
    throw std::logic_error("formulário desconhecido");
}

// The field of set C named `nome`; a name the set lacks is a fault of the tables.
template <class C>
const DescricaoCampo& CampoPeloNome(std::string_view nome) {
    for (const DescricaoCampo& c : C::Campos()) {
        if (nome == c.nome) return c;
    }
    throw std::logic_error("campo desconhecido num formulário: " + std::string(nome));
}

// Matched by member pointer, so names shared by two sets (pFTEJ, tMEJ) still find their own boxes;
// a field with no entry in kCaixas throws.
const CaixasDoCampo& CaixasDe(const DescricaoCampo& c) {
    for (const CaixasDoCampo& k : kCaixas) {
        if (k.membro == c.membro) return k;
    }
    throw std::logic_error(std::string("campo sem caixa: ") + c.nome);
}

template <class C>
DescricaoFormulario MontarDescricao(const Forma& forma) {
    const auto campos = C::Campos();
    // An empty order keeps the record order; a partial order would leave fields without boxes.
    if (!forma.ordem.empty() && forma.ordem.size() != campos.size()) {
        throw std::logic_error(std::string("ordem incompleta no formulário ") + forma.titulo);
    }
    // Sistema writes on confirm like a default values sheet; the other dialogs do not.
    DescricaoFormulario d{forma.id, forma.titulo, {}, {}, kTextos<C>.grupoMarcas, kTextos<C>.msgConversao,
                          kTextos<C>.msgValidacao, kTextos<C>.tipoValidacao,
                          forma.folhaPadrao || std::is_same_v<C, TSistema>};
    for (size_t k = 0; k < campos.size(); ++k) {
        // campos and caixas share one index, which Conteudo, Atribuir and AlemDaCaixa rely on.
        const DescricaoCampo& c = forma.ordem.empty() ? campos[k] : CampoPeloNome<C>(forma.ordem[k]);
        const CaixasDoCampo& cx = CaixasDe(c);
        const bool folha = forma.folhaPadrao;
        // On a sheet, a box or label given for the sheet replaces the dialog's; e.g. tMEJ of the
        // daily set shows in MEdtTMEJD.
        d.caixas.push_back({folha && cx.caixaPadrao ? cx.caixaPadrao : cx.caixa,
                            folha && cx.rotuloPadrao ? cx.rotuloPadrao : cx.rotulo, c.tipo, cx.tamanhoMax});
        d.campos.push_back(&c);
    }
    return d;
}

// The largest value a box holds: 99:59 in a time box, as many nines as a
// text box takes characters in an integer box; none for other boxes.
std::optional<double> MaximoDaCaixa(const DescricaoCaixa& caixa) {
    // 99 * 60 + 59 = 5999 minutes.
    if (caixa.tipo == TipoCaixa::Tempo) return kHorasMax * 60 + 59;
    if (caixa.tipo != TipoCaixa::Inteiro) return std::nullopt;
    // A width of 4 gives 10^4 − 1 = 9999.
    double maximo = 1;
    for (int i = 0; i < caixa.tamanhoMax; ++i) maximo *= 10;
    return maximo - 1;
}

std::array<DescricaoFormulario, kNumFormas> MontarDescricoes() {
    std::array<DescricaoFormulario, kNumFormas> v;
    for (size_t i = 0; i < kNumFormas; ++i) {
        // Each form must sit at the index of its IdFormulario, since Descricao indexes the array
        // by it.
        if (static_cast<size_t>(kFormas[i].id) != i) throw std::logic_error("ordem dos formulários");
        // ComConjunto hands over the set type, and the description of that set is built.
        v[i] = ComConjunto(kFormas[i].id, [&](auto t) { return MontarDescricao<typename decltype(t)::type>(kFormas[i]); });
    }
    return v;
}

// ---- The form on one object of set C ----

template <class C>
class FormularioDe final : public Formulario {
public:
    // Edits an object owned elsewhere, which must outlive the form.
    FormularioDe(IdFormulario id, C& obj) : Formulario(qzt::Descricao(id)), obj_(&obj) {}
    // proprio_ is declared before obj_, so it is already set when obj_ takes its pointer.
    FormularioDe(IdFormulario id, std::unique_ptr<C> proprio)
        : Formulario(qzt::Descricao(id)), proprio_(std::move(proprio)), obj_(proprio_.get()) {}

    // One entry per described field, in form order: a time as box text, another integer as digits,
    // a double with the user's decimal separator, a boolean as the check mark, a color as is.
    std::vector<ConteudoCaixa> Conteudo() const override {
        std::vector<ConteudoCaixa> v;
        for (const DescricaoCampo* c : Descricao().campos) {
            ConteudoCaixa cc;
            AcessarCampo(*c, std::as_const(*obj_), [&](const auto& valor) {
                using V = std::remove_cvref_t<decltype(valor)>;
                if constexpr (std::is_same_v<V, int32_t>) {
                    cc.texto = c->tipo == TipoCampo::Tempo ? MinutosParaCaixaTempo(valor) : std::to_string(valor);
                } else if constexpr (std::is_same_v<V, double>) {
                    cc.texto = DecimalParaTexto(valor, SeparadorDecimal());
                } else if constexpr (std::is_same_v<V, bool>) {
                    cc.marcado = valor;
                } else {
                    cc.cor = valor;
                }
            });
            v.push_back(std::move(cc));
        }
        return v;
    }

    bool LerPar(PortaMensagens& porta) override { return obj_->LerPar(porta); }

    // Loads the set's default values, then writes them through the set's own Gravar.
    void Default(PortaMensagens& porta) override {
        obj_->LerDft(porta);
        obj_->Gravar(porta);
    }

protected:
    bool Atribuir(const std::vector<ConteudoCaixa>& caixas) override {
        const auto& campos = Descricao().campos;
        // The dialog must return one content per described field.
        if (caixas.size() != campos.size()) throw std::logic_error("número de caixas do formulário");
        // Convert everything into a copy first, so that a failure changes nothing.
        C novo = *obj_;
        for (size_t i = 0; i < campos.size(); ++i) {
            const ConteudoCaixa& cc = caixas[i];
            bool ok = true;
            // ok stays true for booleans and colors, which cannot fail.
            AcessarCampo(*campos[i], novo, [&](auto& valor) {
                using V = std::remove_cvref_t<decltype(valor)>;
                if constexpr (std::is_same_v<V, int32_t>) {
                    ok = campos[i]->tipo == TipoCampo::Tempo ? CaixaTempoParaMinutos(cc.texto, valor)
                                                              : TentarTextoParaInteiro(cc.texto, valor);
                } else if constexpr (std::is_same_v<V, double>) {
                    ok = TextoParaDecimal(cc.texto, valor);
                } else if constexpr (std::is_same_v<V, bool>) {
                    valor = cc.marcado;
                } else {
                    valor = cc.cor;
                }
            });
            // Stops at the first box that fails, before obj_ has been touched.
            if (!ok) return false;
        }
        // Store all the form's fields at once; nothing else of the object changes.
        for (const DescricaoCampo* c : campos) {
            std::visit(
                [&](auto m) {
                    // The member variant spans every set; only members of C can be applied to
                    // obj_, so the test must be at compile time.
                    if constexpr (std::is_same_v<typename detalhe::ClasseDoMembro<decltype(m)>::Classe, C>) {
                        obj_->*m = novo.*m;
                    }
                },
                c->membro);
        }
        return true;
    }

    std::optional<RecusaParametros> Recusa() const override { return obj_->Recusa(); }

    // Tells whether the refusal is of a value larger than its box can hold, so Confirmar shows the
    // set's own reason instead of the form's message.
    bool AlemDaCaixa(const RecusaParametros& r) const override {
        const DescricaoFormulario& d = Descricao();
        for (size_t i = 0; i < d.campos.size(); ++i) {
            const DescricaoCampo& c = *d.campos[i];
            if (r.campo != c.nome) continue;
            // Only where the range ends at what the box holds; otherwise it is a rule the form's message states.
            const std::optional<double> maximo = MaximoDaCaixa(d.caixas[i]);
            // e.g. a 4-character integer box holds 9999; only when the field's maximum is that
            // same value does the specific reason apply.
            if (!maximo || c.maximo != *maximo) return false;
            bool alem = false;
            AcessarCampo(c, std::as_const(*obj_), [&](const auto& v) {
                using V = std::remove_cvref_t<decltype(v)>;
                if constexpr (std::is_same_v<V, int32_t> || std::is_same_v<V, double>) {
                    // obj_ already holds the confirmed values, since Atribuir stored them before
                    // Recusa was asked.
                    alem = static_cast<double>(v) > c.maximo;
                }
            });
            return alem;
        }
        return false;
    }
    bool Gravar(PortaMensagens& porta) const override { return obj_->Gravar(porta); }

private:
    // Null when the form edits an object owned elsewhere.
    std::unique_ptr<C> proprio_;
    C* obj_;
};

}  // namespace

const DescricaoFormulario& Descricao(IdFormulario id) {
    // Built on the first call; at throws for an id beyond the table.
    static const std::array<DescricaoFormulario, kNumFormas> descricoes = MontarDescricoes();
    return descricoes.at(static_cast<size_t>(id));
}

bool Formulario::Confirmar(const std::vector<ConteudoCaixa>& caixas, PortaMensagens& porta) {
    // Recusa judges the object as Atribuir left it, so the values checked are those typed.
    if (!Atribuir(caixas)) {
        porta.Erro(descricao_.msgConversao, false);
        return false;
    }
    if (const auto r = Recusa()) {
        // A value beyond its box gets the set's specific reason, any other refusal the form's
        // general message.
        porta.Mostrar(descricao_.tipoValidacao, AlemDaCaixa(*r) ? r->motivo : descricao_.msgValidacao, true);
        return false;
    }
    if (descricao_.gravarAoConfirmar) Gravar(porta);
    return true;
}

template <class C>
std::unique_ptr<Formulario> NovoFormulario(IdFormulario id, C& obj) {
    // Checks that form id edits set C; a mismatch throws instead of binding the wrong type.
    ComConjunto(id, [](auto t) {
        if (!std::is_same_v<typename decltype(t)::type, C>) throw std::logic_error("formulário de outro conjunto");
    });
    return std::make_unique<FormularioDe<C>>(id, obj);
}

// Explicit instantiations for the six sets, since the template is defined only in this file.
template std::unique_ptr<Formulario> NovoFormulario(IdFormulario, TParQztED&);
template std::unique_ptr<Formulario> NovoFormulario(IdFormulario, TParQztEM&);
template std::unique_ptr<Formulario> NovoFormulario(IdFormulario, TPesosED&);
template std::unique_ptr<Formulario> NovoFormulario(IdFormulario, TPesosEM&);
template std::unique_ptr<Formulario> NovoFormulario(IdFormulario, TSimAnn&);
template std::unique_ptr<Formulario> NovoFormulario(IdFormulario, TSistema&);

std::unique_ptr<Formulario> NovoFormularioTemporario(IdFormulario id, PortaMensagens& porta) {
    return ComConjunto(id, [&](auto t) -> std::unique_ptr<Formulario> {
        using C = typename decltype(t)::type;
        // Constructs a new object of the form's set with porta and gives the form its ownership.
        return std::make_unique<FormularioDe<C>>(id, std::make_unique<C>(porta));
    });
}

// ---- Box texts ----

std::string MinutosParaCaixaTempo(int32_t minutos) {
    // Negative minutes or more than 99 hours give the blank mask; e.g. 6000 minutes is 100 hours.
    if (minutos < 0 || minutos / 60 > 99) return "  :  ";
    return MinutosParaTexto(minutos);
}

// Spaces or underscores, the blank positions of the mask, may stand among the hour digits; e.g. "
// 7:05" is passed on as "7:05".
bool CaixaTempoParaMinutos(std::string_view texto, int32_t& minutos) {
    const size_t p = texto.find(':');
    if (p == std::string_view::npos) return false;
    std::string horas, mins;
    for (char c : texto.substr(0, p)) {
        if (c >= '0' && c <= '9') horas.push_back(c);
        else if (c != ' ' && c != '_') return false;
    }
    for (char c : texto.substr(p + 1)) {
        if (c < '0' || c > '9') return false;
        mins.push_back(c);
    }
    // One or two hour digits and exactly two minute digits; a blank hour part fails.
    if (horas.empty() || horas.size() > 2 || mins.size() != 2) return false;
    // Any exception from TextoParaMinutos counts as a failed read.
    try {
        minutos = TextoParaMinutos(horas + ":" + mins);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace qzt

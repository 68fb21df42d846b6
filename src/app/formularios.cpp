#include "app/formularios.h"

#include <array>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <variant>

#include "base/tempo.h"
#include "base/texto.h"

namespace qzt {

namespace {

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
    const char* grupoMarcas;
    const char* msgConversao;
    const char* msgValidacao;
    TipoMensagem tipoValidacao;
};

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
template <>
constexpr TextosConjunto kTextos<TSistema>{nullptr, "", kMsgCores, TipoMensagem::Informacao};

// A form: its title, whether it is a sheet of the default values dialog
// (which has its own boxes and labels, and writes the file on "Alterar"), and
// the screen order of the set's fields as positions in the record (empty: the
// record order). The overlap weight stands above the overtime weight, and on
// the daily parameters sheet the split-duty time above the normal work time.
struct Forma {
    IdFormulario id;
    const char* titulo;
    bool folhaPadrao;
    std::vector<size_t> ordem;
};

const std::vector<size_t> kOrdemPesED = {0, 1, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11};
const std::vector<size_t> kOrdemSimAnn = {0, 2, 3, 1, 4, 6, 5};

// In the order of IdFormulario.
const Forma kFormas[] = {
    {IdFormulario::ParED, "Parâmetros para a escala diária", false, {1, 0, 2, 3, 4, 5, 6, 7, 8}},
    {IdFormulario::ParEM, "Parâmetros para a escala mensal", false, {}},
    {IdFormulario::PesED, "Pesos para a escala diária", false, kOrdemPesED},
    {IdFormulario::PesEM, "Pesos para a escala mensal", false, {}},
    {IdFormulario::SimAnn, "Parâmetros do Sim. Annealing", false, kOrdemSimAnn},
    {IdFormulario::Sistema, "Alterar cores", false, {}},
    {IdFormulario::PadraoSimAnn, "Simulated annealing", true, kOrdemSimAnn},
    {IdFormulario::PadraoParED, "Escala diária", true, {1, 0, 2, 3, 4, 5, 6, 8, 7}},
    {IdFormulario::PadraoParEM, "Escala mensal", true, {}},
    {IdFormulario::PadraoPesED, "Escala diária", true, kOrdemPesED},
    {IdFormulario::PadraoPesEM, "Escala mensal", true, {}},
};
constexpr size_t kNumFormas = std::size(kFormas);

// Calls f(std::type_identity<C>{}) with the set C that form `id` edits.
template <class F>
decltype(auto) ComConjunto(IdFormulario id, F&& f) {
    using I = IdFormulario;
    switch (id) {
        case I::ParED: case I::PadraoParED: return f(std::type_identity<TParQztED>{});
        case I::ParEM: case I::PadraoParEM: return f(std::type_identity<TParQztEM>{});
        case I::PesED: case I::PadraoPesED: return f(std::type_identity<TPesosED>{});
        case I::PesEM: case I::PadraoPesEM: return f(std::type_identity<TPesosEM>{});
        case I::SimAnn: case I::PadraoSimAnn: return f(std::type_identity<TSimAnn>{});
        case I::Sistema: return f(std::type_identity<TSistema>{});
    }
    throw std::logic_error("formulário desconhecido");
}

template <class C>
DescricaoFormulario MontarDescricao(const Forma& forma) {
    const auto campos = C::Campos();
    DescricaoFormulario d{forma.id, forma.titulo, {}, {}, kTextos<C>.grupoMarcas, kTextos<C>.msgConversao,
                          kTextos<C>.msgValidacao, kTextos<C>.tipoValidacao,
                          forma.folhaPadrao || std::is_same_v<C, TSistema>};
    for (size_t k = 0; k < campos.size(); ++k) {
        const DescricaoCampo& c = campos[forma.ordem.empty() ? k : forma.ordem.at(k)];
        const bool folha = forma.folhaPadrao;
        d.caixas.push_back({folha && c.caixaPadrao ? c.caixaPadrao : c.caixa,
                            folha && c.rotuloPadrao ? c.rotuloPadrao : c.rotulo, c.tipo, c.tamanhoMax});
        d.campos.push_back(&c);
    }
    return d;
}

std::array<DescricaoFormulario, kNumFormas> MontarDescricoes() {
    std::array<DescricaoFormulario, kNumFormas> v;
    for (size_t i = 0; i < kNumFormas; ++i) {
        if (static_cast<size_t>(kFormas[i].id) != i) throw std::logic_error("ordem dos formulários");
        v[i] = ComConjunto(kFormas[i].id, [&](auto t) { return MontarDescricao<typename decltype(t)::type>(kFormas[i]); });
    }
    return v;
}

// ---- The form on one object of set C ----

template <class C>
class FormularioDe final : public Formulario {
public:
    FormularioDe(IdFormulario id, C& obj) : Formulario(qzt::Descricao(id)), obj_(&obj) {}
    FormularioDe(IdFormulario id, std::unique_ptr<C> proprio)
        : Formulario(qzt::Descricao(id)), proprio_(std::move(proprio)), obj_(proprio_.get()) {}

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

    void Default(PortaMensagens& porta) override {
        obj_->LerDft(porta);
        obj_->Gravar(porta);
    }

protected:
    bool Atribuir(const std::vector<ConteudoCaixa>& caixas) override {
        const auto& campos = Descricao().campos;
        if (caixas.size() != campos.size()) throw std::logic_error("número de caixas do formulário");
        // Convert everything into a copy first, so that a failure changes nothing.
        C novo = *obj_;
        for (size_t i = 0; i < campos.size(); ++i) {
            const ConteudoCaixa& cc = caixas[i];
            bool ok = true;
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
            if (!ok) return false;
        }
        // Store all the form's fields at once; nothing else of the object changes.
        for (const DescricaoCampo* c : campos) {
            std::visit(
                [&](auto m) {
                    if constexpr (std::is_same_v<typename detalhe::ClasseDoMembro<decltype(m)>::Classe, C>) {
                        obj_->*m = novo.*m;
                    }
                },
                c->membro);
        }
        return true;
    }

    std::optional<RecusaParametros> Recusa() const override { return obj_->Recusa(); }
    bool Gravar(PortaMensagens& porta) const override { return obj_->Gravar(porta); }

private:
    std::unique_ptr<C> proprio_;
    C* obj_;
};

}  // namespace

const DescricaoFormulario& Descricao(IdFormulario id) {
    static const std::array<DescricaoFormulario, kNumFormas> descricoes = MontarDescricoes();
    return descricoes.at(static_cast<size_t>(id));
}

bool Formulario::Confirmar(const std::vector<ConteudoCaixa>& caixas, PortaMensagens& porta) {
    if (!Atribuir(caixas)) {
        porta.Erro(descricao_.msgConversao, false);
        return false;
    }
    if (const auto r = Recusa()) {
        porta.Mostrar(descricao_.tipoValidacao, r->alemDaCaixa ? r->motivo : descricao_.msgValidacao, true);
        return false;
    }
    if (descricao_.gravarAoConfirmar) Gravar(porta);
    return true;
}

template <class C>
std::unique_ptr<Formulario> NovoFormulario(IdFormulario id, C& obj) {
    ComConjunto(id, [](auto t) {
        if (!std::is_same_v<typename decltype(t)::type, C>) throw std::logic_error("formulário de outro conjunto");
    });
    return std::make_unique<FormularioDe<C>>(id, obj);
}

template std::unique_ptr<Formulario> NovoFormulario(IdFormulario, TParQztED&);
template std::unique_ptr<Formulario> NovoFormulario(IdFormulario, TParQztEM&);
template std::unique_ptr<Formulario> NovoFormulario(IdFormulario, TPesosED&);
template std::unique_ptr<Formulario> NovoFormulario(IdFormulario, TPesosEM&);
template std::unique_ptr<Formulario> NovoFormulario(IdFormulario, TSimAnn&);
template std::unique_ptr<Formulario> NovoFormulario(IdFormulario, TSistema&);

std::unique_ptr<Formulario> NovoFormularioTemporario(IdFormulario id, PortaMensagens& porta) {
    return ComConjunto(id, [&](auto t) -> std::unique_ptr<Formulario> {
        using C = typename decltype(t)::type;
        return std::make_unique<FormularioDe<C>>(id, std::make_unique<C>(porta));
    });
}

// ---- Box texts ----

std::string MinutosParaCaixaTempo(int32_t minutos) {
    if (minutos < 0 || minutos / 60 > 99) return "  :  ";
    return MinutosParaTexto(minutos);
}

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
    if (horas.empty() || horas.size() > 2 || mins.size() != 2) return false;
    try {
        minutos = TextoParaMinutos(horas + ":" + mins);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace qzt

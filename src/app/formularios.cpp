#include "app/formularios.h"

#include <array>
#include <stdexcept>
#include <type_traits>
#include <variant>

#include "base/tempo.h"
#include "base/texto.h"

namespace qzt {

namespace {

// The field of the set that a box shows.
template <class C>
using Membro = std::variant<int32_t C::*, double C::*, bool C::*, TCor C::*>;

template <class C>
struct Campo {
    DescricaoCaixa caixa;
    Membro<C> membro;
};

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

// ---- The boxes of each form, in tab order ----

const std::vector<Campo<TParQztED>>& CamposParED() {
    using C = TParQztED;
    static const std::vector<Campo<C>> v = {
        {{"EdtNTrip", "Número de tripulações.................................................:", TipoCaixa::Inteiro, 4}, &C::nTrip},
        {{"MEdtTMEJ", "Tempo mínimo entre jornadas.......................................:", TipoCaixa::Tempo, 5}, &C::tMEJ},
        {{"MEdtTTTrip", "Tempo de troca de tripulação.......................................:", TipoCaixa::Tempo, 5}, &C::tTTrip},
        {{"EdtNMTDP", "Número máximo de tripulações com dupla pegada...........:", TipoCaixa::Inteiro, 4}, &C::nMTDP},
        {{"MEdtITRA", "Intervalo total para repouso e/ou alimentação................:", TipoCaixa::Tempo, 5}, &C::iTRA},
        {{"MEdtSICRA", "Sub-intervalo contínuo para repouso e/ou alimentação...:", TipoCaixa::Tempo, 5}, &C::sICRA},
        {{"MEdtTMT", "Tempo máximo de trabalho...........................................:", TipoCaixa::Tempo, 5}, &C::tMT},
        {{"MEdtTNT", "Tempo normal de trabalho............................................:", TipoCaixa::Tempo, 5}, &C::tNT},
        {{"MEdtTIDP", "Tempo que indica dupla pegada...................................:", TipoCaixa::Tempo, 5}, &C::tIDP},
    };
    return v;
}

const std::vector<Campo<TParQztEM>>& CamposParEM() {
    using C = TParQztEM;
    static const std::vector<Campo<C>> v = {
        {{"MEdtTMEJ", "Tempo mínimo entre jornadas.............................:", TipoCaixa::Tempo, 5}, &C::tMEJ},
        {{"MEdtDMTMT", "Diferença máxima do tempo médio de trabalho.....:", TipoCaixa::Tempo, 5}, &C::dMTMT},
        {{"MEdtHLTPT", "Horário limite para troca do período de trabalho...:", TipoCaixa::Tempo, 5}, &C::hLTPT},
    };
    return v;
}

// The overlap weight stands above the overtime weight, unlike in the record.
const std::vector<Campo<TPesosED>>& CamposPesED() {
    using C = TPesosED;
    static const std::vector<Campo<C>> v = {
        {{"EdtPFTEJ", "Para a falta de tempo entre jornadas..................:", TipoCaixa::Inteiro, 6}, &C::pFTEJ},
        {{"EdtPNTrip", "Para número de tripulações...............................:", TipoCaixa::Inteiro, 6}, &C::pNTrip},
        {{"EdtPTO", "Para tempo ocioso...........................................:", TipoCaixa::Inteiro, 6}, &C::pTO},
        {{"EdtPETTT", "Para excesso no tempo total de trabalho............:", TipoCaixa::Inteiro, 6}, &C::pETTT},
        {{"EdtPTS", "Para tempo de sobreposição.............................:", TipoCaixa::Inteiro, 6}, &C::pTS},
        {{"EdtPHE", "Para hora extra................................................:", TipoCaixa::Inteiro, 6}, &C::pHE},
        {{"EdtPTPPro", "Para trocas de ponto proibidas..........................:", TipoCaixa::Inteiro, 6}, &C::pTPPro},
        {{"EdtPTPPer", "Para trocas de ponto permitidas.........................:", TipoCaixa::Inteiro, 6}, &C::pTPPer},
        {{"EdtPTLPro", "Para trocas de linha proibidas............................:", TipoCaixa::Inteiro, 6}, &C::pTLPro},
        {{"EdtPTLPer", "Para trocas de linha permitidas..........................:", TipoCaixa::Inteiro, 6}, &C::pTLPer},
        {{"EdtPTVei", "Para trocas de veículo.....................................:", TipoCaixa::Inteiro, 6}, &C::pTVei},
        {{"EdtPETDP", "Para excesso de tripulações com dupla pegada...:", TipoCaixa::Inteiro, 6}, &C::pETDP},
    };
    return v;
}

const std::vector<Campo<TPesosEM>>& CamposPesEM() {
    using C = TPesosEM;
    static const std::vector<Campo<C>> v = {
        {{"EdtPFTEJ", "Para a falta de tempo entre jornadas................................:", TipoCaixa::Inteiro, 6}, &C::pFTEJ},
        {{"EdtPEDTMT", "Para o excesso na diferença do tempo médio de trabalho...:", TipoCaixa::Inteiro, 6}, &C::pEDTMT},
        {{"EdtPNJD", "Para o número de jornadas diferentes..............................:", TipoCaixa::Inteiro, 6}, &C::pNJD},
        {{"EdtPNTTP", "Para o número de trocas de tipos de pegada....................:", TipoCaixa::Inteiro, 6}, &C::pNTTP},
        {{"EdtPNTPT", "Para o número de trocas de período de trabalho...............:", TipoCaixa::Inteiro, 6}, &C::pNTPT},
    };
    return v;
}

const std::vector<Campo<TSimAnn>>& CamposSimAnn() {
    using C = TSimAnn;
    static const std::vector<Campo<C>> v = {
        {{"EdtNMI", "Número máximo de iterações.........................:", TipoCaixa::Inteiro, 8}, &C::nMI},
        {{"EdtTI", "Temperatura inicial.......................................:", TipoCaixa::Decimal, 8}, &C::tI},
        {{"EdtTC", "Temperatura de congelamento.......................:", TipoCaixa::Decimal, 8}, &C::tC},
        {{"EdtTR", "Taxa de resfriamento....................................:", TipoCaixa::Decimal, 8}, &C::tR},
        {{"MEdtTMP", "Tempo máximo de processamento..................:", TipoCaixa::Tempo, 5}, &C::tMP},
        {{"ChkBCPTMP", "Tempo máximo de processamento", TipoCaixa::Marca, 0}, &C::cpTMP},
        {{"ChkBCPTC", "Temperatura de congelamento", TipoCaixa::Marca, 0}, &C::cpTC},
    };
    return v;
}

const std::vector<Campo<TSistema>>& CamposSistema() {
    using C = TSistema;
    static const std::vector<Campo<C>> v = {
        {{"ClrBFTPrinc", "Fundo da tela principal.........:", TipoCaixa::Cor, 0}, &C::cFTPrinc},
        {{"ClrBCCTab", "Células comuns das tabelas..:", TipoCaixa::Cor, 0}, &C::cCCTab},
        {{"ClrBCFTab", "Células fixas das tabelas......:", TipoCaixa::Cor, 0}, &C::cCFTab},
        {{"ClrBFTab", "Fonte das tabelas................:", TipoCaixa::Cor, 0}, &C::cFTab},
    };
    return v;
}

const std::vector<Campo<TSimAnn>>& CamposPadraoSimAnn() {
    using C = TSimAnn;
    static const std::vector<Campo<C>> v = {
        {{"EdtNMI", "Número máximo de iterações.........................:", TipoCaixa::Inteiro, 8}, &C::nMI},
        {{"EdtTI", "Temperatura inicial.......................................:", TipoCaixa::Decimal, 8}, &C::tI},
        {{"EdtTC", "Temperatura de congelamento.......................:", TipoCaixa::Decimal, 8}, &C::tC},
        {{"EdtTR", "Taxa de resfriamento....................................:", TipoCaixa::Decimal, 8}, &C::tR},
        {{"MEdtTMP", "Tempo máximo de processamento..................:", TipoCaixa::Tempo, 5}, &C::tMP},
        {{"ChkBCPTMP", "Tempo máximo de processamento", TipoCaixa::Marca, 0}, &C::cpTMP},
        {{"ChkBCPTC", "Temperatura de congelamento", TipoCaixa::Marca, 0}, &C::cpTC},
    };
    return v;
}

// Here the split-duty time stands above the normal work time.
const std::vector<Campo<TParQztED>>& CamposPadraoParED() {
    using C = TParQztED;
    static const std::vector<Campo<C>> v = {
        {{"EdtNTrip", "Número de tripulações..........................................:", TipoCaixa::Inteiro, 4}, &C::nTrip},
        {{"MEdtTMEJD", "Tempo mínimo entre jornadas................................:", TipoCaixa::Tempo, 5}, &C::tMEJ},
        {{"MEdtTTTrip", "Tempo de troca de tripulação................................:", TipoCaixa::Tempo, 5}, &C::tTTrip},
        {{"EdtNMTDP", "Número máximo de tripulações com dupla pegada....:", TipoCaixa::Inteiro, 4}, &C::nMTDP},
        {{"MEdtITRA", "Intervalo total para repouso e/ou alimentação.........:", TipoCaixa::Tempo, 5}, &C::iTRA},
        {{"MEdtSICRA", "Sub-int. contínuo para repouso e/ou alimentação....:", TipoCaixa::Tempo, 5}, &C::sICRA},
        {{"MEdtTMT", "Tempo máximo de trabalho....................................:", TipoCaixa::Tempo, 5}, &C::tMT},
        {{"MEdtTIDP", "Tempo que indica dupla pegada............................:", TipoCaixa::Tempo, 5}, &C::tIDP},
        {{"MEdtTNT", "Tempo normal de trabalho.....................................:", TipoCaixa::Tempo, 5}, &C::tNT},
    };
    return v;
}

const std::vector<Campo<TParQztEM>>& CamposPadraoParEM() {
    using C = TParQztEM;
    static const std::vector<Campo<C>> v = {
        {{"MEdtTMEJM", "Tempo mínimo entre jornadas.............................:", TipoCaixa::Tempo, 5}, &C::tMEJ},
        {{"MEdtDMTMT", "Diferença máxima do tempo médio de trabalho.....:", TipoCaixa::Tempo, 5}, &C::dMTMT},
        {{"MEdtHLTPT", "Horário limite para troca do período de trabalho...:", TipoCaixa::Tempo, 5}, &C::hLTPT},
    };
    return v;
}

const std::vector<Campo<TPesosED>>& CamposPadraoPesED() {
    using C = TPesosED;
    static const std::vector<Campo<C>> v = {
        {{"EdtPFTEJD", "Para a falta de tempo entre jornadas..................:", TipoCaixa::Inteiro, 6}, &C::pFTEJ},
        {{"EdtPNTrip", "Para número de tripulações...............................:", TipoCaixa::Inteiro, 6}, &C::pNTrip},
        {{"EdtPTO", "Para tempo ocioso...........................................:", TipoCaixa::Inteiro, 6}, &C::pTO},
        {{"EdtPETTT", "Para excesso no tempo total de trabalho............:", TipoCaixa::Inteiro, 6}, &C::pETTT},
        {{"EdtPTS", "Para tempo de sobreposição.............................:", TipoCaixa::Inteiro, 6}, &C::pTS},
        {{"EdtPHE", "Para hora extra................................................:", TipoCaixa::Inteiro, 6}, &C::pHE},
        {{"EdtPTPPro", "Para trocas de ponto proibidas..........................:", TipoCaixa::Inteiro, 6}, &C::pTPPro},
        {{"EdtPTPPer", "Para trocas de ponto permitidas.........................:", TipoCaixa::Inteiro, 6}, &C::pTPPer},
        {{"EdtPTLPro", "Para trocas de linha proibidas............................:", TipoCaixa::Inteiro, 6}, &C::pTLPro},
        {{"EdtPTLPer", "Para trocas de linha permitidas..........................:", TipoCaixa::Inteiro, 6}, &C::pTLPer},
        {{"EdtPTVei", "Para trocas de veículo.....................................:", TipoCaixa::Inteiro, 6}, &C::pTVei},
        {{"EdtPETDP", "Para excesso de tripulações com dupla pegada...:", TipoCaixa::Inteiro, 6}, &C::pETDP},
    };
    return v;
}

const std::vector<Campo<TPesosEM>>& CamposPadraoPesEM() {
    using C = TPesosEM;
    static const std::vector<Campo<C>> v = {
        {{"EdtPFTEJM", "Para a falta de tempo entre jornadas.....................:", TipoCaixa::Inteiro, 6}, &C::pFTEJ},
        {{"EdtPEDTMT", "Para o excesso na dif. do tempo médio de trabalho.:", TipoCaixa::Inteiro, 6}, &C::pEDTMT},
        {{"EdtPNJD", "Para o número de jornadas diferentes...................:", TipoCaixa::Inteiro, 6}, &C::pNJD},
        {{"EdtPNTTP", "Para o número de trocas de tipos de pegada.........:", TipoCaixa::Inteiro, 6}, &C::pNTTP},
        {{"EdtPNTPT", "Para o número de trocas de período de trabalho....:", TipoCaixa::Inteiro, 6}, &C::pNTPT},
    };
    return v;
}

// The boxes of form `id`, which must edit a set of type C.
template <class C>
const std::vector<Campo<C>>& CamposDe(IdFormulario id);

[[noreturn]] void FormularioDeOutroConjunto() {
    throw std::logic_error("formulário de outro conjunto de parâmetros");
}

template <>
const std::vector<Campo<TParQztED>>& CamposDe<TParQztED>(IdFormulario id) {
    if (id == IdFormulario::ParED) return CamposParED();
    if (id == IdFormulario::PadraoParED) return CamposPadraoParED();
    FormularioDeOutroConjunto();
}
template <>
const std::vector<Campo<TParQztEM>>& CamposDe<TParQztEM>(IdFormulario id) {
    if (id == IdFormulario::ParEM) return CamposParEM();
    if (id == IdFormulario::PadraoParEM) return CamposPadraoParEM();
    FormularioDeOutroConjunto();
}
template <>
const std::vector<Campo<TPesosED>>& CamposDe<TPesosED>(IdFormulario id) {
    if (id == IdFormulario::PesED) return CamposPesED();
    if (id == IdFormulario::PadraoPesED) return CamposPadraoPesED();
    FormularioDeOutroConjunto();
}
template <>
const std::vector<Campo<TPesosEM>>& CamposDe<TPesosEM>(IdFormulario id) {
    if (id == IdFormulario::PesEM) return CamposPesEM();
    if (id == IdFormulario::PadraoPesEM) return CamposPadraoPesEM();
    FormularioDeOutroConjunto();
}
template <>
const std::vector<Campo<TSimAnn>>& CamposDe<TSimAnn>(IdFormulario id) {
    if (id == IdFormulario::SimAnn) return CamposSimAnn();
    if (id == IdFormulario::PadraoSimAnn) return CamposPadraoSimAnn();
    FormularioDeOutroConjunto();
}
template <>
const std::vector<Campo<TSistema>>& CamposDe<TSistema>(IdFormulario id) {
    if (id == IdFormulario::Sistema) return CamposSistema();
    FormularioDeOutroConjunto();
}

template <class C>
std::vector<DescricaoCaixa> Caixas(const std::vector<Campo<C>>& campos) {
    std::vector<DescricaoCaixa> v;
    for (const auto& c : campos) v.push_back(c.caixa);
    return v;
}

std::array<DescricaoFormulario, 11> MontarDescricoes() {
    using I = IdFormulario;
    using T = TipoMensagem;
    return {{
        {I::ParED, "Parâmetros para a escala diária", Caixas(CamposParED()), nullptr, kMsgInteiros, kMsgParED,
         T::Erro, false},
        {I::ParEM, "Parâmetros para a escala mensal", Caixas(CamposParEM()), nullptr, kMsgInteiros, kMsgParEM,
         T::Erro, false},
        {I::PesED, "Pesos para a escala diária", Caixas(CamposPesED()), nullptr, kMsgInteiros, kMsgPesos, T::Erro,
         false},
        {I::PesEM, "Pesos para a escala mensal", Caixas(CamposPesEM()), nullptr, kMsgInteiros, kMsgPesos, T::Erro,
         false},
        {I::SimAnn, "Parâmetros do Sim. Annealing", Caixas(CamposSimAnn()), kGrupoParada, kMsgSimAnnConversao,
         kMsgSimAnn, T::Aviso, false},
        {I::Sistema, "Alterar cores", Caixas(CamposSistema()), nullptr, "", kMsgCores, T::Informacao, true},
        {I::PadraoSimAnn, "Simulated annealing", Caixas(CamposPadraoSimAnn()), kGrupoParada, kMsgSimAnnConversao,
         kMsgSimAnn, T::Aviso, true},
        {I::PadraoParED, "Escala diária", Caixas(CamposPadraoParED()), nullptr, kMsgInteiros, kMsgParED, T::Erro,
         true},
        {I::PadraoParEM, "Escala mensal", Caixas(CamposPadraoParEM()), nullptr, kMsgInteiros, kMsgParEM, T::Erro,
         true},
        {I::PadraoPesED, "Escala diária", Caixas(CamposPadraoPesED()), nullptr, kMsgInteiros, kMsgPesos, T::Erro,
         true},
        {I::PadraoPesEM, "Escala mensal", Caixas(CamposPadraoPesEM()), nullptr, kMsgInteiros, kMsgPesos, T::Erro,
         true},
    }};
}

// ---- The form on one object of set C ----

template <class C>
class FormularioDe final : public Formulario {
public:
    FormularioDe(IdFormulario id, C& obj) : Formulario(qzt::Descricao(id)), campos_(CamposDe<C>(id)), obj_(&obj) {
        ConferirTipos();
    }
    FormularioDe(IdFormulario id, std::unique_ptr<C> proprio)
        : Formulario(qzt::Descricao(id)), campos_(CamposDe<C>(id)), proprio_(std::move(proprio)),
          obj_(proprio_.get()) {
        ConferirTipos();
    }

    std::vector<ConteudoCaixa> Conteudo() const override {
        std::vector<ConteudoCaixa> v;
        for (const auto& c : campos_) {
            ConteudoCaixa cc;
            std::visit(
                [&](auto m) {
                    using V = std::remove_cvref_t<decltype(obj_->*m)>;
                    const V& valor = obj_->*m;
                    if constexpr (std::is_same_v<V, int32_t>) {
                        cc.texto = c.caixa.tipo == TipoCaixa::Tempo ? MinutosParaCaixaTempo(valor)
                                                                     : std::to_string(valor);
                    } else if constexpr (std::is_same_v<V, double>) {
                        cc.texto = DecimalParaTexto(valor, SeparadorDecimal());
                    } else if constexpr (std::is_same_v<V, bool>) {
                        cc.marcado = valor;
                    } else {
                        cc.cor = valor;
                    }
                },
                c.membro);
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
        if (caixas.size() != campos_.size()) throw std::logic_error("número de caixas do formulário");
        // Convert everything into a copy first, so that a failure changes nothing.
        C novo = *obj_;
        for (size_t i = 0; i < campos_.size(); ++i) {
            const ConteudoCaixa& cc = caixas[i];
            const TipoCaixa tipo = campos_[i].caixa.tipo;
            bool ok = true;
            std::visit(
                [&](auto m) {
                    auto& valor = novo.*m;
                    using V = std::remove_cvref_t<decltype(valor)>;
                    if constexpr (std::is_same_v<V, int32_t>) {
                        ok = tipo == TipoCaixa::Tempo ? CaixaTempoParaMinutos(cc.texto, valor)
                                                      : TentarTextoParaInteiro(cc.texto, valor);
                    } else if constexpr (std::is_same_v<V, double>) {
                        ok = TextoParaDecimal(cc.texto, valor);
                    } else if constexpr (std::is_same_v<V, bool>) {
                        valor = cc.marcado;
                    } else {
                        valor = cc.cor;
                    }
                },
                campos_[i].membro);
            if (!ok) return false;
        }
        // Store all the form's fields at once; nothing else of the object changes.
        for (const auto& c : campos_) std::visit([&](auto m) { obj_->*m = novo.*m; }, c.membro);
        return true;
    }

    bool Verificar() const override { return obj_->Verificar(); }
    bool Gravar(PortaMensagens& porta) const override { return obj_->Gravar(porta); }

private:
    // Every kind of box must edit a field of the matching type.
    void ConferirTipos() const {
        for (const auto& c : campos_) {
            const TipoCaixa t = c.caixa.tipo;
            const bool ok = std::visit(
                [t](auto m) {
                    using V = std::remove_cvref_t<decltype(std::declval<C&>().*m)>;
                    if constexpr (std::is_same_v<V, int32_t>) return t == TipoCaixa::Inteiro || t == TipoCaixa::Tempo;
                    else if constexpr (std::is_same_v<V, double>) return t == TipoCaixa::Decimal;
                    else if constexpr (std::is_same_v<V, bool>) return t == TipoCaixa::Marca;
                    else return t == TipoCaixa::Cor;
                },
                c.membro);
            if (!ok) throw std::logic_error(std::string("tipo da caixa ") + c.caixa.caixa);
        }
    }

    const std::vector<Campo<C>>& campos_;
    std::unique_ptr<C> proprio_;
    C* obj_;
};

}  // namespace

const DescricaoFormulario& Descricao(IdFormulario id) {
    static const std::array<DescricaoFormulario, 11> descricoes = MontarDescricoes();
    return descricoes.at(static_cast<size_t>(id));
}

bool Formulario::Confirmar(const std::vector<ConteudoCaixa>& caixas, PortaMensagens& porta) {
    if (!Atribuir(caixas)) {
        porta.Erro(descricao_.msgConversao, false);
        return false;
    }
    if (!Verificar()) {
        porta.Mostrar(descricao_.tipoValidacao, descricao_.msgValidacao, true);
        return false;
    }
    if (descricao_.gravarAoConfirmar) Gravar(porta);
    return true;
}

std::unique_ptr<Formulario> NovoFormulario(IdFormulario id, TParQztED& obj) {
    return std::make_unique<FormularioDe<TParQztED>>(id, obj);
}
std::unique_ptr<Formulario> NovoFormulario(IdFormulario id, TParQztEM& obj) {
    return std::make_unique<FormularioDe<TParQztEM>>(id, obj);
}
std::unique_ptr<Formulario> NovoFormulario(IdFormulario id, TPesosED& obj) {
    return std::make_unique<FormularioDe<TPesosED>>(id, obj);
}
std::unique_ptr<Formulario> NovoFormulario(IdFormulario id, TPesosEM& obj) {
    return std::make_unique<FormularioDe<TPesosEM>>(id, obj);
}
std::unique_ptr<Formulario> NovoFormulario(IdFormulario id, TSimAnn& obj) {
    return std::make_unique<FormularioDe<TSimAnn>>(id, obj);
}
std::unique_ptr<Formulario> NovoFormulario(IdFormulario id, TSistema& obj) {
    return std::make_unique<FormularioDe<TSistema>>(id, obj);
}

std::unique_ptr<Formulario> NovoFormularioTemporario(IdFormulario id, PortaMensagens& porta) {
    switch (id) {
        case IdFormulario::ParED:
        case IdFormulario::PadraoParED:
            return std::make_unique<FormularioDe<TParQztED>>(id, std::make_unique<TParQztED>(porta));
        case IdFormulario::ParEM:
        case IdFormulario::PadraoParEM:
            return std::make_unique<FormularioDe<TParQztEM>>(id, std::make_unique<TParQztEM>(porta));
        case IdFormulario::PesED:
        case IdFormulario::PadraoPesED:
            return std::make_unique<FormularioDe<TPesosED>>(id, std::make_unique<TPesosED>(porta));
        case IdFormulario::PesEM:
        case IdFormulario::PadraoPesEM:
            return std::make_unique<FormularioDe<TPesosEM>>(id, std::make_unique<TPesosEM>(porta));
        case IdFormulario::SimAnn:
        case IdFormulario::PadraoSimAnn:
            return std::make_unique<FormularioDe<TSimAnn>>(id, std::make_unique<TSimAnn>(porta));
        case IdFormulario::Sistema:
            return std::make_unique<FormularioDe<TSistema>>(id, std::make_unique<TSistema>(porta));
    }
    throw std::logic_error("formulário desconhecido");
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

#pragma once
// The parameter forms: the six parameter dialogs and the five sheets of the
// default values dialog, built from the sets' field descriptions (name, kind,
// range) and the forms' own table of each field's boxes (object names, labels
// and length on the dialog and on the sheet), with the screen order (by field
// name), titles and messages of each form, and the operations behind their
// buttons. A window toolkit only builds the boxes from the
// description, fills them from Conteudo() and hands their contents back.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/mensagens.h"
#include "parametros/parametros.h"

namespace qzt {

// The kinds of box are the kinds of field.
using TipoCaixa = TipoCampo;

struct DescricaoCaixa {
    const char* caixa;   // object name of the box ("EdtNTrip")
    const char* rotulo;  // label on its left; a check box's own caption
    TipoCaixa tipo;
    int tamanhoMax;      // characters a text box accepts (0: not a text box)
};

// What a box holds on screen.
struct ConteudoCaixa {
    std::string texto;     // text boxes; time boxes may show ' ' or '_' for empty positions
    bool marcado = false;  // check boxes
    TCor cor = 0;          // colour pickers
};

enum class IdFormulario {
    // The parameter dialogs, on the working objects.
    ParED, ParEM, PesED, PesEM, SimAnn, Sistema,
    // The sheets of the default values dialog, on temporary objects.
    PadraoSimAnn, PadraoParED, PadraoParEM, PadraoPesED, PadraoPesEM,
};

struct DescricaoFormulario {
    IdFormulario id;
    const char* titulo;                  // title label (dialogs) or tab caption (sheets)
    std::vector<DescricaoCaixa> caixas;  // in tab order, which is also top-to-bottom order
    std::vector<const DescricaoCampo*> campos;  // the field each box shows
    const char* grupoMarcas;             // caption of the group box of the check boxes, or nullptr
    const char* msgConversao;            // shown without beep when a box does not convert
    const char* msgValidacao;            // shown with beep when Verificar fails
    TipoMensagem tipoValidacao;
    bool gravarAoConfirmar;              // a confirmed form writes the set's parameter file
};

const DescricaoFormulario& Descricao(IdFormulario id);

// A form bound to one parameter object.
class Formulario {
public:
    virtual ~Formulario() = default;
    const DescricaoFormulario& Descricao() const { return descricao_; }

    // The boxes' contents from the object, in the order of Descricao().caixas.
    virtual std::vector<ConteudoCaixa> Conteudo() const = 0;

    // OK / "Alterar": converts every box; when one fails, shows msgConversao
    // without beep and changes nothing. Otherwise stores all values at once and
    // tests the set: when it fails, beeps and shows msgValidacao (the values
    // stay stored); when it passes, writes the parameter file if the form does
    // so. True when the values passed the test. A value above what its box
    // holds (a time of 99:60 or more) is refused naming the field instead.
    bool Confirmar(const std::vector<ConteudoCaixa>& caixas, PortaMensagens& porta);

    // "Restaurar padrão": reloads the object from its parameter file.
    virtual bool LerPar(PortaMensagens& porta) = 0;
    // "Default": loads the factory values of QZT.dft and writes the parameter
    // file with whatever the object then holds.
    virtual void Default(PortaMensagens& porta) = 0;

protected:
    explicit Formulario(const DescricaoFormulario& d) : descricao_(d) {}
    // False when a box does not convert; the object is untouched then.
    virtual bool Atribuir(const std::vector<ConteudoCaixa>& caixas) = 0;
    virtual std::optional<RecusaParametros> Recusa() const = 0;
    // Whether the refused value is above what its box holds (a time of 99:60
    // or more), which no form message states.
    virtual bool AlemDaCaixa(const RecusaParametros& r) const = 0;
    virtual bool Gravar(PortaMensagens& porta) const = 0;

private:
    const DescricaoFormulario& descricao_;
};

// Form `id` on a working object of its set (TParQztED, TParQztEM, TPesosED,
// TPesosEM, TSimAnn or TSistema).
template <class C>
std::unique_ptr<Formulario> NovoFormulario(IdFormulario id, C& obj);

// A form that owns a temporary object of its set, created (and so loaded from
// its parameter file, reporting a missing file) by this call.
std::unique_ptr<Formulario> NovoFormularioTemporario(IdFormulario id, PortaMensagens& porta);

// ---- Box texts ----

// Text of a time box: "HH:MM", or the empty box "  :  " when the value cannot
// be shown with two hour digits (negative, or 100 hours or more).
std::string MinutosParaCaixaTempo(int32_t minutos);

// Minutes of a time box's text. Empty positions are ' ' or '_'. The hours are
// the digits before the colon (one or two; a blank position is skipped), the
// minutes the two digits after it; minutes above 59 are simply added. False
// for an empty or partly filled box.
bool CaixaTempoParaMinutos(std::string_view texto, int32_t& minutos);

}  // namespace qzt

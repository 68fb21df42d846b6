#pragma once
// The six parameter sets of the application: daily and monthly weights, daily
// and monthly problem parameters, the annealing settings (with the run state of
// the annealing) and the display colours.
//
// Values live at three levels: factory values in Arquivos/QZT.dft (never
// written by the system), standard values in one .par file per set, and the
// working values in these objects. A file record is the set's three-letter tag
// followed by its values in field order, each preceded by one tab, with no line
// end; a reader finds the tag as a whole word anywhere in the file and accepts
// any white space between values.
//
// Every set is described once, field by field (DescricaoCampo: name, kind,
// range, the sentence subject of its messages and unit), and that description
// drives the file reader and writer, the range rules of Verificar and the
// forms (whose boxes and labels are the forms' own, app/formularios.h). Every set offers the same
// operations: Ler (its own .par file or its record of QZT.dft), LerPar, LerDft,
// Gravar (its .par file), Atribuir (values by field name), Verificar (the
// dialogs' validity rule), Recusa (which field breaks it, and why) and
// ParaCadaCampo, which visits the file values in field order with their names.
// A read that fails (file missing, no record, a value that does not parse or
// breaks the rule) shows one error message and leaves the set exactly as it
// was.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <variant>

#include "base/mensagens.h"
#include "parametros/cores.h"

namespace qzt {

class TPesosED;
class TPesosEM;
class TParQztED;
class TParQztEM;
class TSimAnn;
class TSistema;

// Where a set lives in the files, and the texts of its messages.
struct DescricaoConjunto {
    const char* tag;           // "PED"
    const char* arquivo;       // "Pesos_ED.par"
    bool aspasAoGravar;        // write-failure message quotes the file name
    const char* corrija;       // closes a refusal: "Corrija os pesos da escala diária."
};

enum class OrigemParametros {
    Par,  // the set's own parameter file
    Dft,  // the set's record in the factory file QZT.dft
};

enum class TipoCampo {
    Inteiro,  // integer
    Tempo,    // minutes, shown as HH:MM
    Decimal,  // real number
    Marca,    // yes or no
    Cor,      // colour value
};

// The field of its set, and so the set: a value of one of these types.
using MembroCampo = std::variant<int32_t TPesosED::*, int32_t TPesosEM::*, int32_t TParQztED::*,
                                 int32_t TParQztEM::*, int32_t TSimAnn::*, double TSimAnn::*, bool TSimAnn::*,
                                 TCor TSistema::*>;

// One field of a set. Integers and times must lie in [minimo, maximo];
// decimals strictly between them (and so be finite). Yes-or-no fields and
// colours have no range. Times reach at most 99:59 (two hour digits), weights
// six digits, counts the digits the forms show.
struct DescricaoCampo {
    MembroCampo membro;
    const char* nome;          // in the record and the messages: "nTrip"
    TipoCampo tipo;
    double minimo, maximo;
    const char* sujeito;       // the field in a sentence: "O número de tripulações"
    const char* unidade;       // of the value ("minutos", "por troca"); "" for none
};

// A field inherited from a base class, as the member of the derived set `C`.
template <class C, class B>
constexpr int32_t C::*MembroDe(int32_t B::*m) {
    return m;
}

// Why a set fails Verificar: the field (or fields), its value as a parameter
// file writes it, and a sentence that names the field and its rule.
struct RecusaParametros {
    std::string campo;
    std::string valor;
    std::string motivo;  // "O número de tripulações deve ser no máximo 9999!"
};

// A value for the field named `nome`, for Atribuir.
struct ValorNomeado {
    const char* nome;
    std::variant<int32_t, double, bool, TCor> valor;
};

// Wraps a colour field so that visitors tell it from an integer.
struct CampoCor {
    TCor& valor;
};

namespace detalhe {
template <class M>
struct ClasseDoMembro;
template <class V, class K>
struct ClasseDoMembro<V K::*> {
    using Classe = K;
};
}  // namespace detalhe

// Calls f(v) with the field `c` of `obj` (a reference, const when obj is).
template <class Obj, class F>
void AcessarCampo(const DescricaoCampo& c, Obj& obj, F&& f) {
    std::visit(
        [&](auto m) {
            using Classe = typename detalhe::ClasseDoMembro<decltype(m)>::Classe;
            if constexpr (std::is_same_v<Classe, std::remove_const_t<Obj>>) {
                f(obj.*m);
            } else {
                throw std::logic_error(std::string("campo de outro conjunto: ") + c.nome);
            }
        },
        c.membro);
}

// Members shared by every set; `Conj` is the derived class.
template <class Conj>
class ConjuntoParametros {
public:
    // The set's fields in record order.
    static std::span<const DescricaoCampo> Campos();

    bool Ler(OrigemParametros origem, PortaMensagens& porta);
    bool LerPar(PortaMensagens& porta) { return Ler(OrigemParametros::Par, porta); }
    bool LerDft(PortaMensagens& porta) { return Ler(OrigemParametros::Dft, porta); }
    bool Gravar(PortaMensagens& porta) const;

    // Sets the named fields at once, by their names in the record:
    // par.Atribuir({{"tMEJ", 660}, {"nTrip", 10}}); the fields not named keep
    // their values. An integer is taken for a decimal field, and a
    // non-negative one for a colour. A name the set lacks or a value of
    // another kind is the caller's fault: std::invalid_argument, and nothing
    // changes.
    Conj& Atribuir(std::initializer_list<ValorNomeado> valores);

    // The dialogs' rule: every field in its range, plus the set's own rule
    // (a stop criterion for the annealing, three different table colours).
    bool Verificar() const { return !Recusa().has_value(); }
    // The first field, in record order, that breaks the rule.
    std::optional<RecusaParametros> Recusa() const;

    // f(name, value&) for every field in record order; a colour comes as CampoCor.
    template <class F>
    void ParaCadaCampo(F&& f) {
        for (const DescricaoCampo& c : Campos()) {
            AcessarCampo(c, static_cast<Conj&>(*this), [&](auto& v) {
                if constexpr (std::is_same_v<std::remove_reference_t<decltype(v)>, TCor>) {
                    f(c.nome, CampoCor{v});
                } else {
                    f(c.nome, v);
                }
            });
        }
    }

};

class TPesos {
public:
    int32_t pFTEJ = 0;
};

class TPesosED : public TPesos, public ConjuntoParametros<TPesosED> {
public:
    int32_t pNTrip = 0, pTO = 0, pETTT = 0, pHE = 0, pTS = 0, pTPPro = 0, pTPPer = 0, pTLPro = 0,
            pTLPer = 0, pTVei = 0, pETDP = 0;

    static constexpr DescricaoConjunto kDescricao{"PED", "Pesos_ED.par", false,
                                                  "Corrija os pesos da escala diária."};

    TPesosED() = default;                          // all zero, no file read
    explicit TPesosED(PortaMensagens& porta) { LerPar(porta); }
};

class TPesosEM : public TPesos, public ConjuntoParametros<TPesosEM> {
public:
    int32_t pEDTMT = 0, pNJD = 0, pNTTP = 0, pNTPT = 0;

    static constexpr DescricaoConjunto kDescricao{"PEM", "Pesos_EM.par", true,
                                                  "Corrija os pesos da escala mensal."};

    TPesosEM() = default;
    explicit TPesosEM(PortaMensagens& porta) { LerPar(porta); }
};

class TParQzt {
public:
    int32_t tMEJ = 0;  // minimum rest between duties, minutes
};

class TParQztED : public TParQzt, public ConjuntoParametros<TParQztED> {
public:
    int32_t nTrip = 0;   // crews of a new schedule
    int32_t tTTrip = 0;  // crew change time, minutes
    int32_t nMTDP = 0;   // maximum split-duty crews
    int32_t iTRA = 0;    // total rest/meal interval, minutes
    int32_t sICRA = 0;   // continuous rest/meal sub-interval, minutes
    int32_t tMT = 0;     // maximum work time, minutes
    int32_t tNT = 0;     // normal work time, minutes
    int32_t tIDP = 0;    // gap that makes a split duty, minutes

    static constexpr DescricaoConjunto kDescricao{"TED", "QZT_ED.par", false,
                                                  "Corrija os parâmetros da escala diária."};

    TParQztED() = default;
    explicit TParQztED(PortaMensagens& porta) { LerPar(porta); }
};

class TParQztEM : public TParQzt, public ConjuntoParametros<TParQztEM> {
public:
    int32_t dMTMT = 0;  // maximum difference from the mean work time, minutes
    int32_t hLTPT = 0;  // time-of-day limit for the change of work period, minutes

    static constexpr DescricaoConjunto kDescricao{"TEM", "QZT_EM.par", true,
                                                  "Corrija os parâmetros da escala mensal."};

    TParQztEM() = default;
    explicit TParQztEM(PortaMensagens& porta) { LerPar(porta); }
};

// Annealing settings and the run state that the run windows and the annealing
// loops keep in it.
class TSimAnn : public ConjuntoParametros<TSimAnn> {
public:
    // Settings (the file record).
    int32_t nMI = 0;      // iterations per temperature level
    double tR = 0;        // cooling rate, 0 < tR < 1
    double tI = 0;        // initial temperature
    double tC = 0;        // freezing temperature
    int32_t tMP = 0;      // maximum processing time, minutes
    bool cpTC = false;    // stop on the freezing temperature
    bool cpTMP = false;   // stop on the maximum processing time

    // Run state.
    double tExec = 0;           // days: time used between runs; run start moved back during a run
    long double tAtual = 0;     // current temperature, kept between runs
    int32_t interromper = 0;    // 1 asks the running loop to stop
    bool reaquecer = true;      // reheat flag

    static constexpr DescricaoConjunto kDescricao{"SAN", "SimAnn.par", true,
                                                  "Corrija os parâmetros do Simulated Annealing."};

    TSimAnn() = default;
    explicit TSimAnn(PortaMensagens& porta) { LerPar(porta); }


    // tAtual := tI, tExec := 0, reaquecer := true (a run window opens).
    void Reiniciar();
    // tAtual := t (the reheat dialog).
    void DefinirTemperatura(long double t) { tAtual = t; }
};

// Display colours.
class TSistema : public ConjuntoParametros<TSistema> {
public:
    TCor cFTPrinc;  // background of the main window
    TCor cCCTab;    // ordinary grid cells
    TCor cCFTab;    // fixed grid cells
    TCor cFTab;     // grid font

    static constexpr DescricaoConjunto kDescricao{"QZT", "QZT.par", true, "Corrija as cores."};

    // Starts from the desktop's own colours (application work space, window,
    // button face, window text), so that a missing QZT.par still gives a
    // readable display; `TSistema(porta)` then loads the file over them.
    TSistema();
    explicit TSistema(PortaMensagens& porta) : TSistema() { LerPar(porta); }

    // A colour field as visitors receive it.
    using Cor = CampoCor;
};

}  // namespace qzt

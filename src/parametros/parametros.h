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
// Every set offers the same operations: Ler ('P' its own .par file, any other
// letter its record of QZT.dft), LerPar, LerDft, Gravar (its .par file),
// Atribuir (all values in field order), Verificar (the dialogs' validity rule),
// and ParaCadaCampo, which visits the file values in field order with their
// names. A read that fails (file missing, no record, a value that does not
// parse) shows one error message and leaves the set exactly as it was.
#include <cstdint>

#include "base/mensagens.h"
#include "parametros/cores.h"

namespace qzt {

// Where a set lives in the files, and the texts of its write failure.
struct DescricaoConjunto {
    const char* tag;           // "PED"
    const char* arquivo;       // "Pesos_ED.par"
    bool aspasAoGravar;        // write-failure message quotes the file name
};

// Members shared by every set; `Conj` is the derived class.
template <class Conj>
class ConjuntoParametros {
public:
    bool Ler(char origem, PortaMensagens& porta);
    bool LerPar(PortaMensagens& porta) { return Ler('P', porta); }
    bool LerDft(PortaMensagens& porta) { return Ler('D', porta); }
    bool Gravar(PortaMensagens& porta) const;
};

class TPesos {
public:
    int32_t pFTEJ = 0;
};

class TPesosED : public TPesos, public ConjuntoParametros<TPesosED> {
public:
    int32_t pNTrip = 0, pTO = 0, pETTT = 0, pHE = 0, pTS = 0, pTPPro = 0, pTPPer = 0, pTLPro = 0,
            pTLPer = 0, pTVei = 0, pETDP = 0;

    static constexpr DescricaoConjunto kDescricao{"PED", "Pesos_ED.par", false};

    TPesosED() = default;                          // all zero, no file read
    explicit TPesosED(PortaMensagens& porta) { LerPar(porta); }

    void Atribuir(int32_t pFTEJ_, int32_t pNTrip_, int32_t pTO_, int32_t pETTT_, int32_t pHE_, int32_t pTS_,
                  int32_t pTPPro_, int32_t pTPPer_, int32_t pTLPro_, int32_t pTLPer_, int32_t pTVei_,
                  int32_t pETDP_);
    bool Verificar() const;

    template <class F>
    void ParaCadaCampo(F&& f) {
        f("pFTEJ", pFTEJ); f("pNTrip", pNTrip); f("pTO", pTO); f("pETTT", pETTT); f("pHE", pHE);
        f("pTS", pTS); f("pTPPro", pTPPro); f("pTPPer", pTPPer); f("pTLPro", pTLPro); f("pTLPer", pTLPer);
        f("pTVei", pTVei); f("pETDP", pETDP);
    }
};

class TPesosEM : public TPesos, public ConjuntoParametros<TPesosEM> {
public:
    int32_t pEDTMT = 0, pNJD = 0, pNTTP = 0, pNTPT = 0;

    static constexpr DescricaoConjunto kDescricao{"PEM", "Pesos_EM.par", true};

    TPesosEM() = default;
    explicit TPesosEM(PortaMensagens& porta) { LerPar(porta); }

    void Atribuir(int32_t pFTEJ_, int32_t pEDTMT_, int32_t pNJD_, int32_t pNTTP_, int32_t pNTPT_);
    bool Verificar() const;

    template <class F>
    void ParaCadaCampo(F&& f) {
        f("pFTEJ", pFTEJ); f("pEDTMT", pEDTMT); f("pNJD", pNJD); f("pNTTP", pNTTP); f("pNTPT", pNTPT);
    }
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

    static constexpr DescricaoConjunto kDescricao{"TED", "QZT_ED.par", false};

    TParQztED() = default;
    explicit TParQztED(PortaMensagens& porta) { LerPar(porta); }

    void Atribuir(int32_t tMEJ_, int32_t nTrip_, int32_t tTTrip_, int32_t nMTDP_, int32_t iTRA_, int32_t sICRA_,
                  int32_t tMT_, int32_t tNT_, int32_t tIDP_);
    bool Verificar() const;

    template <class F>
    void ParaCadaCampo(F&& f) {
        f("tMEJ", tMEJ); f("nTrip", nTrip); f("tTTrip", tTTrip); f("nMTDP", nMTDP); f("iTRA", iTRA);
        f("sICRA", sICRA); f("tMT", tMT); f("tNT", tNT); f("tIDP", tIDP);
    }
};

class TParQztEM : public TParQzt, public ConjuntoParametros<TParQztEM> {
public:
    int32_t dMTMT = 0;  // maximum difference from the mean work time, minutes
    int32_t hLTPT = 0;  // time-of-day limit for the change of work period, minutes

    static constexpr DescricaoConjunto kDescricao{"TEM", "QZT_EM.par", true};

    TParQztEM() = default;
    explicit TParQztEM(PortaMensagens& porta) { LerPar(porta); }

    void Atribuir(int32_t tMEJ_, int32_t dMTMT_, int32_t hLTPT_);
    bool Verificar() const;

    template <class F>
    void ParaCadaCampo(F&& f) {
        f("tMEJ", tMEJ); f("dMTMT", dMTMT); f("hLTPT", hLTPT);
    }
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

    static constexpr DescricaoConjunto kDescricao{"SAN", "SimAnn.par", true};

    TSimAnn() = default;
    explicit TSimAnn(PortaMensagens& porta) { LerPar(porta); }

    void Atribuir(int32_t nMI_, double tR_, double tI_, double tC_, int32_t tMP_, bool cpTC_, bool cpTMP_);
    bool Verificar() const;

    // tAtual := tI, tExec := 0, reaquecer := true (a run window opens).
    void Reiniciar();
    // tAtual := t (the reheat dialog).
    void DefinirTemperatura(long double t) { tAtual = t; }

    template <class F>
    void ParaCadaCampo(F&& f) {
        f("nMI", nMI); f("tR", tR); f("tI", tI); f("tC", tC); f("tMP", tMP); f("cpTC", cpTC); f("cpTMP", cpTMP);
    }
};

// Display colours.
class TSistema : public ConjuntoParametros<TSistema> {
public:
    TCor cFTPrinc;  // background of the main window
    TCor cCCTab;    // ordinary grid cells
    TCor cCFTab;    // fixed grid cells
    TCor cFTab;     // grid font

    static constexpr DescricaoConjunto kDescricao{"QZT", "QZT.par", true};

    // Starts from the desktop's own colours (application work space, window,
    // button face, window text), so that a missing QZT.par still gives a
    // readable display; `TSistema(porta)` then loads the file over them.
    TSistema();
    explicit TSistema(PortaMensagens& porta) : TSistema() { LerPar(porta); }

    void Atribuir(TCor cFTPrinc_, TCor cCCTab_, TCor cCFTab_, TCor cFTab_);
    bool Verificar() const;

    template <class F>
    void ParaCadaCampo(F&& f) {
        f("cFTPrinc", Cor{cFTPrinc}); f("cCCTab", Cor{cCCTab}); f("cCFTab", Cor{cCFTab}); f("cFTab", Cor{cFTab});
    }

    // Wraps a colour field so that visitors tell it from an integer.
    struct Cor {
        TCor& valor;
    };
};

}  // namespace qzt

#include "parametros/parametros.h"

#include "base/arquivos.h"
#include "base/leitor.h"
#include "base/tempo.h"
#include "base/texto.h"

#include <cctype>
#include <string>

namespace qzt {

namespace {

constexpr const char* kArquivoPadroes = "QZT.dft";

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
        if (ProximaPalavra(nome) && !TextoParaDecimal(palavra, v)) Falhar(nome);
    }
    void operator()(const char* nome, bool& v) {
        if (ProximaPalavra(nome) && !TextoParaBooleano(palavra, v)) Falhar(nome);
    }
    void operator()(const char* nome, TSistema::Cor c) {
        if (ProximaPalavra(nome) && !TextoParaCor(palavra, c.valor)) Falhar(nome);
    }
};

struct EscritorCampos {
    std::string& saida;
    void operator()(const char*, int32_t v) { saida += "\t" + std::to_string(v); }
    void operator()(const char*, double v) { saida += "\t" + DecimalParaTexto(v, SeparadorDecimal()); }
    void operator()(const char*, bool v) { saida += v ? "\ttrue" : "\tfalse"; }
    void operator()(const char*, TSistema::Cor c) { saida += "\t" + CorParaTexto(c.valor); }
};

}  // namespace

template <class Conj>
bool ConjuntoParametros<Conj>::Ler(char origem, PortaMensagens& porta) {
    const DescricaoConjunto& d = Conj::kDescricao;
    const std::string arquivo = origem == 'P' ? d.arquivo : kArquivoPadroes;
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
    static_cast<Conj&>(*this) = novo;
    return true;
}

template <class Conj>
bool ConjuntoParametros<Conj>::Gravar(PortaMensagens& porta) const {
    const DescricaoConjunto& d = Conj::kDescricao;
    std::string registro = d.tag;
    EscritorCampos ec{registro};
    const_cast<Conj&>(static_cast<const Conj&>(*this)).ParaCadaCampo(ec);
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

// ---- Atribuir and Verificar ------------------------------------------------

void TPesosED::Atribuir(int32_t pFTEJ_, int32_t pNTrip_, int32_t pTO_, int32_t pETTT_, int32_t pHE_, int32_t pTS_,
                        int32_t pTPPro_, int32_t pTPPer_, int32_t pTLPro_, int32_t pTLPer_, int32_t pTVei_,
                        int32_t pETDP_) {
    pFTEJ = pFTEJ_; pNTrip = pNTrip_; pTO = pTO_; pETTT = pETTT_; pHE = pHE_; pTS = pTS_;
    pTPPro = pTPPro_; pTPPer = pTPPer_; pTLPro = pTLPro_; pTLPer = pTLPer_; pTVei = pTVei_; pETDP = pETDP_;
}

bool TPesosED::Verificar() const {
    return pFTEJ >= 0 && pNTrip >= 0 && pTO >= 0 && pETTT >= 0 && pHE >= 0 && pTS >= 0 && pTPPro >= 0 &&
           pTPPer >= 0 && pTLPro >= 0 && pTLPer >= 0 && pTVei >= 0 && pETDP >= 0;
}

void TPesosEM::Atribuir(int32_t pFTEJ_, int32_t pEDTMT_, int32_t pNJD_, int32_t pNTTP_, int32_t pNTPT_) {
    pFTEJ = pFTEJ_; pEDTMT = pEDTMT_; pNJD = pNJD_; pNTTP = pNTTP_; pNTPT = pNTPT_;
}

bool TPesosEM::Verificar() const {
    return pFTEJ >= 0 && pEDTMT >= 0 && pNJD >= 0 && pNTTP >= 0 && pNTPT >= 0;
}

void TParQztED::Atribuir(int32_t tMEJ_, int32_t nTrip_, int32_t tTTrip_, int32_t nMTDP_, int32_t iTRA_,
                         int32_t sICRA_, int32_t tMT_, int32_t tNT_, int32_t tIDP_) {
    tMEJ = tMEJ_; nTrip = nTrip_; tTTrip = tTTrip_; nMTDP = nMTDP_; iTRA = iTRA_; sICRA = sICRA_;
    tMT = tMT_; tNT = tNT_; tIDP = tIDP_;
}

bool TParQztED::Verificar() const {
    return nTrip >= 1 && tMEJ >= 0 && tTTrip >= 0 && nMTDP >= 0 && iTRA >= 0 && sICRA >= 0 && tMT >= 1 &&
           tNT >= 1 && tIDP >= 1;
}

void TParQztEM::Atribuir(int32_t tMEJ_, int32_t dMTMT_, int32_t hLTPT_) {
    tMEJ = tMEJ_; dMTMT = dMTMT_; hLTPT = hLTPT_;
}

bool TParQztEM::Verificar() const { return tMEJ >= 0 && dMTMT >= 0 && hLTPT >= 1 && hLTPT <= 1439; }

void TSimAnn::Atribuir(int32_t nMI_, double tR_, double tI_, double tC_, int32_t tMP_, bool cpTC_, bool cpTMP_) {
    nMI = nMI_; tR = tR_; tI = tI_; tC = tC_; tMP = tMP_; cpTC = cpTC_; cpTMP = cpTMP_;
}

bool TSimAnn::Verificar() const {
    return nMI >= 1 && tR > 0 && tR < 1 && tI > 0 && tC > 0 && tMP >= 1 && (cpTC || cpTMP);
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

bool TSistema::Verificar() const { return cCCTab != cCFTab && cCCTab != cFTab && cCFTab != cFTab; }

}  // namespace qzt

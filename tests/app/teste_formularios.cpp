/*
 * Checks the parameter forms without any window: every box of each form shows exactly one field of
 * its object, time boxes convert to and from minutes, and Confirmar converts every box, validates
 * the values and stores them in one step. Helpers find the field a box edits from the box's name,
 * give an object distinct values through ParaCadaCampo, and compare those values with what
 * Conteudo shows. The confirmation tests work on temporary forms loaded from the files of a
 * PastaTeste. They read the messages from a PortaGravadora and compare file bytes to see whether a
 * parameter file was written. Default is checked both with a QZT.dft present and without one.
 */
#include "app/formularios.h"
#include "base/texto.h"
#include "comum/pasta_teste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qzt {
namespace {

using teste::LerBytes;
using teste::PastaTeste;

// The form ids the coverage test walks through, working and default sheets alike; an id left out
// here is never checked by it.
const IdFormulario kTodos[] = {
    IdFormulario::ParED,        IdFormulario::ParEM,       IdFormulario::PesED,       IdFormulario::PesEM,
    IdFormulario::SimAnn,       IdFormulario::Sistema,     IdFormulario::PadraoSimAnn, IdFormulario::PadraoParED,
    IdFormulario::PadraoParEM,  IdFormulario::PadraoPesED, IdFormulario::PadraoPesEM,
};

// Looks a box up by its exact name. An unknown name records a test failure and still returns 0, so
// the caller goes on against the first box instead of indexing out of range.
int Indice(const Formulario& f, const std::string& caixa) {
    const auto& cx = f.Descricao().caixas;
    for (size_t i = 0; i < cx.size(); ++i) {
        if (caixa == cx[i].caixa) return static_cast<int>(i);
    }
    ADD_FAILURE() << "caixa " << caixa;
    return 0;
}

// The cast to unsigned char keeps tolower defined for bytes above 127, such as the accented
// letters in the texts.
std::string Minusculas(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The field a box edits, by the naming rule of the boxes: a type prefix, then
// the field's name (colours without their leading 'c'), and on the default
// values sheets sometimes a final D or M.
std::string CampoPeloNome(const std::string& caixa, const std::vector<std::string>& campos) {
    // At most one prefix is removed; a name with none of them is matched whole.
    std::string resto = caixa;
    for (const char* p : {"MEdt", "Edt", "ChkB", "ClrB"}) {
        if (resto.rfind(p, 0) == 0) {
            resto = resto.substr(std::string(p).size());
            break;
        }
    }
    // Case-insensitive match of the rest against a field name, or against that name with a leading
    // c, which is how colour fields are named.
    auto achar = [&](const std::string& r) -> std::string {
        for (const auto& c : campos) {
            if (Minusculas(c) == Minusculas(r) || Minusculas(c) == "c" + Minusculas(r)) return c;
        }
        return {};
    };
    std::string campo = achar(resto);
    // The final D or M is dropped only when the full rest matched nothing, e.g. MEdtTMEJD gives
    // TMEJD, and then TMEJ is tried.
    if (campo.empty() && (resto.back() == 'D' || resto.back() == 'M')) campo = achar(resto.substr(0, resto.size() - 1));
    return campo;
}

// Gives every field of `obj` a distinct value and returns, per field name,
// what a box of each kind must show for it.
template <class C>
std::map<std::string, ConteudoCaixa> ValoresDistintos(C& obj, std::map<std::string, int32_t>& inteiros) {
    std::map<std::string, ConteudoCaixa> m;
    // One counter shared by every overload, so each field gets a different k whatever its type.
    int k = 1;
    struct Visitante {
        std::map<std::string, ConteudoCaixa>& m;
        std::map<std::string, int32_t>& inteiros;
        int& k;
        void operator()(const char* n, int32_t& v) {
            // Integers get 60 + 7k, e.g. k = 1 gives 67, shown as "01:07" in a time box or "67" in
            // a plain one. The text is left as "?" here because it depends on the box kind and is
            // filled in later.
            v = 60 + 7 * k++;
            inteiros[n] = v;
            m[n].texto = "?";
        }
        void operator()(const char* n, double& v) {
            // k + 0.25 is never a whole number, so a decimal box that drops the fraction would
            // show a different text.
            v = k++ + 0.25;
            m[n].texto = DecimalParaTexto(v, SeparadorDecimal());
        }
        void operator()(const char* n, bool& v) {
            // Odd k gives false and even k gives true, so neighbouring checks differ.
            v = (k++ % 2) == 0;
            m[n].marcado = v;
        }
        void operator()(const char* n, TSistema::Cor c) {
            // Each colour is k times 0x10000, which differs for each k.
            c.valor = 0x10000u * static_cast<TCor>(k++);
            m[n].cor = c.valor;
        }
    } vis{m, inteiros, k};
    obj.ParaCadaCampo(vis);
    return m;
}

template <class C>
void ConferirFormulario(IdFormulario id) {
    C obj;
    std::map<std::string, int32_t> inteiros;
    auto esperado = ValoresDistintos(obj, inteiros);
    std::vector<std::string> campos;
    // The map's keys, so the field list comes out in sorted order.
    for (const auto& [n, v] : esperado) campos.push_back(n);

    auto f = NovoFormulario(id, obj);
    const auto& caixas = f->Descricao().caixas;
    const auto conteudo = f->Conteudo();
    // One content entry per box, in the description's order; the loop below indexes both arrays in
    // step.
    ASSERT_EQ(conteudo.size(), caixas.size());
    std::map<std::string, int> usos;
    for (size_t i = 0; i < caixas.size(); ++i) {
        const DescricaoCaixa& d = caixas[i];
        SCOPED_TRACE(d.caixa);
        const std::string campo = CampoPeloNome(d.caixa, campos);
        // Every box must resolve to some field through the naming rule.
        ASSERT_FALSE(campo.empty());
        // Counted per field, so that a field shown by two boxes, or by none, fails the check after
        // the loop.
        ++usos[campo];
        ConteudoCaixa e = esperado[campo];
        if (inteiros.count(campo)) {
            // An integer's expected text depends on its box: a time box shows it as hh:mm and any
            // other box as plain digits.
            e.texto = d.tipo == TipoCaixa::Tempo ? MinutosParaCaixaTempo(inteiros[campo])
                                                 : std::to_string(inteiros[campo]);
        }
        EXPECT_EQ(conteudo[i].texto, e.texto);
        EXPECT_EQ(conteudo[i].marcado, e.marcado);
        EXPECT_EQ(conteudo[i].cor, e.cor);
        // The box kind agrees with the name's prefix.
        const std::string nome = d.caixa;
        // The prefix fixes the time, check and colour kinds. An Edt box may be either Decimal or
        // Inteiro, so it fails only when it is declared as one of the other three kinds.
        const TipoCaixa tipoPeloNome = nome.rfind("MEdt", 0) == 0   ? TipoCaixa::Tempo
                                       : nome.rfind("ChkB", 0) == 0 ? TipoCaixa::Marca
                                       : nome.rfind("ClrB", 0) == 0 ? TipoCaixa::Cor
                                       : d.tipo == TipoCaixa::Decimal ? TipoCaixa::Decimal
                                                                      : TipoCaixa::Inteiro;
        EXPECT_EQ(d.tipo, tipoPeloNome);
    }
    for (const auto& c : campos) EXPECT_EQ(usos[c], 1) << c;

    // What the boxes show goes back into the same fields.
    C outro;
    // A fresh object receives the shown content through Confirmar, and its own form must then show
    // the same thing. This catches a box that writes into a field other than the one it reads.
    auto g = NovoFormulario(id, outro);
    PortaGravadora porta;
    g->Confirmar(conteudo, porta);
    EXPECT_EQ(g->Conteudo().size(), conteudo.size());
    for (size_t i = 0; i < conteudo.size(); ++i) {
        EXPECT_EQ(g->Conteudo()[i].texto, conteudo[i].texto);
        EXPECT_EQ(g->Conteudo()[i].marcado, conteudo[i].marcado);
        EXPECT_EQ(g->Conteudo()[i].cor, conteudo[i].cor);
    }
}

TEST(Formularios, CadaCaixaMostraOCampoDoSeuNomeECadaCampoTemUmaCaixa) {
    PastaTeste pasta;  // the colours form and the sheets write their files
    // Each working form and its default sheet share one object type, so both ids go to the same
    // ConferirFormulario instantiation.
    for (IdFormulario id : kTodos) {
        SCOPED_TRACE(Descricao(id).titulo);
        switch (id) {
            case IdFormulario::ParED: case IdFormulario::PadraoParED: ConferirFormulario<TParQztED>(id); break;
            case IdFormulario::ParEM: case IdFormulario::PadraoParEM: ConferirFormulario<TParQztEM>(id); break;
            case IdFormulario::PesED: case IdFormulario::PadraoPesED: ConferirFormulario<TPesosED>(id); break;
            case IdFormulario::PesEM: case IdFormulario::PadraoPesEM: ConferirFormulario<TPesosEM>(id); break;
            case IdFormulario::SimAnn: case IdFormulario::PadraoSimAnn: ConferirFormulario<TSimAnn>(id); break;
            case IdFormulario::Sistema: ConferirFormulario<TSistema>(id); break;
        }
    }
}

TEST(Formularios, CaixaDeTempo) {
    // Minutes above 59 are carried into hours, e.g. "08:75" gives 8×60 + 75 = 555. A blank or
    // underscore in one hour digit is ignored, so " 8:75" and "8_:75" also give 555.
    const std::pair<const char*, int32_t> validos[] = {
        {"08:30", 510}, {"08:75", 555}, {" 8:75", 555}, {"_8:75", 555}, {"8_:75", 555},
        {"00:00", 0},   {"99:59", 5999}, {"7:05", 425},
    };
    for (const auto& [texto, minutos] : validos) {
        int32_t m = -1;
        EXPECT_TRUE(CaixaTempoParaMinutos(texto, m)) << texto;
        EXPECT_EQ(m, minutos) << texto;
    }
    // Refused texts include a blank or partly blank minute field, no colon, a third minute digit
    // and a sign. A refusal leaves m at its earlier value.
    for (const char* texto : {"  :  ", "__:__", ":", "08:3_", "08:_5", "__:30", "0830", "ab:cd", "08:300", "-8:30"}) {
        int32_t m = 7;
        EXPECT_FALSE(CaixaTempoParaMinutos(texto, m)) << texto;
        EXPECT_EQ(m, 7);
    }
    EXPECT_EQ(MinutosParaCaixaTempo(555), "09:15");
    EXPECT_EQ(MinutosParaCaixaTempo(0), "00:00");
    EXPECT_EQ(MinutosParaCaixaTempo(5999), "99:59");
    // Anything outside 0–5999 minutes comes out as the empty mask.
    EXPECT_EQ(MinutosParaCaixaTempo(6000), "  :  ");
    EXPECT_EQ(MinutosParaCaixaTempo(-5), "  :  ");
}

// The OK of every parameter dialog, on the working objects loaded from the
// shipped files: bad text changes nothing and says so without a beep; values
// that fail the test are stored and reported with a beep; the colours dialog
// writes QZT.par only when its colours pass.
TEST(Formularios, ConfirmarConverteTestaEGuardaTudoDeUmaVez) {
    enum Resultado { Aceito, Conversao, Invalido };
    struct Caso {
        IdFormulario id;
        // One text drives every kind of box: it is taken as the text, as a check (only "1" marks
        // it) and as a colour name.
        std::vector<std::pair<const char*, const char*>> caixas;  // box, text ("0"/"1" for checks, colour names)
        Resultado resultado;
        const char* depois;  // text of the first box afterwards (nullptr: not checked)
    };
    using I = IdFormulario;
    // "depois" tells what each outcome stores. After a conversion failure the box still shows the
    // loaded value, e.g. 150. A failed validation keeps the typed value, e.g. "0". An accepted
    // value comes back normalized, e.g. "08:75" as "09:15", " +12" as "12" and "0,5" as "0.5".
    const Caso casos[] = {
        {I::ParED, {{"EdtNTrip", "abc"}}, Conversao, "150"},
        {I::ParED, {{"EdtNTrip", ""}}, Conversao, "150"},
        {I::ParED, {{"EdtNTrip", "0"}, {"EdtNMTDP", "x"}}, Conversao, "150"},
        {I::ParED, {{"MEdtTMEJ", "__:__"}}, Conversao, "11:00"},
        {I::ParED, {{"EdtNTrip", "0"}}, Invalido, "0"},
        {I::ParED, {{"EdtNMTDP", "-1"}}, Invalido, "-1"},
        {I::ParED, {{"MEdtTMT", "00:00"}}, Invalido, "00:00"},
        {I::ParED, {{"MEdtTMEJ", "08:75"}}, Aceito, "09:15"},
        {I::ParED, {{"EdtNTrip", " +12"}}, Aceito, "12"},
        {I::ParEM, {{"MEdtHLTPT", "24:00"}}, Invalido, "24:00"},
        {I::ParEM, {{"MEdtHLTPT", "00:00"}}, Invalido, "00:00"},
        {I::ParEM, {{"MEdtHLTPT", "23:59"}}, Aceito, "23:59"},
        {I::ParEM, {{"MEdtDMTMT", "1_:__"}}, Conversao, "02:00"},
        {I::PesED, {{"EdtPTS", "-1"}}, Invalido, "-1"},
        {I::PesED, {{"EdtPHE", "1x"}}, Conversao, "2"},
        {I::PesEM, {{"EdtPNTPT", "-5"}}, Invalido, "-5"},
        {I::PesEM, {{"EdtPNJD", "0"}}, Aceito, "0"},
        {I::SimAnn, {{"EdtTR", "1"}}, Invalido, "1"},
        {I::SimAnn, {{"EdtTR", "0"}}, Invalido, "0"},
        {I::SimAnn, {{"EdtTR", "0,5"}}, Aceito, "0.5"},
        {I::SimAnn, {{"EdtTR", "0.999"}}, Aceito, "0.999"},
        {I::SimAnn, {{"EdtTI", "1.2.3"}}, Conversao, "1000"},
        {I::SimAnn, {{"EdtNMI", "1.5"}}, Conversao, "50000"},
        {I::SimAnn, {{"MEdtTMP", "  :  "}}, Conversao, "00:10"},
        {I::SimAnn, {{"ChkBCPTMP", "0"}, {"ChkBCPTC", "0"}}, Invalido, nullptr},
        {I::SimAnn, {{"ChkBCPTMP", "0"}}, Aceito, nullptr},
        {I::Sistema, {{"ClrBCFTab", "clWindow"}}, Invalido, nullptr},
        {I::Sistema, {{"ClrBFTPrinc", "clWindow"}}, Aceito, nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(Descricao(c.id).titulo) + " / " + c.caixas[0].first + " = " + c.caixas[0].second);
        PastaTeste pasta;
        PortaGravadora porta;
        // The temporary form is loaded from the files in this test's own folder and must load
        // without any message.
        auto f = NovoFormularioTemporario(c.id, porta);
        ASSERT_TRUE(porta.registros.empty());
        const auto antes = f->Conteudo();
        // QZT.par as it was before the confirm, so the test can tell whether Confirmar wrote it.
        const std::string arquivoAntes = LerBytes(pasta.Arquivos() / "QZT.par");
        auto caixas = antes;
        for (const auto& [caixa, texto] : c.caixas) {
            ConteudoCaixa& cc = caixas[Indice(*f, caixa)];
            cc.texto = texto;
            cc.marcado = std::string(texto) == "1";
            TextoParaCor(texto, cc.cor);
        }
        // Confirmar returns true only when the values both convert and pass validation.
        const bool ok = f->Confirmar(caixas, porta);
        EXPECT_EQ(ok, c.resultado == Aceito);
        const DescricaoFormulario& d = f->Descricao();
        if (c.resultado == Aceito) {
            EXPECT_TRUE(porta.registros.empty());
        } else {
            ASSERT_EQ(porta.registros.size(), 1u);
            const auto& r = porta.registros[0];
            if (c.resultado == Conversao) {
                EXPECT_EQ(r.tipo, TipoMensagem::Erro);
                EXPECT_EQ(r.texto, d.msgConversao);
                EXPECT_FALSE(r.bipe);
                const auto depois = f->Conteudo();
                // Nothing is stored on a conversion failure, not even the boxes that did convert.
                // In the third case "0" in EdtNTrip is dropped because EdtNMTDP fails, so it still
                // shows 150.
                for (size_t i = 0; i < depois.size(); ++i) EXPECT_EQ(depois[i].texto, antes[i].texto);
            } else {
                // A failed validation uses the dialog's own message type and text, and always with
                // a beep.
                EXPECT_EQ(r.tipo, d.tipoValidacao);
                EXPECT_EQ(r.texto, d.msgValidacao);
                EXPECT_TRUE(r.bipe);
            }
        }
        if (c.depois) {
            EXPECT_EQ(f->Conteudo()[Indice(*f, c.caixas[0].first)].texto, c.depois);
        }
        const bool gravou = LerBytes(pasta.Arquivos() / "QZT.par") != arquivoAntes;
        // Of these cases, only an accepted colours dialog may change QZT.par.
        EXPECT_EQ(gravou, c.id == I::Sistema && ok);
    }
}

// A time box takes up to "99:99", but shows only up to 99:59: a time above
// that is refused by OK (or "Alterar") with a message naming the field, the
// dialog's type and a beep, and the sheets write nothing.
TEST(Formularios, TempoAlemDoQueACaixaMostraERecusadoNomeandoOCampo) {
    const struct {
        IdFormulario id;
        const char* caixa;
        const char* texto;
        const char* mensagem;  // nullptr: accepted
    } casos[] = {
        {IdFormulario::ParED, "MEdtTMT", "99:99", "O tempo máximo de trabalho deve ser no máximo 99:59!"},
        {IdFormulario::ParED, "MEdtTMT", "99:59", nullptr},
        {IdFormulario::PadraoParEM, "MEdtTMEJM", "99:60", "O tempo mínimo entre jornadas deve ser no máximo 99:59!"},
        {IdFormulario::PadraoSimAnn, "MEdtTMP", "99:75", "O tempo máximo de processamento deve ser no máximo 99:59!"},
        {IdFormulario::ParEM, "MEdtHLTPT", "99:00", nullptr},  // the limit time keeps the dialog's own message
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.caixa) + " = " + c.texto);
        PastaTeste pasta;
        PortaGravadora porta;
        auto f = NovoFormularioTemporario(c.id, porta);
        // The two files these sheets could write; a refused confirm must leave both byte for byte
        // as they were.
        const std::string antes = LerBytes(pasta.Arquivos() / "SimAnn.par") + LerBytes(pasta.Arquivos() / "QZT_EM.par");
        auto caixas = f->Conteudo();
        caixas[Indice(*f, c.caixa)].texto = c.texto;
        const bool ok = f->Confirmar(caixas, porta);
        const DescricaoFormulario& d = f->Descricao();
        if (c.mensagem == nullptr && c.id != IdFormulario::ParEM) {
            EXPECT_TRUE(ok);
            // An accepted time below 99:59 is shown again exactly as typed.
            EXPECT_EQ(f->Conteudo()[Indice(*f, c.caixa)].texto, c.texto);
            continue;
        }
        EXPECT_FALSE(ok);
        ASSERT_EQ(porta.registros.size(), 1u);
        EXPECT_EQ(porta.registros[0].tipo, d.tipoValidacao);
        EXPECT_TRUE(porta.registros[0].bipe);
        // The text names the field when the box bound is crossed; otherwise it is the dialog's
        // general message.
        EXPECT_EQ(porta.registros[0].texto, c.mensagem ? c.mensagem : d.msgValidacao);
        EXPECT_EQ(LerBytes(pasta.Arquivos() / "SimAnn.par") + LerBytes(pasta.Arquivos() / "QZT_EM.par"), antes);
    }
}

TEST(Formularios, MensagensDeCadaDialogo) {
    EXPECT_STREQ(Descricao(IdFormulario::ParED).msgValidacao,
                 "Todos os valores devem ser maiores ou iguais a zero, exceto o n° de tripulações, que deve ser "
                 "maior que zero!");
    EXPECT_STREQ(Descricao(IdFormulario::ParEM).msgValidacao,
                 "Todos os valores devem ser maiores ou iguais a zero, exceto o horário limite, que deve ser maior "
                 "que zero e menor do que 24:00!");
    EXPECT_STREQ(Descricao(IdFormulario::PesEM).msgValidacao, "Todos os valores devem ser maiores ou iguais a zero!");
    EXPECT_STREQ(Descricao(IdFormulario::SimAnn).msgConversao,
                 "O NÚMERO DE ITERAÇÕES e o TEMPO DE PROCESSAMENTO devem ser números INTEIROS e os demais "
                 "parâmetros, números REAIS!");
    EXPECT_STREQ(Descricao(IdFormulario::SimAnn).msgValidacao,
                 "Todos os valores devem ser maiores do que zero, exceto a TAXA DE RESFRIAMENTO, que deve ser maior "
                 "que ZERO e menor que UM!");
    EXPECT_EQ(Descricao(IdFormulario::SimAnn).tipoValidacao, TipoMensagem::Aviso);
    EXPECT_STREQ(Descricao(IdFormulario::Sistema).msgValidacao, "As cores devem ser todas diferentes!");
    EXPECT_EQ(Descricao(IdFormulario::Sistema).tipoValidacao, TipoMensagem::Informacao);
    for (IdFormulario id : {IdFormulario::ParED, IdFormulario::PesED, IdFormulario::PadraoParEM}) {
        EXPECT_STREQ(Descricao(id).msgConversao, "Todos os valores devem ser números INTEIROS!");
    }
}

// The sheets of the default values dialog work on temporary objects loaded
// from the parameter files and write those files.
TEST(Formularios, FolhaDePadroesComArquivoQueFaltaMostraZerosEAlterarCriaOArquivo) {
    PastaTeste pasta;
    std::filesystem::remove(pasta.Arquivos() / "QZT_ED.par");
    PortaGravadora porta;
    auto f = NovoFormularioTemporario(IdFormulario::PadraoParED, porta);
    // The missing file is reported once when the sheet is built, and the sheet still opens with
    // zeros.
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{"O arquivo 'QZT_ED.par' não pode ser aberto!"});
    auto caixas = f->Conteudo();
    EXPECT_EQ(caixas[Indice(*f, "EdtNTrip")].texto, "0");
    EXPECT_EQ(caixas[Indice(*f, "MEdtTMEJD")].texto, "00:00");
    // A zero count of crews fails validation, so the file must not be created by a refused
    // confirm.
    EXPECT_FALSE(f->Confirmar(caixas, porta));  // zeros do not pass
    EXPECT_FALSE(std::filesystem::exists(pasta.Arquivos() / "QZT_ED.par"));
    for (const char* c : {"EdtNTrip", "MEdtTMT", "MEdtTNT", "MEdtTIDP"}) caixas[Indice(*f, c)].texto = "01:00";
    // EdtNTrip was given "01:00" by the loop and is now overwritten, leaving 3 crews and four
    // times of 60 minutes.
    caixas[Indice(*f, "EdtNTrip")].texto = "3";
    porta.registros.clear();
    EXPECT_TRUE(f->Confirmar(caixas, porta));
    EXPECT_TRUE(porta.registros.empty());
    // The file line is the TED tag and then the fields separated by tabs, with times stored as
    // minutes, so 01:00 is written as 60.
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "QZT_ED.par"), "TED\t0\t3\t0\t0\t0\t0\t60\t60\t60");
}

TEST(Formularios, DefaultGravaOsValoresDeFabricaOuOsDoArquivoQuandoFaltaOQZTdft) {
    PastaTeste pasta;
    // A QZT.dft with one line per parameter type; the sheet for TEM uses only its own line.
    pasta.Escrever("Arquivos/QZT.dft", "TEM\t1\t2\t3\nSAN\t7\t0.5\t9\t0.25\t4\tfalse\ttrue");
    PortaGravadora porta;
    auto f = NovoFormularioTemporario(IdFormulario::PadraoParEM, porta);
    f->Default(porta);
    EXPECT_TRUE(porta.registros.empty());
    // Default writes the TEM line as found in QZT.dft, and the boxes show minutes 1 and 3 as 00:01
    // and 00:03.
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "QZT_EM.par"), "TEM\t1\t2\t3");
    const auto c = f->Conteudo();
    EXPECT_EQ(c[Indice(*f, "MEdtTMEJM")].texto, "00:01");
    EXPECT_EQ(c[Indice(*f, "MEdtHLTPT")].texto, "00:03");

    std::filesystem::remove(pasta.Arquivos() / "QZT.dft");
    auto g = NovoFormularioTemporario(IdFormulario::PadraoPesED, porta);
    const std::string antes = LerBytes(pasta.Arquivos() / "Pesos_ED.par");
    g->Default(porta);
    // Without QZT.dft, Default reports the open failure and leaves Pesos_ED.par byte for byte as
    // it was.
    EXPECT_EQ(porta.Textos(), std::vector<std::string>{"O arquivo 'QZT.dft' não pode ser aberto!"});
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "Pesos_ED.par"), antes);
}

TEST(Formularios, FolhaComValorInvalidoNaoGravaNada) {
    PastaTeste pasta;
    const std::string antes = LerBytes(pasta.Arquivos() / "SimAnn.par");
    PortaGravadora porta;
    auto f = NovoFormularioTemporario(IdFormulario::PadraoSimAnn, porta);
    auto caixas = f->Conteudo();
    // 1.5 converts as a number but breaks the rule of a rate below one, so it is a validation
    // failure: a warning with a beep and no write.
    caixas[Indice(*f, "EdtTR")].texto = "1.5";
    EXPECT_FALSE(f->Confirmar(caixas, porta));
    ASSERT_EQ(porta.registros.size(), 1u);
    EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Aviso);
    EXPECT_TRUE(porta.registros[0].bipe);
    EXPECT_EQ(LerBytes(pasta.Arquivos() / "SimAnn.par"), antes);
}

}  // namespace
}  // namespace qzt

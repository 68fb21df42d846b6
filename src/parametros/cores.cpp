/*
 * Converts 32-bit colour values to and from text and paintable shades. CoresNomeadas builds a name
 * table once, in list order: the standard and extended colours, the system colours, then clNone
 * and clDefault. CorParaTexto and TextoParaCor search that table before falling back to the
 * hexadecimal and decimal forms. CorParaRgb reverses the byte order of plain colours and resolves
 * system colours through kCoresSistema.
 */
#include "parametros/cores.h"

#include <cctype>
#include <cstdio>

namespace qzt {

namespace {

// A high byte of 0xFF marks a system colour whose number sits in the low byte.
constexpr TCor kSistema = 0xFF000000u;

struct CorSistema {
    const char* nome;
    uint32_t numero;
    uint32_t rgb;  // 0xRRGGBB usual shade
};

// System colours with the shade a classic desktop theme gives them.
constexpr CorSistema kCoresSistema[] = {
    {"clScrollBar", 0, 0xC8C8C8},
    {"clBackground", 1, 0x000000},
    {"clActiveCaption", 2, 0x99B4D1},
    {"clInactiveCaption", 3, 0xBFCDDB},
    {"clMenu", 4, 0xF0F0F0},
    {"clWindow", 5, 0xFFFFFF},
    {"clWindowFrame", 6, 0x646464},
    {"clMenuText", 7, 0x000000},
    {"clWindowText", 8, 0x000000},
    {"clCaptionText", 9, 0x000000},
    {"clActiveBorder", 10, 0xB4B4B4},
    {"clInactiveBorder", 11, 0xF4F7FC},
    {"clAppWorkSpace", 12, 0xABABAB},
    {"clHighlight", 13, 0x0078D7},
    {"clHighlightText", 14, 0xFFFFFF},
    {"clBtnFace", 15, 0xF0F0F0},
    {"clBtnShadow", 16, 0xA0A0A0},
    {"clGrayText", 17, 0x6D6D6D},
    {"clBtnText", 18, 0x000000},
    {"clInactiveCaptionText", 19, 0x000000},
    {"clBtnHighlight", 20, 0xFFFFFF},
    {"cl3DDkShadow", 21, 0x696969},
    {"cl3DLight", 22, 0xE3E3E3},
    {"clInfoText", 23, 0x000000},
    {"clInfoBk", 24, 0xFFFFE1},
    {"clHotLight", 26, 0x0066CC},
    {"clGradientActiveCaption", 27, 0xB9D1EA},
    {"clGradientInactiveCaption", 28, 0xD7E4F2},
    {"clMenuHighlight", 29, 0x3399FF},
    {"clMenuBar", 30, 0xF0F0F0},
};

// Plain values are stored with blue in the high byte, so clRed is 0x0000FF and clBlue is 0xFF0000.
std::vector<CorNomeada> MontarTabela() {
    std::vector<CorNomeada> t = {
        {"clBlack", 0x000000},   {"clMaroon", 0x000080}, {"clGreen", 0x008000},
        {"clOlive", 0x008080},   {"clNavy", 0x800000},   {"clPurple", 0x800080},
        {"clTeal", 0x808000},    {"clGray", 0x808080},   {"clSilver", 0xC0C0C0},
        {"clRed", 0x0000FF},     {"clLime", 0x00FF00},   {"clYellow", 0x00FFFF},
        {"clBlue", 0xFF0000},    {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},
        {"clWhite", 0xFFFFFF},
        {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},
        {"clMedGray", 0xA4A0A0},
    };
    // Each system entry's value is kSistema | numero, e.g. clBtnFace with number 15 gives
    // 0xFF00000F.
    for (const auto& s : kCoresSistema) t.push_back({s.nome, kSistema | s.numero});
    t.push_back({"clNone", 0x1FFFFFFF});
    t.push_back({"clDefault", 0x20000000});
    return t;
}

// Compares byte by byte after tolower; strings of different lengths never match.
bool MesmoTextoSemCaixa(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

const std::vector<CorNomeada>& CoresNomeadas() {
    // A function-local static, built on the first call and shared by every later one.
    static const std::vector<CorNomeada> tabela = MontarTabela();
    return tabela;
}

// The first name with an equal value wins; otherwise the result is "$" and eight upper-case
// digits, e.g. 0x00123456 gives "$00123456".
std::string CorParaTexto(TCor cor) {
    for (const auto& c : CoresNomeadas()) {
        if (c.valor == cor) return c.nome;
    }
    char buf[16];
    std::snprintf(buf, sizeof buf, "$%08X", static_cast<unsigned>(cor));
    return buf;
}

// Names are tried first, so the search runs even for empty text, which is then rejected.
bool TextoParaCor(std::string_view texto, TCor& cor) {
    for (const auto& c : CoresNomeadas()) {
        if (MesmoTextoSemCaixa(texto, c.nome)) {
            cor = c.valor;
            return true;
        }
    }
    if (texto.empty()) return false;
    if (texto[0] == '$') {
        // A bare "$" and anything over eight digits are rejected; eight digits fill 32 bits
        // exactly, so the shifts never lose bits.
        if (texto.size() < 2 || texto.size() > 9) return false;
        uint32_t v = 0;
        for (size_t i = 1; i < texto.size(); ++i) {
            const char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(texto[i])));
            uint32_t d;
            if (ch >= '0' && ch <= '9') d = static_cast<uint32_t>(ch - '0');
            else if (ch >= 'A' && ch <= 'F') d = static_cast<uint32_t>(ch - 'A' + 10);
            else return false;
            v = (v << 4) | d;
        }
        cor = v;
        return true;
    }
    // Decimal form: an optional sign, then digits only. Growth past 0xFFFFFFFF is rejected at the
    // digit that causes it, and a minus sign wraps modulo 2^32, so "-1" gives 0xFFFFFFFF.
    bool negativo = false;
    size_t i = 0;
    if (texto[0] == '-' || texto[0] == '+') {
        negativo = texto[0] == '-';
        i = 1;
    }
    if (i >= texto.size()) return false;
    uint64_t v = 0;
    for (; i < texto.size(); ++i) {
        if (texto[i] < '0' || texto[i] > '9') return false;
        v = v * 10 + static_cast<uint64_t>(texto[i] - '0');
        if (v > 0xFFFFFFFFull) return false;
    }
    cor = negativo ? static_cast<TCor>(0u - static_cast<uint32_t>(v)) : static_cast<TCor>(v);
    return true;
}

uint32_t CorParaRgb(TCor cor) {
    // Only the low byte selects the system colour; a number missing from the table paints black.
    if ((cor & 0xFF000000u) == kSistema) {
        const uint32_t n = cor & 0xFFu;
        for (const auto& s : kCoresSistema) {
            if (s.numero == n) return s.rgb;
        }
        return 0x000000;
    }
    if (cor == 0x1FFFFFFF) return 0x000000;  // clNone
    if (cor == 0x20000000) return 0xFFFFFF;  // clDefault
    // Swaps red and blue: 0x00332211 gives r = 0x11, g = 0x22, b = 0x33, and so 0x112233.
    const uint32_t r = cor & 0xFF, g = (cor >> 8) & 0xFF, b = (cor >> 16) & 0xFF;
    return (r << 16) | (g << 8) | b;
}

}  // namespace qzt

#pragma once
// The message port: how the core tells the user something without knowing any
// window toolkit. The desktop beeps and shows a modal box with one OK button;
// the batch tool prints to standard error; tests record what was shown.
#include <iosfwd>
#include <string>
#include <vector>

namespace qzt {

enum class TipoMensagem { Erro, Aviso, Informacao };

// `texto` with every control character but the line end and the tab written
// as an escape: C0 controls and DEL as \x1B, C1 controls (U+0080 to U+009F)
// as \u009B, and bytes that are not UTF-8 as \xNN. Other text is unchanged.
std::string EscaparControles(const std::string& texto);

class PortaMensagens {
public:
    virtual ~PortaMensagens() = default;

    // Shows `texto` (UTF-8) as a message of the given kind and returns when the
    // user has closed it. `bipe`: sound the system beep first.
    virtual void Mostrar(TipoMensagem tipo, const std::string& texto, bool bipe) = 0;

    // Messages of the core, which may quote outside text (words of an input
    // file, paths, the system's reasons): shown with EscaparControles, so that
    // no byte of a file reaches a terminal or a box as a control.
    void Erro(const std::string& texto, bool bipe = true) {
        Mostrar(TipoMensagem::Erro, EscaparControles(texto), bipe);
    }
    void Aviso(const std::string& texto, bool bipe = true) {
        Mostrar(TipoMensagem::Aviso, EscaparControles(texto), bipe);
    }
    void Informacao(const std::string& texto, bool bipe = true) {
        Mostrar(TipoMensagem::Informacao, EscaparControles(texto), bipe);
    }
};

// Records every message; for tests.
class PortaGravadora : public PortaMensagens {
public:
    struct Registro {
        TipoMensagem tipo;
        std::string texto;
        bool bipe;
    };
    void Mostrar(TipoMensagem tipo, const std::string& texto, bool bipe) override {
        registros.push_back({tipo, texto, bipe});
    }
    // The texts shown, in order.
    std::vector<std::string> Textos() const;
    std::vector<Registro> registros;
};

// Writes "erro: ...", "aviso: ..." or "informação: ..." lines to a stream.
class PortaFluxo : public PortaMensagens {
public:
    explicit PortaFluxo(std::ostream& saida) : saida_(saida) {}
    void Mostrar(TipoMensagem tipo, const std::string& texto, bool bipe) override;
    // Number of errors shown so far.
    int Erros() const { return erros_; }

private:
    std::ostream& saida_;
    int erros_ = 0;
};

}  // namespace qzt

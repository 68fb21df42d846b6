#pragma once
// A window port for tests: it records which dialog was opened on which
// object, answers the file dialogs from queues (an empty queue answers
// "cancelled") and lets a test act inside the modal windows of the daily
// and monthly commands.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/portas.h"
#include "modelo/escdiaria.h"
#include "modelo/escmensal.h"
#include "modelo/estruturames.h"
#include "modelo/grupos.h"

namespace qzt::teste {

class JanelasFalsas : public PortaJanelas {
public:
    // One answer of a file dialog: the path (nothing: cancelled) and the
    // filter the user left selected.
    struct Resposta {
        std::optional<std::filesystem::path> arquivo;
        int filtro = 1;
    };

    std::vector<std::string> chamadas;
    std::vector<const void*> objetos;
    std::function<void()> aoAbrir;  // what the user does inside a parameter dialog
    TCor corFundo = 0;

    std::deque<Resposta> respostasAbrir, respostasSalvar;
    std::vector<std::string> filtrosPedidos;  // filter of each file dialog, in order

    // The line grouping dialog: what the user does; the default confirms
    // without forming groups.
    std::function<bool(TEscDiaria&)> aoAgrupar;
    // Inside the daily schedule window.
    std::function<void(TEscDiaria&)> naEscDiaria;
    std::vector<std::filesystem::path> abertos;  // files opened with their application

    std::optional<std::filesystem::path> EscolherArquivoAbrir(const std::string& filtro, int& indice) override {
        return Responder(respostasAbrir, filtro, indice);
    }
    std::optional<std::filesystem::path> EscolherArquivoSalvar(const std::string& filtro, int& indice) override {
        return Responder(respostasSalvar, filtro, indice);
    }
    std::vector<std::string> nomesSugeridos;  // of each save dialog that offered one
    std::optional<std::filesystem::path> EscolherArquivoSalvarSugerindo(const std::string& filtro, int& indice,
                                                                        const std::string& nome) override {
        nomesSugeridos.push_back(nome);
        return Responder(respostasSalvar, filtro, indice);
    }
    void AbrirParED(TParQztED& o) override { Registrar("ParED", &o); }
    void AbrirParEM(TParQztEM& o) override { Registrar("ParEM", &o); }
    void AbrirPesED(TPesosED& o) override { Registrar("PesED", &o); }
    void AbrirPesEM(TPesosEM& o) override { Registrar("PesEM", &o); }
    void AbrirSimAnn(TSimAnn& o) override { Registrar("SimAnn", &o); }
    void AbrirSistema(TSistema& o) override { Registrar("Sistema", &o); }
    void AbrirAltValPad() override { Registrar("AltValPad", nullptr); }
    void AbrirSobre() override { Registrar("Sobre", nullptr); }
    // Answers of the questions, in order (an empty queue answers Não), and
    // the questions asked.
    std::deque<qzt::Resposta> respostasPerguntas;
    std::vector<std::string> perguntas;
    qzt::Resposta Perguntar(const std::string& texto) override {
        perguntas.push_back(texto);
        if (respostasPerguntas.empty()) return qzt::Resposta::Nao;
        const qzt::Resposta r = respostasPerguntas.front();
        respostasPerguntas.pop_front();
        return r;
    }
    void DefinirCorFundo(TCor cor) override {
        chamadas.push_back("CorFundo");
        objetos.push_back(nullptr);
        corFundo = cor;
    }
    bool AbrirAgruparLinhas(TEscDiaria& esc) override {
        chamadas.push_back("AgruparLinhas");
        objetos.push_back(&esc);
        if (aoAgrupar) return aoAgrupar(esc);
        SufixarGrupoZero(esc);
        return true;
    }
    void AbrirEscDiaria(TEscDiaria& esc, TParQztED& par, TPesosED& pesos, TSimAnn& sa, TSistema& sis) override {
        chamadas.push_back("EscDiaria");
        objetos.push_back(&esc);
        parEscDiaria = {&par, &pesos, &sa, &sis};
        if (naEscDiaria) naEscDiaria(esc);
    }
    void AbrirComAplicacaoAssociada(const std::filesystem::path& arquivo) override { abertos.push_back(arquivo); }

    // ---- Monthly windows ----
    // The loading dialog: what the user chooses; the default cancels.
    std::function<bool(std::filesystem::path&, std::filesystem::path&, std::filesystem::path&)> naLeitura;
    // The month dialog: the structure built; the default cancels.
    std::function<std::unique_ptr<TEstruturaMes>(const TEscDiaria&, const TEscDiaria&, const TEscDiaria&)> noMes;
    // Inside the monthly roster window.
    std::function<void(std::unique_ptr<TEscMensal>&, TEstruturaMes&)> naEscMensal;
    // The objects that the monthly roster window received last.
    std::vector<const void*> parEscMensal;

    bool AbrirLerEscDiarias(std::filesystem::path& du, std::filesystem::path& df,
                            std::filesystem::path& sab) override {
        chamadas.push_back("LerEscDiarias");
        objetos.push_back(nullptr);
        return naLeitura ? naLeitura(du, df, sab) : false;
    }
    std::unique_ptr<TEstruturaMes> AbrirMesEscMensal(const TEscDiaria& du, const TEscDiaria& df,
                                                     const TEscDiaria& sab) override {
        chamadas.push_back("MesEscMensal");
        objetos.push_back(nullptr);
        return noMes ? noMes(du, df, sab) : nullptr;
    }
    void AbrirEscMensal(std::unique_ptr<TEscMensal>& esc, TEstruturaMes& estMes, TParQztEM& par, TPesosEM& pesos,
                        TSimAnn& sa, TSistema& sis) override {
        chamadas.push_back("EscMensal");
        objetos.push_back(esc.get());
        parEscMensal = {&par, &pesos, &sa, &sis};
        if (naEscMensal) naEscMensal(esc, estMes);
    }

    // The objects that the daily schedule window received last.
    std::vector<const void*> parEscDiaria;

private:
    std::optional<std::filesystem::path> Responder(std::deque<Resposta>& fila, const std::string& filtro,
                                                   int& indice) {
        filtrosPedidos.push_back(filtro);
        if (fila.empty()) return std::nullopt;
        Resposta r = fila.front();
        fila.pop_front();
        if (r.arquivo) indice = r.filtro;
        return r.arquivo;
    }
    void Registrar(const char* nome, const void* obj) {
        chamadas.push_back(nome);
        objetos.push_back(obj);
        if (aoAbrir) aoAbrir();
    }
};

}  // namespace qzt::teste

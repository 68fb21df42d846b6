// The pictures of the batch tool: the daily timeline of a saved daily
// schedule, or the calendar of a saved monthly roster, written as PNG, SVG or
// PDF by the same drawing code as the windows. Only this command starts Qt's
// GUI module, on the offscreen platform, so it needs no display.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <memory>
#include <ostream>

#include "cli/comandos.h"
#include "desenho/calendario.h"
#include "desenho/figura.h"
#include "desenho/linhatempo.h"
#include "modelo/arqescmensal.h"
#include "modelo/escdiaria_arquivo.h"

namespace qzt::cli {

namespace {

// The GUI application this command needs, on the offscreen platform, unless
// the process has one. Without XDG_RUNTIME_DIR it gets a private runtime
// folder of its own (mode 0700), removed with it.
class AplicacaoGrafica {
public:
    AplicacaoGrafica() {
        if (QCoreApplication::instance()) return;
        if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
            execucao_ = std::make_unique<QTemporaryDir>();
            if (execucao_->isValid()) qputenv("XDG_RUNTIME_DIR", execucao_->path().toLocal8Bit());
        }
        static int argc = 3;
        static char a0[] = "qzt_cli", a1[] = "-platform", a2[] = "offscreen";
        static char* argv[] = {a0, a1, a2, nullptr};
        app_ = std::make_unique<QGuiApplication>(argc, argv);
    }
    ~AplicacaoGrafica() {
        app_.reset();
        if (execucao_) qunsetenv("XDG_RUNTIME_DIR");
    }
    AplicacaoGrafica(const AplicacaoGrafica&) = delete;
    AplicacaoGrafica& operator=(const AplicacaoGrafica&) = delete;

private:
    std::unique_ptr<QTemporaryDir> execucao_;
    std::unique_ptr<QGuiApplication> app_;
};

const char* NomeFormato(FormatoFigura f) {
    switch (f) {
        case FormatoFigura::Png: return "png";
        case FormatoFigura::Svg: return "svg";
        case FormatoFigura::Pdf: return "pdf";
        case FormatoFigura::Desconhecido: break;
    }
    return "";
}

bool Gravar(const Figura& f, const std::string& saida, const QString& titulo, Contexto& ctx) {
    std::string erro;
    FiguraGravada g;
    if (!GravarFigura(f, saida, titulo, &erro, &g)) {
        ctx.porta.Erro("O arquivo " + saida + " não pode ser gravado: " + erro);
        return false;
    }
    // The size of the file written (of the largest part, when the picture was
    // cut into parts to stay readable; of a page for PDF).
    ctx.saida << "formato: " << NomeFormato(FormatoDoArquivo(saida)) << "\n"
              << "largura: " << g.largura << "\n"
              << "altura: " << g.altura << "\n";
    if (g.paginas > 0) ctx.saida << "paginas: " << g.paginas << "\n";
    if (g.arquivos.size() > 1) {
        ctx.saida << "partes: " << g.arquivos.size() << "\n";
        for (size_t i = 0; i < g.arquivos.size(); ++i) ctx.saida << "parte" << i + 1 << ": " << g.arquivos[i].string() << "\n";
    }
    return true;
}

}  // namespace

int ExecutarDesenhar(const Opcoes& op, Contexto& ctx) {
    const std::string* esd = op.Valor("--esd");
    const std::string* aux = op.Valor("--aux");
    if ((esd == nullptr) == (aux == nullptr)) throw ErroUso("desenhar pede --esd ARQ.esd ou --aux ARQ.aux (um dos dois)");
    const std::string& saida = op.Obrigatoria("--saida");
    if (FormatoDoArquivo(saida) == FormatoFigura::Desconhecido) {
        throw ErroUso("a saída deve terminar em .png, .svg ou .pdf: " + saida);
    }
    OpcoesLinhaTempo opLinha;
    if (const std::string* v = op.Valor("--visao")) {
        if (*v == "tripulacao") opLinha.visao = VisaoDiaria::PorTripulacao;
        else if (*v == "veiculo") opLinha.visao = VisaoDiaria::PorVeiculo;
        else throw ErroUso("--visao deve ser tripulacao ou veiculo: " + *v);
    }
    if (const std::string* v = op.Valor("--cor")) {
        if (*v == "veiculo") opLinha.cor = CorBarras::Veiculo;
        else if (*v == "linha") opLinha.cor = CorBarras::Linha;
        else throw ErroUso("--cor deve ser veiculo ou linha: " + *v);
    }
    if (aux && (op.Valor("--visao") || op.Valor("--cor") || !op.Valores("--grupo").empty())) {
        throw ErroUso("--visao, --cor e --grupo valem só com --esd");
    }
    const auto grupos = LerGrupos(op);

    TSistema sistema(ctx.porta);  // the user's colours; a missing file was reported, the desktop's stay
    const AplicacaoGrafica app;

    if (esd) {
        TParQztED par;
        TPesosED pesos;
        TEscDiaria esc;
        if (!LerEscDiariaAgrupada(*esd, grupos, ctx.porta, par, pesos, esc)) return kFalha;
        opLinha.cores = CoresDoSistema(sistema);
        const LinhaTempoDiaria figura(esc, par, pesos, opLinha);
        if (!Gravar(figura, saida, QString::fromStdString(*esd), ctx)) return kFalha;
        ctx.saida << "linhas: " << figura.NumLinhas() << "\n"
                  << "tarefas: " << figura.NumTarefas() << "\n"
                  << "violacoes: " << figura.Violacoes().size() << "\n";
        return kSucesso;
    }
    TParQztEM par;
    TPesosEM pesos;
    TEscMensal esc;
    TEstruturaMes estMes;
    if (!LerAuxComParametros(*aux, ctx.porta, par, pesos, esc, estMes)) return kFalha;
    OpcoesCalendario opCal;
    opCal.cores = CoresDoSistema(sistema);
    const CalendarioMensal figura(esc, estMes, par, pesos, opCal);
    if (!Gravar(figura, saida, QString::fromStdString(*aux), ctx)) return kFalha;
    ctx.saida << "linhas: " << figura.NumLinhas() << "\n"
              << "diasTrabalhados: " << figura.NumDiasTrabalhados() << "\n"
              << "faltasDescanso: " << figura.NumMarcasFalta() << "\n";
    return kSucesso;
}

}  // namespace qzt::cli

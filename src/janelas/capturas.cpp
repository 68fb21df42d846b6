// Saves a picture of every window of the desktop application into a folder
// (first argument, default "capturas"): the splash, the main window and its
// menus, the parameter dialogs, each sheet of the default values dialog, the
// about dialog, two message boxes, and the daily workflow on the shipped
// sample (Amostras/amostra_80_veiculos.vei): the line grouping dialog, the
// daily schedule window before, during and after a short annealing run, the
// reheat dialog, the editor, the task viewer and the daily result window.
// Only the pictures are written; the run's settings are changed in memory.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <functional>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QComboBox>

#include "app/aplicacao.h"
#include "base/arquivos.h"
#include "janelas/controlesa.h"
#include "janelas/frmagruparlinhas.h"
#include "janelas/frmaltescdiaria.h"
#include "janelas/frmescdiaria.h"
#include "janelas/frmreaquecersa.h"
#include "janelas/frmresultadoed.h"
#include "janelas/frmtarefas.h"
#include "janelas/grade.h"
#include "modelo/progvei.h"
#include "janelas/frmaltvalpad.h"
#include "janelas/frmparametros.h"
#include "janelas/frmprincipal.h"
#include "janelas/frmsistema.h"
#include "janelas/frmsobre.h"
#include "janelas/frmsplash.h"
#include "janelas/imagens.h"
#include "janelas/inicio.h"
#include "janelas/portamensagensqt.h"

namespace {

QDir g_pasta;

void Esperar(int ms) {
    QEventLoop laco;
    QTimer::singleShot(ms, &laco, &QEventLoop::quit);
    laco.exec();
}

void Salvar(QWidget* w, const QString& nome) {
    Esperar(50);
    const QString arquivo = g_pasta.filePath(nome + QStringLiteral(".png"));
    w->grab().save(arquivo);
    QTextStream(stdout) << arquivo << '\n';
}

void Capturar(QWidget* w, const QString& nome) {
    w->show();
    Salvar(w, nome);
    w->hide();
}

// A message box of the desktop port, pictured while it is open.
void CapturarMensagem(qzt::TipoMensagem tipo, const char* texto, const QString& nome) {
    QTimer::singleShot(200, [nome] {
        if (QWidget* caixa = QApplication::activeModalWidget()) {
            Salvar(caixa, nome);
            caixa->close();
        }
    });
    qzt::PortaMensagensQt().Mostrar(tipo, texto, false);
}

// Selects the lines `linhas` of the grouping dialog and presses ">>".
void Agrupar(QWidget* d, const QStringList& linhas) {
    auto* lista = d->findChild<QListWidget*>(QStringLiteral("LstBLinhas"));
    for (int i = 0; i < lista->count(); ++i) lista->item(i)->setSelected(linhas.contains(lista->item(i)->text()));
    d->findChild<QPushButton*>(QStringLiteral("BBtnAgrupar"))->click();
}

// The daily workflow on the shipped sample.
void CapturarDiaria(qzt::TFrmPrincipal& principal, qzt::PortaMensagens& porta) {
    qzt::TAplicacao& app = principal.Aplicacao();
    qzt::TProgVei progVei;
    if (!qzt::LerProgVei(progVei, *app.parQztED, qzt::PastaBase() / "Amostras" / "amostra_80_veiculos.vei", porta)) {
        return;
    }
    qzt::OrdenarPorDuracao(progVei.tarefas);
    qzt::TEscDiaria esc;
    esc.tipoDia = 'U';
    if (!qzt::MontarEscalaInicial(esc, progVei, *app.parQztED, porta)) return;
    {
        qzt::TFrmAgruparLinhas d(&principal, esc, porta);
        d.show();
        Salvar(&d, QStringLiteral("20-agrupar-linhas"));
        Agrupar(&d, {QStringLiteral("101"), QStringLiteral("102")});
        Agrupar(&d, {QStringLiteral("105"), QStringLiteral("106"), QStringLiteral("107")});
        Salvar(&d, QStringLiteral("21-agrupar-linhas-grupos"));
        d.hide();
    }
    qzt::AvaliarEscala(esc, *app.parQztED, *app.pesosED);

    // A short run: it freezes within seconds, the reheat dialog is pictured and
    // cancelled, and the run that follows is interrupted.
    qzt::TSimAnn& sa = *app.simAnn;
    sa.Atribuir(20000, 0.9, 1000, 0.5, 1, false, true);
    qzt::TFrmEscDiaria janela(&principal, esc, *app.parQztED, *app.pesosED, sa, *app.sistema, porta, principal);
    janela.show();
    Salvar(&janela, QStringLiteral("22-escala-diaria"));
    auto* interromper = janela.findChild<QPushButton*>(QStringLiteral("BBtnInterromperSA"));
    janela.Controle().reaquecer = [&](qzt::TSimAnn& s) {
        qzt::TFrmReaquecerSA d(&janela, s, porta);
        d.show();
        d.findChild<QComboBox*>(QStringLiteral("CbxTemperatura"))->setEditText(QStringLiteral("100"));
        Salvar(&d, QStringLiteral("24-reaquecer"));
        d.reject();
        QTimer::singleShot(1500, interromper, [interromper] { interromper->click(); });
    };
    QTimer::singleShot(400, &janela, [&janela] { Salvar(&janela, QStringLiteral("23-escala-diaria-executando")); });
    janela.findChild<QPushButton*>(QStringLiteral("BBtnExecutarSA"))->click();
    auto* grade = janela.findChild<qzt::TGrade*>(QStringLiteral("StrGTripulacoes"));
    grade->SelecionarCelula(3, 1);
    Salvar(&janela, QStringLiteral("25-escala-diaria-interrompida"));
    {
        auto* menu = janela.findChild<QMenu*>(QStringLiteral("PpMTripulacoes"));
        auto* item = janela.findChild<QAction*>(QStringLiteral("MItExTarefas"));
        item->setText(QStringLiteral("Exibir tarefas da tripulação 2"));
        menu->popup(grade->viewport()->mapToGlobal(QPoint(120, 80)));
        Salvar(menu, QStringLiteral("26-menu-tripulacoes"));
        menu->hide();
    }
    {
        qzt::TFrmAltEscDiaria d(&janela, esc, *app.parQztED, *app.pesosED, *app.sistema, porta);
        d.show();
        d.findChild<QListWidget*>(QStringLiteral("LstBTrip1"))->setCurrentRow(2);
        d.findChild<QListWidget*>(QStringLiteral("LstBTrip2"))->setCurrentRow(5);
        d.findChild<qzt::TGrade*>(QStringLiteral("StrGTarTrip1"))->SelecionarCelula(2, 1);
        Salvar(&d, QStringLiteral("27-alterar-escala-diaria"));
        d.hide();
    }
    {
        qzt::TFrmTarefas d(&janela, *app.sistema);
        d.PreencherTarefas(*esc.tripulacoes[2], 2);
        Capturar(&d, QStringLiteral("28-tarefas"));
    }
    {
        qzt::TFrmResultadoED d(&janela, esc, *app.parQztED, sa);
        Capturar(&d, QStringLiteral("29-resultado-diaria"));
    }
    janela.findChild<QPushButton*>(QStringLiteral("BBtnFechar"))->click();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    QApplication::setWindowIcon(qzt::Icone(QStringLiteral("icone")));
    qzt::DefinirSeparadorDoSistema();
    qzt::TraduzirDialogosPadrao();
    g_pasta = QDir(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("capturas"));
    g_pasta.mkpath(QStringLiteral("."));

    qzt::PortaMensagensQt porta;
    qzt::TFrmSplash splash;
    Capturar(&splash, QStringLiteral("01-splash"));

    qzt::TFrmPrincipal principal(porta);
    principal.resize(1024, 640);
    principal.show();
    Esperar(1200);  // one tick of the clock
    Salvar(&principal, QStringLiteral("02-principal"));
    int n = 0;
    for (QMenu* menu : principal.menuBar()->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!menu->objectName().startsWith(QLatin1String("MIt"))) continue;
        menu->popup(principal.mapToGlobal(QPoint(0, 0)));
        Salvar(menu, QStringLiteral("03-menu-%1").arg(++n));
        if (QMenu* sub = menu->findChild<QMenu*>(QStringLiteral("MItExecED"))) {
            sub->popup(principal.mapToGlobal(QPoint(0, 0)));
            Salvar(sub, QStringLiteral("03-menu-%1-executar").arg(n));
            sub->hide();
        }
        menu->hide();
    }

    qzt::TAplicacao& app = principal.Aplicacao();
    {
        qzt::TFrmParED d(&principal, *app.parQztED, porta);
        Capturar(&d, QStringLiteral("04-parametros-diaria"));
    }
    {
        qzt::TFrmParEM d(&principal, *app.parQztEM, porta);
        Capturar(&d, QStringLiteral("05-parametros-mensal"));
    }
    {
        qzt::TFrmPesED d(&principal, *app.pesosED, porta);
        Capturar(&d, QStringLiteral("06-pesos-diaria"));
    }
    {
        qzt::TFrmPesEM d(&principal, *app.pesosEM, porta);
        Capturar(&d, QStringLiteral("07-pesos-mensal"));
    }
    {
        qzt::TFrmSimAnn d(&principal, *app.simAnn, porta);
        Capturar(&d, QStringLiteral("08-simulated-annealing"));
    }
    {
        qzt::TFrmSistema d(&principal, *app.sistema, porta);
        Capturar(&d, QStringLiteral("09-cores"));
    }
    {
        qzt::TFrmAltValPad d(&principal, porta);
        auto* abas = d.findChild<QTabWidget*>(QStringLiteral("PgCtrlValPad"));
        auto* parametros = d.findChild<QTabWidget*>(QStringLiteral("PgCtrlParametros"));
        auto* pesos = d.findChild<QTabWidget*>(QStringLiteral("PgCtrlPesos"));
        d.show();
        const struct {
            QTabWidget* interna;
            int aba, folha;
            const char* nome;
        } folhas[] = {{nullptr, 0, 0, "10-padrao-simulated-annealing"},
                      {parametros, 1, 0, "11-padrao-parametros-diaria"},
                      {parametros, 1, 1, "12-padrao-parametros-mensal"},
                      {pesos, 2, 0, "13-padrao-pesos-diaria"},
                      {pesos, 2, 1, "14-padrao-pesos-mensal"}};
        for (const auto& f : folhas) {
            abas->setCurrentIndex(f.aba);
            if (f.interna) f.interna->setCurrentIndex(f.folha);
            Salvar(&d, QString::fromLatin1(f.nome));
        }
    }
    {
        qzt::TFrmSobre d(&principal);
        Capturar(&d, QStringLiteral("15-sobre"));
    }
    CapturarMensagem(qzt::TipoMensagem::Informacao, qzt::kRecursoIndisponivel, QStringLiteral("16-mensagem-informacao"));
    CapturarMensagem(qzt::TipoMensagem::Erro, "Todos os valores devem ser números INTEIROS!",
                     QStringLiteral("17-mensagem-erro"));
    CapturarDiaria(principal, porta);
    return 0;
}

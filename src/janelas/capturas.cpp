// Saves a picture of every window of the desktop application into a folder
// (first argument, default "capturas"): the splash, the main window and its
// menus, the parameter dialogs, each sheet of the default values dialog, the
// about dialog and two message boxes. Nothing is clicked and no file is
// written besides the pictures.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextStream>
#include <QTimer>
#include <functional>

#include "app/aplicacao.h"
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
    return 0;
}

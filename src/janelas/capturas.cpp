// Saves a picture of every window of the desktop application into a folder
// (first argument, default "capturas"): the splash, the main window and its
// menus, the parameter dialogs, each sheet of the default values dialog, the
// about dialog, two message boxes, and the daily workflow on the shipped
// sample (Amostras/amostra_80_veiculos.vei): the line grouping dialog, the
// daily schedule window before, during and after a short annealing run, the
// reheat dialog, the editor, the task viewer and the daily result window;
// then the monthly workflow on three daily schedules made from the same
// sample (a working-day schedule whose crews are split into a Sunday-and-
// holiday and a Saturday schedule, so that the counts fit): the loading and
// month dialogs, the monthly roster window before, during and after a run and
// after "Otimizar", the duty viewer, the editor and the monthly result window.
// Only the pictures (and the three daily schedules, in a temporary folder)
// are written; the run's settings are changed in memory.
#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextStream>
#include <QScrollBar>
#include <QTimer>
#include <functional>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QTemporaryDir>

#include "app/aplicacao.h"
#include "base/arquivos.h"
#include "janelas/controlesa.h"
#include "janelas/frmagruparlinhas.h"
#include "janelas/frmaltescdiaria.h"
#include "janelas/frmaltescmensal.h"
#include "janelas/frmescdiaria.h"
#include <QMessageBox>

#include "janelas/frmescmensal.h"
#include "janelas/frmjornadas.h"
#include "janelas/frmleresdiarias.h"
#include "janelas/frmmesescmensal.h"
#include "janelas/frmreaquecersa.h"
#include "janelas/frmresultadoed.h"
#include "janelas/frmresultadoem.h"
#include "janelas/frmtarefas.h"
#include "janelas/grade.h"
#include "modelo/escdiaria_arquivo.h"
#include "modelo/grupos.h"
#include "modelo/progvei.h"
#include "otimizacao/saed.h"
#include "janelas/frmaltvalpad.h"
#include "janelas/frmparametros.h"
#include "janelas/frmprincipal.h"
#include "janelas/frmsistema.h"
#include "janelas/frmsobre.h"
#include "janelas/frmfigura.h"
#include "janelas/frmsplash.h"
#include "janelas/visaofigura.h"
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

// "&Fechar" of a run window whose solution changed: the question whether to
// save it is pictured and answered "Não".
void FecharSemSalvar(QWidget* janela, const QString& nome) {
    QTimer::singleShot(300, [nome] {
        if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            Salvar(caixa, nome);
            caixa->button(QMessageBox::No)->click();
        }
    });
    janela->findChild<QPushButton*>(QStringLiteral("BBtnFechar"))->click();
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
    esc.tipoDia = qzt::TipoDia::Util;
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
    sa.Atribuir({{"nMI", 20000}, {"tR", 0.9}, {"tI", 1000}, {"tC", 0.5}, {"tMP", 1}, {"cpTC", false}, {"cpTMP", true}});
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
        qzt::TFrmResultadoED d(&janela, esc, *app.parQztED, sa, [] {});
        Capturar(&d, QStringLiteral("29-resultado-diaria"));
    }
    {
        // The timeline by crew (coloured by vehicle, then by line) and by vehicle.
        qzt::TFrmLinhaTempo d(&janela, esc, *app.parQztED, *app.pesosED, *app.sistema, porta);
        d.show();
        Salvar(&d, QStringLiteral("29c-linha-tempo"));
        d.findChild<QComboBox*>(QStringLiteral("CbxCor"))->setCurrentIndex(1);
        d.Visao().verticalScrollBar()->setValue(d.Visao().verticalScrollBar()->maximum() / 2);
        Salvar(&d, QStringLiteral("29d-linha-tempo-linhas"));
        d.findChild<QComboBox*>(QStringLiteral("CbxVisao"))->setCurrentIndex(1);
        d.Visao().verticalScrollBar()->setValue(0);
        Salvar(&d, QStringLiteral("29e-linha-tempo-veiculos"));
        d.hide();
    }
    FecharSemSalvar(&janela, QStringLiteral("29b-fechar-escala-diaria"));
}


// A run that reports nothing.
class ObservadorMudo : public qzt::ObservadorSA {
public:
    void MostrarAtual(int64_t) override {}
    void MostrarMelhor(int64_t) override {}
    void MostrarFim(double, long double) override {}
};

// The three daily schedule files of a monthly run, made from the shipped
// sample as the application saves them: a working-day schedule after a short
// annealing, and its crews split into a Sunday-and-holiday schedule (the
// first 40%) and a Saturday schedule (the rest). False when the sample cannot
// be read.
bool EscreverEscalasDiarias(qzt::TAplicacao& app, qzt::PortaMensagens& porta, const QDir& pasta) {
    qzt::TProgVei progVei;
    if (!qzt::LerProgVei(progVei, *app.parQztED, qzt::PastaBase() / "Amostras" / "amostra_80_veiculos.vei", porta)) {
        return false;
    }
    qzt::OrdenarPorDuracao(progVei.tarefas);
    qzt::TEscDiaria du;
    du.tipoDia = qzt::TipoDia::Util;
    if (!qzt::MontarEscalaInicial(du, progVei, *app.parQztED, porta)) return false;
    qzt::SufixarGrupoZero(du);
    qzt::TSimAnn sa;
    sa.Atribuir({{"nMI", 5000}, {"tR", 0.9}, {"tI", 1000}, {"tC", 0.5}, {"tMP", 1}, {"cpTC", true}, {"cpTMP", true}});
    sa.Reiniciar();
    ObservadorMudo obs;
    qzt::ExecutarSAED(sa, *app.parQztED, *app.pesosED, du, obs);
    // Only crews with tasks are saved.
    std::erase_if(du.tripulacoes, [](const auto& t) { return t->tarefas.empty(); });
    const size_t nDF = du.tripulacoes.size() * 2 / 5;
    auto df = qzt::CopiarEscala(du);
    auto sab = qzt::CopiarEscala(du);
    df->tipoDia = qzt::TipoDia::DomingoFeriado;
    sab->tipoDia = qzt::TipoDia::Sabado;
    df->tripulacoes.erase(df->tripulacoes.begin() + static_cast<std::ptrdiff_t>(nDF), df->tripulacoes.end());
    sab->tripulacoes.erase(sab->tripulacoes.begin(), sab->tripulacoes.begin() + static_cast<std::ptrdiff_t>(nDF));
    for (const auto& [esc, nome] : {std::pair<const qzt::TEscDiaria*, const char*>{&du, "dia_util.esd"},
                                    {df.get(), "domingo.esd"}, {sab.get(), "sabado.esd"}}) {
        if (!qzt::GravarArquivoAtomico(pasta.filePath(QString::fromLatin1(nome)).toStdString(),
                                       qzt::TextoEscDiaria(*esc))) {
            return false;
        }
    }
    return true;
}

// The monthly workflow on three daily schedules made from the sample.
void CapturarMensal(qzt::TFrmPrincipal& principal, qzt::PortaMensagens& porta) {
    qzt::TAplicacao& app = principal.Aplicacao();
    QTemporaryDir temporaria;
    const QDir pasta(temporaria.path());
    if (!temporaria.isValid() || !EscreverEscalasDiarias(app, porta, pasta)) return;
    const auto caminho = [&](const char* nome) { return pasta.filePath(QString::fromLatin1(nome)).toStdString(); };

    {
        std::filesystem::path du, df, sab;
        qzt::TFrmLerEscDiarias d(&principal, du, df, sab, principal, porta);
        d.findChild<QLineEdit*>(QStringLiteral("EdtDEDU"))->setText(QString::fromStdString(caminho("dia_util.esd")));
        d.findChild<QLineEdit*>(QStringLiteral("EdtDESab"))->setText(QString::fromStdString(caminho("sabado.esd")));
        d.findChild<QLineEdit*>(QStringLiteral("EdtDEDF"))->setText(QString::fromStdString(caminho("domingo.esd")));
        Capturar(&d, QStringLiteral("30-ler-escalas-diarias"));
    }
    // What the monthly run reads, as it reads it.
    app.arqEscDU = caminho("dia_util.esd");
    app.arqEscDF = caminho("domingo.esd");
    app.arqEscSab = caminho("sabado.esd");
    qzt::TEscDiaria du, df, sab;
    for (auto [esc, arquivo] : {std::pair<qzt::TEscDiaria*, const std::filesystem::path*>{&du, &app.arqEscDU},
                                {&df, &app.arqEscDF}, {&sab, &app.arqEscSab}}) {
        if (!qzt::LerEscDiaria(*esc, *arquivo, porta)) return;
        qzt::AvaliarEscala(*esc, *app.parQztED, *app.pesosED);
    }
    std::unique_ptr<qzt::TEstruturaMes> estMes;
    {
        qzt::TFrmMesEscMensal d(&principal, du, df, sab, porta);
        d.show();
        auto* calendario = d.findChild<QCalendarWidget*>(QStringLiteral("MntClrMesEscM"));
        Salvar(&d, QStringLiteral("31-mes-escala-mensal"));
        for (int dia : {21, 3, 20}) {
            calendario->setSelectedDate(QDate(2003, 3, dia));
            emit calendario->activated(calendario->selectedDate());
        }
        Salvar(&d, QStringLiteral("32-mes-escala-mensal-feriados"));
        d.findChild<QPushButton*>(QStringLiteral("BBtnOK"))->click();
        estMes = std::move(d.estMes);
    }
    if (!estMes) return;
    std::unique_ptr<qzt::TEscMensal> esc = qzt::CriarEscalaInicial(*estMes, porta);
    if (!esc) return;
    qzt::Avaliar(*esc, *estMes, *app.parQztEM, *app.pesosEM);

    // The shipped settings; the run is pictured while it goes and interrupted.
    qzt::TSimAnn& sa = *app.simAnn;
    sa.Atribuir({{"nMI", 200000}, {"tR", 0.95}, {"tI", 1000}, {"tC", 0.1}, {"tMP", 10}, {"cpTC", true}, {"cpTMP", true}});
    qzt::TFrmEscMensal janela(&principal, esc, *estMes, *app.parQztEM, *app.pesosEM, sa, *app.sistema, porta,
                              principal);
    janela.show();
    Salvar(&janela, QStringLiteral("33-escala-mensal"));
    auto* interromper = janela.findChild<QPushButton*>(QStringLiteral("BBtnInterromperSA"));
    QTimer::singleShot(400, &janela, [&janela] { Salvar(&janela, QStringLiteral("34-escala-mensal-executando")); });
    QTimer::singleShot(1500, interromper, [interromper] { interromper->click(); });
    janela.findChild<QPushButton*>(QStringLiteral("BBtnExecutarSA"))->click();
    auto* grade = janela.findChild<qzt::TGrade*>(QStringLiteral("StrGTripulacoes"));
    grade->SelecionarCelula(4, 1);
    Salvar(&janela, QStringLiteral("35-escala-mensal-interrompida"));
    janela.findChild<QPushButton*>(QStringLiteral("BBtnOtimizar"))->click();
    Salvar(&janela, QStringLiteral("35b-escala-mensal-otimizada"));
    {
        auto* menu = janela.findChild<QMenu*>(QStringLiteral("PpMTripulacoes"));
        auto* item = janela.findChild<QAction*>(QStringLiteral("MItExJornadas"));
        item->setText(QString::fromUtf8("Exibir jornadas da tripulação 3"));
        menu->popup(grade->viewport()->mapToGlobal(QPoint(120, 80)));
        Salvar(menu, QStringLiteral("36-menu-tripulacoes-mensal"));
        menu->hide();
    }
    {
        qzt::TFrmJornadas d(&janela, *estMes, *app.sistema);
        d.PreencherJornadas(*esc->tripulacoes[3], 3);
        Capturar(&d, QStringLiteral("37-jornadas"));
    }
    {
        qzt::TFrmAltEscMensal d(&janela, *esc, *app.parQztEM, *app.pesosEM, *estMes, *app.sistema, porta);
        d.show();
        d.findChild<QListWidget*>(QStringLiteral("LstBTrip1"))->setCurrentRow(3);
        d.findChild<QListWidget*>(QStringLiteral("LstBTrip2"))->setCurrentRow(40);
        d.findChild<qzt::TGrade*>(QStringLiteral("StrGJorTrip1"))->SelecionarCelula(4, 1);
        Salvar(&d, QStringLiteral("38-alterar-escala-mensal"));
        d.hide();
    }
    {
        qzt::TFrmResultadoEM d(&janela, *esc, sa);
        Capturar(&d, QStringLiteral("39-resultado-mensal"));
    }
    {
        qzt::TFrmCalendario d(&janela, *esc, *estMes, *app.parQztEM, *app.pesosEM, *app.sistema, porta);
        Capturar(&d, QStringLiteral("39c-calendario"));
    }
    FecharSemSalvar(&janela, QStringLiteral("39b-fechar-escala-mensal"));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication aplicacao(argc, argv);
    QApplication::setWindowIcon(qzt::Icone(QStringLiteral("icone")));
    qzt::DefinirSeparadorDoSistema();
    qzt::TraduzirDialogosPadrao();
    // Built into ferramentas/, beside the application's bin/: the parameter
    // files and sample data are those of the application.
    qzt::DefinirPastaBase(qzt::PastaBase().parent_path() / "bin");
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
    CapturarMensal(principal, porta);
    return 0;
}

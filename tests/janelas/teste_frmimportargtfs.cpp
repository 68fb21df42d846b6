// The "Importar GTFS..." dialog, driven as a user would under the offscreen
// platform, over the recording ports.
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include "apoio.h"
#include "app/janelas_falsas.h"
#include "comum/pasta_teste.h"
#include "gerador/gerador_gtfs.h"
#include "janelas/frmescdiaria.h"
#include "janelas/frmimportargtfs.h"
#include "comum/fabrica_escalas.h"
#include "modelo/grupos.h"

namespace qzt {
namespace {

using teste::Clicar;
using teste::Digitar;
using teste::Filho;

// Generates an 8-route feed with og.paradas set to 4 and writes it as a zip. The port is cleared
// afterwards, so only the dialog's messages are counted.
TEST(FrmImportarGtfs, ImportaMostraAsTabelasESalvaComoVei) {
    teste::PastaTeste pasta;
    PortaGravadora porta;
    teste::JanelasFalsas janelas;
    TAplicacao app{porta, janelas};
    OpcoesGeradorGtfs og;
    og.nRotas = 8;
    og.paradas = 4;
    std::string erro;
    ASSERT_TRUE(GravarFeedGtfs(GerarFeedGtfs(og), pasta.Raiz() / "feed.zip", erro)) << erro;
    porta.registros.clear();

    TFrmImportarGtfs dlg(nullptr, app);
    auto* importar = Filho<QPushButton>(&dlg, "BBtnImportar");
    auto* salvar = Filho<QPushButton>(&dlg, "BBtnSalvarVei");
    // Saving stays disabled until an import succeeds.
    EXPECT_FALSE(salvar->isEnabled());
    Clicar(importar);  // no feed yet
    ASSERT_EQ(porta.registros.size(), 1u);
    // Importing with no feed named gives a warning and nothing else.
    EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Aviso);

    // A zip that is not a feed: named as such, with what it lacks.
    pasta.Escrever("nada/agency.txt", "agency_id\n1\n");
    Digitar(Filho<QLineEdit>(&dlg, "EdtFeed"), QString::fromStdString((pasta.Raiz() / "nada").string()));
    // Typing alone does not emit editingFinished, so the signal is emitted directly to make the
    // dialog check the path.
    Filho<QLineEdit>(&dlg, "EdtFeed")->editingFinished();
    ASSERT_EQ(porta.registros.size(), 2u);
    EXPECT_NE(porta.registros[1].texto.find("não é um feed GTFS: não tem os arquivos routes.txt, trips.txt, stops.txt e "
                                            "stop_times.txt, nem calendar.txt nem calendar_dates.txt"),
              std::string::npos)
        << porta.registros[1].texto;
    // Cleared so the browse button below fills an empty box.
    Filho<QLineEdit>(&dlg, "EdtFeed")->clear();

    // Choosing the feed: the calendar jumps to its first day with service
    // (2024-01-01 is a Monday) and the period is shown; the routes are a
    // checklist in numeric order of their short names.
    janelas.respostasAbrir.push_back({pasta.Raiz() / "feed.zip", 1});
    Clicar(Filho<QAbstractButton>(&dlg, "BtnFeedZip"));
    EXPECT_EQ(Filho<QLineEdit>(&dlg, "EdtFeed")->text().toStdString(), (pasta.Raiz() / "feed.zip").string());
    auto* calendario = Filho<QCalendarWidget>(&dlg, "CalData");
    EXPECT_EQ(calendario->selectedDate(), QDate(2024, 1, 1));
    EXPECT_EQ(calendario->locale().language(), QLocale::Portuguese);
    EXPECT_TRUE(Filho<QLabel>(&dlg, "LblPeriodo")->text().contains(QStringLiteral("01/01/2024 a 31/12/2024")))
        << Filho<QLabel>(&dlg, "LblPeriodo")->text().toStdString();
    auto* rotas = Filho<QListWidget>(&dlg, "LstRotas");
    ASSERT_EQ(rotas->count(), 8);
    EXPECT_TRUE(rotas->item(0)->text().startsWith(QStringLiteral("101 - "))) << rotas->item(0)->text().toStdString();
    EXPECT_TRUE(rotas->item(7)->text().startsWith(QStringLiteral("N7 - "))) << rotas->item(7)->text().toStdString();
    // The first and last route items are ticked. They come back in op.rotas as the route ids R1
    // and R7, not as the short names shown in the list.
    calendario->setSelectedDate(QDate(2024, 3, 5));
    rotas->item(0)->setCheckState(Qt::Checked);
    rotas->item(7)->setCheckState(Qt::Checked);
    Filho<QSpinBox>(&dlg, "SpnSaida")->setValue(10);
    Filho<QSpinBox>(&dlg, "SpnDeslocamentoMax")->setValue(5);
    Filho<QComboBox>(&dlg, "CmbBlocos")->setCurrentIndex(1);
    const OpcoesGtfs op = dlg.Opcoes();
    EXPECT_EQ(op.data, "2024-03-05");
    EXPECT_EQ(op.rotas, (std::vector<std::string>{"R1", "R7"}));
    EXPECT_EQ(op.minutosSaida, 10);
    // minutosRecolhida and velocidadeKmh were not touched, so these are the values the dialog
    // starts with.
    EXPECT_EQ(op.minutosRecolhida, 15);
    EXPECT_EQ(op.deslocamentoMaximo, 5);
    // Index 1 of CmbBlocos maps to ModoBlocos::Otimizar.
    EXPECT_EQ(op.blocos, ModoBlocos::Otimizar);
    EXPECT_EQ(op.velocidadeKmh, 20);

    porta.registros.clear();
    Clicar(importar);
    ASSERT_FALSE(porta.registros.empty());
    EXPECT_EQ(porta.registros.back().tipo, TipoMensagem::Informacao) << porta.registros.back().texto;
    // A successful import stores the vehicle program in the application and marks it as read.
    EXPECT_TRUE(app.progVeiLida);
    ASSERT_TRUE(app.progVei);
    EXPECT_FALSE(app.progVei->tarefas.empty());
    const QString tabela = Filho<QPlainTextEdit>(&dlg, "MemResultado")->toPlainText();
    // The table lists a mapping for each ticked route only, so R2 is absent.
    EXPECT_TRUE(tabela.contains(QStringLiteral("101 = R1"))) << tabela.toStdString();
    EXPECT_TRUE(tabela.contains(QStringLiteral("1001 = R7"))) << tabela.toStdString();
    EXPECT_FALSE(tabela.contains(QStringLiteral("102 = R2")));
    ASSERT_TRUE(salvar->isEnabled());

    janelas.respostasSalvar.push_back({pasta.Raiz() / "dia.vei", 1});
    Clicar(salvar);
    // The fake save dialog records the name offered, which is built from the feed's file name and
    // the chosen date.
    EXPECT_EQ(janelas.nomesSugeridos, std::vector<std::string>{"feed_2024-03-05.vei"});
    EXPECT_EQ(porta.registros.back().texto, std::string("O arquivo da programação de veículos foi gravado com sucesso!"));
    // The saved file contains the FIM line with CRLF endings.
    EXPECT_NE(teste::LerBytes(pasta.Raiz() / "dia.vei").find("FIM\r\n"), std::string::npos);

    // A date without service: the import's error; nothing to save.
    Filho<QCalendarWidget>(&dlg, "CalData")->setSelectedDate(QDate(2024, 3, 10));
    porta.registros.clear();
    Clicar(importar);
    ASSERT_EQ(porta.registros.size(), 1u);
    EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Erro);
    // A failed import clears the read flag and disables saving again, so a stale program cannot be
    // saved.
    EXPECT_FALSE(app.progVeiLida);
    EXPECT_FALSE(salvar->isEnabled());
}

TEST(EscDiaria, ExportarGravaAPlanilha) {
    teste::PastaTeste pasta;
    PortaGravadora porta;
    teste::JanelasFalsas janelas;
    TParQztED par = teste::ParExemplo();
    TPesosED pesos = teste::PesosExemplo();
    TSimAnn sa;
    TSistema sistema;
    auto esc = teste::EscalaFixture();
    AvaliarEscala(*esc, par, pesos);
    sa.Atribuir({{"nMI", 500}, {"tR", 0.95}, {"tI", 1000}, {"tC", 0.1}, {"tMP", 10}, {"cpTC", true}, {"cpTMP", true}});
    TFrmEscDiaria janela(nullptr, *esc, par, pesos, sa, sistema, porta, janelas);
    teste::Abrir(&janela);
    // The reply names a path without an extension; the test expects the workbook at the same path
    // with .xlsx added.
    janelas.respostasSalvar.push_back({pasta.Raiz() / "dia", 2});
    Clicar(Filho<QPushButton>(&janela, "BBtnExportar"));
    EXPECT_TRUE(std::filesystem::exists(pasta.Raiz() / "dia.xlsx"));
    ASSERT_FALSE(porta.registros.empty());
    EXPECT_EQ(porta.registros.back().texto, "A planilha foi gravada com sucesso!");
    janela.hide();
}

}  // namespace
}  // namespace qzt

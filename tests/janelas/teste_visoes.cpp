// The views of the pictures: the timeline and calendar windows (their choices,
// the crew under a double click at any zoom, saving), and the convergence
// chart fed as a run feeds it.
#include <QComboBox>
#include <QPushButton>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "comum/fabrica_escalas.h"
#include "comum/pasta_teste.h"
#include "desenho/linhatempo.h"
#include "janelas/apoio.h"
#include "janelas/frmfigura.h"
#include "janelas/visaoconvergencia.h"
#include "janelas/visaofigura.h"
#include "app/janelas_falsas.h"
#include "janelas/controlesa.h"
#include "janelas/frmescdiaria.h"
#include "modelo/grupos.h"
#include "mensal/escalas_teste.h"

namespace qzt {
namespace {

namespace fs = std::filesystem;

TEST(Visoes, LinhaDoTempoTrocaVisaoEAbreOEditorNaTripulacaoClicada) {
    auto esc = teste::EscalaFixture();
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    TSistema sistema;
    PortaGravadora porta;
    std::vector<int32_t> editadas;
    TFrmLinhaTempo janela(nullptr, *esc, par, pesos, sistema, porta, [&](int32_t t) { editadas.push_back(t); });
    janela.resize(1024, 700);
    janela.show();
    TVisaoFigura& visao = janela.Visao();
    const auto* figura = dynamic_cast<const LinhaTempoDiaria*>(visao.FiguraAtual());
    ASSERT_NE(figura, nullptr);
    EXPECT_EQ(figura->NumLinhas(), 5);  // every crew, the empty ones too

    for (double zoom : {1.0, 1.5, 0.8}) {
        SCOPED_TRACE(zoom);
        visao.DefinirZoom(zoom);
        // The split crew 2's second task, on screen.
        const LinhaTempoDiaria& f = *dynamic_cast<const LinhaTempoDiaria*>(visao.FiguraAtual());
        const QPointF alvo(f.XDoMinuto(900), f.YDaLinha(2) + LinhaTempoDiaria::kAlturaLinha / 2);
        QWidget* tela = visao.widget();
        visao.ensureVisible(static_cast<int>(alvo.x() * zoom), static_cast<int>(alvo.y() * zoom));
        const QPoint naTela = (alvo * zoom).toPoint();
        EXPECT_NEAR(visao.PontoNaFigura(tela->mapTo(visao.viewport(), naTela)).x(), alvo.x(), 1.5);
        QTest::mouseDClick(tela, Qt::LeftButton, Qt::NoModifier, naTela);
    }
    EXPECT_EQ(editadas, (std::vector<int32_t>{2, 2, 2}));

    auto* cbxVisao = teste::Filho<QComboBox>(&janela, "CbxVisao");
    auto* cbxCor = teste::Filho<QComboBox>(&janela, "CbxCor");
    cbxVisao->setCurrentIndex(1);
    EXPECT_FALSE(cbxCor->isEnabled());
    const auto* porVeiculo = dynamic_cast<const LinhaTempoDiaria*>(visao.FiguraAtual());
    ASSERT_NE(porVeiculo, nullptr);
    EXPECT_EQ(porVeiculo->NumLinhas(), 4);  // vehicles 1 to 4
    EXPECT_EQ(porVeiculo->NumTarefas(), 6);
}

TEST(Visoes, SalvarFiguraGravaOFormatoDaExtensaoOuMostraOErro) {
    teste::PastaTeste pasta;
    auto m = teste::MesDourado();
    TSistema sistema;
    PortaGravadora porta;
    TFrmCalendario janela(nullptr, *m.esc, *m.est, m.par, m.pesos, sistema, porta);
    fs::path destino = pasta.Raiz() / "mes.svg";
    janela.escolherArquivo = [&] { return QString::fromStdString(destino.string()); };
    teste::Clicar(teste::Filho<QPushButton>(&janela, "BtnSalvarFigura"));
    ASSERT_EQ(porta.registros.size(), 1u);  // confirmed as the other saves are
    EXPECT_EQ(porta.registros[0].texto, kMsgFiguraSalva);
    EXPECT_EQ(porta.registros[0].tipo, TipoMensagem::Informacao);
    EXPECT_NE(teste::LerBytes(destino).find("<svg"), std::string::npos);
    porta.registros.clear();

    destino = pasta.Raiz() / "nao-existe" / "mes.png";
    teste::Clicar(teste::Filho<QPushButton>(&janela, "BtnSalvarFigura"));
    ASSERT_EQ(porta.registros.size(), 1u);
    EXPECT_FALSE(fs::exists(destino));
}

TEST(Visoes, ConvergenciaGuardaACurvaEPinta) {
    PortaGravadora porta;
    TVisaoConvergencia grafico(nullptr, porta);
    grafico.resize(420, 170);
    for (int i = 0; i < 20000; ++i) grafico.Acompanhar(i * 0.015, 500000 - i * 10, 400000 - i * 10);
    grafico.Concluir(300.0, 300000, 200000);
    EXPECT_LE(grafico.Curva().Pontos().size(), 2048u);
    EXPECT_EQ(grafico.Curva().Pontos().back().melhor, 200000);
    const QImage img = grafico.grab().toImage();
    EXPECT_EQ(img.width(), 420);
}

// The daily window: the chart follows a run and keeps its curve; "Linha do
// tempo" shows the schedule as the window has it.
TEST(Visoes, JanelaDiariaAcompanhaAConvergenciaEAbreALinhaDoTempo) {
    teste::PastaTeste pasta;
    PortaGravadora porta;
    teste::JanelasFalsas janelas;
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    TSistema sistema;
    TSimAnn sa;
    sa.Atribuir(30000, 0.5, 1000, 1, 1, true, false);  // about 300 000 moves
    auto esc = teste::EscalaAleatoria(200, 30);
    SufixarGrupoZero(*esc);
    AvaliarEscala(*esc, par, pesos);
    TFrmEscDiaria janela(nullptr, *esc, par, pesos, sa, sistema, porta, janelas);
    teste::Abrir(&janela);
    auto* grafico = teste::Filho<TVisaoConvergencia>(&janela, "VisaoConvergencia");
    ASSERT_NE(grafico, nullptr);
    EXPECT_TRUE(grafico->Curva().Vazia());

    teste::Clicar(teste::Filho<QPushButton>(&janela, "BBtnExecutarSA"));
    ASSERT_FALSE(grafico->Curva().Vazia());
    const PontoConvergencia fim = grafico->Curva().Pontos().back();
    EXPECT_EQ(fim.melhor, esc->fObj);
    EXPECT_GT(grafico->Curva().Pontos().front().melhor, fim.melhor);
    EXPECT_NEAR(fim.segundos, janela.Controle().SegundosDeExecucao(), 1e-6);

    int32_t tarefas = -1;
    auto guarda = teste::QuandoAbrirModal([&tarefas](QWidget* w) {
        auto* lt = dynamic_cast<TFrmLinhaTempo*>(w);
        if (!lt) return w->close(), void();
        tarefas = dynamic_cast<const LinhaTempoDiaria*>(lt->Visao().FiguraAtual())->NumTarefas();
        lt->accept();
    });
    teste::Clicar(teste::Filho<QPushButton>(&janela, "BBtnLinhaTempo"));
    EXPECT_EQ(tarefas, 200);
    EXPECT_FALSE(grafico->Curva().Vazia());  // kept after the run
}

}  // namespace
}  // namespace qzt

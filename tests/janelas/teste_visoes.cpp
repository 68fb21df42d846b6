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
#include "desenho/calendario.h"
#include "desenho/linhatempo.h"
#include "janelas/apoio.h"
#include "janelas/frmfigura.h"
#include "janelas/visaoconvergencia.h"
#include "janelas/visaofigura.h"
#include "app/janelas_falsas.h"
#include "janelas/controlesa.h"
#include "janelas/frmaltescdiaria.h"
#include "janelas/frmescdiaria.h"
#include "modelo/grupos.h"
#include "mensal/escalas_teste.h"
#include "modelo/arqescmensal.h"
#include "modelo/escdiaria_arquivo.h"
#include <QLabel>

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

// A drag with the left button from `de` to `ate` (picture coordinates) on a
// view, as a user makes it: press, a few moves, release.
void Arrastar(TVisaoFigura& visao, QPointF de, QPointF ate) {
    QWidget* tela = visao.widget();
    const double z = visao.Zoom();
    visao.ensureVisible(static_cast<int>(de.x() * z), static_cast<int>(de.y() * z));
    const auto enviar = [tela, z](QEvent::Type tipo, QPointF p, Qt::MouseButtons botoes) {
        const QPointF local = p * z;
        QMouseEvent e(tipo, local, tela->mapToGlobal(local), Qt::LeftButton, botoes, Qt::NoModifier);
        QApplication::sendEvent(tela, &e);
    };
    enviar(QEvent::MouseButtonPress, de, Qt::LeftButton);
    for (int i = 1; i <= 4; ++i) enviar(QEvent::MouseMove, de + (ate - de) * (i / 4.0), Qt::LeftButton);
    enviar(QEvent::MouseButtonRelease, ate, Qt::NoButton);
}

// "Função obj.: N" of a view's editing row, as a number.
int64_t ObjetivoMostrado(const QWidget& janela) {
    const QString t = teste::Filho<QLabel>(&janela, "LblFObjEdicao")->text();
    return t.section(QLatin1Char(' '), -1).toLongLong();
}

// Dragging task bars on the timeline moves tasks exactly as the editor does,
// to another crew or to a new one; the objective shown is that of the
// schedule, which a saved and re-read file evaluates to; undo gives the
// schedule back byte for byte.
TEST(Visoes, ArrastarNaLinhaDoTempoMoveTarefasComDesfazer) {
    teste::PastaTeste pasta;
    auto esc = teste::EscalaFixture();
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    AvaliarEscala(*esc, par, pesos);
    const std::string inicial = TextoEscDiaria(*esc);
    TSistema sistema;
    PortaGravadora porta;
    SessaoEdicaoDiaria sessao(*esc, par, pesos);
    TFrmLinhaTempo janela(nullptr, *esc, par, pesos, sistema, porta, {}, &sessao);
    janela.resize(1024, 700);
    teste::Abrir(&janela);
    TVisaoFigura& visao = janela.Visao();
    const auto figura = [&] { return dynamic_cast<const LinhaTempoDiaria*>(visao.FiguraAtual()); };
    ASSERT_NE(figura(), nullptr);
    EXPECT_EQ(ObjetivoMostrado(janela), esc->fObj);
    auto* desfazer = teste::Filho<QPushButton>(&janela, "BBtnDesfazer");
    EXPECT_FALSE(desfazer->isEnabled());

    // Crew 1's task 1 (08:10-10:00) onto crew 2's row, at any time of the row.
    const auto meio = [&](int32_t trip, int32_t k) { return figura()->RetanguloDaTarefa(trip, k).center(); };
    const QPointF linha2(figura()->XDoMinuto(1300), figura()->RetanguloDaTripulacao(2).center().y());
    TEscDiaria referencia;
    CopiarEscalaEm(*esc, referencia);
    MoverTarefa(referencia.tripulacoes[1]->tarefas, 1, referencia.tripulacoes[2]->tarefas);
    AvaliarEscala(referencia, par, pesos);
    Arrastar(visao, meio(1, 1), linha2);
    EXPECT_EQ(TextoEscDiaria(*esc), TextoEscDiaria(referencia));
    EXPECT_EQ(esc->fObj, referencia.fObj);
    EXPECT_EQ(ObjetivoMostrado(janela), referencia.fObj);
    EXPECT_TRUE(janela.TextoEdicao().startsWith(QString::fromUtf8("Tarefa 1 da tripulação 1 para a 2")));
    EXPECT_TRUE(desfazer->isEnabled());

    // A drop on its own row, or on the header, changes nothing.
    Arrastar(visao, meio(2, 0), QPointF(meio(2, 0).x() + 80, meio(2, 0).y()));
    Arrastar(visao, meio(2, 0), QPointF(meio(2, 0).x(), 5));
    EXPECT_EQ(TextoEscDiaria(*esc), TextoEscDiaria(referencia));

    // Crew 4's only task onto the "Nova trip." row: a sixth crew.
    Arrastar(visao, meio(4, 0), figura()->RetanguloDaTripulacao(-1).center());
    ASSERT_EQ(esc->tripulacoes.size(), 6u);
    EXPECT_TRUE(esc->tripulacoes[4]->tarefas.empty());
    EXPECT_EQ(esc->tripulacoes[5]->tarefas.size(), 1u);
    EXPECT_EQ(figura()->NumLinhas(), 6);

    // The saved file, read again and evaluated, gives the objective shown.
    const fs::path arquivo = pasta.Raiz() / "arrastada.esd";
    ASSERT_TRUE(GravarEscDiaria(*esc, arquivo, porta));
    TEscDiaria lida;
    ASSERT_TRUE(LerEscDiaria(lida, arquivo, porta));
    AvaliarEscala(lida, par, pesos);
    EXPECT_EQ(lida.fObj, ObjetivoMostrado(janela));
    EXPECT_EQ(ContarTarefas(lida), 6);

    // Ctrl+Z twice: the schedule it opened with; Ctrl+Shift+Z redoes.
    QTest::keyClick(&janela, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(&janela, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(TextoEscDiaria(*esc), inicial);
    EXPECT_FALSE(desfazer->isEnabled());
    EXPECT_EQ(figura()->NumLinhas(), 5);
    QTest::keyClick(&janela, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(TextoEscDiaria(*esc), TextoEscDiaria(referencia));
    EXPECT_EQ(ObjetivoMostrado(janela), referencia.fObj);
    EXPECT_TRUE(porta.registros.empty());

    // Saved pictures leave out the row for new crews.
    const fs::path svg = pasta.Raiz() / "linha.svg";
    janela.escolherArquivo = [&] { return QString::fromStdString(svg.string()); };
    teste::Clicar(teste::Filho<QPushButton>(&janela, "BtnSalvarFigura"));
    EXPECT_EQ(teste::LerBytes(svg).find("Nova trip."), std::string::npos);
}

// Dragging a worked run on the calendar to another crew's row exchanges that
// run between the two, as the monthly editor does; a crew off in that run
// refuses the drop.
TEST(Visoes, ArrastarNoCalendarioTrocaUmPeriodoComDesfazer) {
    teste::PastaTeste pasta;
    auto m = teste::MesDourado();
    Avaliar(*m.esc, *m.est, m.par, m.pesos);
    const std::string inicial = TextoAux(*m.esc, *m.est);
    TSistema sistema;
    PortaGravadora porta;
    SessaoEdicaoMensal sessao(*m.esc, *m.est, m.par, m.pesos);
    TFrmCalendario janela(nullptr, *m.esc, *m.est, m.par, m.pesos, sistema, porta, &sessao);
    janela.resize(1024, 700);
    teste::Abrir(&janela);
    TVisaoFigura& visao = janela.Visao();
    const auto figura = [&] { return dynamic_cast<const CalendarioMensal*>(visao.FiguraAtual()); };
    ASSERT_NE(figura(), nullptr);

    // The first run that crews 0 and 1 both work, and one where a crew is off.
    const auto& d0 = m.esc->tripulacoes[0]->dias;
    int32_t k = -1, kFolga = -1, aFolga = -1;
    for (size_t i = 0; i < d0.size(); ++i) {
        for (int32_t b = 1; b < static_cast<int32_t>(m.esc->tripulacoes.size()); ++b) {
            const bool trabalha = m.esc->tripulacoes[static_cast<size_t>(b)]->dias[i].iJornada >= 0;
            if (d0[i].iJornada < 0) continue;
            if (b == 1 && trabalha && k < 0) k = static_cast<int32_t>(i);
            if (!trabalha && kFolga < 0) kFolga = static_cast<int32_t>(i), aFolga = b;
        }
    }
    ASSERT_GE(k, 0);
    ASSERT_GE(kFolga, 0);
    const auto centro = [&](int32_t trip, int32_t periodo) { return figura()->RetanguloDoPeriodo(trip, periodo).center(); };

    auto referencia = CopiarEscala(*m.esc);
    TrocarDias(referencia->tripulacoes[0]->dias, k, referencia->tripulacoes[1]->dias);
    Avaliar(*referencia, *m.est, m.par, m.pesos);
    Arrastar(visao, centro(0, k), QPointF(centro(0, k).x() + 200, centro(1, k).y()));
    EXPECT_EQ(TextoAux(*m.esc, *m.est), TextoAux(*referencia, *m.est));
    EXPECT_EQ(m.esc->fObj, referencia->fObj);
    EXPECT_EQ(ObjetivoMostrado(janela), referencia->fObj);

    // Onto a crew that is off in that run: nothing changes.
    Arrastar(visao, centro(0, kFolga), centro(aFolga, kFolga));
    EXPECT_EQ(TextoAux(*m.esc, *m.est), TextoAux(*referencia, *m.est));

    // The saved roster, read again and evaluated, gives the objective shown.
    const fs::path esm = pasta.Raiz() / "m.esm", aux = pasta.Raiz() / "m.aux";
    ASSERT_TRUE(GravarEscMensal(*m.esc, *m.est, esm, aux, porta));
    TEscMensal lida;
    TEstruturaMes est;
    ASSERT_TRUE(LerAux(lida, est, aux, porta));
    Avaliar(lida, est, m.par, m.pesos);
    EXPECT_EQ(lida.fObj, ObjetivoMostrado(janela));

    teste::Clicar(teste::Filho<QPushButton>(&janela, "BBtnDesfazer"));
    EXPECT_EQ(TextoAux(*m.esc, *m.est), inicial);
    EXPECT_EQ(ObjetivoMostrado(janela), m.esc->fObj);
}

// From the daily window: a drag on its timeline changes the window's
// schedule, which shows the objective the timeline showed and asks to be
// saved; from the editor: its timeline shares the editor's history, so the
// editor undoes a drag.
TEST(Visoes, ArrastarNaLinhaDoTempoDaJanelaEDoEditor) {
    PortaGravadora porta;
    teste::JanelasFalsas janelas;
    const TParQztED par = teste::ParExemplo();
    const TPesosED pesos = teste::PesosExemplo();
    TSistema sistema;
    TSimAnn sa;
    auto esc = teste::EscalaFixture();
    AvaliarEscala(*esc, par, pesos);
    const std::string inicial = TextoEscDiaria(*esc);
    const auto arrastarTarefa = [](TFrmLinhaTempo& lt) {
        const auto* f = dynamic_cast<const LinhaTempoDiaria*>(lt.Visao().FiguraAtual());
        Arrastar(lt.Visao(), f->RetanguloDaTarefa(1, 1).center(), f->RetanguloDaTripulacao(2).center());
        return ObjetivoMostrado(lt);
    };
    {
        TFrmEscDiaria janela(nullptr, *esc, par, pesos, sa, sistema, porta, janelas);
        teste::Abrir(&janela);
        EXPECT_FALSE(janela.Alterada());
        int64_t mostrado = -1;
        auto guarda = teste::QuandoAbrirModal([&](QWidget* w) {
            auto* lt = dynamic_cast<TFrmLinhaTempo*>(w);
            if (!lt) return w->close(), void();
            mostrado = arrastarTarefa(*lt);
            lt->accept();
        });
        teste::Clicar(teste::Filho<QPushButton>(&janela, "BBtnLinhaTempo"));
        EXPECT_EQ(esc->tripulacoes[2]->tarefas.size(), 3u);
        EXPECT_TRUE(janela.Alterada());
        auto copia = CopiarEscala(*esc);
        AvaliarEscala(*copia, par, pesos);
        EXPECT_EQ(copia->fObj, mostrado);
        EXPECT_EQ(teste::Filho<QLabel>(&janela, "LblFOSC")->text(), QString::number(mostrado));
    }
    // Back to the start, then the editor.
    esc = teste::EscalaFixture();
    AvaliarEscala(*esc, par, pesos);
    TFrmAltEscDiaria editor(nullptr, *esc, par, pesos, sistema, porta);
    teste::Abrir(&editor);
    auto guarda = teste::QuandoAbrirModal([&](QWidget* w) {
        auto* lt = dynamic_cast<TFrmLinhaTempo*>(w);
        if (!lt) return w->close(), void();
        arrastarTarefa(*lt);
        lt->accept();
    });
    teste::Clicar(teste::Filho<QPushButton>(&editor, "BBtnLinhaTempo"));
    EXPECT_EQ(esc->tripulacoes[2]->tarefas.size(), 3u);
    auto* desfazer = teste::Filho<QPushButton>(&editor, "BBtnDesfazer");
    ASSERT_TRUE(desfazer->isEnabled());
    teste::Clicar(desfazer);
    EXPECT_EQ(TextoEscDiaria(*esc), inicial);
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
    sa.Atribuir({{"nMI", 30000}, {"tR", 0.5}, {"tI", 1000}, {"tC", 1}, {"tMP", 1}, {"cpTC", true}, {"cpTMP", false}});  // about 300 000 moves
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

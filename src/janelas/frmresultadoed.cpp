#include "janelas/frmresultadoed.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/datahora.h"
#include "base/tempo.h"
#include "janelas/dialogos.h"
#include "janelas/gruporesultado.h"
#include "resultados/resultadoed.h"

namespace qzt {

namespace {

QString Num(int64_t v) { return QString::number(v); }
QString Hm(int32_t m) { return QString::fromStdString(MinutosParaTexto(m)); }

}  // namespace

TFrmResultadoED::TFrmResultadoED(QWidget* pai, TEscDiaria& esc, const TParQztED& parQztED, const TSimAnn& simAnn,
                                 std::function<void()> abrirLinhaTempo)
    : QDialog(pai) {
    setObjectName(QStringLiteral("FrmResultadoED"));
    TResultadoED r;
    r.Calcular(esc, parQztED, simAnn);

    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(NovoGrupoResultado(
        "  Custos:  ", Qt::blue,
        {
            {"Número de tripulações .............................:", "LblNTrip", Num(r.nTrip), false, false},
            {"Tempo ocioso total ..................................:", "LblTOT", Hm(r.tOcioso), false, false},
            {"Total de horas extras ...............................:", "LblHET", Hm(r.tHE), false, false},
            {"Número de tripulações com dupla pegada ..:", "LblNTDP", Num(r.nTripDP), false, false},
            {"Número de trocas de veículos ..................:", "LblNTV", Num(r.nTVei), false, false},
            {"Número de trocas de pontos permitidas ......:", "LblNTPPer", Num(r.nTPPer), false, false},
            {"Número de trocas de linhas permitidas .......:", "LblNTLPer", Num(r.nTLPer), false, false},
        },
        this));
    coluna->addWidget(NovoGrupoResultado(
        "  Inviabilidades:  ", Qt::red,
        {
            {"Números de trocas de pontos proibidas ......:", "LblNTPPro", Num(r.nTPPro), true, r.nTPPro != 0},
            {"Tempo total de sobreposição ....................:", "LblTS", Hm(r.tSobrep), true, r.tSobrep != 0},
            {"Total de horas excedentes .......................:", "LblHEx", Hm(r.tExced), true, r.tExced != 0},
            {"Números de trocas de linhas proibidas .......:", "LblNTLPro", Num(r.nTLPro), true, r.nTLPro != 0},
            {"Total de tempo que falta entre as jornadas .:", "LblFTEJ", Hm(r.tFaltaEJ), true, r.tFaltaEJ != 0},
        },
        this));
    coluna->addWidget(NovoGrupoResultado(
        "  Outros:  ", kVerdeResultado,
        {
            {"Número de tarefas ...................................:", "LblNTar", Num(r.nTarefas), false, false},
            {"Tempo de execução do SA .......................:", "LblTESA",
             QString::fromStdString(TextoDuracao(r.tExecSA)), false, false},
            {"Tempo total trabalhado ............................:", "LblTTT", Hm(r.tTotTrab), false, false},
            {"Função objetivo total ...............................:", "LblFOT", Num(r.fObj), false, false},
        },
        this));

    auto* painel = new QHBoxLayout;
    QLabel* veredito = NovoRotulo("LblResult", QString::fromUtf8(kEscalaValida), this);
    Negrito(veredito);
    Colorir(veredito, kVerdeResultado);
    if (!esc.viavel) {
        veredito->setText(QString::fromUtf8(kEscalaInvalida));
        Colorir(veredito, Qt::red);
    }
    QPushButton* fechar = NovoBotao("BBtnFechar", QStringLiteral("&Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    painel->addWidget(veredito, 1);
    if (abrirLinhaTempo) {
        QPushButton* linhaTempo = NovoBotao("BBtnLinhaTempo", QStringLiteral("Linha do &tempo"), this);
        connect(linhaTempo, &QPushButton::clicked, this, [abrirLinhaTempo] { abrirLinhaTempo(); });
        painel->addWidget(linhaTempo);
    }
    painel->addWidget(fechar);
    coluna->addLayout(painel);

    setWindowTitle(Legenda("Resultado da escala diária"));
    PrepararDialogoFixo(this, "Resultado da escala diária");
    CentrarNaTela(this);
}

}  // namespace qzt

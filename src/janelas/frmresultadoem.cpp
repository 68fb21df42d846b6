#include "janelas/frmresultadoem.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/datahora.h"
#include "base/tempo.h"
#include "janelas/dialogos.h"
#include "janelas/gruporesultado.h"
#include "resultados/resultadoem.h"

namespace qzt {

namespace {

QString Num(int64_t v) { return QString::number(v); }
QString Hm(int32_t m) { return QString::fromStdString(MinutosParaTexto(m)); }

}  // namespace

TFrmResultadoEM::TFrmResultadoEM(QWidget* pai, TEscMensal& esc, const TSimAnn& simAnn) : QDialog(pai) {
    setObjectName(QStringLiteral("FrmResultadoEM"));
    TResultadoEM r;
    r.Calcular(esc, simAnn);

    auto* coluna = new QVBoxLayout(this);
    coluna->addWidget(NovoGrupoResultado(
        "  Custos:  ", Qt::blue,
        {
            {"Número de tripulações ................................:", "LblNTrip", Num(r.nTrip), false, false},
            {"N° de trocas de tipo de pegada ...................:", "LblNTTP", Num(r.nTTP), false, false},
            {"Tempo médio de trabalho ............................:", "LblTMT", Hm(r.tMedio), false, false},
            {"Número de trocas de período de trabalho .....:", "LblNTPTrab", Num(r.nTPT), false, false},
            {"Número total de jornadas diferentes .............:", "LblNJornDif", Num(r.nJD), false, false},
            {"Maior diferença do tempo médio de trabalho ..:", "LblDMTMT", Hm(r.maiorDif), false, false},
        },
        this));
    coluna->addWidget(NovoGrupoResultado(
        "  Inviabilidades:  ", Qt::red,
        {
            {"Total de tempo que falta entre as jornadas ....:", "LblTFTEJ", Hm(r.tFaltaEJ), true,
             r.tFaltaEJ != 0},
        },
        this));
    coluna->addWidget(NovoGrupoResultado(
        "  Outros:  ", kVerdeResultado,
        {
            {"Número de jornadas ....................................:", "LblNJorn", Num(r.nJornadas), false,
             false},
            {"Tempo de execução do SA ..........................:", "LblTESA",
             QString::fromStdString(TextoDuracao(r.tExecSA)), false, false},
            {"Tempo total trabalhado ...............................:", "LblTTT", Hm(r.tTotTrab), false, false},
            {"Função objetivo total ..................................:", "LblFOT", Num(r.fObj), false, false},
        },
        this));

    auto* painel = new QHBoxLayout;
    QLabel* veredito = NovoRotulo("LblResult", QString::fromUtf8(kEscalaMensalValida), this);
    Negrito(veredito);
    Colorir(veredito, kVerdeResultado);
    if (!esc.viavel) {
        veredito->setText(QString::fromUtf8(kEscalaMensalInvalida));
        Colorir(veredito, Qt::red);
    }
    QPushButton* fechar = NovoBotao("BBtnFechar", QStringLiteral("&Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    painel->addWidget(veredito, 1);
    painel->addWidget(fechar);
    coluna->addLayout(painel);

    PrepararDialogoFixo(this, "Resultado da escala mensal");
    CentrarNaTela(this);
}

}  // namespace qzt

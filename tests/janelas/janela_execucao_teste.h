#pragma once
// The fixture of both run windows' tests: recording ports, a test folder,
// the working settings, the window, and its widgets by name; the daily
// schedule window over a random schedule and the monthly roster window over a
// month of varied daily schedules.
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "apoio.h"
#include "app/janelas_falsas.h"
#include "base/mensagens.h"
#include "comum/fabrica_escalas.h"
#include "comum/pasta_teste.h"
#include "janelas/frmescdiaria.h"
#include "janelas/frmescmensal.h"
#include "janelas/grade.h"
#include "mensal/escalas_teste.h"
#include "modelo/escmensal.h"
#include "modelo/grupos.h"
#include "parametros/parametros.h"

namespace qzt::teste {

template <class Janela>
struct JanelaDeExecucao {
    PastaTeste pasta;
    PortaGravadora porta;
    JanelasFalsas janelas;
    TSistema sistema;
    TSimAnn sa;
    std::unique_ptr<Janela> janela;

    // `alterar` is the object name of the window's "&Alterar".
    explicit JanelaDeExecucao(const char* alterar) : alterar_(alterar) {}

    template <class W = QPushButton>
    W* B(const char* nome) {
        return Filho<W>(janela.get(), nome);
    }
    QString Rotulo(const char* nome) { return B<QLabel>(nome)->text(); }
    TGrade* Grade() { return B<TGrade>("StrGTripulacoes"); }
    // Every button but the two of the run.
    std::vector<QPushButton*> Outros() {
        std::vector<QPushButton*> v;
        for (const char* n : {alterar_, "BBtnSalvarEsc", "BBtnVisEsc", "BBtnVerRes", "BBtnSalvarRes", "BBtnVisRes",
                              "BBtnFechar"})
            v.push_back(B(n));
        return v;
    }
    // The caption of the grid's popup item when it is opened now. The timer
    // that reads and closes the popup dies with this call: when no popup
    // opens, it never fires into a finished call.
    QString ItemDoMenu() {
        QString item;
        QTimer fechar;
        fechar.setSingleShot(true);
        QObject::connect(&fechar, &QTimer::timeout, [&item] {
            if (auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                item = m->actions().value(0)->text();
                m->close();
            }
        });
        fechar.start(50);
        emit Grade()->customContextMenuRequested(QPoint(10, 10));
        return item;
    }

private:
    const char* alterar_;
};

// The daily schedule window over a schedule of the fixture, with recording ports.
struct JanelaDiaria : JanelaDeExecucao<TFrmEscDiaria> {
    TParQztED par = ParExemplo();
    TPesosED pesos = PesosExemplo();
    std::unique_ptr<TEscDiaria> esc;

    explicit JanelaDiaria(std::unique_ptr<TEscDiaria> e = EscalaAleatoria(60, 12))
        : JanelaDeExecucao("BBtnAltED"), esc(std::move(e)) {
        SufixarGrupoZero(*esc);
        AvaliarEscala(*esc, par, pesos);
        sa.Atribuir({{"nMI", 500}, {"tR", 0.95}, {"tI", 1000}, {"tC", 0.1}, {"tMP", 10}, {"cpTC", true}, {"cpTMP", true}});
        janela = std::make_unique<TFrmEscDiaria>(nullptr, *esc, par, pesos, sa, sistema, porta, janelas);
        Abrir(janela.get());
    }
};

// The roster of a month of varied daily schedules: nSab + nDF crews.
struct Roster {
    std::unique_ptr<TEstruturaMes> est;
    std::unique_ptr<TEscMensal> esc;
    TParQztEM par;
    TPesosEM pesos;
    Roster(int32_t nSab, int32_t nDF, std::vector<int32_t> feriados = {}) {
        est = MesVariado(3, 2003, feriados, nSab, nDF);
        PortaGravadora p;
        esc = CriarEscalaInicial(*est, p);
        par.Atribuir({{"tMEJ", 660}, {"dMTMT", 120}, {"hLTPT", 720}});
        pesos.Atribuir({{"pFTEJ", 10}, {"pEDTMT", 2}, {"pNJD", 50}, {"pNTTP", 100}, {"pNTPT", 100}});
        Avaliar(*esc, *est, par, pesos);
    }
};

// The monthly roster window over a Roster, with recording ports.
struct JanelaMensal : JanelaDeExecucao<TFrmEscMensal> {
    Roster r;

    explicit JanelaMensal(int32_t nSab = 6, int32_t nDF = 4)
        : JanelaDeExecucao("BBtnAltEM"), r(nSab, nDF, {12, 20, 21}) {
        sa.Atribuir({{"nMI", 2000}, {"tR", 0.95}, {"tI", 1000}, {"tC", 0.1}, {"tMP", 30}, {"cpTC", true}, {"cpTMP", true}});
        janela = std::make_unique<TFrmEscMensal>(nullptr, r.esc, *r.est, r.par, r.pesos, sa, sistema, porta, janelas);
        Abrir(janela.get());
    }
};

}  // namespace qzt::teste

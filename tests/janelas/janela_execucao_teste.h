#pragma once
// The fixture of both run windows' tests: recording ports, a test folder,
// the working settings, the window, and its widgets by name.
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
#include "comum/pasta_teste.h"
#include "janelas/grade.h"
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

}  // namespace qzt::teste

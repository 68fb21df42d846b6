#pragma once
// The boxes of one parameter form, built from its description: a label on the
// left of each box, check boxes in a group box below the others. The grid
// shows and returns box contents; what they mean is the form's business.
#include <QComboBox>
#include <QWidget>
#include <vector>

#include "app/formularios.h"

class QCheckBox;
class QLineEdit;

namespace qzt {

// A colour picker listing the standard, extended and system colours by name,
// each with a swatch.
class TCaixaCores : public QComboBox {
public:
    explicit TCaixaCores(QWidget* pai = nullptr);
    // Selects `cor`; a colour without a name is added to the list first.
    void Selecionar(TCor cor);
    TCor Selecionada() const;
};

// Chains the tab order through `widgets`, in their order.
void EncadearTabulacao(const std::vector<QWidget*>& widgets);

class TGradeCampos : public QWidget {
public:
    TGradeCampos(const DescricaoFormulario& descricao, QWidget* pai = nullptr);

    // Fills the boxes, in the order of the description.
    void Mostrar(const std::vector<ConteudoCaixa>& conteudo);
    std::vector<ConteudoCaixa> Conteudo() const;

    // The boxes in tab order.
    const std::vector<QWidget*>& Caixas() const { return caixas_; }

private:
    const DescricaoFormulario& descricao_;
    std::vector<QWidget*> caixas_;
};

}  // namespace qzt

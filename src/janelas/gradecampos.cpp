/*
 * Builds the entry boxes of a parameter form from its description and moves values in and out of
 * them. The boxes are kept in caixas_ in description order, so index i always pairs with
 * descricao_.caixas[i]. Mostrar and Conteudo cast each box by that described type. TCaixaCores is
 * a colour list whose item data is the colour value; a colour outside the list is appended when it
 * is selected.
 */
#include "janelas/gradecampos.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

namespace qzt {

namespace {

QIcon Amostra(TCor cor) {
    QPixmap p(16, 16);
    p.fill(QColor::fromRgb(CorParaRgb(cor)));
    QPainter pintor(&p);
    pintor.setPen(Qt::black);
    // The rectangle is drawn from 0 to 15 so that its 1-pixel black border stays inside the 16 by
    // 16 swatch.
    pintor.drawRect(0, 0, 15, 15);
    return QIcon(p);
}

QString NomeVisivel(const std::string& identificador) {
    const QString s = QString::fromStdString(identificador);
    // Only a leading "cl" is removed; any other name is shown as it stands.
    return s.startsWith(QLatin1String("cl")) ? s.mid(2) : s;
}

bool NaLista(TCor cor) {
    return cor != 0x1FFFFFFFu && cor != 0x20000000u;  // clNone and clDefault are not offered
}

// Width of a text box for `caracteres` characters.
int Largura(const QWidget* w, int caracteres) {
    // The width of caracteres + 2 zero digits, plus 14. With a 7-pixel zero and 5 characters, that
    // is 7 * 7 + 14 = 63.
    return w->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (caracteres + 2) + 14;
}

}  // namespace

void EncadearTabulacao(const std::vector<QWidget*>& widgets) {
    // Each widget is tabbed to the next one; fewer than two widgets set nothing.
    for (size_t i = 1; i < widgets.size(); ++i) QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

TCaixaCores::TCaixaCores(QWidget* pai) : QComboBox(pai) {
    for (const CorNomeada& c : CoresNomeadas()) {
        // The item data holds the colour as a uint, and Selecionar and Selecionada find and read
        // it by that value.
        if (NaLista(c.valor)) addItem(Amostra(c.valor), NomeVisivel(c.nome), QVariant::fromValue<uint>(c.valor));
    }
    setMaxVisibleItems(16);
}

void TCaixaCores::Selecionar(TCor cor) {
    // A colour not in the list is appended under its CorParaTexto name, so any stored colour can
    // be shown and read back unchanged.
    int i = findData(QVariant::fromValue<uint>(cor));
    if (i < 0) {
        addItem(Amostra(cor), QString::fromStdString(CorParaTexto(cor)), QVariant::fromValue<uint>(cor));
        i = count() - 1;
    }
    setCurrentIndex(i);
}

TCor TCaixaCores::Selecionada() const { return currentData().toUInt(); }

TGradeCampos::TGradeCampos(const DescricaoFormulario& descricao, QWidget* pai)
    : QWidget(pai), descricao_(descricao) {
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    auto* grade = new QGridLayout;
    grade->setHorizontalSpacing(10);
    grade->setVerticalSpacing(6);
    // Column 2 absorbs the extra width, which keeps the labels and boxes packed to the left.
    grade->setColumnStretch(2, 1);
    coluna->addLayout(grade);
    QGroupBox* grupo = nullptr;
    QVBoxLayout* marcas = nullptr;
    int linha = 0;
    for (const DescricaoCaixa& d : descricao.caixas) {
        const QString nome = QString::fromLatin1(d.caixa);
        const QString rotulo = QString::fromUtf8(d.rotulo);
        QWidget* caixa = nullptr;
        switch (d.tipo) {
            case TipoCaixa::Marca: {
                // Every check box goes into one group box, made at the first Marca. The group sits
                // below the grid whatever the position of the check boxes in the description.
                if (!grupo) {
                    grupo = new QGroupBox(QString::fromUtf8(descricao.grupoMarcas ? descricao.grupoMarcas : ""), this);
                    grupo->setObjectName(QStringLiteral("GrpBCriterio"));
                    marcas = new QVBoxLayout(grupo);
                }
                auto* chk = new QCheckBox(rotulo, grupo);
                marcas->addWidget(chk, 0, Qt::AlignLeft);  // as wide as its text, however wide the dialog
                caixa = chk;
                break;
            }
            case TipoCaixa::Cor: {
                auto* cores = new TCaixaCores(this);
                grade->addWidget(new QLabel(rotulo, this), linha, 0);
                grade->addWidget(cores, linha++, 1);
                caixa = cores;
                break;
            }
            default: {
                auto* edt = new QLineEdit(this);
                if (d.tipo == TipoCaixa::Tempo) {
                    // In the mask, 9 is an optional digit and 0 a required digit; blanks show as
                    // '_'. The box is five characters wide, for hh:mm.
                    edt->setInputMask(QStringLiteral("90:00;_"));
                    edt->setFixedWidth(Largura(edt, 5));
                } else {
                    edt->setMaxLength(d.tamanhoMax);
                    edt->setFixedWidth(Largura(edt, d.tamanhoMax));
                }
                auto* lbl = new QLabel(rotulo, this);
                // With the buddy set, the label's mnemonic moves the focus to the box.
                lbl->setBuddy(edt);
                grade->addWidget(lbl, linha, 0);
                grade->addWidget(edt, linha++, 1);
                caixa = edt;
                break;
            }
        }
        // A box is pushed for every described field, and the tab order follows description order,
        // not screen position.
        caixa->setObjectName(nome);
        caixas_.push_back(caixa);
    }
    if (grupo) coluna->addWidget(grupo);
    EncadearTabulacao(caixas_);
}

void TGradeCampos::Mostrar(const std::vector<ConteudoCaixa>& conteudo) {
    // Only the first min(boxes, values) boxes are filled; the others keep what they show.
    for (size_t i = 0; i < caixas_.size() && i < conteudo.size(); ++i) {
        const ConteudoCaixa& c = conteudo[i];
        switch (descricao_.caixas[i].tipo) {
            case TipoCaixa::Marca: static_cast<QCheckBox*>(caixas_[i])->setChecked(c.marcado); break;
            case TipoCaixa::Cor: static_cast<TCaixaCores*>(caixas_[i])->Selecionar(c.cor); break;
            case TipoCaixa::Tempo: {
                auto* edt = static_cast<QLineEdit*>(caixas_[i]);
                // A time value with no digit clears the box, leaving only the mask's blanks.
                if (c.texto.find_first_of("0123456789") == std::string::npos) edt->clear();
                else edt->setText(QString::fromStdString(c.texto));
                break;
            }
            default: static_cast<QLineEdit*>(caixas_[i])->setText(QString::fromStdString(c.texto)); break;
        }
    }
}

std::vector<ConteudoCaixa> TGradeCampos::Conteudo() const {
    std::vector<ConteudoCaixa> v(caixas_.size());
    for (size_t i = 0; i < caixas_.size(); ++i) {
        switch (descricao_.caixas[i].tipo) {
            case TipoCaixa::Marca: v[i].marcado = static_cast<QCheckBox*>(caixas_[i])->isChecked(); break;
            case TipoCaixa::Cor: v[i].cor = static_cast<TCaixaCores*>(caixas_[i])->Selecionada(); break;
            case TipoCaixa::Tempo:
                // The masked text with '_' in the empty positions.
                v[i].texto = static_cast<QLineEdit*>(caixas_[i])->displayText().toStdString();
                break;
            default: v[i].texto = static_cast<QLineEdit*>(caixas_[i])->text().toStdString(); break;
        }
    }
    return v;
}

}  // namespace qzt

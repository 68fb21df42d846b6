#pragma once
// The application's pictures, drawn for this project as SVG files compiled
// into the program (":/imagens/<nome>.svg").
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace qzt {

// `nome` ("splash", "sair", ...) rendered at `tamanho` pixels.
QPixmap Imagem(const QString& nome, QSize tamanho);

// An icon of `nome` at the toolbar's 32 by 32 pixels.
QIcon Icone(const QString& nome);

}  // namespace qzt

/*
 * Checks the about dialog: its title, version and help labels, that the description names the
 * extra features, that no label shows "example" and there is no author label, its minimum size,
 * and that OK hides it with an accepted result. Abridor is registered as the handler for file URLs
 * before the README label is clicked, so the click reaches it instead of the desktop. The handler
 * is removed before OK is pressed.
 */
#include "apoio.h"
#include "base/arquivos.h"
#include "janelas/frmsobre.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

namespace qzt {
namespace {

using namespace teste;

// Stands in for the desktop's application for files.
class Abridor : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abertos;
public slots:
    // QDesktopServices invokes this by the name passed to setUrlHandler, so it must stay a slot
    // taking a const QUrl&.
    void Abrir(const QUrl& url) { abertos << url; }
};

// The product's own facts, no placeholder people or addresses, and the help
// link opening the README beside the executable.
TEST(DialogoSobre, FatosDoProdutoAjudaAbreOLeiaMeEOKFecha) {
    Abridor abridor;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &abridor, "Abrir");
    TFrmSobre d;
    Abrir(&d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("QZT Solver v2.0 - Sobre"));
    EXPECT_EQ(Filho<QLabel>(&d, "LblTitulo")->text(), QStringLiteral("QZT Solver"));
    EXPECT_EQ(Filho<QLabel>(&d, "LblVersao")->text(), QStringLiteral("Versão 2.0 (Escala diária e mensal)"));
    EXPECT_EQ(Filho<QLabel>(&d, "LblAjuda")->text(), QStringLiteral("Ajuda:"));
    // What the product does beyond the annealing is named.
    const QString descricao = Filho<QLabel>(&d, "LblDescricao")->text();
    // Each phrase is checked on its own, and streaming c names whichever one is missing.
    for (const char* c : {"método exato", "GTFS", "CSV", "Excel", "PNG", "SVG", "PDF"}) {
        EXPECT_TRUE(descricao.contains(QString::fromUtf8(c))) << c;
    }
    for (QLabel* l : d.findChildren<QLabel*>()) {
        EXPECT_FALSE(l->text().contains(QStringLiteral("example"))) << l->objectName().toStdString();
    }
    // findChild searches all descendants, so null means no label anywhere in the dialog has this
    // name.
    EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("LblAutor")), nullptr);
    EXPECT_GE(d.width(), 298);
    EXPECT_GE(d.height(), 342);

    auto* leia = Filho<QLabel>(&d, "LblLeiaMe");
    EXPECT_EQ(leia->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(leia, Qt::LeftButton);
    EXPECT_EQ(abridor.abertos,
              QList<QUrl>({QUrl::fromLocalFile(QString::fromStdString((PastaBase() / "README.md").string()))}));
    // Opening the README leaves the dialog open.
    EXPECT_TRUE(d.isVisible());
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));

    Clicar(Filho<QPushButton>(&d, "BBtnOK"));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace qzt

#include "teste_frmsobre.moc"

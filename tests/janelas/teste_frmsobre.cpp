#include "apoio.h"
#include "janelas/frmsobre.h"

#include <QDesktopServices>
#include <QPushButton>
#include <QUrl>

namespace qzt {
namespace {

using namespace teste;

// Stands in for the browser.
class Navegador : public QObject {
    Q_OBJECT
public:
    QList<QUrl> abertos;
public slots:
    void Abrir(const QUrl& url) { abertos << url; }
};

TEST(DialogoSobre, LinksAbremOEnderecoNoNavegadorEOKFecha) {
    Navegador navegador;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &navegador, "Abrir");
    TFrmSobre d;
    Abrir(&d);
    EXPECT_EQ(d.windowTitle(), QStringLiteral("QZT Solver v2.0 - Sobre"));
    EXPECT_EQ(Filho<QLabel>(&d, "LblTitulo")->text(), QStringLiteral("QZT Solver"));
    EXPECT_EQ(Filho<QLabel>(&d, "LblVersao")->text(), QStringLiteral("Versão 2.0 (Escala diária e mensal)"));
    EXPECT_EQ(Filho<QLabel>(&d, "LblAutor")->text(), QStringLiteral("Autor:"));
    EXPECT_EQ(Filho<QLabel>(&d, "LblOrientador")->text(), QStringLiteral("Orientador:"));
    EXPECT_EQ(Filho<QLabel>(&d, "LblContato")->text(), QStringLiteral("Contato:"));
    EXPECT_GE(d.width(), 298);
    EXPECT_GE(d.height(), 342);

    auto* pag = Filho<QLabel>(&d, "LblPag");
    auto* site = Filho<QLabel>(&d, "LblSite");
    EXPECT_EQ(pag->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(pag, Qt::LeftButton);
    QTest::mouseClick(site, Qt::LeftButton);
    EXPECT_EQ(navegador.abertos, QList<QUrl>({QUrl(QStringLiteral("http://") + pag->text()),
                                              QUrl(QStringLiteral("http://") + site->text())}));
    EXPECT_TRUE(d.isVisible());
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

    Clicar(Filho<QPushButton>(&d, "BBtnOK"));
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace qzt

#include "teste_frmsobre.moc"

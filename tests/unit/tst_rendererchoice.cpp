#include "app/rendererchoice.h"

#include <QTest>

using lorvane::Renderer;

Q_DECLARE_METATYPE(Renderer)

class RendererChoiceTest : public QObject
{
    Q_OBJECT

private slots:
    void choose_data()
    {
        QTest::addColumn<QString>("forced");
        QTest::addColumn<bool>("renderNode");
        QTest::addColumn<bool>("mesaSoftware");
        QTest::addColumn<Renderer>("renderer");
        QTest::addColumn<QString>("reasonHas");

        QTest::newRow("GPU") << "" << true << false << Renderer::OpenGL << "render node";
        QTest::newRow("no GPU") << "" << false << false << Renderer::Software << "no GPU";
        QTest::newRow("GPU, Mesa told to draw in software") << "" << true << true << Renderer::Software << "software rasteriser";
        QTest::newRow("forced software on a GPU") << "software" << true << false << Renderer::Software << "LORVANE_RENDERER";
        QTest::newRow("forced opengl without GPU") << "opengl" << false << true << Renderer::OpenGL << "LORVANE_RENDERER";
        QTest::newRow("unknown value is no choice") << "vulkan" << false << false << Renderer::Software << "vulkan";
        QTest::newRow("case counts") << "OpenGL" << false << false << Renderer::Software << "neither";
    }

    void choose()
    {
        QFETCH(QString, forced);
        QFETCH(bool, renderNode);
        QFETCH(bool, mesaSoftware);
        QFETCH(Renderer, renderer);
        QFETCH(QString, reasonHas);
        const lorvane::RendererChoice choice = lorvane::chooseRenderer({forced, renderNode, mesaSoftware});
        QCOMPARE(choice.renderer, renderer);
        QVERIFY2(choice.reason.contains(reasonHas), qPrintable(choice.reason));
    }
};

QTEST_APPLESS_MAIN(RendererChoiceTest)
#include "tst_rendererchoice.moc"

#include "browser/PageComposition.h"

#include <QApplication>
#include <QOpenGLWidget>
#include <QQuickWindow>
#include <QTest>
#include <QWidget>

using browser::PageRenderer;

Q_DECLARE_METATYPE(PageRenderer)

class PageCompositionTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // GL_RENDERER strings as the drivers give them.
    void rendererByName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<PageRenderer>("expected");
        const auto row = [](const char* title, const char* name, PageRenderer expected) {
            QTest::newRow(title) << QString::fromLatin1(name) << expected;
        };
        row("Mesa llvmpipe (Xvfb, virtual machines)", "llvmpipe (LLVM 15.0.6, 256 bits)",
            PageRenderer::Software);
        row("Mesa softpipe", "softpipe", PageRenderer::Software);
        row("Mesa swrast", "Software Rasterizer", PageRenderer::Software);
        row("SwiftShader", "Google SwiftShader", PageRenderer::Software);
        row("no OpenGL at all", "", PageRenderer::Software);
        row("Intel through Mesa", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", PageRenderer::OpenGl);
        row("AMD through Mesa", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)",
            PageRenderer::OpenGl);
        row("NVIDIA", "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", PageRenderer::OpenGl);
        row("a virtual machine's passed-through GPU", "virgl (Intel(R) Iris(R) Xe Graphics)",
            PageRenderer::OpenGl);
    }
    void rendererByName() {
        QFETCH(QString, name);
        QFETCH(PageRenderer, expected);
        QCOMPARE(browser::pageRendererFor(name), expected);
    }

    // Xvfb offers OpenGL only through Mesa's rasteriser: the probe must read its name, not
    // give up, and the pages are then composed in software with no GL widget in the window.
    void onTheVirtualDisplayPagesAreComposedInSoftware() {
        const QString renderer = browser::openGlRendererName();
        QVERIFY2(!renderer.isEmpty(), "no OpenGL renderer read from the display");
        QCOMPARE(browser::pageRendererFor(renderer), PageRenderer::Software);
        QCOMPARE(browser::choosePageRenderer(), PageRenderer::Software);
        QCOMPARE(QQuickWindow::sceneGraphBackend(), QStringLiteral("software"));
        QWidget window;
        browser::prepareWindowForPages(window);
        QVERIFY(!window.findChild<QOpenGLWidget*>());
    }

    // Where pages go through OpenGL, the window is GL-backed before it first shows.
    void throughOpenGlTheWindowIsReadiedForIt() {
        QQuickWindow::setSceneGraphBackend(QString());
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
        QWidget window;
        browser::prepareWindowForPages(window);
        QVERIFY(window.findChild<QOpenGLWidget*>());
    }
};

QTEST_MAIN(PageCompositionTest)
#include "PageCompositionTest.moc"

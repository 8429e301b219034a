/*
 * Picks how web pages are composed: a throwaway OpenGL context reports the GL_RENDERER name, and
 * an empty name or one naming a known software rasteriser switches Qt Quick to its software
 * backend, unless the user set a backend in the environment. prepareWindowForPages reads the
 * backend in force, so choosePageRenderer must run before it.
 */
#include "browser/PageComposition.h"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLWidget>
#include <QQuickWindow>
#include <QSGRendererInterface>

namespace browser {

namespace {

// Mesa's rasterisers (llvmpipe, softpipe, and swrast, which names itself "Software
// Rasterizer") and Google's SwiftShader.
constexpr QStringView kSoftwareRenderers[] = {u"llvmpipe", u"softpipe", u"software rasterizer",
                                              u"swiftshader"};

bool userNamedRenderer() {
    return !qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND") ||
           !qEnvironmentVariableIsEmpty("QSG_RHI_BACKEND");
}

// Qt Quick's graphics API says nothing of its software renderer, which is a backend of its own.
bool composedInSoftware() {
    // An empty backend name falls back to the environment variable, so a user's
    // QT_QUICK_BACKEND=software still counts.
    const QString backend = QQuickWindow::sceneGraphBackend();
    return (backend.isEmpty() ? qEnvironmentVariable("QT_QUICK_BACKEND") : backend) ==
           u"software";
}

} // namespace

PageRenderer pageRendererFor(QStringView openGlRenderer) {
    if (openGlRenderer.trimmed().isEmpty())
        return PageRenderer::Software;
    // Case-insensitive substring match: "llvmpipe (LLVM, 256 bits)" contains "llvmpipe" and gives
    // Software.
    for (const QStringView software : kSoftwareRenderers) {
        if (openGlRenderer.contains(software, Qt::CaseInsensitive))
            return PageRenderer::Software;
    }
    return PageRenderer::OpenGl;
}

QString openGlRendererName() {
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    // Either failure gives an empty name, which pageRendererFor treats as Software.
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto* name =
        reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    QString renderer = name ? QString::fromLatin1(name) : QString();
    context.doneCurrent();
    return renderer;
}

PageRenderer choosePageRenderer() {
    if (!userNamedRenderer() && pageRendererFor(openGlRendererName()) == PageRenderer::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // Reports the backend actually in force, so a user-named backend other than software gives
    // OpenGl.
    return composedInSoftware() ? PageRenderer::Software : PageRenderer::OpenGl;
}

void prepareWindowForPages(QWidget& window) {
    if (composedInSoftware())
        return;
    auto* surfaceAnchor = new QOpenGLWidget(&window);
    surfaceAnchor->setObjectName(QStringLiteral("BrowserSurfaceAnchor"));
    surfaceAnchor->setFixedSize(0, 0);
    surfaceAnchor->hide();
}

} // namespace browser

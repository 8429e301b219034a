#pragma once

#include <QString>
#include <QStringView>

class QWidget;

namespace browser {

// How the engine's pictures of a page are composed into the window. Through OpenGL, a window
// that holds a web view is composed as a whole, controls and all, for every picture the engine
// draws; on a machine whose OpenGL runs on the processor (no GPU: a virtual machine, a remote
// desktop, Xvfb) that costs more than drawing the picture itself, and Qt Quick's software
// renderer puts only the page's changed part on the screen instead.
enum class PageRenderer { OpenGl, Software };

// The renderer for an OpenGL implementation named by its GL_RENDERER string; an empty name
// stands for OpenGL that could not be used at all.
PageRenderer pageRendererFor(QStringView openGlRenderer);

// Names the OpenGL implementation the display offers, from a context of its own; empty when
// none can be made current. Needs the application object.
QString openGlRendererName();

// Chooses the renderer for every web view from the display's OpenGL and sets it, unless the
// user named one (QT_QUICK_BACKEND or QSG_RHI_BACKEND). Call after the application object
// exists and before the first web view; returns the renderer in force.
PageRenderer choosePageRenderer();

// Readies a window for the web views it will hold: where they are composed through OpenGL,
// Qt would otherwise destroy and re-create the window's native window when the first view
// arrives (the window would vanish and come back a second after start), so an empty GL widget
// makes it GL-backed from the start.
void prepareWindowForPages(QWidget& window);

} // namespace browser

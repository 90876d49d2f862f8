// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window/scene_renderer.hpp"

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <cstring>

namespace cantiva {

namespace {

// The OpenGL renderer's name, or empty where there is no OpenGL.
QByteArray openGlRenderer() {
    // A context can only be made current on a surface, and no window exists yet. Declared first,
    // the surface outlives the context.
    QOffscreenSurface surface;
    surface.create();
    QOpenGLContext context;
    if (!context.create() || !context.makeCurrent(&surface))
        return {};
    const auto* name = reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    // Copies the name while the context is still current, as the string belongs to OpenGL.
    QByteArray out(name ? name : "");
    context.doneCurrent();
    return out;
}

// Matches part of the name, since drivers add details around it. An empty name matches nothing, so
// without OpenGL Qt's own choice stands.
bool drawnInSoftware(const QByteArray& renderer) {
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
        if (renderer.contains(cpu))
            return true;
    return false;
}

} // namespace

void chooseSceneRenderer() {
    if (qEnvironmentVariableIsSet("QT_QUICK_BACKEND") || qEnvironmentVariableIsSet("QSG_RHI_BACKEND"))
        return;
    if (drawnInSoftware(openGlRenderer()))
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
}

} // namespace cantiva

// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which renderer draws the windows. Qt Quick draws with the GPU through OpenGL; where OpenGL is
// itself drawn by the CPU (Mesa's llvmpipe or softpipe: virtual machines, virtual and some remote
// displays), every frame would repaint the whole window in software. There Qt Quick's own software
// renderer is used instead: it repaints only what changed, starts sooner and holds less memory.
#pragma once

namespace cantiva {

// Call after the QGuiApplication is made and before the first window. Leaves a choice made with
// QT_QUICK_BACKEND or QSG_RHI_BACKEND alone.
void chooseSceneRenderer();

} // namespace cantiva

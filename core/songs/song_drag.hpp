// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// How a song drag moves the list under it: held near an edge of the list's window it scrolls the
// list, so that every song can be reached, and the dragged song's item is kept however far the
// list scrolls from it (the item holds the pointer and the picture).
#pragma once

namespace cantiva::songs {

// A vertical scroll view as it stands, in its own terms (those of a Qt Quick Flickable).
struct ScrollView {
    double contentY = 0;
    double originY = 0;
    double contentHeight = 0;
    double topMargin = 0;
    double bottomMargin = 0;
    double height = 0; // of the window
};

// Within this distance of the window's top or bottom edge a held drag scrolls the view.
inline constexpr double kEdgeScrollZone = 48;
// How far one tick scrolls with the pointer on the edge or beyond it; less the farther inside.
inline constexpr double kEdgeScrollStep = 16;

// The view's contentY after one tick of a drag held at `pointerY` (window coordinates): toward the
// nearer edge, never past either end of the content; away from the edges, where it is.
double edgeScrolled(const ScrollView& view, double pointerY);

// The view's cache reach (how far beyond its window it keeps items) that keeps the item whose top
// is at `itemY` (window coordinates): `cacheBuffer`, or more once the item is farther away.
int cacheBufferKeeping(int cacheBuffer, double itemY, double viewHeight);

} // namespace cantiva::songs

// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The editor's views alone on a window (editor_harness.qml) over a state owner, searched by
// objectName, with helpers to click them; and the one-song library the editor tests start from.
#pragma once

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

#include "app/board/lyrics_board.hpp"
#include "app/state/app_state.hpp"
#include "support/eventually.hpp"
#include "support/lyrics_board_probe.hpp"
#include "support/object_names.hpp"
#include "tests/shared/library_fixture.hpp"

namespace cantiva::testing {

struct Harness : WindowItems {
    explicit Harness(AppState& state) {
        AppState::setInstance(&state);
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        engine.load(QUrl::fromLocalFile(QStringLiteral(CANTIVA_TEST_DIR "/editor_harness.qml")));
        window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
        if (!window)
            ADD_FAILURE() << "the harness window did not load";
        else if (!QTest::qWaitForWindowExposed(window))
            ADD_FAILURE() << "the harness window was not exposed";
        board = find<LyricsBoard>(QStringLiteral("lyrics-board"));
    }

    // Window position of the centre of a cell, and its window rect.
    QRectF cellInWindow(const QString& key) const { return board->mapRectToScene(probe().cellRect(key)); }
    QPoint cellCentre(const QString& key) const { return cellInWindow(key).center().toPoint(); }
    // Lets the window lay out and draw one frame, so positioners have placed what just appeared.
    void settle() const {
        QSignalSpy frame(window, &QQuickWindow::frameSwapped);
        window->update();
        ASSERT_EVENTUALLY(!frame.isEmpty());
    }
    void click(QQuickItem* item) const {
        ASSERT_TRUE(item);
        settle();
        QTest::mouseClick(window, Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }

    QQmlApplicationEngine engine;
    LyricsBoard* board = nullptr;
    LyricsBoardProbe probe() const { return {*board}; }
};

} // namespace cantiva::testing

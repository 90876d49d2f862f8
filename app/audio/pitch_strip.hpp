// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sung pitch drawn over a grid of notes (C2 to C6). Live, while a take is recorded: the last
// seconds run in from the right as the voice comes, with the nearest note's name and how far off
// it is in cents. For a take: its whole curve against its time, the lyric lines' starts as
// markers, the playing position, and a click plays from there. Off-key stretches stand out:
// flat in red, sharp in amber.
#pragma once

#include <QImage>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>
#include <vector>

#include "app/audio/live_pitch.hpp"

namespace cantiva {

class PitchStrip : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool live READ live WRITE setLive NOTIFY liveChanged)
    Q_PROPERTY(int positionMs READ positionMs WRITE setPositionMs NOTIFY positionMsChanged)
    // The pitch heard last (live) or under the playing position (a take): "A4", "" for none.
    Q_PROPERTY(QString noteName READ noteName NOTIFY noteChanged)
    Q_PROPERTY(int cents READ cents NOTIFY noteChanged)
    Q_PROPERTY(QString noteText READ noteText NOTIFY noteChanged)
    // Points drawn now (for the tests: what the singer sees).
    Q_PROPERTY(int pointCount READ pointCount NOTIFY pointsChanged)

public:
    explicit PitchStrip(QQuickItem* parent = nullptr);

    bool live() const { return live_; }
    void setLive(bool live);
    int positionMs() const { return positionMs_; }
    void setPositionMs(int ms);
    QString noteName() const { return noteName_; }
    int cents() const { return cents_; }
    QString noteText() const;
    int pointCount() const;

    void paint(QPainter* painter) override;

    // The seconds the live strip shows.
    static constexpr int kLiveSpanMs = 5000;

signals:
    void liveChanged();
    void positionMsChanged();
    void noteChanged();
    void pointsChanged();
    void seekRequested(int ms);

protected:
    void componentComplete() override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void pollLive();
    void takeCurveChanged();
    void setNote(float hz);
    void paintGrid(QPainter* painter) const;
    double yOfMidi(double midi) const;
    double xOfMs(std::int64_t ms) const;

    bool live_ = false;
    int positionMs_ = 0;
    QTimer poller_;
    std::vector<SungPitch> livePoints_; // the live span's
    QString noteName_;
    int cents_ = 0;
    QImage grid_; // the notes' lines and names at the strip's size
};

} // namespace cantiva

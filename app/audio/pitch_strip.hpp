// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The sung pitch drawn over a grid of notes (C2 to C6). Live, while a take is recorded: the last
// seconds run in from the right as the voice comes, with the nearest note's name and how far off
// it is in cents. For a take: its whole curve against its time, the lyric lines' starts as
// markers, the playing position, and a click plays from there. Off-key stretches stand out:
// flat in red, sharp in amber.
#pragma once

#include <QColor>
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
    // The colour of that note's name: in tune, flat or sharp.
    Q_PROPERTY(QColor noteColor READ noteColor NOTIFY noteChanged)
    // The look, from the practice theme.
    Q_PROPERTY(QColor backgroundColor MEMBER background_ NOTIFY appearanceChanged)
    Q_PROPERTY(QColor lineColor MEMBER line_ NOTIFY appearanceChanged)
    Q_PROPERTY(QColor octaveLineColor MEMBER octaveLine_ NOTIFY appearanceChanged)
    Q_PROPERTY(QColor labelColor MEMBER label_ NOTIFY appearanceChanged)
    Q_PROPERTY(QColor inTuneColor MEMBER inTune_ NOTIFY appearanceChanged)
    Q_PROPERTY(QColor flatColor MEMBER flat_ NOTIFY appearanceChanged)
    Q_PROPERTY(QColor sharpColor MEMBER sharp_ NOTIFY appearanceChanged)
    Q_PROPERTY(QColor markerColor MEMBER marker_ NOTIFY appearanceChanged)
    Q_PROPERTY(QColor playheadColor MEMBER playhead_ NOTIFY appearanceChanged)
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
    QColor noteColor() const { return colourOfCents(cents_); }
    int pointCount() const;

    void paint(QPainter* painter) override;

    // The seconds the live strip shows.
    static constexpr int kLiveSpanMs = 5000;

signals:
    void liveChanged();
    void positionMsChanged();
    void noteChanged();
    void appearanceChanged();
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
    QColor colourOfCents(double cents) const;
    double yOfMidi(double midi) const;
    double xOfMs(std::int64_t ms) const;

    bool live_ = false;
    int positionMs_ = 0;
    QTimer poller_;
    std::vector<SungPitch> livePoints_; // the live span's
    QString noteName_;
    int cents_ = 0;
    QImage grid_; // the notes' lines and names at the strip's size and colours
    QColor background_;
    QColor line_;
    QColor octaveLine_;
    QColor label_;
    QColor inTune_;
    QColor flat_;
    QColor sharp_;
    QColor marker_;
    QColor playhead_;
};

} // namespace cantiva

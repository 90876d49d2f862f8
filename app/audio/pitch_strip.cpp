// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/audio/pitch_strip.hpp"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

#include "app/audio/takes_controller.hpp"
#include "core/pitch/note_name.hpp"

namespace cantiva {

namespace {
// Within this many cents of a note is in tune.
constexpr double kInTuneCents = 20.0;
// A gap longer than this in the curve is a pause, not a line.
constexpr std::int64_t kGapMs = 80;
constexpr double kLabelWidth = 34.0;

} // namespace

PitchStrip::PitchStrip(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAcceptedMouseButtons(Qt::LeftButton);
    setAntialiasing(true);
    // Opaque: nothing under it is drawn again when the live pitch repaints it 60 times a second.
    setOpaquePainting(true);
    // A frame's worth: the voice reaches the screen within the next one.
    poller_.setInterval(8);
    poller_.setTimerType(Qt::PreciseTimer);
    connect(&poller_, &QTimer::timeout, this, &PitchStrip::pollLive);
    connect(this, &PitchStrip::appearanceChanged, this, [this] {
        grid_ = {};
        update();
    });
}

QColor PitchStrip::colourOfCents(double cents) const {
    return cents < -kInTuneCents ? flat_ : cents > kInTuneCents ? sharp_ : inTune_;
}

void PitchStrip::componentComplete() {
    QQuickPaintedItem::componentComplete();
    // The controller exists by now: the strip's bindings name it.
    TakesController* takes = TakesController::instance();
    if (!takes)
        return;
    connect(takes, &TakesController::curveChanged, this, &PitchStrip::takeCurveChanged);
    connect(takes, &TakesController::recordingChanged, this, [this, takes] {
        if (takes->recording()) {
            livePoints_.clear();
            setNote(0);
            emit pointsChanged();
            update();
        }
    });
}

void PitchStrip::setLive(bool live) {
    if (live == live_)
        return;
    live_ = live;
    if (live_)
        poller_.start();
    else
        poller_.stop();
    setNote(0);
    emit liveChanged();
    emit pointsChanged();
    update();
}

void PitchStrip::setPositionMs(int ms) {
    if (ms == positionMs_)
        return;
    positionMs_ = ms;
    emit positionMsChanged();
    if (!live_) {
        // The note under the playhead.
        const auto* takes = TakesController::instance();
        float hz = 0;
        if (takes) {
            const auto& curve = takes->selectedCurve();
            auto at = std::lower_bound(curve.begin(), curve.end(), ms,
                                       [](const SungPitch& p, int t) { return p.ms < t; });
            if (at != curve.end() && at->ms - ms < kGapMs)
                hz = at->hz;
        }
        setNote(hz);
        update();
    }
}

void PitchStrip::takeCurveChanged() {
    if (!live_) {
        emit pointsChanged();
        update();
    }
}

int PitchStrip::pointCount() const {
    if (live_)
        return static_cast<int>(livePoints_.size());
    const auto* takes = TakesController::instance();
    return takes ? static_cast<int>(takes->selectedCurve().size()) : 0;
}

QString PitchStrip::noteText() const {
    if (noteName_.isEmpty())
        return {};
    return noteName_ + QStringLiteral(" %1%2 音分")
                           .arg(cents_ >= 0 ? QStringLiteral("+") : QStringLiteral("−"))
                           .arg(std::abs(cents_));
}

void PitchStrip::setNote(float hz) {
    QString name;
    int cents = 0;
    if (hz > 0) {
        const pitch::NearestNote note = pitch::nearestNote(hz);
        name = QString::fromStdString(note.name);
        cents = static_cast<int>(std::lround(note.cents));
    }
    if (name == noteName_ && cents == cents_)
        return;
    noteName_ = name;
    cents_ = cents;
    emit noteChanged();
}

void PitchStrip::pollLive() {
    TakesController* takes = TakesController::instance();
    if (!takes)
        return;
    const std::size_t before = livePoints_.size();
    takes->livePitch().drain(livePoints_);
    if (livePoints_.size() == before)
        return;
    setNote(livePoints_.back().hz);
    const std::int64_t from = livePoints_.back().ms - kLiveSpanMs;
    const auto keep = std::find_if(livePoints_.begin(), livePoints_.end(),
                                   [from](const SungPitch& p) { return p.ms >= from; });
    livePoints_.erase(livePoints_.begin(), keep);
    emit pointsChanged();
    update();
}

double PitchStrip::yOfMidi(double midi) const {
    const double low = pitch::kPitchGridLowMidi - 0.5;
    const double high = pitch::kPitchGridHighMidi + 0.5;
    return height() - (midi - low) / (high - low) * height();
}

double PitchStrip::xOfMs(std::int64_t ms) const {
    const double width = std::max(1.0, this->width() - kLabelWidth);
    if (live_) {
        const std::int64_t end = livePoints_.empty() ? 0 : livePoints_.back().ms;
        return kLabelWidth + width - static_cast<double>(end - ms) / kLiveSpanMs * width;
    }
    const auto* takes = TakesController::instance();
    const double length = takes ? std::max(1, takes->selectedDurationMs()) : 1;
    return kLabelWidth + static_cast<double>(ms) / length * width;
}

void PitchStrip::paintGrid(QPainter* painter) const {
    painter->fillRect(QRectF(0, 0, width(), height()), background_);
    QFont font = painter->font();
    font.setPixelSize(10);
    painter->setFont(font);
    for (int midi = pitch::kPitchGridLowMidi; midi <= pitch::kPitchGridHighMidi; ++midi) {
        const bool octave = midi % 12 == 0;
        // The white keys' lines only: every semitone would be a grey wash at this height.
        if (pitch::noteName(midi).find("♯") != std::string::npos)
            continue;
        const double y = yOfMidi(midi);
        painter->setPen(QPen(octave ? octaveLine_ : line_, 1));
        painter->drawLine(QPointF(kLabelWidth, y), QPointF(width(), y));
        if (octave) {
            painter->setPen(label_);
            painter->drawText(QRectF(0, y - 7, kLabelWidth - 4, 14), Qt::AlignRight | Qt::AlignVCenter,
                              QString::fromStdString(pitch::noteName(midi)));
        }
    }
}

void PitchStrip::paint(QPainter* painter) {
    // The grid is drawn once per size: only the curve changes from frame to frame.
    const QSize size(static_cast<int>(std::ceil(width())), static_cast<int>(std::ceil(height())));
    if (grid_.size() != size) {
        grid_ = QImage(size, QImage::Format_RGB32);
        QPainter gridPainter(&grid_);
        gridPainter.setRenderHint(QPainter::Antialiasing);
        paintGrid(&gridPainter);
    }
    painter->drawImage(0, 0, grid_);
    const TakesController* takes = TakesController::instance();
    if (!live_ && takes) {
        painter->setPen(QPen(marker_, 1, Qt::DashLine));
        for (std::int64_t ms : takes->selectedLineMarks())
            painter->drawLine(QPointF(xOfMs(ms), 0), QPointF(xOfMs(ms), height()));
    }
    const std::vector<SungPitch>& points = live_ || !takes ? livePoints_ : takes->selectedCurve();
    const double low = pitch::kPitchGridLowMidi - 0.5;
    const double high = pitch::kPitchGridHighMidi + 0.5;
    // Points closer than a pixel apart are drawn as one (the live tracker gives one every 2 ms).
    const SungPitch* last = nullptr;
    double lastX = 0;
    std::int64_t previousMs = 0; // of the voiced point before, drawn or not
    for (const SungPitch& b : points) {
        if (b.hz <= 0 || (last && b.ms - previousMs > kGapMs)) {
            last = nullptr;
            if (b.hz <= 0)
                continue;
        }
        previousMs = b.ms;
        const double x = xOfMs(b.ms);
        if (last && x - lastX < 1.0 && &b != &points.back())
            continue;
        if (last) {
            const double ma = std::clamp(pitch::midiOfHz(last->hz), low, high);
            const double mb = std::clamp(pitch::midiOfHz(b.hz), low, high);
            painter->setPen(
                QPen(colourOfCents(pitch::nearestNote(b.hz).cents), 2.0, Qt::SolidLine, Qt::RoundCap));
            painter->drawLine(QPointF(lastX, yOfMidi(ma)), QPointF(x, yOfMidi(mb)));
        }
        last = &b;
        lastX = x;
    }
    if (!live_) {
        painter->setPen(QPen(playhead_, 1.5));
        const double x = xOfMs(positionMs_);
        painter->drawLine(QPointF(x, 0), QPointF(x, height()));
    }
}

void PitchStrip::mousePressEvent(QMouseEvent* event) {
    const auto* takes = TakesController::instance();
    if (live_ || !takes || takes->selectedDurationMs() <= 0) {
        event->ignore();
        return;
    }
    const double width = std::max(1.0, this->width() - kLabelWidth);
    const double share = std::clamp((event->position().x() - kLabelWidth) / width, 0.0, 1.0);
    emit seekRequested(static_cast<int>(share * takes->selectedDurationMs()));
    event->accept();
}

} // namespace cantiva

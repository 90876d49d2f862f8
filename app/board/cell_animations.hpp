// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The hover and selected transitions of the board's cells (0.14 s, CSS `ease`). Each running
// transition is a QVariantAnimation that exists only while it runs, so a still board has no
// animation and no timer.
#pragma once

#include <QObject>
#include <cstddef>
#include <unordered_map>
#include <vector>

class QVariantAnimation;

namespace cantiva {

class CellAnimations : public QObject {
    Q_OBJECT

public:
    enum class Look { Hover, Selected };

    explicit CellAnimations(QObject* parent = nullptr);
    ~CellAnimations() override;

    // Moves one look of a cell towards target (0 or 1); `resting` is its value when no
    // transition of it runs.
    void setTarget(std::size_t cell, Look look, double target, double resting);
    // The current value of a look: the running transition's, else `resting`.
    double value(std::size_t cell, Look look, double resting) const;
    // Cells with a running transition.
    std::vector<std::size_t> moving() const;
    bool running() const { return !running_.empty(); }
    void clear();

signals:
    void cellChanged(std::size_t cell);

private:
    struct Key {
        std::size_t cell;
        Look look;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const { return k.cell * 2 + (k.look == Look::Hover ? 0 : 1); }
    };
    std::unordered_map<Key, QVariantAnimation*, KeyHash> running_;
};

} // namespace cantiva

// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Items that keep some presses to themselves (a menu's shield, the board's characters) sign up with
// their window's registry, so the press observer asks them instead of searching the item tree.
#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <vector>

class QQuickItem;
class QQuickWindow;

namespace cantiva {

// True when the item and every item above it are visible.
bool effectivelyVisible(const QQuickItem* item);

class PressTarget {
public:
    enum class Kind {
        Shield,        // keeps the song menu open
        BoardCharacter // a character cell or space of the lyrics board (keeps it open too)
    };
    virtual ~PressTarget() = default;
    virtual Kind pressKind() const = 0;
    // True when a press at this window position is the target's (visibility is checked by the caller).
    virtual bool holdsPress(QPointF scenePos) const = 0;
    virtual const QQuickItem* pressItem() const = 0;
};

class PressTargets : public QObject {
    Q_OBJECT

public:
    // The window's registry, made on first use; it goes with the window.
    static PressTargets* of(QQuickWindow* window);

    // True when a visible target of one of the kinds holds the press.
    bool holds(QPointF scenePos, bool shieldsCount) const;

private:
    explicit PressTargets(QQuickWindow* window);
    friend class PressTargetRegistration;
    std::vector<PressTarget*> targets_;
};

// Keeps one target signed up with the registry of the window its item is in.
class PressTargetRegistration {
public:
    explicit PressTargetRegistration(PressTarget* target) : target_(target) {}
    ~PressTargetRegistration() { moveTo(nullptr); }
    PressTargetRegistration(const PressTargetRegistration&) = delete;
    PressTargetRegistration& operator=(const PressTargetRegistration&) = delete;
    // Call when the item's window changes.
    void moveTo(QQuickWindow* window);

private:
    PressTarget* target_;
    QPointer<PressTargets> registry_;
};

} // namespace cantiva

// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The lyrics board's characters and spaces keep some presses from their usual effect (a press on
// them neither closes a song's menu nor takes the focus from a text field). The board signs up
// with its window's registry, so that whoever sees a press asks it instead of searching the items.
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
    virtual ~PressTarget() = default;
    // True when a press at this window position is the target's (visibility is checked by the caller).
    virtual bool holdsPress(QPointF scenePos) const = 0;
    virtual const QQuickItem* pressItem() const = 0;
};

class PressTargets : public QObject {
    Q_OBJECT

public:
    // The window's registry, made on first use; it goes with the window.
    static PressTargets* of(QQuickWindow* window);
    // True when the press lands on a character cell or space of a board shown in the window.
    static bool onBoardCharacter(QQuickWindow* window, QPointF scenePos);

    bool holds(QPointF scenePos) const;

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

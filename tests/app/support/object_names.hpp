// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding QML items by objectName: the searches of the UI tests, over any item's subtree or over
// a loaded window's content (which holds its popups and overlays too).
#pragma once

#include <QList>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <algorithm>

namespace cantiva::testing {

namespace detail {
inline void collectByName(QQuickItem* item, const QString& name, QList<QQuickItem*>& out) {
    if (item->objectName() == name)
        out << item;
    for (QQuickItem* child : item->childItems())
        collectByName(child, name, out);
}
} // namespace detail

// Every item of that name in `root`'s subtree, `root` included, in tree order (parents first).
inline QList<QQuickItem*> findAllByName(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> out;
    if (root)
        detail::collectByName(root, name, out);
    return out;
}

// The first of them, shown or not; nullptr when there is none.
inline QQuickItem* findByName(QQuickItem* root, const QString& name) {
    return findAllByName(root, name).value(0, nullptr);
}

// The first of that name strictly below `root`: `root` itself never counts.
inline QQuickItem* findBelowByName(QQuickItem* root, const QString& name) {
    if (!root)
        return nullptr;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findByName(child, name))
            return found;
    return nullptr;
}

// The shown ones (isVisible, which also asks the parents), in tree order.
inline QList<QQuickItem*> findAllShownByName(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> out = findAllByName(root, name);
    out.removeIf([](QQuickItem* item) { return !item->isVisible(); });
    return out;
}

// The first shown one in tree order, or nullptr.
inline QQuickItem* findShownByName(QQuickItem* root, const QString& name) {
    return findAllShownByName(root, name).value(0, nullptr);
}

// The last shown one in tree order, or nullptr: the one a popup opened last puts on top.
inline QQuickItem* findLastShownByName(QQuickItem* root, const QString& name) {
    const QList<QQuickItem*> shown = findAllShownByName(root, name);
    return shown.isEmpty() ? nullptr : shown.back();
}

// The first shown one whose `text` property reads `text`, or nullptr: one button of a row of
// buttons that share a name.
inline QQuickItem* findShownByText(QQuickItem* root, const QString& name, const QString& text) {
    for (QQuickItem* item : findAllShownByName(root, name))
        if (item->property("text").toString() == text)
            return item;
    return nullptr;
}

// The shown ones ordered by where their top edge lies in the window, top first.
inline QList<QQuickItem*> shownTopToBottomByName(QQuickItem* root, const QString& name) {
    QList<QQuickItem*> out = findAllShownByName(root, name);
    std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) {
        return a->mapToScene({0, 0}).y() < b->mapToScene({0, 0}).y();
    });
    return out;
}

// The searches above over a window's content, for the fixtures that load one.
struct WindowItems {
    QQuickWindow* window = nullptr;

    QQuickItem* content() const { return window ? window->contentItem() : nullptr; }
    template <typename T = QQuickItem> T* find(const QString& name) const {
        return qobject_cast<T*>(findByName(content(), name));
    }
    QList<QQuickItem*> findAll(const QString& name) const { return findAllByName(content(), name); }
    QQuickItem* findShown(const QString& name) const { return findShownByName(content(), name); }
    QList<QQuickItem*> findAllShown(const QString& name) const { return findAllShownByName(content(), name); }
    QQuickItem* findLastShown(const QString& name) const { return findLastShownByName(content(), name); }
    QQuickItem* findShownByText(const QString& name, const QString& text) const {
        return testing::findShownByText(content(), name, text);
    }
    QList<QQuickItem*> shownTopToBottom(const QString& name) const {
        return shownTopToBottomByName(content(), name);
    }
};

} // namespace cantiva::testing

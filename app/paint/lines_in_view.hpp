// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Lets a multi-line field lay out glyphs only for the lines in view while its text stands at the
// top (at start, and whenever a new song's lyrics come in), and for every line once the text is
// scrolled inside it. Qt Quick's TextEdit can draw only the lines near its viewport (it does so by
// itself past 10,000 characters), but finds them as if the text never moved inside the item: a
// field that scrolls its text with its padding (MultiLineField) would show an empty box once
// scrolled. At the top the two agree, and a long song's first frame needs a few lines, not all.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace cantiva {

class LinesInView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A MultiLineField: its scrollY says how far its text is scrolled.
    Q_PROPERTY(QQuickItem* field READ field WRITE setField NOTIFY fieldChanged)

public:
    explicit LinesInView(QObject* parent = nullptr);

    QQuickItem* field() const { return field_; }
    void setField(QQuickItem* field);

signals:
    void fieldChanged();

private slots:
    void follow();

private:
    QPointer<QQuickItem> field_;
};

} // namespace cantiva

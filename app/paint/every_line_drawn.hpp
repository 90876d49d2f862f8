// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps a text field drawing every line of its text. Past 10,000 characters Qt Quick's TextEdit
// draws only the lines near its viewport, and finds them as if the text never moved inside the
// item: a field that scrolls its text with its padding (MultiLineField) then shows an empty box
// once scrolled, typing into lines nobody sees.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace cantiva {

class EveryLineDrawn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* field READ field WRITE setField NOTIFY fieldChanged)

public:
    explicit EveryLineDrawn(QObject* parent = nullptr);

    QQuickItem* field() const { return field_; }
    void setField(QQuickItem* field);

signals:
    void fieldChanged();

private slots:
    void drawEveryLine();

private:
    QPointer<QQuickItem> field_;
};

} // namespace cantiva

// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Gives every paragraph of a text field's document one fixed line height, as a CSS line-height
// does (Qt Quick's TextEdit has no such setting), and tells how far Qt's baseline then sits
// below the CSS one so the field can move its text up by that much.
#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QQuickTextDocument>
#include <QtQml/qqmlregistration.h>

class QTextDocument;

namespace cantiva {

class FixedLineHeight : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickTextDocument* document READ document WRITE setDocument NOTIFY documentChanged)
    Q_PROPERTY(qreal lineHeight READ lineHeight WRITE setLineHeight NOTIFY lineHeightChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    // Where CSS puts the baseline in a line of this height: the font's ascent + descent centred.
    Q_PROPERTY(qreal baseline READ baseline NOTIFY baselineChanged)
    // How far below that Qt's fixed-height lines put it (at 4/5 of the line).
    Q_PROPERTY(qreal baselineShift READ baselineShift NOTIFY baselineChanged)

public:
    explicit FixedLineHeight(QObject* parent = nullptr);

    QQuickTextDocument* document() const { return document_; }
    void setDocument(QQuickTextDocument* document);
    qreal lineHeight() const { return lineHeight_; }
    void setLineHeight(qreal lineHeight);
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    qreal baseline() const { return baseline_; }
    qreal baselineShift() const { return lineHeight_ * 4 / 5 - baseline_; }

signals:
    void documentChanged();
    void lineHeightChanged();
    void fontChanged();
    void baselineChanged();

private:
    QTextDocument* textDocument() const;
    void applyToRange(int from, int to);
    void updateBaseline();

    QPointer<QQuickTextDocument> document_;
    QMetaObject::Connection contentsWatch_;
    qreal lineHeight_ = 0;
    QFont font_;
    qreal baseline_ = 0;
    bool applying_ = false;
};

} // namespace cantiva

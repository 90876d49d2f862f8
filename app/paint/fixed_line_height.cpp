// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/paint/fixed_line_height.hpp"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace cantiva {

FixedLineHeight::FixedLineHeight(QObject* parent) : QObject(parent) {}

QTextDocument* FixedLineHeight::textDocument() const {
    return document_ ? document_->textDocument() : nullptr;
}

void FixedLineHeight::setDocument(QQuickTextDocument* document) {
    if (document_ == document)
        return;
    disconnect(contentsWatch_);
    document_ = document;
    if (QTextDocument* doc = textDocument()) {
        // New paragraphs typed or pasted copy the format of the one they split, so in practice
        // only a whole new text (a song switch, a reset field) brings paragraphs without it.
        contentsWatch_ =
            connect(doc, &QTextDocument::contentsChange, this,
                    [this](int position, int, int added) { applyToRange(position, position + added); });
        applyToRange(0, doc->characterCount());
    }
    emit documentChanged();
}

void FixedLineHeight::setLineHeight(qreal lineHeight) {
    if (qFuzzyCompare(lineHeight_ + 1, lineHeight + 1))
        return;
    lineHeight_ = lineHeight;
    emit lineHeightChanged();
    updateBaseline();
    if (QTextDocument* doc = textDocument())
        applyToRange(0, doc->characterCount());
}

void FixedLineHeight::setFont(const QFont& font) {
    if (font_ == font)
        return;
    font_ = font;
    emit fontChanged();
    updateBaseline();
}

void FixedLineHeight::updateBaseline() {
    // The primary font decides; fallback faces (the Chinese ones) do not move the baseline of a
    // line whose height is fixed.
    const QFontMetricsF metrics(font_);
    baseline_ = (lineHeight_ - metrics.ascent() - metrics.descent()) / 2 + metrics.ascent();
    emit baselineChanged();
}

void FixedLineHeight::applyToRange(int from, int to) {
    QTextDocument* doc = textDocument();
    if (applying_ || doc == nullptr || lineHeight_ <= 0)
        return;
    QTextBlock first = doc->findBlock(from);
    QTextBlock last = doc->findBlock(qMax(from, to - 1));
    if (!first.isValid())
        first = doc->firstBlock();
    if (!last.isValid())
        last = doc->lastBlock();
    bool needed = false;
    for (QTextBlock b = first; b.isValid(); b = b.next()) {
        const QTextBlockFormat f = b.blockFormat();
        if (f.lineHeightType() != QTextBlockFormat::FixedHeight ||
            !qFuzzyCompare(f.lineHeight(), lineHeight_))
            needed = true;
        if (needed || b == last)
            break;
    }
    if (!needed)
        return;

    applying_ = true;
    // A format change is not something the user did: it joins the edit that brought the new
    // paragraphs, or, on a fresh text, leaves no undo step behind.
    const bool joinEdit = doc->isUndoAvailable();
    QTextCursor cursor(doc);
    if (joinEdit)
        cursor.joinPreviousEditBlock();
    else
        cursor.beginEditBlock();
    cursor.setPosition(first.position());
    cursor.setPosition(last.position(), QTextCursor::KeepAnchor);
    QTextBlockFormat format;
    format.setLineHeight(lineHeight_, QTextBlockFormat::FixedHeight);
    cursor.mergeBlockFormat(format);
    cursor.endEditBlock();
    if (!joinEdit)
        doc->clearUndoRedoStacks(QTextDocument::UndoStack);
    applying_ = false;
}

} // namespace cantiva

// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/paint/every_line_drawn.hpp"

namespace cantiva {

EveryLineDrawn::EveryLineDrawn(QObject* parent) : QObject(parent) {}

void EveryLineDrawn::setField(QQuickItem* field) {
    if (field == field_)
        return;
    if (field_)
        disconnect(field_, nullptr, this, nullptr);
    field_ = field;
    // The field decides again each time its text is set: the answer is taken back each time.
    if (field_)
        connect(field_, SIGNAL(textChanged()), this, SLOT(drawEveryLine()));
    drawEveryLine();
    emit fieldChanged();
}

void EveryLineDrawn::drawEveryLine() {
    if (!field_ || !(field_->flags() & QQuickItem::ItemObservesViewport))
        return;
    field_->setFlag(QQuickItem::ItemObservesViewport, false);
    // The lines already drawn for the viewport are drawn again, all of them.
    QMetaObject::invokeMethod(field_, "updateWholeDocument");
}

} // namespace cantiva

// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/paint/lines_in_view.hpp"

namespace cantiva {

LinesInView::LinesInView(QObject* parent) : QObject(parent) {}

void LinesInView::setField(QQuickItem* field) {
    if (field == field_)
        return;
    if (field_)
        disconnect(field_, nullptr, this, nullptr);
    field_ = field;
    if (field_) {
        // The field decides again each time its text is set: the answer is taken back each time.
        connect(field_, SIGNAL(textChanged()), this, SLOT(follow()));
        connect(field_, SIGNAL(scrollYChanged()), this, SLOT(follow()));
    }
    follow();
    emit fieldChanged();
}

void LinesInView::follow() {
    if (!field_)
        return;
    const bool atTop = field_->property("scrollY").toReal() <= 0;
    if (field_->flags().testFlag(QQuickItem::ItemObservesViewport) == atTop)
        return;
    field_->setFlag(QQuickItem::ItemObservesViewport, atTop);
    // The lines drawn so far were chosen by the other rule: they are chosen again.
    QMetaObject::invokeMethod(field_, "updateWholeDocument");
}

} // namespace cantiva

// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Which properties of an object an action changed, and whether each said so: a property that
// changes without its NOTIFY signal leaves QML bindings stale.
#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QSignalSpy>
#include <QVariant>
#include <memory>
#include <string>
#include <vector>

namespace cantiva::testing {

class PropertyNotifications {
public:
    explicit PropertyNotifications(QObject& object) : object_(object) {
        const QMetaObject* meta = object.metaObject();
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (!property.hasNotifySignal())
                continue;
            const QByteArray signal =
                "2" + property.notifySignal().methodSignature(); // as SIGNAL() writes it
            watched_.push_back(
                {property, property.read(&object), std::make_unique<QSignalSpy>(&object, signal)});
        }
    }

    // The properties whose value changed since the last call, in declaration order, joined by
    // spaces; "!" after the name of one whose signal did not fire.
    std::string changes() {
        std::string out;
        for (Watched& w : watched_) {
            const QVariant now = w.property.read(&object_);
            if (now != w.value)
                out +=
                    (out.empty() ? "" : " ") + std::string(w.property.name()) + (w.spy->isEmpty() ? "!" : "");
            w.value = now;
            w.spy->clear();
        }
        return out;
    }

private:
    struct Watched {
        QMetaProperty property;
        QVariant value;
        std::unique_ptr<QSignalSpy> spy;
    };
    QObject& object_;
    std::vector<Watched> watched_;
};

} // namespace cantiva::testing

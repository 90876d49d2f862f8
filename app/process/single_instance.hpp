// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// One running app per data folder. The first start holds the folder's instance lock and listens
// on a local socket; a later start finds the lock taken, asks the running one to bring its window
// forward, and ends.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <filesystem>
#include <memory>

#include "core/store/instance_lock.hpp"

namespace cantiva {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Claim { Primary, HandedOver, Unlocked };

    explicit SingleInstance(QObject* parent = nullptr);
    ~SingleInstance() override;

    // Primary: this process is the one instance and now listens. HandedOver: another instance
    // runs and has been asked to show itself. Unlocked: the lock could not be made (a folder
    // that cannot be written); the app runs without it.
    Claim claim(const std::filesystem::path& dataFolder);

    static QString serverName(const std::filesystem::path& dataFolder);

signals:
    void activationRequested();

private:
    std::unique_ptr<InstanceLock> lock_;
    QLocalServer server_;
};

} // namespace cantiva

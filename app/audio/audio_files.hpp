// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The recordings the library refers to, kept in the data folder's audio/ beside the store: each
// copied in under the SHA-256 of its content and its own extension, so the library stays whole
// when the original moves and a file attached twice is kept once.
#pragma once

#include <QString>
#include <QStringList>
#include <filesystem>
#include <optional>

namespace cantiva {

class AudioFiles {
public:
    explicit AudioFiles(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // audio/ beside the store file.
    static AudioFiles besideStore(const std::filesystem::path& storeFile);

    const std::filesystem::path& folder() const { return folder_; }
    // Where a stored file name lies; nullopt for a name that would leave the folder.
    std::optional<QString> pathOf(const QString& storedName) const;
    bool exists(const QString& storedName) const;

    struct Copied {
        QString storedName; // "<sha256>.<ext>"
        QString error;      // empty on success: the cause, for the message
    };
    // Copies `source` in (unless a file of that content is there already).
    Copied copyIn(const QString& source) const;
    // The names of the files in the folder (not its sub-folders).
    QStringList names() const;
    // Removes these names from the folder; a file that will not go is left.
    void remove(const QStringList& names) const;

private:
    std::filesystem::path folder_;
};

} // namespace cantiva

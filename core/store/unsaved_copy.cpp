// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/unsaved_copy.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <regex>
#include <tuple>

namespace cantiva {

namespace {

// Writes the whole text or nothing: a short write or a failed flush removes the file again.
bool writeWhole(const std::filesystem::path& file, std::string_view text, std::string& error) {
    // The x in the mode makes fopen fail when the file already exists, so a file that appears
    // after the caller's exists() check is reported as an error instead of being overwritten.
    std::FILE* f = std::fopen(file.string().c_str(), "wbx"); // never over an existing file
    if (!f) {
        error = file.string() + ": " + std::strerror(errno);
        return false;
    }
    // Cleared so that the value saved after the flush comes from the write or the flush; if it is
    // still zero, the message takes errno as fclose left it.
    errno = 0;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The call stands left of && so that it runs even after a short write; the same goes for
    // fclose, which must release the handle in every case.
    ok = std::fflush(f) == 0 && ok;
    const int writeErrno = errno;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) {
        error = file.string() + ": " + std::strerror(writeErrno ? writeErrno : errno);
        // The error_code overload does not throw, so a failed removal still leaves the write error
        // to be reported.
        std::error_code ec;
        std::filesystem::remove(file, ec);
    }
    return ok;
}

} // namespace

UnsavedCopy keepUnsavedCopy(const std::vector<std::filesystem::path>& folders, std::string_view document,
                            std::int64_t nowMs) {
    UnsavedCopy out;
    for (const auto& folder : folders) {
        if (folder.empty())
            continue;
        std::error_code ec;
        // A failure here is not checked: opening the file in the missing folder then fails and
        // supplies the message.
        std::filesystem::create_directories(folder, ec);
        // With nowMs 1700 the names tried are library.unsaved-1700.json, then
        // library.unsaved-1700-1.json up to -99. When all hundred exist, the loop moves to the
        // next folder without recording an error.
        for (int n = 0; n < 100; ++n) {
            std::string name = "library.unsaved-" + std::to_string(nowMs);
            if (n)
                name += "-" + std::to_string(n);
            const auto file = folder / (name + ".json");
            if (std::filesystem::exists(file, ec))
                continue;
            if (writeWhole(file, document, out.error)) {
                out.file = file;
                out.error.clear();
                return out;
            }
            break; // this folder does not take it: the next one may
        }
    }
    // Still empty when the list had no usable folder or every name was taken; otherwise it holds
    // the message of the last failed write.
    if (out.error.empty())
        out.error = "no folder to keep it in";
    return out;
}

std::vector<FoundUnsavedCopy> findUnsavedCopies(const std::filesystem::path& folder) {
    // At most 18 digits fit a signed 64-bit integer, so stoll below cannot overflow.
    static const std::regex name(R"(library\.unsaved-(\d{1,18})(-\d{1,2})?\.json)");
    std::vector<FoundUnsavedCopy> found;
    std::error_code ec;
    // Given an error code, the iterator of a folder that cannot be opened equals the end, and the
    // result is empty.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, m, name) && entry.is_regular_file(ec))
            found.push_back({entry.path(), std::stoll(m[1].str())});
    }
    // Compares times as numbers, so 999 comes before 1000; equal times fall back to the path,
    // which keeps the order independent of the directory's.
    std::sort(found.begin(), found.end(), [](const FoundUnsavedCopy& a, const FoundUnsavedCopy& b) {
        return std::tie(a.keptAtMs, a.file) < std::tie(b.keptAtMs, b.file);
    });
    return found;
}

} // namespace cantiva

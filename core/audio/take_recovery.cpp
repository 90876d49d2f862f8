// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/audio/take_recovery.hpp"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "core/audio/take_reader.hpp"
#include "core/audio/take_writer.hpp"

namespace cantiva::audio {

namespace {

constexpr std::size_t kBlock = 4096;

RecoveredTake failed(std::string error) {
    RecoveredTake result;
    result.error = std::move(error);
    return result;
}

RecoveredTake kept(std::int64_t frames, int sampleRate) {
    RecoveredTake result;
    result.ok = true;
    result.frames = frames;
    result.durationMs = frames * 1000 / sampleRate;
    return result;
}

std::string osErrorText(int code) {
    return std::system_category().message(code) + " (os error " + std::to_string(code) + ")";
}

// The rename is on disk only once the folder is.
void syncFolderOf(const std::string& path) {
    const std::string folder = std::filesystem::path(path).parent_path().string();
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

RecoveredTake recoverTake(const std::string& path) {
    std::string error;
    auto reader = openTakeReader(path, &error);
    if (!reader)
        return failed(error);
    const int rate = reader->sampleRate();
    const std::size_t channels = static_cast<std::size_t>(reader->channels());
    std::vector<float> block(kBlock * channels);

    if (const auto declared = reader->declaredFrames()) {
        std::int64_t readable = 0;
        while (const std::size_t n = reader->read(block.data(), kBlock))
            readable += static_cast<std::int64_t>(n);
        if (readable == *declared)
            return kept(readable, rate);
        reader = openTakeReader(path, &error);
        if (!reader)
            return failed(error);
    }

    const std::string temporary = path + ".recovering";
    auto writer = openTakeWriter(temporary, rate, reader->channels(), &error);
    if (!writer)
        return failed(error);
    std::int64_t frames = 0;
    while (const std::size_t n = reader->read(block.data(), kBlock)) {
        const TakeWriteResult written = writer->write(block.data(), n);
        if (written.status != TakeWriteResult::Ok) {
            writer.reset();
            std::remove(temporary.c_str());
            return failed(written.error);
        }
        frames += static_cast<std::int64_t>(n);
    }
    reader.reset();
    if (auto finishError = writer->finish()) {
        std::remove(temporary.c_str());
        return failed(*finishError);
    }
    // A disk that filled on the last block: the copy would be short.
    if (writer->framesWritten() != frames || frames == 0) {
        std::remove(temporary.c_str());
        return failed(frames == 0 ? "录音中没有可读的声音" : osErrorText(ENOSPC));
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int code = errno;
        std::remove(temporary.c_str());
        return failed(osErrorText(code));
    }
    syncFolderOf(path);
    return kept(frames, rate);
}

} // namespace cantiva::audio

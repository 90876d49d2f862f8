// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A take being recorded, streamed into a FLAC file (16-bit) as the frames come: nothing grows with
// the take's length, and every finished FLAC block goes to the file at once, so a process killed
// mid-take leaves a file readable up to its last block (at most 4096 frames short). A failed write
// (a full disk, an I/O error) stops the take there and keeps everything before it readable.
//
// Called from the recording thread: write() may block on the disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace cantiva::audio {

struct TakeWriteResult {
    // DiskFull: no room for more (a full disk or quota, a file-size limit). Failed: the file could
    // not be written (an I/O error). Either way the take ends: later writes are refused with the
    // same result, and finish() keeps what reached the file.
    enum Status { Ok, DiskFull, Failed };
    Status status = Ok;
    // The system's own text, "<message> (os error N)"; empty when Ok.
    std::string error;
};

class TakeWriter {
public:
    virtual ~TakeWriter() = default;

    // `count` interleaved frames of the writer's channels, -1..1 (beyond is clipped).
    virtual TakeWriteResult write(const float* frames, std::size_t count) = 0;

    // Frames in whole FLAC blocks that reached the file (the last block is held until it is
    // full or the take is finished). May be asked from another thread.
    virtual std::int64_t framesWritten() const = 0;

    // Writes the held block, completes the header (the frame count) and flushes the file to disk.
    // nullopt when the file reads back exactly framesWritten() frames, which after a full disk is
    // everything that reached it (a take that filled the disk before its first block holds none:
    // nothing to keep). Nothing can be written after it. The destructor finishes a take that was
    // not finished.
    virtual std::optional<std::string> finish() = 0;
};

// Creates (or empties) the file; its header is written with the first frames. Mono or stereo at
// any rate; nullptr with `error` set (when given) if the file cannot be created.
std::unique_ptr<TakeWriter> openTakeWriter(const std::string& path, int sampleRate, int channels,
                                           std::string* error = nullptr);

// The same, on a disk that holds only `capacityBytes` of the file: its writes past that fail as
// on a full disk. For tests of what a full disk leaves.
std::unique_ptr<TakeWriter> openTakeWriterWithCapacity(const std::string& path, int sampleRate, int channels,
                                                       std::int64_t capacityBytes,
                                                       std::string* error = nullptr);

} // namespace cantiva::audio

// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/audio/take_writer.hpp"

#include <sndfile.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

#include "core/audio/flac_bytes.hpp"

namespace cantiva::audio {

namespace {

std::string osErrorText(int code) {
    return std::system_category().message(code) + " (os error " + std::to_string(code) + ")";
}

TakeWriteResult::Status statusOf(int code) {
    return code == ENOSPC || code == EDQUOT || code == EFBIG ? TakeWriteResult::DiskFull
                                                             : TakeWriteResult::Failed;
}

// The file under libsndfile, written with the system's calls so that a failed write is seen with
// its errno (libsndfile's own I/O keeps only that something failed). libFLAC hands each encoded
// block over in one write, straight to the file: nothing is held on this side.
struct TakeFile {
    int fd = -1;
    std::int64_t position = 0;
    std::int64_t size = 0;
    std::int64_t capacity = -1;          // bytes the file may take, -1 for the disk's own limit
    int failure = 0;                     // the errno of the first failed write; nothing is written after it
    std::int64_t wholeEnd = 0;           // the end of the last write that went through whole
    std::atomic<std::int64_t> frames{0}; // in the blocks before wholeEnd

    sf_count_t write(const unsigned char* bytes, std::size_t count) {
        if (failure != 0)
            return 0;
        const bool appending = position == size;
        std::size_t done = 0;
        while (done < count) {
            std::size_t piece = count - done;
            const std::int64_t at = position + static_cast<std::int64_t>(done);
            if (capacity >= 0 && at + static_cast<std::int64_t>(piece) > capacity) {
                piece = static_cast<std::size_t>(std::max<std::int64_t>(0, capacity - at));
                if (piece == 0) {
                    failure = ENOSPC;
                    break;
                }
            }
            const ssize_t n = ::pwrite(fd, bytes + done, piece, at);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failure = n < 0 ? errno : EIO;
                break;
            }
            done += static_cast<std::size_t>(n);
        }
        position += static_cast<std::int64_t>(done);
        size = std::max(size, position);
        if (done == count && appending) {
            wholeEnd = size;
            if (const auto blockFrames = flacBlockFrames(bytes, count))
                frames.fetch_add(*blockFrames);
        }
        return static_cast<sf_count_t>(done);
    }

    // After a failed write: the partly written block goes, and the header gets the frame count
    // libFLAC could no longer write (in place, which needs no new space on a full disk).
    void keepWholeBlocks() {
        if (::ftruncate(fd, wholeEnd) == 0)
            size = std::min(size, wholeEnd);
        unsigned char head[kFlacHeadBytes];
        if (::pread(fd, head, sizeof head, 0) == static_cast<ssize_t>(sizeof head) &&
            setFlacTotalFrames(head, frames.load())) {
            // A header that will not go back leaves the take readable all the same, of unknown length.
            [[maybe_unused]] const ssize_t written = ::pwrite(fd, head, sizeof head, 0);
        }
    }
};

sf_count_t fileLength(void* user) {
    return static_cast<TakeFile*>(user)->size;
}

sf_count_t fileSeek(sf_count_t offset, int whence, void* user) {
    auto& file = *static_cast<TakeFile*>(user);
    const std::int64_t base = whence == SEEK_CUR ? file.position : whence == SEEK_END ? file.size : 0;
    if (base + offset < 0)
        return -1;
    file.position = base + offset;
    return file.position;
}

sf_count_t fileRead(void* ptr, sf_count_t count, void* user) {
    auto& file = *static_cast<TakeFile*>(user);
    const ssize_t n = ::pread(file.fd, ptr, static_cast<std::size_t>(count), file.position);
    if (n <= 0)
        return 0;
    file.position += n;
    return n;
}

sf_count_t fileWrite(const void* ptr, sf_count_t count, void* user) {
    return static_cast<TakeFile*>(user)->write(static_cast<const unsigned char*>(ptr),
                                               static_cast<std::size_t>(count));
}

sf_count_t fileTell(void* user) {
    return static_cast<TakeFile*>(user)->position;
}

class FlacTakeWriter final : public TakeWriter {
public:
    ~FlacTakeWriter() override { finish(); }

    std::optional<std::string> open(const std::string& path, int sampleRate, int channels,
                                    std::int64_t capacity) {
        if (channels < 1 || channels > 2 || sampleRate < 1 || sampleRate > 655350)
            return std::string("不支持的声道数或采样率");
        file_.capacity = capacity;
        file_.fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (file_.fd < 0)
            return osErrorText(errno);
        SF_VIRTUAL_IO io{fileLength, fileSeek, fileRead, fileWrite, fileTell};
        // 16 bits: a microphone's own noise lies well above their floor (-96 dB), and the files
        // are about half the size of 24-bit ones, whose extra bits would hold only that noise.
        SF_INFO info{};
        info.samplerate = sampleRate;
        info.channels = channels;
        info.format = SF_FORMAT_FLAC | SF_FORMAT_PCM_16;
        sound_ = sf_open_virtual(&io, SFM_WRITE, &info, &file_);
        if (!sound_ || file_.failure != 0) {
            const std::string error = file_.failure != 0 ? osErrorText(file_.failure) : sf_strerror(sound_);
            close();
            ::unlink(path.c_str());
            return error;
        }
        // Without clipping, libsndfile wraps a sample past full scale round to the other side;
        // with it, -1..1 is scaled by 32768, so a 16-bit take read back and written again is kept
        // exactly.
        sf_command(sound_, SFC_SET_CLIPPING, nullptr, SF_TRUE);
        return std::nullopt;
    }

    TakeWriteResult write(const float* frames, std::size_t count) override {
        if (!sound_ || result_.status != TakeWriteResult::Ok)
            return result_.status != TakeWriteResult::Ok
                       ? result_
                       : TakeWriteResult{TakeWriteResult::Failed, "录音文件已关闭"};
        if (count == 0)
            return result_;
        const sf_count_t n = sf_writef_float(sound_, frames, static_cast<sf_count_t>(count));
        if (file_.failure != 0)
            result_ = {statusOf(file_.failure), osErrorText(file_.failure)};
        else if (n != static_cast<sf_count_t>(count))
            result_ = {TakeWriteResult::Failed, sf_strerror(sound_)};
        return result_;
    }

    std::int64_t framesWritten() const override { return file_.frames.load(); }

    std::optional<std::string> finish() override {
        if (file_.fd < 0)
            return finishError_;
        // libFLAC writes the held block and then the header's counts, in place.
        if (sound_ && sf_close(sound_) != 0 && file_.failure == 0)
            finishError_ = sf_strerror(nullptr);
        sound_ = nullptr;
        if (file_.failure != 0)
            file_.keepWholeBlocks();
        if (::fdatasync(file_.fd) != 0 && !finishError_)
            finishError_ = osErrorText(errno);
        if (!close() && !finishError_)
            finishError_ = osErrorText(errno);
        return finishError_;
    }

private:
    bool close() {
        if (sound_)
            sf_close(sound_);
        sound_ = nullptr;
        const bool closed = ::close(file_.fd) == 0;
        file_.fd = -1;
        return closed;
    }

    TakeFile file_;
    SNDFILE* sound_ = nullptr;
    TakeWriteResult result_;
    std::optional<std::string> finishError_;
};

std::unique_ptr<TakeWriter> openWriter(const std::string& path, int sampleRate, int channels,
                                       std::int64_t capacity, std::string* error) {
    auto writer = std::make_unique<FlacTakeWriter>();
    if (auto failure = writer->open(path, sampleRate, channels, capacity)) {
        if (error)
            *error = *failure;
        return nullptr;
    }
    return writer;
}

} // namespace

std::unique_ptr<TakeWriter> openTakeWriter(const std::string& path, int sampleRate, int channels,
                                           std::string* error) {
    return openWriter(path, sampleRate, channels, -1, error);
}

std::unique_ptr<TakeWriter> openTakeWriterWithCapacity(const std::string& path, int sampleRate, int channels,
                                                       std::int64_t capacityBytes, std::string* error) {
    return openWriter(path, sampleRate, channels, capacityBytes, error);
}

} // namespace cantiva::audio

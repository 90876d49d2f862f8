// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sys/mman.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/audio/take_reader.hpp"
#include "core/audio/take_recovery.hpp"
#include "core/audio/take_writer.hpp"
#include "tests/core/audio/signal_measures.hpp"

using namespace cantiva::audio;
using namespace cantiva::audio_test;

namespace {

constexpr double kQuantum = 1.0 / 32768;

// A voice-like tone per channel with a little noise, so the blocks compress as sung sound does.
float sung(std::int64_t frame, int channel, int rate) {
    const double t = static_cast<double>(frame) / rate;
    const double noise =
        static_cast<double>((frame * 1103515245 + 12345 + channel * 7) % 2001) / 1000.0 - 1.0;
    return static_cast<float>(0.4 * std::sin(2 * std::numbers::pi * 220 * (channel + 1) * t) + 0.01 * noise);
}

// Writes frames [from, from + count) of sung(), interleaved.
TakeWriteResult writeSung(TakeWriter& writer, std::int64_t from, std::size_t count, int channels, int rate) {
    std::vector<float> block(count * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < count; ++i)
        for (int c = 0; c < channels; ++c)
            block[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] =
                sung(from + static_cast<std::int64_t>(i), c, rate);
    return writer.write(block.data(), count);
}

// Reads the whole take, checks every sample against sung() and returns the frames read.
std::int64_t readSungBack(const std::string& path, int channels, int rate) {
    const auto reader = openTakeReader(path);
    if (!reader) {
        ADD_FAILURE() << "cannot open " << path;
        return -1;
    }
    EXPECT_EQ(reader->sampleRate(), rate);
    EXPECT_EQ(reader->channels(), channels);
    std::vector<float> block(1000 * static_cast<std::size_t>(channels));
    std::int64_t frames = 0;
    int wrong = 0;
    while (const std::size_t n = reader->read(block.data(), 1000)) {
        for (std::size_t i = 0; i < n * static_cast<std::size_t>(channels); ++i) {
            const auto frame = frames + static_cast<std::int64_t>(i / static_cast<std::size_t>(channels));
            const int channel = static_cast<int>(i % static_cast<std::size_t>(channels));
            if (std::abs(block[i] - sung(frame, channel, rate)) > kQuantum && wrong++ < 5)
                ADD_FAILURE() << "frame " << frame << " channel " << channel << ": " << block[i];
        }
        frames += static_cast<std::int64_t>(n);
    }
    return frames;
}

std::int64_t declaredFramesOf(const std::string& path) {
    const auto reader = openTakeReader(path);
    return reader && reader->declaredFrames() ? *reader->declaredFrames() : -1;
}

// Writes sung() in 441-frame blocks until the writer refuses one (or `limit` frames went).
std::int64_t writeUntilRefused(TakeWriter& writer, TakeWriteResult& last, std::int64_t limit) {
    std::int64_t handed = 0;
    while (handed < limit && (last = writeSung(writer, handed, 441, 1, 44100)).status == TakeWriteResult::Ok)
        handed += 441;
    return handed;
}

} // namespace

TEST(TakeFiles, ReadBackEveryFrameAsWritten) {
    struct Case {
        int rate;
        int channels;
        std::int64_t frames;
        std::size_t piece;
    };
    // Lengths off the 4096-frame block and on it, pieces of any size.
    for (const Case c : {Case{44100, 1, 3 * 44100 + 17, 441}, Case{48000, 2, 48000 + 1, 1000},
                         Case{8000, 1, 100, 7}, Case{22050, 2, 2 * 4096, 4096}, Case{96000, 1, 5000, 5000}}) {
        SCOPED_TRACE(testing::Message()
                     << c.rate << " Hz, " << c.channels << " ch, " << c.frames << " frames");
        const TempFolder folder;
        const std::string path = folder.file("take.flac");
        std::string error;
        auto writer = openTakeWriter(path, c.rate, c.channels, &error);
        ASSERT_TRUE(writer) << error;
        for (std::int64_t at = 0; at < c.frames; at += static_cast<std::int64_t>(c.piece)) {
            const auto n = static_cast<std::size_t>(
                std::min<std::int64_t>(static_cast<std::int64_t>(c.piece), c.frames - at));
            ASSERT_EQ(writeSung(*writer, at, n, c.channels, c.rate).status, TakeWriteResult::Ok);
        }
        // libFLAC holds at most one block until finish() writes it.
        EXPECT_GE(writer->framesWritten(), c.frames - 4096);
        EXPECT_LE(writer->framesWritten(), c.frames);
        EXPECT_EQ(writer->finish(), std::nullopt);
        EXPECT_EQ(writer->framesWritten(), c.frames);
        EXPECT_EQ(declaredFramesOf(path), c.frames);
        EXPECT_EQ(readSungBack(path, c.channels, c.rate), c.frames);
        EXPECT_EQ(writer->write(std::vector<float>(2).data(), 1).status, TakeWriteResult::Failed);
    }
}

TEST(TakeFiles, SamplesPastFullScaleAreClippedNotWrapped) {
    const TempFolder folder;
    auto writer = openTakeWriter(folder.file("loud.flac"), 44100, 1);
    ASSERT_TRUE(writer);
    const std::vector<float> loud{1.5f, -1.5f, 1.0f, -1.0f, 0.25f};
    ASSERT_EQ(writer->write(loud.data(), loud.size()).status, TakeWriteResult::Ok);
    ASSERT_EQ(writer->finish(), std::nullopt);
    const auto reader = openTakeReader(folder.file("loud.flac"));
    ASSERT_TRUE(reader);
    std::vector<float> back(loud.size());
    ASSERT_EQ(reader->read(back.data(), back.size()), loud.size());
    EXPECT_NEAR(back[0], 1.0, kQuantum);
    EXPECT_NEAR(back[1], -1.0, kQuantum);
    EXPECT_NEAR(back[2], 1.0, kQuantum);
    EXPECT_NEAR(back[3], -1.0, kQuantum);
    EXPECT_EQ(back[4], 0.25f);
}

// A recording process killed as it streams in real time leaves all but its last block readable,
// and recovering the file makes a clean take of exactly that.
TEST(TakeFiles, AKilledRecordingKeepsAllButItsLastSecond) {
    const TempFolder folder;
    const std::string path = folder.file("killed.flac");
    auto* handed = static_cast<std::atomic<std::int64_t>*>(mmap(nullptr, sizeof(std::atomic<std::int64_t>),
                                                                PROT_READ | PROT_WRITE,
                                                                MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    ASSERT_NE(handed, MAP_FAILED);
    new (handed) std::atomic<std::int64_t>(0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto writer = openTakeWriter(path, 44100, 1);
        if (!writer)
            _exit(3);
        // 10 ms of sound every 10 ms, as a microphone hands it over.
        for (std::int64_t at = 0;; at += 441) {
            if (writeSung(*writer, at, 441, 1, 44100).status != TakeWriteResult::Ok)
                _exit(4);
            handed->store(at + 441);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    int status = 0;
    while (handed->load() < 5 * 44100 / 2 && waitpid(child, &status, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::int64_t reported = handed->load();
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the recording ended by itself with status " << WEXITSTATUS(status);
    const std::int64_t final = handed->load();
    munmap(handed, sizeof(std::atomic<std::int64_t>));

    EXPECT_EQ(declaredFramesOf(path), -1) << "a killed take's header has no count";
    const std::int64_t readable = readSungBack(path, 1, 44100);
    EXPECT_GE(readable, reported - 44100);
    EXPECT_LE(readable, final + 441);
    RecordProperty("frames_lost", std::to_string(final - readable));

    const RecoveredTake recovered = recoverTake(path);
    ASSERT_TRUE(recovered.ok) << recovered.error;
    EXPECT_EQ(recovered.frames, readable);
    EXPECT_EQ(recovered.durationMs, readable * 1000 / 44100);
    EXPECT_EQ(declaredFramesOf(path), readable);
    EXPECT_EQ(readSungBack(path, 1, 44100), readable);
    EXPECT_FALSE(std::filesystem::exists(path + ".recovering"));
}

// Disks that take only so many bytes of the take, filling before the header, in the first block
// and later: the write that does not fit says so, and the finished file reads back exactly the
// frames that reached it, with a header that counts them.
TEST(TakeFiles, AFullDiskKeepsWhatReachedIt) {
    for (const std::int64_t capacity :
         {std::int64_t{20}, std::int64_t{3000}, std::int64_t{40001}, std::int64_t{250000}}) {
        SCOPED_TRACE(testing::Message() << capacity << " bytes");
        const TempFolder folder;
        const std::string path = folder.file("full.flac");
        std::string error;
        auto writer = openTakeWriterWithCapacity(path, 44100, 1, capacity, &error);
        if (!writer) {
            EXPECT_NE(error.find("os error 28"), std::string::npos) << error;
            continue;
        }
        TakeWriteResult last;
        const std::int64_t handed = writeUntilRefused(*writer, last, 600 * 44100);
        ASSERT_EQ(last.status, TakeWriteResult::DiskFull) << "wrote " << handed << " frames";
        EXPECT_NE(last.error.find("os error 28"), std::string::npos) << last.error;
        EXPECT_EQ(writeSung(*writer, handed, 441, 1, 44100).status, TakeWriteResult::DiskFull);
        const std::int64_t written = writer->framesWritten();
        EXPECT_LE(written, handed + 441);
        EXPECT_EQ(writer->finish(), std::nullopt);
        EXPECT_EQ(writer->framesWritten(), written);
        EXPECT_LE(static_cast<std::int64_t>(std::filesystem::file_size(path)), capacity);
        if (written == 0)
            continue;
        EXPECT_GE(written, handed - 4096 - 441) << "no more than the held block is lost";
        EXPECT_EQ(declaredFramesOf(path), written);
        EXPECT_EQ(readSungBack(path, 1, 44100), written);
    }
}

namespace {

// A tmpfs of 256 KiB mounted over a folder of its own, while it lives.
class SmallDisk {
public:
    SmallDisk() { mounted_ = ::mount("tmpfs", folder_.file("").c_str(), "tmpfs", 0, "size=256k") == 0; }
    ~SmallDisk() {
        if (mounted_)
            ::umount2(folder_.file("").c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    std::string file(const std::string& name) const { return folder_.file(name); }

private:
    TempFolder folder_;
    bool mounted_ = false;
};

} // namespace

TEST(TakeFiles, ARealFullDiskKeepsWhatReachedIt) {
    const SmallDisk disk;
    if (!disk.mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    const std::string path = disk.file("take.flac");
    std::string error;
    auto writer = openTakeWriter(path, 44100, 1, &error);
    ASSERT_TRUE(writer) << error;
    TakeWriteResult last;
    const std::int64_t handed = writeUntilRefused(*writer, last, 600 * 44100);
    ASSERT_EQ(last.status, TakeWriteResult::DiskFull) << "wrote " << handed << " frames";
    EXPECT_NE(last.error.find("os error 28"), std::string::npos) << last.error;
    const std::int64_t written = writer->framesWritten();
    EXPECT_GT(written, 44100) << "256 KiB hold seconds of a take";
    EXPECT_GE(written, handed - 4096 - 441);
    EXPECT_EQ(writer->finish(), std::nullopt);
    EXPECT_EQ(declaredFramesOf(path), written);
    EXPECT_EQ(readSungBack(path, 1, 44100), written);
}

// Cut anywhere, even inside a block, a take reads up to its last whole block and recovers to
// exactly that; one with nothing readable is refused and left as it was.
TEST(TakeFiles, RecoveryKeepsTheReadablePartOfACutTake) {
    const TempFolder folder;
    const std::string whole = folder.file("whole.flac");
    {
        auto writer = openTakeWriter(whole, 44100, 1);
        ASSERT_TRUE(writer);
        ASSERT_EQ(writeSung(*writer, 0, 10 * 4096 + 100, 1, 44100).status, TakeWriteResult::Ok);
        ASSERT_EQ(writer->finish(), std::nullopt);
    }
    const auto size = static_cast<std::int64_t>(std::filesystem::file_size(whole));
    for (const std::int64_t cut : {size - 1, size / 2, size / 3 + 1, std::int64_t{200}}) {
        SCOPED_TRACE(testing::Message() << "cut at " << cut << " of " << size);
        const std::string path = folder.file("cut.flac");
        std::filesystem::copy_file(whole, path, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::resize_file(path, static_cast<std::uintmax_t>(cut));
        const std::int64_t readable = readSungBack(path, 1, 44100);
        EXPECT_EQ(readable % 4096, 0);
        EXPECT_LT(readable, 10 * 4096 + 100);
        const RecoveredTake recovered = recoverTake(path);
        if (readable == 0) {
            EXPECT_FALSE(recovered.ok);
            EXPECT_EQ(static_cast<std::int64_t>(std::filesystem::file_size(path)), cut);
            continue;
        }
        ASSERT_TRUE(recovered.ok) << recovered.error;
        EXPECT_EQ(recovered.frames, readable);
        EXPECT_EQ(declaredFramesOf(path), readable);
        EXPECT_EQ(readSungBack(path, 1, 44100), readable);
    }

    // A whole take is already clean; files with nothing to read are refused untouched.
    const RecoveredTake clean = recoverTake(whole);
    EXPECT_TRUE(clean.ok);
    EXPECT_EQ(clean.frames, 10 * 4096 + 100);
    for (const std::string& content : {std::string(), std::string("not a take at all")}) {
        const std::string path = folder.file("bad.flac");
        std::ofstream(path, std::ios::binary) << content;
        const RecoveredTake recovered = recoverTake(path);
        EXPECT_FALSE(recovered.ok);
        EXPECT_FALSE(recovered.error.empty());
        EXPECT_EQ(std::filesystem::file_size(path), content.size());
        EXPECT_FALSE(std::filesystem::exists(path + ".recovering"));
    }
}

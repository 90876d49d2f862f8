// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Recording takes through the test sound server: the fed singer (a pipe source) is recorded into a
// FLAC take that holds the sung pitch and is listed and stored with the song; the loopback
// microphone (the speakers' monitor) calibrates the round trip, after which a take starts where the
// track was; without a microphone nothing can be recorded and the rest goes on; a take a kill cut
// short is kept at the next start.
#include <QQuickItem>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numbers>
#include <span>
#include <sys/mount.h>

#include "app/audio/practice_controller.hpp"
#include "app/audio/takes_controller.hpp"
#include "core/audio/take_reader.hpp"
#include "core/audio/take_writer.hpp"
#include "core/practice/take_journal.hpp"
#include "support/eventually.hpp"
#include "support/sound/pipe_singer.hpp"
#include "support/sound/sound_server_test.hpp"
#include "support/sound/sound_sources.hpp"
#include "support/test_support.hpp"
#include "tests/core/audio/wav_writer.hpp"
#include "tests/shared/sound_analysis.hpp"

using namespace cantiva;
using namespace cantiva::testing;
using namespace std::chrono_literals;

namespace {

constexpr int kRate = 44100;

double centsBetween(double hz, double reference) {
    return 1200.0 * std::log2(hz / reference);
}

std::vector<float> readTake(const std::filesystem::path& path) {
    std::string error;
    auto reader = audio::openTakeReader(path.string(), &error);
    EXPECT_TRUE(reader) << error;
    if (!reader)
        return {};
    EXPECT_EQ(reader->sampleRate(), kRate);
    EXPECT_EQ(reader->channels(), 1);
    std::vector<float> out;
    std::vector<float> block(4096);
    while (const std::size_t got = reader->read(block.data(), block.size()))
        out.insert(out.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(got));
    return out;
}

class TakeRecording : public SoundServerTest {
protected:
    std::filesystem::path takesFolder() const { return fixture.dbFile().parent_path() / "audio" / "takes"; }

    // A track of `seconds` with a tone, or with 5 ms clicks at `clicksMs`.
    QString trackFile(int seconds, std::vector<std::int64_t> clicksMs = {}) {
        const QString path = fixture.dir.filePath(QStringLiteral("伴奏.wav"));
        audio_test::writeWav(
            path.toStdString(), kRate, 2, std::int64_t{kRate} * seconds, [clicksMs](std::int64_t frame, int) {
                if (clicksMs.empty())
                    return 0.2 * std::sin(2 * std::numbers::pi * 220.0 * frame / kRate);
                for (std::int64_t ms : clicksMs) {
                    const std::int64_t at = ms * kRate / 1000;
                    if (frame >= at && frame < at + kRate / 200)
                        return 0.8 * std::sin(2 * std::numbers::pi * 2000.0 * (frame - at) / kRate);
                }
                return 0.0;
            });
        return path;
    }

    AppFixture fixture;
};

} // namespace

TEST_F(TakeRecording, TheSungPitchIsKeptInAStoredTakeAndShownLive) {
    PracticeController practice(fixture.state.get());
    TakesController takes(fixture.state.get(), &practice);
    ASSERT_TRUE(takes.microphoneAvailable());
    ASSERT_TRUE(takes.canRecord()) << "a song without a track records alone";

    PipeSinger singer;
    ASSERT_EVENTUALLY(singer.flowing());
    takes.toggleRecord();
    ASSERT_TRUE(takes.recording()) << takes.message().toStdString();
    singer.sing({{440.0, 1500ms}, {0.0, 300ms}, {329.63, 1200ms}});
    std::vector<SungPitch> live;
    ASSERT_EVENTUALLY_WITHIN(singer.sung(), 8000);
    QTest::qWait(300);
    takes.livePitch().drain(live);
    takes.toggleRecord();
    ASSERT_EVENTUALLY(!takes.recording());
    EXPECT_TRUE(takes.message().isEmpty()) << takes.message().toStdString();

    // Stored with the song, its file in audio/takes/.
    const Song& song = fixture.state->active();
    ASSERT_EQ(song.takes.size(), 1u);
    const SongTake& take = song.takes.front();
    EXPECT_GT(take.durationMs, 3000);
    EXPECT_EQ(take.startMs, 0);
    const auto stored = fixture.storedDocument();
    ASSERT_TRUE(stored);
    EXPECT_NE(stored->find(R"("takes":[{"file":")" + take.file + R"(","startMs":0,"durationMs":)"),
              std::string::npos)
        << *stored;
    EXPECT_EQ(takes.takeCount(), 1);
    EXPECT_TRUE(takes.takes()
                    .front()
                    .toMap()
                    .value(QStringLiteral("label"))
                    .toString()
                    .startsWith(QStringLiteral("第 1 次 · ")));
    EXPECT_FALSE(std::filesystem::exists(takesFolder() / practice::journalFileName(take.file)))
        << "the journal goes once the take is stored";

    // The file holds what was sung, to ±5 cents.
    const std::vector<float> samples = readTake(takesFolder() / take.file);
    const auto onset = firstSound(samples);
    ASSERT_TRUE(onset);
    const std::span<const float> a4(samples.begin() + static_cast<std::ptrdiff_t>(*onset) + 4410,
                                    static_cast<std::size_t>(kRate));
    EXPECT_NEAR(centsBetween(dominantFrequency(a4, kRate), 440.0), 0.0, 5.0);
    const std::size_t e4At = *onset + static_cast<std::size_t>(kRate * 1.8) + 4410;
    ASSERT_LT(e4At + kRate / 2, samples.size());
    const std::span<const float> e4(samples.begin() + static_cast<std::ptrdiff_t>(e4At), kRate / 2);
    EXPECT_NEAR(centsBetween(dominantFrequency(e4, kRate), 329.63), 0.0, 5.0);

    // The live pitch said A4 and then E4.
    int a4Points = 0;
    int e4Points = 0;
    for (const SungPitch& p : live) {
        a4Points += p.hz > 0 && std::abs(centsBetween(p.hz, 440.0)) < 10;
        e4Points += p.hz > 0 && std::abs(centsBetween(p.hz, 329.63)) < 10;
    }
    EXPECT_GT(a4Points, 300) << "of " << live.size();
    EXPECT_GT(e4Points, 300) << "of " << live.size();

    // Deleting is an undo step; the file stays for the undo.
    takes.deleteTake(QString::fromStdString(take.file));
    EXPECT_TRUE(fixture.state->active().takes.empty());
    EXPECT_TRUE(std::filesystem::exists(takesFolder() / take.file));
    fixture.state->history().undo();
    ASSERT_EQ(fixture.state->active().takes.size(), 1u);
}

TEST_F(TakeRecording, AfterCalibrationATakeStartsWhereTheTrackWas) {
    ASSERT_TRUE(setDefaultSource(loopbackSource()));
    PracticeController practice(fixture.state.get());
    TakesController takes(fixture.state.get(), &practice);
    takes.calibrate();
    ASSERT_TRUE(takes.calibrating()) << takes.message().toStdString();
    ASSERT_EVENTUALLY_WITHIN(!takes.calibrating(), 10000);
    ASSERT_TRUE(takes.message().startsWith(QStringLiteral("往返延迟"))) << takes.message().toStdString();
    const int latency = takes.latencyMs();
    EXPECT_GE(latency, 0);
    EXPECT_LT(latency, 300);
    // Kept for the machine, beside the store.
    EXPECT_TRUE(std::filesystem::exists(fixture.dbFile().parent_path() / "machine.json"));

    // Clicks at 3, 3.5 and 4 s; the take begins at 2 s after the count-in.
    practice.attachFile(trackFile(6, {3000, 3500, 4000}));
    ASSERT_EVENTUALLY(practice.ready());
    practice.seekTo(2000);
    ASSERT_TRUE(takes.canRecord());
    takes.toggleRecord();
    ASSERT_TRUE(takes.recording()) << takes.message().toStdString();
    ASSERT_EVENTUALLY_WITHIN(practice.heardMs() > 4300, 8000);
    takes.toggleRecord();
    ASSERT_EVENTUALLY(!takes.recording());
    ASSERT_EQ(fixture.state->active().takes.size(), 1u);
    const SongTake take = fixture.state->active().takes.front();
    EXPECT_EQ(take.latencyMs, latency);
    // The count-in's second before the track: the take starts near 1 s into it.
    EXPECT_NEAR(static_cast<double>(take.startMs), 1000.0, 150.0);

    // Where the clicks lie in the take, mapped to the track: on their times, ±10 ms.
    const std::vector<float> samples = readTake(takesFolder() / take.file);
    std::vector<double> clicksAt;
    for (std::size_t i = 0; i < samples.size(); ++i)
        if (std::abs(samples[i]) > 0.1f) {
            clicksAt.push_back(static_cast<double>(take.startMs) + static_cast<double>(i) * 1000.0 / kRate);
            i += kRate / 5;
        }
    ASSERT_EQ(clicksAt.size(), 3u);
    EXPECT_NEAR(clicksAt[0], 3000.0, 10.0);
    EXPECT_NEAR(clicksAt[1], 3500.0, 10.0);
    EXPECT_NEAR(clicksAt[2], 4000.0, 10.0);
}

TEST_F(TakeRecording, WithoutAMicrophoneNothingRecordsAndTheTrackStillPlays) {
    PracticeController practice(fixture.state.get());
    practice.attachFile(trackFile(4));
    MicrophonesRemoved removed;
    ASSERT_TRUE(removed.remove());
    TakesController takes(fixture.state.get(), &practice);
    EXPECT_FALSE(takes.microphoneAvailable());
    EXPECT_FALSE(takes.canRecord());
    EXPECT_EQ(takes.message(), QStringLiteral("没有可用的麦克风"));
    takes.toggleRecord();
    EXPECT_FALSE(takes.recording());
    EXPECT_TRUE(fixture.state->active().takes.empty());
    ASSERT_EVENTUALLY(practice.ready());
    practice.togglePlay();
    EXPECT_TRUE(practice.playing());
    practice.pause();
}

// The takes' folder on a small disk of its own: the recording stops when it is full and keeps
// what reached it.
TEST_F(TakeRecording, AFullDiskKeepsWhatWasRecordedUpToIt) {
    std::filesystem::create_directories(takesFolder());
    if (::mount("tmpfs", takesFolder().c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here (needs root)";
    struct Unmount {
        std::filesystem::path folder;
        ~Unmount() { ::umount2(folder.c_str(), MNT_DETACH); }
    } unmount{takesFolder()};

    PracticeController practice(fixture.state.get());
    TakesController takes(fixture.state.get(), &practice);
    PipeSinger singer;
    ASSERT_EVENTUALLY(singer.flowing());
    singer.sing({{440.0, 3000ms}, {523.25, 3000ms}, {659.26, 3000ms}});
    takes.toggleRecord();
    ASSERT_TRUE(takes.recording()) << takes.message().toStdString();
    ASSERT_EVENTUALLY_WITHIN(!takes.recording(), 12000);
    EXPECT_EQ(takes.message(), QStringLiteral("录音已保存到磁盘写满前的位置"));
    ASSERT_EQ(fixture.state->active().takes.size(), 1u);
    const SongTake take = fixture.state->active().takes.front();
    EXPECT_GT(take.durationMs, 300);
    EXPECT_LT(take.durationMs, 9000);
    const std::vector<float> samples = readTake(takesFolder() / take.file);
    EXPECT_NEAR(static_cast<double>(samples.size()) * 1000.0 / kRate, static_cast<double>(take.durationMs),
                1.0)
        << "the take reads back as long as it is listed";
}

// A take whose recording was killed: its journal and the readable part of its file.
TEST_F(TakeRecording, ATakeAKillCutShortIsKeptAtTheNextStart) {
    const std::string songId = fixture.state->active().id;
    std::filesystem::create_directories(takesFolder());
    SongTake pending;
    pending.file = takeFileName(1'700'000'000'000, 0x1234abcd);
    pending.startMs = 500;
    pending.recordedAt = 1'700'000'000'000;
    {
        std::ofstream journal(takesFolder() / practice::journalFileName(pending.file));
        journal << practice::journalText({songId, pending});
    }
    // Two seconds written, the writer never finished: the file as a kill leaves it.
    {
        auto writer = audio::openTakeWriter((takesFolder() / pending.file).string(), kRate, 1);
        ASSERT_TRUE(writer);
        std::vector<float> block(441);
        for (int b = 0; b < 200; ++b) {
            for (std::size_t i = 0; i < block.size(); ++i)
                block[i] = 0.3f * static_cast<float>(
                                      std::sin(2 * std::numbers::pi * 440.0 * (b * 441.0 + i) / kRate));
            ASSERT_EQ(writer->write(block.data(), block.size()).status, audio::TakeWriteResult::Ok);
        }
        const std::filesystem::path cut = takesFolder() / "cut.flac";
        std::filesystem::copy_file(takesFolder() / pending.file, cut);
        writer.reset();
        std::filesystem::rename(cut, takesFolder() / pending.file);
    }
    // And a leftover nothing refers to.
    const std::string leftover = takeFileName(1'600'000'000'000, 1);
    std::ofstream(takesFolder() / leftover) << "x";

    PracticeController practice(fixture.state.get());
    TakesController takes(fixture.state.get(), &practice);
    ASSERT_EQ(fixture.state->active().takes.size(), 1u);
    const SongTake& kept = fixture.state->active().takes.front();
    EXPECT_EQ(kept.file, pending.file);
    EXPECT_EQ(kept.startMs, 500);
    EXPECT_GT(kept.durationMs, 1800);
    EXPECT_LE(kept.durationMs, 2000);
    EXPECT_FALSE(std::filesystem::exists(takesFolder() / practice::journalFileName(pending.file)));
    EXPECT_FALSE(std::filesystem::exists(takesFolder() / leftover));
    EXPECT_TRUE(fixture.state->history().canUndo() == false) << "kept without an undo step";
    EXPECT_NE(fixture.storedDocument()->find(pending.file), std::string::npos);
}

namespace {

// The real window over a song of four timed lines with a 6 s track, its chorus (1 s to 3 s)
// looped with the count-in.
class TakesWindow : public TakeRecording {
protected:
    void SetUp() override {
        TakeRecording::SetUp();
        {
            PracticeController attach(fixture.state.get());
            attach.attachFile(trackFile(6));
        }
        LibraryState next = fixture.state->library();
        Song& song = next.songs.edit(activeSongIndex(next));
        song.lyrics = "前奏\n副歌一\n副歌二\n尾声";
        song.annotations.clear();
        song.lineTimes = {0, 1000, 2000, 3000};
        song.practice = PracticeSettings{};
        song.practice->loop = PracticeLoop{1000, 3000, true, {}};
        fixture.state->commit(std::move(next));
        ui.emplace(*fixture.state);
        ASSERT_TRUE(ui->window);
        practice = ui->engine.singletonInstance<PracticeController*>(
            qmlTypeId("Cantiva", 1, 0, "PracticeController"));
        takes = ui->engine.singletonInstance<TakesController*>(qmlTypeId("Cantiva", 1, 0, "TakesController"));
        ASSERT_TRUE(practice && takes);
    }
    void TearDown() override {
        if (takes)
            takes->stopTake();
        if (practice)
            practice->pause();
    }
    void click(const char* name) {
        QQuickItem* item = ui->find(QString::fromLatin1(name));
        ASSERT_TRUE(item && item->isVisible()) << name;
        QTest::mouseClick(ui->window, Qt::LeftButton, {}, ui->centreOf(item));
    }

    std::optional<LoadedUi> ui;
    PracticeController* practice = nullptr;
    TakesController* takes = nullptr;
};

} // namespace

// Three takes against the looped chorus, the last one sung flat: each ends with the loop, the
// live strip names the note sung, the list holds them newest first, the flat one's curve says
// so, any plays with the track, and all are in the store.
TEST_F(TakesWindow, ThreeTakesAgainstTheLoopedChorusAreListedShownAndPlayedWithTheTrack) {
    PipeSinger singer;
    ASSERT_EVENTUALLY(singer.flowing());
    ASSERT_EVENTUALLY(practice->ready() && takes->canRecord());
    auto* strip = ui->find(QStringLiteral("pitch-strip"));
    ASSERT_TRUE(strip);
    EXPECT_FALSE(strip->isVisible());

    const double sung[] = {440.0, 440.0, 430.0}; // the third 40 cents flat
    for (double hz : sung) {
        // As long as the take: the source reads its pipe only while it is recorded.
        singer.sing(hz, 3000ms);
        click("take-record-button");
        ASSERT_TRUE(takes->recording()) << takes->message().toStdString();
        EXPECT_TRUE(strip->isVisible());
        ASSERT_EVENTUALLY(strip->property("noteName").toString() == QStringLiteral("A4"));
        // The take ends with the loop: 1 s of count-in and 2 s of chorus.
        ASSERT_EVENTUALLY_WITHIN(!takes->recording(), 6000);
    }
    const auto& stored = fixture.state->active().takes;
    ASSERT_EQ(stored.size(), 3u);
    // Each from about the count-in's start (a second before the loop's) to the loop's end. The
    // singer's pipe hands a take what it held while nobody listened, sung before the press: it
    // begins earlier, by as much.
    for (const SongTake& t : stored) {
        EXPECT_LT(t.startMs, 150);
        EXPECT_NEAR(static_cast<double>(t.startMs + t.durationMs), 3000.0, 150.0);
    }

    click("takes-button");
    ASSERT_TRUE(takes->panelOpen());
    const QVariantList listed = takes->takes();
    ASSERT_EQ(listed.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(listed[i]
                        .toMap()
                        .value(QStringLiteral("label"))
                        .toString()
                        .startsWith(QStringLiteral("第 %1 次 · ").arg(3 - i)));
    // The newest, chosen when recorded, is the flat one.
    EXPECT_EQ(takes->selectedFile().toStdString(), stored.back().file);
    ASSERT_EVENTUALLY(!takes->selectedCurve().empty());
    EXPECT_TRUE(strip->isVisible());
    int flat = 0;
    int voiced = 0;
    for (const SungPitch& p : takes->selectedCurve())
        if (p.hz > 0) {
            ++voiced;
            flat += std::abs(centsBetween(p.hz, 440.0) + 39.8) < 8;
        }
    EXPECT_GT(voiced, 100);
    EXPECT_GT(flat, voiced * 7 / 10);
    const std::int64_t start = stored.back().startMs;
    std::vector<std::int64_t> marks;
    for (std::int64_t line : {0, 1000, 2000, 3000})
        if (line - start >= 0 && line - start <= stored.back().durationMs)
            marks.push_back(line - start);
    EXPECT_EQ(takes->selectedLineMarks(), marks) << "the timed lines, at their places in the take";

    // Played with the track, from its start.
    click("take-play-button");
    ASSERT_TRUE(takes->takePlaying()) << takes->message().toStdString();
    EXPECT_TRUE(practice->playing());
    ASSERT_EVENTUALLY(takes->takePositionMs() > 500);
    click("take-play-button");
    EXPECT_FALSE(takes->takePlaying());
    EXPECT_FALSE(practice->playing());

    const auto document = fixture.storedDocument();
    ASSERT_TRUE(document);
    for (const SongTake& t : stored) {
        EXPECT_NE(document->find(t.file), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(takesFolder() / t.file));
    }
}

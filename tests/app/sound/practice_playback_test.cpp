// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Practising with the track through the test sound server: a recording attached to a song is
// copied into the data folder and played on the default output, heard at the monitor at its pitch
// and, moved by the key, at the new pitch; in the real window Space plays, the line being sung is
// marked, the arrows seek, and a sync run times lines as one undoable step.
#include <QQuickItem>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <span>

#include "app/audio/practice_controller.hpp"
#include "support/eventually.hpp"
#include "support/sound/monitor_recorder.hpp"
#include "support/sound/sound_server_test.hpp"
#include "support/test_support.hpp"
#include "tests/core/audio/wav_writer.hpp"
#include "tests/shared/sound_analysis.hpp"

using namespace cantiva;
using namespace cantiva::testing;
using namespace std::chrono_literals;

namespace {

constexpr double kRate = 44100;

class PracticePlayback : public SoundServerTest {
protected:
    // A 440 Hz tone of `seconds`, written beside the library.
    QString toneFile(int seconds) {
        const QString path = fixture.dir.filePath(QStringLiteral("练习.wav"));
        audio_test::writeWav(path.toStdString(), 44100, 2, 44100LL * seconds,
                             audio_test::tone(440, 44100, 0.4));
        return path;
    }

    // The left channel of what the monitor hears over `span`, from now on.
    std::vector<float> hear(MonitorRecorder& monitor, std::chrono::milliseconds span) {
        const qint64 from = monitor.frames();
        EXPECT_TRUE(monitor.recordFor(span)) << monitor.problem().toStdString();
        const std::vector<float> left = monitor.channel(0);
        return {left.begin() + from, left.end()};
    }

    AppFixture fixture;
};

} // namespace

TEST_F(PracticePlayback, AnAttachedTrackIsKeptInTheDataFolderAndHeardAtItsKeyAndMovedKey) {
    PracticeController practice(fixture.state.get());
    practice.attachFile(toneFile(8));
    ASSERT_TRUE(fixture.dialogs.messages.isEmpty()) << fixture.dialogs.messages.join(u'\n').toStdString();
    ASSERT_TRUE(practice.hasRecording());
    EXPECT_EQ(practice.durationMs(), 8000);
    EXPECT_EQ(practice.recordingName(), QStringLiteral("练习.wav"));
    const auto stored = fixture.storedDocument();
    ASSERT_TRUE(stored);
    const std::string& song = fixture.state->active().audio->file;
    EXPECT_NE(stored->find(R"("audio":{"file":")" + song + R"(","name":"练习.wav","durationMs":8000})"),
              std::string::npos)
        << *stored;
    EXPECT_TRUE(std::filesystem::is_regular_file(fixture.dbFile().parent_path() / "audio" / song));

    ASSERT_EVENTUALLY(practice.ready());
    MonitorRecorder monitor;
    ASSERT_TRUE(monitor.start()) << monitor.problem().toStdString();
    const qint64 pressed = monitor.frames();
    practice.togglePlay();
    ASSERT_TRUE(practice.playing());
    std::vector<float> heard = hear(monitor, 1500ms);
    const auto onset = firstSound(heard);
    ASSERT_TRUE(onset);
    EXPECT_LT(static_cast<double>(*onset) / kRate, 0.25) << "from the press to the first sound heard";
    const std::span<const float> steady(heard.begin() + static_cast<std::ptrdiff_t>(*onset) + 4410,
                                        heard.end());
    EXPECT_NEAR(dominantFrequency(steady, kRate), 440.0, 440.0 * 0.005);

    practice.stepKey(2);
    EXPECT_EQ(practice.keyText(), QStringLiteral("+2"));
    hear(monitor, 400ms); // the sound made ahead before the change plays out
    heard = hear(monitor, 1000ms);
    EXPECT_NEAR(dominantFrequency(heard, kRate), 493.88, 493.88 * 0.005);

    // The position is what was heard: the sound the monitor got from the first sound to the pause.
    practice.pause();
    EXPECT_FALSE(practice.playing());
    hear(monitor, 300ms); // what the device held at the pause, if it plays out
    const std::vector<float> all = monitor.channel(0);
    const std::span<const float> sincePress(all.begin() + pressed, all.end());
    const auto first = firstSound(sincePress);
    const auto last = endOfSound(sincePress);
    ASSERT_TRUE(first && last);
    const double heardMs = static_cast<double>(*last - *first) / kRate * 1000;
    EXPECT_NEAR(practice.positionMs(), heardMs, 80);
    // Key and speed are kept with the song but are no undo step.
    EXPECT_NE(fixture.storedDocument()->find(R"("practice":{"speedPercent":100,"semitones":2})"),
              std::string::npos);
    fixture.state->history().undo();
    EXPECT_FALSE(fixture.state->active().audio.has_value()) << "the undo takes back the attaching";
    EXPECT_EQ(fixture.state->active().practice->semitones, 2);
}

// The recording opens off the window's thread: a seek made before it is open is where play starts.
TEST_F(PracticePlayback, ASeekMadeAsTheRecordingOpensIsWherePlayStarts) {
    PracticeController practice(fixture.state.get());
    practice.attachFile(toneFile(8));
    ASSERT_TRUE(practice.hasRecording());
    practice.seekTo(5000);
    practice.togglePlay();
    ASSERT_EVENTUALLY(practice.playing()); // once the recording is open
    QTest::qWait(500);
    practice.pause();
    EXPECT_NEAR(practice.positionMs(), 5500, 250);
}

TEST_F(PracticePlayback, AFileThatIsNoAudioIsRefusedAndAttachesNothing) {
    PracticeController practice(fixture.state.get());
    const QString path = fixture.dir.filePath(QStringLiteral("歌词.mp3"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("这不是音频文件");
    file.close();
    const auto before = fixture.storedDocument();
    practice.attachFile(path);
    ASSERT_EQ(fixture.dialogs.messages.size(), 1);
    EXPECT_TRUE(fixture.dialogs.messages.front().startsWith(QStringLiteral("无法打开音频：")))
        << fixture.dialogs.messages.front().toStdString();
    EXPECT_FALSE(practice.hasRecording());
    EXPECT_EQ(fixture.storedDocument(), before);
    EXPECT_FALSE(std::filesystem::exists(fixture.dbFile().parent_path() / "audio"));
}

namespace {

// A song of four lines, the first two timed, with an attached 12 s tone.
class PracticeWindow : public PracticePlayback {
protected:
    void SetUp() override {
        PracticePlayback::SetUp();
        PracticeController attach(fixture.state.get());
        attach.attachFile(toneFile(12));
        LibraryState next = fixture.state->library();
        Song& song = next.songs.edit(activeSongIndex(next));
        song.lyrics = "第一行\n第二行\n第三行\n第四行";
        song.annotations.clear();
        song.lineTimes = {0, 1000, std::nullopt, std::nullopt};
        fixture.state->commit(std::move(next));
        ui.emplace(*fixture.state);
        ASSERT_TRUE(ui->window);
        const int type = qmlTypeId("Cantiva", 1, 0, "PracticeController");
        practice = ui->engine.singletonInstance<PracticeController*>(type);
        ASSERT_TRUE(practice);
    }
    void TearDown() override {
        if (practice)
            practice->pause();
    }
    void key(Qt::Key k) { QTest::keyClick(ui->window, k); }

    std::optional<LoadedUi> ui;
    PracticeController* practice = nullptr;
};

} // namespace

TEST_F(PracticeWindow, SpacePlaysTheLineBeingSungIsMarkedArrowsSeekAndASyncRunIsOneStep) {
    QQuickItem* transport = ui->find(QStringLiteral("practice-transport"));
    ASSERT_TRUE(transport && transport->isVisible());
    QQuickItem* mark = ui->find(QStringLiteral("current-line"));
    ASSERT_TRUE(mark);
    EXPECT_FALSE(mark->isVisible()) << "nothing is marked before the track plays";

    ASSERT_EVENTUALLY(practice->ready());
    key(Qt::Key_Space);
    ASSERT_EVENTUALLY(practice->playing());
    ASSERT_EVENTUALLY(practice->currentLine() == 0 && mark->isVisible());
    // The second line is timed at 1 s: the mark moves onto its row.
    const qreal firstRow = mark->y();
    ASSERT_EVENTUALLY_WITHIN(practice->currentLine() == 1, 3000);
    EXPECT_GT(mark->y(), firstRow);

    key(Qt::Key_Right);
    EXPECT_GE(practice->positionMs(), 5500);
    key(Qt::Key_Left);
    EXPECT_LT(practice->positionMs(), 4000);
    key(Qt::Key_BracketLeft);
    EXPECT_EQ(practice->speedPercent(), 95);
    key(Qt::Key_BracketRight);
    EXPECT_EQ(practice->speedPercent(), 100);

    // A sync run from the first line: Enter times three lines with the playback position.
    practice->seekTo(0);
    QTest::mouseClick(ui->window, Qt::LeftButton, {},
                      ui->centreOf(ui->find(QStringLiteral("practice-sync-button"))));
    ASSERT_TRUE(practice->syncing());
    EXPECT_EQ(practice->syncLine(), 0);
    std::vector<int> stamped;
    for (int i = 0; i < 3; ++i) {
        QTest::qWait(600);
        stamped.push_back(practice->positionMs());
        key(Qt::Key_Return);
    }
    EXPECT_EQ(practice->syncLine(), 3);
    const std::size_t stepsBefore = fixture.state->history().steps().size();
    QTest::mouseClick(ui->window, Qt::LeftButton, {},
                      ui->centreOf(ui->find(QStringLiteral("practice-sync-done-button"))));
    EXPECT_FALSE(practice->syncing());
    const LineTimes& times = fixture.state->active().lineTimes;
    ASSERT_EQ(times.size(), 4u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(times[static_cast<std::size_t>(i)]);
        EXPECT_NEAR(static_cast<double>(*times[static_cast<std::size_t>(i)]),
                    stamped[static_cast<std::size_t>(i)], 60);
    }
    EXPECT_FALSE(times[3]);
    EXPECT_EQ(fixture.state->history().steps().size(), stepsBefore + 1);

    fixture.state->history().undo();
    EXPECT_EQ(fixture.state->active().lineTimes, (LineTimes{0, 1000, std::nullopt, std::nullopt}));
}

// The loop over the selected lines is kept with the song, as no undo step; a recording whose copy
// has gone is told so, and choosing the file again brings it back; a dropped audio file is
// attached, a dropped lyrics file is left to the importer.
TEST_F(PracticePlayback, LoopsOverTheSelectedLinesAndAMissingCopyCanBeChosenAgain) {
    PracticeController practice(fixture.state.get());
    const QString track = toneFile(8);
    EXPECT_FALSE(
        practice.attachDropped({QUrl::fromLocalFile(fixture.dir.filePath(QStringLiteral("歌词.lrc")))}));
    ASSERT_TRUE(practice.attachDropped({QUrl::fromLocalFile(track)}));
    ASSERT_TRUE(practice.hasRecording());

    LibraryState timed = fixture.state->library();
    Song& song = timed.songs.edit(activeSongIndex(timed));
    song.lyrics = "一\n二\n三";
    song.annotations.clear();
    song.lineTimes = {0, 2000, 5000};
    fixture.state->commit(std::move(timed));
    Selection picked = fixture.state->selection();
    picked.selectedKeys = {"1-0"};
    fixture.state->setSelection(picked);
    const std::size_t steps = fixture.state->history().steps().size();
    practice.toggleLoop();
    ASSERT_TRUE(practice.looping());
    EXPECT_EQ(practice.loopStartMs(), 2000);
    EXPECT_EQ(practice.loopEndMs(), 5000);
    EXPECT_TRUE(practice.countIn());
    EXPECT_NE(fixture.storedDocument()->find(R"("loop":{"startMs":2000,"endMs":5000,"countIn":true})"),
              std::string::npos);
    EXPECT_EQ(fixture.state->history().steps().size(), steps);
    practice.toggleLoop();
    EXPECT_FALSE(practice.looping());

    // The copy in the data folder goes behind the app's back.
    const auto copy = fixture.dbFile().parent_path() / "audio" / fixture.state->active().audio->file;
    std::filesystem::remove(copy);
    PracticeController again(fixture.state.get());
    EXPECT_TRUE(again.recordingMissing());
    fixture.dialogs.openAnswers.push_back({track});
    again.chooseRecording();
    EXPECT_FALSE(again.recordingMissing());
    EXPECT_TRUE(std::filesystem::is_regular_file(copy));
}

// Paused, slowed to 70 % and moved down 2 semitones, the track plays on from where it was at the
// new key (and its tempo: 1 s of track takes 1/0.7 s).
TEST_F(PracticePlayback, SlowedAndMovedDownWhilePausedItPlaysOnAtTheNewKey) {
    PracticeController practice(fixture.state.get());
    practice.attachFile(toneFile(20));
    ASSERT_EVENTUALLY(practice.ready());
    practice.togglePlay();
    QTest::qWait(800);
    practice.pause();
    const int pausedAt = practice.positionMs();
    practice.stepSpeed(-6);
    practice.stepKey(-2);
    EXPECT_EQ(practice.speedPercent(), 70);
    EXPECT_EQ(practice.keyText(), QStringLiteral("-2"));
    MonitorRecorder monitor;
    ASSERT_TRUE(monitor.start()) << monitor.problem().toStdString();
    practice.togglePlay();
    ASSERT_TRUE(practice.playing());
    hear(monitor, 300ms);
    const std::vector<float> heard = hear(monitor, 1400ms);
    EXPECT_NEAR(dominantFrequency(heard, kRate), 392.0, 392.0 * 0.005);
    EXPECT_GT(rms(heard), 0.2);
    EXPECT_TRUE(practice.playing());
    EXPECT_NEAR(practice.positionMs() - pausedAt, 1700 * 0.7, 150);
}

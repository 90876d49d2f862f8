// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The whole window (Main.qml) with a library of each scale: start to first frame, resident
// memory after it, frames drawn in 2 s of stillness, and key-press-to-next-frame in the lyrics field (median
// and worst of 50 keys). Libraries like the shared fixtures: small = 1 song of 200 characters (5
// annotations); mid = 1 song of 2,000 (50); big = 1,000 songs, the active one 5,000 characters in 250 lines
// with 500 annotations, the others 2,000 with 50; readings = mid with the pinyin of every character
// (2,000 readings) on top of its marks and notes. Memory is per process: run one scale per process for clean
// figures, e.g.
//   bench_editor_scale_bench --benchmark_filter=big
// Offscreen by default; QT_QPA_PLATFORM=xcb under Xvfb measures a real window.
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>

#include "app/state/app_state.hpp"
#include "bench/qml_bench_main.hpp"
#include "bench/silent_dialogs.hpp"
#include "core/editor/char_keys.hpp"
#include "core/editor/reading_marks.hpp"
#include "core/library/library_document.hpp"
#include "core/readings/reading_table.hpp"
#include "core/text/utf8.hpp"
#include "tests/app/support/object_names.hpp"

using namespace cantiva;

namespace {

Song song(std::mt19937& rng, int index, int chars, int annotations) {
    std::string lyrics;
    std::vector<int> lineLengths;
    for (int left = chars; left > 0; left -= 20) {
        const int n = std::min(20, left);
        if (!lyrics.empty())
            lyrics += '\n';
        for (int i = 0; i < n; ++i) {
            const char32_t cp = 0x4E00 + rng() % 3000; // three UTF-8 bytes
            lyrics += static_cast<char>(0xE0 | (cp >> 12));
            lyrics += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            lyrics += static_cast<char>(0x80 | (cp & 0x3F));
        }
        lineLengths.push_back(n);
    }
    static const char* const kTexts[] = {"延", "轻", "换气", "气息不断", "咬字清楚", "⤴", "⤵"};
    Song s;
    s.id = "s" + std::to_string(index);
    s.name = "歌曲" + std::to_string(index);
    s.lyrics = lyrics;
    s.createdAt = s.updatedAt = 1700000000000 + index;
    for (int a = 0; a < annotations; ++a) {
        const int line = static_cast<int>(rng() % lineLengths.size());
        const int n = lineLengths[static_cast<std::size_t>(line)];
        const int start = static_cast<int>(rng() % n);
        const int width = std::min(1 + static_cast<int>(rng() % 4), n - start);
        Annotation ann;
        for (int c = start; c < start + width; ++c)
            ann.keys.push_back(std::to_string(line) + "-" + std::to_string(c));
        ann.id = "a" + std::to_string(index) + "-" + std::to_string(a);
        ann.type = rng() % 2 ? "mark" : "note";
        ann.text = kTexts[rng() % 7];
        s.annotations.push_back(std::move(ann));
    }
    return s;
}

std::string document(const std::string& scale) {
    std::mt19937 rng(7);
    LibraryState library;
    auto& songs = library.songs;
    if (scale == "small")
        songs.push_back(song(rng, 0, 200, 5));
    else if (scale == "mid")
        songs.push_back(song(rng, 0, 2000, 50));
    else if (scale == "readings") {
        Song s = song(rng, 0, 2000, 50);
        const auto lines = lyricsLines(s.lyrics);
        for (std::size_t l = 0; l < lines.size(); ++l) {
            const std::u32string chars = text::decode(lines[l]);
            for (std::size_t c = 0; c < chars.size(); ++c)
                if (const auto readings = mandarinReadings(chars[c]); !readings.empty())
                    s.annotations.push_back(makeReadingMark("r" + std::to_string(l) + "-" + std::to_string(c),
                                                            makeCharKey(l, c), std::string(readings.front()),
                                                            ReadingKind::Pinyin));
        }
        songs.push_back(std::move(s));
    } else {
        songs.push_back(song(rng, 0, 5000, 500));
        for (int i = 1; i < 1000; ++i)
            songs.push_back(song(rng, i, 2000, 50));
    }
    library.activeSongId = "s0";
    return serializeLibrary(library);
}

// The stored form the app reads (and converts) when it finds no newer one.
void seed(const QString& file, const std::string& text) {
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY, value TEXT NOT NULL)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO kv(key, value) VALUES('melodex-state-v1', ?1)", -1, &insert, nullptr);
    sqlite3_bind_text(insert, 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024;
    return 0;
}

// Waits for the window's next swapped frame; returns false after 5 s without one.
bool nextFrame(QQuickWindow* window) {
    QEventLoop loop;
    QObject::connect(window, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, [&loop] { loop.exit(1); });
    window->update();
    return loop.exec() == 0;
}

void BM_Window(benchmark::State& state, const std::string& scale) {
    for (auto _ : state) {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("library.db"));
        seed(file, document(scale));
        SilentDialogs dialogs;

        QElapsedTimer clock;
        clock.start();
        AppState app(std::make_unique<LibraryStore>(file.toStdString()), Clock::system(), &dialogs);
        AppState::setInstance(&app);
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQuickWindow* window = nullptr;
        QEventLoop firstFrame;
        QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &firstFrame, [&](QObject* object) {
            window = qobject_cast<QQuickWindow*>(object);
            if (window) {
                window->resize(1536, 864); // 80 % of a 1920 x 1080 screen
                QObject::connect(window, &QQuickWindow::frameSwapped, &firstFrame, &QEventLoop::quit);
                window->show(); // the host shows it once fitted to the screen
            }
        });
        engine.load(QUrl(QStringLiteral("qrc:/qt/qml/Cantiva/qml/Main.qml")));
        if (!window) {
            state.SkipWithError("no window");
            return;
        }
        firstFrame.exec();
        const double firstFrameMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        app.saveInitial(); // as the app does after its first frame (converts the store)
        // Let start-up work that follows the first frame finish.
        QEventLoop settle;
        QTimer::singleShot(1000, &settle, &QEventLoop::quit);
        settle.exec();
        const double rss = residentMb();
        // A still screen draws nothing.
        int idleFrames = 0;
        const auto counting =
            QObject::connect(window, &QQuickWindow::frameSwapped, window, [&idleFrames] { ++idleFrames; });
        QEventLoop still;
        QTimer::singleShot(2000, &still, &QEventLoop::quit);
        still.exec();
        QObject::disconnect(counting);

        // Typing at the end of the first line of the lyrics.
        auto* field = cantiva::testing::findByName(window->contentItem(), QStringLiteral("lyrics-textarea"));
        field->forceActiveFocus();
        field->setProperty("cursorPosition", static_cast<int>(app.active().lyrics.find('\n') / 3));
        nextFrame(window);
        std::vector<double> keys;
        for (int i = 0; i < 50; ++i) {
            const QChar ch(static_cast<char16_t>(u'春' + i % 7));
            QElapsedTimer key;
            key.start();
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(window, &press);
            QCoreApplication::sendEvent(window, &release);
            nextFrame(window);
            keys.push_back(static_cast<double>(key.nsecsElapsed()) / 1e6);
        }
        std::vector<double> sorted = keys;
        std::sort(sorted.begin(), sorted.end());
        state.counters["first_frame_ms"] = firstFrameMs;
        state.counters["rss_mb"] = rss;
        state.counters["idle_frames_2s"] = idleFrames;
        state.counters["key_median_ms"] = sorted[sorted.size() / 2];
        state.counters["key_worst_ms"] = sorted.back();
        AppState::setInstance(nullptr);
    }
}
BENCHMARK_CAPTURE(BM_Window, small, std::string("small"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Window, mid, std::string("mid"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Window, readings, std::string("readings"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Window, big, std::string("big"))->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runQmlBenchmarks(argc, argv);
}

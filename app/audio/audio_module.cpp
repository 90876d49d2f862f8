// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/audio/audio_module.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <mutex>

#include "core/audio/audio_module.hpp"

namespace cantiva {

namespace {

struct Loaded {
    std::once_flag once;
    QLibrary library;
    const audio::ModuleApi* api = nullptr;
    QString why;
};

Loaded& loaded() {
    static Loaded l;
    return l;
}

QStringList candidates() {
    QStringList out;
    const QString given = qEnvironmentVariable("CANTIVA_AUDIO_MODULE");
    if (!given.isEmpty())
        out << given;
    if (QCoreApplication::instance()) {
        const QDir program(QCoreApplication::applicationDirPath());
        out << program.filePath(QStringLiteral("cantiva-audio.so"));
        out << QDir::cleanPath(program.filePath(QStringLiteral(CANTIVA_AUDIO_MODULE_FROM_PROGRAM)));
    }
    return out;
}

void loadOnce() {
    Loaded& l = loaded();
    for (const QString& path : candidates()) {
        l.library.setFileName(path);
        if (!l.library.load())
            continue;
        if (auto api = reinterpret_cast<CantivaAudioModuleApi>(l.library.resolve(audio::kModuleApiSymbol))) {
            l.api = api();
            return;
        }
        l.library.unload();
    }
    l.why = QStringLiteral("找不到音频组件 cantiva-audio.so");
}

const audio::ModuleApi* api() {
    std::call_once(loaded().once, loadOnce);
    return loaded().api;
}

} // namespace

bool AudioModule::load() {
    return api() != nullptr;
}

QString AudioModule::why() {
    load();
    return loaded().why;
}

void AudioModule::PlayerDeleter::operator()(audio::PracticePlayer* player) const {
    if (player)
        api()->freePlayer(player);
}

void AudioModule::TakeWriterDeleter::operator()(audio::TakeWriter* writer) const {
    if (writer)
        api()->freeTakeWriter(writer);
}

void AudioModule::PitchTrackerDeleter::operator()(audio::PitchTracker* tracker) const {
    if (tracker)
        api()->freePitchTracker(tracker);
}

AudioModule::Player AudioModule::newPlayer(int sampleRate, int channels) {
    return load() ? Player(api()->newPlayer(sampleRate, channels)) : nullptr;
}

audio::AudioProbe AudioModule::probe(const std::string& path) {
    audio::AudioProbe out;
    if (!load()) {
        out.error = why().toStdString();
        return out;
    }
    api()->probe(path.c_str(), &out);
    return out;
}

AudioModule::TakeWriter AudioModule::openTakeWriter(const std::string& path, int sampleRate, int channels,
                                                    std::string* error) {
    if (!load())
        return nullptr;
    return TakeWriter(api()->openTakeWriter(path.c_str(), sampleRate, channels, error));
}

AudioModule::PitchTracker AudioModule::newPitchTracker(int sampleRate) {
    return load() ? PitchTracker(api()->newPitchTracker(sampleRate)) : nullptr;
}

audio::RecoveredTake AudioModule::recoverTake(const std::string& path) {
    audio::RecoveredTake out;
    if (!load()) {
        out.error = why().toStdString();
        return out;
    }
    api()->recoverTake(path.c_str(), &out);
    return out;
}

bool AudioModule::takePitchCurve(const std::string& path, std::vector<audio::PitchPoint>& out,
                                 std::string* error) {
    if (!load()) {
        if (error)
            *error = why().toStdString();
        return false;
    }
    return api()->takePitchCurve(path.c_str(), &out, error);
}

} // namespace cantiva

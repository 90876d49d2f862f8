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
    CantivaAudioNewPlayer newPlayer = nullptr;
    CantivaAudioFreePlayer freePlayer = nullptr;
    CantivaAudioProbe probe = nullptr;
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
        l.newPlayer = reinterpret_cast<CantivaAudioNewPlayer>(l.library.resolve(audio::kNewPlayerSymbol));
        l.freePlayer = reinterpret_cast<CantivaAudioFreePlayer>(l.library.resolve(audio::kFreePlayerSymbol));
        l.probe = reinterpret_cast<CantivaAudioProbe>(l.library.resolve(audio::kProbeSymbol));
        if (l.newPlayer && l.freePlayer && l.probe)
            return;
        l.library.unload();
        l.newPlayer = nullptr;
    }
    l.why = QStringLiteral("找不到音频组件 cantiva-audio.so");
}

} // namespace

bool AudioModule::load() {
    std::call_once(loaded().once, loadOnce);
    return loaded().newPlayer != nullptr;
}

QString AudioModule::why() {
    load();
    return loaded().why;
}

void AudioModule::PlayerDeleter::operator()(audio::PracticePlayer* player) const {
    if (player)
        loaded().freePlayer(player);
}

AudioModule::Player AudioModule::newPlayer(int sampleRate, int channels) {
    if (!load())
        return nullptr;
    return Player(loaded().newPlayer(sampleRate, channels));
}

audio::AudioProbe AudioModule::probe(const std::string& path) {
    audio::AudioProbe out;
    if (!load()) {
        out.error = why().toStdString();
        return out;
    }
    loaded().probe(path.c_str(), &out);
    return out;
}

} // namespace cantiva

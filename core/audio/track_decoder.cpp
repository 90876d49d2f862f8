// SPDX-FileCopyrightText: 2026 Cantiva developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/audio/track_decoder.hpp"

#include <algorithm>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
}

namespace cantiva::audio {

namespace {

std::string ffmpegError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// FFmpeg writes its warnings to standard error, where a desktop program has nobody to read them;
// the causes that matter come back as values.
void quietenFfmpeg() {
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_FATAL); });
}

// Decoded from this far before a seek's target, so that codecs that build on earlier packets
// (MP3's bit reservoir, AAC's overlap) have settled when the target comes.
constexpr double kSeekPrerollSeconds = 0.1;

// A run of undecodable packets this long means the stream is not sound we can read.
constexpr int kMaxBadPackets = 64;

} // namespace

struct TrackDecoder::Impl {
    OutputFormat format;
    AVFormatContext* container = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    // A mono file is converted to one channel and copied to every output channel: the resampler's
    // own upmix would lower it by 3 dB.
    int convertedChannels = 0;

    // Converted frames of the last packet, from `bufferStart` on, the first being `bufferFrame`.
    std::vector<float> buffer;
    std::size_t bufferStart = 0;
    std::size_t bufferEnd = 0;
    std::int64_t bufferFrame = 0;
    // Frames before this one are dropped (the part between a key frame and a seek's target).
    std::int64_t dropBefore = 0;
    // After a seek the position is taken from the next decoded frame's time stamp.
    bool positionFromTimestamp = false;
    bool demuxerEnded = false;
    bool resamplerFlushed = false;
    bool ended = false;

    ~Impl() { close(); }

    void close() {
        swr_free(&resampler);
        avcodec_free_context(&codec);
        avformat_close_input(&container);
        av_packet_free(&packet);
        av_frame_free(&frame);
        stream = -1;
    }

    std::size_t buffered() const {
        return (bufferEnd - bufferStart) / static_cast<std::size_t>(convertedChannels);
    }

    std::optional<std::string> openFile(const std::string& path) {
        quietenFfmpeg();
        int r = avformat_open_input(&container, path.c_str(), nullptr, nullptr);
        if (r < 0)
            return ffmpegError(r);
        r = avformat_find_stream_info(container, nullptr);
        if (r < 0)
            return ffmpegError(r);
        const AVCodec* decoder = nullptr;
        stream = av_find_best_stream(container, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
        if (stream == AVERROR_STREAM_NOT_FOUND)
            return std::string("没有音频流");
        if (stream < 0 || decoder == nullptr)
            return std::string("无法解码音频");
        codec = avcodec_alloc_context3(decoder);
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        if (codec == nullptr || packet == nullptr || frame == nullptr)
            return ffmpegError(AVERROR(ENOMEM));
        r = avcodec_parameters_to_context(codec, container->streams[stream]->codecpar);
        if (r >= 0)
            r = avcodec_open2(codec, decoder, nullptr);
        if (r < 0)
            return ffmpegError(r);
        if (codec->sample_rate <= 0 || codec->ch_layout.nb_channels <= 0)
            return std::string("无法解码音频");
        // Discard every other stream (cover pictures, video) before it is even demuxed.
        for (unsigned i = 0; i < container->nb_streams; ++i)
            if (static_cast<int>(i) != stream)
                container->streams[i]->discard = AVDISCARD_ALL;
        return openResampler();
    }

    std::optional<std::string> openResampler() {
        AVChannelLayout in{};
        if (codec->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&in, codec->ch_layout.nb_channels);
        else
            av_channel_layout_copy(&in, &codec->ch_layout);
        convertedChannels = in.nb_channels == 1 ? 1 : format.channels;
        AVChannelLayout out{};
        av_channel_layout_default(&out, convertedChannels);
        int r = swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_FLT, format.sampleRate, &in,
                                    codec->sample_fmt, codec->sample_rate, 0, nullptr);
        if (r >= 0)
            r = swr_init(resampler);
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        return r < 0 ? std::optional<std::string>(ffmpegError(r)) : std::nullopt;
    }

    // Converts the decoded frame (or, without one, what the resampler still holds) onto the buffer.
    void convert(const AVFrame* decoded) {
        const int inSamples = decoded != nullptr ? decoded->nb_samples : 0;
        const int room = swr_get_out_samples(resampler, inSamples);
        if (room <= 0)
            return;
        const std::size_t need = bufferEnd + static_cast<std::size_t>(room) * convertedChannels;
        if (buffer.size() < need)
            buffer.resize(need);
        auto* outPtr = reinterpret_cast<std::uint8_t*>(buffer.data() + bufferEnd);
        const int got = swr_convert(
            resampler, &outPtr, room,
            decoded != nullptr ? const_cast<const std::uint8_t**>(decoded->extended_data) : nullptr,
            inSamples);
        if (got > 0)
            bufferEnd += static_cast<std::size_t>(got) * convertedChannels;
    }

    void takePositionFrom(const AVFrame* decoded) {
        positionFromTimestamp = false;
        const std::int64_t ts = decoded->best_effort_timestamp;
        if (ts == AV_NOPTS_VALUE)
            return;
        const AVStream* st = container->streams[stream];
        const std::int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
        bufferFrame = av_rescale_q(ts - start, st->time_base, AVRational{1, format.sampleRate});
    }

    // Decodes until the buffer holds frames; false at the end of the track.
    bool refill() {
        bufferStart = bufferEnd = 0;
        int badPackets = 0;
        while (!ended) {
            int r = avcodec_receive_frame(codec, frame);
            if (r == 0) {
                if (positionFromTimestamp)
                    takePositionFrom(frame);
                convert(frame);
                av_frame_unref(frame);
            } else if (r == AVERROR(EAGAIN) && !demuxerEnded) {
                r = av_read_frame(container, packet);
                if (r < 0) {
                    demuxerEnded = true;
                    avcodec_send_packet(codec, nullptr);
                    continue;
                }
                if (packet->stream_index == stream && avcodec_send_packet(codec, packet) < 0 &&
                    ++badPackets > kMaxBadPackets)
                    ended = true;
                av_packet_unref(packet);
            } else {
                // The decoder is drained (or failed for good): what the resampler holds is the tail.
                if (!resamplerFlushed) {
                    resamplerFlushed = true;
                    convert(nullptr);
                }
                ended = bufferEnd == 0;
            }
            dropUnwanted();
            if (bufferEnd > bufferStart)
                return true;
            bufferStart = bufferEnd = 0;
        }
        return false;
    }

    void dropUnwanted() {
        if (bufferFrame >= dropBefore)
            return;
        const auto drop = static_cast<std::size_t>(
            std::min<std::int64_t>(dropBefore - bufferFrame, static_cast<std::int64_t>(buffered())));
        bufferStart += drop * convertedChannels;
        bufferFrame += static_cast<std::int64_t>(drop);
    }
};

TrackDecoder::TrackDecoder() = default;
TrackDecoder::~TrackDecoder() = default;

std::optional<std::string> TrackDecoder::open(const std::string& path, OutputFormat format) {
    impl_ = std::make_unique<Impl>();
    impl_->format = format;
    if (auto error = impl_->openFile(path)) {
        impl_.reset();
        return error;
    }
    // Sound that cannot be decoded is refused now, not found out by the player.
    if (!impl_->refill()) {
        impl_.reset();
        return std::string("无法解码音频");
    }
    return std::nullopt;
}

bool TrackDecoder::isOpen() const {
    return impl_ != nullptr;
}

std::size_t TrackDecoder::read(float* out, std::size_t frames) {
    if (!impl_)
        return 0;
    Impl& d = *impl_;
    const auto channels = static_cast<std::size_t>(d.format.channels);
    std::size_t done = 0;
    while (done < frames) {
        if (d.buffered() == 0 && !d.refill())
            break;
        const std::size_t n = std::min(d.buffered(), frames - done);
        const float* src = d.buffer.data() + d.bufferStart;
        float* dst = out + done * channels;
        if (d.convertedChannels == 1) {
            for (std::size_t i = 0; i < n; ++i)
                std::fill_n(dst + i * channels, channels, src[i]);
        } else {
            std::memcpy(dst, src, n * channels * sizeof(float));
        }
        d.bufferStart += n * static_cast<std::size_t>(d.convertedChannels);
        d.bufferFrame += static_cast<std::int64_t>(n);
        done += n;
    }
    return done;
}

bool TrackDecoder::seekToFrame(std::int64_t frame) {
    if (!impl_)
        return false;
    Impl& d = *impl_;
    frame = std::max<std::int64_t>(frame, 0);
    const AVStream* st = d.container->streams[d.stream];
    const auto preroll = static_cast<std::int64_t>(kSeekPrerollSeconds * d.format.sampleRate);
    const std::int64_t start = st->start_time != AV_NOPTS_VALUE ? st->start_time : 0;
    const std::int64_t ts = start + av_rescale_q(std::max<std::int64_t>(frame - preroll, 0),
                                                 AVRational{1, d.format.sampleRate}, st->time_base);
    if (avformat_seek_file(d.container, d.stream, std::numeric_limits<std::int64_t>::min(), ts, ts, 0) < 0 &&
        av_seek_frame(d.container, d.stream, ts, AVSEEK_FLAG_BACKWARD) < 0)
        return false;
    avcodec_flush_buffers(d.codec);
    // A fresh resampler: the old one's history belongs to the sound before the jump.
    swr_close(d.resampler);
    swr_init(d.resampler);
    d.bufferStart = d.bufferEnd = 0;
    d.bufferFrame = frame;
    d.dropBefore = frame;
    d.positionFromTimestamp = true;
    d.demuxerEnded = false;
    d.resamplerFlushed = false;
    d.ended = false;
    return true;
}

std::int64_t TrackDecoder::positionFrame() const {
    return impl_ ? impl_->bufferFrame : 0;
}

std::int64_t TrackDecoder::durationMs() const {
    if (!impl_)
        return 0;
    const AVFormatContext* c = impl_->container;
    if (c->duration != AV_NOPTS_VALUE && c->duration > 0)
        return c->duration / (AV_TIME_BASE / 1000);
    const AVStream* st = c->streams[impl_->stream];
    if (st->duration != AV_NOPTS_VALUE && st->duration > 0)
        return av_rescale_q(st->duration, st->time_base, AVRational{1, 1000});
    return 0;
}

std::int64_t TrackDecoder::durationFrames() const {
    return impl_ ? framesForMs(impl_->format, durationMs()) : 0;
}

const OutputFormat& TrackDecoder::format() const {
    static const OutputFormat none;
    return impl_ ? impl_->format : none;
}

} // namespace cantiva::audio

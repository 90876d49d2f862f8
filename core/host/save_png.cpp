#include "core/host/save_png.hpp"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <variant>

#include "core/host/base64.hpp"

#ifdef _WIN32
#include <io.h>
#include <process.h>
#define CANTIVA_GETPID _getpid
#else
#include <fcntl.h>
#include <unistd.h>
#define CANTIVA_GETPID getpid
#endif

namespace cantiva {

std::string systemErrorText(int code) {
    return std::system_category().message(code) + " (os error " + std::to_string(code) + ")";
}

std::string stripPngDataUrlPrefix(const std::string& data) {
    const std::string prefix = kPngDataUrlPrefix;
    if (data.compare(0, prefix.size(), prefix) != 0)
        return data;
    std::string out;
    out.reserve(data.size());
    std::size_t pos = 0;
    for (std::size_t hit; (hit = data.find(prefix, pos)) != std::string::npos; pos = hit + prefix.size())
        out.append(data, pos, hit - pos);
    out.append(data, pos, std::string::npos);
    return out;
}

namespace {

namespace fs = std::filesystem;

std::string tempNameFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    return "." + target.filename().string() + "." + std::to_string(CANTIVA_GETPID()) + "." +
           std::to_string(counter++) + ".tmp";
}

#ifndef _WIN32
// Writes everything (interrupted writes are repeated), flushes to disk. Returns 0 or an errno.
int writeFileFully(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            return err;
        }
        done += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        const int err = errno;
        ::close(fd);
        return err;
    }
    return ::close(fd) == 0 ? 0 : errno;
}
#else
int writeFileFully(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f)
        return errno;
    const bool ok = std::fwrite(data, 1, size, f) == size && std::fflush(f) == 0;
    const int err = ok ? 0 : errno;
    std::fclose(f);
    return err;
}
#endif

} // namespace

std::optional<std::string> save_png_base64(const std::string& filePath, const std::string& base64Data) {
    const std::string text = stripPngDataUrlPrefix(base64Data);
    auto decoded = decodeBase64Strict(text);
    if (const auto* error = std::get_if<Base64Error>(&decoded))
        return "Base64 解码失败: " + error->message;
    const auto& bytes = std::get<std::vector<std::uint8_t>>(decoded);

    const fs::path target(filePath);
    const fs::path parent = target.parent_path();
    if (!parent.empty() && parent != target.root_path()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec)
            return "创建目录失败: " + systemErrorText(ec.value());
    }

    // Write beside the destination and rename over it, so a failure never empties an old file.
    const fs::path temp = (parent.empty() ? fs::path(".") : parent) / tempNameFor(target);
    if (const int err = writeFileFully(temp, bytes.data(), bytes.size()); err != 0) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "保存 PNG 失败: " + systemErrorText(err);
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "保存 PNG 失败: " + systemErrorText(ec.value());
    }
    return std::nullopt;
}

} // namespace cantiva

#include "core/host/save_png.hpp"

#include <algorithm>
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

// A short name beside the destination that no file has yet: "." + "~" + hex digits, never longer
// than the destination's own name (at least 4 characters), so any name the file system accepts
// for the picture also fits its temporary file.
fs::path tempNameFor(const fs::path& target, unsigned attempt) {
    static std::atomic<std::uint64_t> counter{0};
    const std::size_t length = std::max<std::size_t>(target.filename().native().size(), 4);
    const std::size_t digits = std::min<std::size_t>(length - 2, 16);
    std::uint64_t seed = (static_cast<std::uint64_t>(CANTIVA_GETPID()) << 24) ^
                         (counter++ * 0x9e3779b97f4a7c15ULL) ^ (static_cast<std::uint64_t>(attempt) << 40);
    std::string name = ".~";
    for (std::size_t i = 0; i < digits; ++i, seed = seed * 6364136223846793005ULL + 1442695040888963407ULL)
        name.push_back("0123456789abcdef"[(seed >> 60) & 0xF]);
    return name;
}

#ifndef _WIN32
// Creates `path` (which must not exist yet), writes everything (interrupted writes are repeated)
// and flushes it to disk. Returns 0 or an errno.
int writeFileFully(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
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
    FILE* f = _wfopen(path.c_str(), L"wbx");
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
    return savePngBytes(filePath, std::get<std::vector<std::uint8_t>>(decoded));
}

std::optional<std::string> savePngBytes(const std::string& filePath, std::span<const std::uint8_t> bytes) {
    // The system calls end the path at a NUL: the rename would replace some other file.
    if (filePath.find('\0') != std::string::npos)
        return "保存 PNG 失败: 文件名含有空字符 (NUL)";
    const fs::path target(filePath);
    const fs::path parent = target.parent_path();
    if (!parent.empty() && parent != target.root_path()) {
        std::error_code ec;
        fs::create_directories(parent, ec);
        if (ec)
            return "创建目录失败: " + systemErrorText(ec.value());
    }

    // Write beside the destination and rename over it, so a failure never empties an old file.
    const fs::path folder = parent.empty() ? fs::path(".") : parent;
    fs::path temp;
    int err = EEXIST;
    for (unsigned attempt = 0; err == EEXIST && attempt < 64; ++attempt) {
        temp = folder / tempNameFor(target, attempt);
        err = writeFileFully(temp, bytes.data(), bytes.size());
    }
    if (err != 0) {
        std::error_code ignored;
        if (err != EEXIST) // otherwise the name is another file's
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

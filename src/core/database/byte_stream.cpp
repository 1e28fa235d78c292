#include "core/database/byte_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <unistd.h>

namespace quantora {

std::size_t MemoryStream::Read(void* buffer, std::size_t count) {
    const std::size_t available = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    const std::size_t n = std::min(count, available);
    if (n > 0) {
        std::memcpy(buffer, bytes_.data() + position_, n);
    }
    position_ += n;
    return n;
}

std::size_t MemoryStream::Write(const void* buffer, std::size_t count) {
    if (position_ + count > bytes_.size()) {
        bytes_.resize(position_ + count);
    }
    if (count > 0) {
        std::memcpy(bytes_.data() + position_, buffer, count);
    }
    position_ += count;
    return count;
}

namespace {

[[noreturn]] void ThrowFileError(const std::filesystem::path& path, const char* what,
                                 int code = errno) {
    throw std::system_error(code, std::generic_category(), what + (" " + path.string()));
}

} // namespace

FileStream::FileStream(const std::filesystem::path& path, Mode mode) : path_(path) {
    file_ = std::fopen(path.c_str(), mode == Mode::Read ? "rb" : "wb");
    if (file_ == nullptr) {
        ThrowFileError(path, mode == Mode::Read ? "cannot open" : "cannot create");
    }
}

FileStream::~FileStream() {
    if (file_ != nullptr) {
        std::fclose(file_);
    }
}

std::size_t FileStream::Read(void* buffer, std::size_t count) {
    const std::size_t n = std::fread(buffer, 1, count, file_);
    if (n < count && std::ferror(file_)) {
        ThrowFileError(path_, "cannot read");
    }
    return n;
}

std::size_t FileStream::Write(const void* buffer, std::size_t count) {
    return std::fwrite(buffer, 1, count, file_);
}

bool FileStream::AtEnd() {
    const int c = std::fgetc(file_);
    if (c == EOF) {
        if (std::ferror(file_)) {
            ThrowFileError(path_, "cannot read");
        }
        return true;
    }
    std::ungetc(c, file_);
    return false;
}

void FileStream::Seek(std::uint64_t offset) {
    if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
        ThrowFileError(path_, "cannot seek in");
    }
}

void FileStream::Flush() {
    if (std::fflush(file_) != 0 || ::fsync(fileno(file_)) != 0) {
        ThrowFileError(path_, "cannot write");
    }
}

void WriteWholeFile(const std::filesystem::path& path, const void* bytes, std::size_t count,
                    const FileStreamFactory& open) {
    std::unique_ptr<FileStream> stream =
        open ? open(path) : std::make_unique<FileStream>(path, FileStream::Mode::CreateWrite);
    errno = 0;
    if (stream->Write(bytes, count) != count) {
        // A short write without a reason from the system is a full disk.
        ThrowFileError(path, "cannot write", errno != 0 ? errno : ENOSPC);
    }
    stream->Close();
}

void FileStream::Close() {
    if (file_ == nullptr) {
        return;
    }
    Flush();
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) {
        ThrowFileError(path_, "cannot write");
    }
}

} // namespace quantora

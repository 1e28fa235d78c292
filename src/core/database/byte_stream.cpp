/*
 * Byte streams for the database file. MemoryStream reads and writes a growing vector at a
 * position. FileStream wraps a C FILE, opened to read through OpenRegularFile or created to write,
 * and its failures throw std::system_error naming the path. WriteWholeFile writes every byte and
 * then calls Close, whose flush and fsync report write errors that the destructor would drop.
 */
#include "core/database/byte_stream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace quantora {

std::size_t MemoryStream::Read(void* buffer, std::size_t count) {
    // A position at or past the end, as after a Seek beyond the size, reads nothing and returns 0.
    const std::size_t available = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    const std::size_t n = std::min(count, available);
    if (n > 0) {
        std::memcpy(buffer, bytes_.data() + position_, n);
    }
    position_ += n;
    return n;
}

std::size_t MemoryStream::Write(const void* buffer, std::size_t count) {
    // Writing past the end grows the vector first. After Seek(6) on four bytes, writing 2 bytes
    // leaves bytes 4 and 5 zero and the size at 8.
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

// The default errno is read at the call, so callers must throw before another system call changes
// it.
[[noreturn]] void ThrowFileError(const std::filesystem::path& path, const char* what,
                                 int code = errno) {
    throw std::system_error(code, std::generic_category(), what + (" " + path.string()));
}

} // namespace

namespace {

// Opens a file to read, and only a regular file: a FIFO would block the opening (and then the
// reading) for as long as no one writes to it, and a device such as /dev/zero never ends. The
// opening does not wait; the file is made blocking again once it is known to be a file.
std::FILE* OpenRegularFile(const std::filesystem::path& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        ThrowFileError(path, "cannot open");
    }
    struct stat status {};
    int code = 0;
    if (::fstat(descriptor, &status) != 0) {
        code = errno;
    } else if (S_ISDIR(status.st_mode)) {
        code = EISDIR;
    } else if (!S_ISREG(status.st_mode)) {
        code = EINVAL;
    } else {
        const int flags = ::fcntl(descriptor, F_GETFL);
        if (flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
            code = errno;
        }
    }
    // The descriptor becomes a FILE only when every check passed; when fdopen itself fails, its
    // errno is the reason.
    std::FILE* file = code == 0 ? ::fdopen(descriptor, "rb") : nullptr;
    if (file == nullptr) {
        code = code != 0 ? code : errno;
        ::close(descriptor);
        ThrowFileError(path, code == EINVAL ? "not a regular file:" : "cannot open", code);
    }
    return file;
}

} // namespace

FileStream::FileStream(const std::filesystem::path& path, Mode mode) : path_(path) {
    if (mode == Mode::Read) {
        file_ = OpenRegularFile(path);
        return;
    }
    file_ = std::fopen(path.c_str(), "wb");
    if (file_ == nullptr) {
        ThrowFileError(path, "cannot create");
    }
}

// Closing here reports nothing; Close is the way to learn that buffered data failed to reach the
// disk.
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
    // Cleared first so that a stale errno from an earlier call is not reported for a short write.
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
    // file_ is emptied before fclose so that a throwing fclose does not leave the destructor
    // closing the file again. A throw from Flush keeps the file for the destructor.
    std::FILE* file = file_;
    file_ = nullptr;
    if (std::fclose(file) != 0) {
        ThrowFileError(path_, "cannot write");
    }
}

} // namespace quantora

#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quantora {

// The byte stream the database file reader and writer work on: read or write a number of
// bytes (reporting how many were transferred), and positioning to an absolute offset.
class ByteStream {
public:
    virtual ~ByteStream() = default;
    virtual std::size_t Read(void* buffer, std::size_t count) = 0;
    virtual std::size_t Write(const void* buffer, std::size_t count) = 0;
    virtual void Seek(std::uint64_t offset) = 0;
};

// A stream over bytes in memory; writes grow the buffer.
class MemoryStream : public ByteStream {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}
    explicit MemoryStream(const std::string& bytes) : bytes_(bytes.begin(), bytes.end()) {}

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    void Seek(std::uint64_t offset) override { position_ = static_cast<std::size_t>(offset); }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// A stream over a file. Opening failures and failing system calls throw std::system_error
// naming the file (the input/output errors the callers handle beside Tfileexception); a file
// opened to read must be a regular file (not a folder, FIFO or device), or the opening fails
// at once with EISDIR or EINVAL. Writing,
// flushing and closing can be overridden, so tests can fail a save at any of them.
class FileStream : public ByteStream {
public:
    enum class Mode { Read, CreateWrite };
    FileStream(const std::filesystem::path& path, Mode mode);
    ~FileStream() override;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    std::size_t Read(void* buffer, std::size_t count) override;
    std::size_t Write(const void* buffer, std::size_t count) override;
    void Seek(std::uint64_t offset) override;

    // Writes buffered data to the disk and waits for it (fsync); throws on failure.
    virtual void Flush();
    // Flushes and closes; throws when the data could not be written.
    virtual void Close();

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
};

// Opens the file a save writes into (for writing, created anew). Saves take one so that tests
// can give them a stream that fails.
using FileStreamFactory =
    std::function<std::unique_ptr<FileStream>(const std::filesystem::path& path)>;

// Writes `bytes` to a new file at `path` through the stream `open` gives (a plain FileStream
// by default) and closes it; throws std::system_error when not every byte reached the disk.
void WriteWholeFile(const std::filesystem::path& path, const void* bytes, std::size_t count,
                    const FileStreamFactory& open = {});

} // namespace quantora

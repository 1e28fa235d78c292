#pragma once

#include "core/database/byte_stream.h"

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace quantora::testing {

// Where a save's file stream gives up, as a full disk or a failing device would.
struct StreamFailure {
    enum class At { Nowhere, Write, Flush, Close };
    At at = At::Nowhere;
    std::size_t bytesStored = 0; // for At::Write: the bytes that reach the file before it fails
    const char* name = "";
};

// A real file stream that fails at the given point: a write stores only the allowed bytes
// and reports a short count with ENOSPC, a flush or a close throws after doing its work.
class FailingFileStream : public FileStream {
public:
    FailingFileStream(const std::filesystem::path& path, StreamFailure failure)
        : FileStream(path, Mode::CreateWrite), failure_(failure) {}

    std::size_t Write(const void* buffer, std::size_t count) override {
        if (failure_.at != StreamFailure::At::Write) {
            return FileStream::Write(buffer, count);
        }
        const std::size_t room = failure_.bytesStored - stored_;
        const std::size_t n = FileStream::Write(buffer, count < room ? count : room);
        stored_ += n;
        if (n < count) {
            errno = ENOSPC;
        }
        return n;
    }
    void Flush() override {
        FileStream::Flush();
        if (failure_.at == StreamFailure::At::Flush) {
            throw std::system_error(EIO, std::generic_category(), "flush failed");
        }
    }
    void Close() override {
        FileStream::Close();
        if (failure_.at == StreamFailure::At::Close) {
            throw std::system_error(EIO, std::generic_category(), "close failed");
        }
    }

private:
    StreamFailure failure_;
    std::size_t stored_ = 0;
};

// The failure points every save is tried with.
inline const StreamFailure kStreamFailures[] = {
    {StreamFailure::At::Write, 0, "nothing written"},
    {StreamFailure::At::Write, 3, "three bytes written"},
    {StreamFailure::At::Write, 40, "forty bytes written"},
    {StreamFailure::At::Flush, 0, "flush fails"},
    {StreamFailure::At::Close, 0, "close fails"},
};

inline FileStreamFactory FailingStreams(StreamFailure failure) {
    return [failure](const std::filesystem::path& path) -> std::unique_ptr<FileStream> {
        return std::make_unique<FailingFileStream>(path, failure);
    };
}

} // namespace quantora::testing

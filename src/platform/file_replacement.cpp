#include "platform/file_replacement.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quantora {

namespace {

namespace fs = std::filesystem;

// Temporary files are named "<file>.~<process id>-<number>", so a later save can tell its
// own leftovers from another program's files and from a save still running elsewhere.
constexpr std::string_view kTemporaryMark = ".~";

[[noreturn]] void ThrowError(int code, const std::string& what, const fs::path& path) {
    throw std::system_error(code, std::generic_category(), what + " " + path.string());
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// The file behind a chain of links; a link's relative target counts from the link's folder.
fs::path FollowLinks(const fs::path& path) {
    fs::path target = path;
    for (int hops = 0;; ++hops) {
        std::error_code error;
        if (!fs::is_symlink(target, error)) {
            return target;
        }
        if (hops == 40) {
            ThrowError(ELOOP, "too many links at", path);
        }
        const fs::path link = fs::read_symlink(target, error);
        if (error) {
            ThrowError(error.value(), "cannot read the link", target);
        }
        target = link.is_absolute() ? link : FolderOf(target) / link;
    }
}

// The process that wrote a temporary file of `fileName`, or -1 when `name` is no such file.
pid_t WriterOf(std::string_view name, std::string_view fileName) {
    if (name.size() <= fileName.size() + kTemporaryMark.size() ||
        name.substr(0, fileName.size()) != fileName ||
        name.substr(fileName.size(), kTemporaryMark.size()) != kTemporaryMark) {
        return -1;
    }
    std::string_view rest = name.substr(fileName.size() + kTemporaryMark.size());
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
    if (error != std::errc() || end == rest.data() || pid <= 0) {
        return -1;
    }
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    if (!rest.empty()) {
        if (rest.front() != '-' || rest.size() == 1 ||
            rest.substr(1).find_first_not_of("0123456789") != std::string_view::npos) {
            return -1;
        }
    }
    return pid;
}

// A crash between creating the temporary file and the rename leaves the file behind. It is
// ours to remove when its process is this one (no save of this file is under way while we
// start one) or no longer exists; a process id taken again by another program after a
// restart keeps the leftover until a later save.
void RemoveLeftovers(const fs::path& target) {
    const std::string fileName = target.filename().string();
    std::error_code error;
    fs::directory_iterator entry(FolderOf(target), error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const pid_t writer = WriterOf(entry->path().filename().string(), fileName);
        if (writer < 0) {
            continue;
        }
        if (writer == ::getpid() || (::kill(writer, 0) != 0 && errno == ESRCH)) {
            std::error_code ignored;
            fs::remove(entry->path(), ignored);
        }
    }
}

fs::path TemporaryFor(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    fs::path temporary = target;
    temporary +=
        std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    return temporary;
}

// Creates the temporary file, never over an existing one. While it is written only the owner
// may read it; a brand-new file gets the usual permissions of new files.
void CreateTemporary(const fs::path& temporary, bool replacing) {
    const mode_t mode = replacing ? S_IRUSR | S_IWUSR : 0666;
    const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0) {
        ThrowError(errno, "cannot create", temporary);
    }
    ::close(descriptor);
}

// Makes the rename durable. A failure here cannot be undone and leaves a complete file in
// place either way, so it is not reported.
void SyncFolder(const fs::path& folder) {
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

void ReplaceFile(const fs::path& path, const std::function<void(const fs::path&)>& write) {
    const fs::path target = FollowLinks(path);
    // The user's own folders for the program's files may not exist yet.
    fs::create_directories(FolderOf(target));
    RemoveLeftovers(target);

    std::error_code error;
    const fs::file_status old = fs::status(target, error);
    const bool replacing = !error && fs::exists(old);
    const fs::path temporary = TemporaryFor(target);
    CreateTemporary(temporary, replacing);
    try {
        write(temporary);
        if (replacing) {
            fs::permissions(temporary, old.permissions(), fs::perm_options::replace);
        }
        fs::rename(temporary, target);
    } catch (...) {
        fs::remove(temporary, error);
        throw;
    }
    SyncFolder(FolderOf(target));
}

} // namespace quantora

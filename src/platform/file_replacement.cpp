#include "platform/file_replacement.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quantora {

namespace {

namespace fs = std::filesystem;

// Temporary files are named ".quantora-tmp-<file>.<process id>.<random hex>": hidden, and
// marked with the program's name, so that a later save can tell its own leftovers from
// anything else in the folder (a user's "units.dat.~20240101" is never taken for ours), and
// from a save still running in another process.
constexpr std::string_view kTemporaryPrefix = ".quantora-tmp-";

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

bool AllOf(std::string_view text, std::string_view characters) {
    return !text.empty() && text.find_first_not_of(characters) == std::string_view::npos;
}

// The process that wrote a temporary file of `fileName`, or -1 when `name` is no such file.
pid_t WriterOf(std::string_view name, std::string_view fileName) {
    if (!name.starts_with(kTemporaryPrefix)) {
        return -1;
    }
    name.remove_prefix(kTemporaryPrefix.size());
    if (!name.starts_with(fileName) || name.size() <= fileName.size() ||
        name[fileName.size()] != '.') {
        return -1;
    }
    name.remove_prefix(fileName.size() + 1);
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) {
        return -1;
    }
    const std::string_view process = name.substr(0, dot);
    if (!AllOf(process, "0123456789") || !AllOf(name.substr(dot + 1), "0123456789abcdef")) {
        return -1;
    }
    pid_t pid = 0;
    const auto [end, error] = std::from_chars(process.data(), process.data() + process.size(), pid);
    if (error != std::errc() || end != process.data() + process.size() || pid <= 0) {
        return -1;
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

// A fresh name for a temporary file beside `target`. The random part keeps two processes
// with the same id (in two containers sharing the folder) apart.
fs::path TemporaryFor(const fs::path& target) {
    static std::mt19937_64 random{std::random_device{}()};
    static std::mutex lock;
    std::uint64_t number = 0;
    {
        const std::lock_guard<std::mutex> guard(lock);
        number = random();
    }
    char hex[17] = {};
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(number));
    return FolderOf(target) / (std::string(kTemporaryPrefix) + target.filename().string() + "." +
                               std::to_string(::getpid()) + "." + hex);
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

// Gives the finished temporary file the owner, group and permission bits of the file it
// replaces, so that a save by another user (the superuser above all) does not take the file
// from its owner. Changing the owner needs the right to; without it the group alone may still
// be kept (when the saving user belongs to it), and what cannot be kept is left as it is. The
// permission bits come last, since a change of owner clears the set-id bits.
void KeepOwnerAndMode(const fs::path& temporary, const struct stat& old) {
    const int descriptor = ::open(temporary.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) {
        ThrowError(errno, "cannot open", temporary);
    }
    struct stat now {};
    if (::fstat(descriptor, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
        if (::fchown(descriptor, old.st_uid, old.st_gid) != 0 && now.st_gid != old.st_gid) {
            [[maybe_unused]] const int ignored =
                ::fchown(descriptor, static_cast<uid_t>(-1), old.st_gid);
        }
    }
    const int changed = ::fchmod(descriptor, old.st_mode & 07777);
    const int code = errno;
    ::close(descriptor);
    if (changed != 0) {
        ThrowError(code, "cannot set the permissions of", temporary);
    }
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

    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    const fs::path temporary = TemporaryFor(target);
    CreateTemporary(temporary, replacing);
    try {
        write(temporary);
        if (replacing) {
            KeepOwnerAndMode(temporary, old);
        }
        fs::rename(temporary, target);
    } catch (...) {
        std::error_code error;
        fs::remove(temporary, error);
        throw;
    }
    SyncFolder(FolderOf(target));
}

} // namespace quantora

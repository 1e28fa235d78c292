#pragma once

#include <filesystem>
#include <functional>

namespace quantora {

// Puts a new file in place of `path` so that a reader, a crash or a full disk never meets a
// half-written file: the new contents go to a temporary file in the same folder, which is
// renamed over the old file only once it is complete and on the disk.
//
// - `write` creates the temporary file at the path it is given, writes the whole contents,
//   and flushes, syncs and closes it; it throws when any of that fails.
// - A symbolic link stays a link: the file it points at is replaced.
// - A missing folder is created, with any missing folders above it.
// - The new file keeps the permission bits of the file it replaces, and its owner and group
//   as far as the saving user may give them (all of them for the superuser).
// - After the rename the folder is synced, so the new name survives a power cut.
// - The temporary file is hidden and carries the program's name (".quantora-tmp-<file>...").
//   Such files that an earlier run left behind when it crashed half way are removed first;
//   those of a save still running in another process, and every file without the mark, are
//   left alone.
//
// Throws std::system_error (or whatever `write` throws) when the file could not be replaced;
// the old file is then as it was and no temporary file is left.
void ReplaceFile(const std::filesystem::path& path,
                 const std::function<void(const std::filesystem::path& temporary)>& write);

} // namespace quantora

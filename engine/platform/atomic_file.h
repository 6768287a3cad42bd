// Whole-file reads with a size cap and crash-safe whole-file replacement, on plain POSIX calls
// (SDL has no way to flush a file to disk). Knows nothing of the content; callers parse and
// report. One writer per file: the temporary file's name is fixed.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

enum class ReadStatus {
    Ok,
    Missing,   // no file at the path
    TooLarge,  // longer than the cap; nothing was kept
    Failed,    // present but unreadable (see the error text)
};

// Reads the file at `path` into `out` when it is at most `maxBytes` long. On any status but Ok,
// `out` is empty and, for Failed, `error` holds one line naming the path and the cause.
ReadStatus ReadWholeFile(const std::string& path, std::size_t maxBytes, std::string& out,
                         std::string& error);

// Replaces the file at `path` with `data`: writes "<path>.tmp" in the same folder, flushes it to
// disk, renames it over `path` and flushes the folder, so that a crash at any moment leaves the
// old content or the new one, never a mix. On failure the old file is untouched, the temporary
// file is removed, and `error` holds one line naming the step that failed.
bool ReplaceFileAtomically(const std::string& path, std::string_view data, std::string& error);

}  // namespace engine

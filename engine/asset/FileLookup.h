#pragma once
// Whether a path names a regular file: what FileUtils asks for every place a name may be.
//
// A desktop asks its file system every time. A browser's file system is slow to ask (each
// missing file is an exception inside its JavaScript, and a name is looked for in several
// places), while the game's own files there only ever arrive (the page's packs) and never
// change: its answers for paths under the game's folder are kept, a "no" only once nothing can
// still arrive (AssetArrival.h). Other paths (the save's folder) are asked every time.
//
// Main thread only.

#include <string>

namespace vmq::fileLookup {

/// Whether `path` is a regular file; `gameRoot` is the game's resource folder ("" for the
/// working folder, whose relative paths then count as the game's).
[[nodiscard]] bool isRegularFile(const std::string& path, const std::string& gameRoot);

}  // namespace vmq::fileLookup

#pragma once
// The project's asset manifest (tools/assetgen/manifest.json): every file, sprite-sheet frame,
// layout node, armature and font character the game names. Loaded once per test run.

#include <string>
#include <vector>

namespace vmqtest {

struct ManifestFile {
    std::string path;  ///< relative to the repository root, e.g. "res/image/rose.png"
    std::string kind;  ///< "png", "plist", "fnt", "csb", "ExportJson", "mp3", "wav", "tmx"
};

struct ManifestFrame {
    std::string name;                 ///< frame name, e.g. "hbcsd0001.png"
    std::vector<std::string> sheets;  ///< the frame must be in at least one of these plists
};

struct ManifestLayout {
    std::string path;
    std::vector<std::string> namedNodes;
};

struct ManifestArmature {
    std::string path;
    std::string name;
};

struct ManifestFont {
    std::string path;
    std::string mustRender;  ///< UTF-8
};

struct AssetManifest {
    std::vector<ManifestFile> files;
    std::vector<ManifestFrame> frames;
    std::vector<ManifestLayout> layouts;
    std::vector<ManifestArmature> armatures;
    std::vector<ManifestFont> fonts;
};

/// The manifest of this checkout; aborts the test run with a clear message when the file is
/// missing or malformed (every asset test depends on it).
[[nodiscard]] const AssetManifest& manifest();

/// Absolute path of a repository-relative path.
[[nodiscard]] std::string repoPath(const std::string& relative);

/// Contents of a repository-relative file, or empty when it cannot be read.
[[nodiscard]] std::string readRepoFile(const std::string& relative);

}  // namespace vmqtest

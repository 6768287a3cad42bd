/*
 * Finds JSON assets, pictures and folder listings under the content folder of the current runtime,
 * and holds no state of its own. A name passes IsSafeName before it is turned into a path, and a
 * refused one is logged and gives an empty result. The three listing calls share FolderFiles,
 * which filters and sorts, and then differ in the extension they accept and the form of the text
 * they return. Load and LoadPicture return quietly when there is no regular file under the name,
 * but log a line when the file turns out to be unusable.
 */
#include "engine/platform/resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <fmt/format.h>
#include <stb/stb_image.h>

#include "engine/log/logger.h"
#include "engine/runtime.h"
#include "engine/scene/content.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The empty name stands for the content folder itself: "" becomes ".", while "ui" stays "ui".
std::string RelativePath(const std::string& name) {
    return name.empty() ? std::string(".") : name;
}

// File names directly in a folder of the store, in name order, hidden files and sub-folders
// left out; empty for a refused or absent folder.
std::vector<fs::path> FolderFiles(const std::string& folder) {
    std::vector<fs::path> files;
    if (!Resources::IsSafeName(folder)) {
        Log::Info(fmt::format("resources: refused folder name \"{}\"", folder));
        return files;
    }
    const std::string dir = Runtime::Get().content().Resolve(RelativePath(folder));
    std::error_code ec;
    // With an error code the constructor does not throw for an absent or unreadable folder, so the
    // listing is just empty.
    fs::directory_iterator it(dir, ec);
    if (ec) {
        return files;
    }
    // Stepped by hand: the range form throws when the folder changes while it is read.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const fs::path& path = it->path();
        const std::string file = path.filename().string();
        std::error_code typeError;
        // The empty test comes first because front() needs at least one character. A type query
        // that fails returns false and skips that entry; its error has a variable of its own,
        // since setting ec would end the loop.
        if (file.empty() || file.front() == '.' || !it->is_regular_file(typeError)) {
            continue;
        }
        files.push_back(path.filename());
    }
    // Directory order differs between file systems; callers store positions in these lists.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// A test on the text alone, without touching the disk. ".." is refused anywhere, so "a..b" fails
// as well as "../a". The empty name passes because listings use it for the top folder; Load and
// LoadPicture turn it away themselves.
bool Resources::IsSafeName(const std::string& name) {
    if (!name.empty() && (name.front() == '/' || name.front() == '\\')) {
        return false;
    }
    return name.find("..") == std::string::npos && name.find('\0') == std::string::npos;
}

nlohmann::json Resources::Load(const std::string& name) {
    if (name.empty() || !IsSafeName(name)) {
        Log::Info(fmt::format("resources: refused asset name \"{}\"", name));
        return nullptr;
    }
    const ContentRegistry& content = Runtime::Get().content();
    const std::string rel = RelativePath(name) + ".json";
    std::error_code ec;
    if (!fs::is_regular_file(content.Resolve(rel), ec)) {
        return nullptr;
    }
    try {
        return content.ReadJson(rel);
    } catch (const ContentError& e) {
        Log::Info(e.what());
        return nullptr;
    }
}

std::vector<std::string> Resources::LoadAllNames(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::path& file : FolderFiles(folder)) {
        // stem() drops the last extension only, so "a.b.json" gives "a.b", and "a.json" beside
        // "a.png" gives "a" twice.
        names.push_back(file.stem().string());
    }
    return names;
}

std::vector<std::string> Resources::LoadAllSprites(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::path& file : FolderFiles(folder)) {
        // The comparison is exact, so "hero.PNG" is left out. A returned name such as "ui/hero"
        // can go straight to LoadPicture, which adds ".png" again.
        if (file.extension() == ".png") {
            names.push_back(folder.empty() ? file.stem().string()
                                           : folder + "/" + file.stem().string());
        }
    }
    return names;
}

std::vector<std::string> Resources::LoadAllFiles(const std::string& folder,
                                                 const std::string& extension) {
    std::vector<std::string> paths;
    for (const fs::path& file : FolderFiles(folder)) {
        // `extension` must include its dot, because that is how extension() reports it.
        if (file.extension() == extension) {
            paths.push_back(folder.empty() ? file.string() : folder + "/" + file.string());
        }
    }
    return paths;
}

std::optional<Picture> Resources::LoadPicture(const std::string& name) {
    if (name.empty() || !IsSafeName(name)) {
        Log::Info(fmt::format("resources: refused picture name \"{}\"", name));
        return std::nullopt;
    }
    const std::string rel = name + ".png";
    const std::string path = Runtime::Get().content().Resolve(rel);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        return std::nullopt;
    }
    // Checked before the file is read into memory. The limit of 67,108,864 bytes also keeps the
    // casts of the size to int below in range.
    if (fs::file_size(path, ec) > kMaxPictureBytes || ec) {
        Log::Info(fmt::format("resources: {} is too large to be a picture", rel));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    int w = 0;
    int h = 0;
    int channels = 0;
    // The header first: a forged size must not make the decoder allocate gigabytes.
    if (bytes.empty() ||
        !stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels) ||
        w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        Log::Info(fmt::format("resources: {} is not a picture of at most {} pixels a side", rel,
                              kMaxPictureSide));
        return std::nullopt;
    }
    // The final 4 asks for RGBA whatever the file holds, while `channels` receives the file's own
    // count. The copy below therefore uses 4 and not `channels`: 64 by 32 pixels give 8,192 bytes.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) {
        Log::Info(fmt::format("resources: {} does not decode: {}", rel, stbi_failure_reason()));
        return std::nullopt;
    }
    Picture pic;
    pic.width = w;
    pic.height = h;
    pic.rgba.assign(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return pic;
}

}  // namespace engine

/*
 * Joins and splits slash-separated paths as plain strings. Combine folds its parts from left to
 * right through CombineTwo, and ExtractFolder cuts at each slash and glues the pieces before the
 * last one together again.
 */
#include "lobby/path_tools.h"

namespace sinkhole {

namespace {
constexpr char kSeparator = '/';

std::string CombineTwo(const std::string& first, const std::string& second) {
    if (second.empty()) {
        return first;
    }
    // A second part with a leading slash wins outright: "a" and "/b" give "/b".
    if (first.empty() || second.front() == kSeparator) {
        return second;
    }
    if (first.back() == kSeparator) {
        return first + second;
    }
    return first + kSeparator + second;
}
}  // namespace

std::string PathTools::Combine(const std::vector<std::string>& paths) {
    if (paths.empty()) {
        return {};
    }
    if (paths.size() == 1) {
        return paths.front();
    }
    // The empty start adds no slash, because CombineTwo returns the second part when the first is
    // empty.
    std::string result;
    for (const std::string& part : paths) {
        result = CombineTwo(result, part);
    }
    return result;
}

std::string PathTools::ExtractFolder(const std::string& path) {
    std::vector<std::string> pieces;
    std::string::size_type start = 0;
    while (true) {
        const auto cut = path.find(kSeparator, start);
        if (cut == std::string::npos) {
            pieces.push_back(path.substr(start));
            break;
        }
        pieces.push_back(path.substr(start, cut - start));
        start = cut + 1;
    }
    // "a/b/c" makes three pieces and gives "a/b/"; "a/b/" ends in an empty piece and so comes back
    // unchanged.
    if (pieces.size() < 2) {
        return pieces.front();
    }
    std::string folder;
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        folder += pieces[i];
        folder += kSeparator;
    }
    return folder;
}

}  // namespace sinkhole

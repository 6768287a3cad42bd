#include <cstddef>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/utf8.h"

namespace {

std::string ReadAsset(const std::string& relative) {
    // Binary mode keeps the bytes as stored; in text mode Windows would turn CR LF into LF before
    // the line-break check could see it. If the file can't be opened, the failure is recorded and
    // the result is an empty string.
    std::ifstream in(std::string(SINKHOLE_ASSET_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in.is_open()) << relative;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Entries are used exactly as split: nothing is trimmed and empty pieces are entries too.
std::vector<std::string> SplitOnComma(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos;
         start = comma + 1) {
        parts.push_back(text.substr(start, comma - start));
    }
    // The piece after the last comma is added even when it is empty, so n commas give n + 1
    // entries: "a," yields "a" and "", and an empty text yields one empty entry.
    parts.push_back(text.substr(start));
    return parts;
}

struct NameList {
    std::vector<std::string> raw;
    std::vector<std::u32string> decoded;  // same order as raw
};

// A stray BOM or final newline would silently become part of the first or last name.
NameList LoadList(const std::string& relative) {
    const std::string text = ReadAsset(relative);
    EXPECT_FALSE(text.empty()) << relative;
    EXPECT_NE(text.rfind("\xEF\xBB\xBF", 0), 0u) << relative << " starts with a BOM";
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << relative << " has a line break";

    NameList list;
    list.raw = SplitOnComma(text);
    for (const std::string& entry : list.raw) {
        // Strict: a name that only a lenient decoder would accept cannot slip through.
        auto decoded = engine::DecodeUtf8(entry);
        EXPECT_TRUE(decoded.has_value()) << relative << ": malformed UTF-8 in \"" << entry << '"';
        list.decoded.push_back(decoded ? std::u32string(decoded->begin(), decoded->end()) : U"");
    }
    return list;
}

bool IsLatinScriptChar(char32_t c) {
    return (c >= 0x20 && c <= 0x7E)          // ASCII letters, digits, space, punctuation
           || (c >= 0xA0 && c <= 0x24F)      // Latin-1 letters and Latin Extended-A/B
           || (c >= 0x1E00 && c <= 0x1EFF);  // Latin Extended Additional (Vietnamese)
}

// Covers the basic block of unified ideographs only; a character from one of the extension blocks
// would be reported as not Han.
bool IsHan(char32_t c) {
    return c >= 0x4E00 && c <= 0x9FFF;
}
bool IsHangulSyllable(char32_t c) {
    return c >= 0xAC00 && c <= 0xD7A3;
}

// True for an empty string, so callers that care must test for empty first.
template <typename Pred>
bool AllOf(const std::u32string& s, Pred pred) {
    for (char32_t c : s) {
        if (!pred(c)) {
            return false;
        }
    }
    return true;
}

TEST(NameLists, LatinListHasExactlyItsDeliberateOddities) {
    const NameList list = LoadList("names/latin.txt");
    ASSERT_EQ(list.raw.size(), 1183u);

    std::map<std::string, int> occurrences;
    int leadingSpace = 0;
    int trailingSpace = 0;
    int withNbsp = 0;
    for (std::size_t i = 0; i < list.raw.size(); ++i) {
        const std::string& name = list.raw[i];
        const std::u32string& chars = list.decoded[i];
        ++occurrences[name];
        EXPECT_FALSE(chars.empty()) << "empty entry at index " << i;
        // The limit counts code points, not bytes, so accented letters cost no more than plain
        // ones.
        EXPECT_LE(chars.size(), 22u) << '"' << name << '"';
        EXPECT_TRUE(AllOf(chars, IsLatinScriptChar)) << '"' << name << "\" leaves Latin script";
        // front() and back() are undefined on an empty string; the failure has already been
        // recorded above.
        if (chars.empty()) {
            continue;
        }
        leadingSpace += chars.front() == U' ';
        trailingSpace += chars.back() == U' ';
        const auto nbsp = chars.find(U'\u00A0');
        if (nbsp != std::u32string::npos) {
            ++withNbsp;
            // Between two words, so the pair must stay together on one line.
            EXPECT_TRUE(nbsp > 0 && nbsp + 1 < chars.size() && chars[nbsp - 1] != U' ' &&
                        chars[nbsp + 1] != U' ')
                << '"' << name << '"';
        }
    }
    EXPECT_EQ(leadingSpace, 1);
    EXPECT_EQ(trailingSpace, 1);
    EXPECT_EQ(withNbsp, 1);

    std::vector<std::string> repeated;
    for (const auto& [name, count] : occurrences) {
        if (count > 1) {
            repeated.push_back(name);
            EXPECT_EQ(count, 2) << '"' << name << '"';
        }
    }
    // Two names that occur twice each leave 1181 distinct names among the 1183 entries.
    EXPECT_EQ(repeated.size(), 2u);
}

TEST(NameLists, ChineseListHoldsHanHangulAndTwoBlanksAndJoinsAfterLatin) {
    const NameList list = LoadList("names/chinese.txt");
    ASSERT_EQ(list.raw.size(), 326u);

    int empty = 0;
    int hangul = 0;
    int han = 0;
    for (std::size_t i = 0; i < list.raw.size(); ++i) {
        const std::u32string& chars = list.decoded[i];
        // Must come first: a blank entry would pass the Hangul test below, since AllOf holds for
        // an empty string.
        if (chars.empty()) {
            ++empty;
        } else if (AllOf(chars, IsHangulSyllable)) {
            ++hangul;
        } else if (AllOf(chars, IsHan) && chars.size() >= 2 && chars.size() <= 4) {
            ++han;
        } else {
            ADD_FAILURE() << "neither a 2-4 character Han name nor Hangul: \"" << list.raw[i]
                          << '"';
        }
    }
    EXPECT_EQ(empty, 2);
    EXPECT_EQ(hangul, 8);
    // The three kinds account for the whole list: 2 + 8 + 316 = 326.
    EXPECT_EQ(han, 316);

    // The two lists are offered as one pool; the joining comma must not merge or drop entries.
    const std::string joined = ReadAsset("names/latin.txt") + "," + ReadAsset("names/chinese.txt");
    // 1183 + 326 = 1509. Without the comma between them, the last Latin name and the first Chinese
    // entry would fuse and the count would be 1508.
    EXPECT_EQ(SplitOnComma(joined).size(), 1509u);
}

}  // namespace

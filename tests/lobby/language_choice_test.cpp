/*
 * Runs ChooseLanguage over a table of command line, stored setting and system locales, and checks
 * both the language chosen and how many log lines the choice leaves behind. Each row gets its own
 * runtime, log sink and preferences, so neither a setting nor a log line carries over to the next
 * row.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/log/logger.h"
#include "engine/platform/prefs.h"
#include "engine/runtime.h"
#include "lobby/language_choice.h"

using sinkhole::ChooseLanguage;

TEST(LanguageChoice, CommandLineThenSettingThenSystemThenEnglish) {
    struct Case {
        const char* commandLine;
        const char* stored;  // null: no setting
        std::vector<std::string> system;
        const char* expected;
    };
    // System locales are tried in order and unknown ones are passed over: in {"fr_FR", "ZH", "en"}
    // the French entry matches nothing and "ZH" wins before "en", whatever its letter case.
    const Case cases[] = {
        {"English", "Chinese", {"zh_CN"}, "English"},
        {"", "Chinese", {"en_US"}, "Chinese"},
        {"", "English", {"zh_CN"}, "English"},
        {"", nullptr, {"zh_TW"}, "Chinese"},
        {"", nullptr, {"zh-Hans"}, "Chinese"},
        {"", nullptr, {"fr_FR", "ZH", "en"}, "Chinese"},
        {"", nullptr, {"en_GB", "zh_CN"}, "English"},
        {"", nullptr, {"fr_FR", "de"}, "English"},
        {"", nullptr, {}, "English"},
        {"", "Klingon", {"zh"}, "Chinese"},
        {"", "", {}, "English"},
    };
    for (const Case& c : cases) {
        engine::Runtime rt;
        auto log = std::make_shared<engine::MemorySink>();
        rt.log().AddSink(log);
        engine::Prefs prefs;
        if (c.stored) {
            prefs.SetString(sinkhole::kLanguageSettingKey, c.stored);
        }
        EXPECT_EQ(c.expected, ChooseLanguage(c.commandLine, prefs, c.system))
            << c.commandLine << " / " << (c.stored ? c.stored : "(none)");
        // A stored value that names no known language costs exactly one log line, but only when
        // the command line is empty; otherwise the setting must cause no message. "Klingon" with
        // no command line gives 1, "Chinese" gives 0.
        const bool badSetting = c.stored && std::string(c.stored) != "English" &&
                                std::string(c.stored) != "Chinese" && !*c.commandLine;
        EXPECT_EQ(badSetting ? 1u : 0u, log->lines.size());
    }
}

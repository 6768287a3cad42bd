// Localized texts for the display, the one way screens turn phrase keys into what they show:
// T(key) for a phrase, TFormat(key, values…) for a phrase used as a format, PlaceText for the
// placing texts and TLabel for a counter's phrase used as a plain label. Formats from the tables
// are checked when used: one whose placeholders do not fit the values is shown as it is.
#pragma once

#include <string>

#include <fmt/format.h>

namespace sinkhole {

// The current language's text for `key`, or the key itself when it has none.
std::string T(const std::string& key);

// Fills the phrase `format` (the text of `key`) with `args`. When its placeholders do not fit
// them (an index past the values, a number format on a name, …) the phrase is returned as it is
// and one log line names the key.
std::string FormatPhrase(const std::string& key, const std::string& format, fmt::format_args args);

// T(key) used as a format: TFormat("TXT_GAME_PLAYERS", 19) → "19 holes left".
template <class... Args>
std::string TFormat(const std::string& key, const Args&... values) {
    return FormatPhrase(key, T(key), fmt::make_format_args(values...));
}

// The placing text of a place counted from 1: T of "第{0}" filled with the place ("1st", "第1名");
// `spaced` uses "第 {0}", the form with a space after the ordinal sign.
std::string PlaceText(int place, bool spaced = false);

// A phrase that is a counter's format ("Kills: {0}") used as a plain label: its placeholders and
// the spaces and colons beside them are dropped ("Kills"). A phrase without placeholders is
// returned unchanged.
std::string TLabel(const std::string& key);

}  // namespace sinkhole

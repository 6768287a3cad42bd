// The user's preferred languages as the system reports them, most preferred first, as locale
// names ("zh_CN", "en"). Empty when the system names none.
#pragma once

#include <string>
#include <vector>

namespace engine {

std::vector<std::string> PreferredLocales();

}  // namespace engine

#include "records/string_database.h"

#include <fmt/format.h>

namespace sinkhole {

const std::vector<std::string>& StringDatabase::LIST_TIPS() {
    static const std::vector<std::string> tips = [] {
        std::vector<std::string> t;
        for (int i = 0; i <= 10; ++i) {
            t.push_back(fmt::format("TXT_LOADING_TIPS_{}", i));
        }
        return t;
    }();
    return tips;
}

}  // namespace sinkhole

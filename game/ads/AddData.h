#pragma once
// A settings asset naming the template that builds the start-up ad object.
// Kept for the build tools; nothing at run time asks for it.

#include <string>

namespace pd {

class AddData {
public:
    std::string Adds = "Adds";

    // The asset "AddsDataSetting", made on first use and kept.
    static AddData& Instance();
};

}  // namespace pd

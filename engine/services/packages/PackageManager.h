#pragma once
// Stand-in for the phone's package manager: which apps are installed comes
// from the setting "packages.installed", a JSON list of package names (or,
// as typed on the command line, names separated by commas).

#include <string>
#include <vector>

namespace pd {

class Settings;

class PackageManager {
public:
    explicit PackageManager(const Settings& settings);

    // Whether the package has a launch intent, i.e. is installed. False with
    // `failure` set when the question cannot be answered.
    bool hasLaunchIntent(const std::string& packageName, std::string& failure) const;

private:
    std::vector<std::string> installed_;
    std::string listProblem_;  // set when the setting could not be read
};

}  // namespace pd

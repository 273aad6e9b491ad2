/*
 * Gives a test its own directory for as long as the object lives, with helpers that turn a bare
 * file name into a path, a file URL, or the file's bytes.
 */
#pragma once
// A fresh folder under the system's temporary directory for one test, with
// its path at hand; removed afterwards.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace pd::test {

class TestFolder {
public:
    explicit TestFolder(const std::string& name) {
        // Shared by all folders in the process, while the process id keeps parallel runs apart:
        // name store, process 4321 and serial 2 give store-4321-2.
        static std::atomic<int> serial{0};
        path_ = (std::filesystem::temp_directory_path() /
                 (name + "-" + std::to_string(::getpid()) + "-" + std::to_string(serial++)))
                    .string();
        // Process ids get reused, so a run that ended without cleaning up may have left a folder
        // of this name.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    // A copy would delete the folder while the other object still used it.
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;
    ~TestFolder() {
        // The overload with an error code does not throw, since an exception leaving a destructor
        // would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    std::string write(const std::string& name, const std::string& bytes) const {
        // The temporary stream closes at the end of this statement, so the bytes are written out
        // before the path is returned.
        std::ofstream(file(name), std::ios::binary) << bytes;
        return file(name);
    }
    // A file that cannot be opened reads as an empty string; exists() tells the two apart.
    std::string read(const std::string& name) const {
        std::ifstream in(file(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
    std::string url(const std::string& name) const { return "file://" + file(name); }

private:
    std::string path_;
};

}  // namespace pd::test

// The layers stay in order: engine, game, content, app. A file includes only
// its own and lower layers' headers (the build's include roots enforce the
// usual spelling; this also catches relative paths), app/common none of the
// front ends, and only app/ talks to SDL or OpenGL.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Judges each include line in the sources by the rank of the two files' top folders; a folder's
// rank is its position in this list, so the order of the entries is the rule itself. A line goes
// through parseInclude, a quoted name then through resolveQuoted, and the result to includeFault,
// which answers with a reason or with nothing. The first test checks these helpers on fixed cases,
// the second runs them over the .cpp and .h files of the four folders.
const std::vector<std::string> kLayers = {"engine", "game", "content", "app"};

// Gives 0 for engine up to 3 for app, and -1 when the first part of the path is no layer. A name
// without a slash, such as "string", is compared whole, because substr up to npos takes
// everything.
int layerRank(const std::string& relativePath) {
    std::string top = relativePath.substr(0, relativePath.find('/'));
    for (std::size_t i = 0; i < kLayers.size(); ++i)
        if (kLayers[i] == top) return static_cast<int>(i);
    return -1;
}

bool isWindowLibrary(const std::string& include) {
    // These are prefixes, so "SDL" matches both "SDL.h" and "SDL2/SDL.h"; the entries ending in a
    // slash match only names inside that folder.
    for (const char* prefix : {"SDL", "GL/", "GLES", "EGL/", "KHR/", "epoxy/", "emscripten/html5_webgl"})
        if (include.rfind(prefix, 0) == 0) return true;
    return false;
}

// `#include <name>` or `#include "name"`: the name and whether it was angled.
bool parseInclude(const std::string& line, std::string& name, bool& angled) {
    std::size_t i = line.find_first_not_of(" \t");
    // A line commented out with two slashes stops here, since its first character after the blanks
    // is '/'.
    if (i == std::string::npos || line[i] != '#') return false;
    i = line.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || line.compare(i, 7, "include") != 0) return false;
    i = line.find_first_not_of(" \t", i + 7);
    // An include whose name is a macro has neither delimiter and is passed over. From here on
    // `angled` may be written even if the result is false, so callers read the outputs only after
    // true.
    if (i == std::string::npos || (line[i] != '<' && line[i] != '"')) return false;
    angled = line[i] == '<';
    std::size_t end = line.find(angled ? '>' : '"', i + 1);
    if (end == std::string::npos) return false;
    name = line.substr(i + 1, end - i - 1);
    return true;
}

// Why `file` (relative to the source root) may not include `target` (the
// included file relative to the root, or the name written in <...>); empty
// when it may.
std::string includeFault(const std::string& file, const std::string& target, bool angled) {
    // Angled names are judged by library prefix alone and never reach the layer ranks below.
    if (angled) {
        if (isWindowLibrary(target) && file.rfind("app/", 0) != 0) return "SDL or GL outside app/";
        return "";
    }
    int from = layerRank(file);
    int to = layerRank(target);
    // A target outside the layers has rank -1 and so never counts as upward; the test on `from`
    // also keeps kLayers[from] in range. Engine.cpp in engine including a game header goes from 0
    // to 1 and is refused, the reverse goes from 1 to 0 and passes.
    if (from >= 0 && to > from) return "upward include from " + kLayers[from] + " to " + kLayers[to];
    // Both sides have rank 3 here, so the rank test above cannot tell them apart. The 3 is the
    // index of "app" in kLayers and has to follow it if the list changes.
    if (file.rfind("app/common/", 0) == 0 && to == 3 && target.rfind("app/common/", 0) != 0)
        return "app/common includes a front end";
    return "";
}

// Quoted includes are tried beside the including file first, then from the root.
std::string resolveQuoted(const fs::path& root, const std::string& file, const std::string& include) {
    // The ".." parts are folded in the text alone: engine/core joined with ../../game/x.h becomes
    // game/x.h. The path stays relative to the root, because layerRank needs the layer as its
    // first part.
    fs::path beside = (fs::path(file).parent_path() / include).lexically_normal();
    if (fs::exists(root / beside)) return beside.generic_string();
    return fs::path(include).lexically_normal().generic_string();
}

TEST(LayerIncludes, TheRuleTellsAllowedFromForbiddenIncludes) {
    struct Case {
        const char* file;
        const char* target;
        bool angled;
        bool allowed;
    };
    const Case cases[] = {
        {"engine/core/Engine.cpp", "engine/core/Log.h", false, true},
        {"engine/core/Engine.cpp", "game/gameplay/GameManager.h", false, false},
        {"game/ads/AdmobScript.cpp", "engine/core/Engine.h", false, true},
        {"game/ads/AdmobScript.cpp", "content/Content.h", false, false},
        {"content/Content.cpp", "app/common/GameSession.h", false, false},
        {"app/headless/main.cpp", "content/Content.h", false, true},
        {"app/common/GameSession.cpp", "app/game/Renderer.h", false, false},
        {"app/game/Window.cpp", "app/common/GameSession.h", false, true},
        {"engine/render/Mesh.cpp", "SDL2/SDL.h", true, false},
        {"game/world/Sky.cpp", "GL/gl.h", true, false},
        {"engine/core/Log.cpp", "epoxy/gl.h", true, false},
        {"app/game/Window.cpp", "SDL.h", true, true},
        {"engine/core/Log.cpp", "string", true, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(includeFault(c.file, c.target, c.angled).empty(), c.allowed) << c.file << " -> " << c.target;
    std::string name;
    bool angled = false;
    ASSERT_TRUE(parseInclude("  #  include <SDL2/SDL.h>  // the window", name, angled));
    EXPECT_EQ(name, "SDL2/SDL.h");
    EXPECT_TRUE(angled);
    ASSERT_TRUE(parseInclude("#include \"game/a.h\"", name, angled));
    EXPECT_EQ(name, "game/a.h");
    EXPECT_FALSE(angled);
    EXPECT_FALSE(parseInclude("// #include \"game/a.h\"", name, angled));
    // A relative spelling is judged by where it lands.
    const fs::path root = POLICEDAY_SOURCE_DIR;
    // This needs the real GameManager.h in the source tree: if it did not exist, the fallback
    // would return the name with its ".." parts still in front.
    EXPECT_EQ(resolveQuoted(root, "engine/core/Engine.cpp", "../../game/gameplay/GameManager.h"),
              "game/gameplay/GameManager.h");
    // No file lies at engine/core/engine/core/Log.h, so the spelling from the root is what comes
    // back.
    EXPECT_EQ(resolveQuoted(root, "engine/core/Engine.cpp", "engine/core/Log.h"), "engine/core/Log.h");
}

TEST(LayerIncludes, NoSourceFileReachesAboveItsLayer) {
    const fs::path root = POLICEDAY_SOURCE_DIR;
    std::vector<std::string> faults;
    std::size_t scanned = 0;
    for (const std::string& layer : kLayers) {
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            // The generic form has forward slashes on every platform, which layerRank and the
            // "app/" prefix tests rely on.
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            int lineNumber = 0;
            for (std::string line; std::getline(in, line);) {
                ++lineNumber;
                std::string name;
                bool angled = false;
                if (!parseInclude(line, name, angled)) continue;
                const std::string target = angled ? name : resolveQuoted(root, file, name);
                std::string fault = includeFault(file, target, angled);
                if (!fault.empty()) faults.push_back(file + ":" + std::to_string(lineNumber) + ": " + fault + " (" + name + ")");
            }
            ++scanned;
        }
    }
    // Without a minimum, a scan that found next to nothing would report no faults and pass.
    EXPECT_GT(scanned, 100u) << "the scan found too few sources under " << root;
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

}  // namespace

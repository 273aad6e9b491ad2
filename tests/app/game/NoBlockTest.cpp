// The window never waits on the network, the ad network, the store or a
// picture: with a cached more-apps icon that declares a huge picture,
// the analytics endpoint and the more-apps descriptor pointing at a server
// that accepts connections and never answers, ads that take seconds to
// load, and a store commit at the end of frame after frame, no frame of the
// windowed game takes 50 ms or more. Frames that build or switch a scene
// are reported but not held to the limit: building is the game's own work.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <png.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <atomic>
#include <sstream>
#include <thread>

#include "tests/app/game/WindowRun.h"

namespace pd {
namespace {

constexpr double kLimitMs = 50.0;

// Accepts every connection and then says nothing, like a hung server.
class StalledServer {
public:
    StalledServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 64);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            while (!stop_) {
                int client = accept(listener_, nullptr, nullptr);
                if (client < 0) break;
                if (stop_) {
                    close(client);
                    break;
                }
                ++connections_;
                clients_.push_back(client);
            }
        });
    }
    ~StalledServer() {
        stop_ = true;
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
        for (int c : clients_) close(c);
    }
    int port() const { return port_; }
    int connections() const { return connections_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> connections_{0};
    std::vector<int> clients_;
    std::thread thread_;
};

TEST(NoBlock, StalledPeersAndStoreCommitsNeverMakeAFrameLong) {
    StalledServer server;
    std::string folder = testing::freshOutputFolder("no-block");
    std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    std::ostringstream script;
    script << "launch\nstore clear\nrender on\n"
              "run 10.5s\n"  // the splash and the menu report their screens to the stalled endpoint
              "expect scene \"Main Menu\"\n"
              "click /Prompts/LanguagePanel/Window/Buttons/English\nrun 30f\n"
              "run 8s\n"  // the more-apps entry shows the cached icon once its download gives up
              "click /Canvas/PlayButton\n"  // an interstitial on a slow network, then the next screen
              "run 4s\n"
              "expect scene \"Mode Selection\"\n";
    for (int i = 0; i < 40; ++i) script << "store set Probe" << i % 5 << " " << i << "\nrun 1f\n";
    script << "run 2s\n";
    testing::writeFile(folder + "/no-block.scn", script.str());
    // The menu shows the cached more-apps list while its download stalls,
    // with an icon of a few kilobytes that declares 4096 x 4096 pixels.
    std::filesystem::create_directories(folder + "/data");
    testing::writeFile(folder + "/data/MoreAppsDescriptor.json",
                       R"({"Version":0,"AppsList-Android":[{"AppTitle":"Huge","IconUrl":")" + url +
                           R"(/icon.png","Id":"com.maker.huge"}]})");
    {
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = image.height = 4096;
        image.format = PNG_FORMAT_GRAY;
        std::vector<png_byte> pixels(4096u * 4096u, 0x40);
        ASSERT_TRUE(png_image_write_to_file(&image, (folder + "/data/MoreAppIcon_0.png").c_str(), 0, pixels.data(),
                                            0, nullptr));
    }

    testing::WindowRunResult run = testing::runWindow(
        {"--size", "640x360", "--data", folder + "/data", "--quiet",
         "--set", "analytics.endpoint=" + url + "/collect",
         "--set", "moreApps.descriptorUrl=" + url + "/descriptor.json",
         // The icon's own download gives up soon, and the entry shows the cached one.
         "--set", "moreApps.timeoutSeconds=1",
         "--set", "ads.network.latency=3",
         "--frame-times", folder + "/frames.txt", "--script", folder + "/no-block.scn"},
        180);
    if (run.skipped()) GTEST_SKIP() << "no display or OpenGL 3.3 here: " << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("size 4096x4096 is more than an icon may have"), std::string::npos)
        << "the huge icon was not refused by its pixel limit, or never drawn\n"
        << run.output;

    std::istringstream lines(testing::readFile(folder + "/frames.txt"));
    std::vector<double> steady, building;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string kind, flags;
        double total = 0, engine = 0, render = 0;
        if (!(words >> kind >> total >> engine >> render >> flags) || kind != "frame") continue;
        (flags == "-" ? steady : building).push_back(total);
    }
    ASSERT_GT(steady.size(), 700u);
    EXPECT_GT(server.connections(), 0) << "the stalled server was never asked: the test tested nothing";
    double longest = *std::max_element(steady.begin(), steady.end());
    double longestBuild = building.empty() ? 0 : *std::max_element(building.begin(), building.end());
    std::printf("no-block: %zu frames, longest %.1f ms; %zu scene-building frames, longest %.1f ms\n", steady.size(),
                longest, building.size(), longestBuild);
    EXPECT_LT(longest, kLimitMs);
}

}  // namespace
}  // namespace pd

// Icons are decoded on the loader's own thread within a pixel limit: a
// small download that declares a huge picture is refused before anything
// is decoded, and a file that takes long to read holds up no caller.

#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "app/game/ImageLoader.h"
#include "app/game/PngDecoder.h"

namespace pd {
namespace {

namespace fs = std::filesystem;

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = ::testing::TempDir() + "policeday-images-" + std::to_string(::getpid());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string writePng(const std::string& name, int width, int height) {
        const std::string path = folder_ + "/" + name;
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(width);
        image.height = static_cast<png_uint_32>(height);
        image.format = PNG_FORMAT_GRAY;
        std::vector<png_byte> pixels(static_cast<std::size_t>(width) * height, 0x80);
        EXPECT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr)) << image.message;
        return path;
    }
    static ImageLoader::Result waitFor(ImageLoader& loader, const std::string& path) {
        for (int i = 0; i < 10000; ++i) {
            if (auto result = loader.take(path)) return std::move(*result);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ADD_FAILURE() << "no result for " << path;
        return {};
    }

    std::string folder_;
};

TEST_F(ImageLoaderTest, ASmallFileDeclaringAHugePictureIsRefusedAndAnIconIsDecoded) {
    const std::string huge = writePng("huge.png", 4096, 4096);
    EXPECT_LT(fs::file_size(huge), 200u * 1024u) << "small on the wire";
    const std::string wide = writePng("wide.png", 4097, 1);
    const std::string icon = writePng("icon.png", 1024, 1024);
    ImageLoader loader;
    for (const std::string& path : {huge, wide, icon}) loader.request(path);
    const ImageLoader::Result refused = waitFor(loader, huge);
    EXPECT_FALSE(refused.ok);
    EXPECT_NE(refused.error.find("4096x4096 is more than an icon may have"), std::string::npos) << refused.error;
    EXPECT_TRUE(refused.image.rgba.empty());
    EXPECT_FALSE(waitFor(loader, wide).ok);
    const ImageLoader::Result decoded = waitFor(loader, icon);
    ASSERT_TRUE(decoded.ok) << decoded.error;
    EXPECT_EQ(decoded.image.width, 1024);
    EXPECT_EQ(decoded.image.rgba.size(), 1024u * 1024u * 4u);
    EXPECT_EQ(decoded.image.rgba[0], 0x80);
    EXPECT_EQ(decoded.image.rgba[3], 0xff);
}

TEST_F(ImageLoaderTest, AFileThatTakesLongToReadHoldsUpNoCaller) {
    // A pipe stands in for a slow disk: its reader waits until we write.
    const std::string slow = folder_ + "/slow.png";
    ASSERT_EQ(::mkfifo(slow.c_str(), 0600), 0);
    const std::string icon = writePng("icon.png", 8, 8);
    std::ifstream in(icon, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    ImageLoader loader;
    loader.request(slow);
    loader.request(icon);
    // Both calls came back while the loader is stuck on the pipe; nothing is
    // ready, and asking again is just as quick.
    EXPECT_FALSE(loader.take(icon));
    EXPECT_FALSE(loader.take(slow));
    {
        std::ofstream pipe(slow, std::ios::binary);
        pipe << bytes;
    }
    EXPECT_TRUE(waitFor(loader, slow).ok);
    EXPECT_TRUE(waitFor(loader, icon).ok);
}

TEST(PngDecoder, DamagedDataIsAnErrorNotACrash) {
    DecodedImage out;
    std::string error;
    const std::string signatureOnly("\x89PNG\r\n\x1a\n", 8);
    for (const std::string& bytes : {std::string(), signatureOnly, signatureOnly + std::string(40, '\xff')}) {
        EXPECT_FALSE(PngDecoder::decodeBytes(bytes.data(), bytes.size(), out, error));
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace pd

/*
 * Checks that FileUtils hands back identical bytes for a plain file and for a copy XORed with the
 * scramble key under a name ending in x. It also covers how relative, absolute and missing names
 * resolve against the asset root.
 */
#include "engine/res/file_utils.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "temp_folder.h"

using namespace engine;

namespace {

std::string writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
    FILE* f = fopen(path.c_str(), "wb");
    fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    return path;
}

}  // namespace

TEST(FileUtils, AScrambledFileAndItsPlainTwinReadBackByteIdentical) {
    TempFolder temp;
    const std::string folder = temp.path();
    std::vector<unsigned char> plain;
    // 37 is odd, so the low byte of i * 37 runs through all 256 values before repeating, and the
    // key meets every possible byte.
    for (int i = 0; i < 1000; ++i) plain.push_back(static_cast<unsigned char>(i * 37));
    std::vector<unsigned char> scrambled = plain;
    for (auto& b : scrambled) b ^= FileUtils::scrambleKey();
    writeFile(folder + "/data.bin", plain);
    writeFile(folder + "/data.binx", scrambled);

    FileUtils::shared()->setAssetRoot(folder);
    std::vector<unsigned char> a, b;
    ASSERT_TRUE(FileUtils::shared()->getFileData("data.bin", a));
    ASSERT_TRUE(FileUtils::shared()->getFileData(folder + "/data.binx", b));
    EXPECT_EQ(a, plain);
    EXPECT_EQ(b, plain);
    EXPECT_TRUE(FileUtils::shared()->isFileExist("data.binx"));
    EXPECT_FALSE(FileUtils::shared()->isFileExist("missing.bin"));
    // The buffer still holds 1000 bytes from the first read, so finding it empty afterwards shows
    // that a failed read clears it.
    EXPECT_FALSE(FileUtils::shared()->getFileData("missing.bin", a));
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(FileUtils::shared()->fullPathForFilename("/abs/file"), "/abs/file");
    EXPECT_EQ(FileUtils::shared()->fullPathForFilename("rel/file"), folder + "/rel/file");
}

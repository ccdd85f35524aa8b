// The log file: capped, with one old copy, and never a FIFO.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/services.h"

namespace kestrum {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogFile, PastItsCapItBecomesTheOneOldCopyAndStartsAgain) {
    const fs::path dir = fs::path(::testing::TempDir()) / "kestrum-log-cap";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path path = dir / "kestrum.log";
    {
        Log log;
        ASSERT_TRUE(log.openFile(path.string(), 100));
        for (int i = 0; i < 35; ++i) log.write("line " + std::to_string(i + 10));  // 8 bytes each
    }
    // 35 lines of 8 bytes: two rotations past 100 bytes; the old copy holds the 13 lines before
    // the last rotation, the log what came after.
    EXPECT_LE(fs::file_size(path), 100u);
    ASSERT_TRUE(fs::exists(dir / "kestrum.log.1"));
    EXPECT_EQ(fs::file_size(dir / "kestrum.log.1"), 13u * 8);
    EXPECT_EQ(contents(path).substr(0, 8), "line 36\n");
    EXPECT_FALSE(fs::exists(dir / "kestrum.log.2")) << "one old copy only";

    // A log already past its cap when the game starts is moved aside at once.
    {
        std::ofstream(path, std::ios::app) << std::string(200, 'x') << "\n";
        Log log;
        ASSERT_TRUE(log.openFile(path.string(), 100));
        log.write("fresh");
    }
    EXPECT_EQ(contents(path), "fresh\n");
    fs::remove_all(dir);
}

TEST(LogFile, AFifoOrADirectoryIsRefusedAtOnce) {
    const fs::path dir = fs::path(::testing::TempDir()) / "kestrum-log-fifo";
    fs::remove_all(dir);
    fs::create_directories(dir / "a directory");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    for (const char* name : {"fifo", "a directory"}) {
        Log log;
        const Status opened = log.openFile((dir / name).string());
        ASSERT_FALSE(opened) << name;
        EXPECT_NE(opened.message().find("is not a regular file"), std::string::npos) << opened.message();
    }
    Log devNull;
    EXPECT_TRUE(devNull.openFile("/dev/null")) << "a character device is a log";
    fs::remove_all(dir);
}

}  // namespace
}  // namespace kestrum

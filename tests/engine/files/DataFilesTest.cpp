/*
 * Exercises the flat data folder through its static functions: writing, reading, listing, deleting
 * and clearing, then names it must refuse and a write that fails. TempDataDir points those
 * functions at a new folder for each test, and the tests look at the disk directly to confirm what
 * the functions report.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TempDataDir.h"
#include "engine/Log.h"
#include "engine/files/DataFiles.h"

using engine::DataFiles;
using engine::Log;
namespace fs = std::filesystem;

// Gives each test an empty log and its own data folder; `dir` is constructed before SetUp runs.
class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetConsole(false);
        Log::ClearRing();
    }
    testing_support::TempDataDir dir;
};

TEST_F(DataFilesTest, WriteReadListDeleteAndClear) {
    // The explicit length keeps the zero byte, so the read below proves that content is treated as
    // bytes and not as a C string.
    const std::string binary("a\0b\xff", 4);
    ASSERT_TRUE(DataFiles::Write("b.png", binary));
    ASSERT_TRUE(DataFiles::Write("a.txt", "first"));
    ASSERT_TRUE(DataFiles::Write("a.txt", "second"));
    EXPECT_EQ(*DataFiles::Read("b.png"), engine::Bytes(binary.begin(), binary.end()));
    auto text = DataFiles::Read("a.txt");
    EXPECT_EQ(std::string(text->begin(), text->end()), "second");
    EXPECT_TRUE(DataFiles::Exists("a.txt"));
    // Sorted by name: b.png was written first but is listed second, and the rewritten a.txt
    // appears once.
    EXPECT_EQ(DataFiles::List(), (std::vector<std::string>{"a.txt", "b.png"}));
    EXPECT_EQ(fs::status(dir.Data() / "a.txt").permissions() & fs::perms::others_all,
              fs::perms::none);

    EXPECT_TRUE(DataFiles::Delete("a.txt"));
    EXPECT_FALSE(DataFiles::Exists("a.txt"));
    std::string error;
    // Deleting a file that is already gone counts as a failure, with an error text.
    EXPECT_FALSE(DataFiles::Delete("a.txt", &error));
    EXPECT_FALSE(error.empty());

    // Clear has to remove subfolders as well, but keep the data folder itself.
    fs::create_directory(dir.Data() / "nested");
    EXPECT_TRUE(DataFiles::Clear());
    EXPECT_TRUE(fs::is_directory(dir.Data()));
    EXPECT_TRUE(fs::is_empty(dir.Data()));
}

TEST_F(DataFilesTest, MissingFileIsAnErrorWithoutALogLine) {
    std::string error;
    EXPECT_FALSE(DataFiles::Read("nothing.png", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(DataFiles::Exists("nothing.png"));
    EXPECT_TRUE(DataFiles::List().empty());
    // Asking for a file that is not there is ordinary use, so the caller gets the error and the
    // log stays empty.
    EXPECT_TRUE(Log::Recent().empty());
}

TEST_F(DataFilesTest, NamesThatCouldLeaveTheFolderAreRefused) {
    ASSERT_TRUE(DataFiles::Write("keep", "x"));
    const std::string names[] = {"",
                                 ".",
                                 "a/b",
                                 "/etc/passwd",
                                 "..",
                                 "../escape",
                                 "http://host/x.png",
                                 std::string("a\0b", 3)};
    for (const auto& name : names) {
        // Made anew for each name, so the text found below belongs to this refusal.
        std::string error;
        EXPECT_FALSE(DataFiles::Write(name, "bad", &error)) << name;
        EXPECT_NE(error.find("refused"), std::string::npos) << name;
        EXPECT_FALSE(DataFiles::Read(name)) << name;
        EXPECT_FALSE(DataFiles::Exists(name)) << name;
        EXPECT_FALSE(DataFiles::Delete(name)) << name;
    }
    // Eight names with three lines each make 24, although four functions are called per name.
    EXPECT_EQ(Log::Count("refused the file name"), std::size(names) * 3);
    EXPECT_EQ(DataFiles::List(), std::vector<std::string>{"keep"});
    EXPECT_FALSE(fs::exists(dir.Root() / "escape"));
    // The only entry beside the data folder would be an escaped file, so the parent must hold
    // exactly one.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Root()), fs::directory_iterator()), 1);
    // Dots inside a name stay in the folder: a cached "pic..png" is a plain file.
    EXPECT_TRUE(DataFiles::Write("pic..png", "ok"));
    EXPECT_TRUE(DataFiles::Exists("pic..png"));
}

TEST_F(DataFilesTest, FailedWriteLeavesNoTemporaryFile) {
    // A folder already has the target name, so the write gets as far as replacing it and fails
    // there.
    fs::create_directories(dir.Data() / "taken");
    std::string error;
    EXPECT_FALSE(DataFiles::Write("taken", "bytes", &error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
    EXPECT_TRUE(Log::Contains("cannot replace"));
    // Whatever the write put beside the target must be gone again, leaving just the folder.
    for (const auto& entry : fs::directory_iterator(dir.Data()))
        EXPECT_EQ(entry.path().filename(), "taken");
}

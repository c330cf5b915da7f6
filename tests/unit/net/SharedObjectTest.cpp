/*
 * Checks how SharedObject keeps a record in a .sol file in its folder: getLocal reads the file, if
 * there is one, into data, and flush writes data back as one line of SerializedText. A damaged or
 * oversized file leaves the object empty and is renamed aside under a .damaged name, numbered if
 * that is taken, with one log line. A flush writes a .tmp file and renames it over the old one, so
 * a failed write leaves the earlier file whole. The fixture's SharedObjectFolder provides the
 * folder, and its Runtime keeps the folder setting.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "unit/extras/LogCapture.h"
#include "unit/net/TempFolder.h"
#include "platform/net/SharedObject.h"
#include "platform/runtime/Runtime.h"
#include "support/RuntimeFixture.h"

using fw::SharedObject;
using fw::Value;

namespace {

class SharedObjectTest : public ::testing::Test {
protected:
    std::string solFile() const { return folder.file("store.sol"); }
    // Creates the folder first, since store is used before any flush has made it.
    void store(const std::string& text) {
        std::filesystem::create_directories(folder.path);
        TempFolder::write(solFile(), text);
    }

    fw::Runtime runtime;  // keeps the folder setting
    SharedObjectFolder folder;
};

}  // namespace

TEST_F(SharedObjectTest, NothingStoredGivesAnEmptyRecord) {
    // A null entry stands for no file at all. The other entries are written in turn into the same
    // file, and texts holding only line breaks read as an empty record.
    for (const char* text : {static_cast<const char*>(nullptr), "", "\n\n", "\r\n"}) {
        if (text != nullptr) {
            store(text);
        }
        const auto object = SharedObject::getLocal("store");
        EXPECT_EQ(object->data, Value::record()) << (text ? text : "(no file)");
    }
}

TEST_F(SharedObjectTest, FlushCreatesTheFolderAndWritesOneLine) {
    auto object = SharedObject::getLocal("store");
    object->data["score"] = 950;
    object->data["name"] = "a b";
    object->flush();
    // Fields come out in name order on a single line, and the blank in "a b" is percent-encoded.
    EXPECT_EQ(TempFolder::read(solFile()), "oy4:namey5:a%20by5:scorei950g");
    // umask can only be read by setting it, so it is set to 0 and straight back. The folder must
    // then have 0755 without those bits.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(std::filesystem::status(folder.path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0755 & ~mask));
    // A new getLocal rereads the file, so this checks that the written line parses back to equal
    // data.
    EXPECT_EQ(SharedObject::getLocal("store")->data, object->data);
}

TEST_F(SharedObjectTest, LinesAreJoinedOnReading) {
    // Line breaks, both \n and \r\n, are dropped before parsing, even where they split a name or a
    // number.
    store("oy5:sc\nore\r\ni95\n0g\n");
    EXPECT_EQ(SharedObject::getLocal("store")->data, Value(Value::Record{{"score", Value(950)}}));
}

TEST_F(SharedObjectTest, FolderThatCannotBeMadeFailsTheFlush) {
    // The parent folder "missing" does not exist and the flush does not create it, so making the
    // folder fails.
    const std::string deep = folder.temp.path + "/missing/sharedobjects";
    SharedObject::setDirectory(deep);
    auto object = SharedObject::getLocal("store");
    object->data["x"] = 1;
    try {
        object->flush();
        FAIL() << "flush succeeded";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()), "Could not create directory:" + deep);
    }
}

TEST_F(SharedObjectTest, DamagedFileIsMovedAsideAndTheObjectStartsEmpty) {
    // The cases are a record cut short, a value that is not a record, JSON, and 200 list openings
    // that are never closed.
    for (const std::string& damaged : std::vector<std::string>{"oy5:scorei95", "i5", "{\"json\": true}", std::string(200, 'a')}) {
        store(damaged);
        LogCapture log;
        auto object = SharedObject::getLocal("store");
        EXPECT_EQ(object->data, Value::record()) << damaged;
        EXPECT_FALSE(std::filesystem::exists(solFile()));
        // The damaged bytes are kept unchanged under the .damaged name, and the single log line
        // names that file.
        EXPECT_EQ(TempFolder::read(solFile() + ".damaged"), damaged);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("SharedObject:", 0), 0u);
        EXPECT_NE(log.lines[0].find("store.sol.damaged"), std::string::npos) << log.lines[0];

        // A flush after the move writes a fresh file and leaves the set-aside copy alone.
        object->data["fresh"] = true;
        object->flush();
        EXPECT_EQ(TempFolder::read(solFile()), "oy5:fresht" "g");
        EXPECT_EQ(TempFolder::read(solFile() + ".damaged"), damaged);
        // Removed so that the next case is set aside under the plain .damaged name again.
        std::filesystem::remove(solFile() + ".damaged");
    }
}

// Each damaged file is kept: a later one does not take the place of an earlier one, and
// one that cannot be moved aside is never written over.
TEST_F(SharedObjectTest, EveryDamagedFileIsKept) {
    // Each getLocal sets the damaged file aside and each flush recreates store.sol. So the second
    // damaged file finds .damaged taken and goes to .damaged.2.
    store("first damage");
    SharedObject::getLocal("store")->flush();
    store("second damage");
    SharedObject::getLocal("store")->flush();
    EXPECT_EQ(TempFolder::read(solFile() + ".damaged"), "first damage");
    EXPECT_EQ(TempFolder::read(solFile() + ".damaged.2"), "second damage");

    // Folders now hold every name from .damaged.3 to .damaged.1000, so the third damaged file
    // cannot be moved. The object still starts empty, but flush throws instead of writing over the
    // damaged file.
    for (int n = 3; n <= 1000; ++n) std::filesystem::create_directory(solFile() + ".damaged." + std::to_string(n));
    store("third damage");
    LogCapture log;
    auto object = SharedObject::getLocal("store");
    EXPECT_EQ(object->data, Value::record());
    EXPECT_THROW(object->flush(), std::runtime_error);
    EXPECT_EQ(TempFolder::read(solFile()), "third damage");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("could not be moved aside"), std::string::npos) << log.lines[0];
}

// A file far larger than anything stored is set aside unread.
TEST_F(SharedObjectTest, OversizedFileIsSetAsideUnread) {
    // A single text of kMaxFileBytes characters makes the file larger than kMaxFileBytes. It must
    // be moved aside whole without being parsed.
    const std::string huge = "oy1:xy" + std::to_string(SharedObject::kMaxFileBytes) + ":" +
                             std::string(static_cast<size_t>(SharedObject::kMaxFileBytes), 'a') + "g";
    store(huge);
    LogCapture log;
    EXPECT_EQ(SharedObject::getLocal("store")->data, Value::record());
    EXPECT_EQ(std::filesystem::file_size(solFile() + ".damaged"), huge.size());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("larger than"), std::string::npos) << log.lines[0];
}

TEST_F(SharedObjectTest, FailedWriteLeavesTheOldFileWhole) {
    store("oy1:xi1g");
    // Something in the way of the temporary file makes the write fail before the rename.
    std::filesystem::create_directory(solFile() + ".tmp");
    // The folder at store.sol.tmp makes the flush throw, and store.sol still holds the old value
    // 1.
    auto object = SharedObject::getLocal("store");
    object->data["x"] = 2;
    EXPECT_THROW(object->flush(), std::runtime_error);
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:xi1g");
}

TEST_F(SharedObjectTest, LeftoverTemporaryFileFromACrashIsHarmless) {
    store("oy1:xi1g");
    TempFolder::write(solFile() + ".tmp", "oy1:xi");  // half a file from an interrupted write
    auto object = SharedObject::getLocal("store");
    // The stale .tmp is not read; the data comes from store.sol.
    EXPECT_EQ(object->data, Value(Value::Record{{"x", Value(1)}}));
    object->data["x"] = 2;
    // The flush replaces the leftover .tmp and renames it into place, so none is left afterwards.
    object->flush();
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:xi2g");
    EXPECT_FALSE(std::filesystem::exists(solFile() + ".tmp"));
}

class SharedObjectDirectoryTest : public PlatformRuntimeTest {};

TEST_F(SharedObjectDirectoryTest, DefaultIsBesideTheExecutable) {
    // The running executable's path comes from /proc/self/exe, so this test relies on Linux.
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string expected = exe.substr(0, exe.rfind('/')) + "/sharedobjects";
    EXPECT_EQ(SharedObject::defaultDirectory(), expected);
    // An empty folder setting falls back to the default folder.
    SharedObject::setDirectory("");
    EXPECT_EQ(SharedObject::directory(), expected);
}

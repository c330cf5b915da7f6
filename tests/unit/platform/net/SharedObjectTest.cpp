#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>
#include <functional>

#include "unit/game/extras/LogCapture.h"
#include "unit/platform/net/TempFolder.h"
#include "platform/net/SharedObject.h"
#include "platform/runtime/Runtime.h"
#include "support/FailingWrites.h"
#include "support/RuntimeFixture.h"

using fw::SharedObject;
using fw::Value;

namespace {

// Names in `folder` that a save writes before its rename (".tmp." and a unique tail).
std::vector<std::string> temporaries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.find(".tmp") != std::string::npos) names.push_back(name);
    }
    return names;
}

class SharedObjectTest : public ::testing::Test {
protected:
    std::string solFile() const { return folder.file("store.sol"); }
    void store(const std::string& text) {
        std::filesystem::create_directories(folder.path);
        TempFolder::write(solFile(), text);
    }

    fw::Runtime runtime;  // keeps the folder setting
    SharedObjectFolder folder;
};

}  // namespace

TEST_F(SharedObjectTest, NothingStoredGivesAnEmptyRecord) {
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
    EXPECT_EQ(TempFolder::read(solFile()), "oy4:namey5:a%20by5:scorei950g");
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(std::filesystem::status(folder.path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0755 & ~mask));
    EXPECT_EQ(SharedObject::getLocal("store")->data, object->data);
}

TEST_F(SharedObjectTest, LinesAreJoinedOnReading) {
    store("oy5:sc\nore\r\ni95\n0g\n");
    EXPECT_EQ(SharedObject::getLocal("store")->data, Value(Value::Record{{"score", Value(950)}}));
}

TEST_F(SharedObjectTest, FolderThatCannotBeMadeFailsTheFlush) {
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

// A damaged file reads as an empty record and stays where it is: only a save moves it
// aside (under the save lock, where no other copy can rename a good file in its place),
// and its bytes are kept there.
TEST_F(SharedObjectTest, DamagedFileReadsAsEmptyAndTheNextSaveSetsItAside) {
    for (const std::string& damaged : std::vector<std::string>{"oy5:scorei95", "i5", "{\"json\": true}", std::string(200, 'a')}) {
        store(damaged);
        LogCapture log;
        auto object = SharedObject::getLocal("store");
        EXPECT_EQ(object->data, Value::record()) << damaged;
        EXPECT_EQ(TempFolder::read(solFile()), damaged) << "a read changed the folder";
        EXPECT_FALSE(std::filesystem::exists(solFile() + ".damaged"));
        EXPECT_TRUE(log.lines.empty());

        object->data["fresh"] = true;
        object->flush();
        EXPECT_EQ(TempFolder::read(solFile()), "oy5:fresht" "g");
        EXPECT_EQ(TempFolder::read(solFile() + ".damaged"), damaged);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].rfind("SharedObject:", 0), 0u);
        EXPECT_NE(log.lines[0].find("store.sol.damaged"), std::string::npos) << log.lines[0];
        std::filesystem::remove(solFile() + ".damaged");
    }
}

// Each damaged file is kept: a later one does not take the place of an earlier one, and
// one that cannot be moved aside is never written over.
TEST_F(SharedObjectTest, EveryDamagedFileIsKept) {
    store("first damage");
    SharedObject::getLocal("store")->flush();
    store("second damage");
    SharedObject::getLocal("store")->flush();
    EXPECT_EQ(TempFolder::read(solFile() + ".damaged"), "first damage");
    EXPECT_EQ(TempFolder::read(solFile() + ".damaged.2"), "second damage");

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

// A file far larger than anything stored reads as empty, unread, and the next save sets
// it aside.
TEST_F(SharedObjectTest, OversizedFileIsSetAsideUnread) {
    const std::string huge = "oy1:xy" + std::to_string(SharedObject::kMaxFileBytes) + ":" +
                             std::string(static_cast<size_t>(SharedObject::kMaxFileBytes), 'a') + "g";
    store(huge);
    LogCapture log;
    EXPECT_EQ(SharedObject::getLocal("store")->data, Value::record());
    EXPECT_EQ(std::filesystem::file_size(solFile()), huge.size());
    SharedObject::update("store", [](Value& data) {
        data["x"] = 1;
        return true;
    });
    EXPECT_EQ(std::filesystem::file_size(solFile() + ".damaged"), huge.size());
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:xi1g");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("larger than"), std::string::npos) << log.lines[0];
}

TEST_F(SharedObjectTest, FailedWriteLeavesTheOldFileWhole) {
    store("oy1:xi1g");
    auto object = SharedObject::getLocal("store");
    object->data["x"] = 2;
    {
        const FailingWrites full;  // the write fails before the rename
        EXPECT_THROW(object->flush(), std::runtime_error);
    }
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:xi1g");
    EXPECT_TRUE(temporaries(folder.path).empty());
}

class SharedObjectDirectoryTest : public PlatformRuntimeTest {};

TEST_F(SharedObjectDirectoryTest, DefaultIsBesideTheExecutable) {
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string expected = exe.substr(0, exe.rfind('/')) + "/sharedobjects";
    EXPECT_EQ(SharedObject::defaultDirectory(), expected);
    SharedObject::setDirectory("");
    EXPECT_EQ(SharedObject::directory(), expected);
}

// A file that is there but cannot be read is the player's: it is never taken for a missing
// one (and so written over), and reading it never blocks or runs away.
TEST_F(SharedObjectTest, FileThatCannotBeReadIsAnErrorAndStaysUntouched) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
        std::string reason;
    } cases[] = {
        {"a FIFO with no writer", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
         "not a regular file"},
        {"a link to an endless device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
         "not a regular file"},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "not a regular file"},
        {"a link to itself", [](const std::string& p) { std::filesystem::create_symlink(p, p); },
         "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        std::filesystem::create_directories(folder.path);
        c.make(solFile());
        const auto typeBefore = std::filesystem::symlink_status(solFile()).type();
        try {
            SharedObject::getLocal("store");
            ADD_FAILURE() << c.what << " was read";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "Could not read:" + solFile() + " (" + c.reason + ")") << c.what;
        }
        EXPECT_EQ(std::filesystem::symlink_status(solFile()).type(), typeBefore) << c.what;
        EXPECT_FALSE(std::filesystem::exists(solFile() + ".damaged")) << c.what;
        std::filesystem::remove_all(solFile());
    }
}

TEST_F(SharedObjectTest, FileWithoutReadPermissionIsAnError) {
    store("oy1:xi1g");
    chmod(solFile().c_str(), 0);
    if (access(solFile().c_str(), R_OK) == 0) GTEST_SKIP() << "permissions do not stop this user (root)";
    EXPECT_THROW(SharedObject::getLocal("store"), std::runtime_error);
    chmod(solFile().c_str(), 0644);
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:xi1g");
}

// A save through a symbolic link replaces the file it points to, in that file's folder;
// the link stays a link.
TEST_F(SharedObjectTest, LinkedFileIsWrittenThrough) {
    const struct {
        const char* what;
        std::string linkText;  // relative to the store's folder, or absolute
        bool targetExists;
    } cases[] = {
        {"relative", "../elsewhere/saved.sol", true},
        {"absolute", folder.temp.path + "/elsewhere/saved.sol", true},
        {"to a file not there yet", "../elsewhere/saved.sol", false},
    };
    const std::string target = folder.temp.path + "/elsewhere/saved.sol";
    for (const auto& c : cases) {
        std::filesystem::create_directories(folder.path);
        std::filesystem::create_directories(folder.temp.path + "/elsewhere");
        if (c.targetExists) TempFolder::write(target, "oy1:xi1g");
        std::filesystem::create_symlink(c.linkText, solFile());
        auto object = SharedObject::getLocal("store");
        EXPECT_EQ(object->data, c.targetExists ? Value(Value::Record{{"x", Value(1)}}) : Value::record()) << c.what;
        object->data["x"] = 2;
        object->flush();
        EXPECT_TRUE(std::filesystem::is_symlink(solFile())) << c.what;
        EXPECT_EQ(std::filesystem::read_symlink(solFile()).string(), c.linkText) << c.what;
        EXPECT_EQ(TempFolder::read(target), "oy1:xi2g") << c.what;
        EXPECT_TRUE(temporaries(folder.temp.path + "/elsewhere").empty()) << c.what;
        std::filesystem::remove(solFile());
        std::filesystem::remove(target);
    }
}

// What a failed flush could not write stays in memory: the next getLocal gives it, and
// the next flush that works writes all of it.
TEST_F(SharedObjectTest, FailedFlushKeepsTheDataForTheNextOne) {
    store("oy1:xi1g");
    {
        const FailingWrites full;
        auto first = SharedObject::getLocal("store");
        first->data["x"] = 2;
        EXPECT_THROW(first->flush(), std::runtime_error);
        EXPECT_EQ(TempFolder::read(solFile()), "oy1:xi1g");

        auto second = SharedObject::getLocal("store");
        EXPECT_EQ(second->data, Value(Value::Record{{"x", Value(2)}}));
        second->data["y"] = 3;
        EXPECT_THROW(second->flush(), std::runtime_error);
    }
    auto third = SharedObject::getLocal("store");
    third->data["z"] = 4;
    third->flush();
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:xi2y1:yi3y1:zi4g");
    // Written: from now on the file is read again.
    TempFolder::write(solFile(), "oy1:xi9g");
    EXPECT_EQ(SharedObject::getLocal("store")->data, Value(Value::Record{{"x", Value(9)}}));
}

// What a failed flush could not write belongs to the runtime: the next one reads the file
// again. Shown in the default folder, the one a new runtime reaches without setDirectory
// (which forgets unsaved data anyway).
TEST(SharedObjectRuntimeTest, UnsavedDataGoesWithTheRuntime) {
    const std::string name = "runtime-unsaved-" + std::to_string(::getpid());
    const std::string folder = SharedObject::defaultDirectory();
    const std::string file = folder + "/" + name + ".sol";
    struct Cleanup {
        std::string folder, file;
        ~Cleanup() {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
            std::filesystem::remove(file + ".lock", ignored);
            std::filesystem::remove(folder, ignored);  // only when nothing else is in it
        }
    } cleanup{folder, file};
    std::filesystem::create_directories(folder);
    TempFolder::write(file, "oy1:xi1g");
    {
        fw::Runtime runtime;
        auto object = SharedObject::getLocal(name);
        object->data["x"] = 2;
        {
            const FailingWrites full;
            EXPECT_THROW(object->flush(), std::runtime_error);
        }
        EXPECT_EQ(SharedObject::getLocal(name)->data, Value(Value::Record{{"x", Value(2)}}));
    }
    fw::Runtime runtime;
    EXPECT_EQ(SharedObject::getLocal(name)->data, Value(Value::Record{{"x", Value(1)}}));
}

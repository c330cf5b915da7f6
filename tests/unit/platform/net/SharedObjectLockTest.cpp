// Saves of several copies of the game sharing one folder: each changes what is stored at
// that moment under the folder's lock, a save that cannot have the lock is kept for the
// next, and what killed saves left beside the file is cleared.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/net/SaveLock.h"
#include "platform/net/SharedObject.h"
#include "platform/runtime/Runtime.h"
#include "support/FailingWrites.h"
#include "unit/platform/net/TempFolder.h"

using fw::SharedObject;
using fw::Value;

namespace {

namespace fs = std::filesystem;

Value record(std::initializer_list<std::pair<const std::string, Value>> fields) { return Value(Value::Record(fields)); }

// Sets one field; a change that always changes something.
SharedObject::Change set(const std::string& field, int value) {
    return [field, value](Value& data) {
        data[field] = Value(value);
        return true;
    };
}

class SharedObjectLockTest : public ::testing::Test {
protected:
    std::string solFile() const { return folder.file("store.sol"); }
    void store(const std::string& text) {
        fs::create_directories(folder.path);
        TempFolder::write(solFile(), text);
    }
    Value stored() const { return SharedObject::getLocal("store")->data; }

    fw::Runtime runtime;
    SharedObjectFolder folder;
};

}  // namespace

// Two processes count up their own fields from what is stored, as fast as they can: a save
// that started from a file the other one then replaced would lose a count.
TEST_F(SharedObjectLockTest, TwoProcessesUpdatingTogetherKeepEveryChange) {
    constexpr int kSaves = 200;
    store("og");
    auto countUp = [](const std::string& who) {
        for (int i = 0; i < kSaves; ++i) {
            SharedObject::update("store", [&who](Value& data) {
                const Value* count = data.get(who);
                data[who] = Value(count ? count->asInt() + 1 : 1);
                return true;
            });
        }
    };
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int status = 0;
        try {
            countUp("b");
        } catch (...) {
            status = 1;
        }
        _exit(status);
    }
    EXPECT_NO_THROW(countUp("a"));
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save of the other process failed";
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:ai" + std::to_string(kSaves) + "y1:bi" + std::to_string(kSaves) + "g");
}

// An update reads the file under the lock, so it builds on what another copy stored last,
// and writes nothing when its change changes nothing.
TEST_F(SharedObjectLockTest, UpdateStartsFromWhatIsStoredNow) {
    store("oy1:xi1g");
    TempFolder::write(solFile(), "oy1:bi2y1:xi1g");  // another copy's save
    SharedObject::update("store", set("a", 3));
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:ai3y1:bi2y1:xi1g");

    const auto before = fs::last_write_time(solFile());
    TempFolder::write(solFile(), "oy1:ci4g");
    fs::last_write_time(solFile(), before);
    SharedObject::update("store", [](Value&) { return false; });
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:ci4g");
    EXPECT_EQ(fs::last_write_time(solFile()), before);
}

// What a failed save could not write is applied again to what another copy stored since,
// on reading and on the next save: nothing of either is lost.
TEST_F(SharedObjectLockTest, AFailedChangeIsKeptOnTopOfWhatOthersStore) {
    store("oy1:xi1g");
    {
        const FailingWrites full;
        EXPECT_THROW(SharedObject::update("store", set("a", 1)), std::runtime_error);
    }
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:xi1g");
    TempFolder::write(solFile(), "oy1:bi2y1:xi1g");  // the other copy's save
    EXPECT_EQ(stored(), record({{"a", Value(1)}, {"b", Value(2)}, {"x", Value(1)}}));
    SharedObject::update("store", set("c", 3));
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:ai1y1:bi2y1:ci3y1:xi1g");
    // Written: from now on only the file counts.
    TempFolder::write(solFile(), "oy1:xi9g");
    EXPECT_EQ(stored(), record({{"x", Value(9)}}));
}

// Another copy stopped in the middle of its save holds the lock: the save waits for it a
// while, then is kept and reported like any failed save, and goes with the next one. A
// save with nothing to write does not wait on it in vain.
TEST_F(SharedObjectLockTest, ALockHeldForTheWholeWaitKeepsTheSaveForTheNext) {
    store("oy1:xi1g");
    SharedObject::setLockWaitMs(20);
    {
        // Held as another copy of the game in the middle of a save would hold it.
        const fw::SaveLock other(folder.path, 0);
        ASSERT_EQ(other.state(), fw::SaveLock::State::Held);
        try {
            SharedObject::update("store", set("a", 1));
            ADD_FAILURE() << "saved while another copy held the lock";
        } catch (const std::runtime_error& error) {
            EXPECT_NE(std::string(error.what()).find("another copy of the game held its save lock"), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(TempFolder::read(solFile()), "oy1:xi1g");
        EXPECT_EQ(stored(), record({{"a", Value(1)}, {"x", Value(1)}}));
        EXPECT_THROW(SharedObject::update("store", [](Value&) { return false; }), std::runtime_error)
            << "the kept change still has to be written";
    }
    SharedObject::update("store", set("b", 2));
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:ai1y1:bi2y1:xi1g");
}

// The temporary files of this file's own killed saves go at its next save, even one that
// writes nothing (as at start); nothing else in the folder is touched.
TEST_F(SharedObjectLockTest, ASaveClearsWhatKilledSavesLeftAndNothingElse) {
    const struct {
        const char* name;
        bool goes;
    } files[] = {
        {"store.sol.tmp.a1B2c3", true},   // a killed save's
        {"store.sol.tmp.000000", true},   // one killed before it wrote anything
        {"store.sol.tmp", false},         // not a name this game's saves make
        {"store.sol.tmp.a1B2c", false},   // not mkstemp's six characters
        {"store.sol.tmp.a1B2c3d", false},
        {"store.sol.tmp.a1-2c3", false},
        {"other.sol.tmp.a1B2c3", false},  // another file's
        {"store.sol.damaged", false},
        {"store.sol.bak", false},
    };
    for (const bool writes : {false, true}) {
        SCOPED_TRACE(writes ? "a save that writes" : "a save that writes nothing");
        store("oy1:xi1g");
        for (const auto& f : files) TempFolder::write(folder.file(f.name), "oy1:xi");
        fs::create_directory(folder.file("store.sol.tmp.folder"));
        fs::create_symlink("store.sol", folder.file("store.sol.tmp.link00"));

        SharedObject::update("store", [writes](Value& data) {
            if (writes) data["x"] = Value(2);
            return writes;
        });
        EXPECT_EQ(TempFolder::read(solFile()), writes ? "oy1:xi2g" : "oy1:xi1g");
        for (const auto& f : files) EXPECT_EQ(fs::exists(folder.file(f.name)), !f.goes) << f.name;
        EXPECT_TRUE(fs::is_directory(folder.file("store.sol.tmp.folder")));
        EXPECT_TRUE(fs::is_symlink(folder.file("store.sol.tmp.link00")));
        fs::remove_all(folder.path);
    }
}

// A folder that cannot be locked (here: one its user may write in but not open) still
// takes every save, and says once on standard error that saves are not locked. Root is
// run as "nobody", whom permissions stop.
TEST_F(SharedObjectLockTest, AFolderThatCannotBeLockedStillSavesAndSaysSoOnce) {
    store("oy1:xi1g");
    fs::permissions(folder.temp.path, fs::perms(0755));
    fs::permissions(folder.path, fs::perms(0333));
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(out[1], STDERR_FILENO);
        int status = 0;
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        try {
            SharedObject::update("store", set("a", 1));
            SharedObject::update("store", set("b", 2));
        } catch (...) {
            status = 1;
        }
        _exit(status);
    }
    ::close(out[1]);
    std::string said;
    char buffer[1024];
    ssize_t n;
    while ((n = ::read(out[0], buffer, sizeof buffer)) > 0) said.append(buffer, static_cast<size_t>(n));
    ::close(out[0]);
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::permissions(folder.path, fs::perms(0755));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:ai1y1:bi2y1:xi1g");
    EXPECT_EQ(said.find("Saving without a lock: " + folder.path + " cannot be locked (Permission denied)"), 0u) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
}

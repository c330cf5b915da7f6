// Saves of several copies of the game sharing one folder: each changes what is stored at
// that moment under the file's lock, a save that finds the lock held is kept and tried
// again without waiting, the program's last save waits for it, and what killed saves left
// beside the file is cleared.
#include <gtest/gtest.h>

#include <sys/stat.h>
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
#include "support/StderrPipe.h"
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
    // A save that found the other one saving is kept and goes with the next; what is
    // kept at the end goes as the program's last save.
    auto countUp = [](const std::string& who) {
        for (int i = 0; i < kSaves; ++i) {
            SharedObject::update("store", [who](Value& data) {
                const Value* count = data.get(who);
                data[who] = Value(count ? count->asInt() + 1 : 1);
                return true;
            });
        }
        fw::UnsavedSaves left = SharedObject::takeUnsaved();
        SharedObject::writeUnsaved(left, 60000);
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

// Another copy stopped in the middle of its save holds the lock: a save neither waits for
// it nor is lost. It is kept (reads show it), each later save joins it, and the loop's
// next try after the other copy is done writes all of it, and says so.
TEST_F(SharedObjectLockTest, ASaveThatFindsTheLockHeldIsKeptAndTriedAgainUntilItLands) {
    store("oy1:xi1g");
    {
        // Held as another copy of the game in the middle of a save would hold it.
        const fw::SaveLock other(solFile(), 0);
        ASSERT_EQ(other.state(), fw::SaveLock::State::Held);
        EXPECT_FALSE(SharedObject::update("store", set("a", 1), "a set to 1"));
        EXPECT_TRUE(SharedObject::update("store", [](Value&) { return false; })) << "it has nothing to write";
        EXPECT_FALSE(SharedObject::update("store", set("b", 2), "b set to 2"));
        EXPECT_EQ(TempFolder::read(solFile()), "oy1:xi1g");
        EXPECT_EQ(stored(), record({{"a", Value(1)}, {"b", Value(2)}, {"x", Value(1)}}));
        SharedObject::retryUnsaved(0);
        EXPECT_EQ(TempFolder::read(solFile()), "oy1:xi1g");
    }
    StderrPipe said;
    SharedObject::retryUnsaved(SharedObject::kRetryMs / 2);  // tried too recently
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:xi1g");
    SharedObject::retryUnsaved(SharedObject::kRetryMs);
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:ai1y1:bi2y1:xi1g");
    EXPECT_EQ(said.text(), "Saved " + solFile() +
                               " now that another copy of the game has finished saving: a set to 1; b set to 2\n");
    // Written: from now on only the file counts.
    TempFolder::write(solFile(), "oy1:xi9g");
    EXPECT_EQ(stored(), record({{"x", Value(9)}}));
}

// The program's last save waits for the other copy, after saying what waits; when the
// wait runs out, what could not be saved is named and stays for another try.
TEST_F(SharedObjectLockTest, TheLastSaveWaitsForTheLockAndNamesWhatItCouldNotSave) {
    store("oy1:xi1g");
    auto other = std::make_unique<fw::SaveLock>(solFile(), 0);
    EXPECT_FALSE(SharedObject::update("store", set("a", 1), "a set to 1"));
    fw::UnsavedSaves left = SharedObject::takeUnsaved();
    EXPECT_EQ(stored(), record({{"x", Value(1)}})) << "taken out of the runtime";
    StderrPipe said;
    try {
        SharedObject::writeUnsaved(left, 30);
        ADD_FAILURE() << "saved while another copy held the lock";
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Could not save: a set to 1 (another copy of the game held the save lock of " + solFile() +
                      " for 30 ms)");
    }
    EXPECT_EQ(said.text(), "Waiting for another copy of the game to finish saving " + solFile() +
                               " (at most 30 ms), to save: a set to 1\n");
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:xi1g");
    other.reset();
    SharedObject::writeUnsaved(left, 30);
    EXPECT_TRUE(left.empty());
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:ai1y1:xi1g");
}

// A damaged file is set aside only by a save that holds the lock, after reading it there:
// while another copy saves, the file stays where it is (that copy may be about to rename
// a good file in), and a read never moves it.
TEST_F(SharedObjectLockTest, ADamagedFileIsSetAsideOnlyUnderTheLock) {
    store("damaged");
    {
        const fw::SaveLock other(solFile(), 0);
        EXPECT_EQ(stored(), Value::record());
        EXPECT_FALSE(SharedObject::update("store", set("a", 1)));
        EXPECT_EQ(TempFolder::read(solFile()), "damaged");
        EXPECT_FALSE(fs::exists(solFile() + ".damaged"));
        // The other copy's good save lands meanwhile: it is what the kept save builds on.
        TempFolder::write(solFile(), "oy1:xi1g");
    }
    SharedObject::retryUnsaved(0);
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:ai1y1:xi1g");
    EXPECT_FALSE(fs::exists(solFile() + ".damaged"));

    TempFolder::write(solFile(), "damaged again");
    SharedObject::update("store", set("b", 2));
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:bi2g");
    EXPECT_EQ(TempFolder::read(solFile() + ".damaged"), "damaged again");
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

// Every account that may write the folder takes the same lock, even in a folder it may
// not list (mode 0333): the lock file it makes is readable by all whatever its umask, and
// while another account's copy holds the lock, its save is kept, not written past it.
// Root is run as "nobody", whom permissions stop.
TEST_F(SharedObjectLockTest, EveryAccountThatMayWriteTheFolderTakesTheLock) {
    store("oy1:xi1g");
    fs::permissions(folder.temp.path, fs::perms(0755));
    fs::permissions(folder.path, fs::perms(0777));
    fs::permissions(solFile(), fs::perms(0666));
    fs::permissions(folder.path, fs::perms(0333));
    int toChild[2], toParent[2], err[2];
    ASSERT_EQ(::pipe(toChild), 0);
    ASSERT_EQ(::pipe(toParent), 0);
    ASSERT_EQ(::pipe(err), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::dup2(err[1], STDERR_FILENO);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        ::umask(077);
        char step = 0;
        int status = 0;
        try {
            if (!SharedObject::update("store", set("a", 1))) status = 3;  // makes the lock file
            if (::write(toParent[1], "1", 1) != 1 || ::read(toChild[0], &step, 1) != 1) _exit(4);
            if (SharedObject::update("store", set("b", 2))) status = 5;  // the parent holds the lock
            if (::write(toParent[1], "2", 1) != 1 || ::read(toChild[0], &step, 1) != 1) _exit(4);
            if (!SharedObject::update("store", set("c", 3))) status = 6;
        } catch (...) {
            status = 1;
        }
        _exit(status);
    }
    ::close(err[1]);
    char step = 0;
    ASSERT_EQ(::read(toParent[0], &step, 1), 1);
    struct stat info {};
    ASSERT_EQ(::stat(fw::SaveLock::lockFileOf(solFile()).c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
    {
        const fw::SaveLock held(solFile(), 0);
        EXPECT_EQ(held.state(), fw::SaveLock::State::Held);
        ASSERT_EQ(::write(toChild[1], "1", 1), 1);
        ASSERT_EQ(::read(toParent[0], &step, 1), 1);
        EXPECT_EQ(TempFolder::read(solFile()), "oy1:ai1y1:xi1g") << "saved past the lock";
    }
    ASSERT_EQ(::write(toChild[1], "2", 1), 1);
    std::string said;
    char buffer[1024];
    ssize_t n;
    while ((n = ::read(err[0], buffer, sizeof buffer)) > 0) said.append(buffer, static_cast<size_t>(n));
    int status = -1;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::permissions(folder.path, fs::perms(0755));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << said;
    EXPECT_EQ(TempFolder::read(solFile()), "oy1:ai1y1:bi2y1:ci3y1:xi1g");
    EXPECT_EQ(said.find("Saving without a lock"), std::string::npos) << said;
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1], err[0]}) ::close(fd);
}

// A lock file that cannot be opened or locked (something else in its place) does not stop
// saving: the saves go ahead as they did before saves were locked, and that is said once.
TEST_F(SharedObjectLockTest, WhereTheLockCannotBeHadSavesStillLandAndSaySoOnce) {
    const std::string lockFile = fw::SaveLock::lockFileOf(solFile());
    const struct {
        const char* what;
        std::function<void()> make;
        std::string reason;
    } cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(lockFile.c_str(), 0644), 0); }, lockFile + " is not a regular file"},
        {"a folder", [&] { fs::create_directory(lockFile); }, lockFile + " is not a regular file"},
        {"a link", [&] { fs::create_symlink("store.sol", lockFile); }, "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        runtime.savesUnlockedSaid = false;  // said once per runtime
        store("oy1:xi1g");
        c.make();
        TempFolder::write(folder.file("store.sol.tmp.a1B2c3"), "a killed save's, perhaps another copy's");
        StderrPipe said;
        EXPECT_TRUE(SharedObject::update("store", set("a", 1))) << c.what;
        EXPECT_TRUE(SharedObject::update("store", set("b", 2))) << c.what;
        EXPECT_EQ(TempFolder::read(solFile()), "oy1:ai1y1:bi2y1:xi1g") << c.what;
        EXPECT_EQ(said.text(), "Saving without a lock: " + lockFile + " cannot be locked (" + c.reason +
                                   "); two copies of the game saving at once may lose one's progress\n")
            << c.what;
        EXPECT_TRUE(fs::exists(folder.file("store.sol.tmp.a1B2c3")))
            << "without the lock, no temporary file is known dead";
        fs::remove_all(folder.path);
    }
}

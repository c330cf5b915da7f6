#pragma once
#include <sys/types.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The real game program in a folder of its own: the built executable, a copy of the
// shipped assets beside it (where the program looks for them) and its "sharedobjects"
// folder. run() starts it headless (PLUMIX_HEADLESS=1) for a stretch of game time and
// reports its exit status and what it printed. A test breaks files in the folder first.
class GameProcess {
public:
    struct Result {
        int status = -1;     // the exit status; -1 when it did not exit normally
        std::string output;  // standard output and standard error
        bool timedOut = false;
        // The program's "Error : ..." line without its end, or "" when it printed none.
        std::string errorLine() const;
    };

    // A program start() began, which runs beside the test.
    class Running {
    public:
        Running(pid_t pid, std::string outputFile) : pid_(pid), outputFile_(std::move(outputFile)) {}
        ~Running();  // kills a program still running
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

        pid_t pid() const { return pid_; }
        // Whether it has ended, without waiting.
        bool ended();
        // Waits for its end (a hang is killed after two minutes and reported as timed out).
        Result finish();
        // What it has printed so far.
        std::string outputSoFar() const;

    private:
        pid_t pid_;
        std::string outputFile_;
        int status_ = 0;
        bool ended_ = false;
    };

    GameProcess();
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Asks `done` every few milliseconds until it holds (true) or `limit` has passed
    // (false): for what another process does.
    static bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

    // Runs the program until exitAfterMs of game time have passed (or it fails), then it
    // ends as after a closed window. `presses` ("ms:x,y;...") are mouse presses on the
    // stage at those game times.
    Result run(int exitAfterMs = 4000, const std::string& presses = "") const;
    // As run(), without waiting for the end, with `environment` ("NAME=value") added.
    std::unique_ptr<Running> start(int exitAfterMs, const std::string& presses,
                                   const std::vector<std::string>& environment = {}) const;
    // From now on run() starts the program as an unprivileged user when the tests run as
    // root (whom file permissions do not stop), with the folder opened up to that user.
    void runWithoutPrivileges();
    // From now on the program is started as the tests' own user again.
    void runWithPrivileges() { unprivileged_ = false; }

    const std::string& dir() const { return dir_; }
    std::string path(const std::string& relative) const { return dir_ + "/" + relative; }
    std::string progressFile() const { return path("sharedobjects/tessalundProgress.sol"); }

    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    bool exists(const std::string& relative) const;
    void remove(const std::string& relative) const;

private:
    std::string dir_;
    bool unprivileged_ = false;
};

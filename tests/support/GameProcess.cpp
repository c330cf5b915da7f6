#include "support/GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {
// A hard link when the build and the temporary folder share a file system (no copy of a
// large executable per case); a copy otherwise. The program finds its files beside the
// path it runs from, and a link keeps that path.
void placeExecutable(const fs::path& to) {
    std::error_code linkFailed;
    fs::create_hard_link(PLUMIX_GAME_BINARY, to, linkFailed);
    if (linkFailed) fs::copy_file(PLUMIX_GAME_BINARY, to);
}
}  // namespace

GameProcess::GameProcess() {
    std::string pattern = (fs::temp_directory_path() / "plumix-game-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    dir_ = pattern;
    placeExecutable(fs::path(dir_) / "plumix");
    fs::copy(PLUMIX_SOURCE_DIR "/assets", dir_, fs::copy_options::recursive);
}

GameProcess::~GameProcess() {
    std::error_code ignored;
    fs::permissions(path("sharedobjects"), fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(dir_, ignored);
}

GameProcess::Result GameProcess::run(int exitAfterMs, const std::string& presses) const {
    return start(exitAfterMs, presses)->finish();
}

bool GameProcess::waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

void GameProcess::runWithoutPrivileges() {
    if (geteuid() != 0) return;
    unprivileged_ = true;
    // The folder can be entered and read by anyone, and its "sharedobjects" written.
    fs::permissions(dir_, fs::perms(0755));
    fs::create_directories(path("sharedobjects"));
    fs::permissions(path("sharedobjects"), fs::perms(0777));
}

std::string GameProcess::Result::errorLine() const {
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line))
        if (line.rfind("Error : ", 0) == 0) return line;
    return "";
}

void GameProcess::write(const std::string& relative, const std::string& bytes) const {
    fs::create_directories(fs::path(path(relative)).parent_path());
    std::ofstream(path(relative), std::ios::binary) << bytes;
}

std::string GameProcess::read(const std::string& relative) const {
    std::ifstream in(path(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool GameProcess::exists(const std::string& relative) const { return fs::exists(path(relative)); }

void GameProcess::remove(const std::string& relative) const { fs::remove_all(path(relative)); }

std::unique_ptr<GameProcess::Running> GameProcess::start(int exitAfterMs, const std::string& presses,
                                                         const std::vector<std::string>& environment) const {
    // Everything the child needs is made before the fork: between fork and exec it only
    // calls what is safe there.
    std::vector<std::string> added = {"PLUMIX_HEADLESS=1", "PLUMIX_EXIT_AFTER_MS=" + std::to_string(exitAfterMs),
                                      "PLUMIX_PRESSES=" + presses, "SDL_AUDIODRIVER=dummy"};
    added.insert(added.end(), environment.begin(), environment.end());
    // An added variable takes the place of one of the same name.
    auto isAdded = [&added](const std::string& entry) {
        for (const std::string& a : added)
            if (entry.compare(0, a.find('=') + 1, a, 0, a.find('=') + 1) == 0) return true;
        return false;
    };
    std::vector<std::string> entries;
    for (char** e = environ; *e; ++e)
        if (!isAdded(*e)) entries.emplace_back(*e);
    entries.insert(entries.end(), added.begin(), added.end());
    std::vector<char*> envp;
    for (auto& e : entries) envp.push_back(e.data());
    envp.push_back(nullptr);
    // As "nobody" (65534 on Debian) through util-linux's setpriv, when asked.
    std::vector<std::string> words = {"./plumix"};
    if (unprivileged_) words.insert(words.begin(), {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    // Its output goes to a file of its own outside the game's folder.
    std::string output = (fs::temp_directory_path() / "plumix-output-XXXXXX").string();
    const int out = ::mkostemp(output.data(), O_CLOEXEC);
    if (out < 0) throw std::runtime_error("cannot make a file for the game's output");
    const pid_t pid = fork();
    if (pid == 0) {
        if (::chdir(dir_.c_str()) != 0) _exit(127);
        ::dup2(out, STDOUT_FILENO);
        ::dup2(out, STDERR_FILENO);
        ::execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ::close(out);
    if (pid < 0) {
        ::unlink(output.c_str());
        throw std::runtime_error("cannot start the game");
    }
    return std::make_unique<Running>(pid, output);
}

GameProcess::Running::~Running() {
    if (!ended_) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    ::unlink(outputFile_.c_str());
}

bool GameProcess::Running::ended() {
    if (!ended_ && ::waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
    return ended_;
}

// A hang is killed after two minutes: a failed case, not a stuck suite.
GameProcess::Result GameProcess::Running::finish() {
    Result result;
    if (!waitUntil([this] { return ended(); }, std::chrono::minutes(2))) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status_, 0);
        ended_ = true;
        result.timedOut = true;
    }
    if (WIFEXITED(status_)) result.status = WEXITSTATUS(status_);
    result.output = outputSoFar();
    return result;
}

std::string GameProcess::Running::outputSoFar() const {
    std::ifstream in(outputFile_, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

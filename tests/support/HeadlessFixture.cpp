/*
 * Gives each test a runtime of its own on the headless backend: the constructor makes a unique
 * temporary folder and starts the runtime, and the destructor destroys the runtime before deleting
 * the folder. Time moves only when a test calls frame, advance, passTime or frameAfter, each of
 * which moves the backend clock before polling or moving the library clock. Input is queued on the
 * backend and delivered by an immediate poll. Log lines go to a shared vector held by the sink, so
 * they survive a restart.
 */
#include "support/HeadlessFixture.h"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "game/GameRuntime.h"
#include "platform/display/Lib.h"
#include "platform/net/SharedObject.h"
#include "platform/system/Log.h"

HeadlessFixture::HeadlessFixture() : log_(std::make_shared<std::vector<std::string>>()) {
    // mkdtemp replaces the trailing XXXXXX in place, so the pattern string itself becomes the
    // folder name; it needs a writable buffer, hence data().
    std::string pattern = (std::filesystem::temp_directory_path() / "plumix-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    tempDir_ = pattern;
    startRuntime();
}

HeadlessFixture::~HeadlessFixture() {
    // The runtime, and the backend it owns, go before the folder is removed.
    runtime_.reset();
    // PLUMIX_KEEP_TEMP=1 keeps the folder (and its screenshots) for a look afterwards.
    if (getenv("PLUMIX_KEEP_TEMP")) return;
    // Removal errors are swallowed, since a destructor must not throw.
    std::error_code ignored;
    std::filesystem::remove_all(tempDir_, ignored);
}

void HeadlessFixture::startRuntime() {
    // backend_ keeps a plain pointer while ownership moves into the runtime, so the pointer is
    // valid only while runtime_ lives.
    auto backend = std::make_unique<fw::HeadlessBackend>();
    backend_ = backend.get();
    runtime_ = std::make_unique<game::GameRuntime>(std::move(backend));
    // The random level is seeded from the wall clock's second: a case that reaches it must
    // meet the same level on every run, however long it takes.
    game::GameContext::current().clockSeconds = [] { return kClockSeconds; };
    // The sink captures the shared vector rather than this, so lines logged after a restart land
    // in the same list.
    auto lines = log_;
    fw::Log::setSink([lines](const std::string& line) { lines->push_back(line); });
    fw::SharedObject::setDirectory(tempDir_ + "/sharedobjects");
    fw::Lib::setAssetRoot(PLUMIX_SOURCE_DIR "/assets");
}

void HeadlessFixture::restart() {
    // The old runtime is destroyed before the new one is set up, and backend_ is cleared so it
    // never points at the freed backend.
    runtime_.reset();
    backend_ = nullptr;
    startRuntime();
}

void HeadlessFixture::boot(std::function<void()> onReady) {
    fw::Lib::create(onReady, 1024, 768, 60, 0xFFFFFF, 12, "Plumix", "com.dorvix.plumix");
}

void HeadlessFixture::frame(int dtMs) {
    backend_->advance(dtMs);
    fw::Lib::poll();
}

// For example, advance(40) sends frames of 17, 17 and 6 ms; zero or a negative value sends none.
void HeadlessFixture::advance(int ms) {
    while (ms > 0) {
        int step = std::min(ms, 17);
        frame(step);
        ms -= step;
    }
}

void HeadlessFixture::passTime(int ms) {
    // The last step takes whatever is left, so the clock moves by exactly ms in total.
    for (int left = ms; left > 0; left -= fw::Lib::kLongestClockStepMs) {
        backend_->advance(std::min<long>(left, fw::Lib::kLongestClockStepMs));
        fw::Lib::moveClock();
    }
}

void HeadlessFixture::frameAfter(int ms) {
    passTime(ms);
    fw::Lib::poll();
}

void HeadlessFixture::input(fw::InputKind kind, double x, double y, long long finger) {
    fw::InputEvent e{kind, x, y, finger};
    backend_->queueInput(e);
    fw::Lib::poll();
}

void HeadlessFixture::press(double x, double y) { input(fw::InputKind::MouseDown, x, y); }
void HeadlessFixture::move(double x, double y) { input(fw::InputKind::MouseMove, x, y); }
void HeadlessFixture::release(double x, double y) { input(fw::InputKind::MouseUp, x, y); }

void HeadlessFixture::drag(double x0, double y0, double x1, double y1, int steps) {
    press(x0, y0);
    // At least one move is sent, so steps of zero still reaches (x1, y1) before the release.
    steps = std::max(steps, 1);
    for (int i = 1; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        move(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t);
    }
    release(x1, y1);
}

void HeadlessFixture::touch(long long id, TouchPhase phase, double x, double y) {
    fw::InputKind kind = phase == TouchPhase::Begin ? fw::InputKind::FingerDown
                         : phase == TouchPhase::Move ? fw::InputKind::FingerMove
                                                     : fw::InputKind::FingerUp;
    input(kind, x, y, id);
}

std::string HeadlessFixture::screenshot(const std::string& path) {
    // Relative paths are joined to the temporary folder; an empty string is returned as the
    // failure signal.
    std::string full = std::filesystem::path(path).is_absolute() ? path : tempDir_ + "/" + path;
    return backend_->screenshot(full) ? full : std::string();
}

bool HeadlessFixture::logged(const std::string& text) const {
    return std::any_of(log_->begin(), log_->end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

std::vector<std::string> HeadlessFixture::soundIds() const {
    std::string root = fw::Lib::assetRoot() + "/";
    std::vector<std::string> ids;
    for (auto& s : backend_->sounds)
        ids.push_back(s.path.rfind(root, 0) == 0 ? s.path.substr(root.size()) : s.path);
    return ids;
}

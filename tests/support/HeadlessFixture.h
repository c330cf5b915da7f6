#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"

enum class TouchPhase { Begin, Move, End };

namespace game {
class GameRuntime;
}

// Makes a runtime of its own on the headless backend: virtual clock, 1024 x 768 stage, the
// real assets folder, a temporary progress folder and captured log lines. Use it as a
// member or a base of a test fixture (or in a benchmark); its destructor destroys the
// runtime, which takes every bit of the program's state with it.
class HeadlessFixture {
public:
    HeadlessFixture();
    ~HeadlessFixture();
    HeadlessFixture(const HeadlessFixture&) = delete;
    HeadlessFixture& operator=(const HeadlessFixture&) = delete;

    // The wall clock's second the random level is seeded from, the same on every run (a
    // case may replace Utils::clockSeconds to meet other random levels).
    static constexpr int64_t kClockSeconds = 1700000000;

    // Creates the window (1024 x 768, 60 fps, white) exactly as the game does.
    void boot(std::function<void()> onReady = {});
    // Destroys the runtime and makes a new one (same folders, a new backend and clock, no
    // window yet), so one test can start afresh several times.
    void restart();

    // Moves the clock by dtMs, then one turn of the loop (a frame when 1/60 s has passed).
    void frame(int dtMs = 17);
    // Frames of 17 ms until ms have passed; the last one is shorter.
    void advance(int ms);
    // One frame after a gap of ms (passTime, then a turn of the loop): what a test that
    // looks at one moment of a long animation needs.
    void frameAfter(int ms);
    // Moves the clock by ms and the game's clock with it, with no frame: for a test that
    // sends frames (or calls a frame handler) itself. The game's clock takes turns of at
    // most a tenth of a second, so a long gap is passed in several.
    void passTime(int ms);

    // Input is delivered in the next poll; these run that poll without moving the clock.
    void press(double x, double y);
    void move(double x, double y);
    void release(double x, double y);
    void drag(double x0, double y0, double x1, double y1, int steps = 10);
    void touch(long long id, TouchPhase phase, double x, double y);

    // Draws the stage into a PNG (a relative path lands in tempDir()); returns the path
    // written, or "" when writing failed.
    std::string screenshot(const std::string& path);
    // ARGB of a pixel of the last drawing.
    uint32_t pixel(int x, int y) const { return backend_->pixel(x, y); }

    const std::vector<std::string>& logLines() const { return *log_; }
    // True when some log line contains `text`.
    bool logged(const std::string& text) const;
    const std::string& tempDir() const { return tempDir_; }
    fw::HeadlessBackend& backend() { return *backend_; }

    const std::vector<fw::HeadlessBackend::PlayedSound>& sounds() const { return backend_->sounds; }
    // The asset identifiers of the sounds played so far, in order.
    std::vector<std::string> soundIds() const;
    const std::vector<fw::HeadlessBackend::ServiceCall>& serviceCalls() const { return backend_->serviceCalls; }

private:
    void startRuntime();
    void input(fw::InputKind kind, double x, double y, long long finger = 0);

    std::shared_ptr<std::vector<std::string>> log_;
    std::string tempDir_;
    std::unique_ptr<game::GameRuntime> runtime_;
    fw::HeadlessBackend* backend_ = nullptr;  // owned by the runtime
};

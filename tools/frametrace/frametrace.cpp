// Frame trace: runs the real game from its start to the first level (title, play, the
// first tile, the tutorial's button) and lists every frame that took longer than 1/60 s,
// with what it spent the time on: picture decodes, textures made, text, sounds, drawing
// and the rest (scene logic).
//
//   plumix_frametrace            headless backend, drawing on, its clock kept to real time
//   plumix_frametrace --window   the SDL window on the real clock (run it under Xvfb)
//   add --all to list the frames that were only slow to draw as well
//   add --tour to follow the longer path of Tour.h (every level open) and sum up each
//   scene change: its frames, its slowest one, and that frame drawn whole on a fresh canvas
//
// Times are wall-clock milliseconds of this machine. The headless clock moves in 17 ms
// frames but never ahead of real time, so work on the side has the time it would have.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/Game.h"
#include "game/GameRuntime.h"
#include "game/common/SceneManager.h"
#include "game/Main.h"
#include "game/scenes/HowToPlayScene.h"
#include "game/scenes/LevelPicker.h"
#include "game/scenes/TitleScreen.h"
#include "platform/backend/BackendFactory.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/soft/SoftCanvas.h"
#include "platform/display/Lib.h"
#include "platform/net/SharedObject.h"
#include "tools/frametrace/Tour.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// What one turn of the loop spent its time on. Work done on another thread (the splash's
// picture decoding) costs the loop nothing and is only added up.
struct Work {
    std::vector<std::string> items;
    double drawMs = 0;
    bool drew = false;
    void add(const std::string& what, double ms) {
        if (std::this_thread::get_id() != mainThread) {
            std::lock_guard<std::mutex> lock(sideMutex);
            ++sideCount;
            sideMs += ms;
            return;
        }
        char buf[256];
        std::snprintf(buf, sizeof buf, "%s %.1f ms", what.c_str(), ms);
        items.emplace_back(buf);
    }
    static inline std::thread::id mainThread = std::this_thread::get_id();
    static inline std::mutex sideMutex;
    static inline int sideCount = 0;
    static inline double sideMs = 0;
};

std::string shortPath(const std::string& path) {
    const std::string& root = fw::Lib::assetRoot();
    return path.rfind(root, 0) == 0 ? path.substr(root.size() + 1) : path;
}

// Passes drawing on, timing the first draw of each picture.
class TimingCanvas : public fw::Canvas {
public:
    TimingCanvas(fw::Canvas& inner, Work& work) : inner_(inner), work_(work) {}
    void clear(uint32_t rgb) override { inner_.clear(rgb); }
    void fillQuad(const fw::Point corners[4], uint32_t rgb, double alpha) override {
        inner_.fillQuad(corners, rgb, alpha);
    }
    // A picture drawn without a texture yet has it made by this draw.
    void drawImage(const fw::Image& image, const fw::Point corners[4], double alpha) override {
        if (image.texture) return inner_.drawImage(image, corners, alpha);
        auto t = Clock::now();
        inner_.drawImage(image, corners, alpha);
        double ms = msSince(t);
        if (ms >= 1)
            work_.add("texture made at the first draw of a " + std::to_string(image.width) + "x" +
                          std::to_string(image.height) + " picture",
                      ms);
    }
    void setClip(const fw::Rectangle* clip) override { inner_.setClip(clip); }

private:
    fw::Canvas& inner_;
    Work& work_;
};

// Passes everything to the real backend, timing what can stall a frame.
class TimingBackend : public fw::Backend {
public:
    TimingBackend(std::unique_ptr<fw::Backend> inner, Work& work) : inner_(std::move(inner)), work_(work) {}
    fw::Backend& inner() { return *inner_; }
    void press(double x, double y) {
        input_.push_back({fw::InputKind::MouseDown, x, y, 0});
        input_.push_back({fw::InputKind::MouseUp, x, y, 0});
    }

    void open(const fw::WindowSettings& s) override { inner_->open(s); }
    bool runsOwnLoop() const override { return false; }
    long nowMs() override { return inner_->nowMs(); }
    bool pumpInput(std::vector<fw::InputEvent>& out) override {
        bool running = inner_->pumpInput(out);
        out.insert(out.end(), input_.begin(), input_.end());
        input_.clear();
        return running;
    }
    void waitEvent(int ms) override { inner_->waitEvent(ms); }
    bool active() override { return inner_->active(); }
    bool hasTouchDevice() override { return inner_->hasTouchDevice(); }
    fw::Canvas* beginFrame() override {
        drawStart_ = Clock::now();
        fw::Canvas* c = inner_->beginFrame();
        if (!c) return nullptr;
        if (!canvas_ || innerCanvas_ != c) {
            canvas_ = std::make_unique<TimingCanvas>(*c, work_);
            innerCanvas_ = c;
        }
        return canvas_.get();
    }
    void endFrame() override {
        inner_->endFrame();
        work_.drawMs = msSince(drawStart_);
        work_.drew = true;
    }
    std::shared_ptr<fw::Image> loadImage(const std::string& path) override {
        auto t = Clock::now();
        auto image = inner_->loadImage(path);
        work_.add("decode " + shortPath(path), msSince(t));
        return image;
    }
    std::shared_ptr<fw::Image> renderText(const std::string& font, int size, uint32_t rgb,
                                          const std::string& text) override {
        auto t = Clock::now();
        auto image = inner_->renderText(font, size, rgb, text);
        double ms = msSince(t);
        if (ms >= 1) work_.add("text \"" + text.substr(0, 20) + "\"", ms);
        return image;
    }
    std::shared_ptr<fw::SoundData> loadSound(const std::string& path, bool music) override {
        auto t = Clock::now();
        auto sound = inner_->loadSound(path, music);
        double ms = msSince(t);
        if (ms >= 1) work_.add("sound " + shortPath(path), ms);
        return sound;
    }
    int playSound(const std::shared_ptr<fw::SoundData>& s, double start, int loops, double v, double pan) override {
        return inner_->playSound(s, start, loops, v, pan);
    }
    void setChannelTransform(int c, double v, double pan) override { inner_->setChannelTransform(c, v, pan); }
    void stopChannel(int c) override { inner_->stopChannel(c); }
    std::vector<int> finishedChannels() override { return inner_->finishedChannels(); }
    void serviceCall(const std::string& m, const std::string& p) override { inner_->serviceCall(m, p); }
    void endWorkerThread() override { inner_->endWorkerThread(); }
    void prepareImage(const fw::Image& image) override {
        auto t = Clock::now();
        inner_->prepareImage(image);
        double ms = msSince(t);
        if (ms >= 1) work_.add("prepare a " + std::to_string(image.width) + "x" + std::to_string(image.height) + " picture", ms);
    }

private:
    std::unique_ptr<fw::Backend> inner_;
    Work& work_;
    std::vector<fw::InputEvent> input_;
    std::unique_ptr<TimingCanvas> canvas_;
    fw::Canvas* innerCanvas_ = nullptr;
    Clock::time_point drawStart_;
};

game::SceneManager& scenes() { return game::SceneManager::getInstance(); }

void pressMiddle(TimingBackend& b, const fw::DisplayObjectPtr& o) {
    fw::Rectangle r = o->getBounds(nullptr);
    b.press(r.x + r.width / 2, r.y + r.height / 2);
}

// The player: play once the title has settled, the first tile once the picker has, the
// tutorial's button once it is up. True once the level runs.
class Player {
public:
    bool step(TimingBackend& b, int now) {
        auto scene = scenes().currentScene;
        if (scene != last_) {
            last_ = scene;
            since_ = now;
        }
        int settled = now - since_;
        if (auto title = std::dynamic_pointer_cast<game::TitleScreen>(scene)) {
            if (settled >= 4600 && !pressedPlay_) {
                pressMiddle(b, title->playButton);
                pressedPlay_ = true;
            }
        } else if (auto picker = std::dynamic_pointer_cast<game::LevelPicker>(scene)) {
            if (settled >= 2600 && !pressedTile_) {
                pressMiddle(b, picker->levelIcons.at(0));
                pressedTile_ = true;
            }
        } else if (auto level = std::dynamic_pointer_cast<game::Game>(scene)) {
            if (level->gameStarted) return true;
            auto tutorial = std::dynamic_pointer_cast<game::HowToPlayScene>(scenes().currentModalScene);
            if (tutorial != lastModal_) {
                lastModal_ = tutorial;
                modalSince_ = now;
            }
            if (tutorial && tutorial->buttonGraphic && now - modalSince_ >= 2100 && !pressedTutorial_) {
                pressMiddle(b, tutorial->buttonGraphic);
                pressedTutorial_ = true;
            }
        }
        return false;
    }

private:
    game::ScenePtr last_;
    game::ScenePtr lastModal_;
    int since_ = 0;
    int modalSince_ = 0;
    bool pressedPlay_ = false, pressedTile_ = false, pressedTutorial_ = false;
};

std::string sceneName() {
    auto s = scenes().currentScene;
    if (!s) return "-";
    std::string n = s->className();
    auto dot = n.rfind('.');
    return dot == std::string::npos ? n : n.substr(dot + 1);
}

// The frame just drawn, drawn again whole on canvases that keep nothing from before.
class WholeRedraw {
public:
    WholeRedraw(int w, int h) : canvas_(w, h), oneThread_(w, h) { oneThread_.setThreads(1); }
    // Fills in the whole redraws of the frame `sample` holds.
    void measure(frametrace::FrameSample& sample) {
        sample.wholeMs = time(canvas_);
        sample.wholeOneMs = time(oneThread_);
        sample.wholeWritten = canvas_.pixelsWritten();
    }

private:
    static double time(fw::SoftCanvas& canvas) {
        canvas.invalidate();
        auto t = Clock::now();
        canvas.beginFrame();
        fw::Lib::render(canvas);
        canvas.endFrame();
        return msSince(t);
    }
    fw::SoftCanvas canvas_, oneThread_;
};

// Counts a drawn frame into the scene change under way; a new slowest one is drawn whole
// as well. Returns the time that took, which the game's clock is not to see.
double countFrame(frametrace::SceneChange& change, const frametrace::FrameSample& frame, WholeRedraw& whole) {
    ++change.frames;
    change.drawMs += frame.drawMs;
    const bool slowest = frame.turnMs > change.slowest.turnMs;
    const bool slowestDraw = frame.drawMs > change.slowestDraw.drawMs;
    if (!slowest && !slowestDraw) return 0;
    auto t = Clock::now();
    frametrace::FrameSample measured = frame;
    whole.measure(measured);
    if (slowest) change.slowest = measured;
    if (slowestDraw) change.slowestDraw = measured;
    return msSince(t);
}

std::string ratio(double a, double b) {
    char buf[32];
    if (a <= 0 || b <= 0) return "-";
    std::snprintf(buf, sizeof buf, "%.2f", a / b);
    return buf;
}

void printChanges(const std::vector<frametrace::SceneChange>& changes) {
    std::printf("\nper scene change, in ms: its frames' mean drawing; the slowest turn of the loop, with its\n"
                "drawing; the slowest drawing beside the same frame drawn whole on a fresh canvas (on as many\n"
                "threads, and on one), and the ratios of their times and of the pixels they wrote\n");
    std::printf("%-41s %6s %5s | %6s %5s | %7s %6s %8s %6s %6s\n", "scene change", "frames", "mean", "worst", "draw",
                "slowest", "whole", "whole 1t", "dr/wh", "px/wh");
    for (const auto& c : changes) {
        const auto& d = c.slowestDraw;
        std::printf("%-41s %6d %5.1f | %6.1f %5.1f | %7.1f %6.1f %8.1f %6s %6s\n", c.name.c_str(), c.frames,
                    c.frames ? c.drawMs / c.frames : 0, c.slowest.turnMs, c.slowest.drawMs, d.drawMs, d.wholeMs,
                    d.wholeOneMs, ratio(d.drawMs, d.wholeMs).c_str(),
                    ratio(static_cast<double>(d.written), static_cast<double>(d.wholeWritten)).c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = Clock::now();
    bool window = false, all = false, tour = false;
    for (int i = 1; i < argc; ++i) {
        window = window || std::strcmp(argv[i], "--window") == 0;
        all = all || std::strcmp(argv[i], "--all") == 0;
        tour = tour || std::strcmp(argv[i], "--tour") == 0;
    }
    std::string saves = (std::filesystem::temp_directory_path() / "plumix-frametrace").string();
    std::filesystem::remove_all(saves);
    if (tour) frametrace::Tour::writeSaveWithEveryLevelOpen(saves);

    Work work;
    fw::HeadlessBackend* headless = nullptr;
    std::unique_ptr<fw::Backend> inner;
    if (window) {
        inner = fw::makeSdlBackend();
    } else {
        auto h = std::make_unique<fw::HeadlessBackend>();
        h->setDrawing(true);
        headless = h.get();
        inner = std::move(h);
    }
    auto timing = std::make_unique<TimingBackend>(std::move(inner), work);
    TimingBackend& backend = *timing;
    auto runtime = std::make_unique<game::GameRuntime>(std::move(timing));
    fw::SharedObject::setDirectory(saves);
    fw::Lib::setAssetRoot(PLUMIX_SOURCE_DIR "/assets");

    auto bootStart = Clock::now();
    fw::Lib::create([] { game::Main::main(); }, 1024, 768, 60, 0xFFFFFF, 4 | 8, "Plumix frame trace",
                    "com.dorvix.plumix");
    std::printf("boot (window, music, progress, first scene): %.1f ms\n", msSince(bootStart));
    for (auto& item : work.items) std::printf("  boot: %s\n", item.c_str());
    auto clockStart = Clock::now();

    Player player;
    frametrace::Tour path([&backend](const fw::DisplayObjectPtr& o) { pressMiddle(backend, o); });
    std::unique_ptr<WholeRedraw> whole = tour ? std::make_unique<WholeRedraw>(1024, 768) : nullptr;
    long lastFrames = fw::Lib::framesDrawn();
    bool first = true;
    int slow = 0, slowDrawOnly = 0, frames = 0;
    double worst = 0, worstDrawOnly = 0;
    for (int turn = 0; turn < 1000000; ++turn) {
        auto t = Clock::now();
        work.items.clear();
        work.drawMs = 0;
        if (!fw::Lib::poll()) break;
        double ms = msSince(t);
        long drawn = fw::Lib::framesDrawn();
        if (drawn != lastFrames) {
            lastFrames = drawn;
            ++frames;
            if (first) {
                first = false;
                std::printf("first frame at game time %d ms; start of the process to its end: %.1f ms\n",
                            fw::Lib::getTimer(), msSince(processStart));
            }
            if (tour && path.current()) {
                frametrace::FrameSample sample;
                sample.turnMs = ms;
                sample.drawMs = work.drawMs;
                sample.written = headless ? headless->canvas().pixelsWritten() : 0;
                clockStart += std::chrono::duration_cast<Clock::duration>(
                    std::chrono::duration<double, std::milli>(countFrame(*path.current(), sample, *whole)));
            }
            if (ms > 1000.0 / 60) {
                bool drawOnly = work.items.empty();
                if (drawOnly) {
                    ++slowDrawOnly;
                    worstDrawOnly = std::max(worstDrawOnly, ms);
                } else {
                    ++slow;
                    worst = std::max(worst, ms);
                }
                if (!drawOnly || all) {
                    std::printf("frame %4d  t=%5d ms  %-14s %6.1f ms  (draw %.1f)\n", frames, fw::Lib::getTimer(),
                                sceneName().c_str(), ms, work.drawMs);
                    for (auto& item : work.items) std::printf("             %s\n", item.c_str());
                }
            }
        }
        if (tour ? path.step(fw::Lib::getTimer()) : player.step(backend, fw::Lib::getTimer())) break;
        if (headless) {
            // The next frame is due 17 ms on, and not before real time gets there.
            long next = fw::Lib::getTimer() + 17;
            double real = msSince(clockStart);
            if (real < next) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(next - real));
            headless->advance(std::max(next, static_cast<long>(msSince(clockStart))) - fw::Lib::getTimer());
        } else {
            backend.waitEvent(1);
        }
    }
    if (tour)
        std::printf("%d frames through the tour, back on the title at game time %d ms\n", frames, fw::Lib::getTimer());
    else
        std::printf("%d frames to the running first level at game time %d ms\n", frames, fw::Lib::getTimer());
    std::printf("over 16.7 ms with first-use work (decode, texture, text, sound): %d, worst %.1f ms\n", slow, worst);
    std::printf("over 16.7 ms only drawing: %d, worst %.1f ms\n", slowDrawOnly, worstDrawOnly);
    std::printf("decoded on the side (not in any frame): %d pictures, %.1f ms\n", Work::sideCount, Work::sideMs);
    if (tour) printChanges(path.changes());
    runtime.reset();
    std::filesystem::remove_all(saves);
    return 0;
}

#include "platform/display/Lib.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/display/LibState.h"
#include "platform/media/SoundChannelRegistry.h"
#include "platform/net/SharedObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/utils/Timer.h"
#include "platform/utils/TimerRegistry.h"

namespace fw {

LibState& LibState::get() { return Runtime::current().lib(); }

bool Lib::hasBackend() {
    Runtime* runtime = Runtime::find();
    return runtime && runtime->lib().backend != nullptr;
}

Backend& Lib::backend() {
    auto& s = LibState::get();
    // The program's entry picks the backend; the platform itself knows no window system.
    if (!s.backend) throw std::logic_error("no backend: the runtime was made without one");
    return *s.backend;
}

// With no runtime there is no stage and the clock stands at 0.
std::shared_ptr<Sprite> Lib::current() { return Runtime::find() ? LibState::get().root : nullptr; }
std::shared_ptr<Stage> Lib::stage() { return Runtime::find() ? LibState::get().stage : nullptr; }

int Lib::getTimer() {
    if (!Runtime::find()) return 0;
    return static_cast<int>(LibState::get().gameMs);
}

// Moves the game's clock by the machine's time since the last turn: not at all while the
// window is hidden, and by at most kLongestClockStepMs, so a stall (a loaded machine, a
// stopped process) is dropped rather than played. An idle stage, whose frames are left out,
// may move by the sleep its loop planned and that much more.
void Lib::moveClock() {
    if (!Runtime::find()) return;
    auto& s = LibState::get();
    if (!s.created) return;
    const long real = s.backend->nowMs();
    const long step = real - s.lastRealMs;
    s.lastRealMs = real;
    if (step <= 0 || !s.backend->active()) return;
    const long planned = s.idle ? s.plannedWaitMs : 0;
    s.gameMs += std::min(step, planned + kLongestClockStepMs);
}

long Lib::framesDrawn() { return LibState::get().frames; }

long Lib::framesLeftOut() { return LibState::get().framesLeftOut; }

void Lib::create(const std::function<void()>& onReady, int width, int height, double frameRate,
                 uint32_t background, int flags, const std::string& title, const std::string& appId,
                 const std::string&) {
    auto& s = LibState::get();
    if (s.created) throw std::logic_error("the window exists already");
    WindowSettings ws{width, height, frameRate, background, flags, title, appId};
    backend().open(ws);
    s.created = true;
    s.quit = false;
    s.gameMs = 0;
    s.lastRealMs = s.backend->nowMs();
    s.plannedWaitMs = 0;
    s.lastFrameMs = 0;
    s.drawnOnce = false;
    s.stage = std::make_shared<Stage>();
    s.stage->stageWidth = width;
    s.stage->stageHeight = height;
    s.stage->frameRate = frameRate;
    s.stage->color = background;
    s.root = std::make_shared<Sprite>();
    s.stage->addChild(s.root);
    if (onReady) onReady();
    if (!s.backend->runsOwnLoop()) return;
    s.ownLoop = true;
    while (poll()) {
        // The turn's own work (a frame's drawing) counts: the next frame is due an interval
        // after the last one began, not after this turn ended.
        moveClock();
        s.plannedWaitMs = nextWaitMs();
        s.backend->waitEvent(static_cast<int>(s.plannedWaitMs));
    }
    s.ownLoop = false;
}

// Until the next frame is due; an idle stage sleeps until a timer is due instead, and a
// hidden window as long as an idle stage may, since its clock stands still (input, a
// sound's end or a window event wake the loop sooner).
long Lib::nextWaitMs() {
    auto& s = LibState::get();
    if (!s.backend->active()) return kLongestIdleWaitMs;
    double interval = 1000.0 / s.stage->frameRate;
    long now = getTimer();
    long wait = static_cast<long>(std::ceil(s.lastFrameMs + interval - now));
    // Input, a timer or a sound's end since the last frame may have changed the stage, and
    // a handler may have started something that moves: the stage is idle no more.
    if (s.idle && !s.stirred && EventDispatcher::enterFrameListeners() == 0) {
        long until = now + kLongestIdleWaitMs;
        for (Timer* t : Runtime::current().timers().snapshot()) until = std::min(until, t->nextDue());
        wait = std::max(wait, until - now);
        return std::clamp(wait, 1L, kLongestIdleWaitMs);
    }
    return std::clamp(wait, 1L, 100L);
}

bool Lib::poll() {
    if (!Runtime::find()) return false;
    auto& s = LibState::get();
    if (!s.created) return false;
    // Before the input: the time up to a window's hiding still counts, up to its return not.
    moveClock();
    std::vector<InputEvent> inputs;
    if (!s.backend->pumpInput(inputs)) s.quit = true;
    if (!inputs.empty()) s.stirred = true;
    for (auto& in : inputs) deliverInput(in);
    if (s.quit) return false;

    long now = getTimer();
    auto& timers = Runtime::current().timers();
    for (Timer* t : timers.snapshot())
        if (timers.isRunning(t) && t->fireIfDue(now)) s.stirred = true;

    for (int id : s.backend->finishedChannels()) {
        s.stirred = true;
        Runtime::current().soundChannels().complete(id);
    }

    // A save that found another copy of the game saving is tried again here, never
    // waited for: play goes on meanwhile. On the machine's clock, so a hidden window's
    // save lands too.
    SharedObject::retryUnsaved(s.backend->nowMs());

    // The first frame is drawn at once: a fresh window shows the game's first screen
    // without waiting out a frame interval.
    double interval = 1000.0 / s.stage->frameRate;
    bool due = !s.drawnOnce || now - s.lastFrameMs >= interval;
    if (due && s.backend->active()) {
        s.lastFrameMs = now;  // a late frame does not cause extra frames
        s.drawnOnce = true;
        // Nothing ran since the last frame and no one listens for frames: this one would
        // run no code and draw the same picture.
        s.idle = s.ownLoop && !s.stirred && EventDispatcher::enterFrameListeners() == 0 && !s.backend->wantsFrame();
        if (s.idle) {
            ++s.framesLeftOut;
        } else {
            s.stirred = false;
            frame();
        }
    }
    return !s.quit;
}

namespace {
// Children before their container; only objects listening for enter-frame are kept.
void collectEnterFrame(const DisplayObjectPtr& o, std::vector<DisplayObjectPtr>& out) {
    if (auto* c = o->asContainer())
        for (auto& child : c->children()) collectEnterFrame(child, out);
    if (o->listensForEnterFrame()) out.push_back(o);
}
}  // namespace

void Lib::frame() {
    if (!Runtime::find()) return;
    auto& s = LibState::get();
    if (!s.stage) return;
    std::vector<DisplayObjectPtr> order;
    // With no listener anywhere there is nothing to look for in the tree.
    if (EventDispatcher::enterFrameListeners() > 0) collectEnterFrame(s.stage, order);
    for (auto& o : order) {
        if (!o->stage()) continue;  // taken off the stage by an earlier handler
        Event e(Event::ENTER_FRAME);
        o->dispatchEvent(e);
    }
    ++s.frames;
    if (Canvas* canvas = s.backend->beginFrame()) {
        render(*canvas);
        s.backend->endFrame();
    }
}

void Lib::setAssetRoot(const std::string& dir) { LibState::get().assetRoot = dir; }

const std::string& Lib::assetRoot() {
    auto& s = LibState::get();
    if (s.assetRoot.empty()) s.assetRoot = executableDir();
    return s.assetRoot;
}

std::string Lib::resolvePath(const std::string& id) { return assetRoot() + "/" + id; }

std::string Lib::executableDir() {
    char buf[4096];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return ".";
    std::string p(buf, static_cast<size_t>(n));
    auto slash = p.rfind('/');
    return slash == std::string::npos ? "." : p.substr(0, slash);
}

}  // namespace fw

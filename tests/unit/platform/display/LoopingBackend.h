#pragma once
#include <algorithm>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"

// The headless backend running the loop itself, as the window does: a wait moves the
// virtual clock by what the loop asked for, or less when the script has something to do
// sooner (input ends a real wait early too). The loop ends at `endMs`.
class LoopingBackend : public fw::HeadlessBackend {
public:
    bool runsOwnLoop() const override { return true; }
    bool wantsFrame() override { return std::exchange(wantFrame, false); }
    void waitEvent(int ms) override {
        waitsAt.push_back(nowMs());
        long until = nowMs() + ms;
        if (auto next = script.upper_bound(nowMs()); next != script.end()) until = std::min(until, next->first);
        waits.push_back(static_cast<int>(until - nowMs()));
        advance(until - nowMs());
    }
    bool pumpInput(std::vector<fw::InputEvent>& out) override {
        // What the script does up to now happens before the loop looks.
        while (!script.empty() && script.begin()->first <= nowMs()) {
            auto step = script.begin()->second;
            script.erase(script.begin());
            step();
        }
        HeadlessBackend::pumpInput(out);
        return nowMs() < endMs;
    }
    // Drawing the frame takes drawMs of the machine's time.
    fw::Canvas* beginFrame() override {
        drawnAt.push_back(nowMs());
        advance(drawMs);
        return HeadlessBackend::beginFrame();
    }

    std::multimap<long, std::function<void()>> script;
    long endMs = 0;
    bool wantFrame = false;
    long drawMs = 0;
    std::vector<int> waits;
    std::vector<long> waitsAt;  // the clock as each wait began
    std::vector<long> drawnAt;  // the clock at each drawn frame
};

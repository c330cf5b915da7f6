/*
 * Touch event carrying the touch point's id, whether it is the primary point, and its position in
 * the target's and the stage's coordinates; it bubbles by default.
 */
#pragma once
#include "platform/events/Event.h"

namespace fw {

class TouchEvent : public Event {
public:
    static constexpr const char* TOUCH_BEGIN = "touchBegin";
    static constexpr const char* TOUCH_MOVE = "touchMove";
    static constexpr const char* TOUCH_END = "touchEnd";

    explicit TouchEvent(std::string type, bool bubbles = true) : Event(std::move(type), bubbles) {}

    int touchPointID = 0;
    bool isPrimaryTouchPoint = false;
    double localX = 0;  // in the target's coordinates
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
};

}  // namespace fw

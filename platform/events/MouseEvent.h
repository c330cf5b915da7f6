/*
 * Mouse event with the pointer's position in both the target's and the stage's coordinates, plus
 * the button state; it bubbles unless the constructor is told otherwise.
 */
#pragma once
#include "platform/events/Event.h"

namespace fw {

class MouseEvent : public Event {
public:
    static constexpr const char* MOUSE_DOWN = "mouseDown";
    static constexpr const char* MOUSE_MOVE = "mouseMove";
    static constexpr const char* MOUSE_UP = "mouseUp";

    explicit MouseEvent(std::string type, bool bubbles = true) : Event(std::move(type), bubbles) {}

    double localX = 0;  // in the target's coordinates
    double localY = 0;
    double stageX = 0;
    double stageY = 0;
    bool buttonDown = false;
};

}  // namespace fw

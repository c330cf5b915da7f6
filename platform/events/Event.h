/*
 * Carries an event's type string, whether it bubbles, and the dispatchers it was sent to and is
 * now running on. A handler can set a stop flag, which dispatch code reads through
 * propagationStopped(); the class itself does not act on it.
 */
#pragma once
#include <memory>
#include <string>

namespace fw {

class EventDispatcher;

class Event {
public:
    static constexpr const char* ENTER_FRAME = "enterFrame";
    static constexpr const char* SOUND_COMPLETE = "soundComplete";
    static constexpr const char* ADDED_TO_STAGE = "addedToStage";

    explicit Event(std::string type, bool bubbles = false) : bubbles(bubbles), type_(std::move(type)) {}
    virtual ~Event() = default;

    const std::string& type() const { return type_; }

    bool bubbles;
    std::shared_ptr<EventDispatcher> target;         // where the event was dispatched
    std::shared_ptr<EventDispatcher> currentTarget;  // whose listener runs now

    void stopPropagation() { stopped_ = true; }
    bool propagationStopped() const { return stopped_; }

private:
    std::string type_;
    bool stopped_ = false;
};

}  // namespace fw

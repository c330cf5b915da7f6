#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/UnsavedSaves.h"
#include "platform/system/Log.h"
#include "platform/ui/Multitouch.h"

namespace fw {

class Backend;
struct LibState;
class TimerRegistry;
class SoundChannelRegistry;

// Everything the platform keeps between calls, in one object: the backend, the stage and
// the loop, the running timers, the playing sound channels, the touch input mode, the
// shared-object folder with what could not be saved there, and the log sink. The static
// entry points (Lib, Timer, Sound, Multitouch, SharedObject, Log) work on the runtime that
// is current. One runtime exists
// at a time: the program makes one at start, a test fixture makes its own, and
// destroying it tears everything down, so nothing has to be put back by hand.
//
// Higher layers attach their own state to it (the tween runner, the game's managers and
// caches). Teardown runs in reverse of creation: the last attachment goes first, then
// the display tree, the timers, the sound channels and the backend.
class Runtime {
public:
    class Attachment {
    public:
        virtual ~Attachment() = default;
    };

    // The program's entry picks the backend; without one, Lib::create fails (the platform
    // knows no window system of its own).
    Runtime();
    explicit Runtime(std::unique_ptr<Backend> backend);
    virtual ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime in use; current() throws std::logic_error when there is none.
    static Runtime& current();
    static Runtime* find();

    template <typename P>
    P& attach(std::unique_ptr<P> attachment) {
        P& ref = *attachment;
        attachments_.push_back(std::move(attachment));
        return ref;
    }
    // The attachment of that type, or null.
    template <typename P>
    P* attached() const {
        for (const auto& p : attachments_)
            if (auto* found = dynamic_cast<P*>(p.get())) return found;
        return nullptr;
    }

    LibState& lib() { return *lib_; }
    TimerRegistry& timers() { return *timers_; }
    SoundChannelRegistry& soundChannels() { return *soundChannels_; }

    MultitouchInputMode touchInputMode = MultitouchInputMode::NONE;
    std::string sharedObjectDirectory;  // empty: beside the executable
    // What shared-object saves could not write yet (SharedObject keeps and retries it).
    UnsavedSaves unsaved;
    bool savesUnlockedSaid = false;  // "saves are not locked" goes to standard error once
    Log::Sink logSink;                  // empty: the system log

private:
    std::unique_ptr<LibState> lib_;
    std::unique_ptr<TimerRegistry> timers_;
    std::unique_ptr<SoundChannelRegistry> soundChannels_;
    std::vector<std::unique_ptr<Attachment>> attachments_;
};

}  // namespace fw

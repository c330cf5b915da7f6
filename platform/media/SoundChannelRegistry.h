#pragma once
#include <map>
#include <memory>

#include "platform/media/SoundChannel.h"

namespace fw {

// Playing channels by backend id, so the loop can report finished sounds.
class SoundChannelRegistry {
public:
    static void add(const std::shared_ptr<SoundChannel>& ch) {
        if (ch->channelId() >= 0) map()[ch->channelId()] = ch;
    }
    static void complete(int id) {
        auto it = map().find(id);
        if (it == map().end()) return;
        auto ch = it->second.lock();
        map().erase(it);
        if (ch) ch->notifyComplete();
    }
    static void clear() { map().clear(); }

private:
    static std::map<int, std::weak_ptr<SoundChannel>>& map() {
        static std::map<int, std::weak_ptr<SoundChannel>> m;
        return m;
    }
};

}  // namespace fw

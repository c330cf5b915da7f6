#pragma once
#include <map>
#include <memory>

#include "platform/media/SoundChannel.h"

namespace fw {

// Playing channels by backend id, so the loop can report finished sounds. The runtime
// owns the one in use.
class SoundChannelRegistry {
public:
    void add(const std::shared_ptr<SoundChannel>& ch) {
        if (ch->channelId() >= 0) map_[ch->channelId()] = ch;
    }
    void complete(int id) {
        auto it = map_.find(id);
        if (it == map_.end()) return;
        auto ch = it->second.lock();
        map_.erase(it);
        if (ch) ch->notifyComplete();
    }
    void clear() { map_.clear(); }

private:
    std::map<int, std::weak_ptr<SoundChannel>> map_;
};

}  // namespace fw

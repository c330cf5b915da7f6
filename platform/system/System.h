#pragma once

namespace fw {

// Memory housekeeping. Memory is given back when its last owner lets go, so a request
// for a full collection has nothing left to do; it is only counted, so callers that ask
// for one at a fixed point can be checked.
class System {
public:
    static void gc();
    static long gcRequests();
};

}  // namespace fw

#pragma once
#include <functional>
#include <string>

namespace fw {

// One sink for every debug line of the program. By default lines go to syslog at
// LOG_INFO as "source:line: message"; tests install a capturing sink instead. The sink
// belongs to the current runtime and goes with it.
class Log {
public:
    using Sink = std::function<void(const std::string& line)>;

    static void write(const std::string& source, int line, const std::string& message);
    // For what the person running the game should see too (a save that did not land): the
    // message alone on standard error, and the line in the log.
    static void say(const std::string& source, int line, const std::string& message);
    // An empty sink restores the system log.
    static void setSink(Sink sink);
};

}  // namespace fw

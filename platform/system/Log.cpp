#include "platform/system/Log.h"

#include <syslog.h>

namespace fw {
namespace {
Log::Sink& sink() {
    static Log::Sink s;
    return s;
}
}  // namespace

void Log::write(const std::string& source, int line, const std::string& message) {
    std::string text = source + ":" + std::to_string(line) + ": " + message;
    if (sink()) {
        sink()(text);
        return;
    }
    syslog(LOG_INFO, "%s", text.c_str());
}

void Log::setSink(Sink s) { sink() = std::move(s); }

}  // namespace fw

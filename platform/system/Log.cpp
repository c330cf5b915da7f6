/*
 * Sends log lines to the current runtime's sink when one is set, and otherwise to syslog. say also
 * prints the bare message to standard error first.
 */
#include "platform/system/Log.h"

#include <syslog.h>

#include <cstdio>

#include "platform/runtime/Runtime.h"

namespace fw {
namespace {
const Log::Sink* sink() {
    Runtime* runtime = Runtime::find();
    // find is used rather than current, so logging works before any runtime exists; an empty
    // std::function counts as no sink.
    return runtime && runtime->logSink ? &runtime->logSink : nullptr;
}
}  // namespace

void Log::write(const std::string& source, int line, const std::string& message) {
    std::string text = source + ":" + std::to_string(line) + ": " + message;
    if (const Log::Sink* s = sink()) {
        (*s)(text);
        return;
    }
    syslog(LOG_INFO, "%s", text.c_str());
}

void Log::say(const std::string& source, int line, const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(stderr);
    write(source, line, message);
}

void Log::setSink(Sink s) { Runtime::current().logSink = std::move(s); }

}  // namespace fw

#pragma once
#include <string>
#include <vector>

#include "platform/system/Log.h"

// Collects the debug lines written while it lives, then restores the system log.
class LogCapture {
public:
    LogCapture() {
        fw::Log::setSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { fw::Log::setSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;
};

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/system/Log.h"

// Collects the debug lines the current runtime writes from now on. The sink goes with the
// runtime and shares the lines, so either of the two may go first.
class LogCapture {
    std::shared_ptr<std::vector<std::string>> store_ = std::make_shared<std::vector<std::string>>();

public:
    LogCapture() {
        fw::Log::setSink([store = store_](const std::string& line) { store->push_back(line); });
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string>& lines = *store_;
};

#pragma once
#include <string>

namespace fw {

// The platform's service bridge: a method address and a JSON parameter text, no result.
class WebOS {
public:
    static void PDLServiceCall(const std::string& method, const std::string& parameters);
};

}  // namespace fw

/*
 * Forwards a service call to the backend; without a backend the call is dropped.
 */
#include "platform/webos/WebOS.h"

#include "platform/display/Lib.h"

namespace fw {

void WebOS::PDLServiceCall(const std::string& method, const std::string& parameters) {
    if (Lib::hasBackend()) Lib::backend().serviceCall(method, parameters);
}

}  // namespace fw

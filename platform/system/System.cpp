/*
 * Counts collection requests in one process-wide counter; nothing is collected.
 */
#include "platform/system/System.h"

namespace fw {
namespace {
long gRequests = 0;
}  // namespace

void System::gc() { ++gRequests; }

long System::gcRequests() { return gRequests; }

}  // namespace fw

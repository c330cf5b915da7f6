/*
 * Points Multitouch::inputMode at the current runtime's field and asks the backend whether a touch
 * device exists.
 */
#include "platform/ui/Multitouch.h"

#include "platform/display/Lib.h"
#include "platform/runtime/Runtime.h"

namespace fw {

MultitouchInputMode& detail::currentTouchInputMode() { return Runtime::current().touchInputMode; }

bool Multitouch::supportsTouchEvents() { return Lib::hasBackend() && Lib::backend().hasTouchDevice(); }

}  // namespace fw

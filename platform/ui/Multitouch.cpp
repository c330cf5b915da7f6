#include "platform/ui/Multitouch.h"

#include "platform/display/Lib.h"

namespace fw {

MultitouchInputMode Multitouch::inputMode = MultitouchInputMode::NONE;

bool Multitouch::supportsTouchEvents() { return Lib::hasBackend() && Lib::backend().hasTouchDevice(); }

}  // namespace fw

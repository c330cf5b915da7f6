#pragma once
#include "platform/runtime/CurrentRef.h"

namespace fw {

enum class MultitouchInputMode { NONE, TOUCH_POINT };

namespace detail {
MultitouchInputMode& currentTouchInputMode();  // the current runtime's
}

class Multitouch {
public:
    // True when the machine has a touch device.
    static bool supportsTouchEvents();
    // Kept by the current runtime (NONE in a new one).
    static constexpr CurrentRef<MultitouchInputMode, &detail::currentTouchInputMode> inputMode{};
};

}  // namespace fw

#pragma once

namespace fw {

enum class MultitouchInputMode { NONE, TOUCH_POINT };

class Multitouch {
public:
    // True when the machine has a touch device.
    static bool supportsTouchEvents();
    static MultitouchInputMode inputMode;
};

}  // namespace fw

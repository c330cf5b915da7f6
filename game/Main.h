#pragma once

namespace game {

// The program's own start, run once when the window is ready.
class Main {
public:
    static void main();
};

}  // namespace game

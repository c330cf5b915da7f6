#pragma once
#include <any>
#include <string>

namespace game {

// Start-up class: opens the one window and hands over to Main::main when it is ready.
class ApplicationMain {
public:
    static void main();
    // General asset lookup by identifier: the getter that suits the identifier's type,
    // or an empty value (silently) for an identifier outside the table.
    static std::any getAsset(const std::string& id);
};

}  // namespace game

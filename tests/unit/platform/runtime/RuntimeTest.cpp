/*
 * Tests the lifetime of fw::Runtime over a headless backend. Only one runtime may exist at a time,
 * and find returns it. Attachments are destroyed last-attached first, while the runtime is still
 * current and the stage still exists. A new runtime starts with stage, input mode, shared-object
 * directory, asset root and frame count back at their defaults. NotingAttachment records each
 * destruction in a list the test keeps after the runtime is gone.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Lib.h"
#include "platform/net/SharedObject.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/Multitouch.h"
#include "platform/utils/Timer.h"

namespace {

// Notes its own end in a shared list.
class NotingAttachment : public fw::Runtime::Attachment {
public:
    // The list is shared so the test can still read it after the runtime, and with it this
    // attachment, has been destroyed.
    NotingAttachment(std::string name, std::shared_ptr<std::vector<std::string>> ends)
        : name_(std::move(name)), ends_(std::move(ends)) {}
    ~NotingAttachment() override {
        // The runtime is still current while its attachments go, and the stage still stands.
        ends_->push_back(name_ + (fw::Runtime::find() && fw::Lib::stage() ? " with stage" : " without stage"));
    }

private:
    std::string name_;
    std::shared_ptr<std::vector<std::string>> ends_;
};

std::unique_ptr<fw::Runtime> headlessRuntime() {
    return std::make_unique<fw::Runtime>(std::make_unique<fw::HeadlessBackend>());
}

TEST(RuntimeTest, LastAttachedGoesFirstAndBeforeTheStage) {
    auto ends = std::make_shared<std::vector<std::string>>();
    {
        auto runtime = headlessRuntime();
        runtime->attach(std::make_unique<NotingAttachment>("first", ends));
        runtime->attach(std::make_unique<NotingAttachment>("second", ends));
        // The stage is made after both attachments, yet both destructors still see it, so the
        // runtime releases attachments before tearing down the stage.
        fw::Lib::create({}, 1024, 768, 60, 0xFFFFFF, 0, "t", "t");
    }
    EXPECT_EQ(*ends, (std::vector<std::string>{"second with stage", "first with stage"}));
    // Once destroyed, the runtime no longer reports itself as current.
    EXPECT_EQ(fw::Runtime::find(), nullptr);
}

TEST(RuntimeTest, OnlyOneAtATime) {
    auto runtime = headlessRuntime();
    // Constructing a second runtime while one lives throws logic_error, and the failed attempt
    // leaves the first one current.
    EXPECT_THROW(fw::Runtime{}, std::logic_error);
    EXPECT_EQ(fw::Runtime::find(), runtime.get());
}

// Whatever one runtime was told, the next one starts from the defaults.
TEST(RuntimeTest, ANewRuntimeStartsFromTheDefaults) {
    {
        auto runtime = headlessRuntime();
        fw::Lib::create({}, 1024, 768, 60, 0xFFFFFF, 0, "t", "t");
        // Each setting changed here is checked against its default once the next runtime exists.
        fw::Multitouch::inputMode = fw::MultitouchInputMode::TOUCH_POINT;
        fw::SharedObject::setDirectory("/nowhere");
        fw::Lib::setAssetRoot("/nowhere");
        fw::Timer timer(10);
        timer.start();
        // The cast holds only because headlessRuntime installs a HeadlessBackend; after
        // advance(50), one poll fires the 10 ms timer exactly once.
        static_cast<fw::HeadlessBackend&>(fw::Lib::backend()).advance(50);
        fw::Lib::poll();
        EXPECT_EQ(timer.currentCount(), 1);
    }
    EXPECT_EQ(fw::Lib::stage(), nullptr);
    // Between runtimes there is no stage, and getTimer reads 0.
    EXPECT_EQ(fw::Lib::getTimer(), 0);
    auto runtime = headlessRuntime();
    EXPECT_EQ(fw::Multitouch::inputMode, fw::MultitouchInputMode::NONE);
    EXPECT_EQ(fw::SharedObject::directory(), fw::SharedObject::defaultDirectory());
    EXPECT_EQ(fw::Lib::assetRoot(), fw::Lib::executableDir());
    EXPECT_EQ(fw::Lib::framesDrawn(), 0);
    EXPECT_EQ(fw::Lib::stage(), nullptr);
    fw::Lib::create({}, 1024, 768, 60, 0xFFFFFF, 0, "t", "t");  // the window may be made again
    EXPECT_NE(fw::Lib::stage(), nullptr);
}

}  // namespace

/*
 * Checks the dispatcher's listener bookkeeping. Covered are listeners registered as an owner
 * pointer plus a member function, removal of exactly one such pair, owners that have died, removal
 * during dispatch, and stage enter-frame listeners. Every handler appends "label.method" to the
 * shared heard list, which SetUp empties, so each test compares the exact calls in order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Lib.h"
#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "support/HeadlessFixture.h"

namespace {

using fw::Event;

// Global so that member handlers can reach it without capturing anything.
std::vector<std::string> heard;

class Listener : public fw::Sprite {
public:
    explicit Listener(std::string label) : label_(std::move(label)) {}
    void onA(Event&) { heard.push_back(label_ + ".onA"); }
    void onB(Event&) { heard.push_back(label_ + ".onB"); }

private:
    std::string label_;
};

class EventDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override { heard.clear(); }
    // The tests read heard right after this returns, so they rely on the event's listeners having
    // run by then.
    void send(fw::EventDispatcher& d, const char* type) {
        Event e(type);
        d.dispatchEvent(e);
    }
};

TEST_F(EventDispatcherTest, RemovingByOwnerTypeAndMemberRemovesExactlyThatListener) {
    fw::Sprite source;
    auto one = std::make_shared<Listener>("one");
    auto two = std::make_shared<Listener>("two");
    source.addEventListener("ping", one.get(), &Listener::onA);
    source.addEventListener("ping", one.get(), &Listener::onB);
    source.addEventListener("ping", two.get(), &Listener::onA);
    source.addEventListener("pong", one.get(), &Listener::onA);
    source.addEventListener("ping", one.get(), &Listener::onA);  // again: still one listener

    // Removes only the ping/one/onA pair: one.onB, two.onA and the pong registration of one.onA
    // stay.
    source.removeEventListener("ping", one.get(), &Listener::onA);
    send(source, "ping");
    send(source, "pong");

    // Ping listeners run in registration order, then pong's one.onA.
    EXPECT_EQ(heard, (std::vector<std::string>{"one.onB", "two.onA", "one.onA"}));
}

TEST_F(EventDispatcherTest, AListenerDoesNotKeepItsOwnerAliveAndADeadOwnerIsSkipped) {
    fw::Sprite source;
    auto owner = std::make_shared<Listener>("gone");
    auto keeper = std::make_shared<Listener>("kept");
    std::weak_ptr<Listener> watch = owner;
    source.addEventListener("ping", owner.get(), &Listener::onA);
    source.addEventListener("ping", keeper.get(), &Listener::onA);

    // Registration took only a raw pointer, so dropping the last shared_ptr destroys the owner.
    owner.reset();
    EXPECT_TRUE(watch.expired());
    send(source, "ping");

    EXPECT_EQ(heard, (std::vector<std::string>{"kept.onA"}));
}

TEST_F(EventDispatcherTest, AHandlerMayRemoveTheNextListenerOfTheSameEvent) {
    fw::Sprite source;
    auto one = std::make_shared<Listener>("one");
    auto two = std::make_shared<Listener>("two");
    // Runs first and removes two.onA before its turn comes within the same dispatch.
    source.addEventListener("ping", [&](Event&) { source.removeEventListener("ping", two.get(), &Listener::onA); });
    source.addEventListener("ping", two.get(), &Listener::onA);
    source.addEventListener("ping", one.get(), &Listener::onA);

    send(source, "ping");

    EXPECT_EQ(heard, (std::vector<std::string>{"one.onA"}));
}

TEST_F(EventDispatcherTest, AnEnterFrameListenerOfADisposedSceneIsSkipped) {
    HeadlessFixture fx;
    fx.boot();
    auto scene = std::make_shared<Listener>("scene");
    fw::Lib::stage()->addEventListener(Event::ENTER_FRAME, scene.get(), &Listener::onA);
    fx.frame();
    // The scene dies between frames; the second frame must skip it, leaving one heard entry.
    scene.reset();
    fx.frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"scene.onA"}));
}

}  // namespace

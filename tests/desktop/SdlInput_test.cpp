/*
 * Feeds SDL's event queue with made-up mouse, key and window events and checks what SdlInput makes
 * of them. Poll takes the queued events and passes input to the callback, which appends it to
 * events_ in order of arrival; pausing and quitting show up in engine::Application instead.
 * Nothing pushed takes effect until Poll runs, so every test pushes first, polls, then checks. The
 * window is 200x400, which the expected y values depend on.
 */
#include "engine/platform/sdl/SdlInput.h"

#include <SDL.h>

#include <vector>

#include "SdlFixture.h"

namespace {

using engine::InputEvent;
using engine::Key;
using Type = engine::InputEvent::Type;

class SdlInputTest : public desktop_test::SdlFixture {
protected:
    void SetUp() override {
        SdlFixture::SetUp();
        // A skip in the base SetUp returns only from that function. Without this check the code
        // below would use a window that was never created.
        if (IsSkipped()) return;
        // Pumping first brings pending start-up events into the queue, so that the flush can
        // remove them and tests can count events exactly.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // the window's own start-up events
        input_.emplace(window(), [this](const InputEvent& e) { events_.push_back(e); });
    }

    void Push(SDL_Event event) {
        // SDL_Event is a union, and window, key and mouse button events keep windowID in the same
        // place, so this one assignment addresses them all to the test window. A quit event has no
        // such field and is not affected.
        event.window.windowID = window().id();
        SDL_PushEvent(&event);
    }
    void PushKey(Uint32 type, SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        Push(e);
    }
    void PushWindowEvent(SDL_WindowEventID id, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(id);
        e.window.data1 = data1;
        e.window.data2 = data2;
        Push(e);
    }

    std::optional<engine::sdl::SdlInput> input_;
    std::vector<InputEvent> events_;
};

// Each press or release arrives as a move to its position followed by the button event, so two
// calls give four events. Rows are flipped as height - 1 - y: 400 - 1 - 20 = 379, and row 399
// becomes 0.
TEST_F(SdlInputTest, ALeftClickIsPointerZeroWithYCountedFromTheBottom) {
    engine::sdl::SdlInput::PushMouseButton(window(), 10, 20, true);
    engine::sdl::SdlInput::PushMouseButton(window(), 12, 399, false);
    input_->Poll();

    ASSERT_EQ(events_.size(), 4u);
    const Type expected[] = {Type::PointerMove, Type::PointerDown, Type::PointerMove, Type::PointerUp};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(events_[i].type, expected[i]) << i;
        EXPECT_EQ(events_[i].pointerId, 0);
    }
    EXPECT_EQ(events_[1].position, engine::Vector2(10, 379));  // window 400 high: row 20 from the top
    EXPECT_EQ(events_[3].position, engine::Vector2(12, 0));    // the bottom row
}

// The press gives two events, the drag one and the release two. Row 120 becomes 400 - 1 - 120 =
// 279, for the drag and the release alike.
TEST_F(SdlInputTest, AHeldDragMovesTheFingerBetweenPressAndRelease) {
    engine::sdl::SdlInput::PushMouseButton(window(), 10, 20, true);
    engine::sdl::SdlInput::PushMouseMotion(window(), 60, 120, true);
    engine::sdl::SdlInput::PushMouseButton(window(), 60, 120, false);
    input_->Poll();

    ASSERT_EQ(events_.size(), 5u);
    const Type expected[] = {Type::PointerMove, Type::PointerDown, Type::PointerMove, Type::PointerMove,
                             Type::PointerUp};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(events_[i].type, expected[i]) << i;
    EXPECT_EQ(events_[2].position, engine::Vector2(60, 279));
    EXPECT_EQ(events_[4].position, engine::Vector2(60, 279));
}

TEST_F(SdlInputTest, OtherMouseButtonsAreNotTheFinger) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    Push(e);
    input_->Poll();
    EXPECT_TRUE(events_.empty());
}

// Seven key events go in and five come out: the repeated A and Caps Lock are dropped, while the
// release of A still arrives.
TEST_F(SdlInputTest, KeysArriveByNameOnceEachWithoutRepeats) {
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE);
    PushKey(SDL_KEYDOWN, SDLK_a);
    PushKey(SDL_KEYDOWN, SDLK_a, true);  // held: the system repeats it
    PushKey(SDL_KEYUP, SDLK_a);
    PushKey(SDL_KEYDOWN, SDLK_F5);
    PushKey(SDL_KEYDOWN, SDLK_7);
    PushKey(SDL_KEYDOWN, SDLK_CAPSLOCK);  // not one the game reads
    input_->Poll();

    struct Expected {
        Type type;
        Key key;
    };
    const Expected expected[] = {{Type::KeyDown, Key::Escape}, {Type::KeyDown, Key::A}, {Type::KeyUp, Key::A},
                                 {Type::KeyDown, Key::F5},     {Type::KeyDown, Key::Alpha7}};
    // Has to stop the test on a mismatch, since the loop indexes expected by the number of events
    // received.
    ASSERT_EQ(events_.size(), std::size(expected));
    for (std::size_t i = 0; i < events_.size(); ++i) {
        EXPECT_EQ(events_[i].type, expected[i].type) << i;
        EXPECT_EQ(events_[i].key, expected[i].key) << i;
    }
}

// One resize may be reported more than once, so only the first and last events are checked: the
// announced 200x400 and the final 240x500.
TEST_F(SdlInputTest, AnnouncesTheScreenAndItsResizes) {
    input_->AnnounceScreen();
    SDL_SetWindowSize(window().handle(), 240, 500);
    SDL_PumpEvents();
    input_->Poll();

    ASSERT_GE(events_.size(), 2u);
    EXPECT_EQ(events_.front().type, Type::ScreenResize);
    EXPECT_EQ(events_.front().width, 200);
    EXPECT_EQ(events_.front().height, 400);
    EXPECT_EQ(events_.back().type, Type::ScreenResize);
    EXPECT_EQ(events_.back().width, 240);
    EXPECT_EQ(events_.back().height, 500);
}

// The paused state belongs to the whole application, not to this fixture; the base fixture resets
// it around each test.
TEST_F(SdlInputTest, MinimiseAndRestorePauseAndResumeTheApplication) {
    PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    input_->Poll();
    EXPECT_TRUE(engine::Application::isPaused());

    PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    input_->Poll();
    EXPECT_FALSE(engine::Application::isPaused());
}

TEST_F(SdlInputTest, ClosingTheWindowAsksTheApplicationToQuit) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    // Queuing the event alone must change nothing; the request appears only once Poll has handled
    // it.
    EXPECT_FALSE(engine::Application::quitRequested());
    input_->Poll();
    EXPECT_TRUE(engine::Application::quitRequested());
}

}  // namespace

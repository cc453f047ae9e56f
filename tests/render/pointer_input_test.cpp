/*
 * Checks how presses, moves, releases, wheel turns and queued SDL events reach the buttons and
 * lists of a small scene. The first group of tests hands canvas points straight to PointerInput or
 * Display::Tap and then looks at what was pressed, held or scrolled. Buttons report by writing
 * their names into a vector, so an empty vector means no click. The last group pushes raw SDL
 * events in window pixels and lets the display's pump turn them into the same clicks, which needs
 * a known viewport and an event queue emptied afterwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Node.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "render/Display.h"
#include "render/PointerInput.h"

namespace ww::render {
namespace {

// With anchor and pivot both at the corner, `position` is simply the rectangle's corner measured
// from the parent's, so the numbers in the tests can be added up by hand.
Node& Place(Node& parent, const std::string& name, Rect rect) {
    Node& node = parent.AddChild(name);
    node.anchor = {0.0f, 0.0f};
    node.pivot = {0.0f, 0.0f};
    node.position = {rect.x, rect.y};
    node.size = {rect.w, rect.h};
    return node;
}

// A button over `rect` that writes its name into `presses` when pressed.
Button& AddButton(Node& parent, const std::string& name, Rect rect,
                  std::vector<std::string>& presses) {
    Node& node = Place(parent, name, rect);
    node.AddComponent<Picture>().sprite = Sprite::Box(name, Color::White(), 0.0f);
    Button& button = node.AddComponent<Button>();
    // `presses` is captured by reference and must outlive any press of the button. `name` is
    // copied, because the parameter may be gone by the time the callback runs.
    button.OnPress([&presses, name] { presses.push_back(name); });
    return button;
}

class PointerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene_.Root().size = {1000, 1600};
        scene_.Root().pivot = {0, 0};
    }
    Node& Root() { return scene_.Root(); }

    // A list 600 high holding 1200 of content that hangs from its top.
    ScrollView& AddList(Rect rect) {
        // The content is twice the view's height, so its position runs from 0 (top shown) to
        // -rect.h (bottom shown): for a list 600 high, from 0 to -600.
        Node& view = Place(Root(), "List", rect);
        ScrollView& scroll = view.AddComponent<ScrollView>();
        Node& content = view.AddChild("Content");
        content.anchor = {0.5f, 0.0f};
        content.pivot = {0.5f, 0.0f};
        content.size = {rect.w, rect.h * 2};
        content.AddComponent<Picture>().sprite = Sprite::Box("content", Color::White(), 0.0f);
        scroll.content = &content;
        // Without inertia the content stays where the drag leaves it, so its position can be
        // compared with exact numbers.
        scroll.inertia = false;
        return scroll;
    }

    Scene scene_;
    std::vector<std::string> presses_;
};

TEST_F(PointerTest, TapPressesTheTopmostInteractableButton) {
    enum class Top { Visible, Hidden, UnderFadedGroup, UnderBlockingGroup, NotInteractable };
    struct Case {
        Top top;
        std::vector<std::string> pressed;
    };
    const std::vector<Case> cases = {
        {Top::Visible, {"Top"}},
        {Top::Hidden, {"Bottom"}},
        {Top::UnderFadedGroup, {"Bottom"}},
        {Top::UnderBlockingGroup, {}},
        // A button that cannot be pressed still covers the one beneath it.
        {Top::NotInteractable, {}},
    };
    // The display is shared by the cases, while each builds its own scene and press list, so no
    // state of one button arrangement reaches the next.
    std::string error;
    auto display = Display::OpenOffscreen(60, 96, &error);
    ASSERT_NE(display, nullptr) << error;
    for (const Case& c : cases) {
        Scene scene;
        std::vector<std::string> presses;
        // Bottom spans 100 to 500 and Top 200 to 600 both ways, so the tap at (300, 300) lies in
        // both. Holder is added after Bottom and covers it, but has no button of its own.
        AddButton(scene.Root(), "Bottom", {100, 100, 400, 400}, presses);
        Node& holder = Place(scene.Root(), "Holder", {0, 0, 1000, 1600});
        Button& top = AddButton(holder, "Top", {200, 200, 400, 400}, presses);
        switch (c.top) {
            case Top::Visible:
                break;
            case Top::Hidden:
                top.node().SetActive(false);
                break;
            // A group faded to nothing hides its buttons from the pointer as well as from sight:
            // the tap falls through to Bottom.
            case Top::UnderFadedGroup:
                holder.AddComponent<Group>().alpha = 0.0f;
                break;
            // A group that is not interactable but still visible stops the tap, so neither button
            // is pressed.
            case Top::UnderBlockingGroup:
                holder.AddComponent<Group>().interactable = false;
                break;
            case Top::NotInteractable:
                top.interactable = false;
                break;
        }
        display->Tap(scene, {300, 300});
        EXPECT_EQ(presses, c.pressed) << static_cast<int>(c.top);
    }
}

TEST_F(PointerTest, AClickIsAPressAndAReleaseOverTheSameButton) {
    Button& button = AddButton(Root(), "Play", {100, 100, 400, 200}, presses_);
    PointerInput pointer;
    // The press only takes hold of the button; its callback waits for the release, which is why
    // the list is still empty here.
    pointer.Press(Root(), {200, 150}, 0);
    EXPECT_TRUE(button.IsHeld());
    EXPECT_TRUE(presses_.empty());
    pointer.Move(Root(), {205, 152}, 16);  // a jitter within the slop
    pointer.Release(Root(), {205, 152}, 32);
    EXPECT_FALSE(button.IsHeld());
    EXPECT_EQ(presses_, std::vector<std::string>{"Play"});

    // Released elsewhere: no click.
    presses_.clear();
    pointer.Press(Root(), {200, 150}, 100);
    // No Move comes between, so Release has to judge by its own point and not by the last one the
    // pointer was told of.
    pointer.Release(Root(), {200, 150 + PointerInput::kClickSlop * 3}, 140);
    EXPECT_TRUE(presses_.empty());
    EXPECT_FALSE(button.IsHeld());
}

TEST_F(PointerTest, DraggingAListFromAButtonCancelsTheClick) {
    ScrollView& list = AddList({100, 400, 800, 600});
    std::vector<std::string> presses;
    Button& entry = AddButton(*list.content, "Entry", {0, 0, 800, 200}, presses);
    PointerInput pointer;
    // The list starts at y 400 and Entry fills the first 200 of its content, so Entry lies at 400
    // to 600 and the press lands on it.
    pointer.Press(Root(), {500, 500}, 0);
    EXPECT_TRUE(entry.IsHeld());
    pointer.Move(Root(), {500, 480}, 16);
    pointer.Move(Root(), {500, 400}, 32);
    EXPECT_FALSE(entry.IsHeld());
    EXPECT_EQ(pointer.DraggedView(), &list);
    // The content follows the finger from where it first touched.
    EXPECT_FLOAT_EQ(list.ContentPosition().y, -100.0f);
    // Entry has moved along with the finger and now spans 300 to 500, so the release is still over
    // it. It is the drag, not the place of release, that cancels the click.
    pointer.Release(Root(), {500, 400}, 48);
    EXPECT_TRUE(presses.empty());
    EXPECT_FALSE(list.IsDragging());
}

TEST_F(PointerTest, PressingAListOutsideItsButtonsDragsItAtOnce) {
    ScrollView& list = AddList({100, 400, 800, 600});
    PointerInput pointer;
    pointer.Press(Root(), {500, 700}, 0);
    EXPECT_TRUE(list.IsDragging());
    // Five units already move the content, since there is no button here whose click a small
    // jitter should spare.
    pointer.Move(Root(), {500, 695}, 16);
    EXPECT_FLOAT_EQ(list.ContentPosition().y, -5.0f);
    // 700 units up would ask for -700, but 1200 of content in a view of 600 leaves -600 as the
    // last position.
    pointer.Move(Root(), {500, 0}, 32);  // far past the end: the list stops at its bottom
    EXPECT_FLOAT_EQ(list.ContentPosition().y, -600.0f);
    pointer.Release(Root(), {500, 0}, 48);
    EXPECT_FALSE(list.IsDragging());
}

TEST_F(PointerTest, TheWheelScrollsTheListUnderThePointerWithinItsEnds) {
    ScrollView& list = AddList({100, 400, 800, 600});
    // Wheel is static and needs no press first; a negative turn moves the content up, towards its
    // end.
    PointerInput::Wheel(Root(), {500, 700}, -1.0f);
    EXPECT_FLOAT_EQ(list.ContentPosition().y, -PointerInput::kWheelStep);
    // Five steps back from one step down would pass the top by four, so the position is held at 0.
    PointerInput::Wheel(Root(), {500, 700}, 5.0f);
    EXPECT_FLOAT_EQ(list.ContentPosition().y, 0.0f);
    // The list is at its top, where a turn of -1 would move it, so an unchanged position shows
    // that the turn was ignored.
    PointerInput::Wheel(Root(), {500, 200}, -1.0f);  // not over the list
    EXPECT_FLOAT_EQ(list.ContentPosition().y, 0.0f);
}

TEST_F(PointerTest, AButtonThatLeavesTheSceneWhileHeldIsForgotten) {
    Node& node = Place(Root(), "Gone", {100, 100, 400, 400});
    node.AddComponent<Button>();
    PointerInput pointer;
    pointer.Press(Root(), {200, 200}, 0);
    // Without this check the rest could pass with no button ever held.
    ASSERT_NE(pointer.HeldButton(), nullptr);
    scene_.Destroy(node);
    scene_.Tick(0.01f);
    pointer.Release(Root(), {200, 200}, 16);  // must not touch the destroyed button
    EXPECT_EQ(pointer.HeldButton(), nullptr);
    EXPECT_FALSE(pointer.IsDown());
}

// Events queued the way SDL delivers them, through the offscreen display's pump.
class EventPumpTest : public PointerTest {
  protected:
    void SetUp() override {
        PointerTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // The camera's settings are shared by the whole process. They are kept before the display
        // opens and put back in TearDown, so that later tests find them as they were.
        savedViewport_ = camera::Viewport();
        savedWidth_ = camera::ScreenWidth();
        savedHeight_ = camera::ScreenHeight();
        std::string error;
        display_ = Display::OpenOffscreen(500, 800, &error);
        ASSERT_NE(display_, nullptr) << error;
        camera::SetViewport({0, 0, 1, 1});  // half a pixel per canvas unit
    }
    void TearDown() override {
        display_.reset();
        camera::SetViewport(savedViewport_);
        camera::SetScreenSize(savedWidth_, savedHeight_);
        // Events left over by a failed test would otherwise reach the next one's pump; they are
        // dropped while the event subsystem is still running.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // Positions are window pixels, not canvas units. SDL_PushEvent copies the event, so the local
    // one may go out of scope.
    static void PushMouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.which = which;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }

    std::unique_ptr<Display> display_;
    Rect savedViewport_;
    int savedWidth_ = 0, savedHeight_ = 0;
};

TEST_F(EventPumpTest, MouseClicksKeysAndQuitArriveThroughThePump) {
    AddButton(Root(), "Play", {100, 100, 400, 200}, presses_);
    std::vector<std::string> keys;
    const Subscription token =
        input::SubscribeKey([&keys](const std::string& key) { keys.push_back(key); });

    PushMouse(SDL_MOUSEBUTTONDOWN, 150, 100);  // canvas (300, 200)
    PushMouse(SDL_MOUSEBUTTONUP, 150, 100);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
    key.key.keysym.sym = SDLK_RETURN;
    key.key.repeat = 1;  // held keys repeat; only the first press counts
    SDL_PushEvent(&key);
    // One call handles the four events queued above, in order.
    EXPECT_TRUE(display_->PumpEvents(scene_));
    EXPECT_EQ(presses_, std::vector<std::string>{"Play"});
    EXPECT_EQ(keys, std::vector<std::string>{"Escape"});

    // SDL's mouse copies of touches are left to the finger events.
    PushMouse(SDL_MOUSEBUTTONDOWN, 150, 100, SDL_TOUCH_MOUSEID);
    PushMouse(SDL_MOUSEBUTTONUP, 150, 100, SDL_TOUCH_MOUSEID);
    SDL_Event finger{};
    // SDL gives finger positions as fractions of the window: 0.3 of 500 and 0.125 of 800 are pixel
    // (150, 100), the same place as the mouse clicks.
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.3f;  // canvas (300, 200)
    finger.tfinger.y = 0.125f;
    SDL_PushEvent(&finger);
    finger.type = SDL_FINGERUP;
    SDL_PushEvent(&finger);
    EXPECT_TRUE(display_->PumpEvents(scene_));
    // Just one more click, from the finger. Had the mouse copies counted as well, there would be
    // three.
    EXPECT_EQ(presses_, (std::vector<std::string>{"Play", "Play"}));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    // A false result is how the pump tells its caller to stop.
    EXPECT_FALSE(display_->PumpEvents(scene_));
}

}  // namespace
}  // namespace ww::render

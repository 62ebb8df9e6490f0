/*
 * Opens the skins that saved progress has earned, wires the three tabs and draws the grids, all on
 * awake. A click on a skin reaches Select_Item, which takes the number from the clicked object's
 * name and either saves the choice or, for a locked skin, opens the hint panel. That panel's skin
 * waits in Item and Index until Use_Ring_Or_Ball unlocks and saves it. Both paths end by redrawing
 * the marks from the saved keys and redressing the home ball, so the screen follows the store and
 * not a copy of it.
 */
#include "home/selection_controller.h"

#include "home/selected_number.h"
#include "home/unlock_table.h"
#include "home/wingle_home_manager.h"
#include "platform/core/engine.h"
#include "platform/prefs/prefs_store.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "services/sound_manager.h"
#include "state/saved_keys.h"

namespace wingle {
namespace {

constexpr Color tab_on{1, 1, 1, 1};
constexpr Color tab_off{1, 1, 1, 0.2f};
// Child positions inside one skin item. The marker comes first in all three grids, but the lock
// overlay sits at a different place in hoop and ball items, so the scene must keep this order.
constexpr size_t marker = 0;
constexpr size_t ring_lock_overlay = 3;
constexpr size_t ball_lock_overlay = 2;

SceneObject& items_of(const Ref<SceneObject>& grid) {
    return grid->child(0).child(0);
}

SceneObject& item_at(SceneObject& items, int i) {
    // Tested before the cast, which would turn -1 into a huge index.
    if (i < 0) throw MissingReference("no skin item " + std::to_string(i));
    return items.child(static_cast<size_t>(i));
}

// Clears each marker and shows the overlay where the switch is off. The child's position is used
// as the skin number, so the items must stand in table order.
void draw_locks(SceneObject& items, const PrefsStore& prefs, Saved_Switch (*lock)(int),
                size_t overlay) {
    for (size_t i = 0; i < items.child_count(); ++i) {
        SceneObject& item = items.child(i);
        item.child(marker).set_active(false);
        item.child(overlay).set_active(!lock(static_cast<int>(i)).on(prefs));
    }
}

}  // namespace

void Selection_Controller::awake() {
    auto& prefs = engine().prefs();
    // On means unlocked, whatever the key's name suggests. Skins 0 and 1 are opened here because
    // Unlock_Item starts at 2.
    keys::ring_lock(0).set(prefs, true);
    keys::ring_lock(1).set(prefs, true);
    keys::player_lock(0).set(prefs, true);
    keys::player_lock(1).set(prefs, true);
    Unlock_Item();
    Open_Panel();
}

// Only turns switches on, so a skin opened through the hint panel stays open even when its rule is
// not met.
void Selection_Controller::Unlock_Item() {
    auto& prefs = engine().prefs();
    for (size_t i = 2; i < ring_unlocks.size(); ++i) {
        if (rule_met(ring_unlocks[i], prefs)) keys::ring_lock(int(i)).set(prefs, true);
    }
    for (size_t i = 2; i < ball_unlocks.size(); ++i) {
        if (rule_met(ball_unlocks[i], prefs)) keys::player_lock(int(i)).set(prefs, true);
    }
}

void Selection_Controller::Open_Panel() {
    // Old listeners go first, so calling this again leaves one listener on a tab, not two.
    for (auto* tab : {&Ring_btn, &Ball_btn, &Wing_btn}) {
        (*tab)->component<Button>().remove_all_listeners();
    }
    Ring_btn->component<Button>().add_listener(*this, [this] { Show_Tab(Ring_btn, Rings_Panel); });
    Ball_btn->component<Button>().add_listener(*this, [this] { Show_Tab(Ball_btn, Balls_Panel); });
    Wing_btn->component<Button>().add_listener(*this, [this] { Show_Tab(Wing_btn, Wings_Panel); });
    Check_Lock_Item();
}

void Selection_Controller::Show_Tab(const Ref<SceneObject>& tab, const Ref<SceneObject>& grid) {
    click();
    for (auto* t : {&Ring_btn, &Ball_btn, &Wing_btn}) {
        (*t)->component<Image>().color = *t == tab ? tab_on : tab_off;
    }
    for (auto* g : {&Rings_Panel, &Balls_Panel, &Wings_Panel}) (*g)->set_active(*g == grid);
}

void Selection_Controller::Check_Lock_Item() {
    auto& prefs = engine().prefs();
    SceneObject& rings = items_of(Rings_Panel);
    SceneObject& balls = items_of(Balls_Panel);
    SceneObject& wings = items_of(Wings_Panel);
    draw_locks(rings, prefs, keys::ring_lock, ring_lock_overlay);
    draw_locks(balls, prefs, keys::player_lock, ball_lock_overlay);
    // Wings have no locks, so only their markers are cleared.
    for (auto* item : wings.children()) item->child(marker).set_active(false);
    item_at(rings, keys::ring_skin.read(prefs)).child(marker).set_active(true);
    item_at(balls, keys::ball_skin.read(prefs)).child(marker).set_active(true);
    item_at(wings, keys::wing_skin.read(prefs)).child(marker).set_active(true);
}

void Selection_Controller::Select_Item(const std::string& str) {
    click();
    // Throws when the name is not a number, before anything is saved.
    const int n = selected_number(engine());
    auto& prefs = engine().prefs();
    if (str == ring) {
        if (keys::ring_lock(n).on(prefs))
            keys::ring_skin.write(prefs, n);
        else
            Open_Suggestion2_Panel(ring, n);
    } else if (str == player) {
        if (keys::player_lock(n).on(prefs))
            keys::ball_skin.write(prefs, n);
        else
            Open_Suggestion2_Panel(player, n);
    } else if (str == wing) {
        keys::wing_skin.write(prefs, n);
    }
    Check_Lock_Item();
    Wingle_Home_manager::Instance->Set_Player();
}

void Selection_Controller::Open_Suggestion2_Panel(const std::string& item, int i) {
    click();
    Suggestion2_Panel->set_active(true);
    // Kept for Use_Ring_Or_Ball, which runs later from the panel's button and gets no arguments.
    Item = item;
    Index = i;
    const auto hint = item == ring ? unlock_hint(ring_unlocks, i) : unlock_hint(ball_unlocks, i);
    if (hint) Suggestion2_Panel->child(0).child(0).component<Label>().text = *hint;
}

void Selection_Controller::Unlock_Button() {
    click();
    Use_Ring_Or_Ball();
}

void Selection_Controller::Use_Ring_Or_Ball() {
    auto& prefs = engine().prefs();
    if (Item == ring) {
        keys::ring_lock(Index).set(prefs, true);
        keys::ring_skin.write(prefs, Index);
    } else {
        // Select_Item opens the panel for hoops and balls only, so what is not a hoop here is a
        // ball.
        keys::player_lock(Index).set(prefs, true);
        keys::ball_skin.write(prefs, Index);
    }
    Check_Lock_Item();
    Wingle_Home_manager::Instance->Set_Player();
    Suggestion2_Panel->set_active(false);
}

void Selection_Controller::click() {
    Sound_Manager& sound = *Sound_Manager::Instance;
    sound.Play_Sound(1, sound.Button_Click_Clip);
}

}  // namespace wingle

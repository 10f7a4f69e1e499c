#pragma once
#include <string>
#include <utility>
#include <vector>

#include "game/data/Achievements.hpp"
#include "game/data/Item.hpp"
#include "game/ui/ItemMenu.hpp"
#include "game/ui/Screen.hpp"

class AchievementsPage;
class AttacksPage;
class Audio;
class Button;
class GameState;
class InputRouter;
class ItemPanel;
class MetaProgress;
class ScrollContainer;
class SlotButton;
class StatusSheet;

// The pause screen over the running level, in four pages behind tabs: the hero's status sheet,
// the attack reference, the bag with the equipment, and the achievement tracks; then save and
// quit, options and continue. Items are worn, put away, locked and thrown out through the item
// menu beside their slot, and the focus stays on the slot it was opened from. The potion and
// special keys (Q/E, LB/RB) step through the tabs.
class InventoryScreen : public Screen {
public:
    static constexpr double WIDTH = 372;
    static constexpr double PAGE_HEIGHT = 160;
    static constexpr double BUTTON_WIDTH = 100;
    static constexpr double EQUIP_SIDE = 24;
    static constexpr double BAG_SIDE = 24;
    static constexpr double BAG_SIDE_BIG = 18;  // a bag of more than 10 places
    static constexpr int BAG_COLUMNS = 5;
    static constexpr int BAG_COLUMNS_BIG = 6;
    static constexpr double UNLOCK_PITCH = 1.2;
    // The pages in tab order with their captions; "equip" is another name for "bag".
    static const std::vector<std::pair<std::string, std::string>> PAGES;

    // A place on the bag page: "bag" with an index, "equip" with a slot, or none.
    struct Place {
        std::string where;
        int index = -1;
        std::string slot;
        bool empty() const { return where.empty(); }
        bool operator==(const Place& o) const = default;
    };

    // Audio, the tab keys and the profile's purple coins are optional.
    InventoryScreen(GameState& game, Achievements& achievements, Audio* audio = nullptr,
                    const InputRouter* input = nullptr, const MetaProgress* meta = nullptr);
    void ready() override;
    void process(double dt) override;
    bool has_back() const override { return true; }

    Signal<> resume;
    Signal<> save_quit;
    Signal<> open_options;

    // Shows a page (an unknown name changes nothing), marks its tab and focuses it.
    void set_page(const std::string& page);
    const std::string& page() const { return _page; }

    void select(const Place& place);
    const Place& selection() const { return _selection; }
    // The item menu of the selection, beside its slot (none for an empty place).
    ItemMenu* open_menu(SlotButton* origin);
    std::vector<ItemMenu::Option> menu_options();
    // The status sheet's menu of a doll slot: what the bag has for it, or putting it away.
    ItemMenu* open_slot_menu(const std::string& slot, SlotButton* origin);
    std::vector<ItemMenu::Option> slot_menu_options(const std::string& slot);
    // On the selection; false (nothing changed) when it cannot be done.
    bool do_action();
    bool do_discard();
    bool toggle_lock();
    Achievements::Reward collect(const std::string& track);
    // Re-reads every slot, the sheet and the detail card from the run.
    void refresh();

    AchievementsPage* achievements_page() const { return _achv; }
    AttacksPage* attacks_page() const { return _attacks; }
    StatusSheet* status_sheet() const { return _sheet; }
    ItemPanel* item_panel() const { return _card; }
    Button* tab_button(const std::string& page) const;
    SlotButton* equip_slot(const std::string& slot) const;
    SlotButton* bag_slot(int index) const;
    const std::vector<SlotButton*>& bag_slots() const { return _bag; }
    Button* continue_button() const { return _go; }
    // Where the focus is, as a check reads it: "bag 3", "equip head", "doll body", "tab bag",
    // "menu " and the label of an item menu's button, another button's text, or "".
    std::string focus_text() const;

private:
    static std::string _canonical(const std::string& page);
    SlotButton* _slot_of(const Place& place) const;
    const Item* _item_at(const Place& place) const;
    void _show_detail();
    void _play(const std::string& sound, double pitch = 1.0) const;
    bool _menu_open() const;
    void _add_bag_slot(SlotButton* b, const Place& place);

    GameState& _game;
    Achievements& _achievements;
    Audio* _audio;
    const InputRouter* _input;
    const MetaProgress* _meta;
    std::string _page = "status";
    Place _selection;
    bool _built = false;

    std::vector<Button*> _tabs;
    std::vector<Control*> _pages;
    ScrollContainer* _status_page = nullptr;
    StatusSheet* _sheet = nullptr;
    AttacksPage* _attacks = nullptr;
    AchievementsPage* _achv = nullptr;
    ItemPanel* _card = nullptr;
    std::vector<std::pair<std::string, SlotButton*>> _equip;
    std::vector<SlotButton*> _bag;
    Button* _quit = nullptr;
    Button* _options = nullptr;
    Button* _go = nullptr;
};

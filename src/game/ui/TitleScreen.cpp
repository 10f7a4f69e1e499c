/*
 * Builds the title menu once in ready() and turns most presses into signals, so whatever listens
 * to them starts, abandons or downloads. The saved campaign is read during that one pass, and
 * whether it holds a hero decides if a continue button exists. That pointer then steers the
 * new-hero button and the first focus. The menu and the abandon question are two columns that take
 * turns being visible. Update reports come through a scene tree group and need the corner slot to
 * exist first.
 */
#include "game/ui/TitleScreen.hpp"

#include "engine/app/System.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/Loc.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "game/ui/HeroPreview.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/HBox.hpp"
#include "ui/kit/Label.hpp"
#include "ui/kit/ScrollContainer.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/VBox.hpp"

namespace {
const Color GOLD{1.0, 0.85, 0.4, 1.0};
const Color PALE_VIOLET{0.8, 0.75, 0.9, 1};
const Color DIM_VIOLET{0.55, 0.5, 0.62, 1};
constexpr int SMALL_TEXT = 8;
constexpr double CORNER_GAP = 4;

// Shared by the menu and the confirmation, so swapping one for the other keeps the same width and
// centring.
VBox* menu_column(Node* parent, const char* name) {
    auto* box = parent->make_child<VBox>(name);
    box->custom_minimum_size.x = TitleScreen::MENU_WIDTH;
    box->size_flags_h = SizeFlags::SHRINK_CENTER;
    return box;
}
}  // namespace

// Both services are held by reference, so they must outlive the screen.
TitleScreen::TitleScreen(SaveManager& saves, const MetaProgress& meta) : Screen("title"), _saves(saves), _meta(meta) {}

void TitleScreen::ready() {
    theme = UiKit::theme();
    add_child(UiKit::backdrop());

    // The column scrolls when the screen is too short for it, and sits in the middle otherwise.
    auto* scroll = make_child<ScrollContainer>("scroll");
    scroll->set_anchors_preset(AnchorPreset::FULL_RECT);
    auto* column = scroll->make_child<VBox>("column");
    column->alignment = BoxContainer::CENTER;

    auto* name = column->add_child(UiKit::label("Brindlemoor", 24, GOLD));
    name->auto_translate = false;
    auto* purse = column->add_child(UiKit::label(Loc::fill(Loc::tr("Essência %d   Moedas roxas %d"),
                                                           {std::to_string(_meta.essence), std::to_string(_meta.purple)}),
                                                 9, PALE_VIOLET));
    // The text is already translated and filled in, so it must not be looked up again as a key.
    purse->auto_translate = false;

    auto* row = column->make_child<HBox>("heroes");
    row->size_flags_h = SizeFlags::SHRINK_CENTER;
    for (const std::string& id : HeroClasses::ORDER) {
        auto* hero = row->make_child<HeroPreview>(HeroClasses::get(id).sprite, "hero_" + id);
        hero->scale_px = HERO_SCALE;
        hero->show_frame = false;
        hero->custom_minimum_size = {42, 54};
        hero->clicked.connect(alive_token(), [hero]() {
            // The sound player may be unset, so it is tested before the call; the animation plays
            // either way.
            if (UiKit::sound_player()) UiKit::sound_player()("ui");
            hero->play_once("attack1");
        });
        _heroes.push_back(hero);
    }

    _menu = menu_column(column, "menu");
    Json saved = _saves.read_json(SaveManager::CAMPAIGN_FILE);
    // If the campaign has no hero object, the block is skipped and _continue stays null, which the
    // rest of the screen reads as "no run to lose".
    if (_saves.has_campaign() && saved.contains("hero") && saved["hero"].is_object()) {
        const Json& h = saved["hero"];
        std::string cls = HeroClasses::resolve(text_at(h, "class_id", ""));
        // The class is checked before its name is looked up; an unknown one shows "?" and the run
        // can still be continued.
        std::string cls_name = HeroClasses::valid(cls) ? Loc::tr(HeroClasses::get(cls).name) : "?";
        std::string text = Loc::fill(Loc::tr("Continuar: %s (%s Nv %d, dungeon %d)"),
                                     {text_at(h, "hero_name", "?"), cls_name, std::to_string(int_at(h, "level", 1)),
                                      std::to_string(int_at(h, "dungeon", 1))});
        // A number stays on the line of its word when the text wraps.
        for (size_t at = text.find(' '); at != std::string::npos; at = text.find(' ', at + 1))
            if (at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9') text.replace(at, 1, "\u00A0");
        // By now "Nv 3" and "dungeon 2" are each held together by a no-break space. The loop
        // covers the whole text, so a hero named "Rex 2" gets one too.
        _continue = _menu->add_child(UiKit::button(text));
        // The hero's name is no text of the game.
        _continue->auto_translate = false;
        // A long name takes a second line rather than pushing the menu into the corners.
        _continue->autowrap = true;
        _continue->custom_minimum_size.x = MENU_WIDTH;
        _continue->pressed.connect(alive_token(), [this]() { continue_run.emit(); });
    }
    _new = _menu->add_child(UiKit::button("Novo herói"));
    _new->pressed.connect(alive_token(), [this]() {
        // With a saved run this press only opens the question, and leaving the run goes out as
        // abandon_run from the other column. Without one, new_hero is emitted at once.
        if (_continue) _show_confirm(true);
        else new_hero.emit();
    });
    int kept = static_cast<int>(_meta.hall_of_fame.size());
    auto* hall = _menu->add_child(UiKit::button(
        Loc::fill(Loc::tr("Hall da Fama (%d/%d)"), {std::to_string(kept), std::to_string(MetaProgress::HALL_SIZE)})));
    hall->pressed.connect(alive_token(), [this]() { open_hall.emit(); });
    _menu->add_child(UiKit::button("Altar e conquistas"))->pressed.connect(alive_token(), [this]() { open_altar.emit(); });
    _menu->add_child(UiKit::button("Opções"))->pressed.connect(alive_token(), [this]() { open_options.emit(); });

    _confirm = menu_column(column, "confirm");
    auto* warning = _confirm->add_child(UiKit::label("Só pode haver 1 herói vivo.\nAbandonar o atual conta como morte.", 9));
    warning->add_color_override("font_color", Color{1.0, 0.75, 0.6, 1});
    warning->autowrap = true;
    warning->custom_minimum_size.x = MENU_WIDTH;
    _back = _confirm->add_child(UiKit::button("Voltar"));
    _back->pressed.connect(alive_token(), [this]() { _show_confirm(false); });
    _confirm->add_child(UiKit::button("Abandonar"))->pressed.connect(alive_token(), [this]() { abandon_run.emit(); });

    // Bottom right: the newer release's slot above the version.
    _corner = make_child<VBox>("corner");
    _corner->set_anchors_preset(AnchorPreset::BOTTOM_RIGHT);
    // Measured from the bottom-right corner, this leaves a box 136 wide and 56 high, 4 away from
    // both edges.
    _corner->set_offsets(-140, -60, -CORNER_GAP, -CORNER_GAP);
    _corner->alignment = BoxContainer::END;
    // Added before the version label so that it lies above it; it stays empty until show_update()
    // fills it.
    _update_slot = _corner->make_child<VBox>("update_slot");
    _update_slot->size_flags_h = SizeFlags::SHRINK_END;
    auto* ver = _corner->add_child(UiKit::label("v" + version, SMALL_TEXT, DIM_VIOLET));
    ver->auto_translate = false;
    ver->align = TextAlign::RIGHT;

    // A browser tab is closed by the browser: the web build has no quit button.
    if (!System::is_web()) {
        _quit = add_child(UiKit::button("Sair"));
        _quit->add_font_size_override("font_size", SMALL_TEXT);
        _quit->set_anchors_preset(AnchorPreset::BOTTOM_LEFT);
        _quit->set_offsets(CORNER_GAP, -CORNER_GAP - UiKit::BUTTON_MIN_HEIGHT, CORNER_GAP + 44, -CORNER_GAP);
        _quit->pressed.connect(alive_token(), [this]() { quit.emit(); });
    }

    // Needs both columns built. It also focuses the new-hero button, so the final focus has to be
    // set after it.
    _show_confirm(false);
    _watch_updates();
    if (tree()) UiManager::of(tree()).set_focus(_continue ? _continue : _new);
}

void TitleScreen::_watch_updates() {
    if (!tree()) return;
    // The check may have found a newer release before this title opened, or find it later.
    for (Node* n : tree()->get_nodes_in_group(UpdateCheck::TAG)) {
        auto* check = dynamic_cast<UpdateCheck*>(n);
        if (!check) continue;
        // One handler serves both a result already known and one still to come. Connecting after
        // showing the first is harmless, because show_update() ignores repeats.
        auto found = [this](const UpdateCheck::Info& info) { show_update(info.versao, UpdateCheck::date_br(info.data)); };
        if (check->latest()) found(*check->latest());
        check->found.connect(alive_token(), found);
    }
}

std::vector<Button*> TitleScreen::menu_buttons() const {
    std::vector<Button*> out;
    // Empty before ready() has run and while the confirmation is open, since the whole menu is
    // hidden then.
    if (!_menu || !_menu->visible) return out;
    for (auto& c : _menu->children())
        if (auto* b = dynamic_cast<Button*>(c.get()); b && b->visible) out.push_back(b);
    return out;
}

bool TitleScreen::confirming() const { return _confirm && _confirm->visible; }

// Uses both columns without a null check, so it may only run once ready() has made them.
void TitleScreen::_show_confirm(bool on) {
    _menu->visible = !on;
    _confirm->visible = on;
    // Opening the question focuses "Voltar", so a second accept press goes back instead of
    // abandoning. Closing it returns the focus to the new-hero button that opened it.
    if (tree()) UiManager::of(tree()).set_focus(on ? _back : _new);
}

void TitleScreen::show_update(const std::string& new_version, const std::string& date) {
    // _update marks that the button already exists. A call before ready() finds no slot and is
    // dropped, not kept for later.
    if (_update || !_update_slot) return;
    // Three short lines on one small gold button, at the top of the corner.
    auto b = std::make_unique<Button>("", "update");
    auto* text = b->add_child(UiKit::label(Loc::fill(Loc::tr("Nova versão %s\n%s\nbaixar"), {new_version, date}),
                                           SMALL_TEXT, GOLD));
    text->auto_translate = false;
    text->set_anchors_preset(AnchorPreset::FULL_RECT);
    text->valign = Label::MIDDLE;
    b->add_color_override("font_color", GOLD);
    b->size_flags_h = SizeFlags::SHRINK_END;
    Vec2 need = text->minimum_size();
    // The button's own text is empty, so its size comes from the label plus a margin: a 60 by 30
    // label gives a 72 by 36 button.
    b->custom_minimum_size = {need.x + 12, need.y + 6};
    // Taken before ownership moves to the slot below, since b is null after that and the handler
    // still needs the button.
    Button* raw = b.get();
    UiKit::hover_focus(raw);
    raw->pressed.connect(alive_token(), [this, raw]() {
        if (UiKit::sound_player()) UiKit::sound_player()("ui");
        UiKit::pop(raw, UiKit::POP_PRESS);
        open_download.emit();
    });
    _update = _update_slot->add_child(std::move(b));
}

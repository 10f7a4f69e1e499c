/*
 * Shows the result of a run and lets its hero into the hall of fame at most once. The entry,
 * essence and achievements are read in ready, so they must be filled in before it. The keep button
 * either saves at once or, with a full hall, gives way to a hidden box of choices; both paths end
 * in save_to_hall, which closes them and moves the focus on. The two bottom buttons only emit
 * again or finished.
 */
#include "game/ui/DeathScreen.hpp"

#include "engine/io/JsonFields.hpp"
#include "game/data/Loc.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/ui/HallEntryRow.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/Grid.hpp"
#include "ui/kit/HBox.hpp"
#include "ui/kit/RichText.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/VBox.hpp"

namespace {
const Color DEATH_RED{0.95, 0.32, 0.3, 1};
const Color ESSENCE_BLUE{0.62, 0.84, 1.0, 1};
const Color ACHIEVEMENT_GOLD{1.0, 0.85, 0.4, 1};
const Color STATUS_GREEN{0.6, 0.95, 0.6, 1};
const Color QUESTION{1.0, 0.78, 0.62, 1};
constexpr const char* NAME_COLOR = "#ffd966";
constexpr double WIDE_BUTTON = 200;
constexpr double CHOICE_W = 150;
}  // namespace

DeathScreen::DeathScreen(MetaProgress& meta) : Screen("death"), _meta(meta) {}

void DeathScreen::ready() {
    auto* list = UiKit::screen(this, WIDTH);
    list->add_child(UiKit::label("Você morreu", 16, DEATH_RED));
    auto* row = list->add_child(std::make_unique<HallEntryRow>(entry, ROW_WIDTH));
    row->size_flags_h = SizeFlags::SHRINK_CENTER;

    auto* essence = list->add_child(UiKit::label(
        Loc::fill(Loc::tr("+%d de Essência (total %d)"), {std::to_string(essence_gained), std::to_string(_meta.essence)}),
        9, ESSENCE_BLUE));
    // The text is already translated and filled in, so it is no longer a key to look up; the
    // achievement lines below do the same.
    essence->auto_translate = false;
    if (!new_achievements.empty()) {
        // Close together: with every achievement at once and a full hall the screen is tall.
        auto* reached = list->make_child<VBox>("reached");
        reached->add_constant_override("separation", 0);
        for (const std::string& a : new_achievements) {
            auto* line = reached->add_child(UiKit::label(Loc::fill(Loc::tr("Conquista: %s!"), {Loc::tr(a)}), 9, ACHIEVEMENT_GOLD));
            line->auto_translate = false;
        }
    }

    _status = list->make_child<RichText>("", "status");
    _status->autowrap = false;
    _status->size_flags_h = SizeFlags::SHRINK_CENTER;
    _status->add_color_override("default_color", STATUS_GREEN);
    _status->visible = false;

    _keep = list->add_child(UiKit::button("Guardar no Hall da Fama"));
    _keep->size_flags_h = SizeFlags::SHRINK_CENTER;
    _keep->custom_minimum_size.x = WIDE_BUTTON;
    _keep->pressed.connect(alive_token(), [this]() { _keep_pressed(); });

    // Shown instead of the keep button when the hall is full.
    auto* box = list->make_child<VBox>("replace");
    _replace = box;
    box->visible = false;
    box->add_child(UiKit::label("Hall cheio: quem sai?", 9, QUESTION));
    auto* grid = box->make_child<Grid>(2, "choices");
    grid->size_flags_h = SizeFlags::SHRINK_CENTER;
    grid->add_constant_override("v_separation", 2);
    // Made even when the hall has room, and then simply left hidden. Each button carries its
    // hero's position in the hall, which holds because the one save made from this screen also
    // hides the buttons.
    for (size_t i = 0; i < _meta.hall_of_fame.size(); ++i) {
        const Json& kept = _meta.hall_of_fame[i];
        auto* b = grid->add_child(UiKit::button(
            Loc::fill(Loc::tr("%s (D%d)"), {text_at(kept, "name"), std::to_string(int_at(kept, "dungeon", 1))})));
        b->auto_translate = false;  // a hero's name
        b->custom_minimum_size.x = CHOICE_W;
        int index = static_cast<int>(i);
        b->pressed.connect(alive_token(), [this, index]() { save_to_hall(index); });
        _choices.push_back(b);
    }

    auto* actions = list->make_child<HBox>("actions");
    actions->alignment = BoxContainer::CENTER;
    _again = actions->add_child(UiKit::button("Jogar de novo (mesma classe)"));
    _again->pressed.connect(alive_token(), [this]() { again.emit(); });
    _title = actions->add_child(UiKit::button("Voltar ao título"));
    _title->pressed.connect(alive_token(), [this]() { finished.emit(); });

    if (tree()) UiManager::of(tree()).set_focus(_keep);
}

// Asks the hall at the moment of the press. With room the hero is appended through the default
// index of -1; otherwise nothing is saved yet, and a choice button calls save_to_hall with its own
// index.
void DeathScreen::_keep_pressed() {
    if (_kept) return;
    if (!_meta.hall_full()) {
        save_to_hall();
        return;
    }
    // Full: the player picks who leaves.
    _keep->visible = false;
    _replace->visible = true;
    // The keep button that held the focus is now hidden, so keys and pad need a new place to start
    // from.
    if (tree() && !_choices.empty()) UiManager::of(tree()).set_focus(_choices.front());
}

// Needs ready to have run, since it writes to the widgets made there.
bool DeathScreen::save_to_hall(int replace_index) {
    // The flag is tested first, so a second call never reaches the hall. When the hall refuses,
    // the flag stays false and the buttons stay in place for another try.
    if (_kept || !_meta.add_to_hall(entry, replace_index)) return false;
    _kept = true;
    // The name is escaped before the colour tags go round it, so a bracket in it is shown as text
    // and cannot open a tag.
    std::string name = std::string("[color=") + NAME_COLOR + "]" + RichText::escape(text_at(entry, "name")) + "[/color]";
    _status->set_text(Loc::fill(Loc::tr("%s está no Hall da Fama."), {name}));
    _status->visible = true;
    // Both ways into the hall close, so a hero enters it once.
    _keep->visible = false;
    _replace->visible = false;
    if (tree()) UiManager::of(tree()).set_focus(_again);
    return true;
}

#include "game/ui/TitleScreen.hpp"

#include "engine/app/System.hpp"
#include "engine/io/JsonFields.hpp"
#include "engine/scene/SceneTree.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/Loc.hpp"
#include "game/services/Deployment.hpp"
#include "game/services/MetaProgress.hpp"
#include "game/services/SaveManager.hpp"
#include "game/ui/UiKit.hpp"
#include "ui/kit/Button.hpp"
#include "ui/kit/Label.hpp"
#include "ui/kit/UiManager.hpp"
#include "ui/kit/VBox.hpp"

namespace {
const Color GOLD{1.0, 0.85, 0.4, 1.0};
}

TitleScreen::TitleScreen(SaveManager& saves, const MetaProgress& meta, System* system)
    : Screen("title"), _saves(saves), _meta(meta), _system(system) {}

void TitleScreen::ready() {
    theme = UiKit::theme();
    add_child(UiKit::backdrop());
    auto* list = UiKit::screen(this, 220);
    // The title has its own backdrop: no dim over the game.
    for (auto& c : children())
        if (c->name() == "dim") c->visible = false;
    list->add_child(UiKit::label("Brindlemoor", 24, GOLD));
    list->add_child(UiKit::label(Loc::fill(Loc::tr("Essência %d   Moedas roxas %d"),
                                           {std::to_string(_meta.essence), std::to_string(_meta.purple)}),
                                 9, Color{0.8, 0.75, 0.9, 1}));
    auto* menu = list->make_child<VBox>("menu");
    _menu = menu;
    Json saved = _saves.read_json(SaveManager::CAMPAIGN_FILE);
    if (_saves.has_campaign() && saved.contains("hero") && saved["hero"].is_object()) {
        const Json& h = saved["hero"];
        std::string cls = HeroClasses::resolve(text_at(h, "class_id", ""));
        std::string cls_name = HeroClasses::valid(cls) ? Loc::tr(HeroClasses::get(cls).name) : "?";
        std::string text = Loc::fill(Loc::tr("Continuar: %s (%s Nv %d, dungeon %d)"),
                                     {text_at(h, "hero_name", "?"), cls_name,
                                      std::to_string(int_at(h, "level", 1)),
                                      std::to_string(int_at(h, "dungeon", 1))});
        _continue = menu->add_child(UiKit::button(text));
        _continue->pressed.connect(alive_token(), [this]() { continue_run.emit(); });
    }
    _new = menu->add_child(UiKit::button(Loc::tr("Novo herói")));
    _new->pressed.connect(alive_token(), [this]() {
        if (_continue) _show_confirm(true);
        else new_hero.emit();
    });
    int kept = static_cast<int>(_meta.hall_of_fame.size());
    menu->add_child(UiKit::button(Loc::fill(Loc::tr("Hall da Fama (%d/%d)"), {std::to_string(kept), "5"})))
        ->pressed.connect(alive_token(), [this]() { open_hall.emit(); });
    menu->add_child(UiKit::button(Loc::tr("Altar e conquistas")))->pressed.connect(alive_token(), [this]() { open_altar.emit(); });
    menu->add_child(UiKit::button(Loc::tr("Opções")))->pressed.connect(alive_token(), [this]() { open_options.emit(); });
    // A browser tab is closed by the browser: the web build has no quit button.
    if (!System::is_web())
        menu->add_child(UiKit::button(Loc::tr("Sair")))->pressed.connect(alive_token(), [this]() { quit.emit(); });

    auto* confirm = list->make_child<VBox>("confirm");
    _confirm = confirm;
    confirm->add_child(UiKit::label(Loc::tr("Só pode haver 1 herói vivo.\nAbandonar o atual conta como morte."), 9));
    _back = confirm->add_child(UiKit::button(Loc::tr("Voltar")));
    _back->pressed.connect(alive_token(), [this]() { _show_confirm(false); });
    confirm->add_child(UiKit::button(Loc::tr("Abandonar")))->pressed.connect(alive_token(), [this]() { abandon_run.emit(); });
    _show_confirm(false);

    // Bottom-right corner: the version, and above it the new-version button once one is found.
    auto* corner = make_child<VBox>("corner");
    _corner = corner;
    corner->set_anchors_preset(AnchorPreset::BOTTOM_RIGHT);
    corner->set_offsets(-4, -3, -4, -3);
    std::string version = Deployment::version();
    corner->add_child(UiKit::label("v" + (version.empty() ? std::string("dev") : version), 8, Color{0.62, 0.56, 0.72, 1}));
    _watch_updates();
    if (tree()) UiManager::of(tree()).set_focus(_continue ? _continue : _new);
}

void TitleScreen::_watch_updates() {
    if (!tree()) return;
    for (Node* n : tree()->get_nodes_in_group(UpdateCheck::TAG)) {
        auto* check = dynamic_cast<UpdateCheck*>(n);
        if (!check) continue;
        NodeRef<UpdateCheck> ref(check);
        auto found = [this, ref](const UpdateCheck::Info& info) {
            if (_new_version) return;
            _update = ref;
            show_new_version(info);
        };
        if (check->latest()) found(*check->latest());
        check->found.connect(alive_token(), found);
    }
}

void TitleScreen::show_new_version(const UpdateCheck::Info& info) {
    if (_new_version || !_corner) return;
    std::string text = Loc::fill(Loc::tr("Nova versão %s\n%s\nbaixar"), {info.versao, UpdateCheck::date_br(info.data)});
    auto button = UiKit::button("");
    auto* caption = button->add_child(UiKit::label(text, 8, GOLD));
    caption->set_anchors_preset(AnchorPreset::FULL_RECT);
    caption->mouse_filter = MouseFilter::IGNORE;
    button->custom_minimum_size = caption->minimum_size() + Vec2(10, 6);
    button->pressed.connect(alive_token(), [this]() {
        if (UpdateCheck* check = _update.get(); check && _system) check->open_page(*_system);
    });
    _new_version = button.get();
    // Above the version text: the corner keeps its children top to bottom.
    std::unique_ptr<Node> version = _corner->remove_child(_corner->children().front().get());
    _corner->add_child(std::move(button));
    _corner->add_child(std::move(version));
}

bool TitleScreen::confirming() const { return _confirm && _confirm->visible; }

void TitleScreen::_show_confirm(bool on) {
    _menu->visible = !on;
    _confirm->visible = on;
    if (tree()) UiManager::of(tree()).set_focus(on ? _back : _new);
}

#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/ui/Screen.hpp"

class Button;
class ButtonGroup;
class GameState;
class HeroPreview;
class Label;
class TextField;

// The new-hero screen: a name typed or rolled from the run's name list, the five classes as
// animated cards with a button each (exactly one pressed), what the chosen class does and how
// it grows, then back or into the first dungeon. Moving the focus across the class buttons
// with the keys or a pad shows each class without its swing; pressing a button or clicking a
// figure plays the class's first attack.
class CharacterCreation : public Screen {
public:
    static constexpr int MAX_NAME = 16;  // characters (code points), not bytes
    static constexpr double WIDTH = 384;
    static constexpr double PREVIEW_W = 62;
    static constexpr double PREVIEW_H = 78;  // the tallest figure's weapon stays inside

    // Names come from the run's name list.
    explicit CharacterCreation(GameState& game);
    void ready() override;
    bool has_back() const override { return true; }

    // Chooses a class: its button goes down and both texts are rewritten; with a strike its
    // figure swings once.
    void select_class(const std::string& class_id, bool strike = true);
    // Sends done with the trimmed name (a random one when nothing but spaces is left).
    void confirm();
    // A name as confirming takes it: spaces trimmed at both ends, cut to MAX_NAME characters.
    static std::string clean_name(const std::string& typed);
    // Whether the name field takes a typed character: letters, digits and signs the font draws.
    static bool name_accepts(uint32_t codepoint);

    Signal<const std::string&, const std::string&> done;  // hero name, class id

    const std::string& chosen() const { return _chosen; }
    TextField* name_field() const { return _name; }
    Button* roll_button() const { return _roll; }
    Button* class_button(const std::string& class_id) const;
    HeroPreview* preview(const std::string& class_id) const;
    Label* info_label() const { return _info; }
    Label* stats_label() const { return _stats; }
    Button* back_button() const { return _back; }
    Button* enter_button() const { return _enter; }

    // The class's texts as the screen shows them, translated.
    static std::string info_text(const std::string& class_id);
    static std::string stats_text(const std::string& class_id);

private:
    GameState& _game;
    std::string _chosen = "knight";
    TextField* _name = nullptr;
    Button* _roll = nullptr;
    std::vector<Button*> _buttons;
    std::vector<HeroPreview*> _previews;
    std::shared_ptr<ButtonGroup> _group;
    Label* _info = nullptr;
    Label* _stats = nullptr;
    Button* _back = nullptr;
    Button* _enter = nullptr;
};

#pragma once
#include <map>
#include <string>
#include <vector>

#include "game/ui/Screen.hpp"

class Button;
class Label;
class LevelPips;
class MetaProgress;

// The altar: essence buys permanent upgrades for every new hero, one level at a time, and the
// four permanent achievements are listed with their progress and bonus. "Voltar" returns to
// the title.
class AltarScreen : public Screen {
public:
    static constexpr double WIDTH = 468;
    static constexpr double LIST_HEIGHT = 178;
    static constexpr double BUY_WIDTH = 92;

    explicit AltarScreen(MetaProgress& meta);
    void ready() override;
    bool has_back() const override { return true; }

    // Buys one level as the upgrade's button does; false when refused.
    bool buy(const std::string& id);

    // The texts as shown.
    static std::string row_text(const MetaProgress& meta, const std::string& id);
    static std::string buy_text(const MetaProgress& meta, const std::string& id);
    static std::string achievement_text(const MetaProgress& meta, const std::string& id);

    Label* essence_label() const { return _essence; }
    Button* buy_button(const std::string& id) const;
    Label* row_label(const std::string& id) const;
    LevelPips* pips(const std::string& id) const;
    const std::vector<Label*>& achievement_lines() const { return _lines; }
    Button* back_button() const { return _back; }

private:
    void _refresh();
    MetaProgress& _meta;
    Label* _essence = nullptr;
    std::map<std::string, Label*> _rows;
    std::map<std::string, Button*> _buttons;
    std::map<std::string, LevelPips*> _pips;
    std::vector<Label*> _lines;
    Button* _back = nullptr;
};

#pragma once
#include <string>
#include <vector>

#include "engine/io/JsonFile.hpp"
#include "game/ui/Screen.hpp"

class Button;
class Control;
class MetaProgress;
class RichText;

// The end of a run: who fell, how far and to what, the essence it earned and the permanent
// achievements it reached; the choice to keep the hero in the hall of fame (choosing who
// leaves a full hall), then a new run of the same class or back to the title.
class DeathScreen : public Screen {
public:
    static constexpr double WIDTH = 380;
    static constexpr double ROW_WIDTH = 360;

    // Keeps heroes in the profile's hall.
    explicit DeathScreen(MetaProgress& meta);
    void ready() override;

    // Filled in by Main before the screen opens.
    Json entry = Json::object();
    int essence_gained = 0;
    std::vector<std::string> new_achievements;  // Portuguese names

    Signal<> finished;
    Signal<> again;

    // Keeps the hero: appended while the hall has room, else over the hero at replace_index.
    // A hero enters once; false (nothing changes) when the hall refuses.
    bool save_to_hall(int replace_index = -1);

    Button* keep_button() const { return _keep; }
    Control* replace_box() const { return _replace; }
    const std::vector<Button*>& replace_buttons() const { return _choices; }
    RichText* status() const { return _status; }
    Button* again_button() const { return _again; }
    Button* title_button() const { return _title; }
    bool kept() const { return _kept; }

private:
    void _keep_pressed();
    MetaProgress& _meta;
    Button* _keep = nullptr;
    Control* _replace = nullptr;
    std::vector<Button*> _choices;
    RichText* _status = nullptr;
    Button* _again = nullptr;
    Button* _title = nullptr;
    bool _kept = false;
};

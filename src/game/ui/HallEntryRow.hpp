#pragma once
#include <string>

#include "engine/io/JsonFile.hpp"
#include "ui/kit/Control.hpp"

class HeroPreview;
class Label;
class RichText;

// One hero of the hall of fame as the hall and the end-of-run screen show it: the class's
// figure standing still in a small frame, then three lines: who (name, class, level), how far
// (dungeon, kills, weapon) and how it ended (cause, date). Made from a hall entry as stored, so
// every field is read with its kind checked and an unknown class shows as the knight.
class HallEntryRow : public Control {
public:
    static constexpr double HEIGHT = 46;
    static constexpr double PREVIEW_W = 34;
    static constexpr double PREVIEW_H = 44;

    HallEntryRow(const Json& entry, double width);

    // A focusable row takes the keyboard and pad (the hall's list scrolls to it).
    void set_focusable(bool on);

    // The class the row shows, after old ids and unknown ones.
    static std::string shown_class(const Json& entry);
    // The three lines as shown (the first as markup, the name escaped).
    static std::string who_markup(const Json& entry);
    static std::string reach_line(const Json& entry);
    static std::string end_line(const Json& entry);

    HeroPreview* preview() const { return _preview; }
    RichText* who() const { return _who; }
    Label* reach() const { return _reach; }
    Label* end() const { return _end; }

protected:
    void _draw_control(Canvas& canvas) override;
    void _draw_over(Canvas& canvas) override;

private:
    HeroPreview* _preview = nullptr;
    RichText* _who = nullptr;
    Label* _reach = nullptr;
    Label* _end = nullptr;
};

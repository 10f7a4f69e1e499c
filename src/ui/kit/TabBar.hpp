#pragma once
#include <string>
#include <vector>

#include "ui/kit/Control.hpp"

// A row of tabs, one current. Focusable: "ui_left" and "ui_right" change the tab while there
// is one that way (at an end the focus moves on); the pointer picks a tab.
class TabBar : public Control {
public:
    explicit TabBar(std::string name = "");
    const char* theme_type() const override { return "TabBar"; }

    void add_tab(const std::string& title);
    void set_tab_title(int i, const std::string& title);
    void clear_tabs();
    int tab_count() const { return static_cast<int>(_tabs.size()); }
    const std::string& tab_title(int i) const;
    int current_tab() const { return _current; }
    // Fires tab_changed on a change.
    void set_current_tab(int i);
    // The rectangle of tab i in the bar's own coordinates.
    Rect2 tab_rect(int i) const;

    Signal<int> tab_changed;

    bool _gui_action(UiAction a) override;
    bool _gui_pointer(const UiPointer& e) override;

protected:
    Vec2 _content_minimum_size() const override;
    void _draw_control(Canvas& canvas) override;

private:
    double _tab_width(int i) const;
    int _tab_at(double x) const;
    std::vector<std::string> _tabs;
    int _current = -1;
    int _hover = -1;
};

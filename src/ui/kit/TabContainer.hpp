#pragma once
#include "ui/kit/Container.hpp"
#include "ui/kit/TabBar.hpp"

// Pages with a tab bar above them: every control child after the bar is a page titled by its
// node name (or set_tab_title); only the current page shows.
class TabContainer : public Container {
public:
    explicit TabContainer(std::string name = "");
    const char* theme_type() const override { return "TabContainer"; }

    TabBar* tab_bar() const { return _bar; }
    std::vector<Control*> pages() const;
    int current_tab() const { return _bar->current_tab(); }
    void set_current_tab(int i) { _bar->set_current_tab(i); }
    void set_tab_title(int i, const std::string& title);

    Signal<int> tab_changed;

protected:
    Vec2 _content_minimum_size() const override;
    void _sort_children() override;
    void _draw_control(Canvas& canvas) override;

private:
    void _sync();
    TabBar* _bar;
    std::vector<std::string> _titles;
};

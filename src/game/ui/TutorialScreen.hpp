#pragma once
#include <string>
#include <vector>

#include "game/ui/Screen.hpp"

class Button;
class InputRouter;
class Label;
class RichText;

// Three pages of how to play, shown over the first dungeon of a hero made on the creation
// screen: moving, attacking, and how a dungeon and a run go. The bodies name the player's own
// controls in square brackets (key, and pad button when a pad is plugged in; the on-screen
// buttons in touch mode) and the class's heavy attack and special.
class TutorialScreen : public Screen {
public:
    struct Page {
        std::string title;  // source text
        std::string body;   // already translated and filled
    };
    static constexpr double WIDTH = 300;

    TutorialScreen(std::string class_id, const InputRouter& input);
    void ready() override;
    bool has_back() const override { return true; }

    // The three pages for a class and the controls as they are now.
    static std::vector<Page> pages(const std::string& class_id, const InputRouter& input);
    // "[J]", "[J / X]" with a pad, "[X]" in touch mode.
    static std::string control(const std::string& action, const InputRouter& input);

    int page() const { return _page; }
    void show_page(int index);
    Button* previous_button() const { return _prev; }
    Button* next_button() const { return _next; }
    // The page's title (a source text) and body as shown now.
    const Page& shown() const { return _pages[static_cast<size_t>(_page)]; }
    // The body as rich text: the control names in square brackets stand out in gold.
    static std::string markup(const std::string& body);

    Signal<> finished;

private:
    std::string _class_id;
    const InputRouter& _input;
    std::vector<Page> _pages;
    int _page = 0;
    Label* _title = nullptr;
    RichText* _body = nullptr;
    Label* _counter = nullptr;
    Button* _prev = nullptr;
    Button* _next = nullptr;
};

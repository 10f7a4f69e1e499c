#pragma once
#include <vector>

// The game's texts in the other languages. Every text the game shows is written in Brazilian
// Portuguese, and that Portuguese text is the key: each row gives it in English and Spanish.
// Patterns keep their placeholders ("%d", "%s"; "%%" is a percent sign) in the same order;
// line breaks are part of the text. Adding a text is adding one row to Translations.cpp.
struct Translations {
    struct Row {
        const char* pt;
        const char* en;
        const char* es;
    };
    static const std::vector<Row>& table();
};

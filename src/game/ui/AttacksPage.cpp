/*
 * Works out the attack reference for the current hero and shows it as a column of cards. infos
 * turns the game state into plain card data, with damage ranges, rates, costs and locks, and
 * builds no controls. refresh replaces the cards with new ones made from that data. The
 * constructor leaves the list empty, so refresh has to be called before anything shows, and again
 * after the hero's level, class or equipment changes.
 */
#include "game/ui/AttacksPage.hpp"

#include <algorithm>
#include <cmath>

#include "game/actors/Specials.hpp"
#include "game/data/HeroClasses.hpp"
#include "game/data/Item.hpp"
#include "game/data/Loc.hpp"
#include "game/data/Moves.hpp"
#include "game/data/PlayerAttack.hpp"
#include "game/services/GameState.hpp"
#include "game/ui/ItemPanel.hpp"
#include "ui/kit/VBox.hpp"

namespace {
// The first letter in upper case (an element's name as a heading).
std::string capital(const std::string& word) {
    // An empty word has no first byte to look at.
    if (word.empty()) return word;
    // A first byte with its high bit set starts a letter of several bytes; two are taken, which
    // fits accented Latin letters. So "água" is cut after the "á" and not in the middle of it.
    std::string first = AttackCard::upper(word.substr(0, (static_cast<unsigned char>(word[0]) & 0x80) ? 2 : 1));
    return first + word.substr((static_cast<unsigned char>(word[0]) & 0x80) ? 2 : 1);
}

// The suffix is added after translation, so it appears exactly as passed, such as " x3".
AttackCard::Chip damage_chip(std::pair<int, int> range, const std::string& suffix = "") {
    return {Loc::fill(Loc::tr("Dano %d-%d"), {Loc::integer(range.first), Loc::integer(range.second)}) + suffix, AttacksPage::GOLD};
}
}  // namespace

AttacksPage::AttacksPage(const GameState& game) : ScrollContainer("attacks"), _game(game) {
    custom_minimum_size.y = MIN_HEIGHT;
    _list = make_child<VBox>("cards");
    _list->size_flags_h = SizeFlags::EXPAND_FILL;
    _list->add_constant_override("separation", 3);
}

// Turns seconds per blow into blows per second: 0.5 gives 2. The lower limit of 0.05 caps the rate
// at 20 and avoids a division by zero.
std::string AttacksPage::rate(double interval) {
    return Loc::fill(Loc::tr("%s golpes/s"), {Loc::decimal(1.0 / std::max(interval, 0.05))});
}

// Counts the hit entries of the special's animation in this class's sprite set, so the damage
// shown follows the animation data.
int AttacksPage::special_hits(const std::string& class_id) {
    const std::string set = HeroClasses::get(class_id).sprite;
    return static_cast<int>(PlayerAttack::hits(set, Specials::of(class_id).special_anim).size());
}

// Builds five entries in a fixed order: light, heavy, special, combo, effects. All of them are
// returned even while a move is locked; the lock is only a text on the card.
std::vector<AttackCard::Info> AttacksPage::infos(const GameState& g) {
    // The resolved id is used for the lookups below instead of the raw one in the game state.
    const std::string cls = HeroClasses::resolve(g.class_id);
    const HeroClasses::Record& hero = HeroClasses::get(cls);
    const Moves::Record& moves = Moves::get(cls);
    const std::string wt = g.weapon_type();
    const Item* w = g.weapon();
    // Base damage is the hero's attack plus the weapon's flat damage. Without a weapon both the
    // weapon's part and the dice are 0.
    const int base = g.attack() + (w ? w->damage : 0);
    const int dice = w ? w->dice : 0;
    // Rounded, not cut off: in doubles 0.29 * 100 comes out just under 29, and a plain cast would
    // show 28.
    const int crit = static_cast<int>(std::lround(g.crit_chance() * 100));
    const AttackCard::Chip crit_chip{Loc::fill(Loc::tr("Crítico %d%%"), {Loc::integer(crit)}), GOLD};
    const AttackCard::Chip no_stamina{Loc::tr("Sem fôlego"), GREEN};
    // Gives an empty text once the level is reached, which AttackCard takes as unlocked. For a
    // move that needs level 5, a hero at 4 gets the message and one at 5 does not.
    auto unlock = [&g](int level) {
        return g.level() < level ? Loc::fill(Loc::tr("Libera no nível %d"), {Loc::integer(level)}) : std::string();
    };
    std::vector<AttackCard::Info> out;

    AttackCard::Info light{"light", Loc::tr("Golpe leve"), Loc::tr(moves.light.name), "", {}, Loc::tr(moves.light.desc), {}};
    int light_hits = Moves::hit_count(cls, false, wt);
    light.chips = {damage_chip(Moves::damage_range(1.0, light_hits, base, dice)),
                   {rate(Moves::interval(cls, false, wt)), BLUE}, crit_chip, no_stamina};
    // The number of blows is shown only when a light attack lands more than one.
    if (light_hits > 1) light.chips.push_back({Loc::fill(Loc::tr("%d batidas"), {Loc::integer(light_hits)}), GREY});
    out.push_back(light);

    AttackCard::Info heavy{"heavy", Loc::tr("Ataque 2"), Loc::tr(hero.heavy), "", {}, Loc::tr(moves.heavy.desc), {}};
    // The space belongs to the extra text, so a move without one gets no trailing blank after its
    // range.
    std::string extra = moves.heavy.extra.empty() ? "" : " " + moves.heavy.extra;
    heavy.chips = {damage_chip(Moves::damage_range(moves.heavy.mult, Moves::hit_count(cls, true, wt), base, dice), extra),
                   crit_chip, {rate(Moves::interval(cls, true, wt)), BLUE},
                   {Loc::fill(Loc::tr("Fôlego %s"), {Loc::decimal(Moves::heavy_cost(cls, wt))}), GREEN}};
    out.push_back(heavy);

    AttackCard::Info special{"special", Loc::tr("Especial"), Loc::tr(hero.special.name),
                             unlock(HeroClasses::SPECIAL_LEVEL), {}, Loc::tr(moves.special.desc), {}};
    // The range covers one use of the special's animation; a count of 3 is shown beside it as "
    // x3" and is not multiplied into the numbers.
    std::string times = moves.special.count > 1 ? Loc::fill(" x%d", {Loc::integer(moves.special.count)}) : "";
    special.chips = {damage_chip(Moves::damage_range(moves.special.mult, special_hits(cls), base, dice), times), crit_chip,
                     {Loc::fill(Loc::tr("Fôlego %s"), {Loc::decimal(hero.special.cost)}), GREEN},
                     {Loc::fill(Loc::tr("Recarga %s s"), {Loc::decimal(hero.special.cd)}), BLUE}};
    out.push_back(special);

    // Counts the finishing blow itself. With a need of 4 the text asks for 3 hits in a row and the
    // title names the 4th. The wizard's sentence has its numbers written out, so it does not
    // follow a change of this value.
    const int need = HeroClasses::combo_need(cls);
    std::string combo_desc =
        cls == "wizard"
            ? Loc::tr("Depois de 2 bolas de fogo que acertam seguidas, a próxima vira três em leque.")
            : Loc::fill(Loc::tr("Depois de %d golpes leves que acertam seguidos, o próximo vira o golpe final: mais "
                                "dano, avança e joga os monstros para cima."),
                        {Loc::integer(need - 1)});
    AttackCard::Info combo{"combo", Loc::tr("Combo"), Loc::fill(Loc::tr("Golpe final no %dº acerto"), {Loc::integer(need)}),
                           unlock(HeroClasses::COMBO_LEVEL), {}, combo_desc, {}};
    // The finisher is worked out as a single hit, with its own multiplier on the same base and
    // dice as the other moves.
    combo.chips = {damage_chip(Moves::damage_range(COMBO_FINISHER_MULT, 1, base, dice)), crit_chip, no_stamina};
    out.push_back(combo);

    AttackCard::Info effects{"effects", Loc::tr("Efeitos"), Loc::tr("Do seu equipamento"), "", {}, "", {}};
    if (w && !w->element.empty()) {
        std::string line = ItemPanel::paint(capital(Loc::tr(Item::element_name(w->element))), Item::element_color(w->element)) +
                           ItemPanel::escape(": " + Loc::tr(Item::element_info(w->element)));
        // Below the needed level the element is still listed, with a red note saying when it
        // starts to work.
        if (g.level() < HeroClasses::EFFECT_LEVEL)
            line += "  " + ItemPanel::paint("(" + Loc::fill(Loc::tr("só no nível %d"), {Loc::integer(HeroClasses::EFFECT_LEVEL)}) + ")", RED);
        effects.body.push_back(line);
    }
    if (g.thorns() > 0)
        effects.body.push_back(
            ItemPanel::paint(Loc::fill(Loc::tr("Espinhos: reflete %d%% do dano de perto"), {Loc::integer(g.thorns())}), GREEN));
    // Built here but added last. The test below must see whether the body is still empty; with
    // this line already in it, the note about having no extra effect would never appear. That note
    // shows only when there is neither an element nor thorns.
    std::string crit_line = ItemPanel::escape(
        Loc::fill(Loc::tr("Crítico: %d%% de chance de dano dobrado (só quando acerta)"), {Loc::integer(crit)}));
    if (effects.body.empty()) effects.body.push_back(ItemPanel::paint(Loc::tr("Arma sem elemento: sem efeito extra"), GREY));
    effects.body.push_back(crit_line);
    out.push_back(effects);
    return out;
}

// Takes the old cards out of the list before their pointers are dropped, as _cards is the only
// record of which children to remove.
void AttacksPage::refresh() {
    for (AttackCard* c : _cards) _list->remove_child(c);
    _cards.clear();
    // infos returns a fresh vector that lives until the loop ends, so each entry can be moved into
    // its card instead of copied. The list owns the new card, and _cards keeps a plain pointer.
    for (AttackCard::Info& info : infos(_game)) _cards.push_back(_list->add_child(std::make_unique<AttackCard>(std::move(info))));
    // New cards may differ in height from the old ones, so the page starts again at the top.
    set_scroll_vertical(0);
}

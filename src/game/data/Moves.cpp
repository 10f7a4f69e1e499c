/*
 * Supplies the attack page with texts and multipliers from its own table, and with timing, strike
 * counts and costs worked out by PlayerAttack, so that the page shows the figures of those shared
 * tables. Class ids are resolved to a table key or a sprite set first, because strike frames are
 * stored by sprite set while pace goes by class.
 */
#include "game/data/Moves.hpp"

#include <algorithm>
#include <cmath>

#include "game/data/PlayerAttack.hpp"
#include "game/data/HeroClasses.hpp"

// Keyed by resolved class id; each record gives light, heavy and special in that order. The
// "knight" entry must stay, since get falls back on it with at(), which throws when the key is
// missing.
const std::map<std::string, Moves::Record>& Moves::_data() {
    static const std::map<std::string, Record> data = {
        {"knight",
         {{"Corte", "Corte de espada à frente."},
          {"Dois cortes seguidos; o segundo empurra forte.", 2.5, ""},
          {"Arco de fogo enorme à frente que queima os monstros.", 3.0, 1}}},
        {"templar",
         {{"Estocada", "Estocada longa e baixa."},
          {"Luz dourada cai sobre o alvo: dano sagrado +1d8; do nível 5 em diante cura 5% da vida ao acertar (a "
           "cada 4 s).",
           2.5, "+1d8"},
          {"Cura 15% da vida, dá dois cortes sagrados e abençoa por 8 s: +30% de dano, +3 de armadura e regenera 2% "
           "da vida por segundo.",
           2.4, 1}}},
        {"swordsman",
         {{"Corte rápido", "Corte veloz; o mais rápido do jogo."},
          {"Sequência de 3 cortes andando para a frente.", 2.5, ""},
          {"Dispara ~6 tiles para a frente, invencível e sem gravidade, cortando tudo no caminho (3x) e terminando "
           "com estocadas.",
           3.0, 1}}},
        {"black_knight",
         {{"Pancada do escudo", "Bate com o escudo e levanta pedras à frente (~2 tiles)."},
          {"Avança ~3 tiles com o escudo à frente (golpes e flechas de frente não passam), atropelando e queimando "
           "quem estiver no caminho, e termina numa rajada de fogo que empurra forte.",
           2.0, ""},
          {"O escudo vira canhão: a bala explode em área.", 3.0, 1}}},
        {"wizard",
         {{"Bola de fogo", "Bola de fogo à distância (6 tiles) que segue a altura do monstro."},
          {"Cristal de gelo surge no monstro mais próximo à frente e estilhaça em área, deixando lento.", 2.5, ""},
          {"Três colunas de fogo brotam no chão à frente, uma depois da outra.", 2.0, 3}}},
    };
    return data;
}

const Moves::Record& Moves::get(const std::string& class_id) {
    auto it = _data().find(HeroClasses::resolve(class_id));
    return it == _data().end() ? _data().at("knight") : it->second;
}

double Moves::interval(const std::string& class_id, bool heavy, const std::string& weapon_type) {
    const std::string set = HeroClasses::get(class_id).sprite;
    PlayerAttack::Style pace = PlayerAttack::attack_style(class_id, weapon_type);
    double last = PlayerAttack::last_hit_time(set, PlayerAttack::attack_anim(weapon_type, heavy));
    // The cooldown cannot end before the animation's last strike has landed: with a cooldown of
    // 0.4 s and a last strike at 0.5 s the interval is 0.55 s.
    return std::max(heavy ? pace.heavy_cd : pace.cd, last + 0.05);
}

int Moves::hit_count(const std::string& class_id, bool heavy, const std::string& weapon_type) {
    const std::string set = HeroClasses::get(class_id).sprite;
    // At least 1, because hits answers with one default strike for an animation it has no entry
    // for.
    return static_cast<int>(PlayerAttack::hits(set, PlayerAttack::attack_anim(weapon_type, heavy)).size());
}

std::pair<int, int> Moves::damage_range(double mult, int hits, int base, int dice) {
    // An attack of several strikes totals a quarter more than its multiplier, however many strikes
    // it has. With mult 2.5, 2 hits, base 10 and dice 4 the factor is 3.125, and the range is 11 x
    // 3.125 = 34.375, shown as 35, to 14 x 3.125 = 43.75, shown as 44.
    double factor = hits > 1 ? mult * 1.25 : mult;
    // Products such as 10 x 1.1 land a hair above the whole number they mean.
    const double EPS = 1e-9;
    // Dice add at least 1 when there are any; without dice both ends are equal. Rounding goes up,
    // hence the small subtraction: 10 x 1.1 would otherwise show 12 instead of 11.
    int low = static_cast<int>(std::ceil((base + (dice > 0 ? 1 : 0)) * factor - EPS));
    int high = static_cast<int>(std::ceil((base + dice) * factor - EPS));
    // Even a zero base without dice shows 1 damage.
    return {std::max(1, low), std::max(1, high)};
}

double Moves::heavy_cost(const std::string& class_id, const std::string& weapon_type) {
    return PlayerAttack::heavy_cost(class_id, weapon_type);
}

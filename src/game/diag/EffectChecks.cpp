// Smoke checks of the effects in the running game: the hit-stop slows the App's own clock and
// gives it back in real time, every effect sheet and sound the game names is there.
#include <string>

#include "engine/app/App.hpp"
#include "game/diag/Diagnostics.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/gfx/Textures.hpp"
#include "game/core/AnimFx.hpp"
#include "game/core/Fx.hpp"
#include "game/diag/Stage.hpp"
#include "game/services/Services.hpp"
#include "game/services/Audio.hpp"

SMOKE_CHECK("effects.hitstop_slows_and_resumes") {
    // The diagnostic modes keep the hit-stop off; this check's level wants it.
    LevelServices services = Services::get()->for_level();
    services.hit_stop = true;
    Stage* stage = Stage::open(app, services, "hitstop_check");
    Node* monster = stage->make_child<Node>("struck");
    bool asked = Fx::hitstop(monster, 0.05);
    double during = app.time_scale();
    Diagnostics::run_frames(app, 9);  // 0.15 s of real time
    double after = app.time_scale();
    stage->queue_free();
    Diagnostics::run_frames(app, 1);
    if (!asked || during >= 0.5) {
        why = "a 0.05 s stop did not slow the game";
        return false;
    }
    if (after != 1.0) {
        why = "the game was still slowed 0.15 s after a 0.05 s stop";
        app.set_time_scale(1.0);
        return false;
    }
    return true;
}

SMOKE_CHECK("effects.hitstop_ends_with_its_level") {
    LevelServices services = Services::get()->for_level();
    services.hit_stop = true;
    Stage* stage = Stage::open(app, services, "hitstop_check");
    Node* monster = stage->make_child<Node>("struck");
    bool asked = Fx::hitstop(monster, 0.3);
    double during = app.time_scale();
    // The level goes mid-stop, as when the hero walks through the door on a boss kill.
    stage->queue_free();
    Diagnostics::run_frames(app, 1);
    double after = app.time_scale();
    Diagnostics::run_frames(app, 30);  // the old stop's timer runs out into no level
    if (!asked || during >= 0.5) return why = "a 0.3 s stop did not slow the game", false;
    if (after != 1.0 || app.time_scale() != 1.0) {
        app.set_time_scale(1.0);
        return why = "the game stayed slowed after its level was torn down", false;
    }
    return true;
}

SMOKE_CHECK("effects.sheets_and_sounds_present") {
    AnimFx::warm();
    for (const std::string& id : AnimFx::PACK_IDS)
        if (!Textures::find(AnimFx::pack_path(id))) {
            why = "pack sheet " + id + " is missing";
            return false;
        }
    for (const char* sheet : {"priest_heal_effect", "wizard_attack01_effect", "warlock_attack02_effect", "wizard_attack02_effect"})
        if (!Textures::exists(std::string("assets/sprites/fx/") + sheet + ".png")) {
            why = std::string("effect sheet ") + sheet + " is missing";
            return false;
        }
    Mixer mixer;
    Audio audio(mixer, true);
    audio.load_sounds();
    for (const std::string& name : Audio::SOUNDS)
        if (!audio.has_sound(name)) {
            why = "sound " + name + " is missing";
            return false;
        }
    return true;
}

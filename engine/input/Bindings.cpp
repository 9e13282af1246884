/*
 * Turns the bindings held by an Input into JSON text and back. Text compares each control with its
 * defaults and writes the ones that differ; Apply checks the whole text into a list of Binding
 * entries before it touches the Input. Both go through names, so the stick names in PadInputNamed
 * and PadName must stay in step, or a saved file would be refused on loading.
 */
#include "engine/input/Bindings.hpp"

#include <algorithm>
#include <vector>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/input/Input.hpp"

namespace engine {

namespace {
// One control's parsed entry, held back until the rest of the text has proved good.
struct Binding {
    std::string control;
    std::vector<SDL_Scancode> keys;
    std::vector<int> pads;
};

// The stick directions are matched first because SDL has no button names for them. Apply takes a
// negative result as an unknown name.
int PadInputNamed(const std::string& name) {
    if (name == "stickleft") return PadButton(PadInput::StickLeft);
    if (name == "stickright") return PadButton(PadInput::StickRight);
    if (name == "stickup") return PadButton(PadInput::StickUp);
    if (name == "stickdown") return PadButton(PadInput::StickDown);
    const SDL_GameControllerButton b = SDL_GameControllerGetButtonFromString(name.c_str());
    return b == SDL_CONTROLLER_BUTTON_INVALID ? -1 : PadButton(b);
}
} // namespace

std::string Bindings::KeyName(SDL_Scancode key) {
    const char* n = SDL_GetScancodeName(key);
    return n ? n : "";
}

std::string Bindings::PadName(int padInput) {
    switch (padInput) {
    case PadButton(PadInput::StickLeft): return "stickleft";
    case PadButton(PadInput::StickRight): return "stickright";
    case PadButton(PadInput::StickUp): return "stickup";
    case PadButton(PadInput::StickDown): return "stickdown";
    default: break;
    }
    // Whatever is not a stick direction is taken as an SDL button number; SDL gives null for one
    // out of range, which becomes "".
    const char* n = SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(padInput));
    return n ? n : "";
}

std::string Bindings::Text(const Input& input) {
    nlohmann::json doc = nlohmann::json::object();
    for (int c = 0; c < input.ControlCount(); ++c) {
        const auto keys = input.KeysOf(c), defKeys = input.DefaultKeysOf(c);
        const auto pads = input.PadsOf(c), defPads = input.DefaultPadsOf(c);
        // The comparison is by order too: defaults K, X now held as X, K count as changed and are
        // written.
        if (std::ranges::equal(keys, defKeys) && std::ranges::equal(pads, defPads)) continue;
        nlohmann::json k = nlohmann::json::array(), p = nlohmann::json::array();
        // A key without a name is left out, since Apply would refuse an empty name and with it the
        // whole file.
        for (SDL_Scancode key : keys)
            if (std::string n = KeyName(key); !n.empty()) k.push_back(n);
        for (int pad : pads)
            if (std::string n = PadName(pad); !n.empty()) p.push_back(n);
        doc[input.ControlName(c)] = {{"keys", k}, {"pad", p}};
    }
    return doc.dump(1) + "\n";
}

std::string Bindings::Apply(Input& input, std::string_view text) {
    // With exceptions turned off, malformed or empty text gives a discarded value, which the next
    // line reports as a fault.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return "not a JSON object of controls";
    std::vector<Binding> read;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& control = it.key();
        if (input.ControlIndex(control) < 0) return control + ": no such control";
        if (!it->is_object()) return control + ": expected {\"keys\": [...], \"pad\": [...]}";
        Binding b{control, {}, {}};
        for (auto f = it->begin(); f != it->end(); ++f) {
            if (f.key() != "keys" && f.key() != "pad") return control + ": unknown field \"" + f.key() + "\"";
            if (!f->is_array()) return control + "." + f.key() + ": expected a list of names";
            for (const auto& n : *f) {
                if (!n.is_string()) return control + "." + f.key() + ": expected a list of names";
                const std::string name = n.get<std::string>();
                if (f.key() == "keys") {
                    const SDL_Scancode k = SDL_GetScancodeFromName(name.c_str());
                    if (k == SDL_SCANCODE_UNKNOWN) return control + ": no key named \"" + name + "\"";
                    b.keys.push_back(k);
                } else {
                    const int p = PadInputNamed(name);
                    if (p < 0) return control + ": no gamepad input named \"" + name + "\"";
                    b.pads.push_back(p);
                }
            }
        }
        read.push_back(std::move(b));
    }
    // All read: only now the defaults of the named controls give way.
    for (const Binding& b : read) {
        // Clearing covers keys and pad inputs alike, so {"jump": {"keys": ["K"]}} leaves jump with
        // K and no pad input.
        input.ClearBindings(b.control);
        for (SDL_Scancode k : b.keys)
            input.BindKey(b.control, k);
        for (int p : b.pads)
            input.BindPad(b.control, p);
    }
    return {};
}

} // namespace engine

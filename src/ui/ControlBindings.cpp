/*
 * Three things are kept in step here: the input module's bindings, the stored keys and the labels
 * of the settings rows. Creation loads the defaults, lays the stored keys over them and connects
 * the buttons. After that a click only marks a slot as waiting; the per-frame update picks up the
 * key and passes it on to be bound, stored and shown. `_waiting` decides whether an update
 * captures a key or carries out actions, and each change to it is followed by a refresh, because
 * the labels and the hint are derived from it.
 */
#include "ui/ControlBindings.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/InputModule.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/MiniMapSwitchButton.h"
#include "ui/Settings.h"

#include <set>

namespace game {

using platform::InputAction;
using platform::InputBindings;
using platform::Key;

namespace {

constexpr int KeySlots = InputBindings::KeySlots;

// Indexes the name table by the enum's value, so the table has to list the actions in value order
// without gaps. The name becomes part of the store key: renaming an action leaves its stored keys
// unread.
std::string_view ActionName(InputAction a) {
    return EnumNames(InputAction{})[static_cast<size_t>(a)].first;
}

// A name that is not in the table gives nothing, and Restore then leaves that slot's default in
// place.
std::optional<Key> KeyFromName(const std::string& name) {
    for (const auto& [n, k] : EnumNames(Key{}))
        if (name == n) return k;
    return std::nullopt;
}

/// The name shown on a slot's button: "1" rather than "Digit1".
std::string DisplayName(Key key) {
    std::string_view n = platform::KeyName(key);
    // Searching from position 0 matches only at the start of the name; a name without the prefix
    // is shown unchanged.
    if (n.rfind("Digit", 0) == 0) n.remove_prefix(5);
    return std::string(n);
}

} // namespace

void ControlBindings::Bind(platform::FieldBuilder<ControlBindings>& b) {
    b.Field("_defaults", &ControlBindings::_defaults)
        .Field("_rows", &ControlBindings::_rows)
        .Field("_buttonReset", &ControlBindings::_buttonReset)
        .Field("_hint", &ControlBindings::_hint)
        .Field("_waitingLabel", &ControlBindings::_waitingLabel)
        .Field("_emptyLabel", &ControlBindings::_emptyLabel);
}

std::string ControlBindings::StoreKey(InputBindings::Slot slot) {
    return "KeyBinding_" + std::string(ActionName(slot.action)) + "_" + std::to_string(slot.slot);
}

platform::InputModule* ControlBindings::Input() const {
    return GetEngine().GetModule<platform::InputModule>();
}

void ControlBindings::OnCreate() {
    if (auto* input = Input()) {
        InputBindings& bindings = input->Bindings();
        // The defaults go in before Restore, which overwrites single slots and falls back to these
        // when the stored set is refused. Keys beyond the available slots are ignored.
        for (const ActionDefault& d : _defaults) {
            InputBindings::Binding b;
            for (size_t i = 0; i < d._keys.size() && i < b.keys.size(); ++i)
                b.keys[i] = d._keys[i];
            b.pad = d._pad;
            bindings.SetDefault(d._action, std::move(b));
        }
        Restore(bindings);
    }
    for (const KeyBindingRow& row : _rows)
        for (size_t i = 0; i < row._buttons.size() && i < KeySlots; ++i)
            if (auto* button = row._buttons[i].Get()) {
                InputBindings::Slot slot{row._action, static_cast<int>(i)};
                // The slot is captured by value because the loop variable is gone by the time of a
                // click. The handler also holds `this`, so its subscription is kept in `_clicks`
                // and dropped in OnDestroy.
                _clicks.push_back(button->OnClick([this, slot] {
                    if (_waiting == slot)
                        CancelRebind();
                    else
                        BeginRebind(slot);
                }));
            }
    if (auto* b = _buttonReset.Get()) _clicks.push_back(b->OnClick([this] { ResetToDefaults(); }));
    Refresh();
}

void ControlBindings::OnDestroy() {
    _clicks.clear();
}

void ControlBindings::Restore(InputBindings& bindings) {
    platform::KeyValueStore& store = platform::StoreOf(GetEngine());
    bool any = false;
    for (int a = 0; a < platform::InputActionCount; ++a)
        for (int i = 0; i < KeySlots; ++i) {
            InputBindings::Slot slot{static_cast<InputAction>(a), i};
            const std::string key = StoreKey(slot);
            if (!store.HasKey(key)) continue;
            if (auto k = KeyFromName(store.GetString(key))) {
                bindings.Set(slot, *k);
                any = true;
            }
        }
    // With nothing usable stored the defaults stand as they are, without the check for doubles.
    if (!any) return;
    // A key held by two slots would drive two actions at once: the stored set is not ours.
    std::set<Key> seen;
    // Checked only once every slot is read, since a stored swap can pass through a state where two
    // slots hold the same key. Stored keys and remaining defaults are checked together; empty
    // slots may repeat.
    for (int a = 0; a < platform::InputActionCount; ++a)
        for (Key k : bindings.Of(static_cast<InputAction>(a)).keys)
            if (k != Key::Unknown && !seen.insert(k).second) {
                platform::Log::Warn("input", "stored keys bind {} twice; defaults restored",
                                    platform::KeyName(k));
                bindings.ResetToDefaults();
                return;
            }
}

void ControlBindings::Store(const InputBindings& bindings) {
    platform::KeyValueStore& store = platform::StoreOf(GetEngine());
    // A rebind can change two slots, so all are written, not just the one clicked.
    for (int a = 0; a < platform::InputActionCount; ++a)
        for (int i = 0; i < KeySlots; ++i) {
            InputBindings::Slot slot{static_cast<InputAction>(a), i};
            store.SetString(StoreKey(slot), std::string(platform::KeyName(bindings.KeyAt(slot))));
        }
}

void ControlBindings::BeginRebind(InputBindings::Slot slot) {
    _waiting = slot;
    Refresh();
}

void ControlBindings::CancelRebind() {
    _waiting.reset();
    Refresh();
}

void ControlBindings::Rebind(InputBindings::Slot slot, Key key) {
    // The slot was passed by value, so clearing `_waiting`, from which OnUpdate read it, leaves it
    // intact.
    _waiting.reset();
    if (auto* input = Input()) {
        input->Bindings().Rebind(slot, key);
        Store(input->Bindings());
    }
    Refresh();
}

void ControlBindings::ResetToDefaults() {
    _waiting.reset();
    if (auto* input = Input()) input->Bindings().ResetToDefaults();
    platform::KeyValueStore& store = platform::StoreOf(GetEngine());
    // The entries are deleted rather than overwritten with the defaults, so the next creation
    // takes whatever `_defaults` holds then.
    for (int a = 0; a < platform::InputActionCount; ++a)
        for (int i = 0; i < KeySlots; ++i)
            store.DeleteKey(StoreKey({static_cast<InputAction>(a), i}));
    Refresh();
}

void ControlBindings::Refresh() {
    const platform::InputModule* input = Input();
    for (const KeyBindingRow& row : _rows)
        for (size_t i = 0; i < row._buttons.size() && i < KeySlots; ++i) {
            platform::Button* button = row._buttons[i].Get();
            auto* label =
                button ? button->Object().GetComponentInChildren<platform::Text>(true) : nullptr;
            if (!label) continue;
            InputBindings::Slot slot{row._action, static_cast<int>(i)};
            Key k = input ? input->Bindings().KeyAt(slot) : Key::Unknown;
            // An empty `_waiting` equals no slot. The waiting label comes first, so it hides the
            // key the slot still holds.
            label->SetText(_waiting == slot    ? _waitingLabel
                           : k == Key::Unknown ? _emptyLabel
                                               : DisplayName(k));
        }
    if (auto* hint = _hint.Get()) hint->Object().SetActive(_waiting.has_value());
}

void ControlBindings::OnUpdate() {
    platform::InputModule* input = Input();
    if (!input) return;
    if (_waiting) {
        // Once the settings are closed the wait ends; otherwise the next key pressed in play would
        // be bound.
        if (!Settings::IsOpen()) {
            CancelRebind();
            return;
        }
        Key key = input->FirstKeyDown();
        if (key == Key::Escape)
            CancelRebind();
        else if (key != Key::Unknown)
            Rebind(*_waiting, key);
        return; // the key chosen does not also act this frame
    }
    RunActions(*input);
}

void ControlBindings::RunActions(platform::InputModule& input) {
    if (input.ActionDown(InputAction::Pause)) {
        if (Settings::IsOpen())
            Settings::Hide();
        else
            Settings::Open();
    }
    // The open state is read again because Pause may just have changed it in this same frame.
    if (input.ActionDown(InputAction::Map) && !Settings::IsOpen())
        if (auto* map = GetEngine().FindObjectOfType<MiniMapSwitchButton>()) map->Switch();
}

} // namespace game

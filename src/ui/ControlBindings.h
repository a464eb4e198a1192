// ControlBindings: the player's keys. When created it gives the input module the game's default
// bindings (`_defaults`, keys and gamepad controls per action) and then the stored keys
// ("KeyBinding_" + action + "_" + slot, the key's name); a stored set that names one key twice
// is dropped for the defaults. The key list of the settings shows each slot's key; clicking a
// slot waits for the next key (Escape cancels) and binds it, swapping with the slot that held
// it, and stores every slot. Reset restores the defaults and forgets the stored keys.
// Each frame it also carries out the two actions that are not movement: Pause opens or closes
// the settings, Map shows or hides the mini-map; keys and gamepad buttons alike.
#pragma once

#include "platform/content/FieldBuilder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/ObjectRef.h"
#include "platform/input/InputBindings.h"
#include "ui/ActionDefault.h"
#include "ui/KeyBindingRow.h"

#include <optional>
#include <string>
#include <vector>

namespace platform {
class Button;
class InputModule;
class Text;
} // namespace platform

namespace game {

class ControlBindings : public platform::Component {
public:
    static void Bind(platform::FieldBuilder<ControlBindings>& b);

    static std::string StoreKey(platform::InputBindings::Slot slot);

    /// Waits for the next key to bind to `slot`.
    void BeginRebind(platform::InputBindings::Slot slot);
    void CancelRebind();
    std::optional<platform::InputBindings::Slot> Waiting() const { return _waiting; }
    /// Binds `key` to `slot` (swapping with its previous holder) and stores every slot.
    void Rebind(platform::InputBindings::Slot slot, platform::Key key);
    void ResetToDefaults();
    /// Shows every slot's key on its button.
    void Refresh();

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    platform::InputModule* Input() const;
    void Store(const platform::InputBindings& bindings);
    void Restore(platform::InputBindings& bindings);
    void RunActions(platform::InputModule& input);

    std::vector<ActionDefault> _defaults;
    std::vector<KeyBindingRow> _rows;
    platform::ObjectRef<platform::Button> _buttonReset;
    platform::ObjectRef<platform::Text> _hint; // "Press a key", shown while waiting
    std::string _waitingLabel = "...";         // on the slot's button while waiting
    std::string _emptyLabel = "-";             // on a slot without a key

    std::optional<platform::InputBindings::Slot> _waiting;
    std::vector<platform::Subscription> _clicks;
};

} // namespace game

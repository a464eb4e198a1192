/*
 * Counts seconds of play in the key-value store and opens a star prompt when enough have gathered.
 * OnUpdate turns frame time into whole seconds for CountSecond, which saves the count and opens
 * the prompt once ShouldShowPanel and Calm both agree. A star click reaches SetStar, which unlocks
 * the rate button; Rate then records the rating and may open the store page, while Later just
 * closes the prompt.
 */
#include "ui/ReviewPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/services/Device.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "player/PlayerController.h"
#include "ui/InAppsPanel.h"
#include "ui/Upgrades.h"
#include "world/Beacon.h"
#include "world/GameTeleport.h"
#include "world/LevelController.h"
#include "world/Teleport.h"
#include "world/TeleportReturn.h"

#include <algorithm>

namespace game {

namespace {
constexpr int MinimumLevel = 3; // play below this level is not counted
constexpr int HighRating = 3;   // more stars than this lead to the store page
} // namespace

void ReviewPanelStar::OnCreate() {
    _image = GetComponent<platform::Image>();
}

void ReviewPanelStar::Initialize(int index, ReviewPanel& panel) {
    _click.Reset();
    // The handler looks the panel up at each click and does nothing when the reference yields
    // none, instead of keeping a bare pointer.
    platform::ObjectRef<ReviewPanel> ref(&panel);
    if (auto* b = GetComponent<platform::Button>())
        _click = b->OnClick([ref, index] {
            if (auto* p = ref.Get()) p->SetStar(index);
        });
}

void ReviewPanelStar::SetActive(bool filled) {
    _filled = filled;
    if (auto* image = _image.Get()) image->SetSprite(filled ? _filledStar : _emptyStar);
}

void ReviewPanel::Bind(platform::FieldBuilder<ReviewPanel>& b) {
    b.Field("_panel", &ReviewPanel::_panel)
        .Field("_intervals", &ReviewPanel::_intervals)
        .Field("_rateButton", &ReviewPanel::_rateButton)
        .Field("_laterButton", &ReviewPanel::_laterButton)
        .Field("_panels", &ReviewPanel::_panels)
        .Field("_appIdentifier", &ReviewPanel::_appIdentifier);
}

std::optional<std::string> ReviewPanel::StoreLink(std::string_view id) {
    // True at the start and after each dot. A dot met in that state is refused, so ".a" and "a..b"
    // fail inside the loop, while "a." fails at the check after it.
    bool wordStart = true;
    for (char c : id) {
        const bool word =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (c == '.' && !wordStart) {
            wordStart = true;
            continue;
        }
        // Characters such as '&' or '/' end here, so an identifier cannot add parameters to the
        // link.
        if (!word) return std::nullopt;
        wordStart = false;
    }
    if (id.empty() || wordStart || id.size() > 200) return std::nullopt;
    return "market://details?id=" + std::string(id);
}

void ReviewPanel::OnCreate() {
    _elapsedTime = platform::StoreOf(GetEngine()).GetFloat(ElapsedTimeKey, 0);
    std::vector<ReviewPanelStar*> stars;
    // The order in which the stars come back fixes their rating: index 0 is one star, index 4 is
    // five.
    Object().GetComponentsInChildren(stars, /*includeInactive=*/true);
    for (size_t i = 0; i < stars.size(); ++i) {
        stars[i]->Initialize(static_cast<int>(i), *this);
        _stars.emplace_back(stars[i]);
    }
    if (auto* b = _rateButton.Get()) _clicks.push_back(b->OnClick([this] { Rate(); }));
    if (auto* b = _laterButton.Get()) _clicks.push_back(b->OnClick([this] { Later(); }));
    HidePanel();
}

void ReviewPanel::OnUpdate() {
    // An open prompt stops the timer too, so time spent deciding is not counted.
    if (auto* p = _panel.Get(); p && p->ActiveSelf()) return;
    _timer += GetTime().DeltaTime();
    if (_timer < 1) return;
    // Subtracting keeps the remainder. At most one second is counted per frame: after a 2.5 s
    // frame 1.5 s stay in the timer, and the next frame counts another.
    _timer -= 1;
    CountSecond();
}

void ReviewPanel::CountSecond() {
    LevelController* level = LevelController::Instance();
    if (!level || level->CurrentLevel() < MinimumLevel) return;
    if (PlayerController* ship = PlayerController::Instance(); ship && ship->IsAttack()) return;
    _elapsedTime += 1;
    platform::StoreOf(GetEngine()).SetFloat(ElapsedTimeKey, _elapsedTime);
    // A prompt that is due at a busy moment is tried again at the next counted second.
    // ShouldShowPanel comes first, which spares the object searches in Calm until a prompt is due.
    if (ShouldShowPanel() && Calm()) ShowPanel();
}

namespace {
template <class T, class Busy> bool AnyOf(const platform::Engine& engine, Busy busy) {
    for (const T* c : engine.FindObjectsOfType<T>())
        if (busy(*c)) return true;
    return false;
}
} // namespace

bool ReviewPanel::Calm() const {
    // Something holds game time: a pop-up, an advert or a presentation is on screen.
    if (GetTime().IsHeld()) return false;
    if (const InAppsPanel* tickets = InAppsPanel::Instance(); tickets && tickets->IsOpen())
        return false;
    if (const PlayerController* ship = PlayerController::Instance(); ship && ship->IsAttack())
        return false;
    // A ring whose button or panel the prompt would cover.
    const platform::Engine& e = GetEngine();
    return !AnyOf<GameTeleport>(e, [](const GameTeleport& t) { return t.ButtonShown(); }) &&
           !AnyOf<Teleport>(e, [](const Teleport& t) { return t.PanelShown(); }) &&
           !AnyOf<TeleportReturn>(e, [](const TeleportReturn& t) { return t.PanelShown(); }) &&
           !AnyOf<Upgrades>(e, [](const Upgrades& u) { return u.InArea(); }) &&
           !AnyOf<Beacon>(e, [](const Beacon& b) { return b.ShipWithin(); });
}

bool ReviewPanel::ShouldShowPanel() const {
    for (const auto& ref : _panels)
        if (auto* p = ref.Get(); p && p->ActiveInHierarchy()) return false;
    const auto& store = platform::StoreOf(GetEngine());
    const int shown = store.GetInt(ShowCountKey, 0);
    // The stored count is the index into _intervals, so it must be checked before use. With
    // intervals of 600 and 1800, the first prompt needs 600 counted seconds and the second 1800
    // more, as ShowPanel restarts the count; a stored count of 2 ends the prompts.
    if (shown < 0 || shown >= static_cast<int>(_intervals.size())) return false;
    return _elapsedTime >= _intervals[static_cast<size_t>(shown)] && !store.HasKey(ReviewedKey);
}

void ReviewPanel::ShowPanel() {
    if (auto* p = _panel.Get()) p->SetActive(true);
    _elapsedTime = 0;
    auto& store = platform::StoreOf(GetEngine());
    store.SetInt(ShowCountKey, store.GetInt(ShowCountKey, 0) + 1);
    // Zeroed in the store as well as in the member; otherwise a restart would bring the old count
    // back through OnCreate.
    store.SetFloat(ElapsedTimeKey, 0);
    // A new prompt starts without a choice, even when an earlier one was left with stars set.
    _starCount = 0;
    for (auto& star : _stars)
        if (auto* s = star.Get()) s->SetActive(false);
    // Stays locked until SetStar runs, so a click on it cannot record a rating without stars.
    if (auto* b = _rateButton.Get()) b->SetInteractable(false);
}

void ReviewPanel::SetStar(int index) {
    _starCount = index + 1;
    // Every star is set again, so changing from five stars to two also empties the last three.
    for (size_t i = 0; i < _stars.size(); ++i)
        if (auto* s = _stars[i].Get()) s->SetActive(static_cast<int>(i) <= index);
    if (auto* b = _rateButton.Get()) b->SetInteractable(true);
}

void ReviewPanel::Rate() {
    // Stored ahead of the early returns, so a low rating or an unusable identifier also ends the
    // prompts.
    platform::StoreOf(GetEngine()).SetInt(ReviewedKey, 1);
    HidePanel();
    if (_starCount <= HighRating) return;
    auto link = StoreLink(_appIdentifier);
    if (!link) {
        platform::Log::Warn("review", "the app identifier in content is not one; no store page");
        return;
    }
    if (auto* device = platform::Device::Of(GetEngine())) device->OpenURL(*link);
}

bool ReviewPanel::PanelShown() const {
    const platform::SceneObject* p = _panel.Get();
    return p && p->ActiveInHierarchy();
}

void ReviewPanel::Later() {
    HidePanel();
}

void ReviewPanel::HidePanel() {
    if (auto* p = _panel.Get(); p && !p->IsDestroyPending()) p->SetActive(false);
}

} // namespace game
